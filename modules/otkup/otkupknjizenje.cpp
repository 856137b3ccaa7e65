#include "modules/otkup/otkupknjizenje.h"

#include "modules/otkup/otkupsql.h"

#include "modules/sifarnik/formkit.h"

#include "db/shownquery.h"
#include "db/transaction.h"
#include "db/tresult.h"

#include <functional>

namespace zpv::otkup {

namespace {

QString dan(const QDate &d)
{
    return boundText(Value(d));
}

QString broj(double v)
{
    return boundText(Value(v));
}

// The header's insert answers the new id; no row is a refusal of its own.
Result<QString> zaglavlje(Transaction &tx, const QString &sql, const QStringList &params)
{
    const Result<ResultPtr> r = tx.exec(sql, params);
    if (!r)
        return r.error();
    const QString dokid = *r && (*r)->rows() > 0 ? (*r)->rawText(0, 0).trimmed() : QString();
    if (dokid.isEmpty())
        return makeError(QStringLiteral("Zaglavlje dokumenta nije upisano."));
    return dokid;
}

// A new document in one transaction: `glava` writes its header and answers its id, `telo` its
// lines and info row (each its own statement, the first refusal ends it), then the status steps
// post it. Nothing is written when any of them is refused; `odbijeno` says which.
Result<QString>
upisi(const std::function<Result<QString>(Transaction &)> &glava,
      const std::function<QList<std::pair<QString, QStringList>>(const QString &)> &telo,
      const QString &klijent, Odbijeno *odbijeno)
{
    bool uZaglavlju = true;
    QString dokid;
    const Result<void> r = writeTogether([&](Transaction &tx) -> Result<void> {
        const Result<QString> id = glava(tx);
        if (!id)
            return id.error();
        dokid = *id;
        uZaglavlju = false;
        for (const auto &[sql, params] : telo(dokid))
            if (const Result<ResultPtr> s = tx.exec(sql, params); !s)
                return s.error();
        return proknjiziDokument(tx, klijent, dokid);
    });
    if (!r) {
        if (odbijeno)
            *odbijeno = Odbijeno{r.error(), uZaglavlju};
        return r.error();
    }
    return dokid;
}

} // namespace

Result<void> proknjiziDokument(Transaction &tx, const QString &klijent, const QString &dokid)
{
    QString stt;
    for (const QString &od : {QStringLiteral("U"), QStringLiteral("N")}) {
        const Result<ResultPtr> r = tx.exec(sql::statusniKorak, {klijent, dokid, od});
        if (!r)
            return r.error();
        stt = *r && (*r)->rows() > 0 ? (*r)->rawText(0, 1).trimmed() : QString();
    }
    if (stt != u"K")
        return makeError(QStringLiteral("Dokument %1 nije proknjižen: ostao je u statusu <%2>.")
                             .arg(dokid, stt));
    return {};
}

Result<QString> proknjizi(const Lista &l, Odbijeno *odbijeno)
{
    const bool otkup = !l.artikal.isEmpty();
    QStringList glava = {l.klijent, l.objekat, l.vd, l.vid, l.partner, dan(l.datum)};
    if (otkup)
        glava << dan(l.valuta) << boundArray({broj(l.mase[0]), broj(l.mase[1]), broj(l.mase[2])});
    const auto zaglavljeListe = [&](Transaction &tx) {
        return zaglavlje(tx, otkup ? sql::otkupZaglavlje : sql::ambZaglavlje, glava);
    };
    const auto stavke = [&](const QString &dokid) {
        const QStringList stavka = {l.klijent, dokid,        l.tip,     l.vd,
                                    l.objekat, dan(l.datum), l.entitet, l.partner};
        QList<std::pair<QString, QStringList>> statements;
        if (otkup) {
            const Stavka &c = l.cene;
            statements.append(
                {sql::otkupStavka,
                 stavka + QStringList{l.artikal, QString::number(l.tarifa), broj(l.stopa),
                                      broj(l.kolicina), broj(c.nCena), broj(c.prenet),
                                      broj(c.dCena), broj(c.marPrc), broj(c.marIzn),
                                      broj(c.osnovica), broj(c.porez), broj(c.pCena)}});
        }
        for (const auto &[sifra, kol] : l.ambalaza)
            statements.append({sql::ambStavka, stavka + QStringList{sifra, broj(kol)}});
        statements.append({sql::dokInfo, {l.klijent, dokid, l.objekat, l.partner}});
        return statements;
    };
    return upisi(zaglavljeListe, stavke, l.klijent, odbijeno);
}

Result<QString> isplati(const Isplata &i, Odbijeno *odbijeno)
{
    const auto zaglavljeIsplate = [&](Transaction &tx) {
        return zaglavlje(tx, sql::isplataZaglavlje,
                         {i.klijent, i.blagajna, i.vd, i.vid, dan(i.datum)});
    };
    const auto stavka = [&](const QString &dokid) {
        return QList<std::pair<QString, QStringList>>{
            {sql::isplataStavka,
             {i.klijent, dokid, i.tip, i.kTip, i.vd, QStringLiteral("O"), i.entitet, i.partner,
              sifarnik::fitted(i.svrha.trimmed(), 40), broj(i.iznos)}}};
    };
    return upisi(zaglavljeIsplate, stavka, i.klijent, odbijeno);
}

} // namespace zpv::otkup
