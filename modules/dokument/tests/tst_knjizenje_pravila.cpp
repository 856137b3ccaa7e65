// The posting rules every reader of the ledger depends on: every row has its invoice and due
// date, VAT rows belong to a month, no row on a partner lacks its code, and VAT is worked from
// each tariff's total (the lines only share it out), in both posting paths. Figures are worked by
// hand from the rules in docs/POSTING.md.
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"

using namespace zpv;
using namespace zpv::test;

namespace {

// One document's ledger rows: account:entity:code:debit:credit, in row order.
QString ledger(const QString &dokid)
{
    return scalar(u"select string_agg(concat_ws(':', konto, coalesce(entitet, ''), coalesce(btrim(sifra), ''), dug, pot), ',' order by dokstav) "
                  "from gknjiga where kid='001' and dokid='%1'"_qs.arg(dokid));
}

// One document's VAT rows: tariff:base:VAT:recognised:date.
QString vatRows(const QString &dokid)
{
    return scalar(u"select string_agg(concat_ws(':', tarifa, osnovica, porez, priznat, to_char(rac_datum, 'YYYY-MM-DD')), ',' "
                  "order by tarifa, stopa) from pdvnalog where kid='001' and dokid='%1'"_qs.arg(dokid));
}

// The status step: '' when it went through, else the server's words.
QString step(const QString &dokid, const char *status)
{
    return refused(u"update dokument set stt = '%1' where kid = '001' and dokid = '%2'"_qs.arg(
        QLatin1String(status), dokid));
}

} // namespace

class tst_KnjizenjePravila : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void vatFromTheTariffTotal_data();
    void vatFromTheTariffTotal();
    void datesOnEveryRow();
    void vatOfAnEmptyOrOtherYearInvoiceDate();
    void analyticWithoutCodeRefused_data();
    void analyticWithoutCodeRefused();
    void deletedPriceChangeValuesAgain();
    void priceChangeKeepsItsRate();
    void reversedPairStaysPosted();
    void advanceBookFromPosting();

private:
    QString header(const QString &object, const QString &vd, const QString &vid, const QString &entitet,
                   const QString &sifra, const QString &date, const QString &invoiceDate);
    TestDatabase m_db;
};

void tst_KnjizenjePravila::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

// Each case runs in a transaction that is rolled back: the demo rows stay as they were.
void tst_KnjizenjePravila::init()
{
    QVERIFY(exec(u"begin"_qs));
}

void tst_KnjizenjePravila::cleanup()
{
    exec(u"rollback"_qs);
}

QString tst_KnjizenjePravila::header(const QString &object, const QString &vd, const QString &vid,
                                     const QString &entitet, const QString &sifra, const QString &date,
                                     const QString &invoiceDate)
{
    return scalar(u"insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, datum, rac_datum, oj) "
                  "values ('001', '%1', '%2', '%3', '', '', '%4', '%5', '%6', %7, '000') returning dokid"_qs
                      .arg(object, vd, vid, entitet, sifra, date,
                           invoiceDate.isEmpty() ? u"null"_qs : u"'%1'"_qs.arg(invoiceDate)));
}

