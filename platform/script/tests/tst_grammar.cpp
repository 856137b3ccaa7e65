#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/script/script.h"
#include "platform/script/variables.h"

#include "scripttestutil.h"

using namespace zpv;
using namespace scripttest;

namespace {

// The kinds of the arguments a call received, e.g. "NUN" for f(1,,3).
void argKinds(const Value *argv, int argc, Value *result, ArgRefs *) noexcept
{
    QString kinds;
    for (int i = 0; i < argc; ++i)
        kinds += QChar(argv[i].valType());
    *result = Value(kinds);
}

// SetRef(@target, value): assigns the target; answers whether it was passed by reference.
void setRef(const Value *argv, int argc, Value *result, ArgRefs *refs) noexcept
{
    const Args args(argv, argc, refs);
    *result = Value(args.assign(0, args[1]));
}

// SwapRef(@a, @b): each argument passed by reference gets the other's value.
void swapRef(const Value *argv, int argc, Value *result, ArgRefs *refs) noexcept
{
    const Args args(argv, argc, refs);
    args.assign(0, args[1]);
    args.assign(1, args[0]);
    *result = Value();
}

// RefThen(@target, value, block): assigns, then answers what the block sees.
void refThen(const Value *argv, int argc, Value *result, ArgRefs *refs) noexcept
{
    const Args args(argv, argc, refs);
    args.assign(0, args[1]);
    *result = args[2].isBlock() ? args[2].block()->eval({}) : Value();
}

} // namespace

class tst_Grammar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void expressions_data();
    void expressions();
    void blockLiteralIsTheBlock();
    void blockEvaluatesManyTimes();
    void membersOfObjects_data();
    void membersOfObjects();
    void privateVariables();
    void publicAndGlobalVariables();
    void newVariableWithoutScopeIsProcessWide();
    void blockBody_data();
    void blockBody();
    void byReference_data();
    void byReference();
    void byReferenceKeepsTheCallersArguments();

private:
    std::shared_ptr<TestObject> m_object;
};

void tst_Grammar::initTestCase()
{
    FunctionRegistry::add("TESTGRAMMAR", "ARGKINDS", &argKinds);
    FunctionRegistry::add("TESTGRAMMAR", "SETREF", &setRef);
    FunctionRegistry::add("TESTGRAMMAR", "SWAPREF", &swapRef);
    FunctionRegistry::add("TESTGRAMMAR", "REFTHEN", &refThen);
    m_object = std::make_shared<TestObject>();
    m_object->m_child = std::make_shared<TestObject>();
    m_object->m_members.insert(QStringLiteral("NAME"), Value("pera"));
    m_object->m_child->m_members.insert(QStringLiteral("NAME"), Value("dete"));
    setGlobalVariable(u"oTest", Value(ObjectPtr(m_object)));
    setGlobalVariable(u"SysTest", Value(5));
}

