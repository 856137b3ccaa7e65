#include "db/busylock.h"
#include "db/refusal.h"
#include "db/shownquery.h"
#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include "platform/modalservice.h"

#include <QtTest>

#include <atomic>
#include <thread>

using namespace zpv;
using namespace zpv::test;

class tst_Connection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void exec_data();
    void exec();
    void constraintRefusalsInTheUsersWords_data();
    void constraintRefusalsInTheUsersWords();
    void failedStatementShowsOneBoxUnlessQuiet();
    void brokenConnection();
    void failedConnect();
    void textRoundTripsInTheDatabaseCodePage();
    void cyrillicIsRefusedClearly();
    void serbianOrderAndCaseFolding();
    void twoThreadsNeverOverlap();
    void keepAliveSkipsWhileBusy();
    void reEntryFailsInsteadOfHanging();
    void droppedConnectionIsDestroyed();

private:
    test::TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_Connection::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
    setModalService(&m_modal);
}

void tst_Connection::init()
{
    m_modal = ScriptedModalService();
}

void tst_Connection::exec_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("messageStart");

    QTest::newRow("select") << "select 1;" << true << "PGRES_TUPLES_OK" << "";
    QTest::newRow("command") << "create temp table t_exec (a int); insert into t_exec values (1);"
                             << true << "PGRES_COMMAND_OK" << "";
    QTest::newRow("refused") << "select * from no_such_table;" << false << "PGRES_FATAL_ERROR"
                             << "FATAL_ERROR\r\nrelation \"no_such_table\" does not exist";
    QTest::newRow("empty") << "" << false << "PGRES_EMPTY_QUERY" << "";
    QTest::newRow("notice counts as success")
        << "do $$ begin raise notice 'pazi'; end $$;" << true << "PGRES_COMMAND_OK" << "";
    QTest::newRow("error stops the rest")
        << "select 1; select 1/0; select 2;" << false << "PGRES_FATAL_ERROR"
        << "FATAL_ERROR\r\ndivision by zero";
    // Refusals a user can cause get the user's words; the server's text follows them.
    QTest::newRow("amount too large")
        << "select 9999999999999::numeric(15,3);" << false << "PGRES_FATAL_ERROR"
        << "Iznos je prevelik: polje prima najviše 12 cifara pre decimalne tačke.";
    // (raised as the server raises it: a test role may pass the policies)
    QTest::newRow("row of another's rights")
        << "do $$ begin raise exception using errcode = '42501', message = "
           "'new row violates row-level security policy for table \"dokument\"'; end $$;"
        << false << "PGRES_FATAL_ERROR"
        << "Nemate pravo na dokumente ove vrste u ovoj firmi.\r\nnew row violates row-level security policy";
    QTest::newRow("no right on a table")
        << "do $$ begin raise exception using errcode = '42501', message = 'permission denied for table vd'; end $$;"
        << false << "PGRES_FATAL_ERROR" << "Nemate pravo na podatke tabele vd.\r\npermission denied";
    QTest::newRow("same key")
        << "create temp table t_key (a int primary key); insert into t_key values (1), (1);" << false
        << "PGRES_FATAL_ERROR" << "Zapis sa istom šifrom već postoji.\r\nduplicate key value";
    QTest::newRow("row in use")
        << "create temp table t_p (a int primary key); create temp table t_c (a int references "
           "t_p);"
           " insert into t_p values (1); insert into t_c values (1); delete from t_p;"
        << false << "PGRES_FATAL_ERROR"
        << "Zapis se ne može obrisati ni promeniti: drugi podaci ga koriste.";
    QTest::newRow("row held by another")
        << "do $$ begin raise exception using errcode = '55P03', "
           "message = 'could not obtain lock on row'; end $$;"
        << false << "PGRES_FATAL_ERROR"
        << "Zapis upravo menja drugi korisnik. Pokušajte ponovo.\r\ncould not obtain lock on row";
}

