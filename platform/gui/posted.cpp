#include "platform/gui/posted.h"

#include "platform/gui/keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace zpv::gui {

void postCall(QObject *context, std::function<void()> fn)
{
    if (!context)
        return;
    QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}

void postClick(QAbstractButton *button)
{
    postCall(button, [button] { button->click(); });
}

void postClose(QWidget *window)
{
    postCall(window, [window] { window->close(); });
}

void postFocusNext(QWidget *from, bool forward)
{
    postCall(from, [from, forward] {
        // focusNextPrevChild is protected; a Tab key press takes the same road.
        QKeyEvent press(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget *target = from->focusWidget() ? from->focusWidget() : from;
        QApplication::sendEvent(target, &press);
    });
}

void postKey(QWidget *target, int platformKeyCode)
{
    Qt::Key key{};
    Qt::KeyboardModifiers mods;
    QString text;
    if (!qtKeyFor(platformKeyCode, &key, &mods, &text))
        return;
    postCall(target, [target, key, mods, text] {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(target, &release);
    });
}

} // namespace zpv::gui
