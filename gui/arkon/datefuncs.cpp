#include "gui/arkon/datefuncs.h"

#include "platform/functionregistry.h"

namespace zpv {

QString timestampText(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString timestampNow()
{
    return timestampText(QDateTime::currentDateTime());
}

QString timestampZero()
{
    return QStringLiteral("0001-01-01 00:00:00");
}

QString toTimestamp(QDate date, const QString &time)
{
    if (!date.isValid())
        return timestampZero();
    const QString t = time.trimmed();
    QTime tm(0, 0);
    if (!t.isEmpty()) {
        tm = QTime::fromString(t, t.size() <= 5 ? QStringLiteral("H:mm") : QStringLiteral("H:mm:ss"));
        if (!tm.isValid())
            return timestampZero();
    }
    return timestampText(QDateTime(date, tm));
}

QString dayName(QDate date)
{
    static const char16_t *const names[] = {u"Ponedeljak", u"Utorak", u"Sreda", u"Četvrtak",
                                            u"Petak", u"Subota", u"Nedelja"};
    if (!date.isValid())
        return {};
    return QString::fromUtf16(names[date.dayOfWeek() - 1]);
}

} // namespace zpv

using namespace zpv;

ZPV_FUNCTION(TIMESTAMPNOW)
{
    result = timestampNow();
}

ZPV_FUNCTION(TIMESTAMPZERO)
{
    result = timestampZero();
}

ZPV_FUNCTION(TOTIMESTAMP)
{
    result = toTimestamp(args[0].date(), args[1].text());
}

ZPV_FUNCTION(DAYNAME)
{
    result = dayName(args[0].date());
}
