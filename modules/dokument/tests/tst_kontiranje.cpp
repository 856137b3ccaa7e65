// The server's posting, reversal and cloning on the demo firm's documents of every kind class:
// the ledger and VAT rows each kind writes, balance, re-posting that changes nothing, a mass
// re-post that fails as a whole, reversal only of posted documents, copies in every status,
// and the stock and price rows the goods lines keep.
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"

using namespace zpv;
using namespace zpv::test;

namespace {

// Every document of a defined kind out of entry, posted again.
const QString kPostAll = QStringLiteral("select kontiranje(kid, dokid) from dokument d where stt in ('N', 'K') "
                                        "and exists (select 1 from vd_vid v where v.sifra=d.vd and v.vid=d.vid)");

// Every ledger and VAT row of the documents, without row ids: equal texts, equal postings.
QString postings(const QString &where = u"true"_qs)
{
    return scalar(u"select md5(coalesce((select string_agg(concat_ws('|', kid, dokid, dokstav, konto, entitet, "
                  "sifra, dug, pot, stt), ',' order by kid, dokid, dokstav) from gknjiga where %1), '') || '#' || "
                  "coalesce((select string_agg(concat_ws('|', kid, dokid, tip, tarifa, konto, osnovica, porez, "
                  "priznat, stt), ',' order by kid, dokid, tip, tarifa) from pdvnalog where %1), ''))"_qs.arg(where));
}

QString lager(const QString &object, const QString &item, const QString &columns)
{
    return scalar(u"select concat_ws('|', %3) from lager where kid='001' and magacin='%1' and sifra='%2'"_qs
                      .arg(object, item, columns));
}

} // namespace

class tst_Kontiranje : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void chartHasEveryPostedAccount();
    void postingsOfEachKind_data();
    void postingsOfEachKind();
    void everyDocumentBalanced();
    void demoMoneyStandsInDebit();
    void repostChangesNothing();
    void documentInEntryHasNoPostings();
    void massRepostAllOrNothing();
    void missingAccountFails();
    void reversal_data();
    void reversal();
    void reversalNegates();
    void journalEntryPostsItsLines();
    void journalEntryRefusals_data();
    void journalEntryRefusals();
    void cloneInEveryStatus_data();
    void cloneInEveryStatus();
    void stockAndPriceHistory();
    void deleteTakesPostings();
    void ownerFilled();

private:
    TestDatabase m_db;
};

void tst_Kontiranje::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // injected faults
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

// Every account the demo's ledgers carry, or its objects, kinds and accounts post to, is in the
// chart with a name: the ledger's reports never show a bare number.
void tst_Kontiranje::chartHasEveryPostedAccount()
{
    const QString missing = scalar(
        u"select coalesce(string_agg(distinct k, ' ' order by k), '') from ("
        "select konto from posl2024.gknjiga union select konto from posl2025.gknjiga "
        "union select konto from posl2025.fpromet union select konto from magacini "
        "union select kto_poreza from magacini union select kto_razlike from magacini "
        "union select kto_prihoda from magacini union select kto_rashoda from magacini "
        "union select konto from vd_vid union select konto from tekuci) q(k) "
        "where coalesce(btrim(k), '') <> '' and not exists "
        "(select 1 from ravnik r where r.sifra = q.k and btrim(r.naziv) <> '')"_qs);
    QCOMPARE(missing, QString());
}

// Each case runs in a transaction that is rolled back: the demo rows stay as they were.
void tst_Kontiranje::init()
{
    QVERIFY(exec(u"begin"_qs));
}

void tst_Kontiranje::cleanup()
{
    exec(u"rollback"_qs);
}