void tst_KnjizenjePravila::vatFromTheTariffTotal_data()
{
    QTest::addColumn<QStringList>("head"); // object, kind, sub-kind, entity, code
    QTest::addColumn<QString>("lines");    // an insert of the lines, %1 the document
    QTest::addColumn<QString>("accounts"); // the ledger's rows on these accounts
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("vat");
    // 3 x 99.99 = 299.97 with VAT; VAT round(299.97 x 20 / 120, 2) = 50.00 (not 3 x 16.67 = 50.01),
    // base 249.97; the lines' shares 16.67, 33.33 - 16.67 = 16.66, 50.00 - 33.33 = 16.67.
    QTest::newRow("incoming invoice: three lines of 99.99 at 20 %")
        << QStringList{u"000"_qs, u"120"_qs, u"0"_qs, u"P"_qs, u"00015"_qs}
        << u"insert into fpromet (kid, dokid, dokstav, konto, tarifa, stopa, osnovica, pdv, priznat, dug) "
           "select '001', '%1', n, case when n = 2 then '53100' else '53300' end, 1, 20, 83.32, 16.67, 16.67, 99.99 "
           "from generate_series(1, 3) n"_qs
        << u"53100,53300,27000,43500"_qs
        << u"53100:::83.33:0.00,53300:::166.64:0.00,27000:F:1:50.00:0.00,43500:P:00015:0.00:299.97"_qs
        << u"1:249.97:50.00:50.00"_qs;
    // One line recognises less than its VAT: the recognised VAT is the lines' 10.00 + 0.00 shared
    // by their amounts 120.00 and 120.00: 5.00 and 5.00.
    QTest::newRow("incoming invoice: VAT recognised in part")
        << QStringList{u"000"_qs, u"120"_qs, u"0"_qs, u"P"_qs, u"00015"_qs}
        << u"insert into fpromet (kid, dokid, dokstav, konto, tarifa, stopa, osnovica, pdv, priznat, dug) values "
           "('001', '%1', 1, '53300', 1, 20, 100, 20, 10, 120), ('001', '%1', 2, '53300', 1, 20, 100, 20, 0, 120)"_qs
        << u"53300,27000,43500"_qs << u"53300:::200.00:0.00,27000:F:1:40.00:0.00,43500:P:00015:0.00:240.00"_qs
        << u"1:200.00:40.00:10.00"_qs;
    // The register took 99.99: the cash is debited 99.99, VAT round(99.99 x 20 / 120, 2) = 16.67,
    // revenue 99.99 - 16.67 = 83.32 (line by line 83.33 + 16.67 = 100.00) on the shop's goods
    // revenue 60200.
    QTest::newRow("shop day report: one piece at 99.99")
        << QStringList{u"002"_qs, u"252"_qs, u"1"_qs, u"N"_qs, QString()}
        << u"insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, tarifa, stopa, izlaz, "
           u"osnovica, porez, "
           "pcena) values ('001', '%1', 1, '002', '000101', 'I', 1, 20, 1, 83.325, 16.665, 99.99)"_qs
        << u"24300,60200,47000"_qs
        << u"24300:N::99.99:0.00,60200:::0.00:83.32,47000:F:1:0.00:16.67"_qs
        << u"1:83.32:16.67:16.67"_qs;
    // Net prices: 3 x 33.33 = 99.99, VAT round(99.99 x 20 / 100, 2) = 20.00 (line by line 3
    // x 6.67), the customer 119.99; the revenue on the wholesale object's goods revenue 60210.
    QTest::newRow("invoice: three pieces at 33.33 net")
        << QStringList{u"001"_qs, u"200"_qs, u"2"_qs, u"P"_qs, u"00012"_qs}
        << u"insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, tarifa, stopa, izlaz, "
           u"osnovica, porez, "
           "pcena) select '001', '%1', n, '001', '000101', 'I', 1, 20, 1, 33.33, 6.666, 40.00 "
           "from generate_series(1, 3) n"_qs
        << u"20400,60210,47000"_qs
        << u"20400:P:00012:119.99:0.00,60210:::0.00:99.99,47000:F:1:0.00:20.00"_qs
        << u"1:99.99:20.00:20.00"_qs;
    // Two tariffs: 2 x 49.99 at 20 % (VAT round(99.98 x 0.2, 2) = 20.00) and 1 x 10.05 at 10 %
    // (1.01 of 1.005); each tariff its own VAT row, the tariff its analytic.
    QTest::newRow("invoice: two tariffs")
        << QStringList{u"001"_qs, u"200"_qs, u"2"_qs, u"P"_qs, u"00012"_qs}
        << u"insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, tarifa, stopa, izlaz, "
           u"osnovica, porez, "
           "pcena) values ('001', '%1', 1, '001', '000101', 'I', 1, 20, 2, 49.99, 9.998, 59.99), "
           "('001', '%1', 2, '001', '000201', 'I', 2, 10, 1, 10.05, 1.005, 11.06)"_qs
        << u"20400,60210,47000"_qs
        << u"20400:P:00012:131.04:0.00,60210:::0.00:110.03,47000:F:1:0.00:20.00,47000:F:2:0.00:1.01"_qs
        << u"1:99.98:20.00:20.00,2:10.05:1.01:1.01"_qs;
    // A receipt: 3 x 33.33 purchase value 99.99, input VAT 20.00, the supplier 119.99.
    QTest::newRow("receipt: three pieces at 33.33")
        << QStringList{u"001"_qs, u"100"_qs, u"2"_qs, u"P"_qs, u"00001"_qs}
        << u"insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, tarifa, stopa, ulaz, ncena, rabizn, "
           "pcena) select '001', '%1', n, '001', '000101', 'U', 1, 20, 1, 33.33, 0, 50 from generate_series(1, 3) n"_qs
        << u"27000,43500"_qs << u"27000:F:1:20.00:0.00,43500:P:00001:0.00:119.99"_qs << u"1:99.99:20.00:20.00"_qs;
}