void tst_Grammar::expressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Value>("expected");
    auto row = [](const char *name, const char *text, const Value &expected) {
        QTest::newRow(name) << QString::fromUtf8(text) << expected;
    };
    // precedence and arithmetic
    row("mul before add", "1+2*3", 7);
    row("parentheses", "(1+2)*3", 9);
    row("power before mul", "2^3*2", 16);
    row("power of power left to right", "2**3**2", 64);
    row("unary minus", "-2+5", 3);
    row("minus of expression", "-(2+3)", -5);
    row("division", "10/4", 2.5);
    row("remainder", "7%3", 1);
    row("division by zero is 0", "5/0", 0);
    row("remainder by zero is 0", "5%0", 0);
    row("list value is the last", "(1, 2, 3)", 3);
    // logic
    row("and before or", ".T. .OR. .F. .AND. .F.", true);
    row("not below comparison", ".NOT. 1 = 2", true);
    row("bang", "!.F.", true);
    row("or short-circuits", ".T. .OR. NoSuchFunction()", true);
    row("and short-circuits", ".F. .AND. nosuchvar", false);
    row("lower-case dotted words", ".t. .and. .not. .f.", true);
    // text comparison: "=" compares the right side as a prefix, "==" exactly
    row("= prefix", "\"abc\" = \"ab\"", true);
    row("= longer right", "\"ab\" = \"abc\"", false);
    row("= empty right", "\"abc\" = \"\"", true);
    row("== exact", "\"abc\" == \"ab\"", false);
    row("== same", "\"abc\" == \"abc\"", true);
    row("!= is not =", "\"ab\" != \"abc\"", true);
    row("<> prefix", "\"abc\" <> \"ab\"", false);
    row("# differs", "\"abc\" # \"abd\"", true);
    row("less by collation", "\"č\" < \"d\"", true);
    row("numbers compare", "2 >= 2 .AND. 1 < 2 .AND. 3 > 2 .AND. 2 <= 3", true);
    row("dates compare", "CToD(\"01.01.2024\") < CToD(\"02.01.2024\")", true);
    row("NIL == NIL", "NIL == NIL", true);
    row("NIL = text", "NIL = \"a\"", false);
    // contained in
    row("$ found", "\"b\" $ \"abc\"", true);
    row("$ empty left", "\"\" $ \"I\"", true);
    row("$ missing", "\"x\" $ \"abc\"", false);
    row("$ is case-sensitive", "\"B\" $ \"abc\"", false);
    // text and dates
    row("join", "\"a\" + 'b'", "ab");
    row("minus moves blanks", "\"a  \" - \"b\"", "ab  ");
    row("date plus days", "DToC(CToD(\"31.01.2024\") + 1)", "01.02.2024");
    row("days between dates", "CToD(\"01.03.2024\") - CToD(\"01.02.2024\")", 29);
    // lazy IIF and IF
    row("iif true branch only", "IIF(.T., 1, NoSuchFunction())", 1);
    row("iif false branch only", "iif(.F., nosuchvar, 2)", 2);
    row("if form", "If(1 > 2, \"a\", \"b\")", "b");
    row("iif with $ (form initial value)", "iif(\"I\"$\"I\", \"init\", \"value\")", "init");
    // calls
    row("absent middle argument", "ArgKinds(1,,3)", "NUN");
    row("no arguments", "ArgKinds()", "");
    row("two absent", "ArgKinds(,)", "UU");
    row("absent last", "ArgKinds(\"X\",,\"F\",)", "CUCU");
    row("function names ignore case", "argkinds(1)", "N");
    // blocks and closures
    row("block with arguments", "Eval({|a,b| a+b}, 2, 3)", 5);
    row("missing block argument is NIL", "Eval({|a,b| ValType(b)}, 1)", "U");
    row("block value is its last expression", "Eval({|a| a := a + 1, a * 2}, 1)", 4);
    row("empty block", "ValType(Eval({|| }))", "U");
    row("nested block sees outer parameter", "Eval({|x| Eval({|y| x*y}, 3)}, 4)", 12);
    row("closure outlives its maker", "Eval(Eval({|x| {|y| x+y}}, 10), 5)", 15);
    row("closure shares the parameter",
        "Eval({|x, b| b := {|| x := x + 1}, Eval(b), Eval(b), x}, 1)", 3);
    row("two levels out", "Eval({|a| Eval({|b| Eval({|c| a+b+c}, 3)}, 2)}, 1)", 6);
    row("parameter names ignore case", "Eval({|Abc| abc + ABC}, 2)", 4);
    row("inner parameter hides outer", "Eval({|a| Eval({|a| a}, 7)}, 1)", 7);
    // arrays
    row("array literal", "{1, \"a\", {2}}", Value::list(1, "a", Value::list(2)));
    row("index by comma", "{1,{2,3}}[2,1]", 2);
    row("index twice", "{1,{2,3}}[2][2]", 3);
    row("absent element", "Len({1,,3})", 3);
    row("empty array", "Len({})", 0);
    row("element assignment", "Eval({|a| a[2] := 9, a[2]}, {1,2})", 9);
    row("element +=", "Eval({|a| a[1] += 5, a[1]}, {1})", 6);
    row("arrays are shared", "Eval({|a, b| b := a, b[1] := 7, a[1]}, {1})", 7);
    row("statement formula", "IIF(({10,20}[1]+{10,20}[2])>0,({10,20}[1]+{10,20}[2]),0)-5", 25);
    // assignment forms
    row("post increment value", "Eval({|n| n++}, 1)", 1);
    row("post increment effect", "Eval({|n| n++, n}, 1)", 2);
    row("pre increment", "Eval({|n| ++n}, 1)", 2);
    row("pre decrement", "Eval({|n| --n}, 1)", 0);
    row("+= on text", "Eval({|s| s += \"x\"}, \"a\")", "ax");
    row("-= *= /=", "Eval({|n| n -= 1, n *= 6, n /= 4}, 3)", 3);
    row("assignment is right-associative", "Eval({|a, b| a := b := 4, a + b})", 8);
    // names and literals
    row("process-wide variable", "systest * 2", 10);
    row("NIL", "ValType(NIL)", "U");
    row("decimal literal", ".5 + 1.25", 1.75);
    row("comments", "1 + /* x */ 2 // y", 3);
    row("blank around", "  42  ", 42);
}

