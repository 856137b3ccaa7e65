#include "gui/arkon/tquery.h"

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

bool TQuery::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Query"))
        out = m_query;
    else if (sameName(name, u"Result"))
        out = result();
    else if (sameName(name, u"Oid"))
        out = m_oid;
    else if (sameName(name, u"ToSql"))
        out = m_toSql;
    else if (sameName(name, u"Trimmed"))
        out = m_trimmed;
    else
        out = m_params.get(name);
    return true;
}

bool TQuery::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Query"))
        m_query = value.text();
    else if (sameName(name, u"Result"))
        return false; // computed from the template
    else if (sameName(name, u"Oid"))
        m_oid = value.isNumber() ? value : Value(0);
    else if (sameName(name, u"ToSql"))
        m_toSql = value.logical();
    else if (sameName(name, u"Trimmed"))
        m_trimmed = value.logical();
    else
        m_params.set(name, value);
    return true;
}

bool TQuery::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (answerClassMethod(*this, name, result))
        return true;
    const Value &a0 = Args(args.data(), int(args.size()))[0];
    if (sameName(name, u"SetNoIVar")) {
        result = args.size() < 2 ? Value() : args[1];
        setMember(a0.text(), result);
    } else if (sameName(name, u"GetNoIVar")) {
        getMember(a0.text(), result);
    } else if (sameName(name, u"GetData") || sameName(name, u"SetData")
               || sameName(name, u"Exist")) {
        // The parameters are a record of their own.
        return m_params.callMethod(name, args, result);
    } else {
        return false;
    }
    return true;
}

} // namespace zpv

ZPV_FUNCTION(TQUERY)
{
    result = zpv::TQuery::newObject();
}