void tst_KnjizenjePravila::vatFromTheTariffTotal()
{
    QFETCH(QStringList, head);
    QFETCH(QString, lines);
    QFETCH(QString, accounts);
    QFETCH(QString, rows);
    QFETCH(QString, vat);
    const QString d = header(head[0], head[1], head[2], head[3], head[4], u"2025-06-10"_qs, u"2025-06-09"_qs);
    QVERIFY(!d.isEmpty());
    QVERIFY(exec(lines.arg(d)));
    QCOMPARE(step(d, "N"), QString());
    const QString only = u"select string_agg(concat_ws(':', konto, coalesce(entitet, ''), coalesce(btrim(sifra), ''), dug, pot), ',' order by "
                         "dokstav) from gknjiga where kid='001' and dokid='%1' and konto = any('{%2}'::text[])"_qs
                             .arg(d, accounts);
    QCOMPARE(scalar(only), rows);
    QCOMPARE(scalar(u"select string_agg(concat_ws(':', tarifa, osnovica, porez, priznat), ',' order by tarifa) "
                    "from pdvnalog where kid='001' and dokid='%1'"_qs.arg(d)),
             vat);
    QCOMPARE(scalar(u"select (sum(dug) = sum(pot))::text from gknjiga where dokid='%1'"_qs.arg(d)), u"true"_qs);
    // The mass re-post writes the same rows.
    const QString each = ledger(d) + u"#"_qs + vatRows(d);
    QVERIFY(exec(u"delete from gknjiga where dokid='%1'; delete from pdvnalog where dokid='%1'"_qs.arg(d)));
    QCOMPARE(scalar(u"select count(*) from kontiranje_vise('001', array['%1', '000120000001'])"_qs.arg(d)), u"2"_qs);
    QCOMPARE(ledger(d) + u"#"_qs + vatRows(d), each);
}

void tst_KnjizenjePravila::datesOnEveryRow()
{
    QVERIFY(exec(u"update fpromet set rac_valuta = '2025-03-10' where kid='001' and dokid='001300000001' "
                 "and dokstav = 1"_qs));
    QVERIFY(exec(u"select count(kontiranje(kid, dokid)) from dokument where stt in ('N', 'K')"_qs));
    QCOMPARE(scalar(u"select count(*) from gknjiga where rac_datum is null or rac_valuta is null"_qs), u"0"_qs);
    const QString dates = u"select string_agg(distinct concat_ws(':', konto, to_char(rac_datum, 'YYYY-MM-DD'), to_char(rac_valuta, 'YYYY-MM-DD')), ',') "
                          "from gknjiga where kid='001' and dokid='%1'"_qs;
    // The opening balance has no invoice date: its date, 2.1.2025, on every row.
    QCOMPARE(scalar(dates.arg(u"001001000001"_qs)),
             u"13200:2025-01-02:2025-01-02,30900:2025-01-02:2025-01-02"_qs);
    // An invoice keeps its own dates.
    QCOMPARE(scalar(u"select string_agg(distinct concat_ws(':', to_char(rac_datum, 'YYYY-MM-DD'), to_char(rac_valuta, 'YYYY-MM-DD')), ',') from gknjiga "
                    "where dokid='001200000001'"_qs),
             u"2025-01-20:2025-02-04"_qs);
    // The bank statement (4.2.2025, no due date): the line with its own due date keeps it.
    QCOMPARE(scalar(dates.arg(u"001300000001"_qs)),
             u"20400:2025-02-04:2025-03-10,24100:2025-02-04:2025-02-04,43500:2025-02-04:2025-02-04,"
             "55300:2025-02-04:2025-02-04"_qs);
    // The mass re-post dates them alike.
    const QString before = scalar(u"select string_agg(concat_ws(':', dokid, dokstav, rac_datum, rac_valuta), ',' "
                                  "order by dokid, dokstav) from gknjiga"_qs);
    QVERIFY(exec(u"delete from gknjiga"_qs));
    QVERIFY(exec(u"select count(*) from (select kontiranje_vise(kid, array_agg(dokid::text)) from dokument "
                 "where stt in ('N', 'K') group by kid) x"_qs));
    QCOMPARE(scalar(u"select string_agg(concat_ws(':', dokid, dokstav, rac_datum, rac_valuta), ',' "
                    "order by dokid, dokstav) from gknjiga"_qs),
             before);
}