void tst_Kontiranje::postingsOfEachKind_data()
{
    QTest::addColumn<QString>("dokid");
    QTest::addColumn<QString>("konto");
    QTest::addColumn<QString>("amounts"); // debit|credit on the account
    QTest::addColumn<QString>("vat");     // direction|base|tax of the VAT rows, "" for none
    QTest::newRow("receipt: stock at purchase value") << u"001100000001"_qs << u"13200"_qs
                                                       << u"250122.50|0.00"_qs << u"U|250122.50|48608.50"_qs;
    QTest::newRow("receipt: supplier") << u"001100000001"_qs << u"43500"_qs << u"0.00|298731.00"_qs
                                       << u"U|250122.50|48608.50"_qs;
    QTest::newRow("opening stock: no VAT") << u"001001000001"_qs << u"30900"_qs << u"0.00|37800.00"_qs << QString();
    QTest::newRow("invoice: customer") << u"001200000001"_qs << u"20400"_qs << u"69015.00|0.00"_qs
                                       << u"I|58250.00|10765.00"_qs;
    QTest::newRow("invoice: the object's goods revenue")
        << u"001200000001"_qs << u"60210"_qs << u"0.00|58250.00"_qs << u"I|58250.00|10765.00"_qs;
    QTest::newRow("shop day report: money") << u"002252000001"_qs << u"24300"_qs << u"4123.80|0.00"_qs
                                            << u"I|3569.67|554.13"_qs;
    QTest::newRow("incoming invoice: line account") << u"000120000001"_qs << u"53300"_qs << u"50000.00|0.00"_qs
                                                    << u"U|50000.00|10000.00"_qs;
    QTest::newRow("incoming invoice: input VAT") << u"000120000001"_qs << u"27000"_qs << u"10000.00|0.00"_qs
                                                 << u"U|50000.00|10000.00"_qs;
    QTest::newRow("advance to supplier: negated") << u"000126000001"_qs << u"43500"_qs << u"0.00|-20000.00"_qs
                                                  << u"U|-16666.67|-3333.33"_qs;
    QTest::newRow("customer advance: negated") << u"000226000001"_qs << u"47000"_qs << u"0.00|-2500.00"_qs
                                               << u"I|-12500.00|-2500.00"_qs;
    QTest::newRow("transport cost on 13090") << u"000130000001"_qs << u"13090"_qs << u"10000.00|0.00"_qs
                                             << u"U|10000.00|2000.00"_qs;
    QTest::newRow("customs cost on 13090") << u"000131000001"_qs << u"13090"_qs << u"8450.00|0.00"_qs
                                           << u"U|8450.00|0.00"_qs;
    QTest::newRow("insurance cost on 13090") << u"000132000001"_qs << u"13090"_qs << u"2100.00|0.00"_qs
                                             << u"U|2100.00|0.00"_qs;
    QTest::newRow("bank statement: bank") << u"001300000001"_qs << u"24100"_qs << u"0.00|13350.00"_qs << QString();
    QTest::newRow("bank statement: customer paid") << u"001300000001"_qs << u"20400"_qs << u"0.00|35000.00"_qs
                                                   << QString();
    QTest::newRow("cash payout") << u"003340000001"_qs << u"24300"_qs << u"0.00|12500.00"_qs << QString();
}

void tst_Kontiranje::postingsOfEachKind()
{
    QFETCH(QString, dokid);
    QFETCH(QString, konto);
    QFETCH(QString, amounts);
    QFETCH(QString, vat);
    QCOMPARE(scalar(u"select kontiranje('001', '%1')::text"_qs.arg(dokid)), u"true"_qs);
    QCOMPARE(scalar(u"select sum(dug) || '|' || sum(pot) from gknjiga where kid='001' and dokid='%1' "
                    "and konto='%2'"_qs.arg(dokid, konto)),
             amounts);
    QCOMPARE(scalar(u"select string_agg(distinct tip, ',') || '|' || sum(osnovica) || '|' || sum(porez) "
                    "from pdvnalog where kid='001' and dokid='%1'"_qs.arg(dokid)),
             vat);
    // The rows carry the document's status; the header its totals.
    QCOMPARE(scalar(u"select count(*) from gknjiga g join dokument d using (kid, dokid) where g.kid='001' "
                    "and g.dokid='%1' and g.stt is distinct from d.stt"_qs.arg(dokid)),
             u"0"_qs);
    QCOMPARE(scalar(u"select (d.dug = s.dug and d.pot = s.pot and d.saldo = 0)::text from dokument d, "
                    "(select sum(dug) dug, sum(pot) pot from gknjiga where kid='001' and dokid='%1') s "
                    "where d.kid='001' and d.dokid='%1'"_qs.arg(dokid)),
             u"true"_qs);
}