void tst_Connection::exec()
{
    QFETCH(QString, sql);
    QFETCH(bool, ok);
    QFETCH(QString, stage);
    QFETCH(QString, messageStart);

    auto conn = m_db.connection();
    const ExecOutcome out = conn->exec(sql, false);
    QCOMPARE(out.ok, ok);
    QCOMPARE(conn->lastError().value(0), stage);
    QVERIFY2(conn->lastError().value(1).startsWith(messageStart),
             qPrintable(conn->lastError().value(1)));
    QVERIFY(out.result);
    QCOMPARE(conn->result(), out.result);
    if (!ok)
        QCOMPARE(out.result->rows(), 0);
    QVERIFY(m_modal.seen().isEmpty());
}

// A table's own rule refused is said whole in the user's words, the field by its caption (the
// form's while a form's statements run, else the program's word, else the column's name), and
// never in the server's English; a check our own code raises keeps its own words.
void tst_Connection::constraintRefusalsInTheUsersWords_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("formCaption"); // the form's caption of the column "datum", if any
    QTest::addColumn<QString>("said");
    const QString table =
        u"create temp table t_obavezno (datum date not null, kolicina numeric check (kolicina > "
        u"0), "
        "konto text constraint t_obavezno_konto_cifre check (konto ~ '^[0-9]+$')); "_qs;
    QTest::newRow("required, by the form's caption")
        << table + u"insert into t_obavezno (datum) values (null);"_qs << u"Datum prijema"_qs
        << u"Obavezan podatak \"Datum prijema\" nije zadat."_qs;
    QTest::newRow("required, by the program's word")
        << table + u"insert into t_obavezno (datum) values (null);"_qs << QString()
        << u"Obavezan podatak \"Datum\" nije zadat."_qs;
    QTest::newRow("check named by the server")
        << table + u"insert into t_obavezno (datum, kolicina) values (current_date, -1);"_qs
        << QString() << u"Podatak \"Količina\" nije dozvoljen: ne zadovoljava pravilo tabele."_qs;
    QTest::newRow("check of our own name")
        << table + u"insert into t_obavezno (datum, konto) values (current_date, '5a');"_qs
        << QString() << u"Podatak \"Konto\" nije dozvoljen: ne zadovoljava pravilo tabele."_qs;
    QTest::newRow("check whose name says no column")
        << u"create temp table t_kratko (a int constraint kratko check (a > 0)); insert into t_kratko values (-1);"_qs
        << QString() << u"Podaci ne zadovoljavaju pravilo tabele (kratko)."_qs;
    QTest::newRow("reference to nothing")
        << u"create temp table t_sif (sifra text primary key); create temp table t_red (konto text "
           u"references t_sif); "
           "insert into t_red values ('51200');"_qs
        << QString() << u"Podatak \"Konto\" (51200) ne postoji."_qs;
    QTest::newRow("number wider than its column")
        << u"select 9999999999999::numeric(15,3);"_qs << QString()
        << u"Iznos je prevelik: polje prima najviše 12 cifara pre decimalne tačke."_qs;
    QTest::newRow("number out of an integer's range")
        << u"select 99999999999::int;"_qs << QString() << u"Iznos je prevelik."_qs;
    QTest::newRow("our own check keeps its words")
        << u"do $$ begin raise exception using errcode = '23514', message = 'Konto 51200 ne postoji u kontnom planu.'; end $$;"_qs
        << QString() << u"FATAL_ERROR\r\nKonto 51200 ne postoji u kontnom planu."_qs;
}

