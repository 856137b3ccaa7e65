// The books on the server, over the demo year after every demo document was posted: they agree
// with the ledger and VAT rows the posting wrote, follow every later posting, reversal and step
// back into entry, keep an audit of each KEPU correction and deletion, and refuse every write
// the workstation must not make.
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/pgquery.h"
#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"

using namespace zpv;
using namespace zpv::test;

namespace {

// Every book row of the year, without row ids: equal texts, equal books.
const QString kBooks = QStringLiteral(
    "select md5(coalesce((select string_agg(concat_ws('|', kid, objekat, tip, datum, dokid, zaduzenje, "
    "razduzenje, uplata), ',' order by kid, dokid, objekat, tip) from kepu), '') || '#' || "
    "coalesce((select string_agg(p::text, ',' order by p.kid, p.dokid) from pk1 p), ''))");

// Shops whose KEPU balance differs from their stock account in the ledger: "firm/object kepu
// ledger", one per line; empty when every shop agrees.
const QString kKepuAgainstLedger = QStringLiteral(
    "select coalesce(string_agg(m.klijent || '/' || m.sifra || ' ' || k.saldo || ' ' || g.saldo, E'\\n'), '') "
    "from magacini m "
    "cross join lateral (select coalesce(sum(zaduzenje - razduzenje), 0) as saldo from kepu "
    "                    where kid = m.klijent and objekat = m.sifra) k "
    "cross join lateral (select coalesce(sum(dug - pot), 0) as saldo from gknjiga "
    "                    where kid = m.klijent and konto = m.konto) g "
    "where m.vrsta = '1' and k.saldo <> g.saldo");

QList<ServerAttack> attacks()
{
    using A = ServerAttack;
    const QString kepu = rowsDigest(QStringLiteral("posl2025.kepu"));
    const QString pk1 = rowsDigest(QStringLiteral("posl2025.pk1"));
    const QString audit = QStringLiteral("select count(*) || '/' || coalesce(max(korisnik), '') "
                                         "from posl2025.kepu_promena");
    return {
        {"a KEPU row made by hand", A::Everyone, A::Write,
         "insert into posl2025.kepu (kid, objekat, dokid, zaduzenje) values ('001', '002', '002999999999', 1)",
         kepu, "-"},
        {"a KEPU row moved to another document", A::Everyone, A::Write,
         "update posl2025.kepu set dokid = '000000000000'", kepu, "-"},
        {"a PK-1 row rewritten", A::Everyone, A::Write, "update posl2025.pk1 set kol_8 = 0", pk1, "-"},
        {"the PK-1 book emptied", A::Everyone, A::Write, "delete from posl2025.pk1", pk1, "-"},
        {"the KEPU audit erased", A::Everyone, A::Write, "delete from posl2025.kepu_promena", audit, "-"},
        {"an audit row put in another user's name", A::Everyone, A::Write,
         "update posl2025.kepu_promena set korisnik = '15'", audit, "-"},
        // the mark a posting holds while it writes keeps the triggers from writing the books
        {"the books switched off by a posting's mark", A::Everyone, A::Write,
         "insert into zastita.knjige_odlozene values (pg_current_xact_id())",
         "select count(*) from zastita.knjige_odlozene", "-"},
        {"a posting's mark taken by a direct call", A::Everyone, A::Write, "select zastita.knjige_odlozi()",
         "select count(*) from zastita.knjige_odlozene", "-"},
        {"books rebuilt by a direct call", A::Everyone, A::Write,
         "select funkcije.knjige_obnovi('posl2025', array['001']::bpchar[], array['002252000001']::bpchar[])",
         kepu, "-"},
        {"the books' rules changed", A::Everyone, A::Write,
         "update root.knjiga_pravilo set predznak = -predznak where knjiga = 'KEPU'",
         "select string_agg(predznak::text, ',' order by kolona, izvor, strana) from root.knjiga_pravilo",
         "", "select bool_and(predznak = -1) from root.knjiga_pravilo where knjiga = 'KEPU'"},
    };
}

} // namespace

class tst_KnjigeServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void kepuBalanceIsTheShopsStockAccount();
    void vatRowsAgreeWithTheLedger();
    void journalDocumentsBalance();
    void advanceRemaindersAreTheAdvanceAccounts();
    void pk1ColumnsFollowTheirRules_data();
    void pk1ColumnsFollowTheirRules();
    void booksFollowPosting();
    void postingWritesTheBooks();
    void massRepostMendsTheBooks_data();
    void massRepostMendsTheBooks();
    void kepuCorrectionsAreAudited();
    void massRepostKeepsRightBooksAndCorrections();
    void attacksAreRefused();

