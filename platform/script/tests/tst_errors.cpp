#include "platform/globals.h"
#include "platform/script/script.h"
#include "platform/script/variables.h"

#include "scripttestutil.h"

using namespace zpv;
using namespace scripttest;

class tst_Errors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void compileErrors_data();
    void compileErrors();
    void runtimeErrors_data();
    void runtimeErrors();
    void breakAbandonsTheScript();
    void breakInsideNestedBlockAbandonsTheCaller();
    void noHandlerGoesOn();
    void endlessRecursionIsAnError();
    void errorTrapRecordsTheFirstError();
    void runsOneAfterAnother();
};

void tst_Errors::initTestCase()
{
    auto object = std::make_shared<TestObject>();
    setGlobalVariable(u"oErr", Value(ObjectPtr(object)));
}

void tst_Errors::compileErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::newRow("unfinished") << "1 +" << 4;
    QTest::newRow("open parenthesis") << "(1" << 3;
    QTest::newRow("open text") << "\"abc" << 1;
    QTest::newRow("parameter twice") << "{|a, a| a}" << 6;
    QTest::newRow("assign to constant") << "1 := 2" << 3;
    QTest::newRow("open call") << "f(1" << 4;
    QTest::newRow("text after expression") << "a b" << 3;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("iif with one argument") << "IIF(1)" << 1;
    QTest::newRow("stray character") << "1 @ 2" << 3;
    QTest::newRow("member without name") << "a:1" << 3;
    QTest::newRow("open block") << "{|a| a" << 7;
    // Only a variable goes by reference, and only to a registered function.
    QTest::newRow("reference to a constant") << "f(@1)" << 3;
    QTest::newRow("reference to NIL") << "f(@NIL)" << 3;
    QTest::newRow("reference to a call") << "f(@g())" << 3;
    QTest::newRow("references to calls, nested") << QStringLiteral("f(@g(").repeated(5000) << 3;
    QTest::newRow("reference to an expression") << "f(@x + 1)" << 6;
    QTest::newRow("reference to an element") << "f(@a[1])" << 5;
    QTest::newRow("reference to a member") << "f(@o:x)" << 5;
    QTest::newRow("reference in a method call") << "o:m(@x)" << 5;
    QTest::newRow("reference in IIF") << "IIF(@x, 1, 2)" << 5;
    QTest::newRow("reference outside a call") << "@x" << 1;
    QTest::newRow("too deep") << QString(600, u'(') + u'1' + QString(600, u')') << 101;
    QTest::newRow("too long a postfix chain") << QStringLiteral("a") + QStringLiteral("[1]").repeated(300) << 0;
}

void tst_Errors::compileErrors()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    Result<BlockPtr> b = script::compileBlock(text);
    QVERIFY(!b.ok());
    if (position > 0)
        QCOMPARE(script::errorPosition(b.error()), position);
    QVERIFY(b.error().message.startsWith(QStringLiteral("Greška u izrazu")));
    QCOMPARE(b.error().detail, text);
}

void tst_Errors::runtimeErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("genCode");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Value>("args");
    auto row = [](const char *text, int code, const char *op, const Value &args) {
        QTest::newRow(text) << QString::fromUtf8(text) << code << QString::fromUtf8(op) << args;
    };
    row("1 + \"a\"", ErrorCode::Argument, "+", Value::list(1, "a"));
    row("\"a\" = 1", ErrorCode::Argument, "=", Value::list("a", 1));
    row("-\"a\"", ErrorCode::Argument, "-", Value::list("a"));
    row("1 $ \"a\"", ErrorCode::Argument, "$", Value::list(1, "a"));
    row(".T. .AND. 1", ErrorCode::Argument, ".AND.", Value::list(1));
    row("IIF(1, 2, 3)", ErrorCode::Argument, "IIF", Value::list(1));
    row("NoSuchFunction(1)", ErrorCode::NoFunction, "NoSuchFunction", Value::array());
    row("nosuchvar", ErrorCode::NoVariable, "nosuchvar", Value::array());
    row("{1,2}[3]", ErrorCode::Bound, "[]", Value::list(Value::list(1, 2), 3));
    row("{1,2}[0]", ErrorCode::Bound, "[]", Value::list(Value::list(1, 2), 0));
    row("{1,2}[(-1)^0.5]", ErrorCode::Bound, "[]", Value::array());
    row("SubStr(\"abc\", (-1)^0.5)", ErrorCode::Argument, "SUBSTR", Value::array());
    row("(1)[1]", ErrorCode::Argument, "[]", Value::list(1, 1));
    row("oErr:Missing", ErrorCode::NoMember, "Missing", Value::array());
    row("oErr:Missing(1)", ErrorCode::NoMember, "Missing", Value::array());
    row("(1):Name", ErrorCode::NoMember, "Name", Value::list(1));
    row("oErr:Fail()", 0, "TTest:Fail", Value::array());
    row("SubStr(1, 2)", ErrorCode::Argument, "SUBSTR", Value::list(1, 2));
    row("Eval(1)", ErrorCode::Argument, "EVAL", Value::list(1));
    row("DllCall(\"nosuchlib\",,\"F\")", ErrorCode::NoFunction, "DLLCALL",
        Value::list("nosuchlib", Value(), "F"));
    row("DllCall(\"../etc\",,\"F\")", ErrorCode::NoFunction, "DLLCALL",
        Value::list("../etc", Value(), "F"));
    row("Space(1000000000000)", ErrorCode::Argument, "SPACE", Value::list(1e12));
}

