// The ledger agrees with the stock and with itself whatever is done to documents: after every
// step of a seeded random sequence of document operations over a small fixture (a wholesale
// object and a shop with accounts of their own, a transfer kind), and on the demo year, every
// document balances, the VAT rows equal the ledger's VAT accounts, each object's stock
// account equals the value `lager` holds (a shop's price difference and included VAT equal
// what its stock holds), a reversal nets to zero, a re-post changes nothing. Also the moving
// average in date order, exact price-change reversal and refused empty amounts. The mass re-post
// writes exactly the rows of posting each document. The readers show what the ledger holds: the
// inquiries by each date column, the liquidity and aging reports, the shop's KEPU, the advance
// book.
#include "modules/obrasci/testsupport/obrascitest.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/pgquery.h"
#include "platform/sqltext.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/transaction.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "modules/dokument/tdokavans.h"
#include "modules/glavna/testsupport/ledgerqueries.h"
#include "modules/otkup/testsupport/otkuptest.h"
#include "platform/errorhandler.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/script/script.h"
#include "platform/testsupport/modaltest.h"

#include <QRandomGenerator>
#include <QSet>

using namespace zpv;
using namespace zpv::test;

namespace {

QString postings()
{
    return scalar(
        u"select md5(coalesce((select string_agg(concat_ws('|', kid, dokid, dokstav, konto, "
        u"entitet, "
        "sifra, dug, pot, stt), ',' order by kid, dokid, dokstav) from gknjiga), '') || '#' || "
        "coalesce((select string_agg(concat_ws('|', kid, dokid, tip, tarifa, konto, osnovica, "
        "porez, "
        "priznat, stt), ',' order by kid, dokid, tip, tarifa) from pdvnalog), ''))"_qs);
}

// The ledger, VAT and advance rows as a few sums: what a refused step rolled back to its
// savepoint holds them, row ids included.
QString rowSums()
{
    return scalar(u"select concat_ws('|', (select concat_ws(':', count(*), sum(oid), sum(dug), "
                  u"sum(pot)) from gknjiga), "
                  "(select concat_ws(':', count(*), sum(oid), sum(porez)) from pdvnalog), "
                  "(select concat_ws(':', count(*), sum(izn_av), sum(izn_ko)) from avans), "
                  "(select concat_ws(':', count(*), sum(oid)) from dokument))"_qs);
}

// Every column of the ledger and VAT rows, the documents' totals and the KEPU and PK-1 rows,
// the row ids aside.
QString fullPostings()
{
    return scalar(
        u"select md5(coalesce((select string_agg((to_jsonb(g) - 'oid')::text, ',' "
        u"order by kid, dokid, dokstav) from gknjiga g), '') || '#' || "
        u"coalesce((select string_agg((to_jsonb(p) - 'oid')::text, ',' "
        u"order by kid, dokid, tip, tarifa, stopa, konto) from pdvnalog p), '') || '#' || "
        u"coalesce((select string_agg(concat_ws('|', kid, dokid, dug, pot, saldo), ',' "
        u"order by kid, dokid) from dokument), '') || '#' || "
        u"coalesce((select string_agg((to_jsonb(k) - 'oid')::text, ',' "
        u"order by kid, dokid, objekat, tip) from kepu k), '') || '#' || "
        u"coalesce((select string_agg((to_jsonb(k) - 'oid')::text, ',' "
        u"order by kid, dokid) from pk1 k), ''))"_qs);
}

// What only the server's owner writes (posted headers, the stock), spoiled or set up inside the
// case's own transaction: through the clone's superuser function (allowScratchTables).
bool asOwner(const QString &sql)
{
    return exec(u"select zpv_test_ddl($zpv$"_qs + sql + u"$zpv$)"_qs);
}

// Every posted document posted again by the mass re-post, from an emptied ledger, a second
// time and after some rows were changed, must give exactly the rows posting each document
// gave; answers what differs.
QString massRepostDiffers()
{
    const QString each = fullPostings();
    const QString all =
        u"select count(*) from (select kontiranje_vise(kid, array_agg(dokid::text)) from dokument "
        "where stt in ('N', 'K') group by kid) x"_qs;
    if (!asOwner(
            u"delete from gknjiga; delete from pdvnalog; update dokument set dug = 0, pot = 0, saldo = 0"_qs) ||
        scalar(all).isEmpty())
        return u"the mass re-post failed"_qs;
    if (fullPostings() != each)
        return u"rows differ from posting each document"_qs;
    if (scalar(all).isEmpty() || fullPostings() != each)
        return u"a second mass re-post changed the rows"_qs;
    // Rows changed behind the posting's back, each in a document of its own (a column posting
    // does not write, a line there twice, a VAT row missing, a VAT row altered): the re-post writes
    // those documents again.
    if (!asOwner(
            u"do $$ declare d text[]; begin "
            "select array_agg(dokid order by dokid) into d from (select distinct g.dokid from "
            "gknjiga g "
            "where exists (select 1 from pdvnalog p where p.kid = g.kid and p.dokid = g.dokid)) x; "
            "update gknjiga set kurs = 2 where oid = (select min(oid) from gknjiga where dokid = "
            "d[1]); "
            "update gknjiga set poziv = 'x' where oid = (select min(oid) from gknjiga where dokid "
            "= d[2]); "
            "insert into gknjiga (kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, sifra, "
            "rac_broj, "
            "rac_datum, rac_valuta, rac_poziv, poziv, dug, pot, csd, kurs, devdug, devpot, stt) "
            "select kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, sifra, rac_broj, "
            "rac_datum, "
            "rac_valuta, rac_poziv, poziv, dug, pot, csd, kurs, devdug, devpot, stt from gknjiga "
            "where oid = (select min(oid) from gknjiga where dokid = d[3]); "
            "delete from pdvnalog where oid = (select min(oid) from pdvnalog where dokid = d[4]); "
            "update pdvnalog set obveznik = '2' where oid = (select min(oid) from pdvnalog where "
            "dokid = d[5]); "
            "end $$"_qs) ||
        scalar(all).isEmpty())
        return u"the mass re-post of changed rows failed"_qs;
    if (fullPostings() != each)
        return u"changed rows were not written again"_qs;
    return QString();
}

// Each invariant as a query that answers the empty text when it holds, else what breaks it.
const char *const kInvariants[][2] = {
    {"unbalanced documents",
     "select string_agg(dokid, ',') from (select dokid from gknjiga group by kid, dokid "
     "having sum(dug) <> sum(pot)) x"},
    // input VAT, and the compensation paid to farmers (27400)
    {"VAT rows against the VAT accounts",
     "select nullif(concat_ws('|', u.p, i.p, gu.s, gi.s), concat_ws('|', u.p, i.p, u.p, i.p)) from "
     "(select coalesce(sum(porez), 0) p from pdvnalog where tip = 'U') u, "
     "(select coalesce(sum(porez), 0) p from pdvnalog where tip = 'I') i, "
     "(select coalesce(sum(dug - pot), 0) s from gknjiga where konto in ('27000', '27400')) gu, "
     "(select coalesce(sum(pot - dug), 0) s from gknjiga where konto = '47000') gi"},
    // per firm, each stock account (an object's own, else its kind's in the model) against the
    // value `lager` holds in the objects that post to it
    {"stock accounts against the stock held",
     "select string_agg(coalesce(l.kid, g.kid) || '/' || coalesce(l.konto, g.konto) || ':' || "
     "coalesce(g.s, 0) || '<>' "
     "|| coalesce(l.s, 0), ',') from "
     "(select o.klijent kid, o.konto, sum(x.iznos) s from (select m.klijent, m.sifra, "
     "coalesce(nullif(btrim(m.konto), ''), "
     "  (select km.konto from ktomodel km where km.entitet = 'M' and km.zona = case when m.vrsta = "
     "'1' then '1' else '0' end "
     "   and km.tip = 'U' and km.vrsta = 'R')) konto from magacini m) o join lager x on x.kid = "
     "o.klijent and x.magacin = o.sifra "
     " group by 1, 2) l "
     "full join (select kid, konto, sum(dug - pot) s from gknjiga where konto in (select "
     "coalesce(nullif(btrim(konto), ''), "
     "  '13200') from magacini union select '13400') group by 1, 2) g on g.kid = l.kid and g.konto "
     "= l.konto "
     "where coalesce(g.s, 0) <> coalesce(l.s, 0)"},
    // per firm, the retail objects' price difference and included VAT: their retail value held
    // less its cost
    {"shops' price difference and VAT against their stock",
     "with shop as (select klijent, sifra, coalesce(nullif(btrim(kto_razlike), ''), '13490') r, "
     " coalesce(nullif(btrim(kto_poreza), ''), '13470') p from magacini where vrsta = '1'), "
     "acc as (select klijent, r k from shop union select klijent, p from shop), "
     "g as (select a.klijent kid, sum(x.pot - x.dug) s from acc a join gknjiga x on x.kid = "
     "a.klijent and x.konto = a.k "
     " group by 1), "
     "l as (select s.klijent kid, sum(x.iznos) s from shop s join lager x on x.kid = s.klijent and "
     "x.magacin = s.sifra "
     " group by 1), "
     "c as (select s.klijent kid, sum(round(r.ulaz * r.lager_cena, 2) - round(r.izlaz * "
     "r.lager_cena, 2)) s from shop s "
     " join rpromet r on r.kid = s.klijent and r.magacin = s.sifra join dokument d on d.kid = "
     "r.kid and d.dokid = r.dokid "
     " where d.stt in ('N', 'K') group by 1) "
     "select string_agg(k.kid || ':' || coalesce(g.s, 0) || '<>' || (coalesce(l.s, 0) - "
     "coalesce(c.s, 0)), ',') "
     "from (select distinct klijent kid from shop) k left join g using (kid) left join l using "
     "(kid) left join c using (kid) "
     "where coalesce(g.s, 0) <> coalesce(l.s, 0) - coalesce(c.s, 0)"},
    {"ledger rows on accounts the chart lacks",
     "select string_agg(distinct dokid || ':' || konto, ',') from gknjiga g where (dug <> 0 or pot "
     "<> 0) "
     "and not exists (select 1 from ravnik r where r.sifra = g.konto)"},
    // an advance and the invoice that takes it up stay one pair
    {"take-up rows of documents that are gone",
     "select string_agg(distinct x.lnk_dokid || '/' || x.lnk_avans, ',') from avans x where "
     "x.vrsta = 'I' "
     "and x.lnk_godina = '2025' and x.izn_ko <> 0 and (not exists (select 1 from dokument d where "
     "d.kid = x.klijent "
     "and d.dokid = x.lnk_dokid) or not exists (select 1 from dokument d where d.kid = x.klijent "
     "and d.dokid = x.lnk_avans))"},
    {"advances taken up beyond what they were",
     "select string_agg(dokid, ',') from (select klijent, godina, dokid from avans group by 1, 2, "
     "3 "
     "having sum(izn_ko) > sum(izn_av) and sum(izn_ko) > 0 and bool_or(vrsta = 'R')) x"},
    {"posted deductions of no invoice", "select string_agg(d.dokid, ',') from dokument d join "
                                        "vd_vid v on v.sifra = d.vd and v.vid = d.vid "
                                        "where v.klasa = 'F' and v.vrsta = 'A' and d.stt in ('N', "
                                        "'K') and exists (select 1 from avans x "
                                        "where x.klijent = d.kid and x.vrsta = 'I' and x.lnk_avans "
                                        "= d.dokid) and not exists (select 1 from dokument i "
                                        "where i.kid = d.kid and i.dokid = d.lnk_dokid)"},
    {"documents out of entry without their rows",
     "select string_agg(d.dokid, ',') from dokument d where d.stt in ('N', 'K') "
     "and (exists (select 1 from rpromet r where r.kid = d.kid and r.dokid = d.dokid and (r.ulaz "
     "<> 0 or r.izlaz <> 0)) "
     "  or exists (select 1 from fpromet f where f.kid = d.kid and f.dokid = d.dokid and f.dug <> "
     "0)) "
     "and not exists (select 1 from gknjiga g where g.kid = d.kid and g.dokid = d.dokid)"},
    {"rows of documents in entry", "select string_agg(d.dokid, ',') from dokument d where d.stt = "
                                   "'U' and exists (select 1 from gknjiga g "
                                   "where g.kid = d.kid and g.dokid = d.dokid)"},
    {"ledger rows without their dates", "select string_agg(distinct dokid, ',') from gknjiga where "
                                        "rac_datum is null or rac_valuta is null"},
    {"ledger rows on an analytic without its code",
     "select string_agg(distinct dokid, ',') from gknjiga where (dug <> 0 or pot <> 0) "
     "and entitet not in ('N', 'I') and nullif(btrim(sifra), '') is null"},
    // gross totals (money documents, a shop's sales): VAT = round(gross x rate / (100 + rate), 2);
    // net totals: round(base x rate / 100, 2); the farmers' compensation has its own rule
    {"VAT rows off their tariff's total",
     "select string_agg(p.dokid || ':' || p.tarifa || ':' || p.porez, ',') from pdvnalog p "
     "join dokument d on d.kid = p.kid and d.dokid = p.dokid join vd_vid v on v.sifra = d.vd and "
     "v.vid = d.vid "
     "left join magacini m on m.klijent = d.kid and m.sifra = d.objekat where v.vrsta <> 'O' and "
     "p.porez <> "
     "case when v.klasa = 'F' or v.tip = 'I' and m.vrsta = '1' "
     "then round((p.osnovica + p.porez) * p.stopa / (100 + p.stopa), 2) else round(p.osnovica * "
     "p.stopa / 100, 2) end"},
    // each month of the VAT books (by the VAT rows' date) holds the VAT accounts' turnover of it
    {"VAT book months against the VAT accounts",
     "select string_agg(x.t || x.mes || ':' || x.p || '<>' || x.g, ',') from (select coalesce(p.t, "
     "g.t) t, "
     "coalesce(p.mes, g.mes) mes, coalesce(p.p, 0) p, coalesce(g.g, 0) g from "
     "(select tip t, to_char(rac_datum, 'YYYY-MM') mes, sum(porez) p from pdvnalog group by 1, 2) "
     "p "
     "full join (select case when konto = '47000' then 'I' else 'U' end t, "
     "to_char(case when date_trunc('year', rac_datum) = date_trunc('year', datum) then rac_datum "
     "else datum end, "
     "'YYYY-MM') mes, sum(case when konto = '47000' then pot - dug else dug - pot end) g from "
     "gknjiga "
     "where konto in ('27000', '27400', '47000') group by 1, 2) g on g.t = p.t and g.mes = p.mes) "
     "x "
     "where x.p <> x.g"},
};

// Read every line of the year: after each step of a case, every few steps of the random year.
const char *const kStockState[][2] = {
    // the stock's valuation finds an item's lines by their document's date, and starts from the
    // state a stock row kept: what the posted lines before its date hold (quantity, value, and
    // the last line's cost where nothing or less than nothing is held)
    {"goods lines off their document's date",
     "select string_agg(distinct r.dokid, ',') from rpromet r join dokument d on d.kid = r.kid "
     "and d.dokid = r.dokid where r.dok_datum is distinct from d.datum"},
    {"stock rows' kept valuation off their lines",
     "select string_agg(x.magacin || '/' || x.sifra || ':' || x.obr_kolicina || '/' || "
     "x.obr_vrednost || '<>' || x.q || '/' || x.v, ',') from (select g.magacin, g.sifra, "
     "g.obr_kolicina, g.obr_vrednost, g.obr_cena, "
     "coalesce(sum(r.ulaz - r.izlaz) filter (where d.datum < g.obr_datum), 0) q, "
     "coalesce(sum(round(r.ulaz * r.lager_cena, 2) - round(r.izlaz * r.lager_cena, 2)) "
     " filter (where d.datum < g.obr_datum), 0) v, "
     "(array_agg(r.lager_cena order by d.datum desc, r.dokid desc, r.dokstav desc) "
     " filter (where d.datum < g.obr_datum))[1] c "
     "from lager g left join rpromet r on r.kid = g.kid and r.magacin = g.magacin "
     " and r.sifra = g.sifra left join dokument d on d.kid = r.kid and d.dokid = r.dokid "
     " and d.stt in ('N', 'K') where g.obr_datum is not null "
     "group by g.kid, g.magacin, g.sifra) x where x.q <> x.obr_kolicina or x.v <> x.obr_vrednost "
     " or x.q <= 0 and coalesce(x.c, 0) <> coalesce(x.obr_cena, 0)"},
};

QString readersDiffer();

// Every invariant; the readers (slow on a large year) only when `readers`.
// The invariants as one function of the session, so a long sequence plans them once (until the
// statistics change): false when it could not be made.
bool invariantsFunction()
{
    QString body;
    for (const auto &inv : kInvariants)
        body +=
            u"    inv_r := (%1);\n    if coalesce(inv_r, '') <> '' then b := b || (%2 || ': ' || inv_r); end if;\n"_qs
                .arg(QString::fromLatin1(inv[1]), sql::literal(Value(QString::fromLatin1(inv[0]))));
    return exec(
        u"create or replace function pg_temp.invarijante() returns text language plpgsql as $inv$\n"
        "declare inv_r text; b text[] := '{}';\nbegin\n"_qs +
        body + u"    return array_to_string(b, '; ');\nend\n$inv$"_qs);
}

QString brokenInvariants(bool readers = true)
{
    QStringList broken;
    if (scalar(
            u"select count(*) from pg_proc where proname = 'invarijante' and pronamespace = pg_my_temp_schema()"_qs) ==
        u"1") {
        if (const QString r = scalar(u"select pg_temp.invarijante()"_qs); !r.isEmpty())
            broken << r;
    } else {
        for (const auto &inv : kInvariants) {
            const QString r = scalar(QString::fromLatin1(inv[1]));
            if (!r.isEmpty())
                broken << QString::fromLatin1(inv[0]) + u": "_qs + r;
        }
    }
    for (const auto &inv : kStockState) {
        const QString r = readers ? scalar(QString::fromLatin1(inv[1])) : QString();
        if (!r.isEmpty())
            broken << QString::fromLatin1(inv[0]) + u": "_qs + r;
    }
    if (const QString shown = readers ? readersDiffer() : QString(); !shown.isEmpty())
        broken << shown;
    return broken.join(u"; "_qs);
}

// A reader's statement filled as its window fills it: each parameter a literal, each macro as it
// is (the longer names first, so $KONTO does not eat $KONTOOD).
QString filled(QString sql, QList<std::pair<QString, QString>> values)
{
    std::sort(values.begin(), values.end(),
              [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    for (const auto &[name, value] : values)
        sql.replace(name, value);
    sql = sql.trimmed();
    if (sql.endsWith(u';'))
        sql.chop(1);
    return sql;
}

QString lit(const QString &text)
{
    return u"'"_qs + QString(text).replace(u"'"_qs, u"''"_qs) + u"'"_qs;
}

// What the readers of the ledger show against the ledger itself: the inquiry by account and the
// analytics of each account for each of the three date columns, over dates that hold every row;
// the liquidity report's rows and the aging of customers and suppliers on a day past every due
// date; the shop's KEPU takings and balance; the advance book. Answers what differs.
QString readersDiffer()
{
    QStringList broken;
    const QString kupci = scalar(
        u"select konto from ktomodel where entitet='P' and tip='I' and zona='0' and vrsta='R'"_qs);
    const QString dobavljaci = scalar(
        u"select konto from ktomodel where entitet='P' and tip='U' and zona='0' and vrsta='R'"_qs);
    const QString ledger =
        u"select coalesce(string_agg(konto || ':' || dug || ':' || pot, ',' order by konto), '') "
        u"from "
        "(select konto, sum(dug) dug, sum(pot) pot from gknjiga where kid='001' group by konto) x"_qs;
    const QString all = scalar(ledger);
    for (const QString &column : {u"datum"_qs, u"rac_datum"_qs, u"rac_valuta"_qs}) {
        const QString od =
            scalar(u"select min(%1)::text from gknjiga where kid='001'"_qs.arg(column));
        const QString d0 =
            scalar(u"select max(%1)::text from gknjiga where kid='001'"_qs.arg(column));
        const QList<std::pair<QString, QString>> period = {{u"$KLIJENT"_qs, u"'001'"_qs},
                                                           {u"$OJ"_qs, u"'***'"_qs},
                                                           {u"@POLJE"_qs, column},
                                                           {u"$DATUMOD"_qs, lit(od)},
                                                           {u"$DATUMDO"_qs, lit(d0)}};
        auto byAccount = period;
        byAccount << std::pair{u"$KONTOOD"_qs, lit(glavna::lowerAccountBound(QString()))}
                  << std::pair{u"$KONTODO"_qs, lit(glavna::upperAccountBound(QString()))};
        const QString shown = scalar(u"select coalesce(string_agg(konto || ':' || dug || ':' || "
                                     u"pot, ',' order by konto), '') "
                                     "from ("_qs +
                                     filled(glavna::balancesQuery(), byAccount) + u") x"_qs);
        if (shown != all)
            broken << u"inquiry by account (%1): %2 <> %3"_qs.arg(column, shown, all);
        const QStringList accounts =
            scalar(u"select string_agg(distinct konto, ',') from gknjiga where kid='001' "
                   "and entitet is not null"_qs)
                .split(u',', Qt::SkipEmptyParts);
        for (const QString &konto : accounts) {
            auto one = period;
            one << std::pair{u"$KONTO"_qs, lit(konto)} << std::pair{u"$ENTITET"_qs, u"'*'"_qs}
                << std::pair{u"$BUFFER"_qs, u"''"_qs} << std::pair{u"@BUFFER"_qs, QString()};
            const QString rows = scalar(u"select coalesce(string_agg(concat_ws(':', e, "
                                        u"btrim(sifra), dug, pot), ',' order by e, sifra), '') "
                                        "from ("_qs +
                                        filled(glavna::analyticsQuery(), one) + u") x"_qs);
            const QString held = scalar(
                u"select coalesce(string_agg(concat_ws(':', entitet, btrim(sifra), dug, pot), ',' "
                "order by entitet, sifra), '') from (select entitet, sifra, sum(dug) dug, sum(pot) "
                "pot "
                "from gknjiga where kid='001' and konto=%1 group by entitet, sifra) x"_qs.arg(
                    lit(konto)));
            if (rows != held)
                broken << u"analytics of %1 (%2): %3 <> %4"_qs.arg(konto, column, rows, held);
        }
    }
    // a day past every due date: everything is due, and nothing is left out
    const QString dan = scalar(
        u"select greatest(max(rac_valuta), max(rac_datum), max(datum))::text from gknjiga where kid='001'"_qs);
    if (!dan.isEmpty()) {
        const QList<std::pair<QString, QString>> p = {{u"$KLIJENT"_qs, u"'001'"_qs},
                                                      {u"$KUPCI"_qs, lit(kupci)},
                                                      {u"$DOBAVLJACI"_qs, lit(dobavljaci)},
                                                      {u"$DATUM"_qs, lit(dan)}};
        const QString report =
            u"select concat_ws('|', round(coalesce(sum(priliv) filter (where id = 21), 0), 2), "
            "round(coalesce(sum(priliv) filter (where id = 22), 0), 2), round(coalesce(sum(priliv) "
            "filter (where id in (11, 23)), 0), 2), "
            "round(coalesce(sum(odliv) filter (where id in (11, 23)), 0), 2), "
            "round(coalesce(sum(odliv) filter (where id in (12, 24)), 0), 2)) "
            "from (("_qs +
            filled(glavna::liquidityBeforeQuery(), p) + u") union all ("_qs +
            filled(glavna::liquidityDayQuery(), p) + u")) x"_qs;
        const QString accounts =
            u"select concat_ws('|', round(coalesce(sum(dug - pot) filter (where konto = '24100'), "
            u"0), 2), "
            "round(coalesce(sum(dug - pot) filter (where konto = '24300'), 0), 2), "
            "round(coalesce(sum(dug - pot) filter (where konto = %1), 0), 2), "
            "round(coalesce(sum(pot - dug) filter (where konto = %2), 0), 2), "
            "round(coalesce(sum(pot - dug) filter (where konto like '4%' and konto <> %2), 0), 2)) "
            "from gknjiga where kid='001'"_qs.arg(lit(kupci), lit(dobavljaci));
        const QString shown = scalar(report), held = scalar(accounts);
        if (shown != held)
            broken << u"liquidity on %1 (bank|cash|customers|suppliers|other): %2 <> %3"_qs.arg(
                dan, shown, held);
        for (const bool customers : {true, false}) {
            const QString konto = customers ? kupci : dobavljaci;
            const QString side = customers ? u"dug - pot"_qs : u"pot - dug"_qs;
            const QString sql =
                filled(glavna::agingQuery(customers), {{u"$KLIJENT"_qs, u"'001'"_qs},
                                                       {u"$KONTO"_qs, lit(konto)},
                                                       {u"$ENTITET"_qs, u"'P'"_qs},
                                                       {u"$DATUM"_qs, lit(dan)}});
            // each row: what is due and not yet due make its balance, the ages what is due
            const QString rows = scalar(
                u"select coalesce(string_agg(btrim(kod) || ':' || ukupno, ',' order by kod), '') "
                "from ("_qs +
                sql + u") x"_qs);
            const QString split = scalar(
                u"select string_agg(btrim(kod), ',') from ("_qs + sql +
                u") x where nedospelo + dospelo <> ukupno or do30 + do90 + preko90 <> dospelo "
                "or nedospelo <> 0"_qs);
            const QString held = scalar(
                u"select coalesce(string_agg(btrim(sifra) || ':' || s, ',' order by sifra), '') "
                u"from "
                "(select sifra, sum(%1) s from gknjiga where kid='001' and konto=%2 group by sifra "
                "having sum(%1) > 0) x"_qs.arg(side, lit(konto)));
            if (rows != held)
                broken << u"aging of %1: %2 <> %3"_qs.arg(konto, rows, held);
            if (!split.isEmpty())
                broken << u"aging of %1, rows that do not add up: %2"_qs.arg(konto, split);
        }
    }
    // the shop's takings are its cash debits, its balance the retail stock account
    const QString kepu = scalar(u"select concat_ws('|', round(coalesce(sum(uplata), 0), 2), "
                                u"round(coalesce(sum(zaduzenje - razduzenje), 0), 2)) "
                                "from kepu where kid='001' and objekat='072'"_qs);
    const QString cash =
        scalar(u"select concat_ws('|', round(coalesce(sum(g.dug - g.pot) filter (where g.konto = "
               u"'24300'), 0), 2), "
               "round(coalesce(sum(g.dug - g.pot) filter (where g.konto = '13410'), 0), 2)) from "
               "gknjiga g "
               "join dokument d on d.kid = g.kid and d.dokid = g.dokid where g.kid='001' "
               "and (g.konto = '13410' or d.objekat = '072')"_qs);
    if (kepu != cash)
        broken << u"KEPU of the shop (takings|balance): %1 <> %2"_qs.arg(kepu, cash);
    // every posted advance invoice in the advance book, per tariff, its reversals netted in
    const QString book = scalar(
        u"select coalesce(string_agg(btrim(dokid) || ':' || tarifa || ':' || izn_av, ',' "
        "order by dokid, tarifa), '') from avans where klijent='001' and vrsta='R' and godina='2025'"_qs);
    const QString invoices = scalar(u"select coalesce(string_agg(btrim(dokid) || ':' || tarifa || "
                                    u"':' || s, ',' order by dokid, tarifa), '') from "
                                    "(select a.dokid, f.tarifa, sum(f.dug) s from dokument a join "
                                    "vd_vid v on v.sifra = a.vd and v.vid = a.vid "
                                    "join dokument x on x.kid = a.kid and (x.dokid = a.dokid or "
                                    "x.oblik = 'S' and x.lnk_dokid = a.dokid) "
                                    "join fpromet f on f.kid = x.kid and f.dokid = x.dokid "
                                    "where a.kid='001' and v.klasa = 'F' and v.vrsta = 'A' and "
                                    "coalesce(btrim(a.lnk_dokid), '') = '' "
                                    "and a.stt in ('N', 'K') group by 1, 2) y"_qs);
    if (book != invoices)
        broken << u"advance book: %1 <> %2"_qs.arg(book, invoices);
    return broken.join(u"; "_qs);
}

// A reversal nets to zero on every account with its original.
QString reversalResidue(const QString &dokid, const QString &novi, const QString &kid = u"001"_qs)
{
    return scalar(
        u"select string_agg(konto || ':' || s, ',') from (select konto, sum(dug - pot) s from "
        u"gknjiga "
        "where kid='%3' and dokid in ('%1', '%2') group by konto having sum(dug - pot) <> 0) x"_qs
            .arg(dokid, novi, kid));
}

const char *const kFixture =
    "insert into ravnik (sifra, naziv, tip, entitet) values "
    " ('13210', 'Roba u magacinu test', 'D', 'M'), ('13410', 'Roba u radnji test', 'D', 'M'),"
    " ('13491', 'Razlika u ceni u radnji test', 'P', 'M'), ('13471', 'PDV u radnji test', 'P', 'M')"
    " on conflict do nothing;"
    "insert into magacini (klijent, sifra, naziv, vrsta, oj, konto, kto_razlike, kto_poreza,"
    " kto_rashoda, maska) values"
    " ('001', '071', 'Veleprodaja test', '2', '000', '13210', '', '', '50110', '000001'),"
    " ('001', '072', 'Radnja test', '1', '000', '13410', '13491', '13471', '50100', '000001');"
    "insert into vd (sifra, naziv, mbroj, klasa) values ('270', 'Interna otpremnica', 'M', 'R')"
    " on conflict do nothing;"
    "insert into vd_vid (sifra, vid, naziv, mbroj, klasa, tip, vrsta, konto, entitet) values "
    " ('270', '0', 'Interna otpremnica', 'M', 'R', 'N', 'R', '', 'M') on conflict do nothing;";

// Runs a statement as a window does that shows no box of its own: "" when it went through,
// else the server's words.
QString tried(const QString &sql)
{
    const ExecOutcome out = defaultConnection()->exec(sql, false);
    if (out.result)
        out.result->destroy();
    return out.ok ? QString() : out.detail;
}

// The records a document window hands its forms' scripts, built from the kind's and the
// numbering place's rows, and the stored scripts run as "Ok" runs them.
struct Kind
{
    QString kid, place, vd, vid;
};

Value record(std::initializer_list<std::pair<QStringView, Value>> members)
{
    Value r = TType::newObject();
    for (const auto &[name, value] : members)
        TType::from(r)->set(name, value);
    return r;
}

Value vdRecord(const Kind &k)
{
    const QStringList f =
        scalar(
            u"select concat_ws('|', v.entitet, coalesce(v.placanje, ''), coalesce(v.prevoz, ''), "
            "coalesce(v.valuta, ''), v.tip, case v.klasa when 'R' then 'rpromet' when 'C' then "
            "'cpromet' "
            "else 'fpromet' end) from vd_vid v where v.sifra='%1' and v.vid='%2'"_qs.arg(k.vd,
                                                                                         k.vid))
            .split(u'|');
    return record({{u"Sifra", Value(k.vd)},
                   {u"Vid", Value(k.vid)},
                   {u"Entitet", Value(f.value(0))},
                   {u"Placanje", Value(f.value(1))},
                   {u"Prevoz", Value(f.value(2))},
                   {u"Valuta", Value(f.value(3))},
                   {u"Tip", Value(f.value(4))},
                   {u"Tabela", Value(f.value(5))}});
}

Value mbRecord(const Kind &k)
{
    const QStringList f =
        scalar(
            u"select coalesce((select concat_ws('|', coalesce(nullif(btrim(oj), ''), '000'), "
            "coalesce(maska, '')) from magacini where klijent='%1' and sifra='%2'), '000|')"_qs.arg(
                k.kid, k.place))
            .split(u'|');
    return record({{u"Klijent", Value(k.kid)},
                   {u"Sifra", Value(k.place)},
                   {u"Oj", Value(f.value(0))},
                   {u"Maska", Value(f.value(1))}});
}

// The header cursor's row of a document, as a line form sees it.
Value hdrRecord(const QString &kid, const QString &dokid)
{
    const QStringList f = scalar(u"select concat_ws('|', to_char(datum, 'YYYY-MM-DD'), "
                                 u"coalesce(sifra, ''), stt) from dokument "
                                 "where kid='%1' and dokid='%2'"_qs.arg(kid, dokid))
                              .split(u'|');
    return record({{u"DokId", Value(dokid)},
                   {u"Datum", Value(QDate::fromString(f.value(0), Qt::ISODate))},
                   {u"Par_Sifra", Value(f.value(1))},
                   {u"Stt", Value(f.value(2))}});
}

// A form's stored script (DoInsert, DoUpdate, DoDelete) run with the window's records and the
// dialog's fields: "" when it stored, else the server's words (or the script's failure).
QString runForm(const QString &form, const QString &member, const Kind &k, const Value &dlg,
                const Value &hdr, const Value &bdy, const QString &dokId)
{
    const QString text =
        scalar(u"select %1 from qform where sifra='%2'"_qs.arg(member.toLower(), form));
    const bool line = form.startsWith(u"STV");
    QString params =
        line ? u"{|bMode,bVd,bMb,bDlg,bHdr,bBdy| "_qs : u"{|bMode,bVd,bMb,bDlg,bHdr| "_qs;
    std::vector<Value> args = {Value(member == u"DoInsert" ? u"I"_qs : u"U"_qs), vdRecord(k),
                               mbRecord(k), dlg, hdr};
    if (line)
        args.push_back(bdy);
    if (member == u"DoInsert") {
        params.insert(params.size() - 2, u",bDokId"_qs);
        args.push_back(Value(dokId));
    }
    const Result<BlockPtr> block = script::compileBlock(params + script::blockBody(text) + u'}');
    if (!block.ok())
        return u"script: "_qs + block.error().message;
    // as the window stores a form: in one transaction, committed only when the script says so
    Transaction tx;
    ErrorTrap trap;
    const Result<Value> r = script::run(*block, args);
    if (trap.failed())
        return u"script: "_qs + trap.info().description;
    if (r.ok() && r->isLogical() && r->logical()) {
        const Result<void> done = tx.commit();
        return done.ok() ? QString() : done.error().message;
    }
    const QString said = defaultConnection()->lastError().value(1).remove(u"FATAL_ERROR\r\n"_qs);
    return said.isEmpty() ? u"script answered false"_qs
                          : said.section(u"\nCONTEXT"_qs, 0, 0).trimmed();
}

// A new document through its kind's header form: the number the window proposes, the fields
// as typed. Answers its id, empty when the form refused it.
QString newDocument(const Kind &k, const QString &form, const Value &dlg)
{
    const Value args[] = {Value(k.kid), Value(k.place), Value(k.vd)};
    const Result<Value> number = callByName(u"DOKUMENT"_qs, u"DOKCTRLNEW"_qs, args);
    if (!number.ok())
        return QString();
    const QString dokId = k.place + k.vd + number->text().trimmed();
    return runForm(form, u"DoInsert"_qs, k, dlg, record({}), Value(), dokId).isEmpty() ? dokId
                                                                                       : QString();
}

Value selected(const QString &code)
{
    return record({{u"Sifra", Value(code)}});
}

} // namespace

class tst_KnjizenjeStanje : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void demoYearHolds();
    void randomYearHolds();
    void averageInDateOrder();
    void shortfallTakesTheCostOfItsReceipt();
    void priceChangeKeepsItsStock();
    void priceChangeLineOnItsObjectsAccount();
    void massRepostTellsTheFaultPostingAloneTells();
    void emptyAmountRefused();

private:
    // a header in the fixture; answers its id
    QString header(const QString &object, const QString &vd, const QString &vid,
                   const QString &entitet, const QString &date);
    TestDatabase m_db;
    QRandomGenerator m_rng;
    BoxRecorder m_boxes;
};

void tst_KnjizenjeStanje::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // asOwner()
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    TType::from(globalVariable(u"SysKli"))->set(u"Pdv_Obv", u"D"_qs);
    setModalService(&m_boxes);
}

