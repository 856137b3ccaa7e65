#include "db/busylock.h"
#include "db/pgquery.h"
#include "db/pgvalue.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/transaction.h"
#include "db/tresult.h"

#include "platform/modalservice.h"
#include "platform/testsupport/outsideprogram.h"

#include <QThread>
#include <QtTest>

#ifdef Q_OS_UNIX
#  include <unistd.h>
#endif

#include <thread>

using namespace zpv;
using namespace zpv::test;

// A connection the server drops: the loss is noticed and told once, the next statement or the
// keep-alive reconnects and the session is as it was after the login.
class tst_Reconnect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void lossIsToldOnceAndTheNextStatementRestoresTheSession();
    void keepAliveReconnects();
    void resetRestoresTheSession();
    void standardStringsStayOnAgainstTheDatabaseDefault();
    void lossInsideAGuardWritesNothing();
    void lossInsideAScriptTransactionWritesNothing();
    void sessionThatCannotBeRestoredSaysSo();
    void serverRestartInTheMiddleOfWork();
    void identityOutlivesOtherLoginsAndARestart();
    void identityThatCannotBeContinuedEndsTheLogin();
    void transactionEndThatMeetsTheLossEndsItHereToo_data();
    void transactionEndThatMeetsTheLossEndsItHereToo();

private:
    // A second session prepared as after a login: set-up, year, identity.
    std::shared_ptr<TPostGre> loggedIn(const QString &user = QStringLiteral("ADMIN"));
    // Stops or starts the test cluster (pg_ctl as the data folder's owner); false when the
    // cluster is not known, with the reason in skipReason.
    bool canRestart();
    bool server(const QString &action);
    QString m_pgCtl;
    QString m_data;
    void verifySession(TPostGre &conn);
    QString text(TPostGre &conn, const QString &sql);

    test::TestDatabase m_db;
    std::unique_ptr<ScriptedModalService> m_modal;
};

void tst_Reconnect::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
    QVERIFY(exec("create table t_rc (a text);"));
}

void tst_Reconnect::init()
{
    m_modal = std::make_unique<ScriptedModalService>();
    setModalService(m_modal.get());
    QVERIFY(exec("delete from t_rc;"));
}

void tst_Reconnect::cleanup()
{
    QVERIFY2(m_modal->failures().isEmpty(), qPrintable(m_modal->failures().join(u'\n')));
    QCOMPARE(m_modal->pending(), 0);
    QVERIFY(!BusyLock::isHeld());
}

void tst_Reconnect::cleanupTestCase()
{
    setModalService(nullptr);
}

std::shared_ptr<TPostGre> tst_Reconnect::loggedIn(const QString &user)
{
    auto conn = m_db.connectAgain();
    if (!conn)
        return nullptr;
    if (!test::logIn(*conn, user, user).isEmpty())
        return nullptr;
    const ExecOutcome key = conn->exec(QStringLiteral("select funkcije.prijava_kljuc();"), false);
    if (!key.ok || !key.result || key.result->rawText(0, 0).isEmpty()
        || !conn->addSessionStep(QStringLiteral("identity"),
                                 QStringLiteral("select funkcije.prijava_nastavi($1);"),
                                 {key.result->rawText(0, 0)}, TPostGre::StepKind::Identity)
        || !conn->addSessionStep(QStringLiteral("year"),
                                 QStringLiteral("set search_path to public, root, funkcije, posl;")))
        return nullptr;
    return conn;
}

bool tst_Reconnect::canRestart()
{
    if (!m_pgCtl.isEmpty())
        return true;
    const QString data = qEnvironmentVariable("ZPV_PGDATA");
    if (data.isEmpty())
        return false;
    // A missing pg_config fails the test with its name and package.
    const auto config = zpv::test::runProgram(QStringLiteral("pg_config"), {QStringLiteral("--bindir")}, 10000);
    const QString pgCtl = QString::fromLocal8Bit(config.out).trimmed() + QStringLiteral("/pg_ctl");
    if (!config.ok || !QFileInfo(pgCtl).isExecutable())
        return false;
    m_pgCtl = pgCtl;
    m_data = data;
    return true;
}

bool tst_Reconnect::server(const QString &action)
{
    QStringList command{QStringLiteral("-D"), m_data, QStringLiteral("-l"),
                        m_data + QStringLiteral("/server.log"), QStringLiteral("-m"),
                        QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("-t"),
                        QStringLiteral("60"), action};
    QString program = m_pgCtl;
#ifdef Q_OS_UNIX
    // The server refuses to run as root: pg_ctl runs as the data folder's owner.
    if (geteuid() == 0) {
        command = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                              QStringLiteral("--"), program}
                  + command;
        program = QStringLiteral("runuser");
    }
