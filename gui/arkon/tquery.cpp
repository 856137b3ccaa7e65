#include "gui/arkon/tquery.h"

#include "platform/dyntable.h"

#include "gui/arkon/dynclass.h"
#include "platform/functionregistry.h"
#include "platform/sqltext.h"

namespace zpv {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Fills $NAME, @NAME and #OID at the spots the template scanner asks about.
class Filler
{
public:
    Filler(const TType &params, const Value &oid, bool toSql, bool trimmed)
        : m_params(params), m_oid(oid), m_toSql(toSql), m_trimmed(trimmed)
    {}

    qsizetype operator()(QStringView t, qsizetype i, sql::Spot spot, QString &out) const
    {
        const QChar c = t[i];
        if (c == u'@')
            return at(t, i, spot, out);
        if (spot.place != sql::Place::Code)
            return 0; // "$" inside a quoted literal is the template's own text
        if (c == u'$')
            return dollar(t, i, spot, out);
        if (c == u'#' && t.mid(i, 4).compare(u"#OID", Qt::CaseInsensitive) == 0
            && (i + 4 >= t.size() || !isWordChar(t[i + 4]))) {
            oidCondition(out);
            return 4;
        }
        return 0;
    }

private:
    // Length of the longest parameter name standing whole at t[from].
    int match(QStringView t, qsizetype from, int &index) const
    {
        int best = 0;
        index = -1;
        for (int k = 0; k < m_params.count(); ++k) {
            const QString &name = m_params.nameAt(k);
            const qsizetype len = name.size();
            if (len <= best || from + len > t.size())
                continue;
            if (t.mid(from, len).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (from + len < t.size() && isWordChar(t[from + len]))
                continue;
            best = int(len);
            index = k;
        }
        return best;
    }

    qsizetype dollar(QStringView t, qsizetype i, sql::Spot spot, QString &out) const
    {
        // "$1" (a bind parameter) and "$$" are the server's.
        if (i + 1 < t.size() && (t[i + 1].isDigit() || t[i + 1] == u'$')) {
            out += t.mid(i, 2);
            return 2;
        }
        int k = -1;
        const int len = match(t, i + 1, k);
        if (len == 0)
            return 0;
        const Value &v = m_params.valueAt(k);
        if (m_toSql)
            sql::appendLiteral(out, sql::literal(v, m_trimmed, spot.pattern));
        else
            out += sql::plainText(v, m_trimmed);
        return 1 + len;
    }

    qsizetype at(QStringView t, qsizetype i, sql::Spot spot, QString &out) const
    {
        int k = -1;
        const int len = match(t, i + 1, k);
        if (len == 0)
            return 0;
        // What a user typed or a row holds is never statement text, whoever wrote the
        // template (a stored script's query included): as code it goes in as a literal.
        if (m_toSql && spot.place == sql::Place::Code && sql::isRowValueName(m_params.nameAt(k))) {
            sql::appendLiteral(out, sql::literal(m_params.valueAt(k), m_trimmed, spot.pattern));
            return 1 + len;
        }
        const QString text = sql::plainText(m_params.valueAt(k), m_trimmed);
        out += m_toSql ? sql::insertText(text, spot) : text;
        return 1 + len;
    }

    void oidCondition(QString &out) const
    {
        if (!m_oid.isNumber() || m_oid.number() == 0)
            return;
        qsizetype end = out.size();
        while (end > 0 && out[end - 1].isSpace())
            --end;
        qsizetype start = end;
        while (start > 0 && isWordChar(out[start - 1]))
            --start;
        const bool afterWhere
            = QStringView(out).mid(start, end - start).compare(u"where", Qt::CaseInsensitive) == 0;
        out += afterWhere ? QStringLiteral(" oid=") : QStringLiteral(" and oid=");
        out += formatNumber(m_oid.number());
    }

    const TType &m_params;
    const Value &m_oid;
    bool m_toSql;
    bool m_trimmed;
};

} // namespace

Value TQuery::newObject()
{
    return newClassObject<TQuery>();
}

TQuery *TQuery::from(const Value &v)
{
    return dynamic_cast<TQuery *>(v.object().get());
}

void TQuery::addLine(QStringView line)
{
    m_query += line;
    m_query += QStringLiteral("\r\n");
}

QString TQuery::expand(QStringView text) const
{
    const Filler filler(m_params, m_oid, m_toSql, m_trimmed);
    return sql::scanTemplate(text, std::cref(filler), m_toSql);
}

QString TQuery::className() const
{
    return QStringLiteral("TQuery");
}

namespace {

// The parameters are a record of their own.
Value onParams(TQuery &q, QStringView name, std::span<const Value> a)
{
    Value result;
    q.params().callMethod(name, a, result);
    return result;
}

const DynTable<TQuery> &bindings()
{
    static const DynTable<TQuery> table(
        {
            {"Query", [](const TQuery &q) { return Value(q.query()); }, [](TQuery &q, const Value &v) { q.setQuery(v.text()); }},
            // Computed from the template.
            {"Result", [](const TQuery &q) { return Value(q.result()); }, nullptr},
            {"Oid", [](const TQuery &q) { return q.oid(); },
             [](TQuery &q, const Value &v) { q.setOid(v.isNumber() ? v : Value(0)); }},
            {"ToSql", [](const TQuery &q) { return Value(q.toSql()); }, [](TQuery &q, const Value &v) { q.setToSql(v.logical()); }},
            {"Trimmed", [](const TQuery &q) { return Value(q.trimmed()); },
             [](TQuery &q, const Value &v) { q.setTrimmed(v.logical()); }},
        },
        {
            {"New", [](TQuery &q, std::span<const Value>) { return Value(ObjectPtr(q.shared_from_this())); }},
            {"ClassName", [](TQuery &q, std::span<const Value>) { return Value(q.className()); }},
            {"SetNoIVar", [](TQuery &q, std::span<const Value> a) {
                 q.setMember(arg(a, 0).text(), arg(a, 1));
                 return a.size() < 2 ? Value() : a[1];
             }},
            {"GetNoIVar", [](TQuery &q, std::span<const Value> a) {
                 Value out;
                 q.getMember(arg(a, 0).text(), out);
                 return out;
             }},
            {"GetData", [](TQuery &q, std::span<const Value> a) { return onParams(q, u"GetData", a); }},
            {"SetData", [](TQuery &q, std::span<const Value> a) { return onParams(q, u"SetData", a); }},
            {"Exist", [](TQuery &q, std::span<const Value> a) { return onParams(q, u"Exist", a); }},
        });
    return table;
}

bool isResult(QStringView name)
{
    return sameName(name, u"Result");
}

} // namespace

// The query's own members, then its parameters by name.
bool TQuery::getMember(QStringView name, Value &out) const
{
    if (!bindings().get(*this, name, out))
        out = m_params.get(name);
    return true;
}

bool TQuery::setMember(QStringView name, const Value &value)
{
    if (bindings().set(*this, name, value))
        return true;
    if (isResult(name))
        return false; // computed from the template
    m_params.set(name, value);
    return true;
}

bool TQuery::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result);
}

} // namespace zpv

ZPV_FUNCTION(TQUERY)
{
    result = zpv::TQuery::newObject();
}
