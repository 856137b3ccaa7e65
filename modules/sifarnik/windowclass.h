#pragma once

#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "modules/sifarnik/codebookcontext.h"
#include "platform/dyntable.h"

#include <QPoint>
#include <QSize>

namespace zpv::sifarnik {

// The class object of a register window: New(parent, owner, position, size, presentation,
// visible) makes it over `owner` at the position and size given (the class's defaults for
// NIL), not yet created.
template<typename T>
Value placedWindowClass(const char *name, QPoint pos, QSize size)
{
    return gui::classValue(QString::fromLatin1(name), [pos, size](QWidget *, std::span<const Value> a) {
        const Value p = arg(a, 2), s = arg(a, 3);
        return gui::newWidgetValue(new T(gui::widgetOf(arg(a, 1)),
                                         p.size() == 2 ? QPoint(p.at(0).toInt(), p.at(1).toInt()) : pos,
                                         s.size() == 2 ? QSize(s.at(0).toInt(), s.at(1).toInt()) : size));
    });
}

// The one register window of its class on the desktop: made over the main window, created,
// centred and shown on the first call, then brought forward. It deletes itself when closed.
template<typename T>
T *openRegister(const char *className)
{
    QWidget *desk = desktop();
    auto *window = qobject_cast<T *>(widgetOf(findChild(desk, QString::fromLatin1(className))));
    if (!window) {
        window = new T(mainWindow());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->create();
        centerOn(window, desk);
        window->show();
    }
    window->activateWindow();
    window->raise();
    return window;
}

} // namespace zpv::sifarnik
