// Rules of the edit dialog without widgets: prefixes, layout, entity values, read-back texts.
#include "gui2/editlayout.h"
#include "gui2/entitykinds.h"
#include "gui2/fieldtext.h"

#include <QTest>

using namespace zpv;
using namespace zpv::modina2;

Q_DECLARE_METATYPE(zpv::modina2::FieldKind)

class tst_Rules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void prefix_data();
    void prefix();
    void layoutWorkedExamples();
    void layoutKinds_data();
    void layoutKinds();
    void entityValue_data();
    void entityValue();
    void entityKindTable();
    void caption();
    void textLength_data();
    void textLength();
    void numberText_data();
    void numberText();
};

void tst_Rules::prefix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<FieldKind>("kind");
    QTest::newRow("str") << "strNaziv" << FieldKind::Text;
    QTest::newRow("upper case") << "STRNaziv" << FieldKind::Text;
    QTest::newRow("mixed case") << "Str" << FieldKind::Text;
    QTest::newRow("num") << "numIznos" << FieldKind::Number;
    QTest::newRow("log") << "logAktivan" << FieldKind::Logical;
    QTest::newRow("dat") << "datDatum" << FieldKind::Date;
    QTest::newRow("mrd") << "mrdStaz" << FieldKind::ServiceLength;
    QTest::newRow("tim") << "timVreme" << FieldKind::Time;
    QTest::newRow("arr") << "arrVrsta" << FieldKind::Array;
    QTest::newRow("qry") << "qryBan" << FieldKind::Query;
    QTest::newRow("sel") << "selKonto" << FieldKind::Select;
    QTest::newRow("ent") << "entEntitet" << FieldKind::Entity;
    QTest::newRow("empty name") << "" << FieldKind::Text;
    QTest::newRow("s") << "s" << FieldKind::Text;
    QTest::newRow("tr") << "tr" << FieldKind::Text;
    QTest::newRow("n") << "n" << FieldKind::Number;
    QTest::newRow("u") << "u" << FieldKind::Number;
    QTest::newRow("nu") << "nu" << FieldKind::Number;
    QTest::newRow("e is in sel") << "e" << FieldKind::Select;
    QTest::newRow("unknown") << "xyzPolje" << FieldKind::Count;
}

void tst_Rules::prefix()
{
    QFETCH(QString, name);
    QFETCH(FieldKind, kind);
    QCOMPARE(fieldKindForName(name), kind);
}

void tst_Rules::layoutWorkedExamples()
{
    // Three fields with a font 7 pixels wide.
    const std::vector<LayoutInput> three = {{FieldKind::Text, 3, 100},
                                            {FieldKind::Text, 30, 100},
                                            {FieldKind::Query, 20, 100}};
    DialogGeometry g = layoutEditDialog(three, 7, false);
    QCOMPARE(g.rows[0].controlPos, QPoint(112, 52));
    QCOMPARE(g.rows[0].controlSize, QSize(29, 20));
    QCOMPARE(g.rows[1].controlPos, QPoint(112, 28));
    QCOMPARE(g.rows[1].controlSize, QSize(218, 20));
    QCOMPARE(g.rows[2].controlPos, QPoint(112, -176));
    QCOMPARE(g.rows[2].controlSize, QSize(164, 200));
    QCOMPARE(g.rows[2].labelPos, QPoint(4, 4));
    QCOMPARE(g.rows[2].labelSize, QSize(100, 20));
    QCOMPARE(g.panelPos, QPoint(8, 32));
    QCOMPARE(g.panelSize, QSize(336, 76));
    QCOMPARE(g.dialogSize, QSize(356, 148));

    g = layoutEditDialog(three, 7, true);
    for (const RowGeometry &r : g.rows)
        QCOMPARE(r.controlSize.width(), 218);
    QCOMPARE(g.rows[2].controlSize.height(), 200);

    // One entity selector made 300 wide fills the reserved width.
    g = layoutEditDialog({{FieldKind::Entity, 0, 300}}, 7, false);
    QCOMPARE(g.rows[0].controlSize, QSize(290, 20));
    QCOMPARE(g.panelSize, QSize(406, 28));
    QCOMPARE(g.dialogSize, QSize(426, 100));
}

void tst_Rules::layoutKinds_data()
{
    QTest::addColumn<FieldKind>("kind");
    QTest::addColumn<int>("measure");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("y");
    // One row: baseline 4; w = 7.
    QTest::newRow("empty text") << FieldKind::Text << 0 << QSize(8, 20) << 4;
    QTest::newRow("number picture 14") << FieldKind::Number << 14 << QSize(106, 20) << 4;
    QTest::newRow("check box") << FieldKind::Logical << 0 << QSize(20, 20) << 4;
    QTest::newRow("date") << FieldKind::Date << 0 << QSize(132, 20) << 4;
    QTest::newRow("time") << FieldKind::Time << 0 << QSize(132, 20) << 4;
    QTest::newRow("service length") << FieldKind::ServiceLength << 0 << QSize(118, 20) << 4;
    QTest::newRow("array list") << FieldKind::Array << 12 << QSize(108, 200) << -176;
}