void tst_KnjizenjeStanje::init()
{
    QVERIFY(exec(u"begin"_qs));
    QVERIFY(exec(QString::fromLatin1(kFixture)));
}

void tst_KnjizenjeStanje::cleanup()
{
    exec(u"rollback"_qs);
}

QString tst_KnjizenjeStanje::header(const QString &object, const QString &vd, const QString &vid,
                                    const QString &entitet, const QString &date)
{
    const QString sifra = entitet == u"P" ? u"00001"_qs : entitet == u"M" ? u"072"_qs : QString();
    return scalar(
        u"insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, datum, oj) "
        u"values "
        "('001', '%1', '%2', '%3', '', '', '%4', '%5', '%6', '000') returning dokid"_qs.arg(
            object, vd, vid, entitet, sifra, date));
}

void tst_KnjizenjeStanje::demoYearHolds()
{
    // Everything the demo loaded, posted again in one statement, holds and changes nothing.
    const QString before = postings();
    QVERIFY(exec(u"select count(kontiranje(kid, dokid)) from dokument where stt in ('N', 'K')"_qs));
    QCOMPARE(brokenInvariants(), QString());
    QCOMPARE(postings(), before);
    QCOMPARE(massRepostDiffers(), QString());
    // Goods left the stock account at cost: the sales credited the stock and debited cost of goods.
    QVERIFY(scalar(u"select sum(pot) from gknjiga where konto='13200' and vd='200'"_qs).toDouble() >
            0);
    QVERIFY(
        scalar(u"select sum(dug) from gknjiga where konto in ('50100', '50110')"_qs).toDouble() >
        0);
}

