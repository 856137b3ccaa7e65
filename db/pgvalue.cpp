#include "db/pgvalue.h"

#include <QDate>

#include <charconv>
#include <cmath>

namespace zpv {

PgTypeGroup typeGroupOf(QStringView name)
{
    if (name.isEmpty())
        return PgTypeGroup::None;
    static const QString number = QStringLiteral("_numeric _int2 _int4 _int8 _float4 _float8 _oid");
    static const QString text = QStringLiteral("_bpchar _char _name _text _time");
    if (number.contains(name))
        return PgTypeGroup::Number;
    if (QStringLiteral("_date").contains(name))
        return PgTypeGroup::Date;
    if (QStringLiteral("_bool").contains(name))
        return PgTypeGroup::Logical;
    if (text.contains(name))
        return PgTypeGroup::Text;
    if (QStringLiteral("_timestamp").contains(name))
        return PgTypeGroup::Timestamp;
    return PgTypeGroup::None;
}

namespace {

int digits(const char *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// "07/03/2024" (sql, dmy), "07.03.2024" or "2024-03-07"; anything else is the empty date.
QDate parseServerDate(const char *p, int n)
{
    if (n < 10)
        return {};
    int d, m, y;
    if (p[4] == '-') {
        y = digits(p, 4);
        m = digits(p + 5, 2);
        d = digits(p + 8, 2);
    } else {
        d = digits(p, 2);
        m = digits(p + 3, 2);
        y = digits(p + 6, 4);
    }
    if (d < 0 || m < 0 || y < 0)
        return {};
    return QDate(y, m, d);
}

QString timestampText(const char *p, int n)
{
    const QDate date = parseServerDate(p, n);
    if (!date.isValid() || n < 19)
        return QString::fromUtf8(p, qMin(n, 19)).replace(u'/', u'.');
    return date.toString(u"dd.MM.yyyy") + QString::fromLatin1(p + 10, 9);
}

double leadingNumber(const char *p, int n)
{
    int i = 0;
    while (i < n && p[i] == ' ')
        ++i;
    if (i < n && p[i] == '+')
        ++i;
    double v = 0;
    const auto r = std::from_chars(p + i, p + n, v, std::chars_format::fixed);
    return r.ec == std::errc() ? v : 0.0;
}

} // namespace

Value cellValue(const char *text, int length, PgTypeGroup group)
{
    switch (group) {
    case PgTypeGroup::Number:
        return Value(leadingNumber(text, length));
    case PgTypeGroup::Date:
        return Value(parseServerDate(text, length));
    case PgTypeGroup::Logical:
        if (length == 1 && text[0] == 't')
            return Value(true);
        if (length == 1 && text[0] == 'f')
            return Value(false);
        return Value();
    case PgTypeGroup::Text:
        return Value(QString::fromUtf8(text, length));
    case PgTypeGroup::Timestamp:
        return Value(timestampText(text, length));
    case PgTypeGroup::None:
        break;
    }
    return Value();
}

Value emptyValueOf(PgTypeGroup group)
{
    switch (group) {
    case PgTypeGroup::Number:
        return Value(0.0);
    case PgTypeGroup::Date:
        return Value::emptyDate();
    case PgTypeGroup::Logical:
        return Value(false);
    case PgTypeGroup::Text:
    case PgTypeGroup::Timestamp:
        return Value(QString());
    case PgTypeGroup::None:
        break;
    }
    return Value();
}

QString PGDATA(const Value &value)
{
    switch (value.kind()) {
    case Value::Kind::Nil:
        return QStringLiteral("NULL");
    case Value::Kind::Text: {
        QString s = value.text();
        s.replace(u'\'', QLatin1String("''"));
        return u'\'' + s + u'\'';
    }
    case Value::Kind::Bytes:
        return QLatin1String("'\\x") + QString::fromLatin1(value.byteData().toHex())
               + QLatin1String("'::bytea");
    case Value::Kind::Number:
        // NaN and infinity have no numeric literal; NULL keeps the statement sound.
        return std::isfinite(value.number()) ? formatNumber(value.number())
                                             : QStringLiteral("NULL");
    case Value::Kind::Date:
        return value.date().isValid()
                   ? u'\'' + value.date().toString(u"yyyy-MM-dd") + u'\''
                   : QStringLiteral("NULL");
    case Value::Kind::Logical:
        return value.logical() ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Kind::Array: {
        QString out = QStringLiteral("array[");
        const int n = value.size();
        for (int i = 0; i < n; ++i) {
            if (i)
                out += u',';
            out += PGDATA(value.at(i));
        }
        return out + u']';
    }
    case Value::Kind::Object:
    case Value::Kind::Block:
        break;
    }
    return QString();
}

namespace {
int hexWeight(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return 0;
}
} // namespace

double PGHEXTODEC(QStringView hex)
{
    double v = 0;
    for (QChar c : hex)
        v = v * 16 + hexWeight(c);
    return v;
}

QByteArray PGDECODE(QStringView hex)
{
    QByteArray out;
    out.reserve(hex.size() / 2 + 1);
    for (qsizetype i = 0; i < hex.size(); i += 2)
        out.append(char(int(PGHEXTODEC(hex.mid(i, 2)))));
    return out;
}

} // namespace zpv