void tst_KnjizenjePravila::vatOfAnEmptyOrOtherYearInvoiceDate()
{
    const QString line = u"insert into fpromet (kid, dokid, dokstav, konto, tarifa, stopa, osnovica, pdv, priznat, dug) "
                         "values ('001', '%1', 1, '53300', 1, 20, 10000, 2000, 2000, 12000)"_qs;
    struct Case {
        QString invoiceDate, ledgerDate, vatDate;
    };
    // entered 15.3.2025: no invoice date, an invoice of 28.12.2024, one of 10.3.2025
    const Case cases[] = {{QString(), u"2025-03-15"_qs, u"2025-03-15"_qs},
                          {u"2024-12-28"_qs, u"2024-12-28"_qs, u"2025-03-15"_qs},
                          {u"2025-03-10"_qs, u"2025-03-10"_qs, u"2025-03-10"_qs}};
    for (const Case &c : cases) {
        const QString d = header(u"000"_qs, u"120"_qs, u"0"_qs, u"P"_qs, u"00015"_qs, u"2025-03-15"_qs, c.invoiceDate);
        QVERIFY(exec(line.arg(d)));
        QCOMPARE(step(d, "N"), QString());
        QCOMPARE(scalar(u"select string_agg(distinct to_char(rac_datum, 'YYYY-MM-DD'), ',') from gknjiga where dokid='%1'"_qs.arg(d)),
                 c.ledgerDate);
        QCOMPARE(vatRows(d), u"1:10000.00:2000.00:2000.00:%1"_qs.arg(c.vatDate));
        // so the VAT book of March holds its 2,000.00 of input VAT
        QCOMPARE(scalar(u"select sum(porez)::text from pdvnalog where dokid='%1' and tip='U' "
                        "and rac_datum between '2025-03-01' and '2025-03-31'"_qs.arg(d)),
                 u"2000.00"_qs);
        // the mass re-post writes the VAT row again with the same date
        QVERIFY(exec(u"delete from pdvnalog where dokid='%1'"_qs.arg(d)));
        QVERIFY(exec(u"select count(*) from kontiranje_vise('001', array['%1'])"_qs.arg(d)));
        QCOMPARE(vatRows(d), u"1:10000.00:2000.00:2000.00:%1"_qs.arg(c.vatDate));
    }
}

void tst_KnjizenjePravila::analyticWithoutCodeRefused_data()
{
    QTest::addColumn<QString>("change"); // a change of the demo's bank statement or a new invoice
    QTest::addColumn<QString>("message");
    QTest::newRow("payment of a partner without a code")
        << u"update fpromet set sifra = '' where dokid = '001300000001' and dokstav = 1"_qs
        << u"Dokument 001300000001, stavka 1: konto 20400 ima analitiku \"P\" bez šifre."_qs;
    QTest::newRow("line of an employee without a code")
        << u"update fpromet set entitet = 'R', sifra = '' where dokid = '001300000001' and dokstav = 3"_qs
        << u"Dokument 001300000001, stavka 3: konto 55300 ima analitiku \"R\" bez šifre."_qs;
    QTest::newRow("the line takes the document's empty code")
        << u"update fpromet set sifra = null where dokid = '001300000001' and dokstav = 2"_qs
        << u"Dokument 001300000001, stavka 2: konto 43500 ima analitiku \"P\" bez šifre."_qs;
    QTest::newRow("the own firm needs no code")
        << u"update fpromet set entitet = 'I', sifra = '' where dokid = '001300000001' and dokstav = 3"_qs << QString();
    QTest::newRow("a line of nothing needs no code")
        << u"insert into fpromet (kid, dokid, dokstav, konto, entitet, sifra, dug) "
           "values ('001', '001300000001', 4, '20400', 'P', '', 0)"_qs
        << QString();
    // an invoice's customer without a code: its third ledger row, after the stock and its cost
    QTest::newRow("invoice to a customer without a code")
        << u"insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, tarifa, stopa, izlaz, osnovica, porez, pcena) "
           "values ('001', '001200000005', 1, '001', '000101', 'I', 1, 20, 1, 100, 20, 120)"_qs
        << u"Dokument 001200000005, stavka 3: konto 20400 ima analitiku \"P\" bez šifre."_qs;
}