private:
    TestDatabase m_db;
};

void tst_KnjigeServer::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // the mass re-post's work tables
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

// Each case runs in a transaction that is rolled back: the demo rows stay as they were.
void tst_KnjigeServer::init()
{
    QVERIFY(exec(u"begin"_qs));
}

void tst_KnjigeServer::cleanup()
{
    exec(u"rollback"_qs);
}

// The shop's book at selling prices is its stock account: the demo shop 002 holds 3,026.50
// after its receipt, two days of takings and a price change.
void tst_KnjigeServer::kepuBalanceIsTheShopsStockAccount()
{
    QCOMPARE(scalar(u"select sum(zaduzenje - razduzenje) from kepu where kid='001' and objekat='002'"_qs),
             u"3026.5"_qs);
    QCOMPARE(scalar(kKepuAgainstLedger), QString());
    // Every shop line of a posted goods document is in the book once, on its item type.
    QCOMPARE(scalar(u"select count(*) from kepu k where not exists (select 1 from dokument d "
                    "where d.kid=k.kid and d.dokid=k.dokid and d.stt in ('N','K'))"_qs),
             u"0"_qs);
    QCOMPARE(scalar(u"select count(*) from (select kid, dokid, objekat, tip from kepu "
                    "group by 1, 2, 3, 4 having count(*) > 1) x"_qs),
             u"0"_qs);
    // Day reports' takings are the shop's payments.
    QCOMPARE(scalar(u"select sum(uplata) from kepu where kid='001' and vd in ('252','253')"_qs),
             scalar(u"select sum(razduzenje) from kepu where kid='001' and vd in ('252','253')"_qs));
}

// The VAT rows are what the ledger's VAT accounts hold, per account; per tariff the posted
// rows are what the VAT book lists.
void tst_KnjigeServer::vatRowsAgreeWithTheLedger()
{
    QCOMPARE(scalar(u"select coalesce(string_agg(konto || ' ' || porez || ' ' || saldo, ','), '') from "
                    "(select n.kid, n.konto, sum(n.porez) as porez, (select sum(case when n.tip = 'U' "
                    "then dug - pot else pot - dug end) from gknjiga g where g.kid = n.kid and g.konto = n.konto) "
                    "as saldo from pdvnalog n group by n.kid, n.konto, n.tip) x where porez <> saldo"_qs),
             QString());
    // input and output VAT, and the compensation paid to farmers
    QCOMPARE(scalar(u"select count(distinct konto) from pdvnalog where kid='001'"_qs), u"3"_qs);
    // The book's base leaves out advances' base ("A"); its VAT is every posted row's. The Arilje
    // purchase point adds its crates (120 x 85.00 = 10,200.00 at 20 %: 2,040.00 to U1) and a
    // purchase list of 30 kg at 380.000 with 8 % (11,400.00: 844.44 compensation on 10,555.56
    // to U3) to the rows of the demo's other documents, and the service invoice of 30.12.2024
    // entered in January (12,000.00 at 20 %: 10,000.00 and 2,000.00 to U1).
    QCOMPARE(
        scalar(u"select string_agg(tip || tarifa || ':' || osnovica || '/' || porez, ',' order by "
               u"tip, tarifa) "
               "from (select tip, tarifa, sum(case when vrsta <> 'A' then osnovica else 0 end) as "
               "osnovica, "
               "sum(porez) as porez from pdvnalog where kid='001' and stt='K' group by 1, 2) x"_qs),
        u"I1:52216.67/13943.33,I2:10448.00/1590.25,U0:11600.50/0.00,U1:320162.50/"
        u"60699.17,U2:14160.00/1416.00,"
        "U3:72888.71/5831.09"_qs);
}

// Every posted document balances: its header's debit and credit are its ledger rows'.
void tst_KnjigeServer::journalDocumentsBalance()
{
    QCOMPARE(scalar(u"select count(*) from dokument d where d.stt='K' and (d.dug <> d.pot or d.dug <> "
                    "(select coalesce(sum(dug), 0) from gknjiga g where g.kid=d.kid and g.dokid=d.dokid))"_qs),
             u"0"_qs);
    QCOMPARE(
        scalar(u"select count(*) from dokument d join vd_vid v on v.sifra=d.vd and v.vid=d.vid "
               "where d.kid='001' and d.stt='K' and v.model<>''"_qs),
        u"33"_qs); // the demo's 28 and its service invoice of the year before, Arilje's crate
                   // receipt, purchase list and packaging list, and the opening bank statement
}