void tst_Connection::constraintRefusalsInTheUsersWords()
{
    QFETCH(QString, sql);
    QFETCH(QString, formCaption);
    QFETCH(QString, said);
    auto conn = m_db.connection();
    QVERIFY(conn->exec(u"begin"_qs, false).ok);
    {
        QHash<QString, QString> captions;
        if (!formCaption.isEmpty())
            captions.insert(u"datum"_qs, formCaption);
        const RefusalCaptions scope(captions);
        const ExecOutcome out = conn->exec(sql, false);
        QVERIFY(!out.ok);
        QCOMPARE(conn->lastError().value(1).section(u"\nCONTEXT"_qs, 0, 0).trimmed(), said);
        const Result<std::shared_ptr<TResult>> r = toResult(out);
        QVERIFY(!r.ok());
        QVERIFY2(!failureText(r.error(), u"Neuspešan unos."_qs).contains(u"violat"_qs),
                 qPrintable(failureText(r.error(), u"Neuspešan unos."_qs)));
    }
    QVERIFY(conn->exec(u"rollback"_qs, false).ok);
}

void tst_Connection::failedStatementShowsOneBoxUnlessQuiet()
{
    m_modal.answer(1);
    QVERIFY(!PGEXEC(nullptr, Value("select 1/0;")));
    QCOMPARE(m_modal.seen().size(), 1);
    QCOMPARE(m_modal.seen().at(0).title, QStringLiteral("Greška"));
    QVERIFY(m_modal.seen().at(0).text.contains(QStringLiteral("division by zero")));
    QVERIFY(!PGEXEC(nullptr, Value("select 1/0;"), false));
    QCOMPARE(m_modal.seen().size(), 1);
    QVERIFY(!BusyLock::isHeld());
}

void tst_Connection::brokenConnection()
{
    const auto victim = m_db.lostConnection();
    QVERIFY(victim);
    const ExecOutcome out = victim->exec(QStringLiteral("select 1;"), false);
    QVERIFY(!out.ok);
    QCOMPARE(victim->lastError().value(0), QStringLiteral("EXEC"));
    QVERIFY(!victim->lastError().value(1).isEmpty());
    QVERIFY(!out.result);
    QVERIFY(!victim->result());
    QVERIFY(!BusyLock::isHeld());
    // The shared connection is unharmed.
    QCOMPARE(scalar("select 7;").toDouble(), 7.0);
}

void tst_Connection::failedConnect()
{
    auto conn = TPostGre::create();
    QVERIFY(conn->hasLibrary());
    QVERIFY(!conn->connect({{QStringLiteral("dbname"), QStringLiteral("no_such_database_x")},
                            {QStringLiteral("user"), m_db.role()}}));
    QVERIFY(!conn->isConnected());
    QVERIFY(conn->types()->empty());
    QVERIFY(conn->tables()->empty());
    QVERIFY(!conn->exec(QStringLiteral("select 1;"), false).ok);
    QCOMPARE(conn->lastError().value(0), QStringLiteral("EXEC"));
    conn->disconnect();
    conn->disconnect();
    QVERIFY(!conn->isConnected());
}

void tst_Connection::textRoundTripsInTheDatabaseCodePage()
{
    const QString text = QStringLiteral("Čačak € „x“ ćšžđ ČĆŠŽĐ – 'O''Brien' \\n");
    QVERIFY(test::exec("create temp table t_text (t text);"));
    QVERIFY(test::exec(QStringLiteral("insert into t_text values (%1);").arg(PGDATA(Value(text)))));
    QCOMPARE(scalar("select t from t_text;"), text);
    QCOMPARE(scalar("select to_ascii(t) from t_text;").left(5), QStringLiteral("Cacak"));
}

void tst_Connection::cyrillicIsRefusedClearly()
{
    QVERIFY(test::exec("create temp table t_cyr (t text);"));
    m_modal.answer(1);
    QVERIFY(!PGEXEC(nullptr, Value(QStringLiteral("insert into t_cyr values ('Жарко');"))));
    QCOMPARE(m_modal.seen().size(), 1);
    QVERIFY2(m_modal.seen().at(0).text.contains(QStringLiteral("ćirilica")),
             qPrintable(m_modal.seen().at(0).text));
    QCOMPARE(scalar("select count(*) from t_cyr;").toDouble(), 0.0);
}

