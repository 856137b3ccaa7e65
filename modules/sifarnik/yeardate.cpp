#include "modules/sifarnik/yeardate.h"

#include "modules/sifarnik/codebookcontext.h"

#include "db/tpostgre.h"
#include "db/tresult.h"

namespace zpv::sifarnik {

QDate dayInYear(const QDate &day)
{
    const int year = sysMember(u"SysApp", u"Godina").toDisplayString().trimmed().toInt();
    if (year <= 0 || !day.isValid())
        return day;
    return qBound(QDate(year, 1, 1), day, QDate(year, 12, 31));
}

QDate reportMonthEnd()
{
    const int year = sysMember(u"SysApp", u"Godina").toDisplayString().trimmed().toInt();
    const QDate december = year > 0 ? QDate(year, 12, 31) : QDate::currentDate();
    const auto pg = defaultConnection();
    if (!pg)
        return december;
    // A refused read only loses the proposal: the window still opens, on December.
    const auto last = pg->query(
        QStringLiteral("select max(datum) from dokument where kid=$1 and stt in ('N','K');"),
        {currentFirm()});
    const QDate day =
        last.ok() && *last && (*last)->rows() > 0 ? (*last)->cell(0, 0).date() : QDate();
    if (!day.isValid())
        return december;
    const QDate inYear = dayInYear(day);
    return QDate(inYear.year(), inYear.month(), inYear.daysInMonth());
}

} // namespace zpv::sifarnik
