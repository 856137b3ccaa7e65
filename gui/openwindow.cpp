#include "gui/openwindow.h"

#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "platform/globals.h"

namespace zpv::gui {

QWidget *openWindow(const WindowFactory &make, const OpenOptions &options)
{
    QWidget *desk = widgetOf(member(globalVariable(u"SysApp"), u"DeskTop"));
    if (!options.single.isEmpty()) {
        if (QWidget *open = widgetOf(findChild(desk, options.single)); open && open->isVisible()) {
            open->activateWindow();
            open->raise();
            return open;
        }
    }
    QWidget *window = make(options.owner ? options.owner : mainWindow());
    if (!window)
        return nullptr;
    window->setAttribute(Qt::WA_DeleteOnClose);
    centerOn(window, options.centreOn ? options.centreOn : desk);
    window->show();
    if (options.focus) {
        window->activateWindow();
        window->raise();
    }
    return window;
}

} // namespace zpv::gui