void tst_Kontiranje::everyDocumentBalanced()
{
    QVERIFY(exec(kPostAll));
    // Every class of kind that has documents out of entry posted something, and balanced.
    QCOMPARE(scalar(u"select string_agg(distinct v.klasa, '' order by v.klasa) from dokument d "
                    "join vd_vid v on v.sifra=d.vd and v.vid=d.vid where d.stt in ('N','K') "
                    "and exists (select 1 from gknjiga g where g.kid=d.kid and g.dokid=d.dokid)"_qs),
             u"CFR"_qs);
    QCOMPARE(scalar(u"select count(*) from dokument d where d.stt in ('N','K') and d.vd in (select sifra from vd_vid) and not exists "
                    "(select 1 from gknjiga g where g.kid=d.kid and g.dokid=d.dokid) and (exists (select 1 from rpromet r "
                    "where r.kid=d.kid and r.dokid=d.dokid) or exists (select 1 from fpromet f where f.kid=d.kid and "
                    "f.dokid=d.dokid) or exists (select 1 from cpromet c where c.kid=d.kid and c.dokid=d.dokid))"_qs),
             u"0"_qs);
    QCOMPARE(scalar(u"select count(*) from (select 1 from gknjiga group by kid, dokid "
                    "having sum(dug) <> sum(pot)) x"_qs),
             u"0"_qs);
    // The price change debits the shop's stock and credits its price differences and the VAT
    // the selling price includes, for each of its two items.
    QCOMPARE(scalar(u"select string_agg(konto || ':' || (dug > 0)::text || (pot > 0)::text, ',' order by dokstav) "
                    "from gknjiga where dokid='002260000001'"_qs),
             u"13400:truefalse,13490:falsetrue,13440:falsetrue,13400:truefalse,13490:falsetrue,13440:falsetrue"_qs);
}

// The first firm's trial balance holds its bank and its cash desk in debit, as a firm's books
// can: the opening statement brings 250,000.00 into the bank and takes 80,000.00 of it to the
// cash desk; the year's statement pays out 48,350.00 and takes in 35,000.00, the payouts take
// 60,500.00 in cash and the shop's takings bring 10,094.50. Bank 250,000 - 80,000 - 48,350 +
// 35,000 = 156,650.00; cash 80,000 + 10,094.50 - 60,500 = 29,594.50.
void tst_Kontiranje::demoMoneyStandsInDebit()
{
    QCOMPARE(
        scalar(u"select string_agg(konto || ':' || s, ' ' order by konto) from (select konto, "
               u"sum(dug - pot) as s "
               "from gknjiga where kid='001' and konto in ('24100', '24300') group by konto) x"_qs),
        u"24100:156650.00 24300:29594.50"_qs);
}

void tst_Kontiranje::repostChangesNothing()
{
    QVERIFY(exec(kPostAll));
    const QString before = postings();
    const QString rows = scalar(u"select count(*) from gknjiga"_qs);
    QVERIFY(exec(kPostAll));
    QCOMPARE(postings(), before);
    QCOMPARE(scalar(u"select count(*) from gknjiga"_qs), rows);
}

void tst_Kontiranje::documentInEntryHasNoPostings()
{
    // Rows left from before the document went back to entry go; none are written.
    QVERIFY(exec(u"select kontiranje('001', '001100000002')"_qs));
    QVERIFY(exec(u"update dokument set stt='U' where dokid='001100000002'"_qs));
    QCOMPARE(scalar(u"select kontiranje('001', '001100000002')::text"_qs), u"false"_qs);
    QCOMPARE(scalar(u"select count(*) from gknjiga where dokid='001100000002'"_qs), u"0"_qs);
    QCOMPARE(scalar(u"select count(*) from pdvnalog where dokid='001100000002'"_qs), u"0"_qs);
    QCOMPARE(scalar(u"select dug || '|' || pot from dokument where dokid='001100000002'"_qs), u"0.00|0.00"_qs);
    // A document that is not there is an error.
    QVERIFY(!refused(u"select kontiranje('001', '001100999999')"_qs).isEmpty());
}

