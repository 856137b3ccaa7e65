// One compiled block over arguments whose kinds change from call to call. The compiled forms take
// a short way for numbers and texts; for any other kind they must answer what the general
// evaluation answers (the same value, the same errors in the same order), and take the short way
// again on the next call. Rows of the same text run one after another on one compiled block.
#include "platform/script/script.h"

#include "scripttestutil.h"

using namespace zpv;
using namespace scripttest;

class tst_OperandKinds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameBlockOverChangingKinds_data();
    void sameBlockOverChangingKinds();

private:
    QHash<QString, BlockPtr> m_blocks;
};

namespace {

const QString kSideBySide =
    QStringLiteral("{|a,b,c| iif(a > b .AND. c $ \"XYZ\", (a - b) * 2, Len(c) + b)}");

Value day(int y, int m, int d)
{
    return Value(QDate(y, m, d));
}

Value bytes(const char *b)
{
    return Value::bytes(QByteArray(b));
}

const Value kNil;
const Value kT(true);
const Value kF(false);

} // namespace

void tst_OperandKinds::sameBlockOverChangingKinds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Value>("args");
    QTest::addColumn<Value>("expected");
    // The operations of the kind errors raised, in order.
    QTest::addColumn<QStringList>("errors");

    const auto row = [](const char *name, const QString &text, const Value &args,
                        const Value &expected, const QStringList &errors = {}) {
        QTest::newRow(name) << text << args << expected << errors;
    };

    // The validation-sized block: both branches, then every kind the short ways refuse.
    const QString s = kSideBySide;
    row("both true", s, Value::list(7, 3, "Y"), Value(8));
    row("not greater", s, Value::list(2, 3, "abc"), Value(6));
    row("text not in XYZ", s, Value::list(7, 3, "abc"), Value(6));
    row("empty text is in every text", s, Value::list(7, 3, ""), Value(8));
    row("NIL sorts before a number", s, Value::list(kNil, 3, "Y"), Value(4));
    row("text against a number", s, Value::list("7", 3, "Y"), Value(4), {">", ".AND."});
    row("array in $, Len of the array", s, Value::list(7, 3, Value::list(1, 2)), Value(5),
        {"$", ".AND."});
    row("number in $ and in Len", s, Value::list(7, 3, 5), kNil, {"$", ".AND.", "LEN", "+"});
    row("dates: difference in days", s, Value::list(day(2024, 1, 10), day(2024, 1, 1), "X"),
        Value(18));
    row("date against a number", s, Value::list(day(2024, 1, 10), 3, "X"), Value(4),
        {">", ".AND."});
    row("bytes in a text", s, Value::list(7, 3, bytes("XY")), Value(8));
    row("Len of bytes", s, Value::list(2, 3, bytes("abcd")), Value(7));
    row("numbers again, else branch", s, Value::list(2, 3, "abc"), Value(6));
    row("numbers again, then branch", s, Value::list(7, 3, "Y"), Value(8));

    const QString minus = QStringLiteral("{|a,b| a - b}");
    row("minus numbers", minus, Value::list(5, 2), Value(3));
    row("minus texts: blanks move to the end", minus, Value::list("ab  ", "cd"), Value("abcd  "));
    row("minus days from a date", minus, Value::list(day(2024, 3, 1), 1), day(2024, 2, 29));
    row("minus two dates", minus, Value::list(day(2024, 3, 1), day(2024, 2, 1)), Value(29));
    row("minus a text from a number", minus, Value::list(5, "x"), kNil, {"-"});
    row("minus numbers again", minus, Value::list(5, 2), Value(3));

    // a + b - (c * 2 / b): runs of one precedence level.
    const QString chain = QStringLiteral("{|a,b,c| a + b - c * 2 / b}");
    row("chain of numbers", chain, Value::list(1, 4, 6), Value(2));
    row("chain dividing by zero", chain, Value::list(1, 0, 6), Value(1));
    row("chain of texts", chain, Value::list("ab", "cd", 0), kNil, {"/", "-"});
    row("chain of numbers again", chain, Value::list(1, 4, 6), Value(2));

    // (-a % b) + b ^ 2
    const QString power = QStringLiteral("{|a,b| -a % b + b ^ 2}");
    row("negation, remainder, power", power, Value::list(7, 3), Value(8));
    row("remainder of zero divisor", power, Value::list(7, 0), Value(0));
    row("negating a text", power, Value::list("x", 3), kNil, {"-", "%", "+"});
    row("negative divisor", power, Value::list(2, -1), Value(1));

    const QString logic = QStringLiteral("{|a,b| iif(!a .OR. b, 1, 2)}");
    row("not true or false", logic, Value::list(kT, kF), Value(2));
    row("not false", logic, Value::list(kF, kF), Value(1));
    row("or true", logic, Value::list(kT, kT), Value(1));
    row("not a number", logic, Value::list(1, kF), Value(1), {".NOT."});
    row("or a text", logic, Value::list(kT, "x"), Value(2), {".OR."});

    const QString compare =
        QStringLiteral("{|a,b| {a = b, a == b, a != b, a < b, a <= b, a >= b}}");
    row("equal numbers", compare, Value::list(3, 3), Value::list(kT, kT, kF, kF, kT, kT));
    row("smaller number", compare, Value::list(2, 3), Value::list(kF, kF, kT, kT, kT, kF));
    row("NIL and NIL", compare, Value::list(kNil, kNil), Value::list(kT, kT, kF, kF, kT, kT));
    row("NIL and a number", compare, Value::list(kNil, 3), Value::list(kF, kF, kT, kT, kT, kF));
    // "=" compares the left text only as far as the right one reaches; "==" all of it.
    row("text and its start", compare, Value::list("abc", "ab"),
        Value::list(kT, kF, kF, kF, kT, kT));
    row("number and text", compare, Value::list(3, "3"),
        Value::list(kNil, kNil, kNil, kNil, kNil, kNil), {"=", "==", "!=", "<", "<=", ">="});
    row("larger number", compare, Value::list(4, 3), Value::list(kF, kF, kT, kF, kF, kT));

    // The inner block reads the outer block's parameter.
    const QString outer = QStringLiteral("{|a, b| Eval({|x| a - x * 2}, b)}");
    row("outer parameter", outer, Value::list(10, 3), Value(4));
    row("outer parameter a text", outer, Value::list("x", 3), kNil, {"-"});
    row("outer parameter again", outer, Value::list(10, 3), Value(4));

    const QString writes = QStringLiteral("{|a, b| a := a * 2, a + b}");
    row("parameter assigned", writes, Value::list(3, 1), Value(7));
    row("parameter assigned a failure", writes, Value::list("x", 1), kNil, {"*", "+"});
    row("parameter assigned again", writes, Value::list(3, 1), Value(7));

    const QString lenConst = QStringLiteral("{|c| Len(\"abcd\") + c}");
    row("Len of a constant", lenConst, Value::list(1), Value(5));
    row("Len of a constant plus a text", lenConst, Value::list("x"), kNil, {"+"});

    const QString len = QStringLiteral("{|c| Len(c) * 10}");
    row("Len of a text", len, Value::list("abc"), Value(30));
    row("Len of an array", len, Value::list(Value::list(1, 2)), Value(20));
    row("Len of bytes alone", len, Value::list(bytes("ab")), Value(20));
    row("Len of a number", len, Value::list(5), kNil, {"LEN", "*"});
    row("Len of NIL", len, Value::list(kNil), kNil, {"LEN", "*"});
    row("Len of the empty text", len, Value::list(""), Value(0));
    row("Len of a text again", len, Value::list("abc"), Value(30));
    // Fewer arguments than parameters: the missing ones are NIL.
    row("Len of a missing argument", len, Value::array(), kNil, {"LEN", "*"});
}

void tst_OperandKinds::sameBlockOverChangingKinds()
{
    QFETCH(QString, text);
    QFETCH(Value, args);
    QFETCH(Value, expected);
    QFETCH(QStringList, errors);
    BlockPtr &block = m_blocks[text];
    if (!block) {
        Result<BlockPtr> compiled = script::compileBlock(text);
        QVERIFY2(compiled.ok(), qPrintable(compiled.error().message));
        block = compiled.value();
    }
    const ValueList argv = *args.arrayPtr();
    // The first call finds the functions the block calls; the second runs with them known.
    for (int round = 0; round < 2; ++round) {
        RecordingHandler handler;
        const Result<Value> r = script::run(block, argv);
        QVERIFY2(r.ok(), qPrintable(r.error().message));
        QStringList raised;
        for (const ErrorInfo &e : handler.errors) {
            QCOMPARE(e.description, QStringLiteral("Neispravan tip argumenta"));
            raised << e.operation;
        }
        QCOMPARE(raised, errors);
        QVERIFY2(sameValue(r.value(), expected),
                 qPrintable(show(r.value()) + QStringLiteral(" expected ") + show(expected)));
    }
}

QTEST_GUILESS_MAIN(tst_OperandKinds)
#include "tst_operandkinds.moc"
