#include "interpretertest.h"
#include "gui/arkon/ttype.h"
#include "modules/interpreter/errorobject.h"
#include "modules/interpreter/runscript.h"
#include "modules/interpreter/scriptloader.h"
#include "modules/interpreter/scriptrunner.h"
#include "platform/functionregistry.h"
#include "platform/script/script.h"

#include <QTest>

using namespace zpv;
using namespace zpv::interpreter;

namespace {

QString shown(const Value &v)
{
    if (v.isArray()) {
        QStringList items;
        for (int i = 0; i < v.size(); ++i)
            items << shown(v.at(i));
        return u'{' + items.join(u',') + u'}';
    }
    return v.toDisplayString();
}

} // namespace

class TstRun : public QObject
{
    Q_OBJECT

    // Every box is answered and kept; each case starts with none.
    test::BoxRecorder boxes;
    ScopedModalService m_modal{&boxes};

private Q_SLOTS:
    void init() { boxes.take(); }
    // Each script leaves its answer in OutParam:R; the run's result is checked too.
    void scripts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("r");
        QTest::addColumn<QString>("result");
        auto row = [](const char *name, const char *script, const char *r, const char *result = "NIL") {
            QTest::newRow(name) << QString::fromUtf8(script) << QString::fromUtf8(r)
                                << QString::fromUtf8(result);
        };
        row("while false at once", "n := 0\nwhile .F.\nn := 1\nendwhile\nOutParam:R := n", "0");
        row("while counts", "n := 0\nwhile n < 5\nn := n + 1\nendwhile\nOutParam:R := n", "5");
        row("for sums", "s := 0\nfor i := 1;i <= 4;i := i + 1\ns := s + i\nnext\nOutParam:R := s", "10");
        row("for that never runs", "s := 0\nfor i := 5;i <= 4;i := i + 1\ns := 1\nnext\nOutParam:R := s", "0");
        row("loop in for steps and tests",
            "s := 0\nfor i := 1;i <= 5;i := i + 1\nif i == 3\nloop\nendif\ns := s + i\nnext\nOutParam:R := s", "12");
        row("exit in for continues after next",
            "s := 0\nfor i := 1;i <= 5;i := i + 1\nif i == 3\nexit\nendif\ns := s + i\nnext\nOutParam:R := s", "3");
        row("exit in while continues after endwhile",
            "i := 0\nwhile .T.\ni := i + 1\nif i >= 4\nexit\nendif\nendwhile\nOutParam:R := i", "4");
        row("loop in while tests again",
            "i := 0\ns := 0\nwhile i < 4\ni := i + 1\nif i == 2\nloop\nendif\ns := s + i\nendwhile\nOutParam:R := s", "8");
        const char *chain = "if x == 1\nr := 'a'\nelseif x == 2\nr := 'b'\nelseif x == 2\nr := 'c'\n"
                            "else\nr := 'd'\nendif\nOutParam:R := r";
        QTest::newRow("if chain: if") << u"x := 1\n"_qs + QString::fromUtf8(chain) << "a" << "NIL";
        QTest::newRow("if chain: first met elseif") << u"x := 2\n"_qs + QString::fromUtf8(chain) << "b" << "NIL";
        QTest::newRow("if chain: else") << u"x := 9\n"_qs + QString::fromUtf8(chain) << "d" << "NIL";
        row("if without else, false", "r := 1\nif .F.\nr := 2\nendif\nOutParam:R := r", "1");
        row("nested loops",
            "s := 0\nfor i := 1;i <= 3;i := i + 1\nj := 0\nwhile j < i\nj := j + 1\ns := s + 1\nendwhile\nnext\nOutParam:R := s", "6");
        row("procedure with params and return",
            "push 1\npush 2\ncall sub\npop x\nOutParam:R := x\nproc sub\nparam a, b\nreturn a - b\nendproc", "-1");
        row("recursion",
            "push 5\ncall fact\npop r\nOutParam:R := r\nproc fact\nparam n\nif n <= 1\nreturn 1\nendif\n"
            "push n - 1\ncall fact\npop m\nreturn n * m\nendproc", "120");
        row("caller's private seen in the procedure",
            "private v\nv := 7\ncall p\nproc p\nOutParam:R := v * 2\nendproc", "14");
        row("procedure's privates hide and end with it",
            "private q\nq := 'main'\ncall p\nOutParam:R := q\nproc p\nprivate q\nq := 1\nendproc", "main");
        row("main program stops at its first proc", "OutParam:R := 1\nproc p\nendproc\nOutParam:R := 2", "1");
        row("call of an unknown name is skipped", "call nada\nOutParam:R := 3", "3");
        row("endproc ends the procedure",
            "OutParam:R := 0\ncall p\nproc p\nOutParam:R := OutParam:R + 1\nendproc\nOutParam:R := 99", "1");
        row("retvalue one value", "retvalue 5", "", "5");
        row("retvalue several values", "retvalue 1, 2", "", "{1,2}");
        row("first retvalue counts", "retvalue 5\nretvalue 6", "", "5");
        row("pushed values are not a result", "push 1\npush 2", "", "NIL");
        row("evalblock pushes its load-time value",
            "evalblock {|x| x * 3}\npop b\nOutParam:R := Eval(b, 4)", "12");
        row("public starts false", "public gInterpPublic\nOutParam:R := gInterpPublic", ".F.");
        row("release of a private shows the public again",
            "public gInterpRel\ngInterpRel := 3\nprivate gInterpRel\ngInterpRel := 1\nrelease gInterpRel\nOutParam:R := gInterpRel", "3");
        row("write does nothing", "write 1/0\nOutParam:R := 1", "1");
        row("empty while condition is true",
            "n := 0\nwhile\nn := n + 1\nif n == 3\nexit\nendif\nendwhile\nOutParam:R := n", "3");
    }
    void scripts()
    {
        QFETCH(QString, script);
        QFETCH(QString, r);
        QFETCH(QString, result);
        const Value out = TType::newObject();
        const Value value = runScript(crlf(script), Value(), out, Value(false));
        QCOMPARE(boxes.take(), QStringList());
        if (!r.isEmpty())
            QCOMPARE(shown(member(out, u"R")), r);
        QCOMPARE(shown(value), result);
    }

    void preparedScriptWithParameters()
    {
        const Value in = TType::newObject();
        setMember(in, u"Title", Value("Kartica"));
        const Value out = TType::newObject();
        setMember(out, u"DatumOd", Value(QDate(2024, 1, 1)));
        setMember(out, u"Ok", Value(false));
        const QString script = crlf(QStringLiteral(
            "$program$ Kartica\n$declare$ dOd, nDana\n$begin$\n"
            "dOd := OutParam:DatumOd        // the caller's member\n"
            "local n := 0\n"
            "for i := 1 to 3\n  n := n + i\nnext i\n"
            "do case\ncase n > 100\n  OutParam:Vrsta := 'velika'\notherwise\n  OutParam:Vrsta := 'mala'\nendcase\n"
            "OutParam:Naslov := InpParam:Title\n"
            "OutParam:Zbir := n\nOutParam:Ok := .T.\nretvalue dOd\n$end$"));
        const Value value = runScript(Value(script), in, out);
        QCOMPARE(boxes.take(), QStringList());
        QCOMPARE(member(out, u"Ok").logical(), true);
        QCOMPARE(member(out, u"Zbir").toInt(), 6);
        QCOMPARE(member(out, u"Vrsta").text(), QStringLiteral("mala"));
        QCOMPARE(member(out, u"Naslov").text(), QStringLiteral("Kartica"));
        QCOMPARE(value.date(), QDate(2024, 1, 1));
        // The input record is never changed.
        QCOMPARE(TType::from(in)->count(), 1);
    }

    void emptyScript()
    {
        const Value out = TType::newObject();
        setMember(out, u"A", Value(1));
        QVERIFY(runScript(Value(QString()), Value(), out).isNil());
        QCOMPARE(TType::from(out)->count(), 1);
        QCOMPARE(member(out, u"A").toInt(), 1);
        QCOMPARE(boxes.take(), QStringList());
    }

    void runTimeErrorIsReported()
    {
        const Value out = TType::newObject();
        const Value value = runScript(
            crlf(QStringLiteral("retvalue 1\nOutParam:A := 1\n\n// c\nx := 2\ny := NoSuchFunction(x)\nOutParam:B := 1")),
            Value(), out, Value(false));
        const QStringList seen = boxes.take();
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0], QStringLiteral("Greska|Greska u izvrsavanju skripta\r\nLinija: 6"));
        QVERIFY2(seen[1].startsWith(QStringLiteral("|{-1, ")) && seen[1].contains(u"NoSuchFunction(x)"),
                 qPrintable(seen[1]));
        QCOMPARE(value.toInt(), 1);                 // the result is still computed
        QCOMPARE(member(out, u"A").toInt(), 1);     // written before the error, copied back
        QVERIFY(member(out, u"B").isNil());
    }

    void faultyEntriesFailWhenReached_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("line");
        QTest::newRow("expression that did not compile") << "x := 1\nx := := 1\nOutParam:R := 1" << 2;
        QTest::newRow("else without if") << "else\nOutParam:R := 1" << 1;
        QTest::newRow("next without for") << "next\nOutParam:R := 1" << 1;
        QTest::newRow("exit outside a loop") << "exit\nOutParam:R := 1" << 1;
    }
    void faultyEntriesFailWhenReached()
    {
        QFETCH(QString, script);
        QFETCH(int, line);
        const Value out = TType::newObject();
        runScript(crlf(script), Value(), out, Value(false));
        const QStringList seen = boxes.take();
        QVERIFY(seen.contains(QStringLiteral("Greska|Greska u izvrsavanju skripta\r\nLinija: ")
                              + QString::number(line)));
        QVERIFY(member(out, u"R").isNil());
    }

    void faultyEntriesThatStepOn()
    {
        const Value out = TType::newObject();
        runScript(crlf(QStringLiteral("endif\nOutParam:R := 1\nreturn 5\nOutParam:R := 2")), Value(), out,
                  Value(false));
        QCOMPARE(boxes.take(), QStringList({QStringLiteral("Greska|ENDIF bez IF-a\r\nLinija: 1"),
                                            QStringLiteral("Greska|RETURN nije u okviru PROCEDURE\r\nLinija: 3")}));
        QCOMPARE(member(out, u"R").toInt(), 1); // return outside a procedure ends the run
    }

    void unclosedLoopsDoNotStartAgain()
    {
        const Value out = TType::newObject();
        runScript(crlf(QStringLiteral("OutParam:N := 0\nOutParam:N := OutParam:N + 1\nwhile .F.")), Value(), out,
                  Value(false));
        QCOMPARE(member(out, u"N").toInt(), 1);
        QCOMPARE(boxes.take(), QStringList({QStringLiteral("Greska|Nekompletan operator\r\nLinija: 3")}));
    }

    void endlessRecursionStops()
    {
        const Value out = TType::newObject();
        runScript(crlf(QStringLiteral("call p\nOutParam:R := 1\nproc p\ncall p\nendproc")), Value(), out,
                  Value(false));
        const QStringList seen = boxes.take();
        QVERIFY(!seen.isEmpty());
        QVERIFY(seen[0].startsWith(QStringLiteral("Greska|Greska u izvrsavanju skripta\r\nLinija: 4")));
        QVERIFY(member(out, u"R").isNil());
    }

    void commandListGivenDirectly()
    {
        const Value commands = progLoad(QStringLiteral("retvalue 7"));
        QCOMPARE(runScript(commands, Value(), TType::newObject(), Value(false), Value(false)).toInt(), 7);
    }

    void callByNameFromAScript()
    {
        Result<Value> v = script::evaluate(
            QStringLiteral("DllCall(\"INTERPRETER\",,\"RUNSCRIPT\", \"retvalue 3 * 3\", NIL, TType():New())"));
        QVERIFY2(v.ok(), qPrintable(v.ok() ? QString() : v.error().message));
        QCOMPARE(v.value().toInt(), 9);
        // DllLoad of the "extlib" lines takes only deliverables of the modules folder.
        QCOMPARE(script::evaluate(QStringLiteral("DllLoad('interpreter.dll')")).value().logical(), true);
        QCOMPARE(script::evaluate(QStringLiteral("DllLoad('../etc/x')")).value().logical(), false);
    }

    void errorMessageText_data()
    {
        QTest::addColumn<int>("severity");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("error with operation") << 2 << QString() << "Error BASE/3  Argument error: +";
        QTest::newRow("warning with file") << 1 << "a.txt" << "Warning BASE/3  Argument error: a.txt";
    }
    void errorMessageText()
    {
        QFETCH(int, severity);
        QFETCH(QString, fileName);
        QFETCH(QString, expected);
        ErrorInfo info;
        info.severity = severity;
        info.subCode = 3;
        info.description = QStringLiteral("Argument error");
        info.operation = QStringLiteral("+");
        info.fileName = fileName;
        QCOMPARE(errorMessage(ErrorObject::make(info)), expected);
        QCOMPARE(errorMessage(TType::newObject()), QStringLiteral("Warning ??" "?/??" "?"));
    }

    void evalBlockByName()
    {
        Result<Value> v = script::evaluate(
            QStringLiteral("Eval(EvalBlock('a * b + 1', {'a', 'b'}), 3, 4)"));
        QVERIFY(v.ok());
        QCOMPARE(v.value().toInt(), 13);
    }
};

QTEST_MAIN(TstRun)
#include "tst_run.moc"
