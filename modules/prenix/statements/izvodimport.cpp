#include "modules/prenix/statements/izvodimport.h"

#include "db/transaction.h"
#include "gui/arkon/codepage.h"
#include "gui/arkon/tquery.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace zpv::prenix {

namespace {

const QString kHeaderInsert = QStringLiteral(
    "insert into inp_izvod (kid,objekat,vd,broj,dokid,datum,data,sema) "
    "values ($1,$2,$3,$4,$5,$6::date,$7,$8);");

// The items travel as one bound JSON value: nothing of the file becomes SQL text.
const QString kItemsInsert = QStringLiteral(
    "insert into inp_izvod_stav (kid,dokid,dokstav,tip,id,strana,naziv,mesto,tekuci,banka,"
    "banka_naziv,datum,iznos,sifra,svrha,valuta,mesto_transakcije,vreme_unosa,valuta_placanja,"
    "model_zaduzenja,sifra_zaduzenja,model_odobrenja,sifra_odobrenja) "
    "select $1, $2, x.n, x.tip, x.id, x.strana, x.naziv, x.mesto, x.tekuci, x.banka, x.banka_naziv,"
    " x.datum, x.iznos, x.sifra, x.svrha, x.valuta, x.mesto_transakcije, x.vreme_unosa,"
    " x.valuta_placanja, x.model_zaduzenja, x.sifra_zaduzenja, x.model_odobrenja, x.sifra_odobrenja "
    "from json_to_recordset($3::json) as x(n int, tip text, id text, strana text, naziv text,"
    " mesto text, tekuci text, banka text, banka_naziv text, datum date, iznos numeric, sifra text,"
    " svrha text, valuta text, mesto_transakcije text, vreme_unosa date, valuta_placanja date,"
    " model_zaduzenja text, sifra_zaduzenja text, model_odobrenja text, sifra_odobrenja text);");

// The matching: the counterparts' current accounts in the items' account form. Of two
// accounts with one text the first by owner kind, owner and code is taken.
// $1 firm, $2 statement.
const QString kMatch =
    QStringLiteral("update inp_izvod_stav i\n"
                   "set entitet=t.entitet,\n"
                   "ent_sifra=t.ent_sifra,\n"
                   "ent_tekuci=t.sifra,\n"
                   "ent_konto=case when strana='debit' then t.dkonto else t.pkonto end\n"
                   "from (select distinct on (tekuci) * from (select entitet, case when "
                   "entitet='R' then substr(id,5) "
                   "else id end::char(12) as ent_sifra, sifra, dkonto, pkonto, "
                   "(rn_banka||'-'||lpad(rn_racun,13,'0')||'-'||rn_kb)::char(20) as tekuci\n"
                   "from tekuci\n"
                   "where (entitet='P' and tip='0')\n"
                   "or (entitet='K' and tip='0')\n"
                   "or (entitet='B' and tip='0')\n"
                   "or (entitet='V' and tip='0')\n"
                   "or (entitet='R' and tip='0' and left(id,3)=$1::bpchar) ) a order by tekuci, "
                   "entitet, ent_sifra, sifra) t\n"
                   "where i.kid=$1 and i.dokid=$2 and i.tekuci=t.tekuci");

QJsonValue dateValue(const QDate &d)
{
    return d.isValid() ? QJsonValue(d.toString(Qt::ISODate)) : QJsonValue(QJsonValue::Null);
}

Error importError(const QString &detail, const QString &sqlState = {})
{
    return Error{QStringLiteral("Neuspeo uvoz izvoda."), detail, sqlState};
}

} // namespace

std::optional<QString> statementNumber(const QString &typed)
{
    const QString t = typed.trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    QString n = t;
    while (n.size() > 1 && n.startsWith(u'0'))
        n.remove(0, 1);
    if (n.size() > 6)
        return std::nullopt;
    return n.rightJustified(6, u'0');
}