void tst_KnjizenjePravila::analyticWithoutCodeRefused()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    const QString invoice = header(u"001"_qs, u"200"_qs, u"2"_qs, u"P"_qs, QString(), u"2025-06-10"_qs, QString());
    QCOMPARE(invoice, u"001200000005"_qs);
    QVERIFY(exec(change));
    const bool statement = !change.contains(u"rpromet"_qs);
    if (statement) {
        // the statement in "N" posted again, alone and by the mass re-post
        QCOMPARE(refused(u"select kontiranje('001', '001300000001')"_qs), message);
        QCOMPARE(
            refused(u"select kontiranje_vise('001', array['001300000001', '001200000001'])"_qs),
            message);
        QVERIFY(exec(u"update dokument set stt = 'U' where dokid = '001300000001'"_qs));
    }
    // the status step is refused with the message and leaves the document in entry
    const QString d = statement ? u"001300000001"_qs : invoice;
    QCOMPARE(step(d, "N"), message);
    QCOMPARE(scalar(u"select stt from dokument where dokid='%1'"_qs.arg(d)), message.isEmpty() ? u"N"_qs : u"U"_qs);
}

// What the shop (object 002, its stock on 13400 at selling prices) holds of item 000105, which
// the demo never had: a receipt of 10 pieces on 1.3.2025 to sell at 100.00.
static const char *const kShopReceipt =
    "insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, tarifa, stopa, ulaz, ncena, rabizn, pcena) "
    "values ('001', '%1', 1, '002', '000105', 'U', 1, 20, 10, 60, 0, 100)";

void tst_KnjizenjePravila::deletedPriceChangeValuesAgain()
{
    const QString r = header(u"002"_qs, u"100"_qs, u"1"_qs, u"P"_qs, u"00001"_qs, u"2025-03-01"_qs, u"2025-03-01"_qs);
    QVERIFY(exec(QString::fromLatin1(kShopReceipt).arg(r)));
    QCOMPARE(step(r, "K"), QString());
    const QString held = u"select iznos::text from lager where kid='001' and magacin='002' and sifra='000105'"_qs;
    const QString shop = u"select sum(dug - pot)::text from gknjiga where kid='001' and konto='13400'"_qs;
    QCOMPARE(scalar(held), u"1000.00"_qs);
    const QString ledger0 = scalar(shop);
    for (const bool wholeDocument : {false, true}) {
        // 100.00 -> 112.00 on 10 pieces: +120.00 held and on 13400
        const QString c = header(u"002"_qs, u"260"_qs, u"1"_qs, u"N"_qs, QString(), u"2025-03-10"_qs, QString());
        QVERIFY(exec(u"insert into cpromet (kid, dokid, dokstav, tip, entitet, id, objekat, sifra, trzisna, planska) "
                     "values ('001', '%1', 1, 'N', 'M', '002', '002', '000105', 112, 100)"_qs.arg(c)));
        QCOMPARE(step(c, "N"), QString());
        QCOMPARE(scalar(held), u"1120.00"_qs);
        QCOMPARE(scalar(u"select ((%1)::numeric - %2)::text"_qs.arg(shop, ledger0)), u"120.00"_qs);
        // deleted, the change is gone from the stock held and from the ledger
        if (wholeDocument)
            QVERIFY(exec(u"select * from funkcije.dokument_brisi('001', '002', '260', array['%1'])"_qs.arg(c.right(6))));
        else
            QVERIFY(exec(u"delete from cpromet where dokid='%1'"_qs.arg(c)));
        QCOMPARE(scalar(held), u"1000.00"_qs);
        QCOMPARE(scalar(shop), ledger0);
        QCOMPARE(scalar(u"select count(*) from gknjiga where dokid='%1'"_qs.arg(c)), u"0"_qs);
    }
}