void tst_Errors::runtimeErrors()
{
    QFETCH(QString, text);
    QFETCH(int, genCode);
    QFETCH(QString, operation);
    QFETCH(Value, args);
    RecordingHandler handler; // Default: the failed operation yields NIL and the script goes on
    Result<Value> r = script::evaluate(text + QStringLiteral(", \"dalje\""));
    QVERIFY(r.ok());
    QCOMPARE(r.value().text(), QStringLiteral("dalje"));
    QCOMPARE(handler.errors.size(), size_t(1));
    const ErrorInfo &e = handler.errors[0];
    QCOMPARE(e.genCode, genCode);
    QCOMPARE(e.operation, operation);
    QVERIFY(!e.description.isEmpty());
    if (args.size() > 0)
        QVERIFY2(sameValue(Value::array(e.args), args), qPrintable(show(Value::array(e.args))));
}

void tst_Errors::breakAbandonsTheScript()
{
    script::PrivateScope scope;
    scope.declare(QStringLiteral("n"), Value(0));
    RecordingHandler handler(ErrorAction::Break);
    Result<Value> r = script::evaluate(QStringLiteral("n := 1, 1 + \"x\", n := 2"));
    QVERIFY(!r.ok());
    QCOMPARE(r.error().message, QStringLiteral("Neispravan tip argumenta"));
    QCOMPARE(r.error().detail, QStringLiteral("+"));
    QCOMPARE(script::variable(u"n")->number(), 1.0);
    QVERIFY(!breakRequested());
}

void tst_Errors::breakInsideNestedBlockAbandonsTheCaller()
{
    script::PrivateScope scope;
    scope.declare(QStringLiteral("n"), Value(0));
    RecordingHandler handler(ErrorAction::Break);
    // The error is raised inside a block that a library function (Eval, AEval) runs.
    for (const char *text : {"Eval({|| 1 + \"x\"}), n := 1",
                             "AEval({1, 2}, {|x| n += x, x + \"a\"}), n := 10",
                             "Eval({|| SubStr(1)}), n := 1"}) {
        scope.declare(QStringLiteral("n"), Value(0));
        Result<Value> r = script::evaluate(QString::fromUtf8(text));
        QVERIFY2(!r.ok(), text);
        QVERIFY2(script::variable(u"n")->number() <= 1.0, text);
    }
    QCOMPARE(handler.errors.size(), size_t(3));
    // The next script runs normally.
    QCOMPARE(script::evaluate(QStringLiteral("1 + 1")).value().number(), 2.0);
}

void tst_Errors::noHandlerGoesOn()
{
    // Without any handler the error is logged and the operation yields NIL.
    Result<Value> r = script::evaluate(QStringLiteral("ValType(1 + \"a\")"));
    QVERIFY(r.ok());
    QCOMPARE(r.value().text(), QStringLiteral("U"));
}

void tst_Errors::endlessRecursionIsAnError()
{
    script::PrivateScope scope;
    RecordingHandler handler(ErrorAction::Break);
    Result<Value> r = script::evaluate(QStringLiteral("b := {|| Eval(b)}, Eval(b)"));
    QVERIFY(!r.ok());
    QCOMPARE(handler.errors.size(), size_t(1));
    QCOMPARE(handler.errors[0].genCode, ErrorCode::TooDeep);
}

void tst_Errors::errorTrapRecordsTheFirstError()
{
    Result<BlockPtr> b = script::compileBlock(QStringLiteral("{|bMb| bMb:Naziv + 1}"));
    QVERIFY(b.ok());
    auto record = std::make_shared<TestObject>();
    record->m_members.insert(QStringLiteral("NAZIV"), Value("Firma"));
    const Value arg{ObjectPtr(record)};
    ErrorTrap trap;
    const Value v = b.value()->eval(std::span<const Value>(&arg, 1));
    QVERIFY(v.isNil());
    QVERIFY(trap.failed());
    QCOMPARE(trap.info().operation, QStringLiteral("+"));
    QVERIFY(sameValue(Value::array(trap.info().args), Value::list("Firma", 1)));
}

// Evaluations in a row, as a loop over rows makes them: an abandoned one answers its error and
// the next goes on; a break request that C++ code left between them abandons none.
void tst_Errors::runsOneAfterAnother()
{
    RecordingHandler handler(ErrorAction::Break);
    const BlockPtr block = script::compileBlock(QStringLiteral("{|x| x + 1}")).value();
    const auto evaluate = [&](const Value &x) {
        const Value args[] = {x};
        return script::run(block, args);
    };
    const Result<Value> first = evaluate(Value(1));
    QVERIFY(first.ok());
    QCOMPARE(first.value().number(), 2.0);
    const Result<Value> failed = evaluate(Value(QStringLiteral("a")));
    QVERIFY(!failed.ok());
    QCOMPARE(failed.error().message, QStringLiteral("Neispravan tip argumenta"));
    QVERIFY(!breakRequested());
    {
        ErrorInfo left;
        left.description = QStringLiteral("ostavljeno");
        ErrorTrap trap; // answers Break outside any script: the request stays behind
        raiseError(left);
    }
    QVERIFY(breakRequested());
    const Result<Value> next = evaluate(Value(3));
    QVERIFY(next.ok());
    QCOMPARE(next.value().number(), 4.0);
    QCOMPARE(handler.errors.size(), size_t(1));
}

QTEST_GUILESS_MAIN(tst_Errors)
#include "tst_errors.moc"
