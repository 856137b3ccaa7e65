#pragma once

#include "gui2/fieldcontrol.h"

#include <QComboBox>

namespace zpv::modina2 {

// Drop-down list over the caller's rows {text, id, extra...}; the choice reads back as a record
// with `Id` and `Extra1`, `Extra2`, ...; ids match exactly (type, length and characters).
class MODINA2_EXPORT TArrSelect : public QComboBox, public FieldControl
{
    Q_OBJECT

public:
    explicit TArrSelect(QWidget *parent = nullptr);

    QString className() const override { return QStringLiteral("TArrSelect"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

    // The rows (shared with the caller, as the platform shares arrays).
    Value rows() const { return m_data; }
    void setRows(const Value &rows) { m_data = rows; }
    int item() const { return m_item; }
    void select(const Value &id, bool hasId, bool reload = true);
    int maxLength() const;

    Value getData() override;
    void setData(std::span<const Value> args) override;
    bool isValid() override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Value m_data = Value::array();
    int m_item = 0;
};

} // namespace zpv::modina2
