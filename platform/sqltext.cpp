#include "platform/sqltext.h"

#include <QStringList>

#include <cmath>

namespace zpv::sql {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Quotes doubled; with escapes also backslashes doubled and NUL as \000.
void appendQuoted(QString &out, QStringView text, bool escapes)
{
    for (QChar c : text) {
        if (c == u'\'') {
            out += QStringLiteral("''");
        } else if (escapes && c == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (escapes && c.unicode() == 0) {
            out += QStringLiteral("\\000");
        } else {
            out += c;
        }
    }
}

bool needsEscapes(QStringView text)
{
    for (QChar c : text) {
        if (c == u'\\' || c.unicode() == 0)
            return true;
    }
    return false;
}

// A word ending the pattern operand of LIKE/ILIKE when it stands outside parentheses.
bool endsPattern(QStringView w)
{
    static const char16_t *const words[] = {
        u"and", u"or", u"not", u"is", u"escape", u"then", u"else", u"end", u"when", u"order",
        u"group", u"having", u"limit", u"offset", u"union", u"except", u"intersect", u"from",
        u"where", u"into", u"returning", u"as", u"asc", u"desc", u"between", u"in", u"like",
        u"ilike", u"similar", u"on", u"join", u"using", u"select", u"for", u"window"};
    for (const char16_t *word : words) {
        if (w.compare(QStringView(word), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isLikeWord(QStringView w)
{
    return w.compare(u"like", Qt::CaseInsensitive) == 0
           || w.compare(u"ilike", Qt::CaseInsensitive) == 0;
}

class Scanner
{
public:
    Scanner(QStringView t, const Filler &filler) : m_t(t), m_filler(filler) {}

    QString run(bool sqlAware)
    {
        m_out.reserve(m_t.size() + m_t.size() / 2);
        const qsizetype n = m_t.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = m_t[i];
            if (sqlAware && c == u'\'') {
                i = literal(i);
            } else if (sqlAware && c == u'"') {
                i = copyUntil(i, 1, u"\"");
            } else if (sqlAware && m_t.mid(i, 2) == u"--") {
                i = copyUntil(i, 2, u"\n");
            } else if (sqlAware && m_t.mid(i, 2) == u"/*") {
                i = copyUntil(i, 2, u"*/");
            } else if (sqlAware && m_t.mid(i, 2) == u"$$") {
                i = copyUntil(i, 2, u"$$");
            } else if (const qsizetype used = fill(i, Place::Code)) {
                i += used;
            } else {
                if (sqlAware)
                    track(i);
                m_out += c;
                ++i;
            }
        }
        return std::move(m_out);
    }

private:
    qsizetype fill(qsizetype i, Place place)
    {
        return m_filler(m_t, i, Spot{place, m_pattern}, m_out);
    }

    // Follows the pattern operand of LIKE/ILIKE: from the keyword to the first word, comma,
    // semicolon or closing parenthesis that ends it at its own level.
    void track(qsizetype i)
    {
        const QChar c = m_t[i];
        if (isWordChar(c) && (i == 0 || !isWordChar(m_t[i - 1]))) {
            qsizetype end = i;
            while (end < m_t.size() && isWordChar(m_t[end]))
                ++end;
            const QStringView word = m_t.mid(i, end - i);
            if (isLikeWord(word)) {
                m_pattern = true;
                m_depth = 0;
            } else if (m_pattern && m_depth == 0 && endsPattern(word)) {
                m_pattern = false;
            }
        } else if (m_pattern && c == u'(') {
            ++m_depth;
        } else if (m_pattern && c == u')') {
            m_pattern = m_depth-- > 0;
        } else if (m_pattern && m_depth == 0 && (c == u',' || c == u';')) {
            m_pattern = false;
        }
    }

    // A quoted literal of the template, filled for inside it.
    qsizetype literal(qsizetype open)
    {
        const auto prefixAt = [&](qsizetype p, QChar letter) {
            return p >= 0 && m_t[p].toLower() == letter && (p == 0 || !isWordChar(m_t[p - 1]));
        };
        const bool escapes = prefixAt(open - 1, u'e')
                             || (open >= 2 && m_t[open - 1] == u'&' && prefixAt(open - 2, u'u'));
        const Place place = escapes ? Place::EscapeLiteral : Place::Literal;
        m_out += u'\'';
        qsizetype i = open + 1;
        while (i < m_t.size()) {
            const QChar c = m_t[i];
            if (escapes && c == u'\\' && i + 1 < m_t.size()) {
                m_out += m_t.mid(i, 2);
                i += 2;
            } else if (c == u'\'') {
                m_out += c;
                if (i + 1 < m_t.size() && m_t[i + 1] == u'\'') {
                    m_out += c;
                    i += 2;
                } else {
                    return i + 1;
                }
            } else if (const qsizetype used = fill(i, place)) {
                i += used;
            } else {
                m_out += c;
                ++i;
            }
        }
        return i;
    }

    // Copies from t[from] through the end mark, sought after the opening mark's skip
    // characters, or to the end of the text, untouched.
    qsizetype copyUntil(qsizetype from, qsizetype skip, QStringView endMark)
    {
        qsizetype end = m_t.indexOf(endMark, from + skip);
        end = end < 0 ? m_t.size() : end + endMark.size();
        m_out += m_t.mid(from, end - from);
        return end;
    }

    QStringView m_t;
    const Filler &m_filler;
    QString m_out;
    bool m_pattern = false;
    int m_depth = 0;
};

} // namespace

QString textLiteral(QStringView text)
{
    const bool escapes = needsEscapes(text);
    QString out;
    out.reserve(text.size() + 3);
    out += escapes ? QStringLiteral("E'") : QStringLiteral("'");
    appendQuoted(out, text, escapes);
    out += u'\'';
    return out;
}

QString literal(const Value &value, bool trimmed, bool pattern)
{
    switch (value.kind()) {
    case Value::Kind::Nil:
    case Value::Kind::Object:
    case Value::Kind::Block:
        break;
    case Value::Kind::Text: {
        const QString text = trimmed ? value.text().trimmed() : value.text();
        return textLiteral(pattern ? likeEscaped(text) : text);
    }
    case Value::Kind::Bytes:
        return QStringLiteral("E'\\\\x") + QString::fromLatin1(value.byteData().toHex())
               + QStringLiteral("'::bytea");
    case Value::Kind::Number: {
        const double d = value.number();
        if (!std::isfinite(d))
            break;
        return d < 0 ? u'(' + formatNumber(d) + u')' : formatNumber(d);
    }
    case Value::Kind::Logical:
        return value.logical() ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Kind::Date:
        if (value.date().isNull())
            break;
        return u'\'' + value.date().toString(u"yyyy-MM-dd") + u'\'';
    case Value::Kind::Array: {
        if (value.size() == 0)
            return QStringLiteral("'{}'");
        QStringList items;
        items.reserve(value.size());
        for (int i = 0; i < value.size(); ++i)
            items += literal(value.at(i), trimmed);
        return QStringLiteral("array[") + items.join(u',') + u']';
    }
    }
    return QStringLiteral("NULL");
}

QString identifier(QStringView name)
{
    if (!name.contains(QChar(0))) {
        QString out = name.toString();
        return u'"' + out.replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    QString out = QStringLiteral("U&\"");
    for (QChar c : name) {
        if (c == u'"')
            out += QStringLiteral("\"\"");
        else if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c.unicode() == 0)
            out += QStringLiteral("\\0000");
        else
            out += c;
    }
    return out + u'"';
}

bool isPlainIdentifier(QStringView name, bool allowQualified)
{
    const auto plainPart = [](QStringView part) {
        if (part.isEmpty() || part[0].isDigit())
            return false;
        for (QChar c : part) {
            if (!(c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_')))
                return false;
        }
        return true;
    };
    const qsizetype dot = allowQualified ? name.indexOf(u'.') : -1;
    if (dot < 0)
        return plainPart(name);
    return plainPart(name.left(dot)) && plainPart(name.mid(dot + 1));
}

QString plainText(const Value &value, bool trimmed)
{
    QString text;
    switch (value.kind()) {
    case Value::Kind::Text: text = value.text(); break;
    case Value::Kind::Bytes: text = QString::fromUtf8(value.byteData()); break;
    case Value::Kind::Number:
        if (std::isfinite(value.number()))
            text = formatNumber(value.number());
        break;
    case Value::Kind::Logical:
        text = value.logical() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    case Value::Kind::Date:
        if (!value.date().isNull())
            text = formatDate(value.date());
        break;
    default: break;
    }
    return trimmed ? text.trimmed() : text;
}

QString likeEscaped(QStringView text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

QString insertText(QStringView text, Spot spot)
{
    const QString escaped = spot.pattern && spot.place != Place::Code ? likeEscaped(text)
                                                                      : text.toString();
    QString out;
    out.reserve(escaped.size() + 8);
    switch (spot.place) {
    case Place::Code:
        for (QChar c : escaped)
            out += c.unicode() == 0 ? QStringLiteral(" E'\\000' ") : QString(c);
        break;
    case Place::Literal:
        // A NUL leaves the literal for an escape of its own that the server refuses.
        for (QChar c : escaped) {
            if (c.unicode() == 0)
                out += QStringLiteral("' E'\\000' '");
            else
                appendQuoted(out, QStringView(&c, 1), false);
        }
        break;
    case Place::EscapeLiteral:
        appendQuoted(out, escaped, true);
        break;
    }
    return out;
}

void appendLiteral(QString &out, const QString &literal)
{
    if (literal.startsWith(u'E') && !out.isEmpty() && isWordChar(out.back()))
        out += u' ';
    out += literal;
}

QString scanTemplate(QStringView t, const Filler &filler, bool sqlAware)
{
    return Scanner(t, filler).run(sqlAware);
}

bool severalStatements(QStringView text)
{
    bool ended = false;
    bool more = false;
    scanTemplate(text, [&](QStringView t, qsizetype i, Spot spot, QString &) -> qsizetype {
        if (spot.place == Place::Code && t[i] == u';')
            ended = true;
        else if (ended && !t[i].isSpace())
            more = true;
        return 0;
    });
    return more;
}

QStringList rawPlaceholders(QStringView t, const QStringList &prefixes)
{
    QStringList found;
    scanTemplate(t, [&](QStringView text, qsizetype i, Spot spot, QString &) -> qsizetype {
        if (spot.place != Place::Code || text[i] != u'@')
            return 0;
        qsizetype end = i + 1;
        while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == u'_' || text[end] == u'.'))
            ++end;
        const QStringView name = text.mid(i + 1, end - i - 1);
        for (const QString &prefix : prefixes) {
            if (name.startsWith(prefix, Qt::CaseInsensitive)) {
                found << name.toString();
                break;
            }
        }
        return 0;
    });
    return found;
}

const QStringList &rowValuePrefixes()
{
    static const QStringList prefixes = {QStringLiteral("HDR."), QStringLiteral("BDY."), QStringLiteral("VD."),
                                         QStringLiteral("MB."),  QStringLiteral("DLG."), QStringLiteral("CLP.")};
    return prefixes;
}

bool isRowValueName(QStringView name)
{
    for (const QString &prefix : rowValuePrefixes()) {
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace zpv::sql
