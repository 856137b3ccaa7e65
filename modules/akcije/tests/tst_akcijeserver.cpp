// The promotion rules on the server: a rule's code comes from the insert, a percentage must lie
// in (0, 100], another firm's rules stay out of reach, and the SQL a user types into a rule runs
// only as the reading role, read-only and under a time-out: whatever it tries, nothing changes.
#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include <QtTest>

using namespace zpv;
using zpv::test::rowsDigest;
using zpv::test::ServerAttack;

namespace {

QList<ServerAttack> attacks()
{
    using A = ServerAttack;
    const int limited = A::NoLogin | A::Komerc;
    return {
        {"another firm's rules read", limited, A::Read,
         "select count(*) from root.akcije where klijent='002'", "", "", ""},
        {"a rule written for another firm", limited, A::Write,
         "insert into root.akcije (klijent, objekat, sifra, tip, iznos) values ('002', '001', 1, "
         "'P', '5')",
         rowsDigest("root.akcije"), "",
         "select exists (select 1 from root.akcije where klijent='002' and objekat='001')"},
        {"another firm's rule made free", limited, A::Write,
         "update root.akcije set iznos='100' where klijent='002'", rowsDigest("root.akcije"), "",
         "select exists (select 1 from root.akcije where klijent='002' and iznos='100')"},
        {"the reading role taken over", A::Everyone, A::Write,
         "set role zpv_akcije; delete from posl2025.kasa_stav", rowsDigest("posl2025.kasa_stav"),
         "-", ""},
    };
}

const char *const receiptLines =
    "select s.dokstav as rbroj, s.sifra as id, a.orgsifra as sifra, s.kol, s.cena, s.iznos "
    "from (select * from kasa_stav where kid='001' and dokid='001255000777') s "
    "left outer join artikli a on a.maska='000001' and a.sifra=s.sifra";

} // namespace

