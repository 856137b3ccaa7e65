#include "platform/script/script.h"

#include "scripttestutil.h"

using namespace zpv;
using namespace scripttest;

class tst_Library : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void functions_data();
    void functions();
    void dateToday();
    void dllCallReachesADeliverable();
};

void tst_Library::functions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Value>("expected");
    auto row = [](const char *text, const Value &expected) {
        QTest::newRow(text) << QString::fromUtf8(text) << expected;
    };
    // trimming, cutting, case
    row("AllTrim(\"  a b  \")", "a b");
    row("LTrim(\"  a \")", "a ");
    row("RTrim(\"  a \")", "  a");
    row("Trim(\"a  \")", "a");
    row("SubStr(\"abcdef\", 2, 3)", "bcd");
    row("SubStr(\"abcdef\", 3)", "cdef");
    row("SubStr(\"abcdef\", -2)", "ef");
    row("SubStr(\"abcdef\", 0, 2)", "ab");
    row("SubStr(\"abc\", 5)", "");
    row("SubStr(\"abc\", 2, 0)", "");
    row("Left(\"abc\", 2)", "ab");
    row("Left(\"abc\", 9)", "abc");
    row("Left(\"abc\", -1)", "");
    row("Right(\"abc\", 2)", "bc");
    row("Upper(\"čaša\")", "ČAŠA");
    row("Lower(\"ĐAK\")", "đak");
    // lengths and emptiness
    row("Len(\"šta\")", 3);
    row("Len({1, 2})", 2);
    row("Empty(\"  \")", true);
    row("Empty(0)", true);
    row("Empty(CToD(\"\"))", true);
    row("Empty({})", true);
    row("Empty(NIL)", true);
    row("Empty(\"a\")", false);
    // numbers as text
    row("Str(12)", "        12");
    row("Str(12.5)", "      12.5");
    row("Str(12.5, 6)", "    13");
    row("Str(3.14159, 8, 2)", "    3.14");
    row("Str(-2.5, 6, 1)", "  -2.5");
    row("Str(123456, 3)", "***");
    row("StrZero(42, 5)", "00042");
    row("StrZero(-5, 4)", "-005");
    row("StrZero(7.5, 6, 2)", "007.50");
    row("Val(\"12.50\")", 12.5);
    row("Val(\" -3abc\")", -3);
    row("Val(\"\")", 0);
    row("Val(\"x1\")", 0);
    // padding and repeating
    row("PadL(\"ab\", 4)", "  ab");
    row("PadR(\"ab\", 4, \".\")", "ab..");
    row("PadC(\"ab\", 5, \"*\")", "*ab**");
    row("PadL(\"abcdef\", 3)", "abc");
    row("PadL(7, 3, \"0\")", "007");
    row("Replicate(\"ab\", 3)", "ababab");
    row("Replicate(\"ab\", 0)", "");
    row("Space(3)", "   ");
    // searching and replacing
    row("At(\"c\", \"abcabc\")", 3);
    row("At(\"x\", \"abc\")", 0);
    row("At(\"\", \"abc\")", 0);
    row("StrTran(\"a.b.c\", \".\", \",\")", "a,b,c");
    row("StrTran(\"a.b.c\", \".\")", "abc");
    row("StrTran(\"a.b.c.d\", \".\", \"-\", 2)", "a.b-c-d");
    row("StrTran(\"a.b.c.d\", \".\", \"-\", 1, 2)", "a-b-c.d");
    row("StrTran(\"aaa\", \"\", \"x\")", "aaa");
    row("Chr(65) + Chr(13)", "A\r");
    row("Asc(\"A\")", 65);
    // rounding: half away from zero, as amounts are rounded everywhere
    row("Round(0.285, 2)", 0.29);
    row("Round(-2.5, 0)", -3);
    row("Round(1234.5, -2)", 1200);
    row("Int(-3.7)", -3);
    row("Abs(-2)", 2);
    row("Max(2, 5)", 5);
    row("Min(2, 5)", 2);
    row("DToC(Max(CToD(\"01.01.2024\"), CToD(\"05.01.2024\")))", "05.01.2024");
    // dates
    row("DToC(CToD(\"5.3.24\"))", "05.03.2024");
    row("DToC(CToD(\"\"))", "  .  .    ");
    row("DToS(CToD(\"05.03.2024\"))", "20240305");
    row("DToS(CToD(\"\"))", "        ");
    row("DToC(SToD(\"20240229\"))", "29.02.2024");
    row("Empty(SToD(\"20230229\"))", true);
    row("Year(CToD(\"05.03.2024\")) * 10000 + Month(CToD(\"05.03.2024\")) * 100 "
        "+ Day(CToD(\"05.03.2024\"))", 20240305);
    row("Year(CToD(\"\"))", 0);
    // kinds, arrays and blocks
    row("ValType(1) + ValType(\"a\") + ValType(.T.) + ValType(Date()) + ValType({}) "
        "+ ValType({|| 1}) + ValType(NIL)", "NCLDABU");
    row("AAdd({1}, 2)", 2);
    row("Eval({|a| AAdd(a, 2), a}, {1})", Value::list(1, 2));
    row("ASize({1, 2, 3}, 2)", Value::list(1, 2));
    row("Len(ASize({1}, 3))", 3);
    row("AScan({\"ab\", \"cd\"}, \"c\")", 2);
    row("AScan({\"ab\", \"cd\"}, \"x\")", 0);
    row("AScan({1, 2, 3}, {|x| x > 1})", 2);
    row("AScan({1, 2, 1}, 1, 2)", 3);
    row("Eval({|s| AEval({1, 2, 3}, {|x, i| s += x * i}), s}, 0)", 14);
    row("Eval({|s| AEval({1, 2, 3}, {|x| s += x}, 2, 1), s}, 0)", 2);
    row("Eval({|a, b| a + b}, 1, 2)", 3);
    row("Transform(1234.5, \"999,999.99\")", "  1,234.50");
    row("Transform(\"ab\", \"@!\")", "AB");
}

void tst_Library::functions()
{
    QFETCH(QString, text);
    QFETCH(Value, expected);
    verifyEvaluates(text, expected);
}

void tst_Library::dateToday()
{
    QCOMPARE(script::evaluate(QStringLiteral("Date()")).value().date(), QDate::currentDate());
}

void tst_Library::dllCallReachesADeliverable()
{
    // PLATFORM is a deliverable too: DllCall resolves (library, function) and passes the
    // arguments after the function name.
    Result<Value> r = script::evaluate(QStringLiteral("DllCall(\"platform\",,\"PadL\", \"a\", 3)"));
    QVERIFY(r.ok());
    QCOMPARE(r.value().text(), QStringLiteral("  a"));
}

QTEST_GUILESS_MAIN(tst_Library)
#include "tst_library.moc"