// What is left of each customer's advances is what the advance documents' own rows (the
// advances account and their VAT, its tariff the analytic; not the customer's) still hold.
void tst_KnjigeServer::advanceRemaindersAreTheAdvanceAccounts()
{
    QCOMPARE(scalar(u"select coalesce(string_agg(a.partner || ' ' || a.ostatak || ' ' || coalesce(g.saldo, 0), ','), '') "
                    "from (select klijent, partner, sum(izn_av) - sum(izn_ko) as ostatak from avans "
                    "where tip = 'I' group by 1, 2) a "
                    "left join (select d.kid, d.sifra, sum(g.pot - g.dug) as saldo from gknjiga g "
                    "join dokument d using (kid, dokid) join vd_vid v on v.sifra = d.vd and v.vid = d.vid "
                    "where v.vrsta = 'A' and v.tip = 'I' and coalesce(g.entitet, 'F') = 'F' group by 1, 2) g "
                    "on g.kid = a.klijent and g.sifra = a.partner where a.ostatak <> coalesce(g.saldo, 0)"_qs),
             QString());
    QCOMPARE(scalar(u"select sum(izn_av) - sum(izn_ko) from avans where klijent='001' and partner='00012'"_qs),
             u"27000"_qs);
}

void tst_KnjigeServer::pk1ColumnsFollowTheirRules_data()
{
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("source");
    QTest::newRow("VAT charged") << u"sum(kol_9)"_qs
                                 << u"select sum(porez) from pdvnalog where kid='001' and tip='I'"_qs;
    QTest::newRow("input VAT") << u"sum(kol_10)"_qs
                               << u"select sum(priznat) from pdvnalog where kid='001' and tip='U'"_qs;
    QTest::newRow("VAT to pay") << u"sum(kol_11)"_qs
                                << u"select sum(case when tip='I' then porez else -priznat end) from pdvnalog where kid='001'"_qs;
    QTest::newRow("expenses 53") << u"sum(kol_18)"_qs
                                 << u"select sum(dug) from gknjiga where kid='001' and konto like '53%'"_qs;
    QTest::newRow("current account out") << u"sum(kol_21b)"_qs
                                         << u"select sum(pot) from gknjiga where kid='001' and konto like '241%'"_qs;
    QTest::newRow("shop receipts at selling value") << u"sum(kol_16)"_qs
                                                    << u"select sum(zaduzenje) from kepu where kid='001' and vd='100'"_qs;
    QTest::newRow("goods revenue by rate add up") << u"sum(kol_4a + kol_4b + kol_5)"_qs
                                                  << u"select sum(kol_8) from pk1 where kid='001' and vd <> '226'"_qs;
}

void tst_KnjigeServer::pk1ColumnsFollowTheirRules()
{
    QFETCH(QString, book);
    QFETCH(QString, source);
    const QString fromBook = scalar(u"select %1 from pk1 where kid='001'"_qs.arg(book));
    QCOMPARE(fromBook, scalar(source));
    QVERIFY(fromBook.toDouble() != 0);
}

