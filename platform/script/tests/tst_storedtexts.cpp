// Texts as the system stores them (menu rows, form and field scripts, statement formulas, report
// script lines), wrapped the way their callers wrap them, compiled and evaluated.
#include "gui/arkon/ttype.h"
#include "platform/functionregistry.h"
#include "platform/script/script.h"
#include "platform/script/variables.h"

#include "scripttestutil.h"

using namespace zpv;
using namespace scripttest;

namespace {

// Stand-ins for the report interpreter's block-stack functions: push on the end, pop the last.
void aPush(const Value *argv, int argc, Value *result, ArgRefs *) noexcept
{
    if (argc >= 2 && argv[0].isArray())
        argv[0].arrayPtr()->push_back(argv[1]);
    *result = argc >= 2 ? argv[1] : Value();
}

void aPop(const Value *argv, int argc, Value *result, ArgRefs *) noexcept
{
    *result = Value();
    if (argc >= 1 && argv[0].isArray() && !argv[0].arrayPtr()->empty()) {
        *result = argv[0].arrayPtr()->back();
        argv[0].arrayPtr()->pop_back();
    }
}

// A position list whose element 5 holds the given values, as the statement builders keep it.
Value positions(std::initializer_list<double> values)
{
    ValueList list;
    for (double v : values)
        list.push_back(Value::list("D", "", "", 0, v));
    return Value::array(std::move(list));
}

Value record(std::initializer_list<std::pair<const char *, Value>> members)
{
    Value r = TType::newObject();
    for (const auto &[name, value] : members)
        TType::from(r)->set(QString::fromUtf8(name), value);
    return r;
}

// A stored script as the callers make it a block: parameters, the BLOKCOMPILE body, "}".
QString wrapped(const QString &params, const QString &stored)
{
    return u"{|" + params + u"| " + script::blockBody(stored) + u'}';
}

const QString kFieldParams = QStringLiteral("bMode,bVd,bMb,bDlg,bDs");
const QString kHeaderParams = QStringLiteral("bMode,bVd,bMb,bDlg,bHdr");

} // namespace

class tst_StoredTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void compiles_data();
    void compiles();
    void evaluates_data();
    void evaluates();
    void reportLinesShareTheBlockStack();
};

void tst_StoredTexts::initTestCase()
{
    FunctionRegistry::add("TESTSTORED", "APUSH", &aPush);
    FunctionRegistry::add("TESTSTORED", "APOP", &aPop);
}

// Texts whose functions live in other deliverables: they compile once, when the menu or the
// form is built, and resolve their names only when run.
void tst_StoredTexts::compiles_data()
{
    QTest::addColumn<QString>("text");
    auto row = [](const char *name, const QString &text) { QTest::newRow(name) << text; };
    row("menu B: calculator", "{|| KALKULATOR()}");
    row("menu B: log out", "{|| SysApp:App:Izlaz()}");
    row("menu B: about box", "{|| MYMSGBOX(NIL, 150, \"ZPV Veltana 2.0\")}");
    row("menu D: empty argument list", "{|| DllCall(\"FISKALNI\",,\"FISKKASARACUNI\",)}");
    row("menu D: one letter", "{|| DllCall(\"ROBNO\",,\"DOKUMENTI\",\"U\")}");
    row("menu D: several constants", "{|| DllCall(\"KNJIGE\",,\"PDVKNJIGE\",'K', 1, .T., NIL)}");
    row("report: retvalue of two", "{|| aPush(blStack,{'_return',nUkupno, cNaslov})}");
    row("report: param", "{|| nIznos:=aPop(blStack)}");
    row("report: evalblock literal", "{|a,b| a + b}");
    row("empty valid", "{|| .T.}");
    row("empty focus", "{|| NIL}");
    row("empty condition", "{|| .T.}");
    row("header insert",
        wrapped(QStringLiteral("bMode,bVd,bMb,bDlg,bHdr,bDokId"),
                "lOk := PGEXEC(oPg, \"insert into dokument (dokid) values (\" + "
                "QUOTELITERAL(bDokId) + \");\")\r\nlOk"));
    row("picker source", "{|| " + script::blockBody("PGUSE(oPg, \"select sifra, naziv from konto order by sifra;\")") + "}");
}

