#include "modules/dokument/dokdate.h"

#include "db/tpostgre.h"
#include "db/tresult.h"
#include "modules/dokument/dokservices.h"

namespace zpv::dokument {

namespace {

QString shown(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

Result<BusinessYear> businessYear(const QString &year)
{
    const auto pg = defaultConnection();
    if (!pg)
        return makeError(QStringLiteral("Nema veze sa bazom podataka."));
    const auto r =
        pg->query(QStringLiteral("select datum_od, datum_do from godina where godina=$1;"), {year});
    if (!r)
        return r.error();
    const std::shared_ptr<TResult> &rows = *r;
    if (rows->rows() == 0 || !rows->cell(0, 0).date().isValid() || !rows->cell(0, 1).date().isValid())
        return makeError(QStringLiteral("Poslovna godina %1 nema zadat početak i kraj.").arg(year));
    return BusinessYear{year, rows->cell(0, 0).date(), rows->cell(0, 1).date()};
}

QDate proposedDate(const BusinessYear &year, const QDate &today)
{
    return today < year.from ? year.from : today > year.to ? year.to : today;
}

QString dateRefusal(const BusinessYear &year, const QDate &date)
{
    if (!date.isValid())
        return QStringLiteral("Datum dokumenta nije zadat.");
    if (date < year.from || date > year.to)
        return QStringLiteral("Datum dokumenta %1 nije u poslovnoj godini %2 (%3 - %4).")
            .arg(shown(date), year.year, shown(year.from), shown(year.to));
    return {};
}

} // namespace zpv::dokument