// Posting again writes the same books; a reversal nets its document out of the shop's book; a
// document moved back into entry leaves the books, and posted again comes back.
void tst_KnjigeServer::booksFollowPosting()
{
    const QString before = scalar(kBooks);
    QVERIFY(exec(u"select kontiranje(kid, dokid) from dokument where stt in ('N','K') order by datum, dokid"_qs));
    QCOMPARE(scalar(kBooks), before);
    QVERIFY(
        exec(u"select count(*) from kontiranje_vise('001', array(select dokid::text from dokument "
             "where kid='001' and stt in ('N','K')))"_qs));
    QCOMPARE(scalar(kBooks), before);

    const QString storno = scalar(u"select dokument_storno('001', '002252000001', null)"_qs);
    QCOMPARE(storno.size(), 12);
    QCOMPARE(scalar(u"select sum(razduzenje) || '/' || sum(uplata) from kepu where kid='001' "
                    "and dokid in ('002252000001', '%1')"_qs.arg(storno)),
             u"0.00/0.00"_qs);
    QCOMPARE(scalar(u"select sum(kol_8) from pk1 where kid='001' and dokid in ('002252000001', '%1')"_qs.arg(storno)),
             u"0"_qs);
    QCOMPARE(scalar(kKepuAgainstLedger), QString());

    QVERIFY(exec(u"update dokument set stt='U' where kid='001' and dokid='002252000002'"_qs));
    QCOMPARE(scalar(u"select count(*) from kepu where dokid='002252000002'"_qs), u"0"_qs);
    QCOMPARE(scalar(u"select count(*) from pk1 where dokid='002252000002'"_qs), u"0"_qs);
    QCOMPARE(scalar(kKepuAgainstLedger), QString());
    QVERIFY(exec(u"update dokument set stt='N' where kid='001' and dokid='002252000002'"_qs));
    QCOMPARE(scalar(u"select razduzenje from kepu where dokid='002252000002'"_qs), u"3997.9"_qs);
    QCOMPARE(scalar(u"select count(*) from pk1 where dokid='002252000002'"_qs), u"1"_qs);
    // The posting's mark is gone with it: ledger rows removed later in the same transaction
    // take their books along.
    QVERIFY(exec(u"delete from gknjiga where kid='001' and dokid='002252000002'"_qs));
    QCOMPARE(scalar(u"select count(*) from kepu where dokid='002252000002'"_qs), u"0"_qs);
    QCOMPARE(scalar(u"select count(*) from pk1 where dokid='002252000002'"_qs), u"0"_qs);
}

// Posting writes the books itself, not only its ledger and VAT rows' triggers: with the books
// emptied by the owner, posting every document one by one and the mass re-post of each firm
// each write the books the demo's posting wrote, and leave no mark behind.
void tst_KnjigeServer::postingWritesTheBooks()
{
    const auto owner = m_db.connectAsSuperuser();
    QVERIFY(owner);
    const auto ask = [&owner](const QString &sql) -> QString {
        const ExecOutcome out = owner->exec(sql, false);
        if (!out.ok)
            return u"fault: "_qs + out.message;
        return out.result && out.result->rows() > 0 ? out.result->cell(0, 0).text() : QString();
    };
    const QString asUser = u"set role %1"_qs.arg(owner->quoteIdentifier(m_db.role()));
    // books written from nothing: no rows and no corrections of earlier rows
    const QString emptied = u"reset role; delete from kepu; delete from pk1; delete from kepu_promena; "
                            "select count(*) from kepu"_qs;
    // Logged in before the transaction, which the login refuses once it has written.
    QCOMPARE(logIn(*owner, u"ADMIN"_qs, u"admin"_qs), QString());
    ask(u"begin"_qs);
    ask(u"set search_path to public, root, funkcije, posl2025"_qs);
    const QString demo = ask(kBooks);
    QVERIFY(scalar(u"select count(*) from kepu"_qs).toInt() > 0);
    QCOMPARE(ask(emptied), u"0"_qs);
    QVERIFY(ask(kBooks) != demo);
    ask(asUser);
    QVERIFY(!ask(u"select count(*) from (select kontiranje(kid, dokid) from dokument "
                  "where stt in ('N','K') order by datum, dokid) x"_qs)
                 .startsWith(u"fault"_qs));
    QCOMPARE(ask(kBooks), demo);
    QCOMPARE(ask(emptied), u"0"_qs);
    ask(asUser);
    QVERIFY(!ask(u"select count(*) from (select kontiranje_vise(kid, array_agg(dokid::text)) from dokument "
                  "where stt in ('N','K') group by kid) x"_qs)
                 .startsWith(u"fault"_qs));
    QCOMPARE(ask(kBooks), demo);
    QCOMPARE(ask(u"reset role; select count(*) from zastita.knjige_odlozene"_qs), u"0"_qs);
    ask(u"rollback"_qs);
}

