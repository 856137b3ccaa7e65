#include "gui2/selectedit.h"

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

bool SelectEdit::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Picture")) {
        out = m_picture;
        return true;
    }
    return FieldControl::getMember(name, out);
}

bool SelectEdit::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Picture")) {
        setPicture(value.text());
        return true;
    }
    return FieldControl::setMember(name, value);
}

bool SelectEdit::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (sameName(name, u"SetPicture")) {
        setPicture(args.empty() ? QString() : args[0].text());
        result = Value();
        return true;
    }
    return FieldControl::callMethod(name, args, result);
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
