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
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "modules/glavna/tgk.h"
#include "modules/glavna/upiti.h"

#include <QRandomGenerator>

using namespace zpv;
using namespace zpv::test;

namespace {

bool exec(const QString &sql)
{
    return PGEXEC(nullptr, Value(sql), false);
}

QString postings()
{
    return scalar(u"select md5(coalesce((select string_agg(concat_ws('|', kid, dokid, dokstav, konto, entitet, "
                  "sifra, dug, pot, stt), ',' order by kid, dokid, dokstav) from gknjiga), '') || '#' || "
                  "coalesce((select string_agg(concat_ws('|', kid, dokid, tip, tarifa, konto, osnovica, porez, "
                  "priznat, stt), ',' order by kid, dokid, tip, tarifa) from pdvnalog), ''))"_qs);
}

// Every column of the ledger and VAT rows and the documents' totals, the row ids aside.
QString fullPostings()
{
    return scalar(u"select md5(coalesce((select string_agg((to_jsonb(g) - 'oid')::text, ',' order by kid, dokid, "
                  "dokstav) from gknjiga g), '') || '#' || coalesce((select string_agg((to_jsonb(p) - 'oid')::text, "
                  "',' order by kid, dokid, tip, tarifa, stopa, konto) from pdvnalog p), '') || '#' || "
                  "coalesce((select string_agg(concat_ws('|', kid, dokid, dug, pot, saldo), ',' order by kid, dokid) "
                  "from dokument), ''))"_qs);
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
    const QString all = u"select count(*) from (select kontiranje_vise(kid, array_agg(dokid::text)) from dokument "
                        "where stt in ('N', 'K') group by kid) x"_qs;
    if (!asOwner(u"delete from gknjiga; delete from pdvnalog; update dokument set dug = 0, pot = 0, saldo = 0"_qs)
        || scalar(all).isEmpty())
        return u"the mass re-post failed"_qs;
    if (fullPostings() != each)
        return u"rows differ from posting each document"_qs;
    if (scalar(all).isEmpty() || fullPostings() != each)
        return u"a second mass re-post changed the rows"_qs;
    // Rows changed behind the posting's back, each in a document of its own (a column posting
    // does not write, a line there twice, a VAT row missing, a VAT row altered): the re-post writes
    // those documents again.
    if (!asOwner(u"do $$ declare d text[]; begin "
              "select array_agg(dokid order by dokid) into d from (select distinct g.dokid from gknjiga g "
              "where exists (select 1 from pdvnalog p where p.kid = g.kid and p.dokid = g.dokid)) x; "
              "update gknjiga set kurs = 2 where oid = (select min(oid) from gknjiga where dokid = d[1]); "
              "update gknjiga set poziv = 'x' where oid = (select min(oid) from gknjiga where dokid = d[2]); "
              "insert into gknjiga (kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, sifra, rac_broj, "
              "rac_datum, rac_valuta, rac_poziv, poziv, dug, pot, csd, kurs, devdug, devpot, stt) "
              "select kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, sifra, rac_broj, rac_datum, "
              "rac_valuta, rac_poziv, poziv, dug, pot, csd, kurs, devdug, devpot, stt from gknjiga "
              "where oid = (select min(oid) from gknjiga where dokid = d[3]); "
              "delete from pdvnalog where oid = (select min(oid) from pdvnalog where dokid = d[4]); "
              "update pdvnalog set obveznik = '2' where oid = (select min(oid) from pdvnalog where dokid = d[5]); "
              "end $$"_qs)
        || scalar(all).isEmpty())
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
    {"stock accounts against the stock held",
     "select string_agg(a.konto || ':' || a.g || '<>' || a.l, ',') from "
     "(select m.konto, coalesce((select sum(dug - pot) from gknjiga g where g.kid = '001' and g.konto = m.konto), 0) g, "
     " coalesce(sum(l.iznos), 0) l from (select distinct konto from magacini where klijent = '001' "
     " and coalesce(konto, '') <> '') m left join magacini o on o.klijent = '001' and o.konto = m.konto "
     " left join lager l on l.kid = '001' and l.magacin = o.sifra group by m.konto) a where a.g <> a.l"},
    // the shop's price difference and VAT accounts: its retail value less its cost held
    {"shop's price difference and VAT against its stock",
     "select nullif(concat_ws('|', s.r, s.c), concat_ws('|', g.r, g.c)) from "
     "(select coalesce(sum(case when konto = '13410' then dug - pot end), 0) r, "
     " coalesce(sum(case when konto in ('13410', '13491', '13471') then dug - pot end), 0) c "
     " from gknjiga where kid = '001') g, "
     "(select (select coalesce(sum(iznos), 0) from lager where kid = '001' and magacin = '072') r, "
     " (select coalesce(sum(round(r.ulaz * r.lager_cena, 2) - round(r.izlaz * r.lager_cena, 2)), 0) "
     "  from rpromet r join dokument d using (kid, dokid) where r.kid = '001' and r.magacin = '072' "
     "  and d.stt in ('N', 'K')) c) s"},
    {"documents out of entry without their rows",
     "select string_agg(d.dokid, ',') from dokument d where d.stt in ('N', 'K') "
     "and (exists (select 1 from rpromet r where r.kid = d.kid and r.dokid = d.dokid and (r.ulaz <> 0 or r.izlaz <> 0)) "
     "  or exists (select 1 from fpromet f where f.kid = d.kid and f.dokid = d.dokid and f.dug <> 0)) "
     "and not exists (select 1 from gknjiga g where g.kid = d.kid and g.dokid = d.dokid)"},
    {"rows of documents in entry",
     "select string_agg(distinct g.dokid, ',') from gknjiga g join dokument d using (kid, dokid) where d.stt = 'U'"},
    {"ledger rows without their dates",
     "select string_agg(distinct dokid, ',') from gknjiga where rac_datum is null or rac_valuta is null"},
    {"ledger rows on an analytic without its code",
     "select string_agg(distinct dokid, ',') from gknjiga where (dug <> 0 or pot <> 0) "
     "and entitet not in ('N', 'I') and nullif(btrim(sifra), '') is null"},
    // gross totals (money documents, a shop's sales): VAT = round(gross x rate / (100 + rate), 2);
    // net totals: round(base x rate / 100, 2); the farmers' compensation has its own rule
    {"VAT rows off their tariff's total",
     "select string_agg(p.dokid || ':' || p.tarifa || ':' || p.porez, ',') from pdvnalog p "
     "join dokument d on d.kid = p.kid and d.dokid = p.dokid join vd_vid v on v.sifra = d.vd and v.vid = d.vid "
     "left join magacini m on m.klijent = d.kid and m.sifra = d.objekat where v.vrsta <> 'O' and p.porez <> "
     "case when v.klasa = 'F' or v.tip = 'I' and m.vrsta = '1' "
     "then round((p.osnovica + p.porez) * p.stopa / (100 + p.stopa), 2) else round(p.osnovica * p.stopa / 100, 2) end"},
    // each month of the VAT books (by the VAT rows' date) holds the VAT accounts' turnover of it
    {"VAT book months against the VAT accounts",
     "select string_agg(x.t || x.mes || ':' || x.p || '<>' || x.g, ',') from (select coalesce(p.t, g.t) t, "
     "coalesce(p.mes, g.mes) mes, coalesce(p.p, 0) p, coalesce(g.g, 0) g from "
     "(select tip t, to_char(rac_datum, 'YYYY-MM') mes, sum(porez) p from pdvnalog group by 1, 2) p "
     "full join (select case when konto = '47000' then 'I' else 'U' end t, "
     "to_char(case when date_trunc('year', rac_datum) = date_trunc('year', datum) then rac_datum else datum end, "
     "'YYYY-MM') mes, sum(case when konto = '47000' then pot - dug else dug - pot end) g from gknjiga "
     "where konto in ('27000', '27400', '47000') group by 1, 2) g on g.t = p.t and g.mes = p.mes) x "
     "where x.p <> x.g"},
};

QString readersDiffer();

QString brokenInvariants()
{
    QStringList broken;
    for (const auto &inv : kInvariants) {
        const QString r = scalar(QString::fromLatin1(inv[1]));
        if (!r.isEmpty())
            broken << QString::fromLatin1(inv[0]) + u": "_qs + r;
    }
    if (const QString readers = readersDiffer(); !readers.isEmpty())
        broken << readers;
    return broken.join(u"; "_qs);
}

// A reader's statement filled as its window fills it: each parameter a literal, each macro as it
// is (the longer names first, so $KONTO does not eat $KONTOOD).
QString filled(QString sql, QList<std::pair<QString, QString>> values)
{
    std::sort(values.begin(), values.end(), [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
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
    const QString kupci = scalar(u"select konto from ktomodel where entitet='P' and tip='I' and zona='0' and vrsta='R'"_qs);
    const QString dobavljaci = scalar(u"select konto from ktomodel where entitet='P' and tip='U' and zona='0' and vrsta='R'"_qs);
    const QString ledger = u"select coalesce(string_agg(konto || ':' || dug || ':' || pot, ',' order by konto), '') from "
                           "(select konto, sum(dug) dug, sum(pot) pot from gknjiga where kid='001' group by konto) x"_qs;
    const QString all = scalar(ledger);
    for (const QString &column : {u"datum"_qs, u"rac_datum"_qs, u"rac_valuta"_qs}) {
        const QString od = scalar(u"select min(%1)::text from gknjiga where kid='001'"_qs.arg(column));
        const QString d0 = scalar(u"select max(%1)::text from gknjiga where kid='001'"_qs.arg(column));
        const QList<std::pair<QString, QString>> period = {
            {u"$KLIJENT"_qs, u"'001'"_qs}, {u"$OJ"_qs, u"'***'"_qs}, {u"@POLJE"_qs, column},
            {u"$DATUMOD"_qs, lit(od)}, {u"$DATUMDO"_qs, lit(d0)}};
        auto byAccount = period;
        byAccount << std::pair{u"$KONTOOD"_qs, lit(glavna::lowerAccountBound(QString()))}
                  << std::pair{u"$KONTODO"_qs, lit(glavna::upperAccountBound(QString()))};
        const QString shown = scalar(u"select coalesce(string_agg(konto || ':' || dug || ':' || pot, ',' order by konto), '') "
                                     "from ("_qs + filled(glavna::balancesQuery(), byAccount) + u") x"_qs);
        if (shown != all)
            broken << u"inquiry by account (%1): %2 <> %3"_qs.arg(column, shown, all);
        const QStringList accounts = scalar(u"select string_agg(distinct konto, ',') from gknjiga where kid='001' "
                                            "and entitet is not null"_qs).split(u',', Qt::SkipEmptyParts);
        for (const QString &konto : accounts) {
            auto one = period;
            one << std::pair{u"$KONTO"_qs, lit(konto)} << std::pair{u"$ENTITET"_qs, u"'*'"_qs}
                << std::pair{u"$BUFFER"_qs, u"''"_qs} << std::pair{u"@BUFFER"_qs, QString()};
            const QString rows = scalar(u"select coalesce(string_agg(concat_ws(':', e, btrim(sifra), dug, pot), ',' order by e, sifra), '') "
                                        "from ("_qs + filled(glavna::analyticsQuery(), one) + u") x"_qs);
            const QString held = scalar(u"select coalesce(string_agg(concat_ws(':', entitet, btrim(sifra), dug, pot), ',' "
                                        "order by entitet, sifra), '') from (select entitet, sifra, sum(dug) dug, sum(pot) pot "
                                        "from gknjiga where kid='001' and konto=%1 group by entitet, sifra) x"_qs.arg(lit(konto)));
            if (rows != held)
                broken << u"analytics of %1 (%2): %3 <> %4"_qs.arg(konto, column, rows, held);
        }
    }
    // a day past every due date: everything is due, and nothing is left out
    const QString dan = scalar(u"select greatest(max(rac_valuta), max(rac_datum), max(datum))::text from gknjiga where kid='001'"_qs);
    if (!dan.isEmpty()) {
        const QList<std::pair<QString, QString>> p = {{u"$KLIJENT"_qs, u"'001'"_qs}, {u"$KUPCI"_qs, lit(kupci)},
                                                      {u"$DOBAVLJACI"_qs, lit(dobavljaci)}, {u"$DATUM"_qs, lit(dan)}};
        const QString report = u"select concat_ws('|', round(coalesce(sum(priliv) filter (where id = 21), 0), 2), "
                               "round(coalesce(sum(priliv) filter (where id = 22), 0), 2), round(coalesce(sum(priliv) filter (where id in (11, 23)), 0), 2), "
                               "round(coalesce(sum(odliv) filter (where id in (11, 23)), 0), 2), round(coalesce(sum(odliv) filter (where id in (12, 24)), 0), 2)) "
                               "from (("_qs + filled(glavna::liquidityBeforeQuery(), p) + u") union all ("_qs
                               + filled(glavna::liquidityDayQuery(), p) + u")) x"_qs;
        const QString accounts = u"select concat_ws('|', round(coalesce(sum(dug - pot) filter (where konto = '24100'), 0), 2), "
                                 "round(coalesce(sum(dug - pot) filter (where konto = '24300'), 0), 2), "
                                 "round(coalesce(sum(dug - pot) filter (where konto = %1), 0), 2), "
                                 "round(coalesce(sum(pot - dug) filter (where konto = %2), 0), 2), "
                                 "round(coalesce(sum(pot - dug) filter (where konto like '4%' and konto <> %2), 0), 2)) "
                                 "from gknjiga where kid='001'"_qs.arg(lit(kupci), lit(dobavljaci));
        const QString shown = scalar(report), held = scalar(accounts);
        if (shown != held)
            broken << u"liquidity on %1 (bank|cash|customers|suppliers|other): %2 <> %3"_qs.arg(dan, shown, held);
        for (const bool customers : {true, false}) {
            const QString konto = customers ? kupci : dobavljaci;
            const QString side = customers ? u"dug - pot"_qs : u"pot - dug"_qs;
            const QString sql = filled(glavna::agingQuery(customers),
                                       {{u"$KLIJENT"_qs, u"'001'"_qs}, {u"$KONTO"_qs, lit(konto)},
                                        {u"$ENTITET"_qs, u"'P'"_qs}, {u"$DATUM"_qs, lit(dan)}});
            // each row: what is due and not yet due make its balance, the ages what is due
            const QString rows = scalar(u"select coalesce(string_agg(btrim(kod) || ':' || ukupno, ',' order by kod), '') "
                                        "from ("_qs + sql + u") x"_qs);
            const QString split = scalar(u"select string_agg(btrim(kod), ',') from ("_qs + sql
                                         + u") x where nedospelo + dospelo <> ukupno or do30 + do90 + preko90 <> dospelo "
                                           "or nedospelo <> 0"_qs);
            const QString held = scalar(u"select coalesce(string_agg(btrim(sifra) || ':' || s, ',' order by sifra), '') from "
                                        "(select sifra, sum(%1) s from gknjiga where kid='001' and konto=%2 group by sifra "
                                        "having sum(%1) > 0) x"_qs.arg(side, lit(konto)));
            if (rows != held)
                broken << u"aging of %1: %2 <> %3"_qs.arg(konto, rows, held);
            if (!split.isEmpty())
                broken << u"aging of %1, rows that do not add up: %2"_qs.arg(konto, split);
        }
    }
    // the shop's takings are its cash debits, its balance the retail stock account
    const QString kepu = scalar(u"select concat_ws('|', round(coalesce(sum(uplata), 0), 2), round(coalesce(sum(zaduzenje - razduzenje), 0), 2)) "
                                "from kepu where kid='001' and objekat='072'"_qs);
    const QString cash = scalar(u"select concat_ws('|', round(coalesce(sum(g.dug - g.pot) filter (where g.konto = '24300'), 0), 2), "
                                "round(coalesce(sum(g.dug - g.pot) filter (where g.konto = '13410'), 0), 2)) from gknjiga g "
                                "join dokument d on d.kid = g.kid and d.dokid = g.dokid where g.kid='001' "
                                "and (g.konto = '13410' or d.objekat = '072')"_qs);
    if (kepu != cash)
        broken << u"KEPU of the shop (takings|balance): %1 <> %2"_qs.arg(kepu, cash);
    // every posted advance invoice in the advance book, per tariff, its reversals netted in
    const QString book = scalar(u"select coalesce(string_agg(btrim(dokid) || ':' || tarifa || ':' || izn_av, ',' "
                                "order by dokid, tarifa), '') from avans where klijent='001' and vrsta='R' and godina='2025'"_qs);
    const QString invoices = scalar(
        u"select coalesce(string_agg(btrim(dokid) || ':' || tarifa || ':' || s, ',' order by dokid, tarifa), '') from "
        "(select a.dokid, f.tarifa, sum(f.dug) s from dokument a join vd_vid v on v.sifra = a.vd and v.vid = a.vid "
        "join dokument x on x.kid = a.kid and (x.dokid = a.dokid or x.oblik = 'S' and x.lnk_dokid = a.dokid) "
        "join fpromet f on f.kid = x.kid and f.dokid = x.dokid "
        "where a.kid='001' and v.klasa = 'F' and v.vrsta = 'A' and coalesce(btrim(a.lnk_dokid), '') = '' "
        "and a.stt in ('N', 'K') group by 1, 2) y"_qs);
    if (book != invoices)
        broken << u"advance book: %1 <> %2"_qs.arg(book, invoices);
    return broken.join(u"; "_qs);
}

// A reversal nets to zero on every account with its original.
QString reversalResidue(const QString &dokid, const QString &novi)
{
    return scalar(u"select string_agg(konto || ':' || s, ',') from (select konto, sum(dug - pot) s from gknjiga "
                  "where kid='001' and dokid in ('%1', '%2') group by konto having sum(dug - pot) <> 0) x"_qs
                      .arg(dokid, novi));
}

const char *const kFixture =
    "insert into ravnik (sifra, naziv, tip, entitet) values ('13210', 'Roba u magacinu test', 'D', "
    "'M'), "
    " ('13410', 'Roba u radnji test', 'D', 'M'), ('13491', 'Razlika u ceni u radnji test', 'P', "
    "'M'), "
    " ('13471', 'PDV u radnji test', 'P', 'M') on conflict do nothing;"
    "insert into magacini (klijent, sifra, naziv, vrsta, oj, konto, kto_razlike, kto_poreza, "
    "kto_rashoda, maska) values "
    " ('001', '071', 'Veleprodaja test', '2', '000', '13210', '', '', '50110', '000001'),"
    " ('001', '072', 'Radnja test', '1', '000', '13410', '13491', '13471', '50100', '000001');"
    "insert into vd (sifra, naziv, mbroj, klasa) values ('270', 'Interna otpremnica', 'M', 'R') on "
    "conflict do nothing;"
    "insert into vd_vid (sifra, vid, naziv, mbroj, klasa, tip, vrsta, konto, entitet) values "
    " ('270', '0', 'Interna otpremnica', 'M', 'R', 'N', 'R', '', 'M') on conflict do nothing;";

} // namespace

class tst_KnjizenjeStanje : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void demoYearHolds();
    void randomSequenceHolds();
    void averageInDateOrder();
    void shortfallTakesTheCostOfItsReceipt();
    void priceChangeKeepsItsStock();
    void emptyAmountRefused();

private:
    // a header in the fixture; answers its id
    QString header(const QString &object, const QString &vd, const QString &vid, const QString &entitet,
                   const QString &date);
    TestDatabase m_db;
    QRandomGenerator m_rng;
};

void tst_KnjizenjeStanje::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // asOwner()
    prepareSession();
    QVERIFY(exec(u"set search_path to public, root, funkcije, posl2025"_qs));
    QCOMPARE(scalar(u"select count(*) from login('ADMIN','admin')"_qs), u"1"_qs);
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
    return scalar(u"insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, datum, oj) values "
                  "('001', '%1', '%2', '%3', '', '', '%4', '%5', '%6', '000') returning dokid"_qs
                      .arg(object, vd, vid, entitet, sifra, date));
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
    QVERIFY(scalar(u"select sum(pot) from gknjiga where konto='13200' and vd='200'"_qs).toDouble() > 0);
    QVERIFY(scalar(u"select sum(dug) from gknjiga where konto in ('50100', '50110')"_qs).toDouble() > 0);
}

