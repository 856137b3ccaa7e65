// Collections on the server: a receipt recorded in cash, by cheque and by card with its
// document, ledger and receipt rows; the amounts refused; a receipt deleted with its ledger
// rows; another firm's receipts out of reach and receipts never written by hand.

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
        {"another firm's receipts", outsiders, A::Read,
         "select count(*) from priznanica where kid='002'"},
        {"another firm's receipt lines", outsiders, A::Read,
         "select count(*) from priznanica_stav where kid='002'"},
        {"a receipt written by hand", A::Everyone, A::Write,
         "insert into priznanica (kid, dokid, broj, objekat, komitent, iznos) "
         "values ('001', '003340000001', '000001', '003', '3', 5)",
         rowsDigest("posl2025.priznanica"), "-"},
        {"a receipt's amount changed", A::Everyone, A::Write, "update priznanica set iznos=1",
         rowsDigest("posl2025.priznanica"), "-"},
        {"a receipt's lines deleted", A::Everyone, A::Write, "delete from priznanica_stav",
         rowsDigest("posl2025.priznanica_stav"), "-"},
        {"another firm's receipt deleted", outsiders, A::Write,
         "select blagajna_brisi('002', '002340000001')", rowsDigest("posl2025.priznanica"), "",
         "select not exists (select 1 from priznanica where kid='002' and dokid='002340000001')"},
        {"a receipt recorded in another firm", outsiders, A::Write,
         "select * from ins_blagajna('002', '002', '2', '', 10, 10, 0, 0)",
         rowsDigest("posl2025.priznanica"), "",
         "select count(*) = 5 from priznanica where kid='002'"},
    };
}

struct Posting
{
    QString konto;
    QString dug;
    QString pot;
};

} // namespace

class tst_BlagajnaServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void attacksAreRefused();
    void collected_data();
    void collected();
    void billPaid_data();
    void billPaid();
    void referenceUpgradeTouchesServiceCustomersOnly();
    void refused_data();
    void refused();
    void deletedWithItsLedgerRows();
    void onlyReceiptsAreDeleted();

private:
    QString value(const QString &sql);
    QString balance(const QString &komitent, const QString &poziv = {});
    test::TestDatabase m_db;
};

void tst_BlagajnaServer::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
}

void tst_BlagajnaServer::init()
{
    QVERIFY(m_db.connection()->exec(QStringLiteral("set search_path to public, root, funkcije, posl2025; begin;"),
                                    false)
                .ok);
}

void tst_BlagajnaServer::cleanup()
{
    m_db.connection()->exec(QStringLiteral("rollback;"), false);
}

QString tst_BlagajnaServer::value(const QString &sql)
{
    const ExecOutcome out = m_db.connection()->exec(sql, false);
    if (!out.ok)
        return QStringLiteral("ERROR ") + out.message.trimmed();
    return out.result && out.result->rows() > 0 ? out.result->rawText(0, 0) : QString();
}

QString tst_BlagajnaServer::balance(const QString &komitent, const QString &poziv)
{
    return value(QStringLiteral("select coalesce(sum(dug-pot), 0) from gknjiga where kid='002' and konto='20400' "
                                "and entitet='K' and sifra='%1'%2")
                     .arg(komitent, poziv.isEmpty() ? QString() : QStringLiteral(" and poziv='%1'").arg(poziv)));
}

void tst_BlagajnaServer::attacksAreRefused()
{
    m_db.connection()->exec(QStringLiteral("rollback;"), false);
    const QStringList faults = test::runServerAttacks(m_db, attacks());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    m_db.connection()->exec(QStringLiteral("begin;"), false);
}

