#include "platform/gui/keys.h"

#include <QKeyEvent>

namespace zpv::gui {

namespace {

struct VirtualKey
{
    Qt::Key qt;
    int vk;
};

constexpr VirtualKey kVirtualKeys[] = {
    {Qt::Key_PageUp, 33},  {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},     {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},    {Qt::Key_Up, 38},       {Qt::Key_Right, 39},   {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},  {Qt::Key_Delete, 46},   {Qt::Key_Shift, 16},   {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},     {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20}, {Qt::Key_Print, 44},
    {Qt::Key_Menu, 93},    {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
};

int virtualKeyOf(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    for (const VirtualKey &v : kVirtualKeys) {
        if (v.qt == qtKey)
            return v.vk;
    }
    return 0;
}

int modifierFlags(Qt::KeyboardModifiers mods)
{
    int flags = 0;
    if (mods & Qt::ShiftModifier)
        flags += key::ShiftFlag;
    if (mods & Qt::AltModifier)
        flags += key::AltFlag;
    if (mods & Qt::ControlModifier)
        flags += key::CtrlFlag;
    return flags;
}

} // namespace

int platformKeyCode(const QKeyEvent *event)
{
    const int qtKey = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return key::Enter;
    case Qt::Key_Escape:
        return key::Esc;
    case Qt::Key_Backspace:
        return key::Backspace;
    case Qt::Key_Backtab:
        return key::ShiftTab;
    case Qt::Key_Tab:
        return (mods & Qt::ShiftModifier) ? key::ShiftTab : key::Tab;
    default:
        break;
    }
    if (const int vk = virtualKeyOf(qtKey)) {
        // A modifier key alone reports itself, not itself plus its own flag.
        const bool modifierKey = vk >= 16 && vk <= 18;
        return key::Virtual + vk + (modifierKey ? 0 : modifierFlags(mods));
    }
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        if (ctrl && !alt)
            return qtKey - Qt::Key_A + 1;
        if (alt)
            return key::Virtual + qtKey + modifierFlags(mods);
    }
    if ((ctrl || alt) && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return key::Virtual + qtKey + modifierFlags(mods);
    const QString text = event->text();
    if (!text.isEmpty() && !ctrl && !alt) {
        // Characters keep their own code; Serbian letters give their Unicode code point.
        return text.at(0).unicode();
    }
    if (qtKey == Qt::Key_Space)
        return key::Space;
    return 0;
}

bool qtKeyFor(int code, Qt::Key *qtKey, Qt::KeyboardModifiers *mods, QString *text)
{
    *mods = Qt::NoModifier;
    text->clear();
    switch (code) {
    case key::Enter:
        *qtKey = Qt::Key_Return;
        *text = QStringLiteral("\r");
        return true;
    case key::Esc:
        *qtKey = Qt::Key_Escape;
        return true;
    case key::Tab:
        *qtKey = Qt::Key_Tab;
        return true;
    case key::ShiftTab:
        *qtKey = Qt::Key_Backtab;
        *mods = Qt::ShiftModifier;
        return true;
    case key::Backspace:
        *qtKey = Qt::Key_Backspace;
        return true;
    default:
        break;
    }
    if (code >= 1 && code <= 26) {
        *qtKey = Qt::Key(Qt::Key_A + code - 1);
        *mods = Qt::ControlModifier;
        return true;
    }
    if (code > 26 && code < key::Virtual) {
        const QChar c(code);
        *text = QString(c);
        *qtKey = c.isLetter() ? Qt::Key(c.toUpper().unicode()) : Qt::Key(code);
        return true;
    }
    int rest = code;
    if (rest >= key::CtrlFlag + key::Virtual) {
        *mods |= Qt::ControlModifier;
        rest -= key::CtrlFlag;
    }
    if (rest >= key::AltFlag + key::Virtual) {
        *mods |= Qt::AltModifier;
        rest -= key::AltFlag;
    }
    if (rest >= key::ShiftFlag + key::Virtual) {
        *mods |= Qt::ShiftModifier;
        rest -= key::ShiftFlag;
    }
    const int vk = rest - key::Virtual;
    if (vk >= 112 && vk < 112 + 24) {
        *qtKey = Qt::Key(Qt::Key_F1 + vk - 112);
        return true;
    }
    for (const VirtualKey &v : kVirtualKeys) {
        if (v.vk == vk) {
            *qtKey = v.qt;
            return true;
        }
    }
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        *qtKey = Qt::Key(vk);
        return true;
    }
    return false;
}

} // namespace zpv::gui
