// The service customers on the server: codes the database gives, what a customer's rows may
// hold, the billing place of a payment reference, and another firm's customers out of reach.

#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include <QtTest>

using namespace zpv;
using zpv::test::rowsDigest;
using zpv::test::ServerAttack;

namespace {

// Firm '002' is forbidden to KOMERC's group; a session without a login has no firm at all.
QList<ServerAttack> attacks()
{
    using A = ServerAttack;
    const int outsiders = A::NoLogin | A::Komerc;
    return {
        {"another firm's customers", outsiders, A::Read,
         "select count(*) from komitenti where klijent='002'"},
        {"another firm's delivery places", outsiders, A::Read,
         "select count(*) from komitenti_fakture where klijent='002'"},
        {"another firm's locations", outsiders, A::Read,
         "select count(*) from komitenti_objekti where klijent='002'"},
        {"another firm's services", outsiders, A::Read,
         "select count(*) from komitenti_usluge where klijent='002'"},
        {"another firm's customers found by the search", outsiders, A::Read,
         "select cardinality(komitenti_trazi('002', 'a'))"},
        {"another firm's customers' accounts", outsiders, A::Read,
         "select count(*) from tekuci where entitet='K' and id like '002:%'"},
        {"another firm's customer renamed", outsiders, A::Write,
         "update komitenti set naziv='Preuzeto' where klijent='002'", rowsDigest("root.komitenti"),
         "", "select bool_and(naziv='Preuzeto') from komitenti where klijent='002'"},
        {"another firm's customer's account redirected", outsiders, A::Write,
         "update tekuci set rn_racun='0000000000001' where entitet='K' and id='002:1'",
         rowsDigest("root.tekuci"), "",
         "select rn_racun='0000000000001' from tekuci where entitet='K' and id='002:1'"},
        {"an account slipped under another firm's customer", outsiders, A::Write,
         "insert into tekuci (entitet, id, tip, rn_banka, rn_racun, rn_kb) "
         "values ('K', '002:1', '0', '160', '0000000000001', '00')",
         rowsDigest("root.tekuci"), "",
         "select count(*) = 2 from tekuci where entitet='K' and id='002:1'"},
        {"another firm's service added", outsiders, A::Write,
         "insert into komitenti_usluge (klijent, komitent, objekat, sifra) "
         "values ('002', '1', '001', '000006')",
         rowsDigest("root.komitenti_usluge"), "",
         "select count(*) = 2 from komitenti_usluge where klijent='002' and komitent='1'"},
        {"another firm's locations deleted", outsiders, A::Write,
         "delete from komitenti_objekti where klijent='002'", rowsDigest("root.komitenti_objekti"),
         "", "select not exists (select 1 from komitenti_objekti where klijent='002')"},
        // a customer no document names (the others stay whoever deletes them)
        {"another firm's customer deleted", outsiders, A::Write,
         "delete from komitenti where klijent='002' and sifra='0'", rowsDigest("root.komitenti"),
         "", "select not exists (select 1 from komitenti where klijent='002' and sifra='0')"},
        {"another firm's customer types", outsiders, A::Write,
         "delete from komitenti_tip where klijent='002'", rowsDigest("root.komitenti_tip"), "",
         "select not exists (select 1 from komitenti_tip where klijent='002')"},
    };
}

} // namespace

class tst_KomitentiServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void attacksAreRefused();
    void codesComeFromTheServer();
    void refusedRows_data();
    void refusedRows();
    void billingPlace_data();
    void billingPlace();
    void customerTakesHisRows();
    void balanceFollowsTheLedger();
    void customerNamedByTheBooksStays_data();
    void customerNamedByTheBooksStays();

private:
    QString value(const QString &sql);
    bool exec(const QString &sql);
    test::TestDatabase m_db;
};

void tst_KomitentiServer::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY(m_db.connectAsSuperuser()
                ->exec(QStringLiteral("insert into root.komitenti (klijent, sifra, naziv) "
                                      "values ('002', '0', 'Bez dokumenata');"))
                .ok);
}

QString tst_KomitentiServer::value(const QString &sql)
{
    const ExecOutcome out = m_db.connection()->exec(sql, false);
    if (!out.ok)
        return QStringLiteral("ERROR ") + out.sqlState + u' ' + out.message.trimmed();
    return out.result && out.result->rows() > 0 ? out.result->rawText(0, 0) : QString();
}

