#pragma once

#include "gui/modina_export.h"
#include "gui/sqlgrid.h"

namespace zpv {

// A value of a result's field as the name-value grid shows it, chosen by the field's type
// name ("_numeric", "_int4", "_date", "_bool", "_bpchar", ...).
MODINA_EXPORT QString nameValueText(const Value &value, const QString &typeName);

// One record on its side: a line per field, its name under "Naziv" and its value as text under
// "Vrednost". The record is the first row of a templated statement (Trans1.. fragments and
// Var1.. values filled in at each load; the template itself is kept) or a list of
// {name, value} pairs shown as they are. No result stays open after a load.
class MODINA_EXPORT TPgColBrowse : public gui::SqlGrid
{
    Q_OBJECT

public:
    explicit TPgColBrowse(QWidget *parent = nullptr);

    void create() override;
    void reLoad() override;
    void sqlSet(const Value &query) { m_query = query; }
    void traSet(const Value &fragments) { m_tra = fragments; }
    void varSet(const Value &values) { m_var = values; }
    void destroyBrowse() override;

    const Value &ds() const { return m_ds; }
    const Value &query() const { return m_query; }
    const Value &tra() const { return m_tra; }
    const Value &var() const { return m_var; }

    QString className() const override { return QStringLiteral("TPgColBrowse"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    void showPairs();

    Value m_ds = Value::array({Value::list(QString(), QString())});
    Value m_query = Value::array({Value::list(QString(), QString())});
    Value m_tra = Value::array();
    Value m_var = Value::array();
};

} // namespace zpv
