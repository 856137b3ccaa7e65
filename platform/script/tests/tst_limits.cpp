// Texts that once took the program down or gave wrong values: each gives a script error or the
// right value, with the handler answering Default (the script goes on where it can).
#include "platform/script/cycles.h"
#include "platform/script/script.h"
#include "platform/script/variables.h"

#include "scripttestutil.h"

#include <QElapsedTimer>
#include <QThread>

using namespace zpv;
using namespace scripttest;

namespace {

QString repeated(const char *piece, int times)
{
    return QString::fromUtf8(piece).repeated(times);
}

// A block that calls itself through Eval from inside an expression nested `levels` deep.
QString deepRecursion(int levels)
{
    return QStringLiteral("b := {|n| IIF(n > 0, ") + repeated("1 + (", levels)
           + QStringLiteral("Eval(b, n - 1)") + QString(levels, u')')
           + QStringLiteral(", 0)}, Eval(b, 100000)");
}

const QString kCompile = QStringLiteral("compile");

// Keeps only weak references to what scripts hand it ("w:seen := x"), to see it freed.
class Watcher : public Dyn
{
public:
    QString className() const override { return QStringLiteral("TWatcher"); }
    bool setMember(QStringView, const Value &v) override
    {
        if (v.isArray())
            seen.push_back(std::weak_ptr<void>(v.arrayPtr()));
        else if (v.isBlock())
            seen.push_back(std::weak_ptr<void>(v.block()));
        return true;
    }
    bool allFreed() const
    {
        return std::all_of(seen.begin(), seen.end(), [](const auto &w) { return w.expired(); });
    }
    std::vector<std::weak_ptr<void>> seen;
};

} // namespace

class tst_Limits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data();
    void texts();
    void tooDeepStopsAtOnce();
    void smallStacksHoldTheGuard();
    void cyclesAreFreed_data();
    void cyclesAreFreed();
    void liveCyclesStay();
};