void tst_Connection::serbianOrderAndCaseFolding()
{
    QCOMPARE(scalar("select string_agg(w, ' ' order by w) "
                    "from unnest(array['ž','z','š','s','lj','l','đ','dž','d','ć','č','c']) w;"),
             QStringLiteral("c č ć d dž đ l lj s š z ž"));
    QCOMPARE(scalar("select upper('čćžšđ');"), QStringLiteral("ČĆŽŠĐ"));
    QCOMPARE(scalar("select 'ČAČAK' ilike '%čač%';"), QStringLiteral("t"));
}

void tst_Connection::twoThreadsNeverOverlap()
{
    // Two sessions, one per thread: if their statements overlapped, one of them would find the
    // server-side advisory lock of the other's statement taken.
    auto other = m_db.connectAgain();
    QVERIFY(other);
    std::atomic<int> failures{0};
    const auto work = [&](const std::shared_ptr<TPostGre> &c) {
        for (int i = 0; i < 20; ++i) {
            const ExecOutcome out = c->exec(
                QStringLiteral("select pg_try_advisory_xact_lock(77) as got, pg_sleep(0.003);"),
                false);
            if (!out.ok || out.result->rawText(0, 0) != QLatin1String("t"))
                ++failures;
        }
    };
    std::thread a(work, m_db.connection());
    std::thread b(work, other);
    a.join();
    b.join();
    QCOMPARE(failures.load(), 0);
    QVERIFY(!BusyLock::isHeld());
}

void tst_Connection::keepAliveSkipsWhileBusy()
{
    auto conn = m_db.connection();
    std::atomic<bool> skipped{false};
    std::thread slow([&] { conn->exec(QStringLiteral("select pg_sleep(0.5);"), false); });
    while (!BusyLock::isHeld())
        std::this_thread::yield();
    skipped = !conn->keepAlive();
    slow.join();
    QVERIFY(skipped);
    conn->exec(QStringLiteral("select 42;"), false);
    const auto mine = conn->result();
    QVERIFY(conn->keepAlive());
    QCOMPARE(conn->result(), mine); // the keep-alive leaves the caller's result alone
}

void tst_Connection::reEntryFailsInsteadOfHanging()
{
    BusyGuard outer;
    QVERIFY(outer.acquired());
    const ExecOutcome out = m_db.connection()->exec(QStringLiteral("select 1;"), false);
    QVERIFY(!out.ok);
    QCOMPARE(out.stage, QStringLiteral("EXEC"));
    outer.release();
    QVERIFY(m_db.connection()->exec(QStringLiteral("select 1;"), false).ok);
}

// The connection keeps its last result and the result names its connection: dropping the
// connection must still free it, while a result kept elsewhere stays readable.
void tst_Connection::droppedConnectionIsDestroyed()
{
    std::weak_ptr<TPostGre> gone;
    ResultPtr kept;
    {
        const auto conn = m_db.connectAgain();
        QVERIFY(conn);
        const ExecOutcome out = conn->exec(QStringLiteral("select 7 as n;"), false);
        QVERIFY(out.ok);
        QCOMPARE(conn->result(), out.result);
        kept = out.result;
        Value connId;
        QVERIFY(kept->getMember(u"connID", connId));
        QCOMPARE(connId.object().get(), static_cast<Dyn *>(conn.get()));
        gone = conn;
    }
    QVERIFY(gone.expired());
    QCOMPARE(kept->fieldGet(Value("n")).number(), 7.0);
    Value connId(1);
    QVERIFY(kept->getMember(u"connID", connId));
    QVERIFY(connId.isNil());
    Value escaped;
    QVERIFY(!kept->callMethod(u"escapeString", std::array<Value, 1>{Value("a")}, escaped));
}

QTEST_GUILESS_MAIN(tst_Connection)
#include "tst_connection.moc"
