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

// `window` at the right edge of `options.beside` (lower edges level) or at the place of
// `options.over`, moved by `options.step`; `toRightEdge`: widened to the desktop's right edge
// (never narrowed), beside also as tall as the opener.
void placeFrom(QWidget *window, const OpenOptions &options, const QWidget *desk)
{
    QWidget *opener = options.beside ? options.beside : options.over;
    QPoint at = positionOnScreen(opener) + options.step;
    if (options.beside)
        at.rx() += outerSize(opener).width();
    if (options.toRightEdge) {
        const int deskWidth =
            desk ? desk->width() : QGuiApplication::primaryScreen()->availableGeometry().width();
        if (deskWidth > at.x() + outerSize(window).width()) {
            const QSize outer(deskWidth - at.x(), options.beside ? outerSize(opener).height()
                                                                 : outerSize(window).height());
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
    if (options.beside || options.over)
        placeFrom(window, options, desk);
    else if (options.under)
        moveOnScreen(window, {0, positionOnScreen(options.under).y() - outerSize(window).height()});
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
