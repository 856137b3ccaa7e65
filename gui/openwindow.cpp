#include "gui/openwindow.h"

#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "gui/tdialog.h"
#include "platform/gui/placement.h"
#include "platform/globals.h"

#include <QGuiApplication>
#include <QScreen>

namespace zpv::gui {

namespace {

// `window` at the right edge of `opener`, lower edges level; `toRightEdge`: widened to the
// desktop's right edge (never narrowed) and as tall as the opener.
void placeBeside(QWidget *window, QWidget *opener, bool toRightEdge, const QWidget *desk)
{
    const QPoint at = positionOnScreen(opener) + QPoint(outerSize(opener).width(), 0);
    if (toRightEdge) {
        const int deskWidth =
            desk ? desk->width() : QGuiApplication::primaryScreen()->availableGeometry().width();
        if (deskWidth > at.x() + outerSize(window).width()) {
            const QSize outer(deskWidth - at.x(), outerSize(opener).height());
            if (auto *form = qobject_cast<TDialog *>(window))
                form->setOuterSize(outer);
            else
                setOuterSize(window, outer);
        }
    }
    moveOnScreen(window, at);
}

} // namespace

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
    if (options.beside)
        placeBeside(window, options.beside, options.toRightEdge, desk);
    else
        centerOn(window, options.centreOn ? options.centreOn : desk);
    window->show();
    if (options.focus) {
        window->activateWindow();
        window->raise();
    }
    return window;
}

} // namespace zpv::gui
