#pragma once

#include "gui2/combofield.h"

namespace zpv {
class TQuery;
}

namespace zpv::modina2 {

// Drop-down list over the rows of the caller's query: column 1 is shown (trimmed), column 2
// identifies a row, columns 2.. form the record GetData() returns. Assigning a member the
// class does not have sets a query parameter ("Query" the template).
class MODINA2_EXPORT TQrySelect : public ComboField
{
    Q_OBJECT

public:
    explicit TQrySelect(QWidget *parent = nullptr);
    ~TQrySelect() override;

    QString className() const override { return QStringLiteral("TQrySelect"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    const Value &qry() const { return m_qry; }
    void setQry(const Value &qry) { m_qry = qry; }
    const Value &colNames() const { return m_colNames; }
    void setColNames(const Value &names) { m_colNames = names; }

    // The query object; valid until Destroy.
    TQuery &query() const;
    void load();
    void endField() override;
    // At least 20 when the rows' texts are a character or shorter.
    int maxLength() const override;

    Value getData() override;

protected:
    void reload() override { load(); }
    // A row shown but never chosen becomes the choice when the focus leaves.
    void leaving() override;

private:
    Value m_qry;
    Value m_colNames = Value::array();
};

} // namespace zpv::modina2
