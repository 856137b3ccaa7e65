#pragma once

#include "gui/modina_export.h"
#include "gui/sqlgrid.h"

namespace zpv {

// A grid that runs its own statement and shows every field of the result as a column, in
// result order. It owns its result: the previous one is closed before the statement runs
// again, and the last one when the grid is destroyed. Only "_numeric" fields align right.
class MODINA_EXPORT TPgBrowse : public gui::SqlGrid
{
    Q_OBJECT

public:
    explicit TPgBrowse(QWidget *parent = nullptr);
    ~TPgBrowse() override;

    // Members a form sets between construction and create().
    Value query = Value(QStringLiteral("select ''::char(1) as _;")); // SQL text or a TQuery
    QString color;
    Value aPicture = Value::array(); // display pictures by field position; "" for none

    void create() override;
    // Runs the statement again and rebuilds every column from the new result.
    void reLoad() override;
    // NIL arguments keep the member; the column list is refilled from the result anyway.
    void preView(const Value &statement, const Value &colour, const Value &columns,
                 const Value &pictures);
    void refreshAll();
    void refreshCurrent();
    void destroyBrowse() override;

    const Value &ds() const { return m_ds; }
    const Value &aColumn() const { return m_columns; }
    void setAColumn(const Value &columns) { m_columns = columns; }

    QString className() const override { return QStringLiteral("TPgBrowse"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value m_ds;
    Value m_columns = Value::array();
};

} // namespace zpv