bool tst_KomitentiServer::exec(const QString &sql)
{
    const ExecOutcome out = m_db.connection()->exec(sql, false);
    if (!out.ok)
        qWarning("%s", qPrintable(out.message));
    return out.ok;
}

void tst_KomitentiServer::attacksAreRefused()
{
    const QStringList faults = test::runServerAttacks(m_db, attacks());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// Each scope numbers on its own, after the codes it has, and a code written by hand stays.
void tst_KomitentiServer::codesComeFromTheServer()
{
    QVERIFY(exec("begin;"));
    QCOMPARE(value("insert into komitenti (klijent, naziv) values ('001', 'A') returning sifra"), "4");
    QCOMPARE(value("insert into komitenti (klijent, naziv) values ('002', 'B') returning sifra"), "3");
    QCOMPARE(value("insert into komitenti (klijent, sifra, naziv) values ('001', '90', 'C') returning sifra"),
             "90");
    QCOMPARE(value("insert into komitenti (klijent, naziv) values ('001', 'D') returning sifra"), "91");
    QCOMPARE(value("insert into komitenti_fakture (klijent, komitent, mbroj) values ('001', '3', '081') "
                   "returning sifra"),
             "003");
    QCOMPARE(value("insert into komitenti_fakture (klijent, komitent, mbroj) values ('001', '4', '080') "
                   "returning sifra"),
             "001");
    // The location is billed by its delivery place's object, whatever was sent.
    QCOMPARE(value("insert into komitenti_objekti (klijent, komitent, mfakt, mbroj, naziv) "
                   "values ('001', '3', '003', '080', 'L') returning sifra || '/' || mbroj"),
             "003/081");
    QCOMPARE(value("insert into komitenti_usluge (klijent, komitent, objekat, sifra) "
                   "values ('001', '3', '003', '000004') returning broj"),
             "1");
    QCOMPARE(value("insert into komitenti_usluge (klijent, komitent, objekat, sifra) "
                   "values ('001', '3', '001', '000004') returning broj"),
             "2");
    // A delivery place given another object takes its locations along.
    QVERIFY(exec("update komitenti_fakture set mbroj='080' where klijent='001' and komitent='3' and sifra='003';"));
    QCOMPARE(value("select mbroj from komitenti_objekti where klijent='001' and komitent='3' and sifra='003'"),
             "080");
    QCOMPARE(value("insert into tekuci (entitet, id, tip, rn_banka, rn_racun, rn_kb) values "
                   "('K', '001:3', '0', '160', '0000000000001', '00') returning sifra"),
             "002");
    QVERIFY(exec("rollback;"));
}

void tst_KomitentiServer::refusedRows_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("said");
    QTest::newRow("delivery place without an object")
        << "insert into komitenti_fakture (klijent, komitent) values ('001', '1')" << "nije zadato";
    QTest::newRow("billed by a shop")
        << "insert into komitenti_fakture (klijent, komitent, mbroj) values ('001', '1', '001')"
        << "nije objekat masovnih usluga";
    QTest::newRow("billed by a closed warehouse")
        << "update komitenti_fakture set mbroj='098' where klijent='001' and komitent='1'"
        << "nije objekat masovnih usluga";
    QTest::newRow("delivery by pigeon")
        << "update komitenti_fakture set dostava='G' where klijent='001' and komitent='1'"
        << "Podatak \"Dostava\" nije dozvoljen: ne zadovoljava pravilo tabele.";
    QTest::newRow("location without a delivery place")
        << "insert into komitenti_objekti (klijent, komitent, naziv) values ('001', '1', 'x')"
        << "Obavezan podatak \"Mesto fakturisanja\" nije zadat.";
    QTest::newRow("location of a delivery place of another customer")
        << "insert into komitenti_objekti (klijent, komitent, mfakt) values ('001', '2', '002')"
        << "Zapis upućuje na podatak koji ne postoji.";
    QTest::newRow("delivery place still billing locations")
        << "delete from komitenti_fakture where klijent='001' and komitent='3' and sifra='002'"
        << "Zapis se ne može obrisati ni promeniti: drugi podaci ga koriste.";
    QTest::newRow("service without an item")
        << "insert into komitenti_usluge (klijent, komitent, objekat) values ('001', '1', '001')"
        << "Obavezan podatak \"Šifra\" nije zadat.";
    QTest::newRow("service of a location that is not there")
        << "insert into komitenti_usluge (klijent, komitent, objekat, sifra) values ('001', '1', "
           "'009', '000001')"
        << "Zapis upućuje na podatak koji ne postoji.";
    QTest::newRow("account owned by a bare customer code")
        << "insert into tekuci (entitet, id, tip) values ('K', '1', '0')" << "firma:šifra";
    QTest::newRow("account of a customer that is not there")
        << "insert into tekuci (entitet, id, tip) values ('K', '001:77', '0')" << "firma:šifra";
}

