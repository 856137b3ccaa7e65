#include "modules/prenix/export/obracun.h"

#include "db/shownquery.h"

namespace zpv::prenix {

namespace {

// $1 firm, $2 object, $3 kind, $4 delivery day, $5 status.
const QString kDocuments =
    QStringLiteral("select tekst\n"
                   "from (select dokid, sifra, kom_obracun_xml(kid,dokid) as tekst\n"
                   "from dokument\n"
                   "where kid=$1 and objekat=$2 and vd=$3 and otp_datum=nullif($4,'')::date "
                   "and stt=$5) d\n"
                   "order by sifra");

} // namespace

QString billingDataset(const QString &firm, const QString &object, const QString &kind, const QDate &delivery,
                       const QString &status)
{
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<DATASET>\r\n");
    const Result<ResultPtr> r =
        shownQuery(nullptr, kDocuments, {firm, object, kind, boundText(Value(delivery)), status});
    if (r) {
        for (int row = 0; row < r.value()->rows(); ++row)
            out += r.value()->cell(row, 0).text() + QStringLiteral("\r\n");
    }
    return out + QStringLiteral("</DATASET>");
}

} // namespace zpv::prenix