void tst_Limits::texts_data()
{
    QTest::addColumn<QString>("text");
    // The description of the first error raised; kCompile for a text that does not compile
    // ("izraz je previše složen"); empty when `value` is the result.
    QTest::addColumn<QString>("error");
    QTest::addColumn<Value>("value");
    const QString deep = QStringLiteral("Pozivi su ugnježdeni preduboko");
    const QString date = QStringLiteral("Datum je van opsega");
    const QString tooLong = QStringLiteral("Tekst bi bio predugačak");
    auto value = [](const char *name, const QString &text, const Value &v) {
        QTest::newRow(name) << text << QString() << v;
    };
    auto error = [](const char *name, const QString &text, const QString &description) {
        QTest::newRow(name) << text << description << Value();
    };

    // Depth of the text and of the run.
    error("48000 negations", repeated("!", 48000) + QStringLiteral(".T."), kCompile);
    error("deep postfix chain", QStringLiteral("a") + repeated("[1]", 300), kCompile);
    error("many indexes in one bracket",
          QStringLiteral("a[") + repeated("1,", 300) + QStringLiteral("1]"), kCompile);
    error("deep negation in a call",
          QStringLiteral("Len(") + repeated(".NOT. ", 300) + QStringLiteral(".T.)"), kCompile);
    value("1 and 265000 times +1", QStringLiteral("1") + repeated("+1", 265000), Value(265001));
    value("1 and 999 times +1", QStringLiteral("1") + repeated("+1", 999), Value(1000));
    value("flat sum of 400 terms", QStringLiteral("1") + repeated(" + 2 - 1", 400), Value(401));
    value("long .AND. chain", QStringLiteral(".T.") + repeated(" .AND. .T.", 5000), Value(true));
    value("long product", QStringLiteral("1") + repeated("*2", 10), Value(1024));
    error("Eval inside deep expressions", deepRecursion(95), deep);
    error("endless Eval", QStringLiteral("b := {|| Eval(b)}, Eval(b)"), deep);
    error("doubling work per level",
          QStringLiteral("Eval({|f| AEval({f},{|g| Eval(g,g)})}, "
                         "{|f| AEval({f,f},{|g| Eval(g,g)})})"),
          deep);

    // Numbers that do not fit an integer.
    error("date plus 10^300", QStringLiteral("Date() + 10^300"), date);
    error("date minus 10^19", QStringLiteral("Date() - 10^19"), date);
    error("10^300 plus date", QStringLiteral("10^300 + Date()"), date);
    error("date after 9999", QStringLiteral("DToS(SToD(\"99991231\") + 1)"), date);
    error("date before year 1", QStringLiteral("SToD(\"00010101\") - 1"), date);
    value("last date", QStringLiteral("DToS(SToD(\"99991230\") + 1)"), Value("99991231"));
    value("date of year 10000 in text", QStringLiteral("DToS(CToD(\"01.01.10000\"))"),
          Value("        "));
    value("AEval from 10^300", QStringLiteral("Len(AEval({1}, {|x| x}, 10^300))"), Value(1));
    value("AEval count 10^300", QStringLiteral("n := 0, AEval({1, 2}, {|x| n += x}, 1, 10^300), n"),
          Value(3));
    value("AScan count 10^300", QStringLiteral("AScan({1}, 1, 1, 10^300)"), Value(1));
    value("AScan from -(10^300)", QStringLiteral("AScan({1, 2}, 2, -(10^300))"), Value(2));
    error("Str width 10^300", QStringLiteral("Str(1, 10^300)"), tooLong);
    error("Str width 10^9", QStringLiteral("Str(1, 10^9)"), tooLong);
    error("StrZero width 10^300", QStringLiteral("StrZero(1, 10^300)"), tooLong);
    value("Str width -(10^300)", QStringLiteral("Str(1, -(10^300))"), Value(""));
    value("Str decimals 10^300", QStringLiteral("Str(1, 5, 10^300)"), Value("*****"));
    value("StrZero decimals -(10^300)", QStringLiteral("StrZero(7, 3, -(10^300))"), Value("007"));
    value("Round to 10^300 places", QStringLiteral("Round(1, 10^300)"), Value(1));
    value("Round to 400 places", QStringLiteral("Round(1.5, 400)"), Value(1.5));
    value("Round to -(10^300) places", QStringLiteral("Round(1, -(10^300))"), Value(0));
    value("Round to hundreds", QStringLiteral("Round(1250, -2)"), Value(1300));
    value("Round 0 to 400 places", QStringLiteral("Round(0, 400)"), Value(0));
    value("Replicate empty 10^300 times", QStringLiteral("Replicate(\"\", 10^300)"), Value(""));

    // Memory.
    error("joined text too long", QStringLiteral("Space(40000000) + Space(40000000)"), tooLong);
    error("text grown with += too long", QStringLiteral("x := Space(40000000), x += x"), tooLong);
    error("text with - too long", QStringLiteral("Space(40000000) - Space(40000000)"), tooLong);
    error("Replicate too long", QStringLiteral("Replicate(\"ab\", 10^300)"), tooLong);
    error("ASize 10^300", QStringLiteral("ASize({}, 10^300)"),
          QStringLiteral("Niz bi bio prevelik"));
}

void tst_Limits::texts()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(Value, value);
    script::PrivateScope scope;
    RecordingHandler handler;
    Result<Value> r = script::evaluate(text);
    if (error.isEmpty()) {
        QVERIFY2(r.ok(), qPrintable(r.error().message));
        QVERIFY2(handler.errors.empty(), qPrintable(handler.first()));
        QVERIFY2(sameValue(r.value(), value),
                 qPrintable(show(r.value()) + QStringLiteral(" expected ") + show(value)));
    } else if (error == kCompile) {
        QVERIFY(!r.ok());
        QVERIFY2(r.error().message.endsWith(QStringLiteral("izraz je previše složen")),
                 qPrintable(r.error().message));
        const int position = script::errorPosition(r.error());
        QVERIFY(position >= 1 && position <= text.size());
    } else {
        QVERIFY2(!handler.errors.empty(), "no error raised");
        QCOMPARE(handler.errors.front().description, error);
    }
}