void tst_KnjizenjePravila::priceChangeKeepsItsRate()
{
    const QString r = header(u"002"_qs, u"100"_qs, u"1"_qs, u"P"_qs, u"00001"_qs, u"2025-03-01"_qs, u"2025-03-01"_qs);
    QVERIFY(exec(QString::fromLatin1(kShopReceipt).arg(r)));
    QCOMPARE(step(r, "K"), QString());
    // +12.00 on 10 pieces = 120.00, VAT in it at 20 %: round(120 x 20 / 120, 2) = 20.00
    const QString c = header(u"002"_qs, u"260"_qs, u"1"_qs, u"N"_qs, QString(), u"2025-03-10"_qs, QString());
    QVERIFY(exec(u"insert into cpromet (kid, dokid, dokstav, tip, entitet, id, objekat, sifra, trzisna, planska) "
                 "values ('001', '%1', 1, 'N', 'M', '002', '002', '000105', 112, 100)"_qs.arg(c)));
    QCOMPARE(step(c, "N"), QString());
    const QString vat = u"select sum(pot)::text from gknjiga where dokid='%1' and konto='13440'"_qs.arg(c);
    QCOMPARE(scalar(vat), u"20.00"_qs);
    // Later the tariff's rate becomes 10 % and a July line of the item carries it: posting the
    // March change again keeps 20.00 (at 10 % it would be 10.91).
    QVERIFY(exec(u"update tarife set stopa = 10 where sifra = 1"_qs));
    const QString j = header(u"002"_qs, u"100"_qs, u"1"_qs, u"P"_qs, u"00001"_qs, u"2025-07-01"_qs, u"2025-07-01"_qs);
    QVERIFY(exec(u"insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, tarifa, stopa, ulaz, ncena, "
                 "rabizn, pcena) values ('001', '%1', 1, '002', '000105', 'U', 1, 10, 1, 60, 0, 112)"_qs.arg(j)));
    QCOMPARE(step(j, "N"), QString());
    QVERIFY(exec(u"select kontiranje('001', '%1')"_qs.arg(c)));
    QCOMPARE(scalar(vat), u"20.00"_qs);
    QVERIFY(exec(u"select count(*) from kontiranje_vise('001', array['%1'])"_qs.arg(c)));
    QCOMPARE(scalar(vat), u"20.00"_qs);
    // A change first posted now, dated in March, takes the rate valid in March.
    const QString c2 = header(u"002"_qs, u"260"_qs, u"1"_qs, u"N"_qs, QString(), u"2025-03-12"_qs, QString());
    QVERIFY(exec(u"insert into cpromet (kid, dokid, dokstav, tip, entitet, id, objekat, sifra, trzisna, planska) "
                 "values ('001', '%1', 1, 'N', 'M', '002', '002', '000105', 124, 112)"_qs.arg(c2)));
    QCOMPARE(step(c2, "N"), QString());
    QCOMPARE(scalar(u"select sum(pot)::text from gknjiga where dokid='%1' and konto='13440'"_qs.arg(c2)), u"20.00"_qs);
}

void tst_KnjizenjePravila::reversedPairStaysPosted()
{
    const QString novi = scalar(u"select dokument_storno('001', '001200000001', NULL)"_qs);
    QVERIFY(!novi.isEmpty());
    const struct {
        QString dokid, change, what;
    } cases[] = {{u"001200000001"_qs, u"stt = 'N'"_qs, u"storniran"_qs},
                 {u"001200000001"_qs, u"stt = 'U'"_qs, u"storniran"_qs},
                 {u"001200000001"_qs, u"storniran = false"_qs, u"storniran"_qs},
                 {novi, u"stt = 'N'"_qs, u"storno drugog dokumenta"_qs},
                 {novi, u"oblik = 'O'"_qs, u"storno drugog dokumenta"_qs}};
    for (const auto &c : cases) {
        QCOMPARE(
            refused(
                u"update dokument set %1 where kid='001' and dokid='%2'"_qs.arg(c.change, c.dokid)),
            u"Dokument %1-%2-%3 je %4: ostaje proknjižen (status \"K\"), ispravlja se novim stornom."_qs
                .arg(c.dokid.left(3), c.dokid.mid(3, 3), c.dokid.mid(6), c.what));
    }
    // the pair still nets to zero on every account
    QCOMPARE(scalar(u"select count(*) from (select konto from gknjiga where dokid in ('001200000001', '%1') "
                    "group by konto having sum(dug - pot) <> 0) x"_qs.arg(novi)),
             u"0"_qs);
    // the reversal itself may be reversed, and a document not reversed still moves back
    QVERIFY(!scalar(u"select dokument_storno('001', '%1', NULL)"_qs.arg(novi)).isEmpty());
    QCOMPARE(step(u"002252000001"_qs, "N"), QString());
}