void tst_Kontiranje::massRepostAllOrNothing()
{
    exec(u"rollback"_qs); // this case commits: the failure must undo a real statement
    QVERIFY(exec(kPostAll));
    QVERIFY(exec(u"update gknjiga set dug = dug + 1, pot = pot + 1 where dokid='001100000001' and dokstav=1"_qs));
    const QString before = postings();
    // The fifth document the statement posts fails.
    QVERIFY(exec(u"create temporary sequence n; create function pg_temp.kvar() returns trigger language plpgsql as "
                 "$$ begin if new.dokstav = 1 and nextval('n') = 5 then raise exception 'kvar'; end if; "
                 "return new; end $$; create trigger kvar before insert on gknjiga for each row "
                 "execute function pg_temp.kvar()"_qs));
    QVERIFY(!refused(kPostAll + u" order by dokid"_qs).isEmpty());
    QVERIFY(exec(u"select zpv_test_ddl('drop trigger kvar on gknjiga'); drop sequence n"_qs));
    QCOMPARE(postings(), before);
    // Without the fault the same statement posts them all.
    QVERIFY(exec(kPostAll));
    QVERIFY(postings() != before);
    QVERIFY(exec(u"begin"_qs));
}

void tst_Kontiranje::missingAccountFails()
{
    // Without a model row for the counterpart the document cannot be posted.
    QVERIFY(exec(u"delete from ktomodel where entitet='P' and tip='U'"_qs));
    QVERIFY(!refused(u"select kontiranje('001', '000120000001')"_qs).isEmpty());
}

void tst_Kontiranje::reversal_data()
{
    QTest::addColumn<QString>("dokid");
    QTest::addColumn<bool>("reversed");
    QTest::newRow("posted receipt") << u"001100000001"_qs << true;
    QTest::newRow("posted invoice") << u"001200000001"_qs << true;
    QTest::newRow("posted advance") << u"000126000001"_qs << true;
    QTest::newRow("posted price change") << u"002260000001"_qs << true;
    QTest::newRow("not posted") << u"001100000002"_qs << false;
    QTest::newRow("in entry") << u"001100000003"_qs << false;
    QTest::newRow("missing") << u"001100999999"_qs << false;
}

void tst_Kontiranje::reversal()
{
    QFETCH(QString, dokid);
    QFETCH(bool, reversed);
    const QString count = scalar(u"select count(*) from dokument"_qs);
    const QString novi = scalar(u"select dokument_storno('001', '%1', NULL)"_qs.arg(dokid));
    QCOMPARE(!novi.isEmpty(), reversed);
    if (!reversed) {
        QCOMPARE(scalar(u"select count(*) from dokument"_qs), count);
        return;
    }
    QCOMPARE(novi.left(6), dokid.left(6));
    QCOMPARE(scalar(u"select concat_ws('|', stt, oblik, lnk_dokid, info) from dokument where dokid='%1'"_qs.arg(novi)),
             u"K|S|%1|Storno dokumenta %2-%3-%4"_qs.arg(dokid, dokid.left(3), dokid.mid(3, 3), dokid.mid(6)));
    QCOMPARE(scalar(u"select storniran::text from dokument where dokid='%1'"_qs.arg(dokid)), u"true"_qs);
    // Once reversed, never again.
    QCOMPARE(scalar(u"select dokument_storno('001', '%1', 'opet')"_qs.arg(dokid)), QString());
}

void tst_Kontiranje::reversalNegates()
{
    QVERIFY(exec(kPostAll));
    for (const QString &dokid : {u"001100000001"_qs, u"000120000001"_qs, u"000226000001"_qs}) {
        const QString novi = scalar(u"select dokument_storno('001', '%1', 'Povrat')"_qs.arg(dokid));
        QVERIFY(!novi.isEmpty());
        QCOMPARE(scalar(u"select info from dokument where dokid='%1'"_qs.arg(novi)), u"Povrat"_qs);
        // Lines, ledger and VAT rows are the original's with the signs turned.
        for (const QString &sum : {u"select sum(ulaz - izlaz) from rpromet where dokid="_qs,
                                   u"select sum(dug) from fpromet where dokid="_qs,
                                   u"select sum(dug) from gknjiga where dokid="_qs,
                                   u"select sum(pot) from gknjiga where dokid="_qs,
                                   u"select sum(porez) from pdvnalog where dokid="_qs})
            QVERIFY2(scalar(u"select (coalesce((%1'%3'), 0) = -coalesce((%1'%2'), 0))::text"_qs.arg(sum, dokid, novi))
                         == u"true"_qs,
                     qPrintable(sum + dokid));
        const QString accounts = u"select string_agg(distinct konto, ',') from gknjiga where dokid='%1'"_qs;
        QCOMPARE(scalar(accounts.arg(novi)), scalar(accounts.arg(dokid)));
    }
}