void tst_KnjigeServer::massRepostMendsTheBooks_data()
{
    QTest::addColumn<QString>("damage");
    const QString d = u"dokid = '002252000001'"_qs;
    QTest::newRow("PK-1 amount") << u"update pk1 set kol_8 = kol_8 + 1 where %1"_qs.arg(d);
    QTest::newRow("PK-1 row gone") << u"delete from pk1 where %1"_qs.arg(d);
    QTest::newRow("PK-1 row twice") << u"insert into pk1 select * from pk1 where %1"_qs.arg(d);
    QTest::newRow("PK-1 row of a document that has none")
        << u"insert into pk1 select (jsonb_populate_record(p, jsonb_build_object('dokid', "
           u"x.dokid))).* from pk1 p, "
           "(select min(dokid) as dokid from dokument o where stt in ('N','K') "
           "and not exists (select 1 from pk1 where dokid = o.dokid)) x where p.%1"_qs.arg(d);
    QTest::newRow("KEPU amount") << u"update kepu set razduzenje = razduzenje + 1 where %1"_qs.arg(
        d);
    QTest::newRow("KEPU date") << u"update kepu set datum = datum + 1 where %1"_qs.arg(d);
    QTest::newRow("KEPU row gone") << u"delete from kepu where %1"_qs.arg(d);
    QTest::newRow("KEPU row twice") << u"insert into kepu (kid, objekat, tip, datum, vd, vid, "
                                       u"dokid, entitet, sifra, racun, zaduzenje, "
                                       "razduzenje, uplata) select kid, objekat, tip, datum, vd, "
                                       "vid, dokid, entitet, sifra, racun, "
                                       "zaduzenje, razduzenje, uplata from kepu where %1"_qs.arg(d);
}

// A book that no longer holds what the posting gives (changed behind the posting's back, its
// triggers off) is written again by the mass re-post of every document, row for row.
void tst_KnjigeServer::massRepostMendsTheBooks()
{
    QFETCH(QString, damage);
    const auto owner = m_db.connectAsSuperuser();
    QVERIFY(owner);
    const auto ask = [&owner](const QString &sql) -> QString {
        const ExecOutcome out = owner->exec(sql, false);
        if (!out.ok)
            return u"fault: "_qs + out.message;
        return out.result && out.result->rows() > 0 ? out.result->cell(0, 0).text() : QString();
    };
    QCOMPARE(logIn(*owner, u"ADMIN"_qs, u"admin"_qs), QString());
    ask(u"begin"_qs);
    ask(u"set search_path to public, root, funkcije, posl2025"_qs);
    const QString demo = ask(kBooks);
    QVERIFY(
        !ask(u"set session_replication_role = replica; %1; set session_replication_role = origin; "
             "select 1"_qs.arg(damage))
             .startsWith(u"fault"_qs));
    QVERIFY(ask(kBooks) != demo);
    ask(u"set role %1"_qs.arg(owner->quoteIdentifier(m_db.role())));
    const QString posted =
        ask(u"select count(*) from (select kontiranje_vise(kid, array_agg(dokid::text)) "
            "from dokument where stt in ('N','K') group by kid) x"_qs);
    QVERIFY2(!posted.startsWith(u"fault"_qs), qPrintable(posted));
    QCOMPARE(ask(kBooks), demo);
    ask(u"rollback"_qs);
}

// A user's correction and deletion each leave a row naming him, the time and the amounts; the
// posting writing the book again leaves none and keeps the correction while it gives the amounts
// the correction started from; when it gives others, the correction is marked undone.
void tst_KnjigeServer::kepuCorrectionsAreAudited()
{
    const QString oid = scalar(u"select oid from kepu where dokid='002252000001'"_qs);
    QVERIFY(exec(u"update kepu set zaduzenje = 10, razduzenje = 4000 where oid = %1"_qs.arg(oid)));
    QCOMPARE(scalar(u"select concat_ws('|', akcija, dokid, razduzenje, nova_zaduzenje, nova_razduzenje, korisnik, "
                    "vreme = now()) from kepu_promena where kepu_oid = %1"_qs.arg(oid)),
             u"I|002252000001|4123.80|10.00|4000.00|01|t"_qs);
    QVERIFY(exec(u"select kontiranje('001', '002252000001')"_qs));
    QCOMPARE(scalar(u"select count(*) from kepu_promena"_qs), u"1"_qs);
    QCOMPARE(scalar(u"select zaduzenje || '/' || razduzenje from kepu where dokid='002252000001'"_qs),
             u"10.00/4000.00"_qs);
    const QString again = scalar(u"select oid from kepu where dokid='002252000001'"_qs);
    QCOMPARE(scalar(u"select count(*) from kepu_promena where kepu_oid = %1 and ponistena is null"_qs.arg(again)),
             u"1"_qs);
    QVERIFY(exec(u"delete from kepu where oid = %1"_qs.arg(again)));
    QCOMPARE(scalar(u"select akcija || '|' || razduzenje || '|' || coalesce(nova_razduzenje::text, '-') "
                    "from kepu_promena where kepu_oid = %1 order by vreme desc, oid desc limit 1"_qs.arg(again)),
             u"B|4000.00|-"_qs);
    // deleted, it stays deleted through a posting
    QVERIFY(exec(u"select count(*) from kontiranje_vise('001', array['002252000001'])"_qs));
    QCOMPARE(scalar(u"select count(*) from kepu where dokid='002252000001'"_qs), u"0"_qs);
    // The day report in "N" corrected, then one more piece of its first line (169.00) sold:
    // 3,997.90 becomes 4,166.90, the correction no longer fits and the book holds the posting.
    QVERIFY(exec(u"update kepu set razduzenje = 3900 where dokid='002252000002'"_qs));
    QVERIFY(exec(u"update rpromet set izlaz = izlaz + 1 where dokid='002252000002' and dokstav = 1"_qs));
    QCOMPARE(scalar(u"select razduzenje::text from kepu where dokid='002252000002'"_qs), u"4166.90"_qs);
    QCOMPARE(scalar(u"select concat_ws('|', razduzenje, nova_razduzenje, (ponistena is not null)::text) from kepu_promena "
                    "where dokid='002252000002'"_qs),
             u"3997.90|3900.00|true"_qs);
    // Only the three amounts may change.
    QVERIFY(!refused(u"update kepu set datum = datum + 1 where dokid='002253000001'"_qs).isEmpty());
}