void tst_StoredTexts::compiles()
{
    QFETCH(QString, text);
    const Result<BlockPtr> block = script::compileBlock(text);
    QVERIFY2(block.ok(), qPrintable(block.error().message));
    QCOMPARE(block.value()->source(), text);
}

void tst_StoredTexts::evaluates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Value>("args");
    QTest::addColumn<Value>("expected");
    auto row = [](const char *name, const QString &text, const Value &args, const Value &expected) {
        QTest::newRow(name) << text << args << expected;
    };
    const Value none = Value::array();

    // Statement formulas over the builder's lists (assets 10, 20, 5; liabilities 7, 8).
    row("derived position of the worked example",
        "IIF((aAopAkt[001,5]+aAopAkt[002,5])>0,(aAopAkt[001,5]+aAopAkt[002,5]),0)-aAopAkt[001,5]",
        none, Value(20));
    row("derived position nested twice",
        "IIF((IIF((aAopAkt[001,5]+aAopAkt[002,5])>0,(aAopAkt[001,5]+aAopAkt[002,5]),0)"
        "-aAopAkt[003,5])>0,(IIF((aAopAkt[001,5]+aAopAkt[002,5])>0,(aAopAkt[001,5]"
        "+aAopAkt[002,5]),0)-aAopAkt[003,5]),0)",
        none, Value(25));
    row("negative derived position reads 0",
        "IIF((aAopAkt[001,5]-aAopAkt[002,5])>0,(aAopAkt[001,5]-aAopAkt[002,5]),0)+aAopAkt[003,5]",
        none, Value(5));
    row("liabilities", "aAopPas[001,5]+aAopPas[002,5]", none, Value(15));
    row("income statement index past 7", "aAop[008,5]+aAop[009,5]", none, Value(17));
    row("formula without references", "1000-250", none, Value(750));
    row("key expression with blanks", "  Left(CKONTO,3)  ", none, Value("020"));
    row("condition on the key", "CK $ \"020,021\" .AND. CKONTO = \"02\"", none, Value(true));
    row("condition that fails", "CK == \"02\"", none, Value(false));

    // Field and form scripts with the parameter lists of the document windows.
    const Value hdr = record({{"Iznos", Value(150.5)}, {"DokId", Value("001002000017")}});
    const Value fieldArgs = Value::list("U", "ULF", Value(), Value(), hdr);
    row("form value joined with the class default: update",
        wrapped(kFieldParams, "iif(bMode$\"I\",0,bDs:Iznos)"), fieldArgs, Value(150.5));
    row("form value joined with the class default: insert",
        wrapped(kFieldParams, "iif(bMode$\"I\",0,bDs:Iznos)"),
        Value::list("I", "ULF", Value(), Value(), hdr), Value(0));
    row("value script of several lines with comments",
        wrapped(kFieldParams, "* pocetna vrednost\r\ncVd := bVd // vrsta\r\n"
                              "cVd + \"-\" + ;\r\n  Right(bDs:DokId, 6)\r\n"),
        fieldArgs, Value("ULF-000017"));
    row("value script giving the text NIL", wrapped(kFieldParams, "\"NIL\""), fieldArgs,
        Value("NIL"));
    row("before script sets a header member",
        wrapped(kHeaderParams, "bHdr:Napomena := \"\" && prazno\r\nbHdr:Iznos += 1"),
        Value::list("I", "ULF", Value(), Value(), record({{"Iznos", Value(1)}})), Value(2));
    const Value dialog = record({{"External", record({{"bMb", record({{"Sifra", Value("01")}})},
                                                      {"bVd", Value("ULF")}})}});
    row("valid script through the dialog's extras",
        wrapped(QStringLiteral("bObj,bDlg"),
                "bObj:Value > 0 .AND. bDlg:External:bVd == \"ULF\" .AND. ;\r\n"
                "bDlg:External:bMb:Sifra = \"0\""),
        Value::list(record({{"Value", Value(3)}}), dialog), Value(true));
    row("delete script answering false",
        wrapped(QStringLiteral("bVd,bMb,bHdr,bBdy"), "IIF(Empty(bHdr:DokId), .T., .F.)"),
        Value::list("ULF", Value(), hdr, Value()), Value(false));
    row("focus script of nothing", "{|| NIL}", none, Value());
    row("procedure block without names", "{|| nUkupno * 2}", none, Value(84));
}

