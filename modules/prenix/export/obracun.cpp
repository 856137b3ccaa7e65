#include "modules/prenix/export/obracun.h"

#include "db/shownquery.h"
#include "modules/sifarnik/formkit.h"

namespace zpv::prenix {

namespace {

const QStringList kDocuments = {
    QStringLiteral("select tekst"),
    QStringLiteral("from (select dokid, sifra, kom_obracun_xml(kid,dokid) as tekst"),
    QStringLiteral("from dokument"),
    QStringLiteral("where kid=$KLIJENT and objekat=$OBJEKAT and vd=$VD and otp_datum=$DATUM and stt=$STT) d"),
    QStringLiteral("order by sifra;"),
};

} // namespace

QString billingDataset(const QString &firm, const QString &object, const QString &kind, const QDate &delivery,
                       const QString &status)
{
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<DATASET>\r\n");
    const Result<ResultPtr> r = shownQuery(
        nullptr, sifarnik::expand(kDocuments, {{u"Klijent"_qs, Value(firm)},
                                               {u"Objekat"_qs, Value(object)},
                                               {u"Vd"_qs, Value(kind)},
                                               {u"Datum"_qs, Value(delivery)},
                                               {u"Stt"_qs, Value(status)}}));
    if (r) {
        for (int row = 0; row < r.value()->rows(); ++row)
            out += r.value()->cell(row, 0).text() + QStringLiteral("\r\n");
    }
    return out + QStringLiteral("</DATASET>");
}

} // namespace zpv::prenix