#endif
    QProcess run;
    run.start(program, command);
    return run.waitForFinished(90000) && run.exitCode() == 0;
}

QString tst_Reconnect::text(TPostGre &conn, const QString &sql)
{
    const auto r = conn.query(sql);
    return r && (*r)->rows() > 0 ? (*r)->rawText(0, 0).trimmed() : QStringLiteral("<error>");
}

void tst_Reconnect::verifySession(TPostGre &conn)
{
    QCOMPARE(text(conn, QStringLiteral("show search_path;")),
             QStringLiteral("public, root, funkcije, posl"));
    QCOMPARE(text(conn, QStringLiteral("select funkcije.log();")), QStringLiteral("01"));
    QCOMPARE(text(conn, QStringLiteral("show datestyle;")), QStringLiteral("SQL, DMY"));
    QCOMPARE(text(conn, QStringLiteral("show standard_conforming_strings;")), QStringLiteral("on"));
    QCOMPARE(text(conn, QStringLiteral("select current_user;")), m_db.role());
}

void tst_Reconnect::lossIsToldOnceAndTheNextStatementRestoresTheSession()
{
    const auto conn = loggedIn();
    QVERIFY(conn);
    const int before = conn->pid();
    QVERIFY(m_db.terminate(*conn));

    m_modal->answer(1);
    QVERIFY(!PGEXEC(conn.get(), Value("insert into t_rc values ('lost');")));
    QCOMPARE(m_modal->seen().size(), 1);
    const QString box = m_modal->seen().at(0).text;
    QVERIFY2(box.startsWith(u"Veza sa serverom baze podataka je prekinuta."), qPrintable(box));
    QVERIFY2(box.contains(u"terminating connection due to administrator command"), qPrintable(box));
    QVERIFY(conn->isLost());
    QVERIFY(conn->isConnected()); // still meant to be: the next statement repairs it

    // The next statement reconnects quietly and finds the session as the login left it.
    QVERIFY(PGEXEC(conn.get(), Value("insert into t_rc values ('back');")));
    QCOMPARE(m_modal->seen().size(), 1);
    QVERIFY(!conn->isLost());
    QVERIFY(conn->pid() != before);
    verifySession(*conn);
    QCOMPARE(scalar("select string_agg(a, ',') from t_rc;"), QStringLiteral("back"));
}

void tst_Reconnect::keepAliveReconnects()
{
    const auto conn = loggedIn();
    QVERIFY(conn);
    QVERIFY(m_db.terminate(*conn));
    // The keep-alive runs on its own thread: it notices, reconnects, and shows nothing.
    bool alive = false;
    std::thread tick([&] { alive = conn->keepAlive(); });
    tick.join();
    QVERIFY(alive);
    QVERIFY(!conn->isLost());
    verifySession(*conn);
    QVERIFY(m_modal->seen().isEmpty());
}

void tst_Reconnect::resetRestoresTheSession()
{
    const auto conn = loggedIn();
    QVERIFY(conn);
    QVERIFY(conn->reset());
    verifySession(*conn);
}

void tst_Reconnect::standardStringsStayOnAgainstTheDatabaseDefault()
{
    // A database default turns standard strings off: after a plain reset a backslash in a
    // literal would end it and run what follows.
    const auto admin = m_db.connectAsSuperuser();
    QVERIFY(admin);
    const QString db = admin->quoteIdentifier(m_db.name());
    QVERIFY(admin->exec(QStringLiteral("alter database %1 set standard_conforming_strings to off;")
                            .arg(db))
                .ok);
    const auto conn = loggedIn();
    QVERIFY(conn);
    QVERIFY(m_db.terminate(*conn));
    const QString hostile = QStringLiteral("x\\'); insert into t_rc values ('injected'); --");
    m_modal->answer(1);
    QVERIFY(!PGEXEC(conn.get(), Value("select 1;"))); // the loss, told once
    const QString back = scalar(*conn, QStringLiteral("select ") + PGDATA(Value(hostile)) +
                                           QStringLiteral("::text;"));
    QVERIFY(admin->exec(QStringLiteral("alter database %1 reset standard_conforming_strings;")
                            .arg(db))
                .ok);
    QCOMPARE(back, hostile);
    QCOMPARE(scalar("select count(*)::int from t_rc;").toInt(), 0);
    verifySession(*conn);
}

