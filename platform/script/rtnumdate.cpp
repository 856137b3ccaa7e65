// Number and date functions of the run-time library.
#include "platform/moneyround.h"
#include "platform/script/rtsupport.h"

#include <cmath>

using namespace zpv;
using namespace zpv::script::detail;

namespace {

// Str(n[, width[, decimals]]): right-aligned; without a width 10 places (more when needed);
// a number that does not fit the width given shows as asterisks.
QString numberToStr(const char *function, const Args &args)
{
    const double n = numberArg(function, args, 0);
    const bool hasWidth = !args[1].isNil();
    const double widthArg = hasWidth ? numberArg(function, args, 1) : 10;
    if (widthArg > double(kMaxTextLength))
        failArgs(function, args, QStringLiteral("Tekst bi bio predugačak"));
    const int width = int(std::max(widthArg, 0.0));
    int decimals = 0;
    QString text;
    if (!args[2].isNil()) {
        decimals = int(std::clamp(numberArg(function, args, 2), 0.0, 15.0));
        text = QString::number(roundMoney(n, decimals), 'f', decimals);
    } else if (hasWidth) {
        text = QString::number(roundMoney(n, 0), 'f', 0);
    } else {
        text = formatNumber(n);
    }
    if (text == u"-0")
        text = QStringLiteral("0");
    if (text.size() > width)
        return hasWidth ? QString(std::max(width, 0), u'*') : text;
    return QString(width - text.size(), u' ') + text;
}

// 10^n for a whole n; the usual places from a table (pow is slow for them).
double powerOfTen(double n)
{
    static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (n >= 0 && n < 16)
        return kExact[int(n)];
    if (n < 0 && n > -16)
        return 1.0 / kExact[int(-n)];
    return std::pow(10.0, n);
}

// The years a date text of eight digits can hold.
bool inDateRange(QDate d)
{
    return d.year() >= 1 && d.year() <= 9999;
}

double leadingNumber(QStringView s)
{
    s = s.trimmed();
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    while (i < s.size() && s[i].isDigit())
        ++i;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && s[i].isDigit())
            ++i;
    }
    bool ok = false;
    const double d = s.left(i).toDouble(&ok);
    return ok ? d : 0.0;
}

} // namespace

ZPV_FUNCTION(STR)
{
    result = Value(numberToStr("STR", args));
}

ZPV_FUNCTION(STRZERO)
{
    QString s = numberToStr("STRZERO", args);
    const bool negative = s.contains(u'-');
    s.replace(u'-', u' ');
    for (QChar &c : s) {
        if (c != u' ')
            break;
        c = u'0';
    }
    if (negative && !s.isEmpty() && !s.startsWith(u'*'))
        s[0] = u'-';
    result = Value(s);
}

// The leading number of a text ("12abc" 12, "" 0).
ZPV_FUNCTION(VAL)
{
    result = Value(leadingNumber(textArg("VAL", args, 0).text()));
}

// Round(n, decimals): decimals may be negative (Round(1234, -2) is 1200).
ZPV_FUNCTION(ROUND)
{
    const double n = numberArg("ROUND", args, 0);
    const double decimals = std::clamp(std::trunc(numberArg("ROUND", args, 1, 0)), -400.0, 400.0);
    const double scale = powerOfTen(decimals);
    const double scaled = std::fabs(n) * scale;
    if (!std::isfinite(scaled) || scaled >= 1e15)
        result = Value(n); // no digit of the number lies that far right
    else if (scale == 0.0)
        result = Value(0.0); // that far left every digit rounds away
    else
        result = Value(roundMoney(n, int(decimals)));
}

ZPV_FUNCTION(INT)
{
    result = Value(std::trunc(numberArg("INT", args, 0)));
}

ZPV_FUNCTION(ABS)
{
    result = Value(std::fabs(numberArg("ABS", args, 0)));
}

ZPV_FUNCTION(MAX)
{
    const std::optional<int> c = compareValues(args[0], args[1], true);
    if (!c || !(args[0].isNumber() || args[0].isDate()))
        failArgs("MAX", args);
    result = *c >= 0 ? args[0] : args[1];
}

ZPV_FUNCTION(MIN)
{
    const std::optional<int> c = compareValues(args[0], args[1], true);
    if (!c || !(args[0].isNumber() || args[0].isDate()))
        failArgs("MIN", args);
    result = *c <= 0 ? args[0] : args[1];
}

ZPV_FUNCTION(DATE)
{
    result = Value(QDate::currentDate());
}

ZPV_FUNCTION(DTOC)
{
    result = Value(formatDate(dateArg("DTOC", args, 0)));
}

ZPV_FUNCTION(CTOD)
{
    const QDate d = parseDate(textArg("CTOD", args, 0).text());
    result = Value(inDateRange(d) ? d : QDate());
}

ZPV_FUNCTION(DTOS)
{
    const QDate d = dateArg("DTOS", args, 0);
    if (!d.isNull() && !inDateRange(d))
        failArgs("DTOS", args, QStringLiteral("Datum je van opsega"));
    result = Value(d.isNull() ? QString(8, u' ') : d.toString(QStringLiteral("yyyyMMdd")));
}

ZPV_FUNCTION(STOD)
{
    const QString s = textArg("STOD", args, 0).text().trimmed();
    result = Value(s.size() == 8 ? QDate::fromString(s, QStringLiteral("yyyyMMdd")) : QDate());
}

ZPV_FUNCTION(YEAR)
{
    const QDate d = dateArg("YEAR", args, 0);
    result = Value(d.isNull() ? 0 : d.year());
}

ZPV_FUNCTION(MONTH)
{
    const QDate d = dateArg("MONTH", args, 0);
    result = Value(d.isNull() ? 0 : d.month());
}

ZPV_FUNCTION(DAY)
{
    const QDate d = dateArg("DAY", args, 0);
    result = Value(d.isNull() ? 0 : d.day());
}
