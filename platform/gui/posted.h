#pragma once

#include "platform/gui/guiexport.h"

#include <functional>

class QAbstractButton;
class QObject;
class QWidget;

namespace zpv::gui {

// Queued calls stand in for the platform's posted events: each runs after the current
// handler has returned, and not at all when the target is gone by then.

// PostAppEvent(Activate, button): a click of the button.
PLATFORMGUI_EXPORT void postClick(QAbstractButton *button);
// PostAppEvent(Close, window): the window is asked to close (its close handling runs).
PLATFORMGUI_EXPORT void postClose(QWidget *window);
// PostAppEvent(Keyboard, Tab) / (Keyboard, Shift+Tab): focus moves on or back.
PLATFORMGUI_EXPORT void postFocusNext(QWidget *from, bool forward = true);
// PostAppEvent(Keyboard, code): a key press and release with the platform's key code.
PLATFORMGUI_EXPORT void postKey(QWidget *target, int platformKeyCode);
// Any other call, run later on the context's thread while the context lives.
PLATFORMGUI_EXPORT void postCall(QObject *context, std::function<void()> fn);

} // namespace zpv::gui