void tst_KomitentiServer::refusedRows()
{
    QFETCH(QString, sql);
    QFETCH(QString, said);
    const QString before =
        value(rowsDigest("root.komitenti_fakture") + " union all " + rowsDigest("root.tekuci"));
    const QString answer = value(sql);
    QVERIFY2(answer.startsWith("ERROR") && answer.contains(said), qPrintable(answer));
    QCOMPARE(
        value(rowsDigest("root.komitenti_fakture") + " union all " + rowsDigest("root.tekuci")),
        before);
}

void tst_KomitentiServer::billingPlace_data()
{
    QTest::addColumn<QString>("poziv");
    QTest::addColumn<QString>("place");
    QTest::newRow("bill of a place") << "11-25-081-000003-002" << "002";
    QTest::newRow("the first place") << "01-26-080-000017-001" << "001";
    QTest::newRow("a bill without its place") << "11-25-080-000003" << "000";
    QTest::newRow("short place") << "11-25-080-000003-02" << "000";
    QTest::newRow("place not at the end") << "11-25-080-000003-002-1" << "000";
    QTest::newRow("no month") << "3-002-000017" << "000";
    QTest::newRow("foreign reference") << "97 1234" << "000";
    QTest::newRow("empty") << "" << "000";
    QTest::newRow("none") << QString() << "000";
}

// The state list groups by it and the card filters on it: never NULL, always three characters.
void tst_KomitentiServer::billingPlace()
{
    QFETCH(QString, poziv);
    QFETCH(QString, place);
    const QString arg = poziv.isNull() ? QStringLiteral("null") : u'\'' + poziv + u'\'';
    QCOMPARE(value("select kom_mfakt('001', " + arg + ")"), place);
}

// A customer that goes takes his delivery places, locations, services and accounts.
void tst_KomitentiServer::customerTakesHisRows()
{
    QVERIFY(exec("begin;"));
    QVERIFY(exec("delete from komitenti where klijent='001' and sifra='3';"));
    QCOMPARE(value("select (select count(*) from komitenti_fakture where komitent='3' and klijent='001')"
                   " + (select count(*) from komitenti_objekti where komitent='3' and klijent='001')"
                   " + (select count(*) from komitenti_usluge where komitent='3' and klijent='001')"
                   " + (select count(*) from tekuci where entitet='K' and id='001:3')"),
             "0");
    // The other firm's customer of the same code keeps his.
    QCOMPARE(value("select count(*) from komitenti_fakture where klijent='002'"), "2");
    QVERIFY(exec("rollback;"));
}

