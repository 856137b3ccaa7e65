#include "interpretertest.h"
#include "modules/interpreter/scriptloader.h"
#include "platform/codeblock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zpv;
using namespace zpv::interpreter;

namespace {

QString codesOf(const Value &commands)
{
    QStringList codes;
    for (int i = 0; i < commands.size(); ++i)
        codes.append(QString::number(commands.at(i).at(0).toInt()));
    return codes.join(u',');
}

Value argAt(const Value &commands, int line)
{
    return commands.at(line - 1).at(1);
}

// Line numbers of a linked record, NIL and blocks shown as "-".
QString links(const Value &record)
{
    QStringList out;
    for (int i = 0; i < record.size(); ++i)
        out.append(record.at(i).isNumber() ? QString::number(record.at(i).toInt())
                   : record.at(i).isText() ? record.at(i).text()
                                           : QStringLiteral("-"));
    return out.join(u',');
}

} // namespace

class TstLoad : public QObject
{
    Q_OBJECT

    // Every box is answered and kept; each case starts with none.
    test::BoxRecorder boxes;
    ScopedModalService m_modal{&boxes};

private Q_SLOTS:
    void init() { boxes.take(); }
    void everyKeyword()
    {
        const Value c = progLoad(crlf(QStringLiteral(
            "if x > 1\nelseif x > 0\nelse\nendif\nwhile .F.\nexit\nloop\nendwhile\n"
            "for i := 1;i <= 2;i := i + 1\nnext\nprivate a, b\npublic c\nrelease a\ncall P\n"
            "write x\npush 1\npop a\nevalblock {|| 1}\nretvalue 1\nloadlib none.txt\n// c\n\n"
            "x := 1\nproc P\nparam a, b\nreturn a\nendproc")));
        QCOMPARE(boxes.take(), QStringList());
        QCOMPARE(codesOf(c), QStringLiteral("0,21,1,2,3,10,11,4,5,6,7,8,9,14,15,17,18,20,23,-2,-2,-2,-1,12,19,16,13"));
        QCOMPARE(keywords().size(), 24);
        QCOMPARE(links(argAt(c, 1)), QStringLiteral("-,2,4"));
        QCOMPARE(links(argAt(c, 2)), QStringLiteral("-,3,4,1"));
        QCOMPARE(argAt(c, 3).toInt(), 2);
        QCOMPARE(argAt(c, 4).toInt(), 2);
        QCOMPARE(links(argAt(c, 5)), QStringLiteral("-,8"));
        QCOMPARE(argAt(c, 6).toInt(), 5);
        QCOMPARE(argAt(c, 7).toInt(), 5);
        QCOMPARE(argAt(c, 8).toInt(), 5);
        QCOMPARE(links(argAt(c, 9)), QStringLiteral("-,-,-,10"));
        QCOMPARE(argAt(c, 10).toInt(), 9);
        QCOMPARE(links(argAt(c, 11)), QStringLiteral("a, b"));
        QCOMPARE(argAt(c, 14).text(), QStringLiteral("p"));
        QVERIFY(argAt(c, 15).isBlock());
        QVERIFY(argAt(c, 16).isBlock());
        QVERIFY(argAt(c, 17).isBlock());
        QVERIFY(argAt(c, 18).isBlock()); // evaluated at load: the block literal itself
        QCOMPARE(argAt(c, 20).text(), QStringLiteral("loadlib none.txt"));
        QCOMPARE(argAt(c, 22).text(), QString());
        QVERIFY(argAt(c, 23).isBlock());
        QCOMPARE(links(argAt(c, 24)), QStringLiteral("p,27"));
        QCOMPARE(argAt(c, 25).size(), 2);
        QCOMPARE(argAt(c, 25).at(1).at(0).text(), QStringLiteral("b"));
        QCOMPARE(links(argAt(c, 26)), QStringLiteral("24,-"));
        QCOMPARE(argAt(c, 27).toInt(), 24);
        QCOMPARE(procedureLine(QStringLiteral("p")), 24);
    }

