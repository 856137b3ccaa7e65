#include "db/busylock.h"
#include "db/pgquery.h"
#include "db/pgvalue.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/transaction.h"
#include "db/tresult.h"

#include "platform/modalservice.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#  include <unistd.h>
#endif

#include <thread>

using namespace zpv;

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

private:
    // A second session prepared as after a login: set-up, year, identity.
    std::shared_ptr<TPostGre> loggedIn();
    void verifySession(TPostGre &conn);
    QString text(TPostGre &conn, const QString &sql);

    test::TestDatabase m_db;
    std::unique_ptr<ScriptedModalService> m_modal;
};

void tst_Reconnect::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
    QVERIFY(PGEXEC(nullptr, Value("create table t_rc (a text);")));
}

void tst_Reconnect::init()
{
    m_modal = std::make_unique<ScriptedModalService>();
    setModalService(m_modal.get());
    QVERIFY(PGEXEC(nullptr, Value("delete from t_rc;")));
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

std::shared_ptr<TPostGre> tst_Reconnect::loggedIn()
{
    auto conn = m_db.connectAgain();
    if (!conn || !conn->execParams(QStringLiteral("select * from login($1, $2);"),
                                   {QStringLiteral("ADMIN"), QStringLiteral("ADMIN")}, false).ok)
        return nullptr;
    const ExecOutcome key = conn->exec(QStringLiteral("select sesija_kljuc();"), false);
    if (!key.ok || !key.result
        || !conn->addSessionStep(QStringLiteral("year"),
                                 QStringLiteral("set search_path to public, root, funkcije, posl;"))
        || !conn->addSessionStep(QStringLiteral("identity"), QStringLiteral("select sesija_nastavi($1);"),
                                 {key.result->rawText(0, 0)}))
        return nullptr;
    return conn;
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
    QCOMPARE(PGGET(nullptr, Value("select string_agg(a, ',') from t_rc;")).text(),
             QStringLiteral("back"));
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
    const Value back = PGGET(conn.get(), Value(QStringLiteral("select ") + PGDATA(Value(hostile))
                                               + QStringLiteral("::text;")));
    QVERIFY(admin->exec(QStringLiteral("alter database %1 reset standard_conforming_strings;")
                            .arg(db))
                .ok);
    QCOMPARE(back.text(), hostile);
    QCOMPARE(PGGET(nullptr, Value("select count(*)::int from t_rc;")).toInt(), 0);
    verifySession(*conn);
}

void tst_Reconnect::lossInsideAGuardWritesNothing()
{
    const auto conn = loggedIn();
    QVERIFY(conn);
    {
        Transaction tx(conn);
        QVERIFY(tx.exec(QStringLiteral("insert into t_rc values ('first');")).ok());
        // The transaction holds the busy lock, so the session ends itself.
        const auto lost = tx.exec(QStringLiteral("select pg_terminate_backend(pg_backend_pid());"));
        QVERIFY(!lost);
        QVERIFY(lost.error().detail.contains(u"terminating connection"));
        // No reconnect inside the transaction: the rest would run outside it.
        QVERIFY(!tx.exec(QStringLiteral("insert into t_rc values ('third');")));
        QVERIFY(!tx.commit());
    }
    QVERIFY(conn->query(QStringLiteral("insert into t_rc values ('after');")).ok());
    QCOMPARE(PGGET(nullptr, Value("select string_agg(a, ',') from t_rc;")).text(),
             QStringLiteral("after"));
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
    QCOMPARE(PGGET(nullptr, Value("select string_agg(a, ',') from t_rc;")).text(),
             QStringLiteral("after"));

    // ROLLBACK ends such a transaction as well, and answers success.
    QVERIFY(conn->exec(QStringLiteral("begin;")).ok);
    QVERIFY(m_db.terminate(*conn));
    QVERIFY(!conn->exec(QStringLiteral("select 1;")).ok);
    QVERIFY(conn->exec(QStringLiteral("rollback;")).ok);
    QVERIFY(conn->exec(QStringLiteral("select 1;")).ok);
}

void tst_Reconnect::sessionThatCannotBeRestoredSaysSo()
{
    QVERIFY(PGEXEC(nullptr, Value("create table t_setup (a int); insert into t_setup values (1);")));
    const auto conn = loggedIn();
    QVERIFY(conn);
    QVERIFY(conn->addSessionStep(QStringLiteral("check"),
                                 QStringLiteral("select a from t_setup;")));
    QVERIFY(PGEXEC(nullptr, Value("drop table t_setup;")));
    QVERIFY(m_db.terminate(*conn));
    QVERIFY(!conn->exec(QStringLiteral("select 1;")).ok); // the loss
    const ExecOutcome again = conn->exec(QStringLiteral("select 1;"));
    QVERIFY(!again.ok);
    QVERIFY2(again.message.startsWith(u"Veza sa serverom baze podataka nije ponovo uspostavljena."),
             qPrintable(again.message));
    QVERIFY(again.message.contains(u"t_setup"));
    QVERIFY(conn->isLost());
    QVERIFY(PGEXEC(nullptr, Value("create table t_setup (a int);")));
    QVERIFY(conn->exec(QStringLiteral("select 1;")).ok);
    verifySession(*conn);
    QVERIFY(PGEXEC(nullptr, Value("drop table t_setup;")));
}

void tst_Reconnect::serverRestartInTheMiddleOfWork()
{
    const QString data = qEnvironmentVariable("ZPV_PGDATA");
    QProcess config;
    config.start(QStringLiteral("pg_config"), {QStringLiteral("--bindir")});
    const bool found = config.waitForFinished(10000) && config.exitCode() == 0;
    const QString pgCtl = QString::fromLocal8Bit(config.readAllStandardOutput()).trimmed()
                          + QStringLiteral("/pg_ctl");
    if (data.isEmpty() || !found || !QFileInfo(pgCtl).isExecutable())
        QSKIP("the cluster is not known (ZPV_PGDATA, pg_config)");
    // The server refuses to run as root: pg_ctl runs as the data folder's owner.
    const auto server = [&](const QString &action) {
        QStringList command{pgCtl, QStringLiteral("-D"), data, QStringLiteral("-l"),
                            data + QStringLiteral("/server.log"), QStringLiteral("-m"),
                            QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("-t"),
                            QStringLiteral("60"), action};
        QString program = command.takeFirst();
#ifdef Q_OS_UNIX
        const bool root = geteuid() == 0;
#else
        const bool root = false;
#endif
        if (root) {
            command = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                  QStringLiteral("--"), program}
                      + command;
            program = QStringLiteral("runuser");
        }
        QProcess run;
        run.start(program, command);
        return run.waitForFinished(90000) && run.exitCode() == 0;
    };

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
    QCOMPARE(PGGET(nullptr, Value("select string_agg(a, '|') from t_rc;")).text(), hostile);
    QCOMPARE(m_modal->seen().size(), 2);
}

QTEST_GUILESS_MAIN(tst_Reconnect)
#include "tst_reconnect.moc"
