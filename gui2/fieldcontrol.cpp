#include "gui2/fieldcontrol.h"

#include "gui/controlsupport.h"
#include "gui/dynprops.h"
#include "gui/elementdyn.h"
#include "platform/codeblock.h"
#include "platform/errorhandler.h"

#include <QCoreApplication>
#include <QKeyEvent>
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

namespace {

const DynTable<FieldControl> &bindings()
{
    static const DynTable<FieldControl> table(
        {
            {"DoValid", [](const FieldControl &f) { return f.doValid; }, [](FieldControl &f, const Value &v) { f.doValid = v; }},
            {"OnFocusIn", [](const FieldControl &f) { return f.onFocusIn; },
             [](FieldControl &f, const Value &v) { f.onFocusIn = v; }},
            {"OnFocusOut", [](const FieldControl &f) { return f.onFocusOut; },
             [](FieldControl &f, const Value &v) { f.onFocusOut = v; }},
            {"Valid", [](const FieldControl &f) { return Value(f.valid()); },
             [](FieldControl &f, const Value &v) { f.setValid(v.logical()); }},
            {"Parent", [](const FieldControl &f) { return f.parentDialog(); }, nullptr},
            {"Cargo", [](const FieldControl &f) { return f.cargo; }, [](FieldControl &f, const Value &v) { f.cargo = v; }},
            {"TabStop", [](const FieldControl &f) { return Value(f.widget()->focusPolicy() != Qt::NoFocus); },
             [](FieldControl &f, const Value &v) { f.widget()->setFocusPolicy(v.logical() ? Qt::StrongFocus : Qt::NoFocus); }},
        },
        {
            {"SetData", [](FieldControl &f, std::span<const Value> a) { f.setData(a); return Value(); }},
            {"GetData", [](FieldControl &f, std::span<const Value>) { return f.getData(); }},
            {"IsValid", [](FieldControl &f, std::span<const Value>) { return Value(f.isValid()); }},
            {"Disable", [](FieldControl &f, std::span<const Value>) { f.widget()->setEnabled(false); return Value(); }},
            {"Enable", [](FieldControl &f, std::span<const Value>) { f.widget()->setEnabled(true); return Value(); }},
            {"SetFocus", [](FieldControl &f, std::span<const Value>) { f.widget()->setFocus(Qt::OtherFocusReason); return Value(); }},
            {"SetInputFocus", [](FieldControl &f, std::span<const Value>) {
                 f.widget()->setFocus(Qt::OtherFocusReason);
                 return Value();
             }},
            {"KillInputFocus", [](FieldControl &f, std::span<const Value>) { f.widget()->clearFocus(); return Value(); }},
            {"Keyboard", [](FieldControl &f, std::span<const Value> a) {
                 auto event = gui::keyEventFor(arg(a, 0).toInt());
                 QCoreApplication::sendEvent(f.widget(), event.get());
                 return Value();
             }},
        });
    return table;
}

} // namespace

// The field's own names, then those of every control.
bool FieldControl::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::controlTable().get(*m_widget, name, out);
}

bool FieldControl::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || gui::controlTable().set(*m_widget, name, value);
}

bool FieldControl::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::controlTable().call(*m_widget, name, args, result);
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