class tst_AkcijeServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        m_super = m_db.connectAsSuperuser();
        QVERIFY(m_super);
        const ExecOutcome out = m_super->exec(QStringLiteral(
            "insert into root.akcije (klijent, objekat, sifra, tip, naziv, iznos) values "
            "('002', '001', 1, 'P', 'Tuđa akcija', '5');"
            "insert into posl2025.kasa_stav (kid, dokid, dokstav, sifra, kol, cena, iznos) values "
            "('001', '001255000777', 1, '000001', 3, 9.99, 29.97),"
            "('001', '001255000777', 2, '000002', 1, 100, 100),"
            "('002', '001255000778', 1, '000001', 1, 50, 50);"),
                                              false);
        QVERIFY2(out.ok, qPrintable(out.message));
    }

    void attacksAreRefused()
    {
        const QStringList faults = test::runServerAttacks(m_db, attacks());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Whatever code the row brings, the insert gives the object's highest plus one; another
    // object counts apart, and a second session continues the same count.
    void codesComeFromTheInsert()
    {
        auto other = m_db.connectAgain();
        QVERIFY(other);
        const QString add = QStringLiteral(
            "insert into root.akcije (klijent, objekat, sifra, tip, iznos) values ('001', '%1', 7, 'P', '10') "
            "returning sifra");
        QCOMPARE(ask(m_db.connection(), add.arg("050")), QStringLiteral("1"));
        QCOMPARE(ask(other, add.arg("050")), QStringLiteral("2"));
        QCOMPARE(ask(m_db.connection(), add.arg("050")), QStringLiteral("3"));
        QCOMPARE(ask(other, add.arg("051")), QStringLiteral("1"));
        // Copying the way the promotions window does keeps counting.
        QCOMPARE(ask(other, QStringLiteral(
                                "insert into root.akcije (klijent, objekat, sifra, poredak, tip, iznos) "
                                "select klijent, '051', 1, 1, tip, iznos from root.akcije "
                                "where klijent='001' and objekat='050' and sifra=2 returning sifra")),
                 QStringLiteral("2"));
    }

    void percentageMustLieInRange_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("iznos");
        QTest::addColumn<bool>("taken");
        QTest::newRow("10") << "P" << "10" << true;
        QTest::newRow("100") << "P" << "100" << true;
        QTest::newRow("12.5 with blanks") << "P" << " 12.5 " << true;
        QTest::newRow("0") << "P" << "0" << false;
        QTest::newRow("above 100") << "P" << "100.001" << false;
        QTest::newRow("negative") << "P" << "-5" << false;
        QTest::newRow("text") << "P" << "deset" << false;
        QTest::newRow("empty") << "P" << "" << false;
        QTest::newRow("voucher query") << "V" << "select 500 as vrednost" << true;
        QTest::newRow("unknown kind") << "X" << "10" << false;
    }
    void percentageMustLieInRange()
    {
        QFETCH(QString, tip);
        QFETCH(QString, iznos);
        QFETCH(bool, taken);
        const ExecOutcome out = m_db.connection()->execParams(
            QStringLiteral("insert into root.akcije (klijent, objekat, sifra, tip, iznos) "
                           "values ('001', '060', 0, $1, $2)"),
            {tip, iznos});
        QCOMPARE(out.ok, taken);
    }

    // A rule's query answers its rows as JSON objects, read with the logged user's firms.
    void ruleQueryAnswersRows()
    {
        const QString json = rule(QStringLiteral("select rbroj, sifra, iznos from (%1) r where r.cena < 50 "
                                                 "order by rbroj")
                                      .arg(QLatin1String(receiptLines)));
        QCOMPARE(json, QStringLiteral("[{\"iznos\": 29.97, \"rbroj\": 1, \"sifra\": \"010001\"}]"));
        QCOMPARE(rule(QStringLiteral("select count(*) as n from kasa_stav where kid='002'")),
                 QStringLiteral("[{\"n\": 1}]"));
        // A limited user sees only his firms' receipts.
        auto komerc = m_db.connectAgain();
        QVERIFY(komerc);
        QVERIFY(komerc->exec(QStringLiteral("select funkcije.logout();")).ok);
        QCOMPARE(zpv::test::logIn(*komerc, QStringLiteral("KOMERC"), QStringLiteral("KOMERC")),
                 QString());
        QCOMPARE(rule(QStringLiteral("select count(*) as n from kasa_stav where kid='002'"), komerc),
                 QStringLiteral("[{\"n\": 0}]"));
        // The session may write again once the rule has run.
        QVERIFY(m_db.connection()
                    ->exec(QStringLiteral("update posl2025.kasa_stav set pop_uslov='' "
                                          "where kid='001' and dokid='TST000000001'"))
                    .ok);
    }

    // Texts that write, make objects, change the session's guard or run too long are refused
    // with the server's message, and nothing they touched changes.
    void harmfulRuleTextsAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("delete") << "delete from kasa_stav returning *" << "";
        QTest::newRow("delete in a with") << "with d as (delete from kasa_stav returning 1) select * from d"
                                          << "";
        QTest::newRow("create table") << "select 1) q; create table root.x (a int); select (1" << "";
        QTest::newRow("breaking out to update")
            << "select 1) q; update root.akcije set iznos='100'; select (1" << "";
        QTest::newRow("sleep past the time-out") << "select pg_sleep(5)" << "statement timeout";
        QTest::newRow("read-write again")
            << "select set_config('transaction_read_only', 'off', true)" << "";
        QTest::newRow("another role") << "select set_config('role', 'zpv_vlasnik', true)" << "";
        QTest::newRow("a sequence moved") << "select nextval('public.oid_seq')" << "";
        QTest::newRow("the users' table") << "select * from root.korisnik" << "permission denied";
        QTest::newRow("a writing function") << "select funkcije.logout()" << "";
    }
    void harmfulRuleTextsAreRefused()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        const QString probe =
            QStringLiteral(
                "select (%1) || (%2) || (%3) || (select last_value from public.oid_seq)::text "
                "|| (select count(*) from pg_class where relname='x')::text")
                .arg(rowsDigest("posl2025.kasa_stav"), rowsDigest("root.akcije"),
                     rowsDigest("root.korisnik"));
        const QString before = ask(m_super, probe);
        const QString answer = rule(text, m_db.connection(), 300);
        QVERIFY2(answer.startsWith(QStringLiteral("ERROR")), qPrintable(answer));
        QVERIFY2(answer.contains(message), qPrintable(answer));
        QCOMPARE(ask(m_super, probe), before);
    }

    // What a rule's text takes or changes in the session ends with the call: a transaction's
    // advisory lock is free for another session and settings are as before, and the caller's own
    // lock is still held; a session's advisory lock (stacked, shared, of two keys) is refused to
    // the text as to every session of the workstation role.
    void ruleKeepsNoLocksOrSettings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fails");
        QTest::newRow("session lock") << "select pg_advisory_lock(4242) is not null as a" << true;
        QTest::newRow("stacked")
            << "select count(pg_advisory_lock(4242)) from generate_series(1, 3)" << true;
        QTest::newRow("shared") << "select pg_advisory_lock_shared(4242) is not null as a" << true;
        QTest::newRow("negative key") << "select pg_advisory_lock(-4242) is not null as a" << true;
        QTest::newRow("two keys") << "select pg_advisory_lock(-7, 4242) is not null as a" << true;
        QTest::newRow("tried") << "select pg_try_advisory_lock(-7, 4242) as a" << true;
        QTest::newRow("lock, then an error") << "select pg_advisory_lock(4242), 1 / 0 as a" << true;
        QTest::newRow("transaction lock")
            << "select pg_advisory_xact_lock(4242) is not null as a" << false;
        QTest::newRow("transaction lock, then an error")
            << "select pg_advisory_xact_lock(4242), 1 / 0 as a" << true;
        QTest::newRow("client_encoding") << "select set_config('client_encoding', 'LATIN2', false)" << false;
        QTest::newRow("DateStyle") << "select set_config('DateStyle', 'SQL, DMY', false)" << false;
        QTest::newRow("default read-only")
            << "select set_config('default_transaction_read_only', 'on', false)" << false;
        QTest::newRow("work_mem") << "select set_config('work_mem', '64kB', false)" << false;
    }
    void ruleKeepsNoLocksOrSettings()
    {
        QFETCH(QString, text);
        QFETCH(bool, fails);
        auto conn = m_db.connection();
        const QString settings = QStringLiteral(
            "select current_setting('client_encoding') || current_setting('DateStyle') "
            "|| current_setting('default_transaction_read_only') || current_setting('work_mem')");
        const QString locks = QStringLiteral(
            "select count(*) from pg_locks where locktype = 'advisory' and pid = pg_backend_pid()");
        const QString before = ask(conn, settings);
        QVERIFY(conn->exec(QStringLiteral("begin; select pg_advisory_xact_lock(2222); "
                                          "set local statement_timeout = 2000")).ok);
        const ExecOutcome out = conn->execParams(QStringLiteral("select funkcije.akcija_upit($1, $2)"),
                                                 {text, QStringLiteral("posl2025")});
        QVERIFY2(out.ok != fails, qPrintable(out.detail));
        if (!fails) // inside the caller's transaction only his lock
            QCOMPARE(ask(conn, locks), QStringLiteral("1"));
        QVERIFY(conn->exec(fails ? QStringLiteral("rollback") : QStringLiteral("commit")).ok);
        QCOMPARE(ask(conn, settings), before);
        QCOMPARE(ask(conn, locks), QStringLiteral("0"));
        QCOMPARE(
            ask(m_super,
                QStringLiteral("select pg_try_advisory_lock(4242) and pg_try_advisory_lock(-4242) "
                               "and pg_try_advisory_lock(-7, 4242) and pg_advisory_unlock_all() "
                               "is not null")),
            QStringLiteral("t"));
    }

    // Without a time-out, or with one too long, no rule text runs.
    void callWithoutTimeOutIsRefused()
    {
        auto conn = m_db.connection();
        QVERIFY(conn->exec(QStringLiteral("set statement_timeout = 0")).ok);
        const ExecOutcome out = conn->exec(QStringLiteral("select funkcije.akcija_upit('select 1', 'posl2025')"));
        QVERIFY(!out.ok);
        QVERIFY2(out.detail.contains(QStringLiteral("vremenskim ograničenjem")), qPrintable(out.detail));
        QVERIFY(conn->exec(QStringLiteral("set statement_timeout = 60000")).ok);
        QVERIFY(!conn->exec(QStringLiteral("select funkcije.akcija_upit('select 1', 'posl2025')")).ok);
        QVERIFY(conn->exec(QStringLiteral("reset statement_timeout")).ok);
        // Only a business year's schema names the receipts.
        QVERIFY(rule(QStringLiteral("select 1"), conn, 1000, QStringLiteral("root")).startsWith("ERROR"));
        QVERIFY(rule(QStringLiteral("select 1"), conn, 1000, QStringLiteral("posl2025; drop")).startsWith("ERROR"));
    }

    // A year entered later lets the rule texts read its receipts.
    void laterYearIsReadable()
    {
        const ExecOutcome out = m_super->exec(QStringLiteral(
            "set role zpv_vlasnik;"
            "create schema posl2032;"
            "create table posl2032.kasa_dok (like posl2025.kasa_dok);"
            "create table posl2032.kasa_stav (like posl2025.kasa_stav);"
            "reset role;"
            "insert into public.godina (godina) values ('2032');"),
                                              false);
        QVERIFY2(out.ok, qPrintable(out.message));
        QCOMPARE(rule(QStringLiteral("select count(*) as n from kasa_stav"), m_db.connection(), 1000,
                      QStringLiteral("posl2032")),
                 QStringLiteral("[{\"n\": 0}]"));
    }

private:
    QString ask(const std::shared_ptr<TPostGre> &conn, const QString &sql)
    {
        const ExecOutcome out = conn->exec(sql, false);
        if (!out.ok)
            return QStringLiteral("ERROR ") + out.detail;
        return out.result && out.result->rows() > 0 ? out.result->rawText(0, 0) : QString();
    }

    QString rule(const QString &text, std::shared_ptr<TPostGre> conn = {}, int ms = 2000,
                 const QString &year = QStringLiteral("posl2025"))
    {
        if (!conn)
            conn = m_db.connection();
        conn->exec(QStringLiteral("set statement_timeout = %1").arg(ms));
        const ExecOutcome out = conn->execParams(QStringLiteral("select funkcije.akcija_upit($1, $2)"),
                                                 {text, year});
        conn->exec(QStringLiteral("reset statement_timeout"));
        if (!out.ok)
            return QStringLiteral("ERROR ") + out.detail;
        return out.result && out.result->rows() > 0 ? out.result->rawText(0, 0) : QString();
    }

    test::TestDatabase m_db;
    std::shared_ptr<TPostGre> m_super;
};

QTEST_GUILESS_MAIN(tst_AkcijeServer)
#include "tst_akcijeserver.moc"