void tst_KnjizenjeStanje::randomSequenceHolds()
{
    m_rng.seed(20250101);
    const QStringList items = {u"000101"_qs, u"000102"_qs, u"000201"_qs};
    QStringList docs;
    auto pick = [&](const QString &where) {
        return scalar(u"select dokid from dokument where kid='001' and (objekat in ('071', '072') or vd in "
                      "('300', '226', '130')) and %1 order by md5(dokid || '%2') limit 1"_qs
                          .arg(where)
                          .arg(m_rng.generate()));
    };
    auto date = [&] { return QDate(2025, 1, 1).addDays(int(m_rng.bounded(300))).toString(Qt::ISODate); };
    for (int step = 0; step < 120; ++step) {
        const int op = int(m_rng.bounded(13));
        const QString &item = items[int(m_rng.bounded(items.size()))];
        const QString qty = QString::number(1 + m_rng.bounded(20));
        const QString price = QString::number(50 + m_rng.bounded(100)) + u".37"_qs;
        QString what;
        if (op <= 1) { // a receipt into either object
            const bool shop = op == 1;
            const QString d = header(shop ? u"072"_qs : u"071"_qs, u"100"_qs, shop ? u"1"_qs : u"2"_qs, u"P"_qs, date());
            QVERIFY(exec(u"insert into rpromet (kid, dokid, magacin, sifra, tip, tarifa, stopa, ulaz, ncena, rabizn, "
                         "pcena) values ('001', '%1', '%2', '%3', 'U', 1, 20, %4, %5, 1.5, %6)"_qs
                             .arg(d, shop ? u"072"_qs : u"071"_qs, item, qty, price,
                                  QString::number(price.toDouble() * 1.7, 'f', 2))));
            what = u"receipt "_qs + d;
        } else if (op == 2) { // an invoice out of the wholesale object
            const QString d = header(u"071"_qs, u"200"_qs, u"2"_qs, u"P"_qs, date());
            QVERIFY(exec(u"insert into rpromet (kid, dokid, magacin, sifra, tip, tarifa, stopa, izlaz, osnovica, "
                         "porez, pcena) values ('001', '%1', '071', '%2', 'I', 1, 20, %3, %4, %4 * 0.2, %4 * 1.2)"_qs
                             .arg(d, item, qty, price)));
            // an invoice dated up to 40 days before it was entered (perhaps last year), due up to
            // 60 days after (perhaps next year); the sequence itself is drawn as before
            QVERIFY(exec(u"update dokument set rac_datum = datum - %2, rac_valuta = datum + %3 where dokid='%1'"_qs
                             .arg(d)
                             .arg(step * 7 % 40)
                             .arg(step * 13 % 60)));
            what = u"invoice "_qs + d;
        } else if (op == 3) { // the shop's day report
            const QString d = header(u"072"_qs, u"252"_qs, u"1"_qs, u"N"_qs, date());
            QVERIFY(exec(u"insert into rpromet (kid, dokid, magacin, sifra, tip, tarifa, stopa, izlaz, osnovica, "
                         "porez, pcena) values ('001', '%1', '072', '%2', 'I', 1, 20, %3, round(%4 / 1.2, 6), "
                         "round(%4 - %4 / 1.2, 6), %4)"_qs.arg(d, item, qty, price)));
            what = u"day report "_qs + d;
        } else if (op == 4) { // a price change in the shop
            const QString d = header(u"072"_qs, u"260"_qs, u"1"_qs, u"N"_qs, date());
            QVERIFY(exec(u"insert into cpromet (kid, dokid, tip, entitet, id, objekat, sifra, trzisna, planska) "
                         "values ('001', '%1', 'N', 'M', '072', '072', '%2', %3, coalesce((select cena from lager "
                         "where kid='001' and magacin='072' and sifra='%2'), 0))"_qs.arg(d, item, price)));
            what = u"price change "_qs + d;
        } else if (op == 5) { // a transfer from the wholesale object to the shop
            const QString d = header(u"071"_qs, u"270"_qs, u"0"_qs, u"M"_qs, date());
            QVERIFY(exec(u"insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, tarifa, stopa, izlaz, ulaz, "
                         "pcena) values ('001', '%1', 1, '071', '%2', 'I', 1, 20, %3, 0, 0), "
                         "('001', '%1', 2, '072', '%2', 'U', 1, 20, 0, %3, %4)"_qs.arg(d, item, qty, price)));
            what = u"transfer "_qs + d;
        } else if (op == 6) { // money and services
            const QString kinds[] = {u"300|0|001"_qs, u"226|0|000"_qs, u"130|0|000"_qs};
            const QStringList k = kinds[m_rng.bounded(3)].split(u'|');
            const QString d = header(k[2], k[0], k[1], u"P"_qs, date());
            // an advance invoice carries the advance as received, as a bank line its sign
            const double amount = price.toDouble() * 10;
            QVERIFY(exec(u"insert into fpromet (kid, dokid, konto, tarifa, stopa, osnovica, pdv, priznat, dug) values "
                         "('001', '%1', '%2', 1, %3, round(%4 / (1 + %3 / 100.0), 2), round(%4 - %4 / (1 + %3 / 100.0), 2), "
                         "round(%4 - %4 / (1 + %3 / 100.0), 2), %4)"_qs
                             .arg(d, k[0] == u"300" ? u"20400"_qs : u"13090"_qs, k[0] == u"300" ? u"0"_qs : u"20"_qs)
                             .arg(amount, 0, 'f', 2)));
            what = u"financial "_qs + d;
        } else if (op == 7 || op == 8) { // a status step
            const QString d = pick(u"stt <> 'K'"_qs);
            if (d.isEmpty())
                continue;
            QVERIFY(exec(u"update dokument set stt = case stt when 'U' then 'N' else 'K' end where dokid='%1'"_qs.arg(d)));
            what = u"step "_qs + d;
        } else if (op == 9) { // a correction of a line not posted for good, posted again as the window does
            const QString d = pick(u"stt <> 'K' and exists (select 1 from rpromet r where r.dokid = dokument.dokid)"_qs);
            if (d.isEmpty())
                continue;
            QVERIFY(exec(u"update rpromet set ulaz = ulaz * 2, izlaz = izlaz * 2 where kid='001' and dokid='%1'"_qs.arg(d)));
            QVERIFY(exec(u"select kontiranje('001', '%1')"_qs.arg(d)));
            what = u"correct "_qs + d;
        } else if (op == 10) { // re-post changes nothing
            const QString d = pick(u"stt <> 'U'"_qs);
            if (d.isEmpty())
                continue;
            const QString before = postings();
            QVERIFY(exec(u"select kontiranje('001', '%1')"_qs.arg(d)));
            QCOMPARE(postings(), before);
            what = u"re-post "_qs + d;
        } else if (op == 11) { // reversal
            // an advance an invoice has taken up is refused, as the user would be
            const QString d = pick(u"stt = 'K' and not storniran and oblik <> 'S' and not exists (select 1 from avans x "
                                   "where x.klijent = dokument.kid and x.vrsta = 'I' and x.dokid = dokument.dokid "
                                   "and x.izn_ko <> 0)"_qs);
            if (d.isEmpty())
                continue;
            const QString novi = scalar(u"select dokument_storno('001', '%1', NULL)"_qs.arg(d));
            QVERIFY(!novi.isEmpty());
            QCOMPARE(reversalResidue(d, novi), QString());
            what = u"reverse "_qs + d;
        } else { // a copy, or a delete of one in entry
            const QString d = pick(u"true"_qs);
            if (d.isEmpty())
                continue;
            const unsigned way = m_rng.bounded(3);
            const QString change = pick(u"stt = 'N' and vd = '260'"_qs);
            if (way == 0) {
                QVERIFY(!scalar(u"select dokument_klon('001', '%1', NULL)"_qs.arg(d)).isEmpty());
                what = u"clone "_qs + d;
            } else if (way == 1 && !change.isEmpty()) { // a price change not posted for good loses a line
                QVERIFY(exec(u"delete from cpromet where kid='001' and dokid='%1' and dokstav = "
                             "(select min(dokstav) from cpromet where kid='001' and dokid='%1')"_qs.arg(change)));
                what = u"delete a line of "_qs + change;
            } else {
                QVERIFY(exec(u"delete from dokument where kid='001' and dokid='%1' and stt='U'"_qs.arg(d)));
                what = u"delete "_qs + d;
            }
        }
        const QString broken = brokenInvariants();
        QVERIFY2(broken.isEmpty(), qPrintable(u"step %1 (%2): %3"_qs.arg(step).arg(what, broken)));
    }
    // The sequence posted every kind of goods document.
    QCOMPARE(scalar(u"select count(distinct vd) from dokument where kid='001' and stt<>'U' and objekat in ('071', '072')"_qs),
             u"5"_qs);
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
    QVERIFY(exec(u"insert into rpromet (kid, dokid, magacin, sifra, tip, ulaz, ncena) values "
                 "('001', '%1', '071', '000101', 'U', 10, 100), ('001', '%2', '071', '000101', 'U', 10, 120)"_qs.arg(a, b)));
    QVERIFY(exec(u"insert into rpromet (kid, dokid, magacin, sifra, tip, izlaz, osnovica, porez, tarifa, stopa) values "
                 "('001', '%1', '071', '000101', 'I', 5, 150, 30, 1, 20)"_qs.arg(s)));
    QVERIFY(exec(u"update dokument set stt='N' where dokid in ('%1', '%2')"_qs.arg(b, s)));
    const QString stock = u"select concat_ws('|', stanje, nabavna, iznos) from lager where kid='001' and magacin='071' "
                          "and sifra='000101'"_qs;
    const QString cogs = u"select sum(dug) from gknjiga where dokid='%1' and konto='50110'"_qs.arg(s);
    // before the older receipt is posted the sale takes what is short: the next receipt covers it
    QCOMPARE(scalar(cogs), u"600"_qs);
    QCOMPARE(scalar(u"select iznos from lager where kid='001' and magacin='071' and sifra='000101'"_qs), u"600"_qs);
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
    auto receipt = [&](const QString &item, const QString &date, const QString &qty, const QString &price) {
        const QString d = header(u"071"_qs, u"100"_qs, u"2"_qs, u"P"_qs, date);
        const bool ok = exec(u"insert into rpromet (kid, dokid, magacin, sifra, tip, ulaz, ncena) values "
                             "('001', '%1', '071', '%2', 'U', %3, %4)"_qs.arg(d, item, qty, price))
                        && exec(u"update dokument set stt='K' where dokid='%1'"_qs.arg(d));
        return ok ? d : QString();
    };
    auto sale = [&](const QString &item, const QString &date, const QString &qty) {
        const QString d = header(u"071"_qs, u"200"_qs, u"2"_qs, u"P"_qs, date);
        const bool ok = exec(u"insert into rpromet (kid, dokid, magacin, sifra, tip, izlaz, osnovica, porez, tarifa, "
                             "stopa) values ('001', '%1', '071', '%2', 'I', %3, 1000, 200, 1, 20)"_qs.arg(d, item, qty))
                        && exec(u"update dokument set stt='K' where dokid='%1'"_qs.arg(d));
        return ok ? d : QString();
    };
    const QString stock = u"select concat_ws('|', stanje, nabavna, iznos) from lager where kid='001' and magacin='071' "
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
    QCOMPARE(scalar(u"select count(*) from rpromet r join dokument d using (kid, dokid) where r.kid='001' "
                    "and r.sifra='000101' and d.datum >= '2025-04-01' and r.lager_cena not between 50 and 150"_qs),
             u"0"_qs);
    const double average = scalar(u"select nabavna from lager where kid='001' and magacin='071' "
                                  "and sifra='000101'"_qs).toDouble();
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
    QVERIFY(asOwner(u"select lager_obracun(array['001', '001']::bpchar[], array['071', '071']::bpchar[], "
                 "array['000101', '000102']::bpchar[], array['2025-01-01', '2025-01-01']::date[], '{}')"_qs));
    QCOMPARE(postings(), before);
    QCOMPARE(massRepostDiffers(), QString());
}