// A year of a firm's work as its users do it, every kind the demo posts in each firm entered
// through its forms and the program's own functions (receipts into the wholesale objects and
// the shops, opening stock, invoices with advances taken up, the shop's cash and card day
// reports, price changes, transfers, incoming invoices of this year and the year before with
// accounts typed by hand, dependent costs, advances both ways, bank statements, produce
// purchases and their payouts, the second firm's bills and collections), then stepped,
// stepped back, re-dated, corrected, lines deleted, deleted, reversed, cloned and posted
// again, with the reduced VAT rate rising on 1 July. What the server refuses (an advance and
// the invoice that took it up, an account the chart lacks, a posted document) leaves
// everything as it was. After every step the books hold (brokenInvariants); at every month's
// end both firms' statements are built and meet every filing check with the ledger's result,
// and the readers show what the ledger holds; at the end the mass re-post writes exactly the
// rows of posting each document.
void tst_KnjizenjeStanje::randomYearHolds()
{
    constexpr int kSteps = 2000;
    m_rng.seed(20250701);
    // The year in one transaction the program's own ones nest in (as savepoints), undone at
    // the end as every case here is.
    QVERIFY(exec(u"rollback"_qs));
    Transaction year;
    QVERIFY(year.isOpen());
    QVERIFY(exec(QString::fromLatin1(kFixture)));
    QVERIFY(invariantsFunction());
    // the statements of both firms, closing at each month's end in turn
    for (const QString &kid : {u"001"_qs, u"002"_qs})
        for (const QString &vd : {u"901"_qs, u"902"_qs})
            QCOMPARE(
                tried(u"insert into dokument (kid, objekat, vd, vid, broj, dokid, datum, "
                      u"rac_datum, stt) values "
                      "('%1', '000', '%2', '0', '000099', '%3', '2025-01-31', '2025-01-31', 'U')"_qs
                          .arg(kid, vd, u"000"_qs + vd + u"000099"_qs)),
                QString());
    struct Item
    {
        QString code; // as the catalogue shows it
        double price;
    };
    const Item items[] = {
        {u"110040"_qs, 95}, {u"110041"_qs, 210}, {u"130028"_qs, 48}, {u"100001"_qs, 60}};
    const QString wholesale[] = {u"001"_qs, u"071"_qs};
    const QString shops[] = {u"002"_qs, u"072"_qs};
    const QString accounts[] = {u"53100"_qs, u"53300"_qs, u"53900"_qs, u"51200"_qs};
    // the rules the server holds a user to: the advance pair, the chart, posted documents, the
    // stock's old price
    const QStringList refusals = {
        u"je iskorišćen u dokumentu"_qs, u"ima uključen avans"_qs, u"ne postoji u kontnom planu"_qs,
        u"je proknjižen (status"_qs,     u"je storniran"_qs,       u"Konto nije zadat."_qs,
        u"nije cena zaliha objekta"_qs};
    QSet<QString> posted; // firm/kind of every kind the year moved out of entry
    int refused = 0;
    const auto rnd = [this](int n) { return int(m_rng.bounded(n)); };
    const auto money = [](double v) { return QString::number(v, 'f', 2); };
    const auto dayOf = [](int step) {
        return std::min(QDate(2025, 1, 2).addDays(step * 362 / kSteps), QDate(2025, 12, 31));
    };
    // a document of the year's own, of a firm, meeting a condition, drawn by the seed
    const auto pick = [this](const QString &where) {
        return scalar(u"select kid || dokid from dokument where vd not like '9%' and %1 order by "
                      u"md5(kid || dokid || '%2') "
                      "limit 1"_qs.arg(where)
                          .arg(m_rng.generate()));
    };
    const auto kindOf = [](const QString &kid, const QString &dokid) {
        const QStringList f =
            scalar(
                u"select concat_ws('|', objekat, vd, vid) from dokument where kid='%1' and dokid='%2'"_qs
                    .arg(kid, dokid))
                .split(u'|');
        return Kind{kid, f.value(0), f.value(1), f.value(2)};
    };
    const auto formsOf = [](const Kind &k) {
        return scalar(
                   u"select concat_ws('|', hdrform, bdyform) from vd where sifra='%1'"_qs.arg(k.vd))
            .split(u'|');
    };
    const auto header = [&](const Kind &k, QDate day, QDate invoiced, const QString &partner,
                            const QString &veza = {}) {
        const QString form = formsOf(k).value(0);
        return newDocument(k, form,
                           record({{u"datDatum", Value(day)},
                                   {u"datRacun", Value(invoiced)},
                                   {u"datValuta", Value(invoiced.addDays(15))},
                                   {u"datPromet", Value(day)},
                                   {u"strPartner", Value(partner)},
                                   {u"strRacun", Value(u"R-%1"_qs.arg(rnd(9999)))},
                                   {u"strVeza", Value(veza)},
                                   {u"strNapomena", Value(u"Godina"_qs)}}));
    };
    const auto goodsLine = [&](const Kind &k, const QString &dokid, bool into) {
        const Item &it = items[rnd(4)];
        const double qty = 1 + rnd(20);
        const double price = it.price * (80 + rnd(40)) / 100.0;
        // a shop's selling price is its price with VAT, the wholesale one a margin over cost
        const double selling = std::round(price * (150 + rnd(40))) / 100.0;
        Value dlg = record({{u"selArtikal", selected(it.code)},
                            {u"numKolicina", Value(qty)},
                            {u"numCena", Value(into ? price : selling)},
                            {u"numRabat", Value(double(rnd(3) * 5))},
                            {u"numProdajna", Value(selling)}});
        return runForm(formsOf(k).value(1), u"DoInsert"_qs, k, dlg, hdrRecord(k.kid, dokid),
                       Value(), dokid);
    };
    const auto moneyLine = [&](const Kind &k, const QString &dokid, const QString &konto,
                               int tarifa, double amount) {
        Value dlg = record({{u"selKonto", selected(konto)},
                            {u"strNapomena", Value(u"Stavka"_qs)},
                            {u"numTarifa", Value(double(tarifa))},
                            {u"numIznos", Value(amount)}});
        return runForm(formsOf(k).value(1), u"DoInsert"_qs, k, dlg, hdrRecord(k.kid, dokid),
                       Value(), dokid);
    };
    // what the server refused must be one of its rules, and leave the books as they were
    const auto unexpected = [&](const QString &said, const QString &before,
                                const QString &what) -> QString {
        bool known = false;
        for (const QString &r : refusals)
            known = known || said.contains(r);
        if (!known)
            return what + u": "_qs + said;
        if (rowSums() != before)
            return what + u": refused, but the books changed"_qs;
        ++refused;
        return QString();
    };
    int month = 1;
    for (int step = 0; step <= kSteps; ++step) {
        const QDate day = step < kSteps ? dayOf(step) : QDate(2025, 12, 31);
        // the month is over: both firms' statements at its last day, the readers of the ledger
        if (day.month() != month || step == kSteps) {
            const QDate closing = QDate(2025, month, 1).addMonths(1).addDays(-1);
            for (const QString &kid : {u"001"_qs, u"002"_qs}) {
                QVERIFY(exec(u"update dokument set datum='%1', rac_datum='%1' where kid='%2' and "
                             u"vd in ('901', '902') "
                             "and broj='000099'"_qs.arg(closing.toString(Qt::ISODate), kid)));
                m_boxes.take();
                obrasci::buildStatement(obrasci::Vrsta::BilansStanja, kid, u"000901000099"_qs);
                obrasci::buildStatement(obrasci::Vrsta::BilansUspeha, kid, u"000902000099"_qs);
                // inside the year's transaction the builder says so once it is left to the window
                QTRY_COMPARE(m_boxes.boxes.size(), 2);
                const QStringList said = m_boxes.take();
                QVERIFY2(said.size() == 2 && said[0].contains(u"uspesno kreiran"_qs) &&
                             said[1].contains(u"uspesno kreiran"_qs),
                         qPrintable(kid + u" "_qs + closing.toString() + u": "_qs +
                                    said.join(u"; "_qs)));
                const QString faults = filingFaults(kid, u"000901000099"_qs, u"000902000099"_qs);
                QVERIFY2(faults.isEmpty(),
                         qPrintable(kid + u" "_qs + closing.toString() + u": "_qs + faults));
                const QString result = scalar(
                    u"select coalesce(round(sum(pot - dug) / 1000), 0) from gknjiga where kid='%1' "
                    "and left(konto, 1) in ('5', '6', '7') and datum <= '%2'"_qs.arg(
                        kid, closing.toString(Qt::ISODate)));
                const QString shown = scalar(
                    u"select coalesce(sum(case grupa when '1055' then tekuca when '1056' then "
                    u"-tekuca "
                    "end), 0) from zpromet where kid='%1' and dokid='000902000099'"_qs.arg(kid));
                QVERIFY2(shown.toDouble() == result.toDouble(),
                         qPrintable(u"%1 %2: result %3, the ledger's %4"_qs.arg(
                             kid, closing.toString(), shown, result)));
            }
            const QString readers = readersDiffer();
            QVERIFY2(readers.isEmpty(), qPrintable(u"month %1: %2"_qs.arg(month).arg(readers)));
            month = day.month();
            if (step == kSteps)
                break;
        }
        // the year's rows are uncommitted: statistics of them as the server gathers them for a
        // year that grows, so no plan counts on the demo's few rows
        if (step % 50 == 0)
            QVERIFY(asOwner(
                u"analyze posl2025.dokument; analyze posl2025.gknjiga; analyze posl2025.pdvnalog; "
                "analyze posl2025.rpromet; analyze posl2025.fpromet; analyze posl2025.lager; analyze public.avans"_qs));
        // the reduced rate rises from 1 July, as the rates' code book records it
        if (step == kSteps / 2)
            QVERIFY(exec(
                u"insert into tarife_stope (tarifa, datum, stopa) values (2, '2025-07-01', 12)"_qs));
        const QString before = rowSums();
        QString what;
        QString said;
        QVERIFY(exec(u"savepoint korak"_qs));
        const int op = step == 0 ? -1 : rnd(26);
        const QDate invoiced = day.addDays(-rnd(45)); // perhaps the year before
        if (op == -1) { // the opening stock of the test's wholesale object
            const Kind k{u"001"_qs, u"071"_qs, u"001"_qs, u"2"_qs};
            const QString d = header(k, QDate(2025, 1, 1), QDate(2025, 1, 1), QString());
            QVERIFY(!d.isEmpty());
            for (int i = 0; i < 4; ++i)
                QCOMPARE(goodsLine(k, d, true), QString());
            what = u"opening "_qs + d;
        } else if (op <= 2) { // a receipt into a wholesale object or a shop
            const bool shop = op == 2;
            const Kind k{u"001"_qs, shop ? shops[rnd(2)] : wholesale[rnd(2)], u"100"_qs,
                         shop ? u"1"_qs : u"2"_qs};
            const QString d = header(k, day, invoiced, u"00001"_qs);
            QVERIFY(!d.isEmpty());
            for (int i = 1 + rnd(3); i > 0; --i)
                QCOMPARE(goodsLine(k, d, true), QString());
            what = u"receipt "_qs + d;
        } else if (op == 3) { // an invoice out of a wholesale object
            const Kind k{u"001"_qs, wholesale[rnd(2)], u"200"_qs, u"2"_qs};
            const QString d = header(k, day, day, u"00012"_qs);
            QVERIFY(!d.isEmpty());
            for (int i = 1 + rnd(3); i > 0; --i)
                QCOMPARE(goodsLine(k, d, false), QString());
            what = u"invoice "_qs + d;
        } else if (op == 4) { // a shop's day report, in cash or by card
            const Kind k{u"001"_qs, shops[rnd(2)], rnd(2) ? u"252"_qs : u"253"_qs, u"1"_qs};
            const QString d = header(k, day, day, QString());
            QVERIFY(!d.isEmpty());
            for (int i = 1 + rnd(2); i > 0; --i)
                QCOMPARE(goodsLine(k, d, false), QString());
            what = u"day report "_qs + d;
        } else if (op == 5) { // a price change in a shop: the old price is the stock's
            const Kind k{u"001"_qs, shops[rnd(2)], u"260"_qs, u"1"_qs};
            const QString d = header(k, day, day, QString());
            QVERIFY(!d.isEmpty());
            const Item &it = items[rnd(4)];
            // the old price as the form proposes it: the stock's on the change's date
            const QString old = scalar(
                u"select coalesce(funkcije.cena_zalihe('001', '%1', funkcije.artikal_kod('000001', "
                "'%2'), '%3'::date, '%4'), 0)"_qs.arg(k.place, it.code, day.toString(Qt::ISODate),
                                                      d));
            Value dlg = record({{u"selArtikal", selected(it.code)},
                                {u"numProdajna", Value(it.price * (1.2 + rnd(80) / 100.0))},
                                {u"numCena", Value(old.toDouble())},
                                {u"numRabat", Value(0.0)}});
            QCOMPARE(runForm(u"STV_NV"_qs, u"DoInsert"_qs, k, dlg, hdrRecord(k.kid, d), Value(), d),
                     QString());
            what = u"price change "_qs + d;
        } else if (op == 6) { // a transfer from the test's wholesale object to its shop
            const Kind k{u"001"_qs, u"071"_qs, u"270"_qs, u"0"_qs};
            const QString d = scalar(
                u"insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, datum, "
                u"oj) "
                "values ('001', '071', '270', '0', '', '', 'M', '072', '%1', '000') returning dokid"_qs
                    .arg(day.toString(Qt::ISODate)));
            const QString item =
                scalar(u"select sifra from artikli where maska='000001' and orgsifra='%1'"_qs.arg(
                    items[rnd(3)].code));
            QVERIFY(exec(u"insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, tarifa, "
                         u"stopa, izlaz, ulaz, pcena) "
                         "values ('001', '%1', 1, '071', '%2', 'I', 1, 20, %3, 0, 0), ('001', "
                         "'%1', 2, '072', '%2', 'U', 1, 20, "
                         "0, %3, %4)"_qs.arg(d, item)
                             .arg(1 + rnd(5))
                             .arg(100 + rnd(100))));
            what = u"transfer "_qs + d;
        } else if (op == 7) { // an incoming invoice, perhaps of the year before, its accounts typed
            const Kind k{u"001"_qs, u"000"_qs, u"120"_qs, u"0"_qs};
            const QString d = header(k, day, invoiced, u"00016"_qs);
            QVERIFY(!d.isEmpty());
            for (int i = 1 + rnd(2); i > 0; --i) {
                const QString konto = accounts[rnd(4)];
                const QString line =
                    moneyLine(k, d, konto, 1 + rnd(2), 100 + rnd(50000) / 100.0 * 10);
                if (konto == u"51200")
                    QCOMPARE(line, u"Konto 51200 ne postoji u kontnom planu."_qs);
                else
                    QCOMPARE(line, QString());
            }
            what = u"incoming invoice "_qs + d;
        } else if (op == 8) { // a dependent cost
            const Kind k{u"001"_qs, u"000"_qs, u"130"_qs, u"0"_qs};
            const QString d = header(k, day, invoiced, u"00002"_qs);
            QVERIFY(!d.isEmpty());
            QCOMPARE(moneyLine(k, d, u"13090"_qs, 1, 1000 + rnd(5000)), QString());
            what = u"cost "_qs + d;
        } else if (op == 9) { // an advance received from the customer, or given to the supplier
            const bool received = rnd(2);
            const Kind k{u"001"_qs, u"000"_qs, received ? u"226"_qs : u"126"_qs, u"0"_qs};
            const QString d = header(k, day, day, received ? u"00012"_qs : u"00001"_qs);
            QVERIFY(!d.isEmpty());
            QCOMPARE(moneyLine(k, d, received ? u"43000"_qs : u"15000"_qs, 1 + rnd(2),
                               600 + rnd(50) * 120),
                     QString());
            what = u"advance "_qs + d;
        } else if (op == 10) { // advances taken up by an invoice, or taken out again, in the window
            const QString inv =
                pick(u"kid='001' and vd='200' and sifra='00012' and stt <> 'K'"_qs).mid(3);
            if (inv.isEmpty()) {
                QVERIFY(exec(u"release savepoint korak"_qs));
                continue;
            }
            const double iznos =
                scalar(
                    u"select coalesce(sum(round(izlaz*pcena, 2)), 0) from rpromet where kid='001' and dokid='%1'"_qs
                        .arg(inv))
                    .toDouble();
            dokument::TDokAvans dlg(nullptr);
            TType &inp = dlg.inpParam();
            inp.set(u"Tip", u"I"_qs);
            inp.set(u"DokId", inv);
            inp.set(u"Racun", inv.mid(6));
            inp.set(u"Datum", Value(day));
            inp.set(u"Partner", u"00012"_qs);
            inp.set(u"Iznos", iznos);
            dlg.create();
            TPgTable *ds = dlg.ds();
            double left = iznos;
            for (int r = 1; r <= ds->rowCount(); ++r) {
                ds->goTo(r);
                const double free = ds->get(Value(u"av_ost"_qs)).number();
                const double take =
                    rnd(3) == 0 ? 0 : std::floor(std::min(free, left) * rnd(100) / 100.0);
                ds->set(u"iznos"_qs, Value(take));
                left -= take;
            }
            m_boxes.take();
            dlg.primeni();
            said = m_boxes.take().join(u"; "_qs);
            what = u"advances of "_qs + inv;
            if (said.isEmpty() &&
                scalar(u"select stt from dokument where kid='001' and dokid='%1'"_qs.arg(inv)) ==
                    u"N")
                QVERIFY(exec(u"select kontiranje('001', '%1')"_qs.arg(inv)));
            if (!said.isEmpty()) {
                QVERIFY(exec(u"rollback to savepoint korak"_qs));
                const QString wrong = unexpected(said, before, what);
                QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            }
        } else if (op == 11) { // a bank statement: the customer pays, the supplier is paid, a fee
            const Kind k{u"001"_qs, u"001"_qs, u"300"_qs, u"0"_qs};
            const QString d = header(k, day, day, QString());
            QVERIFY(!d.isEmpty());
            QVERIFY(
                exec(u"insert into fpromet (kid, dokid, konto, entitet, sifra, tarifa, stopa, "
                     u"osnovica, pdv, priznat, dug) "
                     "values ('001', '%1', '20400', 'P', '00012', 0, 0, 0, 0, 0, -%2), ('001', "
                     "'%1', '43500', 'P', '00001', 0, "
                     "0, 0, 0, 0, %3), ('001', '%1', '55300', 'N', '', 0, 0, 0, 0, 0, %4)"_qs.arg(
                         d, money(500 + rnd(5000)), money(300 + rnd(3000)), money(10 + rnd(90)))));
            what = u"bank statement "_qs + d;
        } else if (op == 12) { // a farmer's produce bought, or paid out at the cash desk
            if (rnd(2)) {
                otkup::Lista l;
                l.klijent = u"001"_qs;
                l.objekat = u"001"_qs;
                l.vd = u"104"_qs;
                l.vid = u"2"_qs;
                l.tip = u"U"_qs;
                l.entitet = u"P"_qs;
                l.partner = rnd(2) ? u"00112"_qs : u"00107"_qs;
                l.datum = day;
                l.valuta = day.addDays(30);
                l.artikal = scalar(
                    u"select sifra from artikli where maska='000001' and orgsifra='770001'"_qs);
                l.tarifa = 2;
                l.stopa = 10;
                const double cena = 300 + rnd(100);
                const otkup::Obracun o =
                    otkup::rekalk(cena, 10 + rnd(300), {}, l.partner == u"00112" ? 8 : 0);
                l.kolicina = o.neto;
                l.mase = {o.neto, 0, o.neto};
                l.cene = otkup::stavka(o, cena, l.vid, 0, l.stopa);
                const Result<QString> d = otkup::proknjizi(l);
                QVERIFY2(d.ok(), qPrintable(d.error().message + u' ' + d.error().detail));
                what = u"purchase list "_qs + *d;
            } else {
                const QString owed = scalar(u"select coalesce(sum(pot - dug), 0) from gknjiga "
                                            u"where kid='001' and konto='43510' "
                                            "and entitet='P' and sifra='00112'"_qs);
                if (owed.toDouble() < 100) {
                    QVERIFY(exec(u"release savepoint korak"_qs));
                    continue;
                }
                const Result<QString> d = otkup::isplati(
                    {u"001"_qs, u"003"_qs, u"340"_qs, u"9"_qs, u"I"_qs, u"U"_qs, u"P"_qs,
                     u"00112"_qs, u"Otkup"_qs, std::floor(owed.toDouble() / 2), day});
                QVERIFY2(d.ok(), qPrintable(d.error().message + u' ' + d.error().detail));
                what = u"payout "_qs + *d;
            }
        } else if (op == 13) { // the second firm: a customer's bill, or its collection
            if (rnd(2)) {
                const QString d =
                    scalar(u"insert into dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, "
                           u"entitet, sifra, "
                           "rac_datum, rac_valuta, stt, csd, dok_tip) values ('002', '080', '400', "
                           "'8', '', '', '', "
                           "'%1', 'K', '1', '%1', '%2', 'U', 'RSD', 'I') returning dokid"_qs.arg(
                               day.toString(Qt::ISODate), day.addDays(15).toString(Qt::ISODate)));
                const double base = 1000 + rnd(9000);
                QVERIFY(exec(u"insert into fpromet (kid, dokid, dokstav, tip, vd, konto, entitet, "
                             u"sifra, tarifa, stopa, osnovica, "
                             "pdv, priznat, dug, rac_poziv) values ('002', '%1', 1, 'I', '400', "
                             "'61400', 'A', '000006', 2, 10, %2, "
                             "%3, %3, %4, '10-25-080-000001-001')"_qs.arg(
                                 d, money(base), money(base / 10), money(base * 1.1))));
                what = u"bill "_qs + d;
            } else {
                const QString owed = scalar(u"select coalesce(sum(dug - pot), 0) from gknjiga "
                                            u"where kid='002' and konto='20400' "
                                            "and entitet='K' and sifra='1'"_qs);
                if (owed.toDouble() < 100) {
                    QVERIFY(exec(u"release savepoint korak"_qs));
                    continue;
                }
                const double paid = std::floor(owed.toDouble() / 3);
                said = scalar(
                    u"select string_agg(broj, ',') from ins_blagajna('002', '002', '1', '', %1, %1, 0, 0)"_qs
                        .arg(money(paid)));
                QVERIFY(!said.isEmpty());
                const QString d =
                    scalar(u"select max(dokid) from dokument where kid='002' and vd='340'"_qs);
                // taken on the day of the step, not the clock's, and posted again as the window
                // does
                QVERIFY(
                    exec(u"update dokument set datum='%1', rac_datum='%1', rac_valuta='%1' where "
                         u"kid='002' and dokid='%2'; "
                         "select kontiranje('002', '%2')"_qs.arg(day.toString(Qt::ISODate), d)));
                said.clear();
                what = u"collection "_qs + d;
            }
        } else {
            // on a document already there
            const QString id = pick(u"true"_qs);
            if (id.isEmpty()) {
                QVERIFY(exec(u"release savepoint korak"_qs));
                continue;
            }
            const QString kid = id.left(3), d = id.mid(3);
            const Kind k = kindOf(kid, d);
            const QString stt =
                scalar(u"select stt from dokument where kid='%1' and dokid='%2'"_qs.arg(kid, d));
            const QStringList forms = formsOf(k);
            const QString table = member(vdRecord(k), u"Tabela").text();
            const QString line =
                scalar(u"select min(dokstav)::text from %1 where kid='%2' and dokid='%3'"_qs.arg(
                    table, kid, d));
            const int act = rnd(12);
            if (act <= 2 && stt != u"K") { // a status step
                said = scalar(
                    u"select case when promenjen then '' else 'moved' end from dokument_stt('%1', '%2', '%3')"_qs
                        .arg(kid, d, stt));
                if (said.isEmpty())
                    posted << kid + u'/' + k.vd;
                what = u"step "_qs + d;
            } else if (act == 3 && stt == u"N") { // back to entry
                said = tried(
                    u"update dokument set stt='U' where kid='%1' and dokid='%2'"_qs.arg(kid, d));
                what = u"back "_qs + d;
            } else if (act == 4 &&
                       stt != u"K") { // re-dated, or its invoice date moved (perhaps to last year)
                const QString column = rnd(2) ? u"datum"_qs : u"rac_datum"_qs;
                const QDate to = column == u"datum" ? dayOf(rnd(kSteps)) : day.addDays(-rnd(60));
                said = tried(u"update dokument set %1='%2' where kid='%3' and dokid='%4'"_qs.arg(
                    column, to.toString(Qt::ISODate), kid, d));
                // the window posts a changed document again when it is left
                if (said.isEmpty() && stt == u"N")
                    QVERIFY(exec(u"select kontiranje('%1', '%2')"_qs.arg(kid, d)));
                what = u"re-dated "_qs + d;
            } else if (act == 5 && stt != u"K" && !line.isEmpty() && forms.size() == 2 &&
                       !forms[1].isEmpty()) {
                // a line corrected in its form
                Value dlg = record({{u"numKolicina", Value(double(1 + rnd(30)))},
                                    {u"numIznos", Value(double(200 + rnd(9000)))},
                                    {u"numProdajna", Value(double(50 + rnd(300)))},
                                    {u"numCena", Value(double(40 + rnd(200)))},
                                    {u"numRabat", Value(0.0)},
                                    {u"strNapomena", Value(u"Ispravka"_qs)}});
                const QString konto = scalar(
                    u"select konto from fpromet where kid='%1' and dokid='%2' and dokstav=%3"_qs
                        .arg(kid, d, table == u"fpromet" ? line : u"0"_qs));
                TType::from(dlg)->set(u"selKonto", selected(konto));
                TType::from(dlg)->set(u"strKonto", Value(konto));
                TType::from(dlg)->set(
                    u"selPartner",
                    selected(scalar(u"select coalesce(btrim(sifra), '') from fpromet where "
                                    "kid='%1' and dokid='%2' and dokstav=%3"_qs.arg(
                                        kid, d, table == u"fpromet" ? line : u"0"_qs))));
                const QString item =
                    scalar(u"select a.orgsifra from %1 r join artikli a on a.maska='000001' and "
                           u"a.sifra=r.sifra "
                           "where r.kid='%2' and r.dokid='%3' and r.dokstav=%4"_qs.arg(table, kid,
                                                                                       d, line));
                TType::from(dlg)->set(u"selArtikal", selected(item));
                said = runForm(forms[1], u"DoUpdate"_qs, k, dlg, hdrRecord(kid, d),
                               record({{u"RBroj", Value(line.toDouble())}}), d);
                what = u"corrected "_qs + d;
            } else if (act == 6 && stt != u"K" && !line.isEmpty()) { // a line deleted, of any kind
                said = tried(u"delete from %1 where kid='%2' and dokid='%3' and dokstav=%4"_qs.arg(
                    table, kid, d, line));
                what = u"line deleted "_qs + d;
            } else if (act == 7 && stt != u"K") { // deleted as the marked documents are
                said = tried(
                    u"delete from dokument where kid='%1' and objekat='%2' and vd='%3' and broj in ('%4')"_qs
                        .arg(kid, k.place, k.vd, d.mid(6)));
                what = u"deleted "_qs + d;
            } else if (act == 8 && stt == u"K") { // reversed
                said = tried(u"select dokument_storno('%1', '%2', NULL)"_qs.arg(kid, d));
                const QString novi =
                    said.isEmpty()
                        ? scalar(u"select coalesce(max(dokid), '') from dokument where kid='%1' "
                                 "and oblik='S' and lnk_dokid='%2'"_qs.arg(kid, d))
                        : QString();
                if (!novi.isEmpty())
                    QCOMPARE(reversalResidue(d, novi, kid), QString());
                what = u"reversed "_qs + d;
            } else if (act == 9) { // copied
                QVERIFY(
                    !scalar(u"select dokument_klon('%1', '%2', NULL)"_qs.arg(kid, d)).isEmpty());
                what = u"cloned "_qs + d;
            } else if (stt != u"U") { // posted again: nothing changes
                const QString rows =
                    u"select string_agg(concat_ws('|', dokstav, konto, entitet, sifra, dug, pot, "
                    u"datum, rac_datum, "
                    "stt), ',' order by dokstav) || '#' || coalesce((select "
                    "string_agg(concat_ws('|', tarifa, "
                    "stopa, osnovica, porez, rac_datum), ',' order by tarifa, stopa) from pdvnalog "
                    "where kid='%1' "
                    "and dokid='%2'), '') from gknjiga where kid='%1' and dokid='%2'"_qs.arg(kid,
                                                                                             d);
                const QString held = scalar(rows);
                QVERIFY(exec(u"select kontiranje('%1', '%2')"_qs.arg(kid, d)));
                QVERIFY2(scalar(rows) == held,
                         qPrintable(d + u": "_qs + held + u" -> "_qs + scalar(rows)));
                what = u"re-posted "_qs + d;
            } else {
                {
                    QVERIFY(exec(u"release savepoint korak"_qs));
                    continue;
                }
            }
            // leaving a changed document in "N" posts it again, as the window does
            if (said.isEmpty() && stt == u"N" && (act == 5 || act == 6))
                QVERIFY(exec(u"select kontiranje('%1', '%2')"_qs.arg(kid, d)));
            if (!said.isEmpty()) {
                if (said == u"moved") {
                    QVERIFY(exec(u"release savepoint korak"_qs));
                    continue;
                }
                QVERIFY(exec(u"rollback to savepoint korak"_qs));
                const QString wrong = unexpected(said, before, what);
                QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            }
        }
        QVERIFY2(exec(u"release savepoint korak"_qs),
                 qPrintable(u"step %1 (%2): %3"_qs.arg(step).arg(what, tried(u"select 1"_qs))));
        const QString broken = brokenInvariants(false);
        QVERIFY2(broken.isEmpty(), qPrintable(u"step %1 (%2): %3"_qs.arg(step).arg(what, broken)));
        for (const auto &inv : kStockState) {
            const QString r = step % 20 == 0 ? scalar(QString::fromLatin1(inv[1])) : QString();
            QVERIFY2(r.isEmpty(), qPrintable(u"step %1 (%2): %3: %4"_qs.arg(step).arg(
                                      what, QString::fromLatin1(inv[0]), r)));
        }
    }
    // every kind the demo posts, in each firm, was moved out of entry
    for (const char *kind :
         {"001/001", "001/100", "001/104", "001/120", "001/126", "001/130", "001/200", "001/226",
          "001/252", "001/253", "001/260", "001/270", "001/300", "001/340", "002/340", "002/400"})
        QVERIFY2(posted.contains(QString::fromLatin1(kind)) ||
                     scalar(u"select count(*) from dokument where kid || '/' || vd = '%1' and stt "
                            u"<> 'U' and "
                            "broj <> '000099'"_qs.arg(QString::fromLatin1(kind)))
                             .toInt() > 0,
                 kind);
    QVERIFY2(refused > 0, "nothing was refused");
    QCOMPARE(massRepostDiffers(), QString());
}

