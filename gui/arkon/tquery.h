#pragma once

#include "gui/arkon/arkon_export.h"
#include "gui/arkon/ttype.h"

#include <QStringList>

namespace zpv {

// An SQL text template with named parameters. `Query` holds the template (lines ending in
// CR LF); every other member assigned is a parameter. `Result` is the template expanded in one
// left-to-right pass by the SQL text layer (platform/sqltext.h); inserted text is never
// expanded again:
//   $NAME  the value as an SQL literal (plain text when ToSql is false); in the pattern of a
//          LIKE/ILIKE (also "like '%' || $NAME || '%'") a text's wildcards are escaped;
//   @NAME  the value's text as it is; a query object (a fragment) is filled with its own
//          parameters in the same pass; inside a quoted literal of the template it gets that
//          literal's quoting, and in a LIKE/ILIKE pattern its wildcards are escaped; a
//          dotted parameter of a typed or row value (HDR., BDY., VD., MB., DLG., CLP.) is
//          filled as a literal, as $ does, wherever it stands in code;
//   #OID   " and oid=<Oid>" when Oid is a number other than 0, else nothing.
// The longest parameter name wins; a name must not run on into a letter, digit or "_", so
// "$DATUM" never fills the start of "$DATUMOD"; a placeholder with no parameter stays as
// written. "$" inside a quoted literal of the template, "$1" and "$$" are never touched, nor
// anything in quoted names, comments and $$ bodies.
class ARKON_EXPORT TQuery final : public Dyn, public std::enable_shared_from_this<TQuery>
{
public:
    TQuery() = default;
    explicit TQuery(QString query) : m_query(std::move(query)) {}

    static Value newObject();
    static TQuery *from(const Value &v);

    const QString &query() const { return m_query; }
    void setQuery(const QString &query) { m_query = query; }
    // Appends one template line and its CR LF.
    void addLine(QStringView line);

    Value param(QStringView name) const { return m_params.get(name); }
    void setParam(QStringView name, const Value &value) { m_params.set(name, value); }
    const TType &params() const { return m_params; }
    TType &params() { return m_params; }

    Value oid() const { return m_oid; }
    void setOid(const Value &oid) { m_oid = oid; }
    bool toSql() const { return m_toSql; }
    void setToSql(bool on) { m_toSql = on; }
    bool trimmed() const { return m_trimmed; }
    void setTrimmed(bool on) { m_trimmed = on; }

    // The expanded template.
    QString result() const { return expand(m_query); }
    // The template as the table cursor and the list boxes run it: every value filled in code
    // as a bound parameter ($1, ...) with its text in values, and only NULL, the program's own
    // #OID number and @ text written into the statement. A number is typed as its literal
    // would be (integer, bigint or numeric), a logical boolean, bytes bytea; a text or a date
    // goes untyped, so the server types it from the context as it types a quoted literal
    // (::text before IS, where no context types it). Where a parameter cannot stand (ToSql
    // off, several statements, a statement other than select, with, values, table, insert,
    // update or delete, a "$1" of the template's own, a text with a NUL) it is the filled
    // text with no values. Scripts call it as the method Bound: {text, {values}}.
    struct Bound
    {
        QString text;
        QStringList values;
    };
    Bound bound() const;
    // Any text expanded with this object's parameters by the same rules.
    QString expand(QStringView text) const;
    // A fragment over text with a copy of this object's parameters, to set as the parameter
    // of an "@" placeholder: its values then go bound in the statement's own numbering ($n
    // after the values before it), where an expanded text would carry them as literals. Text
    // a user typed stays a value; only the fragment's own template is scanned.
    Value fragment(QStringView text) const;

    QString className() const override;
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    QString m_query;
    TType m_params;
    Value m_oid = Value(0);
    bool m_toSql = true;
    bool m_trimmed = false;
};

} // namespace zpv
