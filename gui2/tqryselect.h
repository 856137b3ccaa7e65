#pragma once

#include "gui2/fieldcontrol.h"

#include <QComboBox>

namespace zpv {
class TQuery;
}

namespace zpv::modina2 {

// Drop-down list over the rows of the caller's query: column 1 is shown (trimmed), column 2
// identifies a row, columns 2.. form the record GetData() returns. Assigning a member the
// class does not have sets a query parameter ("Query" the template).
class MODINA2_EXPORT TQrySelect : public QComboBox, public FieldControl
{
    Q_OBJECT

public:
    explicit TQrySelect(QWidget *parent = nullptr);
    ~TQrySelect() override;

    QString className() const override { return QStringLiteral("TQrySelect"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

    TQuery &query() const;
    void load();
    void select(const Value &id, bool hasId, bool reload = true);
    int item() const { return m_item; }
    int maxLength() const;

    Value getData() override;
    void setData(std::span<const Value> args) override;
    bool isValid() override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Value m_qry;
    Value m_data = Value::array();
    Value m_colNames = Value::array();
    int m_item = 0;
};

} // namespace zpv::modina2