    void linking_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("argument");
        QTest::newRow("keyword in capitals") << "IF x > 1\nENDIF" << 1 << "-,0,2";
        QTest::newRow("if( is an expression") << "if(x > 1, a, b)" << 1 << "-";
        QTest::newRow("if chain: if") << "if a\nx\nelseif b\nx\nelse\nx\nendif" << 1 << "-,3,7";
        QTest::newRow("if chain: elseif") << "if a\nx\nelseif b\nx\nelse\nx\nendif" << 3 << "-,5,7,1";
        QTest::newRow("if chain: else") << "if a\nx\nelseif b\nx\nelse\nx\nendif" << 5 << "3";
        QTest::newRow("if chain: endif") << "if a\nx\nelseif b\nx\nelse\nx\nendif" << 7 << "3";
        QTest::newRow("two elseifs keep the opening if")
            << "if a\nelseif b\nelseif c\nendif" << 3 << "-,0,4,1";
        QTest::newRow("exit inside if inside while")
            << "while .T.\nif .T.\nexit\nendif\nendwhile" << 3 << "1";
        QTest::newRow("loop refers to the innermost loop")
            << "while .T.\nfor i := 1;i < 2;i := i + 1\nloop\nnext\nendwhile" << 3 << "2";
        QTest::newRow("two-part for") << "for i := 1;i <= 3\nnext" << 1 << "-,-,-,2";
        QTest::newRow("return without a value") << "proc a\nreturn\nendproc" << 2 << "1,-";
    }
    void linking()
    {
        QFETCH(QString, script);
        QFETCH(int, line);
        QFETCH(QString, argument);
        const Value c = progLoad(crlf(script));
        QCOMPARE(boxes.take(), QStringList());
        const Value arg = argAt(c, line);
        QCOMPARE(arg.isArray() ? links(arg) : arg.isNumber() ? QString::number(arg.toInt())
                                                             : QStringLiteral("-"),
                 argument);
    }

    void twoPartForStepsWithTrue()
    {
        const Value c = progLoad(QStringLiteral("for i := 1;i <= 3\r\nnext"));
        const Value step = argAt(c, 1).at(2);
        QVERIFY(step.isBlock());
        QCOMPARE(evalValue(step).logical(), true);
    }

    void faults_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("emptyLine"); // a line whose argument stays empty, 0 for none
        auto msg = [](const char *text, int line) -> QString {
            return QStringLiteral("Greska|") + QString::fromUtf8(text) + QStringLiteral("\r\nLinija: ")
                + QString::number(line);
        };
        QTest::newRow("else without if") << "x := 1\nelse" << QStringList{msg("ELSE bez IF-a", 2)} << 2;
        QTest::newRow("endif without if") << "endif" << QStringList{msg("ENDIF bez IF-a", 1)} << 1;
        QTest::newRow("elseif without if")
            << "elseif x" << QStringList{msg("ELSEIF bez IF-a", 1), msg("Nekompletan operator", 1)} << 1;
        QTest::newRow("endwhile without while")
            << "endwhile" << QStringList{msg("ENDWHILE bez WHILE-a", 1)} << 1;
        QTest::newRow("endwhile closing an if")
            << "if .T.\nendwhile" << QStringList{msg("ENDWHILE bez WHILE-a", 2)} << 2;
        QTest::newRow("next without for") << "next" << QStringList{msg("NEXT bez FOR-a", 1)} << 1;
        QTest::newRow("for with one part")
            << "for i := 1\nnext"
            << QStringList{msg("FOR mora imati 3 argumenta", 1)} << 1;
        QTest::newRow("for with four parts")
            << "for a;b;c;d" << QStringList{msg("FOR mora imati 3 argumenta", 1), msg("Nekompletan operator", 1)} << 1;
        QTest::newRow("exit outside a loop")
            << "exit" << QStringList{msg("EXIT se ne nalazi u petlji", 1)} << 1;
        QTest::newRow("loop outside a loop")
            << "if .T.\nloop\nendif" << QStringList{msg("LOOP se ne nalazi u petlji", 2)} << 2;
        QTest::newRow("endproc without proc")
            << "endproc" << QStringList{msg("ENDPROC bez definicije PROCEDURE", 1)} << 1;
        QTest::newRow("return outside a proc")
            << "return 1" << QStringList{msg("RETURN nije u okviru PROCEDURE", 1)} << 0;
        QTest::newRow("expression that does not compile")
            << "x := 1\nx := := 2"
            << QStringList{QStringLiteral("Greska|Greska u izrazu\r\nLinija: 2\r\nx := := 2")} << 2;
        QTest::newRow("push text that does not compile")
            << "push )"
            << QStringList{QStringLiteral("Greska|Greska u izrazu\r\nLinija: 1\r\naPush(blStack,))")} << 1;
        QTest::newRow("evalblock that fails at load")
            << "evalblock NoSuchFunction()"
            << QStringList{QStringLiteral("Greska|Greska u izrazu\r\nLinija: 1\r\nNoSuchFunction()")} << 1;
        QTest::newRow("unclosed if at line 4")
            << "x := 1\n\n// c\nif .T.\ny := 2" << QStringList{msg("Nekompletan operator", 4)} << 0;
        QTest::newRow("unclosed structures, oldest first")
            << "while .T.\nproc p" << QStringList{msg("Nekompletan operator", 1), msg("Nekompletan operator", 2)} << 0;
        QTest::newRow("several faults in a row")
            << "else\nnext\nexit"
            << QStringList{msg("ELSE bez IF-a", 1), msg("NEXT bez FOR-a", 2), msg("EXIT se ne nalazi u petlji", 3)}
            << 3;
    }
    void faults()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, messages);
        QFETCH(int, emptyLine);
        const Value c = progLoad(crlf(script));
        QCOMPARE(boxes.take(), messages);
        QCOMPARE(c.size(), int(script.count(u'\n') + 1));
        if (emptyLine > 0)
            QVERIFY(argAt(c, emptyLine).isNil());
    }

    void commentsAndEmptyLinesKeepTheirPlace()
    {
        const Value c = progLoad(QStringLiteral("// x\r\n\r\ny := 1"));
        QCOMPARE(codesOf(c), QStringLiteral("-2,-2,-1"));
        QCOMPARE(argAt(c, 1).text(), QStringLiteral("// x"));
    }

    void procedureTableOfTheLastLoad()
    {
        progLoad(QStringLiteral("proc Calc\r\nendproc\r\nproc calc\r\nendproc"));
        QCOMPARE(procedureLine(QStringLiteral("calc")), 1);
        progLoad(QStringLiteral("x := 1"));
        QCOMPARE(procedureLine(QStringLiteral("calc")), 0);
    }

    void loadlibAppendsLinesFromTheLibraryFolder()
    {
        QTemporaryDir dir;
        QFile f(QDir(dir.path()).filePath(QStringLiteral("lib.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("proc twice\nparam n\nreturn n * 2\nendproc\n");
        f.close();
        setScriptLibraryDir(dir.path());
        const Value c = progLoad(QStringLiteral("loadlib lib.txt\r\nx := 1"));
        QCOMPARE(boxes.take(), QStringList());
        QCOMPARE(codesOf(c), QStringLiteral("-2,-1,12,19,16,13"));
        QCOMPARE(procedureLine(QStringLiteral("twice")), 3);

        // Only plain names inside the library folder are read.
        const Value outside = progLoad(QStringLiteral("loadlib ../lib.txt\r\nloadlib /etc/passwd"));
        QCOMPARE(codesOf(outside), QStringLiteral("-2,-2"));
        const Value missing = progLoad(QStringLiteral("loadlib nema.txt"));
        QCOMPARE(codesOf(missing), QStringLiteral("-2"));
        setScriptLibraryDir(QString());
    }

    void blockStackFunctions()
    {
        const Value stack = Value::array();
        QCOMPARE(aPop(stack).isNil(), true);
        QCOMPARE(aTop(stack).isNil(), true);
        QCOMPARE(aPush(stack, Value(1)).toInt(), 1);
        aPush(stack, Value(2));
        QCOMPARE(aTop(stack).toInt(), 2);
        QCOMPARE(aPop(stack).toInt(), 2);
        QCOMPARE(stack.size(), 1);
        const Value commandStack = Value::list(Value::list(3, 1), Value::list(0, 2), Value::list(5, 3));
        QCOMPARE(scanTok(commandStack, {3, 5}), 3);
        QCOMPARE(scanTok(commandStack, {3}), 1);
        QCOMPARE(scanTok(commandStack, {12}), 0);
    }
};

QTEST_GUILESS_MAIN(TstLoad)
#include "tst_load.moc"