// The journal entry of firm 003 (its opening of 01.01.2025): each line is its ledger row with
// its own analytic, invoice number and dates (an empty one the document's), posted alike one by
// one and in a mass re-post, and reversed as any document, the invoice data kept.
void tst_Kontiranje::journalEntryPostsItsLines()
{
    const QString id = u"000900000001"_qs;
    const QString rows =
        u"select string_agg(concat_ws(' ', konto, entitet, btrim(sifra), rac_broj, "
        u"to_char(rac_datum, 'DD.MM.YYYY'), to_char(rac_valuta, 'DD.MM.YYYY'), dug, pot), "
        u"' | ' order by dokstav) from gknjiga where kid='003' and dokid='%1'"_qs;
    const QString opening = u"24100 T 001  01.01.2025 01.01.2025 150000.00 0.00 | "
                            u"43500 P 00002 R-118/2024 20.12.2024 19.01.2025 0.00 36000.00 | "
                            u"30900  01.01.2025 01.01.2025 0.00 114000.00"_qs;
    QCOMPARE(scalar(rows.arg(id)), opening);
    QVERIFY(exec(u"delete from gknjiga where kid='003' and dokid='%1'"_qs.arg(id)));
    QCOMPARE(
        scalar(
            u"select string_agg(dokid||':'||knjizen, ',') from kontiranje_vise('003', array['%1'])"_qs
                .arg(id)),
        id + u":true"_qs);
    QCOMPARE(scalar(rows.arg(id)), opening);
    QCOMPARE(
        scalar(
            u"select concat_ws(' ', dug, pot, saldo) from dokument where kid='003' and dokid='%1'"_qs
                .arg(id)),
        u"150000.00 150000.00 0.00"_qs);
    // Final, then reversed: the same rows with the amounts on their sides negated.
    QCOMPARE(scalar(u"select promenjen::text from dokument_stt('003', '%1', 'N')"_qs.arg(id)),
             u"true"_qs);
    const QString storno = scalar(u"select dokument_storno('003', '%1', NULL)"_qs.arg(id));
    QCOMPARE(storno, u"000900000002"_qs);
    QCOMPARE(scalar(rows.arg(storno)),
             u"24100 T 001  01.01.2025 01.01.2025 -150000.00 0.00 | "
             u"43500 P 00002 R-118/2024 20.12.2024 19.01.2025 0.00 -36000.00 | "
             u"30900  01.01.2025 01.01.2025 0.00 -114000.00"_qs);
    QCOMPARE(
        scalar(u"select sum(dug)||' '||sum(pot) from gknjiga where kid='003' and konto='43500'"_qs),
        u"0.00 0.00"_qs);
}

// What a journal entry's lines must hold, said by the posting with the line it is about.
void tst_Kontiranje::journalEntryRefusals_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("said");
    QTest::newRow("unbalanced")
        << u"update fpromet set dug=-113000 where dokstav=3"_qs
        << u"Dokument 000900000001: duguje 150000.00 i potražuje 149000.00 se ne slažu."_qs;
    QTest::newRow("no account") << u"update fpromet set konto='' where dokstav=3"_qs
                                << u"Dokument 000900000001, stavka 3: konto nije upisan."_qs;
    QTest::newRow("partner without code")
        << u"update fpromet set sifra='' where dokstav=2"_qs
        << u"Dokument 000900000001, stavka 2: konto 43500 ima analitiku \"P\" bez šifre."_qs;
}

void tst_Kontiranje::journalEntryRefusals()
{
    QFETCH(QString, change);
    QFETCH(QString, said);
    QVERIFY(exec(change + u" and kid='003' and dokid='000900000001'"_qs));
    const QString refused = m_db.refused(u"select kontiranje('003', '000900000001')"_qs);
    QVERIFY2(refused.contains(said), qPrintable(refused));
}

