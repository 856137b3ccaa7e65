#include "fieldtesthost.h"

#include "gui/bmpimage.h"
#include "gui/controlsupport.h"
#include "platform/gui/colors.h"
#include "gui/tdatepicker.h"
#include "gui/ticon.h"
#include "gui/timage.h"
#include "platform/codeblock.h"
#include "platform/errorhandler.h"
#include "platform/modalservice.h"

#include <QFrame>
#include <QTemporaryDir>
#include <QTest>

using namespace zpv;
using namespace zpv::gui;

namespace {

struct Calls
{
    int count = 0;
    std::vector<Value> args;
    Value block()
    {
        return makeBlock([this](std::span<const Value> a) {
            ++count;
            args.assign(a.begin(), a.end());
            return Value();
        });
    }
};

QColor pixel(const QImage &img, int x, int y)
{
    return img.pixelColor(x, y);
}

} // namespace

class tst_Controls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void iconClickRunsActivateKeysDoNot()
    {
        FieldTestHost host;
        TIcon icon(&host, {150, 100}, QSize(24, 24), 701);
        host.finish();
        Calls calls;
        icon.activate = calls.block();
        QTest::mouseClick(&icon, Qt::LeftButton, {}, QPoint(5, 20));
        QCOMPARE(calls.count, 1);
        QCOMPARE(calls.args.size(), size_t(3));
        QCOMPARE(calls.args[0].at(0).toInt(), 5);
        QCOMPARE(calls.args[0].at(1).toInt(), 4); // 24 - 20: counted from the bottom
        QVERIFY(calls.args[1].isNil());
        QCOMPARE(dynOf(calls.args[2]), static_cast<Dyn *>(&icon));
        QTest::mouseClick(&icon, Qt::RightButton);
        QCOMPARE(calls.count, 1);

        host.before->setFocus();
        QTest::keyClick(host.before, Qt::Key_Tab);
        QVERIFY(icon.hasFocus());
        QTest::keyClick(&icon, Qt::Key_Return);
        QTest::keyClick(&icon, Qt::Key_Space);
        QCOMPARE(calls.count, 1);
    }

    void iconColours()
    {
        FieldTestHost host;
        auto *outer = new QFrame(&host);
        outer->setGeometry(0, 0, 200, 200);
        setBackground(outer, 2);
        auto *inner = new QFrame(outer);
        inner->setGeometry(0, 0, 100, 100);
        TIcon icon(inner);
        QCOMPARE(icon.colorSelect, 15);
        QCOMPARE(icon.currentBackground(), platformColor(2));
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(&icon, &enter);
        QCOMPARE(icon.currentBackground(), platformColor(15));
        setMember(objectValue(&icon), u"ColorSelect", Value(1));
        QCOMPARE(icon.currentBackground(), platformColor(1));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&icon, &leave);
        QCOMPARE(icon.currentBackground(), platformColor(2));
    }

    void pickerConversions_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Value>("value");
        QTest::addColumn<Value>("expected");
        QTest::addColumn<QString>("shown");
        const QDate today(2024, 3, 5);
        QTest::newRow("date nil is today") << "date" << Value() << Value(today) << "05.03.2024";
        QTest::newRow("date given") << "date" << Value(QDate(2023, 12, 31)) << Value(QDate(2023, 12, 31))
                                    << "31.12.2023";
        QTest::newRow("time nil is now") << "time" << Value() << Value("14:15:16") << "14.15.16";
        QTest::newRow("time fixed positions") << "time" << Value("7:5") << Value("07:00:00") << "07.00.00";
        QTest::newRow("time separators ignored") << "time" << Value("12.30.45") << Value("12:30:45")
                                                 << "12.30.45";
        QTest::newRow("datetime nil") << "datetime" << Value() << Value("05.03.2024 14:15:16")
                                      << "05.03.2024 14.15.16";
        QTest::newRow("capital Date matches nothing") << "Date" << Value(QDate(2023, 1, 1)) << Value()
                                                      << QString();
    }

    void pickerConversions()
    {
        QFETCH(QString, type);
        QFETCH(Value, value);
        QFETCH(Value, expected);
        QFETCH(QString, shown);
        setControlClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 15, 16)); });
        FieldTestHost host;
        TDatePicker picker(&host, {}, QSize(140, 20), type);
        picker.setData(value);
        const Value got = picker.getData();
        QVERIFY(got.identical(expected));
        if (!shown.isEmpty())
            QCOMPARE(picker.text(), shown);
        if (type == u"date")
            QCOMPARE(picker.time(), QTime(0, 0));
        setControlClock({});
    }

    void pickerStartsAtToday()
    {
        setControlClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 15, 16)); });
        FieldTestHost host;
        TDatePicker date(&host, {}, QSize(140, 20), QStringLiteral("date"));
        TDatePicker time(&host, {}, QSize(140, 20), QStringLiteral("time"));
        setControlClock({});
        QCOMPARE(date.getData().date(), QDate(2024, 3, 5));
        QCOMPARE(date.time(), QTime(0, 0));
        QCOMPARE(time.dateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 15, 16)));
    }

    // Create reads Type again: a Type changed after New to one that names no mode sets no
    // custom format.
    void pickerCreateAfterTypeChange()
    {
        FieldTestHost host;
        TDatePicker picker(&host, {}, QSize(140, 20), QStringLiteral("date"));
        Value out;
        QVERIFY(picker.setMember(u"Type", Value("Date")));
        QVERIFY(picker.callMethod(u"Create", {}, out));
        QVERIFY(picker.getMember(u"CustomFormat", out));
        QCOMPARE(out.text(), QString());
        QVERIFY(picker.getMember(u"Format", out));
        QCOMPARE(out.toInt(), 3);
        QVERIFY(picker.getData().isNil());
    }

    void pickerEnterMovesOnAndProperties()
    {
        FieldTestHost host;
        TDatePicker picker(&host, {10, 100});
        host.finish();
        picker.setFocus();
        QTest::keyClick(&picker, Qt::Key_Return);
        QVERIFY(host.after->hasFocus());

        const Value self = objectValue(&picker);
        picker.setData(QDate(2024, 2, 10));
        QVERIFY(setMember(self, u"day", Value(29)));
        QCOMPARE(member(self, u"Day").toInt(), 29);
        QCOMPARE(callMethod(self, u"GetMonth").toInt(), 2);
        callMethod(self, u"SetHour", std::array{Value(9)});
        QCOMPARE(member(self, u"Hour").toInt(), 9);
        QCOMPARE(member(self, u"CalendarTitleBGColor").toInt(), 8);

        // A wrong kind goes to the error handler; going on still applies it.
        QStringList raised;
        {
            ScopedErrorHandler h([&raised](const ErrorInfo &e) {
                raised << e.operation;
                return ErrorAction::Default;
            });
            setMember(self, u"Day", Value("3"));
        }
        QCOMPARE(raised, QStringList{"SetDay"});
        QCOMPARE(member(self, u"Day").toInt(), 3);

        picker.doValid = makeBlock([](std::span<const Value>) { return Value(false); });
        QVERIFY(!picker.isValid());
        picker.create();
        QVERIFY(picker.isValid());
    }

    void bmpRoundTrip()
    {
        // 3 pixels wide: rows need one padding byte.
        QImage img(3, 2, QImage::Format_RGB888);
        img.setPixelColor(0, 0, QColor(10, 20, 30));
        img.setPixelColor(1, 0, QColor(40, 50, 60));
        img.setPixelColor(2, 0, QColor(70, 80, 90));
        img.setPixelColor(0, 1, QColor(1, 2, 3));
        img.setPixelColor(1, 1, QColor(4, 5, 6));
        img.setPixelColor(2, 1, QColor(7, 8, 9));
        const QByteArray bytes = encodeBmp24(img);
        QCOMPARE(bytes.size(), 14 + 40 + 12 * 2);
        // Bottom row first, blue-green-red.
        QCOMPARE(quint8(bytes[54]), quint8(3));
        QCOMPARE(quint8(bytes[56]), quint8(1));
        QCOMPARE(decodeBmp24(bytes), img);
        QVERIFY(decodeBmp24(bytes.left(60)).isNull());
        QVERIFY(decodeBmp24(QByteArray("BMxx")).isNull());
    }

    void imageBlankLoadAndBytes()
    {
        FieldTestHost host;
        TImage image(&host, {}, QSize(201, 200)); // 201*3 is not a multiple of four
        QVERIFY(image.isEmptyPicture());
        QVERIFY(image.getData().isEmpty());
        const QImage blank = image.bitmap();
        QCOMPARE(pixel(blank, 0, 0), QColor(227, 223, 224));
        QCOMPARE(pixel(blank, 200, 199), QColor(227, 223, 224));

        QTemporaryDir dir;
        QImage wide(400, 100, QImage::Format_RGB888);
        wide.fill(QColor(0, 0, 255));
        const QString file = dir.filePath(QStringLiteral("wide.PNG"));
        QVERIFY(wide.save(file));
        QVERIFY(image.load(file));
        QVERIFY(!image.isEmptyPicture());
        // Drawn 200 x 50 (201/400 rounds to 0.5025, 200/100 is 2: the smaller wins), centred.
        const QImage bmp = image.bitmap();
        QCOMPARE(pixel(bmp, 100, 100), QColor(0, 0, 255));
        QCOMPARE(pixel(bmp, 100, 10), QColor(227, 223, 224));
        QCOMPARE(pixel(bmp, 100, 190), QColor(227, 223, 224));

        const QByteArray bytes = image.getData();
        TImage copy(&host, {}, QSize(50, 50));
        QVERIFY(copy.setData(bytes));
        QCOMPARE(copy.bitmap(), bmp);
        QVERIFY(!copy.setData(QByteArray("not a bitmap")));
        QVERIFY(copy.setData({}));
        QVERIFY(copy.isEmptyPicture());

        QImage small(50, 50, QImage::Format_RGB888);
        small.fill(Qt::green);
        QVERIFY(small.save(dir.filePath(QStringLiteral("small.bmp"))));
        QVERIFY(image.load(dir.filePath(QStringLiteral("small.bmp"))));
        QCOMPARE(pixel(image.bitmap(), 1, 199), QColor(Qt::green));
        QVERIFY(!image.load(dir.filePath(QStringLiteral("missing.png"))));
    }

    void imageReplaceColorIsExact()
    {
        FieldTestHost host;
        TImage image(&host, {}, QSize(4, 4));
        image.replaceColor(Value::list(224, 223, 228), Value::list(0, 0, 0));
        QCOMPARE(pixel(image.bitmap(), 0, 0), QColor(227, 223, 224));
        image.replaceColor(Value::list(224, 223, 227), Value::list(255, 0, 0));
        QCOMPARE(pixel(image.bitmap(), 3, 3), QColor(0, 0, 255));
    }

    void imageClickAndDialogCancel()
    {
        FieldTestHost host;
        TImage image(&host, {}, QSize(40, 40));
        Calls calls;
        image.activate = calls.block();
        host.finish();
        QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(10, 30));
        QCOMPARE(calls.count, 1);
        QCOMPARE(calls.args[0].at(1).toInt(), 10);

        ScriptedModalService modal;
        ScopedModalService scope(&modal);
        modal.answer(0);
        QVERIFY(!image.load());
        QVERIFY(image.isEmptyPicture());
        QCOMPARE(modal.seen().size(), 1);
        QCOMPARE(modal.seen().first().title, QStringLiteral("Ucitaj sliku"));
    }
};

QTEST_MAIN(tst_Controls)
#include "tst_controls.moc"
