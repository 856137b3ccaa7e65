#pragma once

#include "gui2/modina2_export.h"

#include "platform/dyn.h"

class QWidget;

namespace zpv::modina2 {

// What every field control of the edit dialog shares: the caller's blocks, the validity flag,
// the dialog that holds it (`Parent`), `Cargo`, and the members and methods scripts reach by
// name on any control (ToolTipText, TabStop, Disable, Enable, IsEnabled, SetFocus).
class MODINA2_EXPORT FieldControl : public Dyn
{
public:
    explicit FieldControl(QWidget *self);

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

    virtual Value getData() = 0;
    virtual void setData(std::span<const Value> args) = 0;
    // `Valid` from the control's own rule; the default runs DoValid.
    virtual bool isValid();

    Value parentDialog() const;
    bool valid() const { return m_valid; }
    void setValid(bool valid) { m_valid = valid; }
    QWidget *widget() const { return m_widget; }
    Value doValid;
    Value onFocusIn;
    Value onFocusOut;
    Value cargo;

protected:
    // Runs one of the caller's blocks with (control, Parent).
    Value runBlock(const Value &block);
    Value self() const;
    bool m_valid = false;

private:
    QWidget *m_widget;
};

// The platform colours of a field: foreground and background colour numbers.
MODINA2_EXPORT void setFieldLook(QWidget *widget, int foreground, int background);

// The dialog that holds a control: the control's window when it answers by name.
MODINA2_EXPORT Value dialogOf(const QWidget *widget);

} // namespace zpv::modina2
