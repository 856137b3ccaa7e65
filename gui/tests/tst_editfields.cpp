#include "fieldtesthost.h"

#include "gui/editpicture.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "platform/codeblock.h"
#include "platform/moneyround.h"
#include "platform/picture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

using namespace zpv;
using namespace zpv::gui;

class tst_EditFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberPicture_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("shown");
        const QString def = QStringLiteral("999,999,999.99");
        QTest::newRow("default") << 1234.5 << def << "      1,234.50";
        QTest::newRow("negative") << -1234.5 << def << "     -1,234.50";
        QTest::newRow("zero") << 0.0 << def << "          0.00";
        QTest::newRow("rounds half up") << 1.005 << def << "          1.01";
        QTest::newRow("millions") << 123456789.0 << def << "123,456,789.00";
        QTest::newRow("no point") << 42.0 << "99999" << "   42";
        QTest::newRow("three decimals") << 2.5 << "999,999.999" << "      2.500";
        QTest::newRow("too wide shows plain") << 1234567.0 << "9,999.99" << "1234567.00";
        QTest::newRow("no room for minus") << -99.0 << "99.9" << "-99.0";
    }

    void numberPicture()
    {
        QFETCH(double, value);
        QFETCH(QString, picture);
        QFETCH(QString, shown);
        QCOMPARE(formatNumberPicture(value, picture), shown);
        // What the field shows must read back as the value it holds.
        QCOMPARE(leadingNumber(formatNumberPicture(value, picture).remove(u',')),
                 roundMoney(value, numberPicturePlaces(picture).decimals));
    }

    // Minus and point rules of the number field's key filter (positions are 1-based).
    void numberKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("passed");
        QTest::newRow("minus after 1 of 12") << 45 << "12" << 2 << 2 << -1;
        QTest::newRow("minus after 12") << 45 << "12" << 3 << 3 << -1;
        QTest::newRow("minus before 12") << 45 << "12" << 1 << 1 << 45;
        QTest::newRow("second minus") << 45 << "-12" << 1 << 1 << -1;
        QTest::newRow("minus over all marked") << 45 << "12" << 1 << 3 << 45;
        QTest::newRow("minus over one digit") << 45 << "12" << 2 << 3 << -1;
        QTest::newRow("minus into empty") << 45 << "" << 1 << 1 << 45;
        QTest::newRow("minus after single digit") << 45 << "5" << 2 << 2 << 45;
        QTest::newRow("comma becomes point") << 44 << "1" << 2 << 2 << 46;
        QTest::newRow("second point") << 46 << "1.5" << 4 << 4 << -1;
        QTest::newRow("point over marked text with point") << 44 << "1.5" << 1 << 4 << -1;
        QTest::newRow("serbian letter") << 0x161 << "1" << 2 << 2 << -1;
        QTest::newRow("letter") << int('a') << "1" << 2 << 2 << -1;
        QTest::newRow("blank") << 32 << "1" << 2 << 2 << -1;
        QTest::newRow("backspace") << 8 << "1" << 2 << 2 << 8;
        QTest::newRow("delete") << 65582 << "1" << 1 << 1 << 65582;
        QTest::newRow("arrow") << 65573 << "1" << 2 << 2 << 65573;
    }

    void numberKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, passed);
        QCOMPARE(filterNumberKey(key, text, start, end), passed);
    }

    void numberFieldTyping()
    {
        FieldTestHost host;
        TEditNumber num(&host, {10, 100});
        host.finish();
        QCOMPARE(num.text(), QStringLiteral("          0.00"));
        QCOMPARE(num.maxLength(), 14);
        num.setFocus();
        QCOMPARE(num.text(), QStringLiteral("0.00"));
        QCOMPARE(num.selectedText(), QStringLiteral("0.00"));
        QList<int> hooked;
        num.keyBoard = makeBlock([&hooked](std::span<const Value> a) {
            hooked << a[0].toInt();
            return Value();
        });
        QTest::keyClicks(&num, "1,5");
        QCOMPARE(num.text(), QStringLiteral("1.5"));
        QCOMPARE(hooked, (QList<int>{'1', '.', '5'}));
        QTest::keyClick(&num, ',');
        QTest::keyClick(&num, 'x');
        QTest::keyClick(&num, ' ');
        QCOMPARE(num.text(), QStringLiteral("1.5"));
        num.selectAll();
        QTest::keyClick(&num, '.');
        QCOMPARE(num.text(), QStringLiteral("1.5"));
        QTest::keyClick(&num, Qt::Key_End);
        QTest::keyClick(&num, Qt::Key_Backspace);
        QTest::keyClicks(&num, "239");
        QCOMPARE(num.text(), QStringLiteral("1.239"));
        QTest::keyClick(&num, Qt::Key_Home);
        QTest::keyClick(&num, '-');
        QTest::keyClick(&num, '-');
        QCOMPARE(num.text(), QStringLiteral("-1.239"));
        hooked.clear();
        QTest::keyClick(&num, Qt::Key_Return);
        QCOMPARE(hooked, QList<int>{13});
        QVERIFY(host.after->hasFocus());
        QCOMPARE(num.text(), QStringLiteral("         -1.24"));
        QCOMPARE(num.buffer().number(), -1.24);
    }

    void numberSetData_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<double>("stored");
        QTest::newRow("text rounded") << Value("12.344") << 12.34;
        QTest::newRow("nil is zero") << Value() << 0.0;
        QTest::newRow("text with comma stops there") << Value("1,234.5") << 1.0;
        QTest::newRow("halves away from zero") << Value(-2.345) << -2.35;
    }

    void numberSetData()
    {
        QFETCH(Value, value);
        QFETCH(double, stored);
        FieldTestHost host;
        TEditNumber num(&host);
        num.setData(value);
        QCOMPARE(num.buffer().number(), stored);
        QCOMPARE(num.getData().number(), stored);
    }

    void validRefusesThenAccepts()
    {
        FieldTestHost host;
        TEditNumber num(&host, {10, 100});
        host.finish();
        QList<double> seen;
        int focusOuts = 0;
        num.valid = makeBlock([&seen](std::span<const Value> a) {
            seen << a[0].number();
            return Value(a[0].number() > 10);
        });
        num.onFocusOut = makeBlock([&focusOuts](std::span<const Value>) {
            ++focusOuts;
            return Value();
        });
        num.setFocus();
        QTest::keyClicks(&num, "5");
        QTest::keyClick(&num, Qt::Key_Tab);
        QTRY_VERIFY(num.hasFocus());
        QCOMPARE(seen, QList<double>{5});
        QCOMPARE(focusOuts, 0);
        QCOMPARE(num.selectedText(), QStringLiteral("5.00"));
        QTest::keyClicks(&num, "12.5");
        QTest::keyClick(&num, Qt::Key_Tab);
        QVERIFY(host.after->hasFocus());
        QCOMPARE(seen, (QList<double>{5, 12.5}));
        QCOMPARE(focusOuts, 1);
        QCOMPARE(num.text(), QStringLiteral("         12.50"));
    }

    void whenRefusingLeavesFieldUnprepared()
    {
        FieldTestHost host;
        TEditNumber num(&host, {10, 100});
        host.finish();
        int focusIns = 0;
        num.when = makeBlock([](std::span<const Value>) { return Value(false); });
        num.onFocusIn = makeBlock([&focusIns](std::span<const Value>) {
            ++focusIns;
            return Value();
        });
        num.setData(3);
        num.setFocus();
        QCOMPARE(focusIns, 0);
        QCOMPARE(num.text(), QStringLiteral("          3.00"));
    }

    void textField()
    {
        FieldTestHost host;
        TEditString str(&host, {10, 100});
        host.finish();
        str.setLength(10);
        str.setText(QStringLiteral("  ab "));
        QCOMPARE(str.getData().text(), QStringLiteral("ab        "));

        str.setPicture(QStringLiteral("@!"));
        str.setData(QStringLiteral("abc"));
        QCOMPARE(str.text(), QStringLiteral("abc"));
        str.setFocus();
        QTest::keyClick(&str, Qt::Key_End);
        QTest::keyClick(&str, 'd');
        QKeyEvent sh(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("š"));
        QApplication::sendEvent(&str, &sh);
        QCOMPARE(str.text(), QStringLiteral("abcDŠ"));
        QTest::keyClick(&str, Qt::Key_Tab);
        QCOMPARE(str.text(), QStringLiteral("ABCDŠ     "));
        QCOMPARE(str.buffer().text(), QStringLiteral("ABCDŠ     "));

        str.setData(QStringLiteral("x"), 5);
        QCOMPARE(str.length(), 5);
        str.setFocus();
        str.selectAll();
        QTest::keyClicks(&str, "abcdefgh");
        QCOMPARE(str.text(), QStringLiteral("ABCDE"));
    }

    void membersByName()
    {
        FieldTestHost host;
        TEditNumber num(&host);
        const Value self = objectValue(&num);
        setMember(self, u"picture", Value("99.9999"));
        QCOMPARE(member(self, u"DEC").toInt(), 4);
        callMethod(self, u"SetData", std::array{Value(1.23456)});
        QCOMPARE(callMethod(self, u"getdata").number(), 1.2346);
        QVERIFY(member(self, u"KeyBoard").isBlock());
        TEditString str(&host);
        setMember(objectValue(&str), u"Length", Value(3));
        QCOMPARE(str.maxLength(), 3);
    }
};

QTEST_MAIN(tst_EditFields)
#include "tst_editfields.moc"
