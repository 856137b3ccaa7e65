#include "modules/otkup/otkupknjizenje.h"

#include "modules/otkup/otkupsql.h"

#include "modules/sifarnik/formkit.h"

#include "db/shownquery.h"
#include "db/transaction.h"
#include "db/tresult.h"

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

Result<QString> odbij(const Error &e, bool zaglavlje, Odbijeno *odbijeno)
{
    if (odbijeno)
        *odbijeno = Odbijeno{e, zaglavlje};
    return e;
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

// The lines, the info row and the status steps of a new document, each its own statement in
// the posting's transaction: the first refusal ends it.
Result<void> upisi(Transaction &tx, const QList<std::pair<QString, QStringList>> &statements)
{
    for (const auto &[sql, params] : statements)
        if (const Result<ResultPtr> r = tx.exec(sql, params); !r)
            return r.error();
    return {};
}

QList<std::pair<QString, QStringList>> knjizenje(const QString &klijent, const QString &dokid)
{
    return {{sql::knjizenje[0], {klijent, dokid}}, {sql::knjizenje[1], {klijent, dokid}}};
}

} // namespace

Result<QString> proknjizi(const Lista &l, Odbijeno *odbijeno)
{
    const bool otkup = !l.artikal.isEmpty();
    Transaction tx;
    if (!tx.isOpen())
        return odbij(tx.error(), true, odbijeno);
    QStringList glava = {l.klijent, l.objekat, l.vd, l.vid, l.partner, dan(l.datum)};
    if (otkup)
        glava << dan(l.valuta) << boundArray({broj(l.mase[0]), broj(l.mase[1]), broj(l.mase[2])});
    const Result<QString> dokid =
        zaglavlje(tx, otkup ? sql::otkupZaglavlje : sql::ambZaglavlje, glava);
    if (!dokid)
        return odbij(dokid.error(), true, odbijeno);
    const QStringList stavka = {l.klijent, *dokid,       l.tip,     l.vd,
                                l.objekat, dan(l.datum), l.entitet, l.partner};
    QList<std::pair<QString, QStringList>> statements;
    if (otkup) {
        const Stavka &c = l.cene;
        statements.append({sql::otkupStavka,
                           stavka + QStringList{l.artikal, QString::number(l.tarifa), broj(l.stopa),
                                                broj(l.kolicina), broj(c.nCena), broj(c.prenet),
                                                broj(c.dCena), broj(c.marPrc), broj(c.marIzn),
                                                broj(c.osnovica), broj(c.porez), broj(c.pCena)}});
    }
    for (const auto &[sifra, kol] : l.ambalaza)
        statements.append({sql::ambStavka, stavka + QStringList{sifra, broj(kol)}});
    statements.append({sql::dokInfo, {l.klijent, *dokid, l.objekat, l.partner}});
    statements += knjizenje(l.klijent, *dokid);
    if (const Result<void> r = upisi(tx, statements); !r)
        return odbij(r.error(), false, odbijeno);
    if (const Result<void> c = tx.commit(); !c)
        return odbij(c.error(), false, odbijeno);
    return *dokid;
}

Result<QString> isplati(const Isplata &i, Odbijeno *odbijeno)
{
    Transaction tx;
    if (!tx.isOpen())
        return odbij(tx.error(), true, odbijeno);
    const Result<QString> dokid =
        zaglavlje(tx, sql::isplataZaglavlje, {i.klijent, i.blagajna, i.vd, i.vid, dan(i.datum)});
    if (!dokid)
        return odbij(dokid.error(), true, odbijeno);
    QList<std::pair<QString, QStringList>> statements = {
        {sql::isplataStavka,
         {i.klijent, *dokid, i.tip, i.kTip, i.vd, QStringLiteral("O"), i.entitet, i.partner,
          sifarnik::fitted(i.svrha.trimmed(), 40), broj(i.iznos)}}};
    statements += knjizenje(i.klijent, *dokid);
    if (const Result<void> r = upisi(tx, statements); !r)
        return odbij(r.error(), false, odbijeno);
    if (const Result<void> c = tx.commit(); !c)
        return odbij(c.error(), false, odbijeno);
    return *dokid;
}

} // namespace zpv::otkup