void tst_Grammar::expressions()
{
    QFETCH(QString, text);
    QFETCH(Value, expected);
    verifyEvaluates(text, expected);
}

void tst_Grammar::blockLiteralIsTheBlock()
{
    Result<BlockPtr> b = script::compileBlock(QStringLiteral("{|bObj, bDlg| bObj + bDlg}"));
    QVERIFY(b.ok());
    const Value args[] = {Value(2), Value(3)};
    QCOMPARE(b.value()->eval(args).number(), 5.0);
    QCOMPARE(b.value()->source(), QStringLiteral("{|bObj, bDlg| bObj + bDlg}"));

    // A bare expression becomes a block without parameters.
    Result<BlockPtr> bare = script::compileBlock(QStringLiteral("1 + 1"));
    QVERIFY(bare.ok());
    QCOMPARE(bare.value()->eval({}).number(), 2.0);
}

void tst_Grammar::blockEvaluatesManyTimes()
{
    // Each evaluation starts with fresh parameters; arrays made by the block are new each time.
    Result<BlockPtr> b = script::compileBlock(QStringLiteral("{|n| n := n * 2, {n}}"));
    QVERIFY(b.ok());
    Value first, second;
    {
        const Value arg(3);
        first = b.value()->eval(std::span<const Value>(&arg, 1));
        second = b.value()->eval(std::span<const Value>(&arg, 1));
    }
    QVERIFY(sameValue(first, Value::list(6)));
    QVERIFY(sameValue(second, Value::list(6)));
    QVERIFY(!first.identical(second));
}

void tst_Grammar::membersOfObjects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Value>("expected");
    QTest::newRow("read") << "oTest:Name" << Value("pera");
    QTest::newRow("read ignores case") << "OTEST:NAME" << Value("pera");
    QTest::newRow("chain") << "oTest:Child:name" << Value("dete");
    QTest::newRow("method") << "oTest:Add(2, 3)" << Value(5);
    QTest::newRow("method with absent argument") << "oTest:Add(2,, 3)" << Value(5);
    QTest::newRow("assign then read") << "oTest:Extra := \"mika\", oTest:EXTRA" << Value("mika");
    QTest::newRow("assign in chain") << "oTest:Child:Tip := 3, oTest:Child:Tip" << Value(3);
    QTest::newRow("compound on member") << "oTest:Cnt := 1, oTest:Cnt += 2, oTest:Cnt" << Value(3);
    QTest::newRow("increment member") << "oTest:Cnt := 1, oTest:Cnt++, oTest:Cnt" << Value(2);
    QTest::newRow("object as block argument")
        << "Eval({|bDlg| bDlg:Child:Name}, oTest)" << Value("dete");
    QTest::newRow("iif over members")
        << "IIF(oTest:Name == \"pera\", oTest:Add(1), oTest:Missing)" << Value(1);
}

void tst_Grammar::membersOfObjects()
{
    QFETCH(QString, text);
    QFETCH(Value, expected);
    verifyEvaluates(text, expected);
}

void tst_Grammar::privateVariables()
{
    Result<BlockPtr> read = script::compileBlock(QStringLiteral("{|| x}"));
    QVERIFY(read.ok());
    {
        script::PrivateScope outer;
        outer.declare(QStringLiteral("X"), Value(1));
        QCOMPARE(read.value()->eval({}).number(), 1.0);
        {
            script::PrivateScope inner;
            inner.declare(QStringLiteral("x"), Value(2));
            QCOMPARE(read.value()->eval({}).number(), 2.0);
            // Assigning an undeclared name makes a private of the innermost activation.
            QVERIFY(script::evaluate(QStringLiteral("y := x + 10")).ok());
            QCOMPARE(script::variable(u"Y")->number(), 12.0);
        }
        QCOMPARE(read.value()->eval({}).number(), 1.0);
        QVERIFY(!script::variable(u"y").has_value());
        QVERIFY(script::releaseVariable(QStringLiteral("x")));
        QVERIFY(!script::variable(u"x").has_value());
    }
    // Gone with its activation: reading it is a run-time error.
    RecordingHandler handler;
    QVERIFY(read.value()->eval({}).isNil());
    QCOMPARE(handler.errors.size(), size_t(1));
    QCOMPARE(handler.errors[0].genCode, ErrorCode::NoVariable);
}