void tst_StoredTexts::evaluates()
{
    QFETCH(QString, text);
    QFETCH(Value, args);
    QFETCH(Value, expected);

    script::PrivateScope scope;
    scope.declare(QStringLiteral("aAopAkt"), positions({10, 20, 5}));
    scope.declare(QStringLiteral("aAopPas"), positions({7, 8}));
    scope.declare(QStringLiteral("aAop"), positions({0, 0, 0, 0, 0, 0, 0, 9, 8}));
    scope.declare(QStringLiteral("CKONTO"), Value("02013"));
    scope.declare(QStringLiteral("CK"), Value("020"));
    scope.declare(QStringLiteral("nUkupno"), Value(42));

    RecordingHandler handler;
    const Result<BlockPtr> block = script::compileBlock(text);
    QVERIFY2(block.ok(), qPrintable(block.error().message));
    std::vector<Value> argv;
    argv.reserve(size_t(args.size()));
    for (int i = 0; i < args.size(); ++i)
        argv.push_back(args.at(i));
    const Result<Value> r = script::run(block.value(), argv);
    QVERIFY2(r.ok(), qPrintable(r.error().message));
    QVERIFY2(handler.errors.empty(), qPrintable(handler.first()));
    QVERIFY2(sameValue(r.value(), expected),
             qPrintable(show(r.value()) + QStringLiteral(" expected ") + show(expected)));
}

void tst_StoredTexts::reportLinesShareTheBlockStack()
{
    // The lines a report script loads to, each compiled as "{|| line}" and run in order in one
    // activation: a FOR in its rewritten form, push, call-side pop and param, retvalue.
    const QStringList lines = {
        "nSuma := 0",
        "i := 1", "i <=3", "nSuma := nSuma + i", "i :=i +1", "i <=3", "nSuma := nSuma + i",
        "i :=i +1", "i <=3", "nSuma := nSuma + i", "i :=i +1", "i <=3",
        "aPush(blStack,nSuma)", "aPush(blStack,\"x\")",
        "cOznaka:=aPop(blStack)", "nIznos:=aPop(blStack)",
        "aPush(blStack,{'_return',nIznos, cOznaka})",
    };
    const Value expectedTests[] = {Value(true), Value(true), Value(true), Value(false)};

    script::PrivateScope scope;
    const Value stack = Value::array();
    scope.declare(QStringLiteral("BlStack"), stack);
    RecordingHandler handler;
    int test = 0;
    for (const QString &line : lines) {
        const Result<BlockPtr> block = script::compileBlock(u"{|| " + line + u'}');
        QVERIFY2(block.ok(), qPrintable(line + u": " + block.error().message));
        const Result<Value> r = script::run(block.value());
        QVERIFY2(r.ok(), qPrintable(line));
        if (line == u"i <=3")
            QVERIFY2(sameValue(r.value(), expectedTests[test++]), qPrintable(line));
    }
    QVERIFY2(handler.errors.empty(), qPrintable(handler.first()));
    QVERIFY(sameValue(stack, Value::list(Value::list("_return", 6, "x"))));
}

QTEST_GUILESS_MAIN(tst_StoredTexts)
#include "tst_storedtexts.moc"
