#include "modules/robno/robnorules.h"

#include "modules/dokument/dokservices.h"
#include "gui/arkon/tquery.h"
#include "platform/picture.h"
#include "platform/sqltext.h"
#include "platform/value.h"
#include "modules/sifarnik/formkit.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace zpv::robno {

QString statusCondition(bool u, bool n, bool k)
{
    QStringList letters;
    if (u)
        letters << QStringLiteral("('U')");
    if (n)
        letters << QStringLiteral("('N')");
    if (k)
        letters << QStringLiteral("('K')");
    if (letters.isEmpty())
        return QStringLiteral("true");
    return QStringLiteral("s in (values ") + letters.join(u',') + u')';
}

QString reportStatuses(bool u, bool n, bool k)
{
    if (!u && !n && !k)
        u = n = k = true;
    QStringList letters;
    if (u)
        letters << QStringLiteral("'U'");
    if (n)
        letters << QStringLiteral("'N'");
    if (k)
        letters << QStringLiteral("'K'");
    return letters.join(u',');
}

Value kindCondition(bool ticked, const QString &code)
{
    if (!ticked || code.isEmpty())
        return Value(QStringLiteral("true"));
    Value fragment = TQuery::newObject();
    TQuery::from(fragment)->setQuery(QStringLiteral("vd=$VD"));
    TQuery::from(fragment)->setParam(u"Vd", Value(code));
    return fragment;
}

Period rowsPeriod(bool ticked, QDate od, QDate doo, int year)
{
    if (ticked)
        return {od, doo};
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

Period sumsPeriod(bool ticked, QDate od, QDate doo, int year, QDate today)
{
    if (ticked)
        return {od, doo};
    return {QDate(year, 1, 1), today};
}

int receiptHour(const QString &time)
{
    static const QRegularExpression clock(QStringLiteral("(\\d{1,2}):\\d{2}(:\\d{2})?"));
    const QRegularExpressionMatch m = clock.match(time);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

void addToHours(QList<HourBar> &bars, int hour, double kol, double iznos)
{
    auto at = std::lower_bound(bars.begin(), bars.end(), hour,
                               [](const HourBar &b, int h) { return b.hour < h; });
    if (at == bars.end() || at->hour != hour)
        at = bars.insert(at, HourBar{hour, 0, 0});
    at->kol += std::trunc(kol);
    at->iznos += iznos;
}

bool keepLatest(Movement &last, const Movement &row, bool ofKind)
{
    if (!row.datum.isValid())
        return true;
    const bool found = !last.dokid.isEmpty();
    if (row.datum < last.datum || (!found && row.datum == last.datum))
        return false;
    if (ofKind)
        last = row; // an earlier row of the same day, or the first of its kind
    return true;
}

QString movementLine(const Movement &m)
{
    return m.datum.toString(u"dd.MM.yyyy") + u' ' + sifarnik::dokIdInLine(m.dokid) + u' ' +
           transformValue(Value(m.kol), QStringLiteral("999,999.999")) + u' ' +
           transformValue(Value(m.nabavna), QStringLiteral("9,999,999.99")) + u' ' +
           transformValue(Value(m.cena), QStringLiteral("9,999,999.99"));
}

QString pictured(double value, const char *picture)
{
    return transformValue(Value(value), QString::fromLatin1(picture)).trimmed();
}

} // namespace zpv::robno