void tst_Reconnect::lossInsideAGuardWritesNothing()
{
    const auto conn = loggedIn();
    QVERIFY(conn);
    {
        Transaction tx(conn);
        QVERIFY(tx.exec(QStringLiteral("insert into t_rc values ('first');")).ok());
        // The transaction holds the busy lock: the server ends the session while it idles.
        QVERIFY(tx.exec(QStringLiteral("set idle_in_transaction_session_timeout = 100;")).ok());
        QThread::msleep(600);
        const auto lost = tx.exec(QStringLiteral("select 1;"));
        QVERIFY(!lost);
        QVERIFY(lost.error().detail.contains(u"terminating connection"));
        // No reconnect inside the transaction: the rest would run outside it.
        QVERIFY(!tx.exec(QStringLiteral("insert into t_rc values ('third');")));
        QVERIFY(!tx.commit());
    }
    QVERIFY(conn->query(QStringLiteral("insert into t_rc values ('after');")).ok());
    QCOMPARE(scalar("select string_agg(a, ',') from t_rc;"), QStringLiteral("after"));
    verifySession(*conn);
}

void tst_Reconnect::lossInsideAScriptTransactionWritesNothing()
{
    const auto conn = loggedIn();
    QVERIFY(conn);
    QVERIFY(conn->exec(QStringLiteral("begin;")).ok);
    QVERIFY(conn->exec(QStringLiteral("insert into t_rc values ('first');")).ok);
    QVERIFY(m_db.terminate(*conn));
    QVERIFY(!conn->exec(QStringLiteral("insert into t_rc values ('second');")).ok);
    const ExecOutcome refused = conn->exec(QStringLiteral("insert into t_rc values ('third');"));
    QVERIFY(!refused.ok);
    QVERIFY(refused.message.contains(u"usred transakcije"));
    QVERIFY(!conn->exec(QStringLiteral("commit;")).ok); // never reported as written
    QVERIFY(conn->exec(QStringLiteral("insert into t_rc values ('after');")).ok);
    QCOMPARE(scalar("select string_agg(a, ',') from t_rc;"), QStringLiteral("after"));

    // ROLLBACK ends such a transaction as well, and answers success.
    QVERIFY(conn->exec(QStringLiteral("begin;")).ok);
    QVERIFY(m_db.terminate(*conn));
    QVERIFY(!conn->exec(QStringLiteral("select 1;")).ok);
    QVERIFY(conn->exec(QStringLiteral("rollback;")).ok);
    QVERIFY(conn->exec(QStringLiteral("select 1;")).ok);
}

void tst_Reconnect::sessionThatCannotBeRestoredSaysSo()
{
    QVERIFY(exec("create table t_setup (a int); insert into t_setup values (1);"));
    const auto conn = loggedIn();
    QVERIFY(conn);
    QVERIFY(conn->addSessionStep(QStringLiteral("check"),
                                 QStringLiteral("select a from t_setup;")));
    QVERIFY(exec("drop table t_setup;"));
    QVERIFY(m_db.terminate(*conn));
    QVERIFY(!conn->exec(QStringLiteral("select 1;")).ok); // the loss
    const ExecOutcome again = conn->exec(QStringLiteral("select 1;"));
    QVERIFY(!again.ok);
    QVERIFY2(again.message.startsWith(u"Veza sa serverom baze podataka nije ponovo uspostavljena."),
             qPrintable(again.message));
    QVERIFY(again.message.contains(u"t_setup"));
    QVERIFY(conn->isLost());
    QVERIFY(exec("create table t_setup (a int);"));
    QVERIFY(conn->exec(QStringLiteral("select 1;")).ok);
    verifySession(*conn);
    QVERIFY(exec("drop table t_setup;"));
}

