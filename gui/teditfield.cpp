#include "gui/teditfield.h"

#include "gui/controlsupport.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/gui/posted.h"
#include "gui/dynprops.h"
#include "platform/codeblock.h"

#include <QKeyEvent>
#include <QTimer>

namespace zpv::gui {

TEditField::TEditField(QWidget *parent, QPoint lowerLeft, QSize size) : QLineEdit(parent)
{
    const Value nothing = makeBlock([](std::span<const Value>) { return Value(); });
    const Value yes = makeBlock([](std::span<const Value>) { return Value(true); });
    onFocusIn = nothing;
    onFocusOut = nothing;
    keyBoard = nothing;
    when = yes;
    valid = yes;
    setFont(platformFont(u"8.MS Sans Serif"));
    placeChild(this, lowerLeft, size);
}

void TEditField::handleKey(int platformKey)
{
    const auto e = keyEventFor(platformKey);
    keyPressEvent(e.get());
}

void TEditField::keyPressEvent(QKeyEvent *event)
{
    const int code = platformKeyCode(event);
    // Shortcuts (copy, paste, undo) keep the line edit's own handling.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int passed = filterKey(code);
    if (passed < 0) {
        event->accept();
        return;
    }
    evalValue(keyBoard, std::array{Value(passed), Value(), objectValue(this)});
    passKey(event, passed);
}

void TEditField::passKey(QKeyEvent *event, int code)
{
    if (code == key::Enter) {
        focusNextPrevChild(true);
        event->accept();
        return;
    }
    if (code == platformKeyCode(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent changed(QEvent::KeyPress, event->key(), event->modifiers(), QString(QChar(code)));
    QLineEdit::keyPressEvent(&changed);
}

void TEditField::focusIn()
{
    if (!evalValue(when, std::array{getData(), objectValue(this)}).logical())
        return;
    evalValue(onFocusIn, std::array{objectValue(this)});
    setBackground(this, clrSelected);
    setText(focusedText());
    setSelection(0, markEnd());
}

void TEditField::focusOut()
{
    getData();
    setBackground(this, clrUnSelected);
    setText(formattedText());
    if (evalValue(valid, std::array{getData(), objectValue(this)}).logical()) {
        evalValue(onFocusOut, std::array{objectValue(this)});
        return;
    }
    // A refused value keeps the user in the field.
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void TEditField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        focusIn();
}

void TEditField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        focusOut();
}

namespace {

const DynProp<TEditField> editProps[] = {
    {"OnFocusIn", [](const TEditField &f) { return f.onFocusIn; },
     [](TEditField &f, const Value &v) { f.onFocusIn = v; }},
    {"OnFocusOut", [](const TEditField &f) { return f.onFocusOut; },
     [](TEditField &f, const Value &v) { f.onFocusOut = v; }},
    {"When", [](const TEditField &f) { return f.when; }, [](TEditField &f, const Value &v) { f.when = v; }},
    {"Valid", [](const TEditField &f) { return f.valid; }, [](TEditField &f, const Value &v) { f.valid = v; }},
    {"KeyBoard", [](const TEditField &f) { return f.keyBoard; },
     [](TEditField &f, const Value &v) { f.keyBoard = v; }},
    {"ClrSelected", [](const TEditField &f) { return Value(f.clrSelected); },
     [](TEditField &f, const Value &v) { f.clrSelected = v.toInt(); }},
    {"ClrUnSelected", [](const TEditField &f) { return Value(f.clrUnSelected); },
     [](TEditField &f, const Value &v) { f.clrUnSelected = v.toInt(); }},
    {"Picture", [](const TEditField &f) { return Value(f.picture()); },
     [](TEditField &f, const Value &v) { f.setPicture(v.text()); }},
};

const DynMethod<TEditField> editMethods[] = {
    {"Create", [](TEditField &f, std::span<const Value>) { f.create(); return objectValue(&f); }},
    {"SetPicture", [](TEditField &f, std::span<const Value> a) { f.setPicture(arg(a, 0).text()); return Value(); }},
    {"SetData", [](TEditField &f, std::span<const Value> a) { f.setData(arg(a, 0), arg(a, 1)); return Value(); }},
    {"GetData", [](TEditField &f, std::span<const Value>) { return f.getData(); }},
    {"FocusIn", [](TEditField &f, std::span<const Value>) { f.focusIn(); return Value(); }},
    {"FocusOut", [](TEditField &f, std::span<const Value>) { f.focusOut(); return Value(); }},
    {"KeyBoard", [](TEditField &f, std::span<const Value> a) { f.handleKey(arg(a, 0).toInt()); return objectValue(&f); }},
};

} // namespace

bool TEditField::getMember(QStringView name, Value &out) const
{
    return readProp(editProps, *this, name, out);
}

bool TEditField::setMember(QStringView name, const Value &value)
{
    return writeProp(editProps, *this, name, value);
}

bool TEditField::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return callTable(editMethods, *this, name, args, result);
}

} // namespace zpv::gui
