#include "db/pgquery.h"
#include "db/pqlibrary.h"
#include "db/tpostgre.h"

#include "platform/modalservice.h"

#include "platform/testsupport/outsideprogram.h"

#include <QtTest>

using namespace zpv;

class tst_NoLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingLibraryFailsWithAMessage();
    void wrongLibraryGivesOneCause_data();
    void wrongLibraryGivesOneCause();
    void libraryIsNotALinkDependency();
};

void tst_NoLibrary::missingLibraryFailsWithAMessage()
{
    setClientLibraryName(QStringLiteral("libpq-missing-for-test.so.5"));
    ScriptedModalService modal;
    ScopedModalService scope(&modal);
    modal.answer(1);
    modal.answer(1);
    auto conn = TPostGre::create();
    QVERIFY(!conn->hasLibrary());
    QVERIFY(!conn->connect({{QStringLiteral("dbname"), QStringLiteral("postgres")}}));
    QVERIFY(conn->lastError().value(1).contains(QStringLiteral("libpq-missing-for-test")));
    QVERIFY(!conn->exec(QStringLiteral("select 1;"), false).ok);
    setDefaultConnection(conn);
    QVERIFY(PGGET(nullptr, Value("select 1;")).isNil());
    QVERIFY(!PGEXEC(nullptr, Value("select 1;")));
    QCOMPARE(modal.seen().size(), 2); // one box per failed statement
    QVERIFY(conn->escapeString(QStringLiteral("x")).isEmpty());
    setDefaultConnection(nullptr);
}

void tst_NoLibrary::wrongLibraryGivesOneCause_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("cause");
    QTest::newRow("missing path") << QStringLiteral("/nema/ovde/libpq-po-putanji.so.5")
                                  << QStringLiteral("No such file");
    QTest::newRow("not the client library") << QStringLiteral(ZPV_POSTGRESQL_FILE)
                                            << QStringLiteral("nije klijentska biblioteka");
}

// The message names the file exactly as given and gives its cause once.
void tst_NoLibrary::wrongLibraryGivesOneCause()
{
    QFETCH(QString, file);
    QFETCH(QString, cause);
    setClientLibraryName(file);
    auto conn = TPostGre::create();
    QVERIFY(!conn->hasLibrary());
    QVERIFY(!conn->connect({{QStringLiteral("dbname"), QStringLiteral("postgres")}}));
    const QString message = conn->lastError().value(1);
    QVERIFY2(message.contains(file + u' ') && message.contains(cause), qPrintable(message));
    QVERIFY2(message.count(QStringLiteral("PQ")) <= 1, qPrintable(message));
    setClientLibraryName({});
}

void tst_NoLibrary::libraryIsNotALinkDependency()
{
    const auto readelf = zpv::test::runProgram(QStringLiteral("readelf"),
                                               {QStringLiteral("-d"), QStringLiteral(ZPV_POSTGRESQL_FILE)});
    QVERIFY2(readelf.ok, qPrintable(readelf.error));
    const QString out = QString::fromLocal8Bit(readelf.out);
    QVERIFY(out.contains(QStringLiteral("NEEDED")));
    QVERIFY2(!out.contains(QStringLiteral("libpq")), qPrintable(out));
}

QTEST_GUILESS_MAIN(tst_NoLibrary)
#include "tst_nolibrary.moc"