// Nesting too deep is raised once and ends the run, even when the handler answers Default.
void tst_Limits::tooDeepStopsAtOnce()
{
    for (const QString &text :
         {deepRecursion(95), QStringLiteral("b := {|| Eval(b)}, Eval(b)"),
          QStringLiteral("Eval({|f| AEval({f},{|g| Eval(g,g)})}, "
                         "{|f| AEval({f,f},{|g| Eval(g,g)})})")}) {
        script::PrivateScope scope;
        RecordingHandler handler;
        QElapsedTimer timer;
        timer.start();
        Result<Value> r = script::evaluate(text);
        QVERIFY(!r.ok());
        QCOMPARE(r.error().message, QStringLiteral("Pozivi su ugnježdeni preduboko"));
        QCOMPARE(handler.errors.size(), size_t(1));
        QCOMPARE(handler.errors[0].genCode, ErrorCode::TooDeep);
        QVERIFY(!handler.errors[0].canDefault);
        QVERIFY(!breakRequested());
        QVERIFY(timer.elapsed() < 10000);
    }
    // The next script runs normally.
    QCOMPARE(script::evaluate(QStringLiteral("1 + 1")).value().number(), 2.0);
}

// The guard measures the stack the thread really has: a worker with a small stack gets the same
// error instead of a crash.
void tst_Limits::smallStacksHoldTheGuard()
{
    for (uint stackSize : {512u * 1024, 1024u * 1024, 2048u * 1024}) {
        QString message;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            script::PrivateScope scope;
            RecordingHandler handler;
            Result<Value> r = script::evaluate(deepRecursion(95));
            message = r.ok() ? QStringLiteral("ok") : r.error().message;
        }));
        worker->setStackSize(stackSize);
        worker->start();
        QVERIFY(worker->wait(60000));
        // Too small a stack for the text itself is a compile error instead.
        QVERIFY2(message == QStringLiteral("Pozivi su ugnježdeni preduboko")
                     || message.endsWith(QStringLiteral("izraz je previše složen")),
                 qPrintable(message));
    }
}

void tst_Limits::cyclesAreFreed_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("array holding itself, private")
        << QStringLiteral("a := {}, AAdd(a, a), w:seen := a");
    QTest::newRow("array holding itself, temporary")
        << QStringLiteral("Eval({|x| AAdd(x, x), w:seen := x, 1}, {})");
    QTest::newRow("element assigned the array")
        << QStringLiteral("a := {1, 2}, a[2] := a, w:seen := a");
    QTest::newRow("two arrays holding each other")
        << QStringLiteral("a := {{}}, AAdd(a[1], a), w:seen := a, w:seen := a[1]");
    QTest::newRow("block holding its own parameter")
        << QStringLiteral("Eval({|a| a := {|| a}, w:seen := a, 1})");
    QTest::newRow("array holding a block over it")
        << QStringLiteral("Eval({|a| AAdd(a, {|| a}), w:seen := a, w:seen := a[1], 1}, {})");
    QTest::newRow("block returned from its activation")
        << QStringLiteral("b := Eval({|a| a := {|| a}}), w:seen := b");
    QTest::newRow("abandoned activation")
        << QStringLiteral("Eval({|a| a := {|| a}, w:seen := a, 1 + \"x\"})");
}

// A container that reaches itself is freed once nothing outside reaches it (here when the
// private variables end), and is left alone while something does.
void tst_Limits::cyclesAreFreed()
{
    QFETCH(QString, text);
    auto watcher = std::make_shared<Watcher>();
    {
        script::PrivateScope scope;
        scope.declare(QStringLiteral("w"), Value(ObjectPtr(watcher)));
        scope.declare(QStringLiteral("a"));
        scope.declare(QStringLiteral("b"));
        RecordingHandler handler(ErrorAction::Break);
        (void)script::evaluate(text); // the last row ends in an error on purpose
        QVERIFY(!watcher->seen.empty());
        // Still reachable from the variables: intact.
        const Value a = *script::variable(u"a");
        if (a.isArray())
            QVERIFY(a.size() > 0);
        QCOMPARE(script::evaluate(QStringLiteral("ValType(a) + ValType(b)")).value().text().size(), 2);
    }
    QVERIFY(watcher->allFreed());
}

// A live structure reached from a variable keeps its cycle through later passes.
void tst_Limits::liveCyclesStay()
{
    script::PrivateScope scope;
    scope.declare(QStringLiteral("a"));
    QVERIFY(script::evaluate(QStringLiteral("a := {}, AAdd(a, a), AAdd(a, {|| a})")).ok());
    for (int i = 0; i < 3; ++i)
        script::detail::collectCycles();
    QCOMPARE(script::evaluate(QStringLiteral("Len(a[1]) + Len(a[1][1]) + Len(Eval(a[2]))"))
                 .value()
                 .number(),
             6.0);
}

QTEST_GUILESS_MAIN(tst_Limits)
#include "tst_limits.moc"