// The balance kept per customer and account moves with every write of the ledger: rows
// written, one corrected, others removed, each statement of several rows at once. 10 + 25 - 4
// = 31; the 25 made 40: 46; the 10 and the 40 removed: -4.
void tst_KomitentiServer::balanceFollowsTheLedger()
{
    const auto su = m_db.connectAsSuperuser();
    QVERIFY(su);
    const QString kept = u"select coalesce((select stanje::text from posl2025.komitenti_saldo where kid='001' "
                         u"and sifra='2' and konto='20410'), 'none')"_qs;
    const auto keptNow = [&] {
        const auto r = su->query(kept);
        return r && (*r)->exist() ? (*r)->rawText(0, 0) : u"<error>"_qs;
    };
    QCOMPARE(keptNow(), u"none"_qs);
    QVERIFY(su->exec(u"insert into posl2025.gknjiga (kid, dokid, dokstav, konto, entitet, sifra, dug, pot) values "
                     u"('001', '000400000091', 1, '20410', 'K', '2', 10, 0), ('001', '000400000091', 2, '20410', 'K', '2', 25, 0), "
                     u"('001', '000400000091', 3, '20410', 'K', '2', 0, 4), ('001', '000400000091', 4, '20410', 'P', '2', 99, 0)"_qs,
                     false)
                .ok);
    QCOMPARE(keptNow(), u"31.00"_qs);
    QVERIFY(su->exec(u"update posl2025.gknjiga set dug = 40 where dokid='000400000091' and dokstav=2"_qs, false).ok);
    QCOMPARE(keptNow(), u"46.00"_qs);
    QVERIFY(su->exec(u"delete from posl2025.gknjiga where dokid='000400000091' and dokstav in (1, 2, 4)"_qs, false).ok);
    QCOMPARE(keptNow(), u"-4.00"_qs);
    QVERIFY(su->exec(u"delete from posl2025.gknjiga where dokid='000400000091'"_qs, false).ok);
    QCOMPARE(keptNow(), u"0.00"_qs);
}

void tst_KomitentiServer::customerNamedByTheBooksStays_data()
{
    QTest::addColumn<QString>("books"); // written by the superuser, removed after the case
    QTest::addColumn<QString>("said");
    QTest::newRow("a ledger row of this year")
        << "insert into posl2025.gknjiga (kid, dokid, dokstav, konto, entitet, sifra, dug, pot) "
           "values ('001', '000400000001', 1, '20400', 'K', '3', 10, 0)"
        << "postoje knjiženja u glavnoj knjizi (posl2025)";
    QTest::newRow("a document of last year")
        << "insert into posl2024.dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, "
           "datum) "
           "values ('001', '000', '400', '1', '000001', '000400000001', 'K', '3', '2024-11-30')"
        << "postoje dokumenti (posl2024)";
    QTest::newRow("a line under another's document")
        << "insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, "
           "datum) "
           "values ('001', '000', '500', '1', '000001', '000500000001', 'P', '1', '2025-11-30');"
           "insert into posl2025.fpromet (kid, dokid, dokstav, konto, entitet, sifra, dug) "
           "values ('001', '000500000001', 1, '20400', 'K', '3', 10)"
        << "postoje stavke dokumenata (posl2025)";
    QTest::newRow("another firm's ledger row of the same code")
        << "insert into posl2025.gknjiga (kid, dokid, dokstav, konto, entitet, sifra, dug, pot) "
           "values ('002', '000400000001', 1, '20400', 'K', '3', 10, 0)"
        << "";
    QTest::newRow("a partner's ledger row of the same code")
        << "insert into posl2025.gknjiga (kid, dokid, dokstav, konto, entitet, sifra, dug, pot) "
           "values ('001', '000400000001', 1, '20400', 'P', '3', 10, 0)"
        << "";
}

// A customer the books or a document line of any year name stays, even for the administrator: his debt would be
// left without its debtor. Rows of another firm or another entity do not hold him.
void tst_KomitentiServer::customerNamedByTheBooksStays()
{
    QFETCH(QString, books);
    QFETCH(QString, said);
    const auto su = m_db.connectAsSuperuser();
    QVERIFY(su && su->exec(books, false).ok);
    QVERIFY(exec("begin;"));
    const QString answer = value("delete from komitenti where klijent='001' and sifra='3' returning sifra");
    QVERIFY(exec("rollback;"));
    su->exec(QStringLiteral("delete from posl2025.gknjiga where dokid='000400000001';"
                            "delete from posl2024.dokument where dokid='000400000001';"
                            "delete from posl2025.fpromet where dokid='000500000001';"
                            "delete from posl2025.dokument where dokid='000500000001';"), false);
    if (said.isEmpty())
        QCOMPARE(answer, u"3"_qs);
    else
        QVERIFY2(answer.startsWith("ERROR 23503") && answer.contains(said), qPrintable(answer));
    QCOMPARE(value("select count(*) from komitenti where klijent='001' and sifra='3'"), "1");
}

QTEST_GUILESS_MAIN(tst_KomitentiServer)
#include "tst_komitentiserver.moc"
