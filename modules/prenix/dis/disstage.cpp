#include "modules/prenix/dis/disstage.h"

#include "db/shownquery.h"
#include "db/transaction.h"

namespace zpv::prenix {

namespace {

// $1 the firm, then the day and one document.
const QString kDeleteInvoices =
    QStringLiteral("delete from inp_dis where kid=$1 and datum=$2::date and vd='250';");
const QString kDeleteDay =
    QStringLiteral("delete from inp_dis where kid=$1 and datum=$2::date and dokid=$3;");
const QString kDeleteDocument = QStringLiteral("delete from inp_dis where kid=$1 and dokid=$2;");
const QString kLine = QStringLiteral(
    "insert into inp_dis_stav (kid,dokid,datum,sifra,naziv,barkod,jm,tarifa,stopa,kol,ncena,rabprc,"
    "rabizn,prenet,dcena,valuta) values "
    "($1,$2,$3::date,$4,$5,$6,$7,$8,$9,$10,$11,$12,$13,$14,$15,$16);");
// The headers of the documents just written only: a dispatch note of the same day keeps its own.
const QString kHeader = QStringLiteral(
    "insert into inp_dis (kid,objekat,vd,broj,dokid,datum,nvred,rabat,osnovica,pdv,pvred) "
    "select kid, substr(dokid,4,3) as objekat, substr(dokid,1,3) as vd, substr(dokid,7,6) as broj, "
    "dokid, datum, sum(kol*ncena) as nvred, sum(kol*rabizn) as rabat, sum(kol*(ncena-rabizn)) as "
    "osnovica, sum(kol*prenet) as pdv, sum(kol*dcena) as pvred "
    "from inp_dis_stav where kid=$1 and datum=$2::date and dokid=$3 group by 1,2,3,4,5,6;");

enum class Removal : unsigned char { Day, Document };

Result<void> stage(Removal removal, const QString &firm, const QDate &day, const QString &dokid,
                   const QList<DisLine> &lines)
{
    QStringList ids;
    for (const DisLine &l : lines)
        if (!ids.contains(l.dokid))
            ids << l.dokid;
    const QString date = boundText(Value(day));
    return writeTogether([&](Transaction &tx) -> Result<void> {
        if (removal == Removal::Day) {
            if (const auto r = tx.exec(kDeleteInvoices, {firm, date}); !r)
                return r.error();
            for (const QString &id : std::as_const(ids))
                if (const auto r = tx.exec(kDeleteDay, {firm, date, id}); !r)
                    return r.error();
        } else if (const auto r = tx.exec(kDeleteDocument, {firm, dokid}); !r) {
            return r.error();
        }
        for (const DisLine &l : lines) {
            const Value values[] = {firm,     l.dokid,  l.datum, l.sifra, l.naziv, l.barkod,
                                    l.jm,     l.tarifa, l.stopa, l.kol,   l.ncena, l.rabprc,
                                    l.rabizn, l.prenet, l.dcena, l.valuta};
            QStringList params;
            for (const Value &x : values)
                params << boundText(x);
            if (const auto r = tx.exec(kLine, params); !r)
                return r.error();
        }
        for (const QString &id : std::as_const(ids))
            if (const auto r = tx.exec(kHeader, {firm, date, id}); !r)
                return r.error();
        return {};
    });
}

} // namespace

Result<void> stageDay(const QString &firm, const QDate &day, const QList<DisLine> &lines)
{
    return stage(Removal::Day, firm, day, QString(), lines);
}

Result<void> stageDocument(const QString &firm, const QString &dokid, const QDate &day, const QList<DisLine> &lines)
{
    return stage(Removal::Document, firm, day, dokid, lines);
}

} // namespace zpv::prenix