void tst_Reconnect::serverRestartInTheMiddleOfWork()
{
    if (!canRestart())
        QSKIP("the cluster is not known (ZPV_PGDATA, pg_config)");
    const auto conn = loggedIn();
    QVERIFY(conn);
    QVERIFY(conn->exec(QStringLiteral("begin;")).ok);
    QVERIFY(conn->exec(QStringLiteral("insert into t_rc values ('before');")).ok);
    QVERIFY(server(QStringLiteral("stop")));

    // While the server is down: the loss once, then each statement says it cannot reconnect.
    m_modal->answer(1);
    QVERIFY(!PGEXEC(conn.get(), Value("insert into t_rc values ('during');")));
    QVERIFY(m_modal->seen().at(0).text.startsWith(u"Veza sa serverom baze podataka je prekinuta"));
    QVERIFY(!conn->exec(QStringLiteral("commit;")).ok); // the open transaction is gone
    const ExecOutcome down = conn->exec(QStringLiteral("select 1;"));
    const bool started = server(QStringLiteral("start"));
    QVERIFY(started);
    QVERIFY(!down.ok);
    QVERIFY2(down.message.startsWith(u"Veza sa serverom baze podataka nije ponovo uspostavljena."),
             qPrintable(down.message));

    // Back up: the session as after the login, literals still safe.
    const QString hostile = QStringLiteral("x\\'); insert into t_rc values ('injected'); --");
    QVERIFY(PGEXEC(conn.get(), Value(QStringLiteral("insert into t_rc values (")
                                     + PGDATA(Value(hostile)) + QStringLiteral(");"))));
    verifySession(*conn);
    // oPg was dropped too: it says so once, then reconnects as well.
    m_modal->answer(1);
    QVERIFY(!PGEXEC(nullptr, Value("select 1;")));
    QCOMPARE(scalar("select string_agg(a, '|') from t_rc;"), hostile);
    QCOMPARE(m_modal->seen().size(), 2);
}

void tst_Reconnect::identityOutlivesOtherLoginsAndARestart()
{
    if (!canRestart())
        QSKIP("the cluster is not known (ZPV_PGDATA, pg_config)");
    const auto admin = loggedIn();
    QVERIFY(admin);
    const auto sales = loggedIn(QStringLiteral("PRODAJA"));
    QVERIFY(sales);
    QVERIFY(server(QStringLiteral("stop")));
    QVERIFY(server(QStringLiteral("start")));

    // Other workstations log in before these two notice the loss: a wrong password and a
    // right one, each clearing the record of ended sessions.
    for (const char *password : {"POGRESNA", "KOMERC"}) {
        const auto other = m_db.connectAgain();
        QVERIFY(other);
        const QString in =
            test::logIn(*other, QStringLiteral("KOMERC"), QString::fromLatin1(password));
        QVERIFY2(in.isEmpty() || in == u"no row", qPrintable(in));
    }

    m_modal->answer(1);
    QVERIFY(!PGEXEC(admin.get(), Value("select 1;"))); // the loss, told once
    QVERIFY(admin->query(QStringLiteral("select 1;")).ok());
    verifySession(*admin);
    QVERIFY(!sales->query(QStringLiteral("select 1;")).ok());
    QCOMPARE(text(*sales, QStringLiteral("select funkcije.log();")), QStringLiteral("15"));
    QVERIFY(!admin->identityLost());
    QVERIFY(!sales->identityLost());

    // A key continues one connection at a time: presented elsewhere, it takes the login along.
    const auto first = m_db.connectAgain();
    const auto second = m_db.connectAgain();
    QVERIFY(first && second);
    QVERIFY(second->exec(QStringLiteral("select logout();"), false).ok); // a plain workstation
    QCOMPARE(test::logIn(*first, QStringLiteral("KOMERC"), QStringLiteral("KOMERC")), QString());
    const QString key = text(*first, QStringLiteral("select funkcije.prijava_kljuc();"));
    QCOMPARE(text(*second, QStringLiteral("select funkcije.prijava_nastavi('") + key
                               + QStringLiteral("x');")),
             QStringLiteral("f"));
    QCOMPARE(text(*second, QStringLiteral("select coalesce(funkcije.log(), '-');")),
             QStringLiteral("-"));
    QCOMPARE(text(*second, QStringLiteral("select funkcije.prijava_nastavi('") + key
                               + QStringLiteral("');")),
             QStringLiteral("t"));
    QCOMPARE(text(*second, QStringLiteral("select funkcije.log();")), QStringLiteral("02"));
    QCOMPARE(text(*first, QStringLiteral("select coalesce(funkcije.log(), '-');")),
             QStringLiteral("-"));

    // The logout ends the key: a later loss cannot bring the user back.
    QVERIFY(admin->query(QStringLiteral("select funkcije.prijava_kraj();")).ok());
    QVERIFY(m_db.terminate(*admin));
    QVERIFY(!admin->query(QStringLiteral("select 1;")).ok()); // the loss
    QVERIFY(!admin->query(QStringLiteral("select 1;")).ok());
    QVERIFY(admin->identityLost());
    m_modal->answer(1);
    QVERIFY(!PGEXEC(nullptr, Value("select 1;"))); // oPg was dropped by the restart too
    QCOMPARE(m_modal->seen().size(), 2);
}