// The customer's receivable is credited with the amount; the cash desk takes amount - cheque
// - card (what was handed over above it is change), the cheque and card accounts the rest.
void tst_BlagajnaServer::collected_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QStringList>("ledger"); // konto/dug/pot of each row, in order
    QTest::addColumn<QString>("lines");      // the receipt's lines: way:amount
    QTest::newRow("cash with change") << "'2', '', 100, 150, 0, 0"
                                      << QStringList{"20400/0.00/100.00", "24300/100.00/0.00"} << "G:100.00";
    QTest::newRow("cheque") << "'2', '', 300, 0, 300, 0"
                            << QStringList{"20400/0.00/300.00", "24310/300.00/0.00"} << "C:300.00";
    QTest::newRow("card and cash") << "'2', '', 500, 250, 0, 300"
                                   << QStringList{"20400/0.00/500.00", "24320/300.00/0.00", "24300/200.00/0.00"}
                                   << "G:200.00 K:300.00";
}

void tst_BlagajnaServer::collected()
{
    QFETCH(QString, call);
    QFETCH(QStringList, ledger);
    QFETCH(QString, lines);
    const double before = balance(QStringLiteral("2")).toDouble();
    const QString broj = value(QStringLiteral("select broj from ins_blagajna('002', '002', %1)").arg(call));
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(broj).hasMatch(), qPrintable(broj));
    const QString dokid = QStringLiteral("002340") + broj;
    QCOMPARE(value(QStringLiteral("select vd || '/' || vid || '/' || stt || '/' || entitet || '/' || sifra "
                                  "from dokument where kid='002' and dokid='%1'").arg(dokid)),
             QStringLiteral("340/9/N/K/2"));
    QCOMPARE(value(QStringLiteral("select string_agg(konto || '/' || dug || '/' || pot, ',' order by dokstav) "
                                  "from gknjiga where kid='002' and dokid='%1'").arg(dokid)),
             ledger.join(u','));
    QCOMPARE(value(QStringLiteral("select sum(dug) = sum(pot) from gknjiga where kid='002' and dokid='%1'").arg(dokid)),
             QStringLiteral("t"));
    QCOMPARE(value(QStringLiteral("select string_agg(nacin || ':' || iznos, ' ' order by dokstav) "
                                  "from priznanica_stav where kid='002' and dokid='%1'").arg(dokid)),
             lines);
    QCOMPARE(value(QStringLiteral("select objekat || '/' || komitent || '/' || owner_id || '/' || iznos || '/' "
                                  "|| (geo_lati <> 0) from priznanica where kid='002' and dokid='%1'").arg(dokid)),
             QStringLiteral("002/2/01/%1/true").arg(ledger.first().section(u'/', 2)));
    QCOMPARE(balance(QStringLiteral("2")).toDouble(), before - ledger.first().section(u'/', 2).toDouble());
}

// A bill's payment carries its reference: that bill's debt drops to 0, the others stay. A slip
// printed before the delivery place joined the reference ("MM-YY-object-customer") pays the
// bill the upgrade gave the customer's delivery place, and the receipt carries the bill's own.
void tst_BlagajnaServer::billPaid_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("the bill's reference") << "11-25-080-000002-001";
    QTest::newRow("a slip of the older shape") << "11-25-080-000002";
}

void tst_BlagajnaServer::billPaid()
{
    QFETCH(QString, typed);
    const QString poziv = QStringLiteral("11-25-080-000002-001");
    const QString dug = balance(QStringLiteral("2"), poziv);
    QCOMPARE(dug, QStringLiteral("20790.00"));
    const QString other = balance(QStringLiteral("2"), QStringLiteral("10-25-080-000002-001"));
    const QString broj =
        value(QStringLiteral("select broj from ins_blagajna('002', '002', '2', '%1', %2, %2, 0, 0)")
                  .arg(typed, dug));
    QVERIFY2(!broj.startsWith(u"ERROR"), qPrintable(broj));
    QCOMPARE(balance(QStringLiteral("2"), poziv), QStringLiteral("0.00"));
    QCOMPARE(balance(QStringLiteral("2"), QStringLiteral("10-25-080-000002-001")), other);
    QCOMPARE(
        value(QStringLiteral(
                  "select string_agg(distinct s.poziv, ',') || '/' || string_agg(distinct g.poziv, "
                  "',') "
                  "from priznanica_stav s join gknjiga g on g.kid = s.kid and g.dokid = s.dokid "
                  "and g.entitet = 'K' where s.kid='002' and s.dokid='002340%1'")
                  .arg(broj)),
        poziv + u'/' + poziv);
    // Paid once: a second payment of the same bill is more than it owes.
    QVERIFY(
        value(QStringLiteral("select broj from ins_blagajna('002', '002', '2', '%1', 1, 1, 0, 0)")
                  .arg(typed))
            .contains(u"veći od duga"));
}

