#include "platform/errorhandler.h"
#include "platform/eventlog.h"
#include "platform/functionregistry.h"
#include "platform/nativelibrary.h"

#include <QTest>

using namespace zpv;

class tst_Registry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void callsByName();
    void absentArgumentsArriveAsNil();
    void names_data();
    void names();
    void missingLibraryAndFunction();
    void errorsStayInsideTheEntryPoint();
    void clashingNamesAreReported();
};

// The program's folder is the only one outside tests, whatever the environment says; the test
// deliverables are not in it.
void tst_Registry::initTestCase()
{
    qputenv("ZPV_MODULES_DIR", ZPV_TEST_MODULES_DIR);
    QCOMPARE(modulesDir(), QDir(QCoreApplication::applicationDirPath() + "/../lib/modules").absolutePath());
    QVERIFY(!QFile::exists(moduleFilePath(modulesDir(), "zpvtestmod")));
    QVERIFY(QFile::exists(moduleFilePath(ZPV_TEST_MODULES_DIR, "zpvtestmod")));
    setModulesDirForTest(ZPV_TEST_MODULES_DIR);
}

void tst_Registry::callsByName()
{
    const Value args[] = {Value(2), Value(3.5)};
    Result<Value> r = callByName(QStringLiteral("ZpvTestMod.dll"), QStringLiteral("add"), args);
    QVERIFY2(r.ok(), qPrintable(r.error().message + " " + r.error().detail));
    QCOMPARE(r.value().number(), 5.5);
    // Once loaded, its functions are in the registry under the deliverable's name.
    QVERIFY(FunctionRegistry::find(u"ZPVTESTMOD", u"Add"));
    QVERIFY(FunctionRegistry::names(u"zpvtestmod").contains("ECHOARGS"));
}

void tst_Registry::absentArgumentsArriveAsNil()
{
    const Value args[] = {Value("a"), Value(), Value(3)};
    Result<Value> r = callByName("zpvtestmod", "ECHOARGS", args);
    QVERIFY(r.ok());
    QCOMPARE(r.value().at(0).number(), 3.0);
    const Value echoed = r.value().at(1);
    QCOMPARE(echoed.size(), 3);
    QVERIFY(echoed.at(1).isNil());
    QCOMPARE(echoed.at(2).number(), 3.0);
}

void tst_Registry::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("normalized");
    QTest::newRow("plain") << "Artikli" << "Artikli";
    QTest::newRow("trimmed with .dll") << "  ARTIKLI.DLL " << "ARTIKLI";
    QTest::newRow("path") << "../evil" << "";
    QTest::newRow("absolute path") << "/tmp/x" << "";
    QTest::newRow("blank inside") << "a b" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_Registry::names()
{
    QFETCH(QString, name);
    QFETCH(QString, normalized);
    QCOMPARE(normalizeLibraryName(name), normalized);
}

void tst_Registry::missingLibraryAndFunction()
{
    Result<Value> noLib = callByName("nosuchlibrary", "X", {});
    QVERIFY(!noLib.ok());
    QVERIFY(noLib.error().message.contains("nosuchlibrary"));
    QVERIFY(noLib.error().detail.contains("libnosuchlibrary"));

    Result<Value> noFn = callByName("zpvtestmod", "NOSUCHFUNCTION", {});
    QVERIFY(!noFn.ok());
    QVERIFY(noFn.error().message.contains("NOSUCHFUNCTION"));

    Result<Value> badName = callByName("../zpvtestmod", "ADD", {});
    QVERIFY(!badName.ok());
}

void tst_Registry::errorsStayInsideTheEntryPoint()
{
    QString seen;
    ScopedErrorHandler handler([&](const ErrorInfo &info) {
        seen = info.description;
        return ErrorAction::Default;
    });
    Result<Value> r = callByName("zpvtestmod", "FAIL", {});
    QVERIFY(r.ok());
    QVERIFY(r.value().isNil());
    QCOMPARE(seen, QString("namerna greška"));
}

// Two deliverables with one function name: the second load names both, the name alone reaches
// neither, each still answers by its own library name.
void tst_Registry::clashingNamesAreReported()
{
    QVERIFY(loadDeliverable("zpvtestmod").ok());
    QVERIFY(FunctionRegistry::find(u"ADD"));
    const Result<void> loaded = loadDeliverable("zpvtestclash");
    QVERIFY(!loaded.ok());
    QVERIFY2(loaded.error().message.contains("ADD: ZPVTESTMOD, ZPVTESTCLASH"),
             qPrintable(loaded.error().message));
    QCOMPARE(FunctionRegistry::clashes(), QStringList{"ADD: ZPVTESTMOD, ZPVTESTCLASH"});
    QVERIFY(!FunctionRegistry::find(u"ADD"));
    const QStringList logged = recordingEventLog()->entries();
    QVERIFY(std::any_of(logged.cbegin(), logged.cend(), [](const QString &t) {
        return t.contains("ADD") && t.contains("ZPVTESTMOD") && t.contains("ZPVTESTCLASH");
    }));
    const Value args[] = {Value(1), Value(2)};
    QCOMPARE(callByName("zpvtestmod", "ADD", args).value().number(), 3.0);
    QCOMPARE(callByName("zpvtestclash", "ADD", args).value().number(), 1003.0);
}

QTEST_GUILESS_MAIN(tst_Registry)
#include "tst_registry.moc"
