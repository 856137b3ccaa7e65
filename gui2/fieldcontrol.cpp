#include "gui2/fieldcontrol.h"

#include "gui/controlsupport.h"
#include "platform/codeblock.h"
#include "platform/errorhandler.h"

#include <QWidget>

namespace zpv::modina2 {

FieldControl::FieldControl(QWidget *self)
    : doValid(makeBlock([](std::span<const Value>) { return Value(true); }))
    , onFocusIn(makeBlock([](std::span<const Value>) { return Value(); }))
    , onFocusOut(makeBlock([](std::span<const Value>) { return Value(); }))
    , m_widget(self)
{}

Value FieldControl::self() const
{
    return objectValue(const_cast<FieldControl *>(this));
}

Value FieldControl::parentDialog() const
{
    return dialogOf(m_widget);
}

Value FieldControl::runBlock(const Value &block)
{
    const Value args[] = {self(), parentDialog()};
    // Blocks run inside event handlers: their errors go to the current handler, never on.
    try {
        return evalValue(block, args);
    } catch (const ScriptError &e) {
        raiseError(e.info());
    }
    return Value();
}

bool FieldControl::isValid()
{
    m_valid = runBlock(doValid).logical();
    return m_valid;
}

bool FieldControl::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"DoValid"))
        out = doValid;
    else if (sameName(name, u"OnFocusIn"))
        out = onFocusIn;
    else if (sameName(name, u"OnFocusOut"))
        out = onFocusOut;
    else if (sameName(name, u"Valid"))
        out = m_valid;
    else if (sameName(name, u"Parent"))
        out = parentDialog();
    else if (sameName(name, u"Cargo"))
        out = cargo;
    else if (sameName(name, u"ToolTipText"))
        out = m_widget->toolTip();
    else if (sameName(name, u"TabStop"))
        out = m_widget->focusPolicy() != Qt::NoFocus;
    else
        return false;
    return true;
}

bool FieldControl::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"DoValid"))
        doValid = value;
    else if (sameName(name, u"OnFocusIn"))
        onFocusIn = value;
    else if (sameName(name, u"OnFocusOut"))
        onFocusOut = value;
    else if (sameName(name, u"Valid"))
        m_valid = value.logical();
    else if (sameName(name, u"Cargo"))
        cargo = value;
    else if (sameName(name, u"ToolTipText"))
        m_widget->setToolTip(value.text());
    else if (sameName(name, u"TabStop"))
        m_widget->setFocusPolicy(value.logical() ? Qt::StrongFocus : Qt::NoFocus);
    else
        return false;
    return true;
}

bool FieldControl::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    result = Value();
    if (sameName(name, u"SetData"))
        setData(args);
    else if (sameName(name, u"GetData"))
        result = getData();
    else if (sameName(name, u"IsValid"))
        result = isValid();
    else if (sameName(name, u"Disable"))
        m_widget->setEnabled(false);
    else if (sameName(name, u"Enable"))
        m_widget->setEnabled(true);
    else if (sameName(name, u"IsEnabled"))
        result = m_widget->isEnabled();
    else if (sameName(name, u"SetFocus") || sameName(name, u"SetInputFocus"))
        m_widget->setFocus(Qt::OtherFocusReason);
    else
        return false;
    return true;
}

Value dialogOf(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (!w->isWindow())
            continue;
        if (auto *dyn = dynamic_cast<Dyn *>(w))
            return objectValue(dyn);
        return Value();
    }
    return Value();
}

void setFieldLook(QWidget *widget, int foreground, int background)
{
    QPalette p = widget->palette();
    const QColor fg = gui::controlColor(foreground, widget);
    const QColor bg = gui::controlColor(background, widget);
    p.setColor(QPalette::Text, fg);
    p.setColor(QPalette::WindowText, fg);
    p.setColor(QPalette::ButtonText, fg);
    p.setColor(QPalette::Base, bg);
    p.setColor(QPalette::Window, bg);
    p.setColor(QPalette::Button, bg);
    widget->setPalette(p);
}

} // namespace zpv::modina2