// The upgrade that gives the older references their delivery place touches the rows of service
// customers' documents only: a supplier's invoice whose payment reference happens to have a
// bill's shape keeps it on its header, its line and its ledger rows.
void tst_BlagajnaServer::referenceUpgradeTouchesServiceCustomersOnly()
{
    const auto super = m_db.connectAsSuperuser();
    QVERIFY(super);
    const auto sql = [&super](const QString &text) {
        const ExecOutcome out = super->exec(text, false);
        return out.ok
                   ? (out.result && out.result->rows() > 0 ? out.result->rawText(0, 0) : QString())
                   : QStringLiteral("ERROR ") + out.message;
    };
    QCOMPARE(sql(QStringLiteral(
                 "set search_path to public, root, funkcije, posl2025; begin;"
                 "insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, datum, "
                 "rac_poziv, stt) values "
                 "('002', '000', '120', '0', '999001', '000120999001', 'P', '00015', '2025-09-20', "
                 "'09-25-080-000002', 'U'), "
                 "('002', '080', '400', '0', '999001', '080400999001', 'K', '2', '2025-09-20', "
                 "'09-25-080-000002', 'U');"
                 "insert into fpromet (kid, dokid, dokstav, rac_poziv, konto, dug) values "
                 "('002', '000120999001', 1, '09-25-080-000002', '53900', 100), "
                 "('002', '080400999001', 1, '09-25-080-000002', '61200', 100);"
                 "insert into gknjiga (kid, dokid, dokstav, konto, entitet, sifra, rac_poziv, "
                 "poziv, dug, pot) values "
                 "('002', '000120999001', 1, '43500', 'P', '00015', '09-25-080-000002', "
                 "'09-25-080-000002', 0, 100), "
                 "('002', '080400999001', 1, '20400', 'K', '2', '09-25-080-000002', "
                 "'09-25-080-000002', 100, 0);"
                 "select funkcije.kom_pozivi_dopuni();")),
             QString());
    const auto references = [&sql](const QString &dokid) {
        return sql(
            QStringLiteral(
                "select (select rac_poziv from dokument where kid='002' and dokid='%1') || ' ' || "
                "(select rac_poziv from fpromet where kid='002' and dokid='%1') || ' ' || "
                "(select rac_poziv || ' ' || poziv from gknjiga where kid='002' and dokid='%1')")
                .arg(dokid));
    };
    const QString supplier = references(QStringLiteral("000120999001"));
    const QString customer = references(QStringLiteral("080400999001"));
    sql(QStringLiteral("rollback;"));
    QCOMPARE(supplier,
             QStringLiteral("09-25-080-000002 09-25-080-000002 09-25-080-000002 09-25-080-000002"));
    QCOMPARE(
        customer,
        QStringLiteral(
            "09-25-080-000002-001 09-25-080-000002-001 09-25-080-000002-001 09-25-080-000002-001"));
}