void tst_Grammar::publicAndGlobalVariables()
{
    script::declarePublic(QStringLiteral("lGotovo"));
    QCOMPARE(script::variable(u"LGOTOVO")->logical(), false);
    QVERIFY(script::evaluate(QStringLiteral("lGotovo := .T.")).ok());
    script::declarePublic(QStringLiteral("lGotovo")); // an existing public keeps its value
    QCOMPARE(globalVariable(u"lgotovo").logical(), true);
    {
        script::PrivateScope scope;
        scope.declare(QStringLiteral("SysTest"), Value("skriven"));
        QCOMPARE(script::evaluate(QStringLiteral("SysTest")).value().text(),
                 QStringLiteral("skriven"));
    }
    QCOMPARE(script::evaluate(QStringLiteral("SysTest")).value().number(), 5.0);
}

void tst_Grammar::newVariableWithoutScopeIsProcessWide()
{
    QVERIFY(script::evaluate(QStringLiteral("nBrojac := 41, nBrojac++")).ok());
    QCOMPARE(globalVariable(u"NBROJAC").number(), 42.0);
}

void tst_Grammar::blockBody_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("body");
    QTest::newRow("one line") << "bObj:GetData() > 0" << "bObj:GetData() > 0";
    QTest::newRow("lines joined") << "a := 1\r\nb := 2\n\na + b" << "a := 1,b := 2,a + b";
    QTest::newRow("comments dropped")
        << "* header\na := 1 // set\nb := \"x//y\" && note" << "a := 1,b := \"x//y\"";
    QTest::newRow("continued line") << "a := 1 + ;\n  2\nb" << "a := 1 +  2,b";
    QTest::newRow("empty") << "  \n" << "";
}

void tst_Grammar::blockBody()
{
    QFETCH(QString, script);
    QFETCH(QString, body);
    QCOMPARE(script::blockBody(script), body);
    // BLOKCOMPILE is the same function, reachable by name.
    script::PrivateScope scope;
    scope.declare(QStringLiteral("cTekst"), Value(script));
    QCOMPARE(script::evaluate(QStringLiteral("BlokCompile(cTekst)")).value().text(), body);
}

// Each row runs with the privates x = 1 and y = 2 and the public cRefJavni = "p".
void tst_Grammar::byReference_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Value>("expected");
    auto row = [](const char *name, const char *text, const Value &expected) {
        QTest::newRow(name) << QString::fromUtf8(text) << expected;
    };
    row("private assigned", "SetRef(@x, 5), x", 5);
    row("answers by reference", "SetRef(@x, 5)", true);
    row("public assigned", "SetRef(@cRefJavni, 'q'), cRefJavni", "q");
    row("by value untouched", "SetRef(x, 5), x", 1);
    row("by value answers so", "SetRef(x, 5)", false);
    row("blanks around the name", "SetRef( @ x , 6), x", 6);
    row("block parameter", "Eval({|a| SetRef(@a, a + 1), a}, 41)", 42);
    row("parameter of the enclosing block", "Eval({|a| Eval({|| SetRef(@a, 'in')}), a}, 'out')",
        "in");
    row("two references", "SwapRef(@x, @y), {x, y}", Value::list(2, 1));
    row("reference beside a value", "SwapRef(@x, y), {x, y}", Value::list(2, 2));
    row("assigned at once, seen inside the call", "RefThen(@x, 7, {|| x * 2})", 14);
    row("absent value", "SetRef(@x,), ValType(x)", "U");
    row("passed on by DllCall", "DllCall('TESTGRAMMAR',, 'SETREF', @x, 'd'), x", "d");
    row("a function that ignores it", "Len(@cRefJavni)", 1);
}

void tst_Grammar::byReference()
{
    QFETCH(QString, text);
    QFETCH(Value, expected);
    setGlobalVariable(u"cRefJavni", Value("p"));
    script::PrivateScope scope;
    scope.declare(QStringLiteral("x"), Value(1));
    scope.declare(QStringLiteral("y"), Value(2));
    verifyEvaluates(text, expected);
}

// A block that reads its parameters in place must not write into the caller's array when it
// passes one by reference.
void tst_Grammar::byReferenceKeepsTheCallersArguments()
{
    Result<BlockPtr> b = script::compileBlock(QStringLiteral("{|a| SetRef(@a, 9), a}"));
    QVERIFY(b.ok());
    const Value args[] = {Value(1)};
    QCOMPARE(b.value()->eval(args).number(), 9.0);
    QCOMPARE(args[0].number(), 1.0);
}

QTEST_GUILESS_MAIN(tst_Grammar)
#include "tst_grammar.moc"