void tst_KnjizenjeStanje::averageInDateOrder()
{
    // Receipts at 100 then 120; the older one moves N -> K after the newer one: the stock is
    // valued at the average whatever order the statuses came in, and a sale in between takes
    // the average of what was held before it.
    const QString a = header(u"071"_qs, u"100"_qs, u"2"_qs, u"P"_qs, u"2025-03-01"_qs);
    const QString b = header(u"071"_qs, u"100"_qs, u"2"_qs, u"P"_qs, u"2025-03-10"_qs);
    const QString s = header(u"071"_qs, u"200"_qs, u"2"_qs, u"P"_qs, u"2025-03-05"_qs);
    QVERIFY(exec(
        u"insert into rpromet (kid, dokid, magacin, sifra, tip, ulaz, ncena) values "
        "('001', '%1', '071', '000101', 'U', 10, 100), ('001', '%2', '071', '000101', 'U', 10, 120)"_qs
            .arg(a, b)));
    QVERIFY(exec(u"insert into rpromet (kid, dokid, magacin, sifra, tip, izlaz, osnovica, porez, "
                 u"tarifa, stopa) values "
                 "('001', '%1', '071', '000101', 'I', 5, 150, 30, 1, 20)"_qs.arg(s)));
    QVERIFY(exec(u"update dokument set stt='N' where dokid in ('%1', '%2')"_qs.arg(b, s)));
    const QString stock = u"select concat_ws('|', stanje, nabavna, iznos) from lager where "
                          u"kid='001' and magacin='071' "
                          "and sifra='000101'"_qs;
    const QString cogs =
        u"select sum(dug) from gknjiga where dokid='%1' and konto='50110'"_qs.arg(s);
    // before the older receipt is posted the sale takes what is short: the next receipt covers it
    QCOMPARE(scalar(cogs), u"600"_qs);
    QCOMPARE(
        scalar(u"select iznos from lager where kid='001' and magacin='071' and sifra='000101'"_qs),
        u"600"_qs);
    QVERIFY(exec(u"update dokument set stt='N' where dokid='%1'"_qs.arg(a)));
    QVERIFY(exec(u"update dokument set stt='K' where dokid='%1'"_qs.arg(a)));
    QCOMPARE(scalar(cogs), u"500"_qs);
    QCOMPARE(scalar(stock), u"15.000|113.33|1700.00"_qs);
    QCOMPARE(brokenInvariants(), QString());
    // moving the sale after the second receipt takes the average of both
    QVERIFY(exec(u"update dokument set datum='2025-03-20' where dokid='%1'"_qs.arg(s)));
    QCOMPARE(scalar(cogs), u"550"_qs);
    QCOMPARE(scalar(stock), u"15.000|110.00|1650.00"_qs);
    QCOMPARE(brokenInvariants(), QString());
}

