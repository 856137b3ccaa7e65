#include "gui2/selectedit.h"

#include "platform/dyntable.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace zpv::modina2 {

SelectEdit::SelectEdit(QWidget *parent)
    : QLineEdit(parent)
    , FieldControl(this)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

namespace {

const DynTable<SelectEdit> &bindings()
{
    static const DynTable<SelectEdit> table(
        {{"Picture", [](const SelectEdit &e) { return Value(e.picture()); },
          [](SelectEdit &e, const Value &v) { e.setPicture(v.text()); }}},
        {{"SetPicture", [](SelectEdit &e, std::span<const Value> a) { e.setPicture(arg(a, 0).text()); return Value(); }}});
    return table;
}

} // namespace

bool SelectEdit::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || FieldControl::getMember(name, out);
}

bool SelectEdit::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || FieldControl::setMember(name, value);
}

bool SelectEdit::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || FieldControl::callMethod(name, args, result);
}

void SelectEdit::showValue()
{
    setText(hasFocus() ? editText() : displayText());
}

void SelectEdit::applyLook()
{
    if (!isEnabled())
        setFieldLook(this, 9, -53);
    else if (m_look == Look::Focused)
        setFieldLook(this, 1, 7);
    else if (m_look == Look::Invalid)
        setFieldLook(this, 0, 3);
    else
        setFieldLook(this, normalForeground(), -47);
}

void SelectEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        applyLook();
    QLineEdit::changeEvent(event);
}

void SelectEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    m_look = Look::Focused;
    applyLook();
    setText(editText());
    selectAll();
    runBlock(onFocusIn);
}

void SelectEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    getData();
    m_look = isValid() ? Look::Normal : Look::Invalid;
    applyLook();
    setText(displayText());
    runBlock(onFocusOut);
}

void SelectEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && typed.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar c = filterChar(typed.at(0));
        if (c.isNull())
            return;
        if (c != typed.at(0)) {
            insert(QString(c));
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace zpv::modina2