// The advance book's rows come from posting: an advance received from Beta of 2 x 99.99 at 20 %
// and 50.00 at 10 %, taken up in part by an invoice, then reversed. Per tariff: gross 199.98,
// VAT round(199.98 x 20 / 120, 2) = 33.33, base 166.65; gross 50.00, VAT round(50 x 10 / 110, 2)
// = 4.55, base 45.45.
void tst_KnjizenjePravila::advanceBookFromPosting()
{
    const QString book =
        u"select coalesce(string_agg(concat_ws(':', tip, partner, tarifa, izn_av, osn_av, pdv_av, "
        "to_char(rac_datum, 'YYYY-MM-DD')), ',' order by tarifa), '') from avans "
        "where klijent='001' and vrsta='R' and dokid='%1'"_qs;
    const QString a = header(u"000"_qs, u"226"_qs, u"0"_qs, u"P"_qs, u"00012"_qs, u"2025-06-10"_qs,
                             u"2025-06-10"_qs);
    QVERIFY(!a.isEmpty());
    QVERIFY(exec(u"insert into fpromet (kid, dokid, dokstav, konto, tarifa, stopa, osnovica, pdv, "
                 u"priznat, dug) values "
                 "('001', '%1', 1, '43000', 1, 20, 83.33, 16.66, 16.66, 99.99), "
                 "('001', '%1', 2, '43000', 1, 20, 83.33, 16.66, 16.66, 99.99), "
                 "('001', '%1', 3, '43000', 2, 10, 45.45, 4.55, 4.55, 50.00)"_qs.arg(a)));
    QCOMPARE(scalar(book.arg(a)), QString());
    QCOMPARE(step(a, "N"), QString());
    QCOMPARE(scalar(book.arg(a)),
             u"I:00012:1:199.98:166.65:33.33:2025-06-10,I:00012:2:50.00:45.45:4.55:2025-06-10"_qs);
    // Beta owes the whole (its payment closes it); the advance account takes the base, the
    // output VAT each tariff's.
    QCOMPARE(
        ledger(a),
        u"43000:::0.00:212.10,47000:F:1:0.00:33.33,47000:F:2:0.00:4.55,20400:P:00012:249.98:0.00"_qs);
    QCOMPARE(vatRows(a), u"1:166.65:33.33:33.33:2025-06-10,2:45.45:4.55:4.55:2025-06-10"_qs);

    // A line changed and posted again by the mass path: the rows are replaced, 55.00 at 10 %
    // is VAT 5.00 and base 50.00.
    QVERIFY(exec(
        u"update fpromet set dug = 55 where kid='001' and dokid='%1' and dokstav = 3"_qs.arg(a)));
    QCOMPARE(scalar(u"select count(*) from kontiranje_vise('001', array['%1'])"_qs.arg(a)),
             u"1"_qs);
    QCOMPARE(scalar(book.arg(a)),
             u"I:00012:1:199.98:166.65:33.33:2025-06-10,I:00012:2:55.00:50.00:5.00:2025-06-10"_qs);

    // Taken up by the March invoice as the advance window does: 100.00 at 20 % and 25.00 at
    // 10 %, on a deduction document attached to the invoice with the amounts negated. Its VAT
    // gives back round(100 x 20 / 120, 2) = 16.67 and round(25 x 10 / 110, 2) = 2.27; it adds
    // nothing to the book, whose remainder is 254.98 - 125.00 = 129.98.
    const QString b = header(u"000"_qs, u"226"_qs, u"0"_qs, u"P"_qs, u"00012"_qs, u"2025-06-20"_qs,
                             u"2025-06-20"_qs);
    QVERIFY(exec(
        u"update dokument set lnk_dokid = '001200000004' where kid='001' and dokid='%1'; "
        "insert into fpromet (kid, dokid, dokstav, konto, entitet, sifra, tarifa, stopa, osnovica, "
        "pdv, priznat, dug) values "
        "('001', '%1', 1, null, 'F', '1', 1, 20, -100*100/120.0, -100*20/120.0, -100*20/120.0, "
        "-100), "
        "('001', '%1', 2, null, 'F', '2', 2, 10, -25*100/110.0, -25*10/110.0, -25*10/110.0, -25); "
        "insert into avans (klijent, partner, tip, vrsta, godina, dokid, tarifa, lnk_godina, "
        "lnk_dokid, lnk_avans, "
        "rac_broj, rac_datum, izn_ko) values "
        "('001', '00012', 'I', 'I', '2025', '%2', 1, '2025', '001200000004', '%1', '000004', "
        "'2025-03-20', 100), "
        "('001', '00012', 'I', 'I', '2025', '%2', 2, '2025', '001200000004', '%1', '000004', '2025-03-20', 25)"_qs
            .arg(b, a)));
    QCOMPARE(step(b, "N"), QString());
    QCOMPARE(scalar(book.arg(b)), QString());
    QCOMPARE(
        scalar(u"select sum(izn_av) - sum(izn_ko) from avans where klijent='001' and dokid='%1'"_qs
                   .arg(a)),
        u"129.98"_qs);
    QCOMPARE(vatRows(b), u"1:-83.33:-16.67:-16.67:2025-06-20,2:-22.73:-2.27:-2.27:2025-06-20"_qs);
    QCOMPARE(
        ledger(b),
        u"43000:::0.00:-106.06,47000:F:1:0.00:-16.67,47000:F:2:0.00:-2.27,20400:P:00012:-125.00:0.00"_qs);
    // Left on the VAT per tariff: 33.33 - 16.67 = 16.66 and 5.00 - 2.27 = 2.73.
    QCOMPARE(
        scalar(u"select string_agg(concat_ws(':', tarifa, s), ',' order by tarifa) from (select "
               u"tarifa, sum(porez) as s "
               "from pdvnalog where kid='001' and dokid in ('%1', '%2') group by tarifa) x"_qs.arg(
                   a, b)),
        u"1:16.66,2:2.73"_qs);

    // Posted while the invoice still takes 125.00 of it, the advance cannot be reversed: the
    // book would hold more taken up than advanced.
    QCOMPARE(step(a, "K"), QString());
    QCOMPARE(
        refused(u"select dokument_storno('001', '%1', NULL)"_qs.arg(a)),
        u"Avansni račun %1-%2-%3 je iskorišćen u dokumentu 2025/001-200-000004: prvo uklonite avans iz tog dokumenta."_qs
            .arg(a.left(3), a.mid(3, 3), a.mid(6)));
    QCOMPARE(
        scalar(u"select storniran::text from dokument where kid='001' and dokid='%1'"_qs.arg(a)),
        u"false"_qs);

    // The take-up undone and the advance reversed: the reversal nets into the advance's rows.
    QVERIFY(exec(
        u"delete from avans where lnk_avans='%1'; delete from dokument where kid='001' and dokid='%1'"_qs
            .arg(b)));
    const QString s = scalar(u"select dokument_storno('001', '%1', NULL)"_qs.arg(a));
    QVERIFY(!s.isEmpty());
    QCOMPARE(scalar(book.arg(a)),
             u"I:00012:1:0.00:0.00:0.00:2025-06-10,I:00012:2:0.00:0.00:0.00:2025-06-10"_qs);
    QCOMPARE(scalar(book.arg(s)), QString());

    // Moved back to entry it has none; posted again, deleted, none.
    const QString c =
        header(u"000"_qs, u"226"_qs, u"0"_qs, u"P"_qs, u"00012"_qs, u"2025-07-01"_qs, QString());
    QVERIFY(exec(u"insert into fpromet (kid, dokid, dokstav, konto, tarifa, stopa, osnovica, pdv, "
                 u"priznat, dug) values "
                 "('001', '%1', 1, '43000', 1, 20, 100, 20, 20, 120)"_qs.arg(c)));
    QCOMPARE(step(c, "N"), QString());
    QCOMPARE(scalar(book.arg(c)), u"I:00012:1:120.00:100.00:20.00:2025-07-01"_qs);
    QCOMPARE(step(c, "U"), QString());
    QCOMPARE(scalar(book.arg(c)), QString());
    QCOMPARE(step(c, "N"), QString());
    QVERIFY(exec(u"delete from dokument where kid='001' and dokid='%1'"_qs.arg(c)));
    QCOMPARE(scalar(book.arg(c)), QString());
}

QTEST_MAIN(tst_KnjizenjePravila)
#include "tst_knjizenje_pravila.moc"
