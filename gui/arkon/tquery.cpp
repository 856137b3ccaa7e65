#include "gui/arkon/tquery.h"

#include "platform/dyntable.h"

#include "gui/arkon/dynclass.h"
#include "platform/functionregistry.h"
#include "platform/sqltext.h"

#include <cmath>
#include <limits>

namespace zpv {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The values of one bound pass, and whether the statement can take them at all.
struct Binder
{
    QStringList values;
    bool literalOnly = false;
};

// The type a number's literal has: an integer constant is integer or bigint by its size,
// anything else numeric.
QString numberType(const QString &digits)
{
    if (digits.contains(u'.'))
        return QStringLiteral("numeric");
    bool ok = false;
    const qulonglong magnitude =
        QStringView(digits).mid(digits.startsWith(u'-') ? 1 : 0).toULongLong(&ok);
    if (ok && magnitude <= qulonglong(std::numeric_limits<qint32>::max()))
        return QStringLiteral("integer");
    if (ok && magnitude <= qulonglong(std::numeric_limits<qint64>::max()))
        return QStringLiteral("bigint");
    return QStringLiteral("numeric");
}

// "IS [NOT] NULL" follows the placeholder: there nothing types an untyped parameter ("$1 is
// null" is refused), where IS DISTINCT FROM and IS TRUE type it as an operator does.
bool beforeIsNull(QStringView t, qsizetype at)
{
    const auto word = [&](QStringView w) {
        while (at < t.size() && t[at].isSpace())
            ++at;
        if (t.mid(at, w.size()).compare(w, Qt::CaseInsensitive) != 0 ||
            (at + w.size() < t.size() && isWordChar(t[at + w.size()])))
            return false;
        at += w.size();
        return true;
    };
    if (!word(u"is"))
        return false;
    const qsizetype afterIs = at;
    if (!word(u"not"))
        at = afterIs;
    return word(u"null");
}

// The filled text ends inside a type's modifier ("char(", "numeric(12, "), where the server
// takes a constant only.
bool inTypeModifier(QStringView out)
{
    qsizetype p = out.size();
    const auto skipSpaces = [&] {
        while (p > 0 && out[p - 1].isSpace())
            --p;
    };
    skipSpaces();
    if (p > 0 && out[p - 1] == u',') {
        --p;
        skipSpaces();
        while (p > 0 && out[p - 1].isDigit())
            --p;
        skipSpaces();
    }
    if (p == 0 || out[p - 1] != u'(')
        return false;
    --p;
    skipSpaces();
    const qsizetype end = p;
    while (p > 0 && isWordChar(out[p - 1]))
        --p;
    const QStringView word = out.mid(p, end - p);
    for (const char16_t *type :
         {u"char", u"character", u"varchar", u"varying", u"bpchar", u"numeric", u"decimal", u"bit",
          u"varbit", u"time", u"timestamp", u"timestamptz", u"interval", u"float"}) {
        if (word.compare(QStringView(type), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Fills $NAME, @NAME and #OID at the spots the template scanner asks about; with a binder the
// values in code become parameters.
class Filler
{
public:
    Filler(const TType &params, const Value &oid, bool toSql, bool trimmed,
           Binder *binder = nullptr, int depth = 0)
        : m_params(params)
        , m_oid(oid)
        , m_toSql(toSql)
        , m_trimmed(trimmed)
        , m_binder(binder)
        , m_depth(depth)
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
            if (m_binder && t[i + 1].isDigit())
                m_binder->literalOnly = true; // the template's own parameter would clash
            out += t.mid(i, 2);
            return 2;
        }
        int k = -1;
        const int len = match(t, i + 1, k);
        if (len == 0)
            return 0;
        const Value &v = m_params.valueAt(k);
        if (m_toSql && m_binder && !inTypeModifier(out))
            bind(v, spot.pattern, beforeIsNull(t, i + 1 + len), out);
        else if (m_toSql)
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
        if (const TQuery *f = TQuery::from(m_params.valueAt(k))) {
            fragment(*f, spot, out);
            return 1 + len;
        }
        // What a user typed or a row holds is never statement text, whoever wrote the
        // template (a stored script's query included): as code it goes in as a literal.
        if (m_toSql && spot.place == sql::Place::Code && sql::isRowValueName(m_params.nameAt(k))) {
            if (m_binder && !inTypeModifier(out))
                bind(m_params.valueAt(k), spot.pattern, beforeIsNull(t, i + 1 + len), out);
            else
                sql::appendLiteral(out, sql::literal(m_params.valueAt(k), m_trimmed, spot.pattern));
            return 1 + len;
        }
        const QString text = sql::plainText(m_params.valueAt(k), m_trimmed);
        if (m_binder && spot.place == sql::Place::Code && hasNumberedParameter(text))
            m_binder->literalOnly = true;
        out += m_toSql ? sql::insertText(text, spot) : text;
        return 1 + len;
    }

    // A query object as a parameter is a fragment, filled with its own parameters in this same
    // pass: in code its values join this statement's numbering; inside a quoted literal it goes
    // in as its filled text, as an expanded fragment did. A fragment that holds itself stops.
    void fragment(const TQuery &f, sql::Spot spot, QString &out) const
    {
        if (m_depth >= 8)
            return;
        const bool inCode = spot.place == sql::Place::Code;
        Binder *binder = inCode && f.toSql() ? m_binder : nullptr;
        const Filler inner(f.params(), f.oid(), f.toSql(), f.trimmed(), binder, m_depth + 1);
        const QString text = sql::scanTemplate(f.query(), std::cref(inner), f.toSql());
        out += m_toSql && !inCode ? sql::insertText(text, spot) : text;
    }

    static bool hasNumberedParameter(QStringView text)
    {
        for (qsizetype p = text.indexOf(u'$'); p >= 0; p = text.indexOf(u'$', p + 1)) {
            if (p + 1 < text.size() && text[p + 1].isDigit())
                return true;
        }
        return false;
    }

    // A value as the next parameter; NULL and the empty array stay written, having no value
    // to send, as they have no type of their own to keep either.
    void bind(const Value &v, bool pattern, bool typedAsText, QString &out) const
    {
        QString text, type;
        switch (v.kind()) {
        case Value::Kind::Text:
            text = m_trimmed ? v.text().trimmed() : v.text();
            if (pattern)
                text = sql::likeEscaped(text);
            if (text.contains(QChar(0)))
                m_binder->literalOnly = true; // libpq would cut it short; the literal is refused
            break;
        case Value::Kind::Date:
            if (v.date().isNull())
                return appendWord(out, QStringLiteral("NULL"));
            text = v.date().toString(u"yyyy-MM-dd");
            break;
        case Value::Kind::Number:
            if (!std::isfinite(v.number()))
                return appendWord(out, QStringLiteral("NULL"));
            text = formatNumber(v.number());
            type = numberType(text);
            break;
        case Value::Kind::Logical:
            text = v.logical() ? QStringLiteral("true") : QStringLiteral("false");
            type = QStringLiteral("boolean");
            break;
        case Value::Kind::Bytes:
            text = QStringLiteral("\\x") + QString::fromLatin1(v.byteData().toHex());
            type = QStringLiteral("bytea");
            break;
        case Value::Kind::Array:
            if (v.size() == 0)
                return appendWord(out, QStringLiteral("'{}'"));
            appendWord(out, QStringLiteral("array["));
            for (int e = 0; e < v.size(); ++e) {
                if (e > 0)
                    out += u',';
                bind(v.at(e), false, false, out);
            }
            out += u']';
            return;
        default:
            return appendWord(out, QStringLiteral("NULL"));
        }
        if (type.isEmpty() && typedAsText)
            type = QStringLiteral("text");
        m_binder->values << text;
        appendWord(out, u'$' + QString::number(m_binder->values.size()) +
                            (type.isEmpty() ? QString() : QStringLiteral("::") + type));
    }

    // Kept apart from a word or a "$" just before it ("like$A" must not become one name).
    static void appendWord(QString &out, const QString &word)
    {
        if (!out.isEmpty() && (isWordChar(out.back()) || out.back() == u'$'))
            out += u' ';
        out += word;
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
    Binder *m_binder;
    int m_depth;
};

// The statements that take parameters; a utility statement (set, create, declare, ...) does not.
bool takesParameters(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isSpace() || text[i] == u'(') {
            ++i;
        } else if (text.mid(i, 2) == u"--") {
            const qsizetype end = text.indexOf(u'\n', i);
            i = end < 0 ? text.size() : end + 1;
        } else if (text.mid(i, 2) == u"/*") {
            const qsizetype end = text.indexOf(u"*/", i + 2);
            i = end < 0 ? text.size() : end + 2;
        } else {
            break;
        }
    }
    qsizetype end = i;
    while (end < text.size() && isWordChar(text[end]))
        ++end;
    const QStringView word = text.mid(i, end - i);
    for (const char16_t *w :
         {u"select", u"with", u"values", u"table", u"insert", u"update", u"delete"}) {
        if (word.compare(QStringView(w), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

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

Value TQuery::fragment(QStringView text) const
{
    Value v = newObject();
    TQuery *f = from(v);
    f->m_query = text.toString();
    // Fragments set before stay out, so a window's repeated searches do not chain them.
    for (int k = 0; k < m_params.count(); ++k) {
        if (!from(m_params.valueAt(k)))
            f->m_params.set(m_params.nameAt(k), m_params.valueAt(k));
    }
    f->m_oid = m_oid;
    f->m_toSql = m_toSql;
    f->m_trimmed = m_trimmed;
    return v;
}

TQuery::Bound TQuery::bound() const
{
    if (!m_toSql)
        return {result(), {}};
    Binder binder;
    const Filler filler(m_params, m_oid, m_toSql, m_trimmed, &binder);
    QString text = sql::scanTemplate(m_query, std::cref(filler), true);
    if (binder.values.isEmpty() || binder.literalOnly || sql::severalStatements(text) ||
        !takesParameters(text))
        return {result(), {}};
    return {std::move(text), std::move(binder.values)};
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
            {"Query", [](const TQuery &q) { return Value(q.query()); },
             [](TQuery &q, const Value &v) { q.setQuery(v.text()); }},
            // Computed from the template.
            {"Result", [](const TQuery &q) { return Value(q.result()); }, nullptr},
            {"Oid", [](const TQuery &q) { return q.oid(); },
             [](TQuery &q, const Value &v) { q.setOid(v.isNumber() ? v : Value(0)); }},
            {"ToSql", [](const TQuery &q) { return Value(q.toSql()); },
             [](TQuery &q, const Value &v) { q.setToSql(v.logical()); }},
            {"Trimmed", [](const TQuery &q) { return Value(q.trimmed()); },
             [](TQuery &q, const Value &v) { q.setTrimmed(v.logical()); }},
        },
        {
            {"New", [](TQuery &q,
                       std::span<const Value>) { return Value(ObjectPtr(q.shared_from_this())); }},
            {"ClassName", [](TQuery &q, std::span<const Value>) { return Value(q.className()); }},
            {"Bound",
             [](TQuery &q, std::span<const Value>) {
                 TQuery::Bound b = q.bound();
                 ValueList values;
                 for (const QString &v : b.values)
                     values.emplace_back(v);
                 return Value::list(std::move(b.text), Value::array(std::move(values)));
             }},
            {"SetNoIVar",
             [](TQuery &q, std::span<const Value> a) {
                 q.setMember(arg(a, 0).text(), arg(a, 1));
                 return a.size() < 2 ? Value() : a[1];
             }},
            {"GetNoIVar",
             [](TQuery &q, std::span<const Value> a) {
                 Value out;
                 q.getMember(arg(a, 0).text(), out);
                 return out;
             }},
            {"GetData",
             [](TQuery &q, std::span<const Value> a) { return onParams(q, u"GetData", a); }},
            {"SetData",
             [](TQuery &q, std::span<const Value> a) { return onParams(q, u"SetData", a); }},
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