void tst_KnjizenjeStanje::shortfallTakesTheCostOfItsReceipt()
{
    auto receipt = [&](const QString &item, const QString &date, const QString &qty,
                       const QString &price) {
        const QString d = header(u"071"_qs, u"100"_qs, u"2"_qs, u"P"_qs, date);
        const bool ok =
            exec(u"insert into rpromet (kid, dokid, magacin, sifra, tip, ulaz, ncena) values "
                 "('001', '%1', '071', '%2', 'U', %3, %4)"_qs.arg(d, item, qty, price)) &&
            exec(u"update dokument set stt='K' where dokid='%1'"_qs.arg(d));
        return ok ? d : QString();
    };
    auto sale = [&](const QString &item, const QString &date, const QString &qty) {
        const QString d = header(u"071"_qs, u"200"_qs, u"2"_qs, u"P"_qs, date);
        const bool ok =
            exec(u"insert into rpromet (kid, dokid, magacin, sifra, tip, izlaz, osnovica, porez, "
                 u"tarifa, "
                 "stopa) values ('001', '%1', '071', '%2', 'I', %3, 1000, 200, 1, 20)"_qs.arg(
                     d, item, qty)) &&
            exec(u"update dokument set stt='K' where dokid='%1'"_qs.arg(d));
        return ok ? d : QString();
    };
    const QString stock = u"select concat_ws('|', stanje, nabavna, iznos) from lager where "
                          u"kid='001' and magacin='071' "
                          "and sifra='%1'"_qs;
    const QString cogs = u"select sum(dug) from gknjiga where dokid='%1' and konto='50110'"_qs;
    const QString cost = u"select min(lager_cena) from rpromet where dokid='%1'"_qs;

    // 10 in at 100, 15 out: five leave before anything covers them, at the last average
    QVERIFY(!receipt(u"000101"_qs, u"2025-03-01"_qs, u"10"_qs, u"100"_qs).isEmpty());
    const QString s = sale(u"000101"_qs, u"2025-03-02"_qs, u"15"_qs);
    QVERIFY(!s.isEmpty());
    QCOMPARE(scalar(cost.arg(s)), u"100"_qs);
    QCOMPARE(scalar(stock.arg(u"000101"_qs)), u"-5.000|100.00|-500.00"_qs);
    // the receipt that follows covers them at its own price: 10 at 100 and 5 at 130
    QVERIFY(!receipt(u"000101"_qs, u"2025-03-03"_qs, u"6"_qs, u"130"_qs).isEmpty());
    QCOMPARE(scalar(cost.arg(s)), u"110"_qs);
    QCOMPARE(scalar(cogs.arg(s)), u"1650"_qs);
    QCOMPARE(scalar(stock.arg(u"000101"_qs)), u"1.000|130.00|130.00"_qs);
    QCOMPARE(brokenInvariants(), QString());

    // selling ahead of every receipt, at prices 50 and 150 in turn: no cost leaves that range
    for (int i = 0; i < 30; ++i) {
        const QString date = QDate(2025, 4, 1).addDays(i).toString(Qt::ISODate);
        QVERIFY(!sale(u"000101"_qs, date, u"20"_qs).isEmpty());
        QVERIFY(!receipt(u"000101"_qs, date, u"19.001"_qs, i % 2 ? u"150"_qs : u"50"_qs).isEmpty());
    }
    QCOMPARE(
        scalar(
            u"select count(*) from rpromet r join dokument d using (kid, dokid) where r.kid='001' "
            "and r.sifra='000101' and d.datum >= '2025-04-01' and r.lager_cena not between 50 and 150"_qs),
        u"0"_qs);
    const double average = scalar(u"select nabavna from lager where kid='001' and magacin='071' "
                                  "and sifra='000101'"_qs)
                               .toDouble();
    QVERIFY2(average >= 50 && average <= 150, qPrintable(QString::number(average)));
    QCOMPARE(brokenInvariants(), QString());

    // a shortfall reversed before any receipt: the sale and its reversal net to zero and a
    // later receipt no longer touches them
    QVERIFY(!receipt(u"000102"_qs, u"2025-03-01"_qs, u"10"_qs, u"100"_qs).isEmpty());
    const QString t = sale(u"000102"_qs, u"2025-03-02"_qs, u"15"_qs);
    QVERIFY(!t.isEmpty());
    const QString st = scalar(u"select dokument_storno('001', '%1', NULL)"_qs.arg(t));
    QVERIFY(!st.isEmpty());
    QVERIFY(!receipt(u"000102"_qs, u"2025-03-05"_qs, u"6"_qs, u"130"_qs).isEmpty());
    QCOMPARE(scalar(cost.arg(t)), u"100"_qs);
    QCOMPARE(reversalResidue(t, st), QString());
    QCOMPARE(scalar(stock.arg(u"000102"_qs)), u"16.000|111.25|1780.00"_qs);
    QCOMPARE(brokenInvariants(), QString());

    // valuing everything again from the year's start changes nothing
    const QString before = postings();
    QVERIFY(asOwner(
        u"select lager_obracun(array['001', '001']::bpchar[], array['071', '071']::bpchar[], "
        "array['000101', '000102']::bpchar[], array['2025-01-01', '2025-01-01']::date[], '{}')"_qs));
    QCOMPARE(postings(), before);
    QCOMPARE(massRepostDiffers(), QString());
}