void tst_KnjizenjeStanje::priceChangeKeepsItsStock()
{
    const QString r = header(u"072"_qs, u"100"_qs, u"1"_qs, u"P"_qs, u"2025-04-01"_qs);
    QVERIFY(exec(u"insert into rpromet (kid, dokid, magacin, sifra, tip, tarifa, stopa, ulaz, ncena, pcena) values "
                 "('001', '%1', '072', '000201', 'U', 2, 10, 10, 50, 88)"_qs.arg(r)));
    QVERIFY(exec(u"update dokument set stt='K' where dokid='%1'"_qs.arg(r)));
    const QString c = header(u"072"_qs, u"260"_qs, u"1"_qs, u"N"_qs, u"2025-04-02"_qs);
    QVERIFY(exec(u"insert into cpromet (kid, dokid, tip, entitet, id, objekat, sifra, trzisna, planska) values "
                 "('001', '%1', 'N', 'M', '072', '072', '000201', 99, 88)"_qs.arg(c)));
    QVERIFY(exec(u"update dokument set stt='K' where dokid='%1'"_qs.arg(c)));
    const QString stock = u"select sum(dug - pot) from gknjiga where dokid='%1' and konto='13410'"_qs;
    QCOMPARE(scalar(stock.arg(c)), u"110"_qs);
    QCOMPARE(scalar(u"select concat_ws('|', kolicina, iznos, porez) from cpromet_stanje where dokid='%1'"_qs.arg(c)),
             u"10.000|110.00|10.00"_qs);
    // more stock arrives after: a re-post repeats the stock the change was posted with
    const QString r2 = header(u"072"_qs, u"100"_qs, u"1"_qs, u"P"_qs, u"2025-04-01"_qs);
    QVERIFY(exec(u"insert into rpromet (kid, dokid, magacin, sifra, tip, tarifa, stopa, ulaz, ncena, pcena) values "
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

void tst_KnjizenjeStanje::emptyAmountRefused()
{
    // a status step posts at once, so a line it cannot post stops the step
    QVERIFY(exec(u"create function pg_temp.korak(d text) returns text language plpgsql as $$ "
                 "begin update dokument set stt = 'N' where kid = '001' and dokid = d; return ''; "
                 "exception when others then return sqlerrm; end $$"_qs));
    const QString r = header(u"071"_qs, u"100"_qs, u"2"_qs, u"P"_qs, u"2025-05-01"_qs);
    // an empty amount cannot be stored at all
    QVERIFY(!exec(u"savepoint s; insert into rpromet (kid, dokid, magacin, sifra, tip, ulaz, ncena, rabizn) values "
                  "('001', '%1', '071', '000101', 'U', 10, 100, null)"_qs.arg(r)));
    QVERIFY(exec(u"rollback to savepoint s"_qs));
    const struct {
        const char *object, *vd, *vid, *line, *column, *dokstav;
    } cases[] = {
        {"071", "100", "2", "rpromet (kid, dokid, dokstav, magacin, sifra, tip, ulaz, ncena) values "
                            "('001', '%1', 3, '071', '000101', 'U', 10, 'NaN')", "ncena", "3"},
        {"000", "120", "0", "fpromet (kid, dokid, dokstav, konto, dug, pdv) values "
                            "('001', '%1', 4, '53100', 100, 'Infinity')", "pdv", "4"},
        {"072", "260", "1", "cpromet (kid, dokid, dokstav, objekat, sifra, trzisna, planska) values "
                            "('001', '%1', 2, '072', '000101', 'NaN', 10)", "trzisna", "2"},
    };
    for (const auto &c : cases) {
        const QString d = header(QLatin1String(c.object), QLatin1String(c.vd), QLatin1String(c.vid),
                                 QLatin1String(c.vd) == u"260"_qs ? u"N"_qs : u"P"_qs, u"2025-05-01"_qs);
        QVERIFY(exec(u"insert into "_qs + QString::fromLatin1(c.line).arg(d)));
        QCOMPARE(scalar(u"select pg_temp.korak('%1')"_qs.arg(d)),
                 u"Dokument %1, stavka %2: iznos %3 je prazan ili nije broj."_qs.arg(d, QLatin1String(c.dokstav),
                                                                                     QLatin1String(c.column)));
        QCOMPARE(scalar(u"select stt from dokument where dokid='%1'"_qs.arg(d)), u"U"_qs);
    }
}

QTEST_MAIN(tst_KnjizenjeStanje)
#include "tst_knjizenje_stanje.moc"
