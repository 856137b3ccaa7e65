#pragma once

#include "platform/gui/guiexport.h"

#include <Qt>

class QKeyEvent;

namespace zpv::gui {

// The platform's event numbers that handlers and posted events compare.
namespace event {
constexpr int Keyboard = 1048580;
constexpr int Activate = 1048609;
constexpr int Close = 1048632;
constexpr int DataSetChanged = 134217828;
} // namespace event

// The platform's key codes: a character is its code, Ctrl with a letter 1 to 26, any other
// key 65536 plus its Windows virtual-key code; Shift adds 131072, Alt 262144, Ctrl 524288
// to the codes of such keys (Shift+Tab is 131081, Shift+Del 196654).
namespace key {
constexpr int Virtual = 65536;
constexpr int ShiftFlag = 131072;
constexpr int AltFlag = 262144;
constexpr int CtrlFlag = 524288;

constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Esc = 27;
constexpr int Space = 32;
constexpr int ShiftTab = ShiftFlag + Tab;
constexpr int PgUp = Virtual + 33;
constexpr int PgDn = Virtual + 34;
constexpr int End = Virtual + 35;
constexpr int Home = Virtual + 36;
constexpr int Left = Virtual + 37;
constexpr int Up = Virtual + 38;
constexpr int Right = Virtual + 39;
constexpr int Down = Virtual + 40;
constexpr int Insert = Virtual + 45;
constexpr int Delete = Virtual + 46;
constexpr int Shift = Virtual + 16;
constexpr int Ctrl = Virtual + 17;
constexpr int Alt = Virtual + 18;
constexpr int F1 = Virtual + 112;
constexpr int F12 = Virtual + 123;
constexpr int ShiftDelete = ShiftFlag + Delete;
constexpr int CtrlPgDn = CtrlFlag + PgDn;
constexpr int CtrlPgUp = CtrlFlag + PgUp;
// Function key n (1 to 24).
constexpr int fn(int n)
{
    return Virtual + 111 + n;
}
} // namespace key

// The platform's key code of a key press; 0 for a key the platform has no code for.
PLATFORMGUI_EXPORT int platformKeyCode(const QKeyEvent *event);
// The Qt key and modifiers that produce a platform key code (for posting keys).
PLATFORMGUI_EXPORT bool qtKeyFor(int platformCode, Qt::Key *key, Qt::KeyboardModifiers *mods,
                                 QString *text);

} // namespace zpv::gui
