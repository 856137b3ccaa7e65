#include "db/busylock.h"
#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/transaction.h"
#include "db/tresult.h"

#include "platform/modalservice.h"

#include <QtTest>

#include <atomic>
#include <thread>

using namespace zpv;
using namespace zpv::test;

// Counts the busy ticks and wait cursors of the statement wait loop.
class CountingModalService final : public ScriptedModalService
{
public:
    void busyTick() override { ++ticks; }
    void setWaitCursor(bool on) override { cursors += on ? 1 : 0; }
    std::atomic<int> ticks{0};
    int cursors = 0;
};

class tst_Transaction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void guardWritesOrRollsBack_data();
    void guardWritesOrRollsBack();
    void commitOfAFailedTransactionIsAnError();
    void writeTogetherKeepsAllOrNothing_data();
    void writeTogetherKeepsAllOrNothing();
    void statementsOfTheOwnerRunInside();
    void otherThreadsNeverFallBetweenBeginAndCommit();
    void largeObjectsRunInsideTheCallersTransaction();
    void execParamsIsPolled();
    void cppCallersGetErrorsWithoutBoxes();
    void workerThreadStatementsNeverBuildABox();
    void appendRowSeparatesFailureFromNoOid();

private:
    int count(const QString &where = QString());
    test::TestDatabase m_db;
    std::unique_ptr<CountingModalService> m_modal;
};

void tst_Transaction::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
    QVERIFY(exec("create table t_tx (a text, oid bigint not null default "
                 "nextval('public.oid_seq'));"
                 "create table t_plain (a text not null);"));
    QVERIFY(PGSCHEMAADD(nullptr, QStringLiteral("public")));
}

void tst_Transaction::init()
{
    m_modal = std::make_unique<CountingModalService>();
    setModalService(m_modal.get());
    QVERIFY(exec("delete from t_tx; delete from t_plain;"));
}

void tst_Transaction::cleanup()
{
    QVERIFY2(m_modal->failures().isEmpty(), qPrintable(m_modal->failures().join(u'\n')));
    QVERIFY(!BusyLock::isHeld());
}

void tst_Transaction::cleanupTestCase()
{
    setModalService(nullptr);
}

int tst_Transaction::count(const QString &where)
{
    return scalar(QStringLiteral("select count(*)::int from t_tx") + where + u';').toInt();
}

void tst_Transaction::guardWritesOrRollsBack_data()
{
    QTest::addColumn<bool>("commitInner");
    QTest::addColumn<bool>("commitOuter");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("both commit") << true << true << QStringList{"outer", "inner"};
    QTest::newRow("inner rolled back, outer kept") << false << true << QStringList{"outer"};
    QTest::newRow("outer rolled back takes the inner") << true << false << QStringList{};
    QTest::newRow("neither") << false << false << QStringList{};
}

void tst_Transaction::guardWritesOrRollsBack()
{
    QFETCH(bool, commitInner);
    QFETCH(bool, commitOuter);
    QFETCH(QStringList, kept);
    {
        Transaction outer;
        QVERIFY(outer.isOpen());
        QCOMPARE(outer.level(), 1);
        QVERIFY(outer.exec(QStringLiteral("insert into t_tx (a) values ($1);"), {"outer"}).ok());
        {
            Transaction inner;
            QCOMPARE(inner.level(), 2); // a savepoint of the outer one
            QVERIFY(inner.exec(QStringLiteral("insert into t_tx (a) values ('inner');")).ok());
            if (commitInner)
                QVERIFY(inner.commit().ok());
        }
        if (commitOuter)
            QVERIFY(outer.commit().ok());
    }
    QCOMPARE(scalar("select array_agg(a order by oid)::text from t_tx;"),
             kept.isEmpty() ? QString() : u'{' + kept.join(u',') + u'}');
}

void tst_Transaction::commitOfAFailedTransactionIsAnError()
{
    Transaction tx;
    QVERIFY(tx.exec(QStringLiteral("insert into t_tx (a) values ('x');")).ok());
    const auto failed = tx.exec(QStringLiteral("select 1/0;"));
    QVERIFY(!failed);
    QCOMPARE(failed.error().sqlState, QStringLiteral("22012"));
    QVERIFY(failed.error().detail.contains(u"division by zero"));
    // The server answers such a COMMIT with ROLLBACK: that is no success.
    const Result<void> committed = tx.commit();
    QVERIFY(!committed);
    QVERIFY(!tx.isOpen());
    QCOMPARE(count(), 0);
    QVERIFY(!tx.commit()); // ended once
}

