#include "gui/arkon/tquery.h"

#include "gui/arkon/dynclass.h"
#include "gui/arkon/sqlliteral.h"
#include "platform/functionregistry.h"

namespace zpv {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool isLikeWord(QStringView w)
{
    return w.compare(u"like", Qt::CaseInsensitive) == 0
           || w.compare(u"ilike", Qt::CaseInsensitive) == 0;
}

// Reads backwards from just before pos over blanks and returns the word that ends there.
QStringView wordBefore(QStringView t, qsizetype &pos)
{
    while (pos >= 0 && t[pos].isSpace())
        --pos;
    const qsizetype end = pos + 1;
    while (pos >= 0 && isWordChar(t[pos]))
        --pos;
    return t.mid(pos + 1, end - pos - 1);
}

// Is the literal opening at quotePos the pattern of a LIKE or ILIKE? Opening parentheses and
// the functions wrapping the pattern (to_ascii(, lower(, upper( ...) are looked through.
bool isLikePattern(QStringView t, qsizetype quotePos)
{
    qsizetype p = quotePos - 1;
    for (;;) {
        while (p >= 0 && t[p].isSpace())
            --p;
        if (p < 0)
            return false;
        if (t[p] != u'(')
            return isLikeWord(wordBefore(t, p));
        --p;
        const QStringView fn = wordBefore(t, p);
        if (isLikeWord(fn))
            return true;
    }
}

class Expander
{
public:
    Expander(const TType &params, const Value &oid, bool toSql, bool trimmed)
        : m_params(params), m_oid(oid), m_toSql(toSql), m_trimmed(trimmed)
    {}

    QString run(QStringView t)
    {
        m_out.reserve(t.size() + t.size() / 2);
        qsizetype i = 0;
        const qsizetype n = t.size();
        while (i < n) {
            const QChar c = t[i];
            if (m_toSql && c == u'\'') {
                i = literal(t, i);
            } else if (m_toSql && c == u'"') {
                i = copyUntil(t, i, 1, u"\"");
            } else if (m_toSql && c == u'-' && t.mid(i, 2) == u"--") {
                i = copyUntil(t, i, 2, u"\n");
            } else if (m_toSql && c == u'/' && t.mid(i, 2) == u"/*") {
                i = copyUntil(t, i, 2, u"*/");
            } else if (c == u'$') {
                i = dollar(t, i);
            } else if (c == u'@') {
                i = at(t, i, Context::Raw);
            } else if (c == u'#' && t.mid(i, 4).compare(u"#OID", Qt::CaseInsensitive) == 0
                       && (i + 4 >= n || !isWordChar(t[i + 4]))) {
                oidCondition();
                i += 4;
            } else {
                m_out += c;
                ++i;
            }
        }
        return std::move(m_out);
    }

private:
    enum class Context { Raw, Literal, LikePattern };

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

    qsizetype dollar(QStringView t, qsizetype i)
    {
        // "$1" (a bind parameter) and "$$...$$" (a quoted body) are the server's.
        if (i + 1 < t.size() && t[i + 1].isDigit()) {
            m_out += t.mid(i, 2);
            return i + 2;
        }
        if (i + 1 < t.size() && t[i + 1] == u'$') {
            qsizetype end = m_toSql ? t.indexOf(u"$$", i + 2) : -1;
            end = end < 0 ? i + 2 : end + 2;
            m_out += t.mid(i, end - i);
            return end;
        }
        int k = -1;
        const int len = match(t, i + 1, k);
        if (len == 0) {
            m_out += u'$';
            return i + 1;
        }
        const Value &v = m_params.valueAt(k);
        m_out += m_toSql ? sqlLiteral(v, m_trimmed) : plainText(v, m_trimmed);
        return i + 1 + len;
    }

    qsizetype at(QStringView t, qsizetype i, Context ctx)
    {
        int k = -1;
        const int len = match(t, i + 1, k);
        if (len == 0) {
            m_out += u'@';
            return i + 1;
        }
        const QString text = plainText(m_params.valueAt(k), m_trimmed);
        switch (ctx) {
        case Context::Raw: m_out += text; break;
        case Context::Literal: m_out += QString(text).replace(QStringLiteral("'"), QStringLiteral("''")); break;
        case Context::LikePattern: m_out += likePatternText(text); break;
        }
        return i + 1 + len;
    }

    // A quoted literal of the template: copied, with "@" placeholders filled for inside it.
    qsizetype literal(QStringView t, qsizetype open)
    {
        const bool escapes = open > 0 && (t[open - 1] == u'E' || t[open - 1] == u'e')
                             && (open < 2 || !isWordChar(t[open - 2]));
        const Context ctx = isLikePattern(t, open) ? Context::LikePattern : Context::Literal;
        m_out += u'\'';
        qsizetype i = open + 1;
        while (i < t.size()) {
            const QChar c = t[i];
            if (escapes && c == u'\\' && i + 1 < t.size()) {
                m_out += t.mid(i, 2);
                i += 2;
            } else if (c == u'\'') {
                m_out += c;
                if (i + 1 < t.size() && t[i + 1] == u'\'') {
                    m_out += c;
                    i += 2;
                } else {
                    return i + 1;
                }
            } else if (c == u'@') {
                i = at(t, i, ctx);
            } else {
                m_out += c;
                ++i;
            }
        }
        return i;
    }

    // Copies from t[from] through the end mark, sought after the opening mark's skip
    // characters, or to the end of the text, untouched.
    qsizetype copyUntil(QStringView t, qsizetype from, qsizetype skip, QStringView endMark)
    {
        qsizetype end = t.indexOf(endMark, from + skip);
        end = end < 0 ? t.size() : end + endMark.size();
        m_out += t.mid(from, end - from);
        return end;
    }

    void oidCondition()
    {
        if (!m_oid.isNumber() || m_oid.number() == 0)
            return;
        qsizetype p = m_out.size() - 1;
        const QStringView before = wordBefore(m_out, p);
        const bool afterWhere = before.compare(u"where", Qt::CaseInsensitive) == 0;
        m_out += afterWhere ? QStringLiteral(" oid=") : QStringLiteral(" and oid=");
        m_out += formatNumber(m_oid.number());
    }

    const TType &m_params;
    const Value &m_oid;
    bool m_toSql;
    bool m_trimmed;
    QString m_out;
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
    return Expander(m_params, m_oid, m_toSql, m_trimmed).run(text);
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