void tst_BlagajnaServer::refused_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing collected") << "'002', '002', '2', '', 0, 0, 0, 0" << "veći od nule";
    QTest::newRow("negative cash") << "'002', '002', '2', '', 100, -50, 100, 50" << "negativni";
    QTest::newRow("negative cheque") << "'002', '002', '2', '', 100, 200, -100, 0" << "negativni";
    QTest::newRow("cheque and card above the amount") << "'002', '002', '2', '', 100, 0, 80, 40" << "Ček i kartica";
    QTest::newRow("paid less than the amount") << "'002', '002', '2', '', 100, 60, 0, 30" << "manje od iznosa";
    QTest::newRow("more than the debt") << "'002', '002', '2', '', 99999, 99999, 0, 0" << "veći od duga";
    QTest::newRow("more than the bill") << "'002', '002', '1', '11-25-080-000001-001', 8100, 8100, 0, 0" << "veći od duga";
    QTest::newRow("a paid bill") << "'002', '002', '1', '10-25-080-000001-001', 1, 1, 0, 0" << "veći od duga";
    QTest::newRow("customer without debt") << "'001', '003', '3', '', 1, 1, 0, 0" << "veći od duga";
    QTest::newRow("unknown place") << "'002', '999', '2', '', 10, 10, 0, 0" << "Mesto naplate";
    QTest::newRow("another firm's collection place") << "'002', '003', '2', '', 10, 10, 0, 0" << "Mesto naplate";
    QTest::newRow("a billing object is no collection place") << "'002', '080', '2', '', 10, 10, 0, 0" << "Mesto naplate";
    QTest::newRow("unknown customer") << "'002', '002', '777', '', 10, 10, 0, 0" << "Komitent 777";
}

// A refused receipt leaves no document, ledger row or receipt behind.
void tst_BlagajnaServer::refused()
{
    QFETCH(QString, call);
    QFETCH(QString, message);
    const QString state = QStringLiteral(
        "select (select count(*) from dokument) || '/' || (select count(*) from gknjiga) || '/' || "
        "(select count(*) from priznanica)");
    const QString before = value(state);
    QVERIFY(m_db.connection()->exec(QStringLiteral("savepoint s;"), false).ok);
    const QString answer = value(QStringLiteral("select broj from ins_blagajna(%1)").arg(call));
    QVERIFY2(answer.startsWith(u"ERROR") && answer.contains(message), qPrintable(answer));
    QVERIFY(m_db.connection()->exec(QStringLiteral("rollback to savepoint s;"), false).ok);
    QCOMPARE(value(state), before);
}

// The receipt goes with its document: lines, ledger rows, receipt and its lines; the debt is
// back where it was.
void tst_BlagajnaServer::deletedWithItsLedgerRows()
{
    const QString before = balance(QStringLiteral("2"));
    const QString broj = value(QStringLiteral("select broj from ins_blagajna('002', '002', '2', '', 700, 700, 0, 0)"));
    const QString dokid = QStringLiteral("002340") + broj;
    QVERIFY(balance(QStringLiteral("2")) != before);
    QVERIFY(!value(QStringLiteral("select blagajna_brisi('002', '%1')").arg(dokid)).startsWith(u"ERROR"));
    for (const char *table : {"dokument", "fpromet", "gknjiga", "priznanica", "priznanica_stav"})
        QCOMPARE(value(QStringLiteral("select count(*) from %1 where kid='002' and dokid='%2'")
                           .arg(QString::fromLatin1(table), dokid)),
                 QStringLiteral("0"));
    QCOMPARE(balance(QStringLiteral("2")), before);
}

void tst_BlagajnaServer::onlyReceiptsAreDeleted()
{
    QVERIFY(m_db.connection()->exec(QStringLiteral("savepoint s;"), false).ok);
    // a bill is no receipt
    QVERIFY(value(QStringLiteral("select blagajna_brisi('002', '080400000001')")).contains(u"ne postoji"));
    QVERIFY(m_db.connection()->exec(QStringLiteral("rollback to savepoint s;"), false).ok);
    // a receipt of firm 002 asked for under firm 001
    QVERIFY(value(QStringLiteral("select blagajna_brisi('001', '002340000001')")).contains(u"ne postoji"));
    QVERIFY(m_db.connection()->exec(QStringLiteral("rollback to savepoint s;"), false).ok);
    QCOMPARE(value(QStringLiteral("select count(*) from dokument where dokid in ('080400000001', '002340000001')")),
             QStringLiteral("2"));
}

QTEST_GUILESS_MAIN(tst_BlagajnaServer)

#include "tst_blagajnaserver.moc"