void tst_KnjizenjeStanje::priceChangeKeepsItsStock()
{
    const QString r = header(u"072"_qs, u"100"_qs, u"1"_qs, u"P"_qs, u"2025-04-01"_qs);
    QVERIFY(exec(u"insert into rpromet (kid, dokid, magacin, sifra, tip, tarifa, stopa, ulaz, "
                 u"ncena, pcena) values "
                 "('001', '%1', '072', '000201', 'U', 2, 10, 10, 50, 88)"_qs.arg(r)));
    QVERIFY(exec(u"update dokument set stt='K' where dokid='%1'"_qs.arg(r)));
    const QString c = header(u"072"_qs, u"260"_qs, u"1"_qs, u"N"_qs, u"2025-04-02"_qs);
    QVERIFY(exec(u"insert into cpromet (kid, dokid, tip, entitet, id, objekat, sifra, trzisna, "
                 u"planska) values "
                 "('001', '%1', 'N', 'M', '072', '072', '000201', 99, 88)"_qs.arg(c)));
    QVERIFY(exec(u"update dokument set stt='K' where dokid='%1'"_qs.arg(c)));
    const QString stock =
        u"select sum(dug - pot) from gknjiga where dokid='%1' and konto='13410'"_qs;
    QCOMPARE(scalar(stock.arg(c)), u"110"_qs);
    QCOMPARE(
        scalar(
            u"select concat_ws('|', kolicina, iznos, porez) from cpromet_stanje where dokid='%1'"_qs
                .arg(c)),
        u"10.000|110.00|10.00"_qs);
    // more stock arrives after: a re-post repeats the stock the change was posted with
    const QString r2 = header(u"072"_qs, u"100"_qs, u"1"_qs, u"P"_qs, u"2025-04-01"_qs);
    QVERIFY(exec(u"insert into rpromet (kid, dokid, magacin, sifra, tip, tarifa, stopa, ulaz, "
                 u"ncena, pcena) values "
                 "('001', '%1', '072', '000201', 'U', 2, 10, 5, 50, 88)"_qs.arg(r2)));
    QVERIFY(exec(u"update dokument set stt='K' where dokid='%1'"_qs.arg(r2)));
    QVERIFY(exec(u"select kontiranje('001', '%1')"_qs.arg(c)));
    QCOMPARE(scalar(stock.arg(c)), u"110"_qs);
    // and its reversal negates it exactly
    const QString s = scalar(u"select dokument_storno('001', '%1', NULL)"_qs.arg(c));
    QCOMPARE(scalar(stock.arg(s)), u"-110"_qs);
    QCOMPARE(reversalResidue(c, s), QString());
    QCOMPARE(brokenInvariants(), QString());
}

