#include "modules/interpreter/scriptprepare.h"

#include <QTest>

using namespace zpv::interpreter;

namespace {
QString lines(std::initializer_list<const char *> items)
{
    QString out;
    for (const char *s : items)
        out += QString::fromUtf8(s) + QStringLiteral("\r\n");
    return out;
}
} // namespace

class TstPrepare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void prepare_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("prepared");
        auto row = [](const char *name, const QString &in, const QString &out) {
            QTest::newRow(name) << in << out;
        };
        row("empty", QString(), QString());
        row("plain passes", "x := 1\r\ny := x + 1", lines({"x := 1", "y := x + 1"}));
        row("continuation joined", "x := 1 + ;\r\n2", lines({"x := 1 + 2"}));
        row("tab to blank", "\tx := 1", lines({" x := 1"}));
        row("trailing comment cut", "y := 1 // note", lines({"y := 1 "}));
        row("whole-line comment trimmed", "   // note  ", lines({"// note"}));
        row("comment cut inside literal", "u := 'http://x.rs'", lines({"u := 'http:"}));
        row("program name", "$program$ Kartica", lines({"//  Kartica"}));
        row("section markers", "$init$\r\n$begin$\r\nbegin\r\n$end$", lines({"", "", "", ""}));
        row("init alone", "init\r\nx := nInit", lines({"", "x := nInit"}));
        row("declare", "$declare$ dOd, dDo", lines({"private dOd, dDo", "release dOd, dDo"}));
        row("local", "local a, b\r\nx := 1", lines({"private a, b", "x := 1", "release a, b"}));
        row("declare word", "  declare n",
            lines({"  private n", "release n"}));
        row("return alone", "return", lines({""}));
        row("return assignment", "Return := .T.", lines({"RetVal := .T."}));
        row("do while", "do while i < 3", lines({"while i < 3"}));
        row("enddo alone", "  ENDDO  ", lines({"  endwhile  "}));
        row("enddo in a longer line", "EndDo X", lines({"enddo x"}));
        row("extlib", "extlib ARKON, Mail", lines({"DllLoad(ARKON), DllLoad(Mail)"}));
        row("frelib", "frelib ARKON", lines({"DllUnLoad(ARKON)"}));
        row("next alone", "next", lines({"next"}));
        row("next with variable", "  next i", lines({"  next"}));
        row("do case chain", "do case\r\ncase a == 1\r\nx := 1\r\ncase a == 2\r\notherwise\r\nendcase",
            lines({"", "if a == 1", "x := 1", "elseif a == 2", "else", "endif"}));
        row("do case in a comment", "// do case\r\n  case x", lines({"", "  if x"}));
        row("otherwise drops the rest", "otherwise x", lines({"else"}));
        row("for", "for i := 1 to 10", lines({"for i := 1;i <=10;i :=i +1"}));
        row("for joined across lines", "for i := 1 ;\r\nto 3", lines({"for i := 1;i <=3;i :=i +1"}));
    }
    void prepare()
    {
        QFETCH(QString, script);
        QFETCH(QString, prepared);
        QCOMPARE(progPrepare(script), prepared);
    }

    void cmdFor_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("rewritten");
        QTest::newRow("step 1") << "for i := 1 to 10" << "for i := 1;i <=10;i :=i +1";
        QTest::newRow("negative step") << "For n := 10 to 1 step -2" << "for n := 10;n >=1;n :=n -2";
        QTest::newRow("positive step, indented")
            << "  for k := 1 to nMax step 2" << "  for k := 1;k <=nMax;k :=k +2";
        QTest::newRow("no assignment") << "for i = 1 to 3" << "for i = 1 to 3";
        QTest::newRow("no to") << "for i := 1" << "for i := 1";
    }
    void cmdFor()
    {
        QFETCH(QString, line);
        QFETCH(QString, rewritten);
        QCOMPARE(progCmdFor(line), rewritten);
    }

    void lineParse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("empty") << "" << "," << QStringList();
        QTest::newRow("empty part kept") << "a,b,,c" << "," << QStringList{"a", "b", "", "c"};
        QTest::newRow("trailing separator") << "a,b," << "," << QStringList{"a", "b"};
        QTest::newRow("blank rest dropped") << "a\r\n  \r\n" << "\r\n" << QStringList{"a"};
        QTest::newRow("blank line inside kept") << "a\r\n\r\nb" << "\r\n" << QStringList{"a", "", "b"};
        QTest::newRow("no separator") << " a " << ";" << QStringList{" a "};
    }
    void lineParse()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QStringList, parts);
        QCOMPARE(zpv::interpreter::lineParse(text, separator), parts);
    }
};

QTEST_GUILESS_MAIN(TstPrepare)
#include "tst_prepare.moc"