void tst_Reconnect::identityThatCannotBeContinuedEndsTheLogin()
{
    if (!canRestart())
        QSKIP("the cluster is not known (ZPV_PGDATA, pg_config)");
    const auto conn = loggedIn();
    QVERIFY(conn);
    QStringList told;
    conn->setIdentityLostHandler([&told](const QString &message) { told << message; });
    // The key is gone while the server is down for a restart (as an expired one would be).
    const auto admin = m_db.connectAsSuperuser();
    QVERIFY(admin);
    QVERIFY(admin->exec(QStringLiteral("delete from prijava_kljucevi.kljuc;")).ok);
    QVERIFY(server(QStringLiteral("stop")));
    QVERIFY(server(QStringLiteral("start")));

    const auto loss = conn->query(QStringLiteral("insert into t_rc values ('lost');"));
    QVERIFY(!loss);
    const auto back = conn->query(QStringLiteral("insert into t_rc values ('nobody');"));
    QVERIFY(!back);
    QVERIFY2(back.error().message.startsWith(TPostGre::msgIdentityLost()),
             qPrintable(back.error().message));
    QCOMPARE(told, QStringList{TPostGre::msgIdentityLost()});
    // Nothing runs as nobody until the login is given up, the keep-alive included.
    QVERIFY(conn->identityLost());
    QVERIFY(!conn->keepAlive());
    const auto refused = conn->query(QStringLiteral("insert into t_rc values ('later');"));
    QVERIFY(!refused);
    QCOMPARE(refused.error().message, TPostGre::msgIdentityLost());
    QCOMPARE(told.size(), 1);
    // The year's search path was set up again all the same.
    conn->removeSessionStep(QStringLiteral("identity"));
    QVERIFY(!conn->identityLost());
    QCOMPARE(text(*conn, QStringLiteral("show search_path;")),
             QStringLiteral("public, root, funkcije, posl"));
    QCOMPARE(text(*conn, QStringLiteral("select coalesce(funkcije.log(), '-');")),
             QStringLiteral("-"));
    m_modal->answer(1);
    QVERIFY(!PGEXEC(nullptr, Value("select 1;"))); // oPg was dropped by the restart too
    QCOMPARE(scalar("select count(*)::int from t_rc;").toInt(), 0);
    conn->setIdentityLostHandler({});
}

void tst_Reconnect::transactionEndThatMeetsTheLossEndsItHereToo_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("unknownOutcome"); // a COMMIT may or may not have been written
    QTest::newRow("commit") << QStringLiteral("commit;") << true;
    QTest::newRow("end") << QStringLiteral("END") << true;
    QTest::newRow("rollback") << QStringLiteral("rollback;") << false;
    QTest::newRow("abort") << QStringLiteral("abort;") << false;
    QTest::newRow("after the last line") << QStringLiteral("insert into t_rc values ('x'); commit;")
                                         << true;
}

void tst_Reconnect::transactionEndThatMeetsTheLossEndsItHereToo()
{
    QFETCH(QString, end);
    QFETCH(bool, unknownOutcome);
    if (!canRestart())
        QSKIP("the cluster is not known (ZPV_PGDATA, pg_config)");
    const auto conn = loggedIn();
    QVERIFY(conn);
    QVERIFY(conn->exec(QStringLiteral("begin;")).ok);
    QVERIFY(conn->exec(QStringLiteral("insert into t_rc values ('open');")).ok);
    QVERIFY(server(QStringLiteral("stop")));
    QVERIFY(server(QStringLiteral("start")));

    const ExecOutcome met = conn->exec(end);
    QVERIFY(!met.ok);
    QVERIFY(met.connectionLost);
    QVERIFY2(met.message.contains(unknownOutcome ? u"nije poznato da li je transakcija upisana"
                                                 : u"Sledeća naredba će pokušati"),
             qPrintable(met.message));
    // No second COMMIT or ROLLBACK is needed: the keep-alive and the next statement run.
    QVERIFY(conn->keepAlive());
    QVERIFY(conn->exec(QStringLiteral("insert into t_rc values ('after');")).ok);
    verifySession(*conn);
    m_modal->answer(1);
    QVERIFY(!PGEXEC(nullptr, Value("select 1;"))); // oPg was dropped by the restart too
    QCOMPARE(scalar("select string_agg(a, ',') from t_rc;"), QStringLiteral("after"));
}

QTEST_GUILESS_MAIN(tst_Reconnect)
#include "tst_reconnect.moc"