// A price change over two shops, the second without an account of its own: each line's
// stock goes to its own shop's account, else to the kind's (260/1: 13400), never to the
// account of the line before it.
void tst_KnjizenjeStanje::priceChangeLineOnItsObjectsAccount()
{
    QVERIFY(exec(
        u"insert into magacini (klijent, sifra, naziv, vrsta, oj, konto, kto_razlike, kto_poreza, "
        "kto_rashoda, maska) values ('001', '073', 'Radnja bez konta', '1', '000', '', '', '', "
        "'50100', '000001')"_qs));
    for (const QString &object : {u"072"_qs, u"073"_qs}) {
        const QString r = header(object, u"100"_qs, u"1"_qs, u"P"_qs, u"2025-04-01"_qs);
        QVERIFY(
            exec(u"insert into rpromet (kid, dokid, magacin, sifra, tip, tarifa, stopa, ulaz, "
                 u"ncena, pcena) "
                 "values ('001', '%1', '%2', '000201', 'U', 2, 10, 10, 50, 88)"_qs.arg(r, object)));
        QVERIFY(exec(u"update dokument set stt='K' where dokid='%1'"_qs.arg(r)));
    }
    const QString c = header(u"072"_qs, u"260"_qs, u"1"_qs, u"N"_qs, u"2025-04-02"_qs);
    QVERIFY(exec(u"insert into cpromet (kid, dokid, dokstav, tip, entitet, id, objekat, sifra, "
                 u"trzisna, planska) "
                 "values ('001', '%1', 1, 'N', 'M', '072', '072', '000201', 99, 88), "
                 "('001', '%1', 2, 'N', 'M', '073', '073', '000201', 99, 88)"_qs.arg(c)));
    QVERIFY(exec(u"update dokument set stt='K' where dokid='%1'"_qs.arg(c)));
    // 10 held x (99 - 88) = 110 in each shop
    const QString stock =
        u"select coalesce(sum(dug - pot), 0) from gknjiga where dokid='%1' and konto='%2'"_qs;
    QCOMPARE(scalar(stock.arg(c, u"13410"_qs)), u"110"_qs);
    QCOMPARE(scalar(stock.arg(c, u"13400"_qs)), u"110"_qs);
    QCOMPARE(massRepostDiffers(), QString());
    QCOMPARE(brokenInvariants(), QString());
}