void tst_Kontiranje::cloneInEveryStatus_data()
{
    QTest::addColumn<QString>("dokid");
    QTest::addColumn<QString>("table");
    QTest::newRow("posted receipt") << u"001100000001"_qs << u"rpromet"_qs;
    QTest::newRow("receipt not posted") << u"001100000002"_qs << u"rpromet"_qs;
    QTest::newRow("receipt in entry") << u"001100000003"_qs << u"rpromet"_qs;
    QTest::newRow("posted statement") << u"001300000001"_qs << u"fpromet"_qs;
    QTest::newRow("price change") << u"002260000001"_qs << u"cpromet"_qs;
}

void tst_Kontiranje::cloneInEveryStatus()
{
    QFETCH(QString, dokid);
    QFETCH(QString, table);
    const QString next = scalar(u"select lpad((max(broj)::int + 1)::text, 6, '0') from dokument "
                                "where kid='001' and objekat='%1' and vd='%2'"_qs.arg(dokid.left(3), dokid.mid(3, 3)));
    const QString novi = scalar(u"select dokument_klon('001', '%1', NULL)"_qs.arg(dokid));
    QCOMPARE(novi, dokid.left(6) + next);
    QCOMPARE(scalar(u"select concat_ws('|', stt, oblik, storniran, lnk_dokid) from dokument where dokid='%1'"_qs.arg(novi)),
             scalar(u"select concat_ws('|', 'U', 'O', false, lnk_dokid) from dokument where dokid='%1'"_qs.arg(dokid)));
    const QString lines = u"select count(*) || '|' || string_agg(dokstav::text, ',' order by dokstav) from %1 "
                          "where kid='001' and dokid='%2'"_qs;
    QCOMPARE(scalar(lines.arg(table, novi)), scalar(lines.arg(table, dokid)));
    QCOMPARE(scalar(u"select count(*) from gknjiga where dokid='%1'"_qs.arg(novi)), u"0"_qs);
    QCOMPARE(scalar(u"select dokument_klon('001', '001100999999', NULL)"_qs), QString());
}