// Every way the work can end: what stays written, the error handed back, and the busy lock
// already free when the caller gets it (so it may show a box).
void tst_Transaction::writeTogetherKeepsAllOrNothing_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("workFails");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("sqlState");

    QTest::newRow("both written") << QStringLiteral("insert into t_tx (a) values ('b');") << false
                                  << 2 << QString();
    QTest::newRow("refused statement")
        << QStringLiteral("select 1/0;") << false << 0 << QStringLiteral("22012");
    QTest::newRow("refused row") << QStringLiteral("insert into t_plain (a) values (null);")
                                 << false << 0 << QStringLiteral("23502");
    QTest::newRow("work gives up")
        << QStringLiteral("insert into t_tx (a) values ('b');") << true << 0 << QString();
}

void tst_Transaction::writeTogetherKeepsAllOrNothing()
{
    QFETCH(QString, second);
    QFETCH(bool, workFails);
    QFETCH(int, kept);
    QFETCH(QString, sqlState);
    const Result<void> done = writeTogether([&](Transaction &tx) -> Result<void> {
        if (auto r = tx.exec(QStringLiteral("insert into t_tx (a) values ('a');")); !r)
            return r.error();
        if (auto r = tx.exec(second); !r)
            return r.error();
        if (workFails)
            return makeError(QStringLiteral("Odustao."));
        return {};
    });
    QVERIFY(!BusyLock::isHeld());
    QCOMPARE(done.ok(), kept > 0);
    QCOMPARE(count(), kept);
    if (!done.ok())
        QCOMPARE(done.error().sqlState, sqlState);
    if (workFails)
        QCOMPARE(done.error().message, QStringLiteral("Odustao."));
}

void tst_Transaction::statementsOfTheOwnerRunInside()
{
    {
        Transaction tx;
        QVERIFY(PGEXEC(nullptr, Value("insert into t_tx (a) values ('script');")));
        QCOMPARE(PGGET(nullptr, Value("select count(*)::int from t_tx;")).toInt(), 1);
        // Not committed: the destructor rolls back what the script wrote inside.
    }
    QCOMPARE(count(), 0);
}

void tst_Transaction::otherThreadsNeverFallBetweenBeginAndCommit()
{
    // Two other threads write on the same connection while a transaction is open. If either
    // statement slipped between its BEGIN and its ROLLBACK, it would be rolled back with it.
    auto conn = m_db.connection();
    std::atomic<bool> begun{false};
    std::atomic<int> written{0};
    const auto writer = [&](const QString &name) {
        while (!begun)
            std::this_thread::yield();
        if (conn->exec(QStringLiteral("insert into t_tx (a) values ('%1');").arg(name)).ok)
            ++written;
    };
    std::thread b(writer, QStringLiteral("b"));
    std::thread c(writer, QStringLiteral("c"));
    {
        Transaction tx(conn);
        QVERIFY(tx.isOpen());
        QVERIFY(tx.exec(QStringLiteral("insert into t_tx (a) values ('a');")).ok());
        begun = true;
        // Give the writers every chance to run now; they must wait for the end.
        QVERIFY(tx.exec(QStringLiteral("select pg_sleep(0.3);")).ok());
        QCOMPARE(written.load(), 0);
        QVERIFY(tx.exec(QStringLiteral("insert into t_tx (a) values ('a');")).ok());
    }
    b.join();
    c.join();
    QCOMPARE(written.load(), 2);
    QCOMPARE(count(QStringLiteral(" where a='a'")), 0);
    QCOMPARE(count(QStringLiteral(" where a in ('b','c')")), 2);
}