void tst_Rules::layoutKinds()
{
    QFETCH(FieldKind, kind);
    QFETCH(int, measure);
    QFETCH(QSize, size);
    QFETCH(int, y);
    const DialogGeometry g = layoutEditDialog({{kind, measure, 100}}, 7, false);
    QCOMPARE(g.rows[0].controlSize, size);
    QCOMPARE(g.rows[0].controlPos, QPoint(112, y));
    // Never narrower than the minimum panel.
    QCOMPARE(g.dialogSize, QSize(356, 100));
}

void tst_Rules::entityValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::newRow("kind and key") << "P:ID:042" << "P" << "ID:042";
    QTest::newRow("kind and code") << "P:042" << "P" << "ID:042";
    QTest::newRow("key only") << "ID:042" << "" << "ID:042";
    QTest::newRow("code only") << "042" << "" << "ID:042";
    QTest::newRow("empty") << "" << "" << "ID:";
}

void tst_Rules::entityValue()
{
    QFETCH(QString, value);
    QFETCH(QString, kind);
    QFETCH(QString, key);
    const EntityValue v = splitEntityValue(value);
    QCOMPARE(v.kind, kind);
    QCOMPARE(v.key, key);
}

void tst_Rules::entityKindTable()
{
    const QStringList letters = {"N", "B", "M", "F", "P", "K", "R", "E", "T", "L", "S", "V"};
    for (const QString &letter : letters) {
        const EntityKindTexts t = entityKindTexts(letter);
        QVERIFY2(t.querySearch.endsWith("\r\n") && t.queryReturn.endsWith("\r\n"),
                 qPrintable(letter));
        QVERIFY2(letter == "N" || t.queryReturn.contains("$BUFFER"), qPrintable(letter));
    }
    QCOMPARE(entityKindTexts("N").querySearch.count("\r\n"), 1);
    QVERIFY(!isEntityKind("p"));
    QVERIFY(entityKindTexts("p").querySearch.isNull());
    QVERIFY(entityKindTexts("PP").queryReturn.isNull());
    QCOMPARE(normalizeEntityKind(Value()), QString("N"));
    QCOMPARE(normalizeEntityKind(Value("  ")), QString("N"));
    QCOMPARE(normalizeEntityKind(Value("p")), QString("p"));
    QCOMPARE(lookupKey(" 042"), QString("ID: 042"));
    QCOMPARE(lookupKey("ID:042 "), QString("ID:042"));
}

void tst_Rules::caption()
{
    auto pair = [](const char *name, const Value &v) { return Value::list(name, v); };
    QCOMPARE(lookupCaption(Value::list(pair("sifra", "ID:7"))), QString("<ID:7>"));
    QCOMPARE(lookupCaption(Value::list(pair("sifra", "ID:042"), pair("pib", "100  "),
                                       pair("naziv", " Alfa"), pair("broj", 12))),
             QString("<100>, Alfa, 12"));
    QCOMPARE(lookupCaption(Value::array()), QString());
}

void tst_Rules::textLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("result");
    QTest::newRow("trim and pad") << " ab " << 5 << "ab   ";
    QTest::newRow("cut") << "abcdef" << 3 << "abc";
    QTest::newRow("length 0") << "abc" << 0 << "";
}

void tst_Rules::textLength()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QString, result);
    QCOMPARE(fitTextLength(text, length), result);
}

void tst_Rules::numberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("value");
    QTest::newRow("display form") << "     -1,234.50" << 2 << -1234.5;
    QTest::newRow("plain") << "12.5" << 2 << 12.5;
    QTest::newRow("stops at letter") << "12a5" << 2 << 12.0;
    QTest::newRow("no digits") << "abc" << 2 << 0.0;
    QTest::newRow("half away up") << "2.125" << 2 << 2.13;
    QTest::newRow("half away down") << "-2.125" << 2 << -2.13;
    QTest::newRow("binary half") << "1.005" << 2 << 1.01;
    QTest::newRow("no decimals") << "25.7" << 0 << 26.0;
    QTest::newRow("too wide for its picture") << "123456789012.00" << 2 << 123456789012.0;
}

void tst_Rules::numberText()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(double, value);
    QCOMPARE(readNumberText(text, decimals), value);
}

QTEST_GUILESS_MAIN(tst_Rules)
#include "tst_rules.moc"
