#include "platform/picture.h"

#include <QTest>

using namespace zpv;


class tst_Picture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transform_data();
    void transform();
    void numberPlaces_data();
    void numberPlaces();
    void inputTemplate();
    void textKeys_data();
    void textKeys();
};

void tst_Picture::transform_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("shown");
    auto row = [](const char *name, const Value &v, const char *picture, const char *shown) {
        QTest::newRow(name) << v << QString::fromUtf8(picture) << QString::fromUtf8(shown);
    };
    // number pictures of the edit fields and grids
    row("default picture", 1234.5, "999,999,999.99", "      1,234.50");
    row("negative", -1234.5, "999,999,999.99", "     -1,234.50");
    row("zero", 0, "999,999,999.99", "          0.00");
    row("below one", 0.5, "999.99", "  0.50");
    row("negative below one", -0.5, "999.99", " -0.50");
    row("rounded half up", 1.235, "9,999,999.99", "        1.24");
    row("rounding carries", 9.999, "99.99", "10.00");
    row("three decimals", 1234.5678, "999,999.999", "  1,234.568");
    row("four decimals", 1.5, "99.9999", " 1.5000");
    row("integer picture", 1234.6, "99999", " 1235");
    row("all groups used", 123456789.12, "999,999,999.99", "123,456,789.12");
    row("does not fit", 12345, "999.99", "******");
    row("no place for minus", -123, "999", "***");
    row("zero blank", 0, "@Z 999.99", "      ");
    row("zero blank with value", 5, "@Z 999.99", "  5.00");
    row("european", 1234.5, "@E 999,999.99", "  1.234,50");
    row("left-justified", 12.5, "@B 999.99", "12.50 ");
    row("function only", 12.5, "@Z", "12.5");
    // text pictures
    row("upper", "abc", "@!", "ABC");
    row("upper letters", "čđž", "@!", "ČĐŽ");
    row("insert literals", "123456", "@R XXX-XXX", "123-456");
    row("document id", "010120000123", "@R XXX-XXX-XXXXXX", "010-120-000123");
    row("short value", "12", "@R XXX-XXX", "12 -   ");
    row("long value cut", "abcdefgh", "XXXX", "abcd");
    row("literal in place", "abcdef", "XXX-XX", "abc-ef");
    row("upper template", "ab", "!X", "Ab");
    row("upper with insert", "ab12", "@R! XX/XX", "AB/12");
    row("digits filter shows as is", "12", "@N", "12");
    // other kinds
    row("date", Value(QDate(2024, 3, 5)), "@D", "05.03.2024");
    row("empty date", Value::emptyDate(), "@D", "  .  .    ");
    row("logical", true, "L", "T");
    row("logical yes", false, "Y", "N");
    row("nil", Value(), "999", "   ");
    row("no picture", 12.5, "", "12.5");
}

void tst_Picture::transform()
{
    QFETCH(Value, value);
    QFETCH(QString, picture);
    QFETCH(QString, shown);
    QCOMPARE(transformValue(value, picture), shown);
}

void tst_Picture::numberPlaces_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("integer");
    QTest::addColumn<int>("decimals");
    QTest::newRow("default") << "999,999,999.99" << 9 << 2;
    QTest::newRow("rate") << "99.9999" << 2 << 4;
    QTest::newRow("no point counts the whole length") << "99,999" << 6 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
}

void tst_Picture::numberPlaces()
{
    QFETCH(QString, picture);
    QFETCH(int, integer);
    QFETCH(int, decimals);
    const NumberPlaces p = numberPicturePlaces(picture);
    QCOMPARE(p.integer, integer);
    QCOMPARE(p.decimals, decimals);
}

void tst_Picture::inputTemplate()
{
    const Picture p = Picture::parse(QStringLiteral("@R! 99-AA-XX"));
    QCOMPARE(p.functions(), QStringLiteral("R!"));
    QCOMPARE(p.mask(), QStringLiteral("99-AA-XX"));
    QVERIFY(p.isEditable(0));
    QVERIFY(!p.isEditable(2));
    QVERIFY(!p.isEditable(8));
    QCOMPARE(p.accept(0, u'5'), QChar(u'5'));
    QVERIFY(p.accept(0, u'a').isNull());
    QCOMPARE(p.accept(3, u'š'), QChar(u'Š'));
    QVERIFY(p.accept(3, u'1').isNull());
    QCOMPARE(p.accept(6, u'x'), QChar(u'X'));
    QVERIFY(p.accept(2, u'x').isNull());
}

void tst_Picture::textKeys_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    const int backspace = 8;
    const int arrowLeft = 65536 + 37;
    QTest::newRow("@N digit") << "@N" << int('7') << int('7');
    QTest::newRow("@N letter refused") << "@N" << int('a') << -1;
    QTest::newRow("@N blank refused") << "@N" << int(' ') << -1;
    QTest::newRow("@N backspace") << "@N" << backspace << backspace;
    QTest::newRow("@N arrow") << "@N" << arrowLeft << arrowLeft;
    QTest::newRow("@A digit refused") << "@A" << int('7') << -1;
    QTest::newRow("@A letter") << "@A" << int('a') << int('a');
    QTest::newRow("@! upper") << "@!" << int('a') << int('A');
    QTest::newRow("@! arrow") << "@!" << arrowLeft << arrowLeft;
    QTest::newRow("@! serbian letter") << "@!" << 0x161 << 0x160;
    QTest::newRow("@N serbian letter refused") << "@N" << 0x10D << -1;
    QTest::newRow("@A serbian letter") << "@A" << 0x10D << 0x10D;
    QTest::newRow("@! delete") << "@!" << 65536 + 46 << 65536 + 46;
    QTest::newRow("no @ no filter") << "NA!" << int('7') << int('7');
    QTest::newRow("empty picture") << "" << int('a') << int('a');
}

void tst_Picture::textKeys()
{
    QFETCH(QString, picture);
    QFETCH(int, key);
    QFETCH(int, result);
    QCOMPARE(filterTextKey(picture, key), result);
}

QTEST_GUILESS_MAIN(tst_Picture)
#include "tst_picture.moc"