void tst_Transaction::largeObjectsRunInsideTheCallersTransaction()
{
    auto conn = m_db.connectAsSuperuser(); // the workstation role makes no objects
    QVERIFY(conn);
    unsigned oid = 0;
    {
        Transaction tx(conn);
        oid = conn->loCreat();
        QVERIFY(oid != 0);
        const auto [open, fd] = conn->loOpen(oid);
        QCOMPARE(open, 1);
        QVERIFY(conn->loWrite(fd, QByteArray("abc")));
        QCOMPARE(conn->loClose(fd), 0);
        // rolled back: the object never existed
    }
    QCOMPARE(scalar(QStringLiteral("select count(*)::int from pg_largeobject_metadata "
                                   "where oid=%1;")
                        .arg(oid))
                 .toInt(),
             0);
}

void tst_Transaction::execParamsIsPolled()
{
    // A long statement with parameters keeps the busy box moving and shows the wait cursor.
    const int cursors = m_modal->cursors;
    const ExecOutcome out = m_db.connection()->execParams(
        QStringLiteral("select pg_sleep(0.35), $1::text;"), {QStringLiteral("x")});
    QVERIFY(out.ok);
    QCOMPARE(out.result->rawText(0, 1), QStringLiteral("x"));
    QVERIFY(m_modal->ticks.load() >= 2);
    QCOMPARE(m_modal->cursors, cursors + 1);
}

void tst_Transaction::cppCallersGetErrorsWithoutBoxes()
{
    auto conn = m_db.connection();
    const ExecOutcome params = conn->execParams(QStringLiteral("select 1/$1::int;"), {"0"});
    QVERIFY(!params.ok);
    QCOMPARE(params.sqlState, QStringLiteral("22012"));
    const auto missing = conn->query(QStringLiteral("select * from no_such_table_x;"));
    QVERIFY(!missing);
    QCOMPARE(missing.error().sqlState, QStringLiteral("42P01"));
    QVERIFY(missing.error().detail.contains(u"no_such_table_x"));
    const auto good = conn->query(QStringLiteral("select $1::int + 1;"), {"41"});
    QVERIFY(good.ok());
    QCOMPARE((*good)->cell(0, 0).toInt(), 42);
    QVERIFY(m_modal->seen().isEmpty());
    // The script-facing function shows it.
    m_modal->answer(1);
    QVERIFY(!PGEXEC(nullptr, Value("select * from no_such_table_x;")));
    QCOMPARE(m_modal->seen().size(), 1);
}

void tst_Transaction::workerThreadStatementsNeverBuildABox()
{
    bool ok = true;
    std::thread worker([&] { ok = PGEXEC(nullptr, Value("select 1/0;")); });
    worker.join();
    QVERIFY(!ok);
    QVERIFY(m_modal->seen().isEmpty());
}

void tst_Transaction::appendRowSeparatesFailureFromNoOid()
{
    const auto withOid = appendRow(nullptr, QStringLiteral("t_tx"), {"a"}, {Value("x")});
    QVERIFY(withOid.ok());
    QVERIFY(withOid->has_value());
    QVERIFY(**withOid > 0);

    const auto noOid = appendRow(nullptr, QStringLiteral("t_plain"), {"a"}, {Value("y")});
    QVERIFY(noOid.ok());
    QVERIFY(!noOid->has_value());
    QCOMPARE(scalar("select count(*)::int from t_plain;").toInt(), 1);

    const auto refused = appendRow(nullptr, QStringLiteral("t_plain"), {"a"}, {Value()});
    QVERIFY(!refused);
    QCOMPARE(refused.error().sqlState, QStringLiteral("23502"));
    const auto unknown = appendRow(nullptr, QStringLiteral("t_none"), {"a"}, {Value("z")});
    QVERIFY(!unknown);
    QVERIFY(m_modal->seen().isEmpty());

    // The script's answer stays a number: 0 for both, the failure in a box.
    QCOMPARE(PGAPPEND(nullptr, QStringLiteral("t_plain"), {"a"}, {Value("w")}), 0);
    QVERIFY(m_modal->seen().isEmpty());
    m_modal->answer(1);
    QCOMPARE(PGAPPEND(nullptr, QStringLiteral("t_plain"), {"a"}, {Value()}), 0);
    QCOMPARE(m_modal->seen().size(), 1);
}

QTEST_GUILESS_MAIN(tst_Transaction)
#include "tst_transaction.moc"