// The mass re-post refuses with what posting a document alone says, and tells first the
// documents that are not goods or money documents (a journal entry here), whatever their ids.
void tst_KnjizenjeStanje::massRepostTellsTheFaultPostingAloneTells()
{
    const QString x = header(u"000"_qs, u"120"_qs, u"0"_qs, u"P"_qs, u"2025-05-01"_qs);
    const QString y = header(u"000"_qs, u"120"_qs, u"0"_qs, u"P"_qs, u"2025-05-02"_qs);
    const QString j = header(u"000"_qs, u"900"_qs, u"0"_qs, u"N"_qs, u"2025-05-03"_qs);
    for (const QString &d : {x, y})
        QVERIFY(exec(
            u"insert into fpromet (kid, dokid, dokstav, konto, dug) values ('001', '%1', 1, '53100', 100)"_qs
                .arg(d)));
    QVERIFY(exec(u"insert into fpromet (kid, dokid, dokstav, konto, dug) values "
                 "('001', '%1', 1, '53100', 100), ('001', '%1', 2, '53900', -100)"_qs.arg(j)));
    for (const QString &d : {x, y, j})
        QVERIFY(
            exec(u"update dokument set stt = 'N' where kid = '001' and dokid = '%1'"_qs.arg(d)));
    // then changed so that posting them again fails: the invoices lose their supplier's code,
    // the entry a line's account
    QVERIFY(exec(u"update dokument set sifra = null where dokid in ('%1', '%2')"_qs.arg(x, y)));
    QVERIFY(exec(u"update fpromet set konto = null where dokid = '%1' and dokstav = 1"_qs.arg(j)));
    const QString aloneX = refused(u"select kontiranje('001', '%1')"_qs.arg(x));
    const QString aloneJ = refused(u"select kontiranje('001', '%1')"_qs.arg(j));
    QCOMPARE(aloneJ, u"Dokument %1, stavka 1: konto nije upisan."_qs.arg(j));
    QVERIFY2(aloneX.startsWith(u"Dokument %1, stavka "_qs.arg(x)) &&
                 aloneX.endsWith(u"bez šifre."_qs),
             qPrintable(aloneX));
    const struct
    {
        QStringList dokids;
        QString told;
    } cases[] = {
        {{y, x}, aloneX}, // two invoices: the first by id
        {{x, j}, aloneJ}, // the entry first, though its id is the greater
        {{y, j, x}, aloneJ},
    };
    for (const auto &c : cases)
        QCOMPARE(refused(u"select count(*) from kontiranje_vise('001', array['%1'])"_qs.arg(
                     c.dokids.join(u"', '"_qs))),
                 c.told);
}

void tst_KnjizenjeStanje::emptyAmountRefused()
{
    // a status step posts at once, so a line it cannot post stops the step
    const QString r = header(u"071"_qs, u"100"_qs, u"2"_qs, u"P"_qs, u"2025-05-01"_qs);
    // an empty amount cannot be stored at all
    QVERIFY(!refused(u"insert into rpromet (kid, dokid, magacin, sifra, tip, ulaz, "
                     u"ncena, rabizn) values "
                     "('001', '%1', '071', '000101', 'U', 10, 100, null)"_qs.arg(r))
                 .isEmpty());
    const struct
    {
        const char *object, *vd, *vid, *line, *column, *dokstav;
    } cases[] = {
        {"071", "100", "2",
         "rpromet (kid, dokid, dokstav, magacin, sifra, tip, ulaz, ncena) values "
         "('001', '%1', 3, '071', '000101', 'U', 10, 'NaN')",
         "ncena", "3"},
        {"000", "120", "0",
         "fpromet (kid, dokid, dokstav, konto, dug, pdv) values "
         "('001', '%1', 4, '53100', 100, 'Infinity')",
         "pdv", "4"},
        {"072", "260", "1",
         "cpromet (kid, dokid, dokstav, objekat, sifra, trzisna, planska) values "
         "('001', '%1', 2, '072', '000101', 'NaN', 10)",
         "trzisna", "2"},
    };
    for (const auto &c : cases) {
        const QString d =
            header(QLatin1String(c.object), QLatin1String(c.vd), QLatin1String(c.vid),
                   QLatin1String(c.vd) == u"260"_qs ? u"N"_qs : u"P"_qs, u"2025-05-01"_qs);
        QVERIFY(exec(u"insert into "_qs + QString::fromLatin1(c.line).arg(d)));
        QCOMPARE(
            refused(u"update dokument set stt = 'N' where kid = '001' and dokid = '%1'"_qs.arg(d)),
            u"Dokument %1, stavka %2: iznos %3 je prazan ili nije broj."_qs.arg(
                d, QLatin1String(c.dokstav), QLatin1String(c.column)));
        QCOMPARE(scalar(u"select stt from dokument where dokid='%1'"_qs.arg(d)), u"U"_qs);
    }
}

QTEST_MAIN(tst_KnjizenjeStanje)
#include "tst_knjizenje_stanje.moc"
