#pragma once

#include "gui2/combofield.h"

namespace zpv::modina2 {

// Drop-down list over the caller's rows {text, id, extra...}; the choice reads back as a record
// with `Id` and `Extra1`, `Extra2`, ...
class MODINA2_EXPORT TArrSelect : public ComboField
{
    Q_OBJECT

public:
    explicit TArrSelect(QWidget *parent = nullptr);

    QString className() const override { return QStringLiteral("TArrSelect"); }
    bool setMember(QStringView name, const Value &value) override;

    // The rows (shared with the caller, as the platform shares arrays).
    void setRows(const Value &rows) { m_data = rows; }

    Value getData() override;

protected:
    void reload() override;
    // Enter takes the shown row as the choice.
    void enterPressed() override;
};

} // namespace zpv::modina2
