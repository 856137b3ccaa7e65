#include "gui/arkon/ttype.h"
#include "platform/globals.h"
#include "platform/script/script.h"
#include "platform/script/variables.h"

#include "scripttestutil.h"

using namespace zpv;
using namespace scripttest;

class tst_ScriptTType : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scripts_data();
    void scripts();
    void fieldScriptOverDialogRecords();
    void reportParametersComeBack();
};

void tst_ScriptTType::scripts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Value>("expected");
    QTest::newRow("create on assignment")
        << "Eval({|o| o:Naziv := \"Firma\", o:NAZIV}, TType():New())" << Value("Firma");
    QTest::newRow("never assigned reads NIL")
        << "ValType(TType():New():Missing)" << Value("U");
    QTest::newRow("methods")
        << "Eval({|o| o:SetData({{\"Sifra\", 7}}), o:GetNoIVar(\"sifra\") + Len(o:GetData())},"
           " TType())"
        << Value(8);
    QTest::newRow("exist") << "TType():Exist(\"x\")" << Value(false);
    QTest::newRow("compound on member")
        << "Eval({|o| o:Iznos := 10, o:Iznos += 2.5, o:Iznos}, TType())" << Value(12.5);
}

void tst_ScriptTType::scripts()
{
    QFETCH(QString, text);
    QFETCH(Value, expected);
    verifyEvaluates(text, expected);
}

void tst_ScriptTType::fieldScriptOverDialogRecords()
{
    // A stored DoValid script reaches the window's records through the dialog's External.
    const Value mb = TType::newObject();
    TType::from(mb)->set(u"Sifra", Value("01"));
    const Value external = TType::newObject();
    TType::from(external)->set(u"bMb", mb);
    const Value dialog = TType::newObject();
    TType::from(dialog)->set(u"External", external);
    TType::from(dialog)->set(u"Mode", Value("I"));

    Result<Value> body = script::evaluate(
        QStringLiteral("BlokCompile(\"* provera\nbDlg:Mode $ 'IU' .AND. ;\n"
                       "  bDlg:External:bMb:Sifra == '01'\")"));
    QVERIFY(body.ok());
    Result<BlockPtr> block =
        script::compileBlock(u"{|bObj,bDlg| " + body.value().text() + u'}');
    QVERIFY2(block.ok(), qPrintable(block.error().message));
    const Value args[] = {Value(), dialog};
    QCOMPARE(block.value()->eval(args).logical(), true);
    TType::from(mb)->set(u"Sifra", Value("02"));
    QCOMPARE(block.value()->eval(args).logical(), false);
}

void tst_ScriptTType::reportParametersComeBack()
{
    // The report interpreter keeps OutParam as a private record; a script line sets Ok.
    script::PrivateScope activation;
    activation.declare(QStringLiteral("OutParam"), TType::newObject());
    QVERIFY(script::evaluate(QStringLiteral("OutParam:Ok := .T., OutParam:Datum := Date()")).ok());
    const Value out = *script::variable(u"outparam");
    QCOMPARE(member(out, u"ok").logical(), true);
    QCOMPARE(member(out, u"DATUM").date(), QDate::currentDate());
}

QTEST_GUILESS_MAIN(tst_ScriptTType)
#include "tst_ttype.moc"