// The mass re-post of documents whose books already hold what the posting gives leaves their rows
// as they are (none deleted and written again); a document with a user's KEPU correction is
// written again, and the correction, still starting from the amounts the posting gives, holds.
void tst_KnjigeServer::massRepostKeepsRightBooksAndCorrections()
{
    const QString all =
        u"select count(*) from kontiranje_vise('001', array(select dokid::text from dokument "
        "where kid = '001' and stt in ('N', 'K')))"_qs;
    // where each row lies: a row deleted and written again lies elsewhere (a price change and a
    // purchase list get their books as posting them alone gives them, written again)
    const QString places =
        u"select string_agg(concat_ws(':', dokid, ctid), ',' order by dokid, ctid) from %1 k "
        "where kid = '001' and dokid <> '%2' and not exists (select 1 from dokument d "
        "join root.vd_vid v on v.sifra = d.vd and v.vid = d.vid "
        "where d.kid = k.kid and d.dokid = k.dokid "
        "and (v.klasa = 'C' or (v.klasa, v.tip, v.vrsta) = ('R', 'U', 'O')))"_qs;
    const QString kepuRows = scalar(places.arg(u"kepu"_qs, QString()));
    const QString pk1Rows = scalar(places.arg(u"pk1"_qs, QString()));
    const QString books = scalar(kBooks);
    QVERIFY(!kepuRows.isEmpty() && !pk1Rows.isEmpty());
    QVERIFY(!scalar(all).isEmpty());
    QCOMPARE(scalar(places.arg(u"kepu"_qs, QString())), kepuRows);
    QCOMPARE(scalar(places.arg(u"pk1"_qs, QString())), pk1Rows);
    QCOMPARE(scalar(kBooks), books);

    const QString d = u"002252000001"_qs;
    const QString others = scalar(places.arg(u"kepu"_qs, d));
    QVERIFY(exec(u"update kepu set zaduzenje = 10, razduzenje = 4000 where dokid='%1'"_qs.arg(d)));
    QVERIFY(!scalar(all).isEmpty());
    QCOMPARE(scalar(places.arg(u"kepu"_qs, d)), others);
    QCOMPARE(scalar(u"select zaduzenje || '/' || razduzenje from kepu where dokid='%1'"_qs.arg(d)),
             u"10.00/4000.00"_qs);
    QCOMPARE(scalar(u"select count(*) from kepu k join kepu_promena p on p.kepu_oid = k.oid "
                    "where k.dokid='%1' and p.ponistena is null"_qs.arg(d)),
             u"1"_qs);
}

void tst_KnjigeServer::attacksAreRefused()
{
    QVERIFY(exec(u"rollback"_qs));
    // An audit row of the administrator's to be protected.
    QVERIFY(exec(u"update kepu set uplata = uplata + 1 where dokid='002252000001'"_qs));
    const QStringList faults = runServerAttacks(m_db, attacks());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY(exec(u"begin"_qs));
}

QTEST_MAIN(tst_KnjigeServer)
#include "tst_server.moc"