Result<QString> storeStatement(const StatementHeader &header, const QString &data, const StatementItems &items)
{
    // The database keeps the Windows code page: a character outside it is named here, with
    // its item, instead of the server's byte sequence.
    for (qsizetype i = 0; i < items.size(); ++i) {
        const StatementItem &it = items[i];
        for (const QString *t : {&it.tip, &it.id, &it.strana, &it.parNaziv, &it.parMesto, &it.tekuci,
                                 &it.banSifra, &it.banNaziv, &it.sifra, &it.svrha, &it.csd, &it.trsMesto,
                                 &it.zadModel, &it.zadSifra, &it.odoModel, &it.odoSifra}) {
            const QString missing = missingInCodePage(*t, 1250);
            if (!missing.isEmpty())
                return Error{QStringLiteral("Neuspesno parsiranje stavki izvoda."),
                             QStringLiteral("Stavka %1: znak \"%2\" se ne može sačuvati u bazi.")
                                 .arg(i + 1).arg(missing.left(1)), {}};
        }
    }
    const QString missing = missingInCodePage(data, 1250);
    if (!missing.isEmpty())
        return importError(QStringLiteral("Fajl sadrži znak \"%1\" koji se ne može sačuvati u bazi.").arg(missing.left(1)));

    QJsonArray rows;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const StatementItem &it = items[i];
        QJsonObject o;
        o.insert(u"n"_qs, int(i + 1));
        o.insert(u"tip"_qs, it.tip);
        o.insert(u"id"_qs, it.id);
        o.insert(u"strana"_qs, it.strana);
        o.insert(u"naziv"_qs, it.parNaziv);
        o.insert(u"mesto"_qs, it.parMesto);
        o.insert(u"tekuci"_qs, it.tekuci);
        o.insert(u"banka"_qs, it.banSifra);
        o.insert(u"banka_naziv"_qs, it.banNaziv);
        // An item the file dates not (a bank fee) is the statement's, not the day of import.
        o.insert(u"datum"_qs, dateValue(it.datum.isValid() ? it.datum : header.datum));
        o.insert(u"iznos"_qs, it.iznos);
        o.insert(u"sifra"_qs, it.sifra);
        o.insert(u"svrha"_qs, it.svrha);
        o.insert(u"valuta"_qs, it.csd);
        o.insert(u"mesto_transakcije"_qs, it.trsMesto);
        o.insert(u"vreme_unosa"_qs, dateValue(it.vreme));
        o.insert(u"valuta_placanja"_qs, dateValue(it.placanje));
        o.insert(u"model_zaduzenja"_qs, it.zadModel);
        o.insert(u"sifra_zaduzenja"_qs, it.zadSifra);
        o.insert(u"model_odobrenja"_qs, it.odoModel);
        o.insert(u"sifra_odobrenja"_qs, it.odoSifra);
        rows.append(o);
    }
    const QString dokid = header.dokid();
    bool began = false, refused = false; // a statement's error is already in the import's words
    const Result<void> done = writeTogether([&](Transaction &tx) -> Result<void> {
        began = refused = true;
        if (auto r =
                tx.exec(kHeaderInsert, {header.kid, header.objekat, header.vd, header.broj, dokid,
                                        header.datum.toString(Qt::ISODate), data, header.sema});
            !r)
            return importError(r.error().detail.isEmpty() ? r.error().message : r.error().detail,
                               r.error().sqlState);
        if (auto r =
                tx.exec(kItemsInsert,
                        {header.kid, dokid,
                         QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
            !r)
            return Error{QStringLiteral("Neuspesno parsiranje stavki izvoda."),
                         r.error().detail.isEmpty() ? r.error().message : r.error().detail,
                         r.error().sqlState};
        refused = false;
        return {};
    });
    if (done)
        return dokid;
    const Error &e = done.error();
    if (refused)
        return e;
    if (!began)
        return importError(e.message + u'\n' + e.detail, e.sqlState);
    return importError(e.detail.isEmpty() ? e.message : e.detail, e.sqlState);
}

Result<QString> importStatement(const StatementHeader &header, const QByteArray &bytes, const QString &godina)
{
    const Result<QString> text = statementText(bytes, header.sema);
    if (!text)
        return Error{QStringLiteral("Neuspesno parsiranje stavki izvoda."), text.error().message, {}};
    const Result<StatementItems> items = readStatement(*text, header.sema, godina);
    if (!items)
        return items.error();
    return storeStatement(header, *text, *items);
}

Result<void> matchStatement(const QString &kid, const QString &dokid)
{
    return writeTogether([&](Transaction &tx) -> Result<void> {
        if (auto r = tx.exec(kMatch, {kid, dokid}); !r)
            return r.error();
        if (auto r = tx.exec(QStringLiteral("select funkcije.izvod_racuni($1, $2);"), {kid, dokid});
            !r)
            return r.error();
        return {};
    });
}

} // namespace zpv::prenix
