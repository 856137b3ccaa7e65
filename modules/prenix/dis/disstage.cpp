#include "modules/prenix/dis/disstage.h"

#include "db/transaction.h"
#include "modules/sifarnik/formkit.h"
#include "platform/sqltext.h"

#include <QSet>

namespace zpv::prenix {

namespace {

const QStringList kDeleteDay = {
    QStringLiteral("delete from inp_dis"),
    QStringLiteral("where kid=$KLIJENT and datum=$DATUM and (vd='250' or dokid = any($DOKIDS::bpchar[]));"),
};
const QStringList kDeleteDocument = {
    QStringLiteral("delete from inp_dis"),
    QStringLiteral("where kid=$KLIJENT and dokid=$DOKID;"),
};
const QStringList kLines = {
    QStringLiteral("insert into inp_dis_stav (kid,dokid,datum,sifra,naziv,barkod,jm,tarifa,stopa,kol,ncena,rabprc,"
                   "rabizn,prenet,dcena,valuta)"),
    QStringLiteral("values @VALUE;"),
};
// The headers of the documents just written only: a dispatch note of the same day keeps its own.
const QStringList kHeaders = {
    QStringLiteral("insert into inp_dis (kid,objekat,vd,broj,dokid,datum,nvred,rabat,osnovica,pdv,pvred)"),
    QStringLiteral("select kid, substr(dokid,4,3) as objekat, substr(dokid,1,3) as vd, substr(dokid,7,6) as broj, "
                   "dokid, datum, sum(kol*ncena) as nvred, sum(kol*rabizn) as rabat, sum(kol*(ncena-rabizn)) as "
                   "osnovica, sum(kol*prenet) as pdv, sum(kol*dcena) as pvred"),
    QStringLiteral("from inp_dis_stav"),
    QStringLiteral("where kid=$KLIJENT and datum=$DATUM and dokid = any($DOKIDS::bpchar[])"),
    QStringLiteral("group by 1,2,3,4,5,6;"),
};

// The values list: one literal row per line, each made by the literal layer.
QString valuesList(const QString &firm, const QList<DisLine> &lines)
{
    QStringList rows;
    for (const DisLine &l : lines) {
        const Value values[] = {firm,  l.dokid, l.datum, l.sifra,  l.naziv,  l.barkod, l.jm,     l.tarifa,
                                l.stopa, l.kol, l.ncena, l.rabprc, l.rabizn, l.prenet, l.dcena, l.valuta};
        QStringList v;
        for (const Value &x : values)
            v << sql::literal(x);
        rows << u'(' + v.join(u',') + u')';
    }
    return rows.join(QStringLiteral(",\r\n"));
}

Result<void> stage(const QStringList &removal, const QString &firm, const QDate &day, const QString &dokid,
                   const QList<DisLine> &lines)
{
    ValueList ids;
    QSet<QString> seen;
    for (const DisLine &l : lines) {
        if (!seen.contains(l.dokid)) {
            seen.insert(l.dokid);
            ids.push_back(Value(l.dokid));
        }
    }
    const sifarnik::Params params = {{u"Klijent"_qs, Value(firm)},
                                     {u"Datum"_qs, Value(day)},
                                     {u"DokId"_qs, Value(dokid)},
                                     {u"DokIds"_qs, Value::array(std::move(ids))},
                                     {u"Value"_qs, Value(valuesList(firm, lines))}};
    Transaction tx;
    if (!tx.isOpen())
        return tx.error();
    for (const QStringList *text : {&removal, &kLines, &kHeaders}) {
        if (const Result<ResultPtr> r = tx.exec(sifarnik::expand(*text, params)); !r)
            return r.error();
    }
    return tx.commit();
}

} // namespace

Result<void> stageDay(const QString &firm, const QDate &day, const QList<DisLine> &lines)
{
    return stage(kDeleteDay, firm, day, QString(), lines);
}

Result<void> stageDocument(const QString &firm, const QString &dokid, const QDate &day, const QList<DisLine> &lines)
{
    return stage(kDeleteDocument, firm, day, dokid, lines);
}

} // namespace zpv::prenix