void tst_Kontiranje::stockAndPriceHistory()
{
    // Item 000105 in object 001: a new receipt of 10 at 50 less 10% to sell at 99.
    const QString was = lager(u"001"_qs, u"000105"_qs, u"coalesce(knj_stanje, 0), coalesce(rez_stanje, 0)"_qs);
    QCOMPARE(was, u"0.000|40.000"_qs); // receipt 2 is not posted
    QVERIFY(exec(
        u"insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, datum) values "
        "('001', '001', '100', '2', '', '', 'P', '00001', '2025-06-01')"_qs));
    const QString dokid = u"001100000004"_qs;
    QVERIFY(exec(u"insert into rpromet (kid, dokid, magacin, sifra, tip, ulaz, ncena, rabizn, pcena) values "
                 "('001', '%1', '001', '000105', 'U', 10, 50, 5, 99)"_qs.arg(dokid)));
    // lines of a document in entry hold stock but no value yet
    QCOMPARE(lager(u"001"_qs, u"000105"_qs, u"knj_stanje, rez_stanje, stanje, nabavna, iznos"_qs),
             u"0.000|50.000|50.000|780.00|31200.00"_qs);
    // The price history has the new price beside the one it replaces; the object's price
    // changes when the receipt is posted.
    const QString oldPrice = lager(u"001"_qs, u"000105"_qs, u"coalesce(cena, 0)::numeric(15,2)"_qs);
    QCOMPARE(scalar(u"select concat_ws('|', tip, stt, trzisna, planska) from cpromet where dokid='%1'"_qs.arg(dokid)),
             u"R|U|99.00|%1"_qs.arg(oldPrice));
    QVERIFY(exec(u"update dokument set stt='N' where dokid='%1'"_qs.arg(dokid)));
    QCOMPARE(lager(u"001"_qs, u"000105"_qs, u"knj_stanje, rez_stanje"_qs), u"0.000|50.000"_qs);
    QVERIFY(exec(u"update dokument set stt='K' where dokid='%1'"_qs.arg(dokid)));
    QCOMPARE(lager(u"001"_qs, u"000105"_qs, u"knj_stanje, knj_ulaz, rez_stanje, stanje, cena"_qs),
             u"10.000|10.000|40.000|50.000|99.00"_qs);
    QCOMPARE(scalar(u"select stt from rpromet where dokid='%1'"_qs.arg(dokid)), u"K"_qs);
    // An invoice line takes stock out; deleting it puts it back.
    QVERIFY(exec(u"insert into rpromet (kid, dokid, magacin, sifra, tip, izlaz, osnovica, porez, pcena) values "
                 "('001', '001200000003', '001', '000105', 'I', 4, 90, 18, 108)"_qs));
    QCOMPARE(lager(u"001"_qs, u"000105"_qs, u"rez_izlaz, stanje"_qs), u"4.000|46.000"_qs);
    QVERIFY(exec(u"delete from rpromet where dokid='001200000003' and sifra='000105'"_qs));
    QCOMPARE(lager(u"001"_qs, u"000105"_qs, u"rez_izlaz, stanje"_qs), u"0.000|50.000"_qs);
    // A price change takes effect when posted; its reversal gives the old price back.
    QVERIFY(
        exec(u"insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, datum) values "
             "('001', '001', '260', '2', '', '', 'N', '2025-06-02')"_qs));
    QVERIFY(exec(u"insert into cpromet (kid, dokid, tip, entitet, id, objekat, sifra, trzisna, planska) values "
                 "('001', '001260000001', 'N', 'M', '001', '001', '000105', 89, 99)"_qs));
    QCOMPARE(lager(u"001"_qs, u"000105"_qs, u"cena"_qs), u"99.00"_qs);
    QVERIFY(exec(u"update dokument set stt='K' where dokid='001260000001'"_qs));
    QCOMPARE(lager(u"001"_qs, u"000105"_qs, u"cena"_qs), u"89.00"_qs);
    QVERIFY(!scalar(u"select dokument_storno('001', '001260000001', NULL)"_qs).isEmpty());
    QCOMPARE(lager(u"001"_qs, u"000105"_qs, u"cena"_qs), u"99.00"_qs);
    // Reversing the posted receipt takes its quantity out of the booked stock.
    QVERIFY(!scalar(u"select dokument_storno('001', '%1', NULL)"_qs.arg(dokid)).isEmpty());
    QCOMPARE(lager(u"001"_qs, u"000105"_qs, u"knj_stanje, stanje"_qs), u"0.000|40.000"_qs);
}

void tst_Kontiranje::deleteTakesPostings()
{
    QVERIFY(exec(u"select kontiranje('001', '001100000002')"_qs));
    QVERIFY(scalar(u"select count(*) from pdvnalog where dokid='001100000002'"_qs).toInt() > 0);
    QCOMPARE(scalar(u"select count(*) from funkcije.dokument_brisi('001', '001', '100', array['000001', '000002'])"
                    " where obrisano = 1 and zadrzano = 1"_qs),
             u"1"_qs);
    for (const char *table : {"dokument", "rpromet", "gknjiga", "pdvnalog", "cpromet"})
        QCOMPARE(scalar(u"select count(*) from %1 where dokid='001100000002'"_qs.arg(QLatin1String(table))), u"0"_qs);
    // The posted one is kept with its postings.
    QVERIFY(scalar(u"select count(*) from gknjiga where dokid='001100000001'"_qs).toInt() > 0);
    QCOMPARE(lager(u"001"_qs, u"000105"_qs, u"rez_stanje"_qs), u"0.000"_qs);
}

void tst_Kontiranje::ownerFilled()
{
    QVERIFY(exec(u"insert into dokument (kid, objekat, vd, vid, broj, dokid, owner_id, "
                 u"owner_stamp, datum) values "
                 "('001', '001', '100', '2', '', '', null, null, '2025-06-01')"_qs));
    QCOMPARE(scalar(u"select (owner_id = log() and owner_stamp is not null)::text from dokument "
                    "where dokid='001100000004'"_qs),
             u"true"_qs);
}

QTEST_MAIN(tst_Kontiranje)
#include "tst_kontiranje.moc"
