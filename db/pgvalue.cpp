#include "db/pgvalue.h"

#include "db/pgcell_p.h"

#include "platform/sqltext.h"

#include <QDate>

#include <charconv>
#include <cmath>
#include <cstring>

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
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d < 1 || m < 1 || m > 12 || y < 1)
        return {};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kMonthDays[m - 1] + (m == 2 && leap ? 1 : 0))
        return {};
    // The day number straight from the parts; QDate(y, m, d) costs several times more.
    const int a = (14 - m) / 12;
    const qint64 yy = y + 4800 - a, mm = m + 12 * a - 3;
    return QDate::fromJulianDay(d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400
                                - 32045);
}

QString timestampText(const char *p, int n)
{
    const QDate date = parseServerDate(p, n);
    if (!date.isValid() || n < 19)
        return QString::fromUtf8(p, qMin(n, 19)).replace(u'/', u'.');
    return date.toString(u"dd.MM.yyyy") + QString::fromLatin1(p + 10, 9);
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// "[-]digits[.digits]" with a mantissa below 2^53 and at most 22 decimals: mantissa and power
// are exact doubles, so one division gives the correctly rounded value, as from_chars would.
// The text ends at end, or at its zero when Terminated.
template<bool Terminated>
bool plainDecimal(const char *p, const char *end, double &out)
{
    const char *s = p;
    const auto more = [&] {
        if constexpr (Terminated)
            return *s != '\0';
        else
            return s < end;
    };
    const bool negative = more() && *s == '-';
    s += negative ? 1 : 0;
    const auto digit = [&] { return more() && unsigned(*s - '0') < 10u; };
    quint64 mantissa = 0; // wraps on too many digits; the count below refuses those
    const char *const first = s;
    while (digit())
        mantissa = mantissa * 10 + unsigned(*s++ - '0');
    long count = long(s - first);
    int decimals = 0;
    if (more() && *s == '.') {
        const char *const fraction = ++s;
        while (digit())
            mantissa = mantissa * 10 + unsigned(*s++ - '0');
        decimals = int(s - fraction);
        count += decimals;
    }
    if (more() || count <= 0 || count > 19 || mantissa > (quint64(1) << 53) || decimals > 22)
        return false;
    double v = double(mantissa);
    if (decimals > 0)
        v /= kPowersOfTen[decimals];
    out = negative ? -v : v;
    return true;
}

} // namespace

namespace detail {

double serverNumber(const char *p, int n)
{
    int i = 0;
    while (i < n && p[i] == ' ')
        ++i;
    if (i < n && p[i] == '+')
        ++i;
    double v = 0;
    if (plainDecimal<false>(p + i, p + n, v))
        return v;
    const auto r = std::from_chars(p + i, p + n, v, std::chars_format::fixed);
    return r.ec == std::errc() ? v : 0.0;
}

double serverNumber(const char *p)
{
    double v = 0;
    return plainDecimal<true>(p, nullptr, v) ? v : serverNumber(p, int(std::strlen(p)));
}

QDate serverDate(const char *p, int n)
{
    return parseServerDate(p, n);
}

QString serverText(const char *p, int n)
{
    if (n <= 0)
        return QString();
    // Most cells are ASCII: widen them directly, leave the rest to the UTF-8 decoder.
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull)
            return QString::fromUtf8(p, n);
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return QString::fromUtf8(p, n);
    QString s(n, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(s.data());
    for (i = 0; i < n; ++i)
        out[i] = static_cast<unsigned char>(p[i]);
    return s;
}

QString serverTimestamp(const char *p, int n)
{
    return timestampText(p, n);
}

} // namespace detail

Value cellValue(const char *text, int length, PgTypeGroup group)
{
    switch (group) {
    case PgTypeGroup::Number:
        return Value(detail::serverNumber(text, length));
    case PgTypeGroup::Date:
        return Value(detail::serverDate(text, length));
    case PgTypeGroup::Logical:
        if (length == 1 && text[0] == 't')
            return Value(true);
        if (length == 1 && text[0] == 'f')
            return Value(false);
        return Value();
    case PgTypeGroup::Text:
        return Value(detail::serverText(text, length));
    case PgTypeGroup::Timestamp:
        return Value(detail::serverTimestamp(text, length));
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

Value emptyForGet(PgTypeGroup group)
{
    return group == PgTypeGroup::Timestamp ? Value() : emptyValueOf(group);
}

QString PGDATA(const Value &value)
{
    return sql::literal(value);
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
