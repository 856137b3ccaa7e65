#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/gui/posted.h"
#include "platform/gui/urlopener.h"
#include "platform/gui/widgetmodalservice.h"
#include "platform/value.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace zpv;
using namespace zpv::gui;

class tst_PlatformGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fontFaces_data();
    void fontFaces();
    void fontCompoundNames_data();
    void fontCompoundNames();
    void colors_data();
    void colors();
    void rgbColorsDifferFromPalette();
    void presParams();
    void keyCodes_data();
    void keyCodes();
    void childKeepsDistanceFromBottom();
    void postedClickRunsAfterHandler();
    void messageBoxFromRequest_data();
    void messageBoxFromRequest();
    void busyTickPaintsVisibleTargetsOnly();
    void onlyWebAddressesReachTheBrowser_data();
    void onlyWebAddressesReachTheBrowser();
};

void tst_PlatformGui::fontFaces_data()
{
    QTest::addColumn<QString>("compound");
    QTest::addColumn<QString>("family");
    QTest::newRow("ms sans serif") << "8.MS Sans Serif" << "Liberation Sans";
    QTest::newRow("ms sans serif other case") << "10.Ms Sans Serif" << "Liberation Sans";
    QTest::newRow("arial") << "8.Arial" << "Liberation Sans";
    QTest::newRow("tahoma bold ce") << "12.Tahoma Bold CE" << "Liberation Sans";
    QTest::newRow("courier new") << "9.Courier New" << "Liberation Mono";
    QTest::newRow("courier new ce") << "9.Courier New CE" << "Liberation Mono";
}

// The installed family must really be the one chosen, or every fixed layout shifts.
void tst_PlatformGui::fontFaces()
{
    QFETCH(QString, compound);
    QFETCH(QString, family);
    const QFont font = platformFont(compound);
    QCOMPARE(font.family(), family);
    QCOMPARE(QFontInfo(font).family(), family);
}

void tst_PlatformGui::fontCompoundNames_data()
{
    QTest::addColumn<QString>("compound");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("8 bold") << "8.MS Sans Serif Bold" << 11 << true << false;
    QTest::newRow("10 bold") << "10.MS Sans Serif Bold" << 13 << true << false;
    QTest::newRow("12 bold ce") << "12.Tahoma Bold CE" << 16 << true << false;
    QTest::newRow("italic") << "9.Arial Italic" << 12 << false << true;
    QTest::newRow("no size") << "Arial" << 11 << false << false;
}

void tst_PlatformGui::fontCompoundNames()
{
    QFETCH(QString, compound);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    const QFont font = platformFont(compound);
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
}

void tst_PlatformGui::colors_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QColor>("color");
    QTest::newRow("white") << clr::White << QColor(255, 255, 255);
    QTest::newRow("blue") << clr::Blue << QColor(0, 0, 255);
    QTest::newRow("red") << clr::Red << QColor(255, 0, 0);
    QTest::newRow("pink") << clr::Pink << QColor(255, 0, 255);
    QTest::newRow("cyan") << clr::Cyan << QColor(0, 255, 255);
    QTest::newRow("dark grey") << clr::DarkGray << QColor(128, 128, 128);
    QTest::newRow("dark green") << clr::DarkGreen << QColor(0, 128, 0);
    QTest::newRow("pale grey") << clr::PaleGray << QColor(192, 192, 192);
    QTest::newRow("rgb") << makeRgbColor(130, 140, 150) << QColor(130, 140, 150);
    QTest::newRow("rgb black") << makeRgbColor(0, 0, 0) << QColor(0, 0, 0);
    QTest::newRow("entry field") << clr::SysEntryField << QApplication::palette().color(QPalette::Base);
    QTest::newRow("background") << clr::Background << QApplication::palette().color(QPalette::Window);
    QTest::newRow("unknown system colour") << -99 << QColor();
}

void tst_PlatformGui::colors()
{
    QFETCH(int, number);
    QFETCH(QColor, color);
    QCOMPARE(platformColor(number), color);
}

void tst_PlatformGui::rgbColorsDifferFromPalette()
{
    QVERIFY(makeRgbColor(0, 0, 0) != clr::Background);
    QVERIFY(makeRgbColor(0, 0, 1) != clr::Blue);
    QVERIFY(!isRgbColor(clr::PaleGray));
    QCOMPARE(colorNumber(QColor(1, 2, 3)), makeRgbColor(1, 2, 3));
}

void tst_PlatformGui::presParams()
{
    QWidget w;
    const Value pp = Value::list(Value::list(2, clr::Blue), Value::list(4, clr::White),
                                 Value::list(15, "10.MS Sans Serif Bold"), Value::list(99, 1));
    applyPresParams(&w, pp);
    QCOMPARE(w.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(w.palette().color(QPalette::Window), QColor(255, 255, 255));
    QVERIFY(w.autoFillBackground());
    QCOMPARE(w.font().pixelSize(), 13);
    QVERIFY(w.font().bold());
}

void tst_PlatformGui::keyCodes_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    const int shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
    QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "\r" << 13;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << 13;
    QTest::newRow("esc") << int(Qt::Key_Escape) << 0 << "\x1b" << 27;
    QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << "\t" << 9;
    QTest::newRow("shift tab") << int(Qt::Key_Backtab) << shift << "" << 131081;
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a" << int('a');
    QTest::newRow("capital") << int(Qt::Key_A) << shift << "A" << int('A');
    QTest::newRow("serbian letter") << int(Qt::Key_unknown) << 0 << QString(QChar(0x10D)) << 0x10D;
    QTest::newRow("comma") << int(Qt::Key_Comma) << 0 << "," << 44;
    QTest::newRow("ctrl a") << int(Qt::Key_A) << ctrl << "\x01" << 1;
    QTest::newRow("ctrl v") << int(Qt::Key_V) << ctrl << "\x16" << 22;
    QTest::newRow("insert") << int(Qt::Key_Insert) << 0 << "" << 65581;
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << "" << 65582;
    QTest::newRow("shift delete") << int(Qt::Key_Delete) << shift << "" << 196654;
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << "" << 65576;
    QTest::newRow("ctrl page down") << int(Qt::Key_PageDown) << ctrl << "" << 589858;
    QTest::newRow("f1") << int(Qt::Key_F1) << 0 << "" << 65648;
    QTest::newRow("f2") << int(Qt::Key_F2) << 0 << "" << 65649;
    QTest::newRow("f12") << int(Qt::Key_F12) << 0 << "" << key::F12;
    QTest::newRow("alt f") << int(Qt::Key_F) << alt << "f" << 327750;
    QTest::newRow("shift key") << int(Qt::Key_Shift) << shift << "" << 65552;
}

void tst_PlatformGui::keyCodes()
{
    QFETCH(int, qtKey);
    QFETCH(int, mods);
    QFETCH(QString, text);
    QFETCH(int, code);
    QKeyEvent e(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(mods), text);
    QCOMPARE(platformKeyCode(&e), code);
    // Named keys and control keys map back to the same Qt key, so posted keys arrive as typed.
    if (code >= key::Virtual || code < 32) {
        Qt::Key back{};
        Qt::KeyboardModifiers backMods;
        QString backText;
        QVERIFY(qtKeyFor(code, &back, &backMods, &backText));
        QKeyEvent again(QEvent::KeyPress, back, backMods, backText);
        QCOMPARE(platformKeyCode(&again), code);
    }
}

void tst_PlatformGui::childKeepsDistanceFromBottom()
{
    QWidget parent;
    parent.resize(300, 200);
    parent.show();
    QWidget child(&parent);
    placeChild(&child, QPoint(10, 20), QSize(80, 24));
    QCOMPARE(child.geometry(), QRect(10, 200 - 44, 80, 24));
    QCOMPARE(platformPos(&child), QPoint(10, 20));
    parent.resize(300, 260);
    QTRY_COMPARE(child.geometry(), QRect(10, 260 - 44, 80, 24));
    QCOMPARE(platformPos(&child), QPoint(10, 20));
    movePlatform(&child, QPoint(5, 0));
    QCOMPARE(child.geometry().bottom(), 259);
}

void tst_PlatformGui::postedClickRunsAfterHandler()
{
    QPushButton button;
    int clicks = 0;
    connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    postClick(&button);
    QCOMPARE(clicks, 0);
    QTRY_COMPARE(clicks, 1);

    // A posted call to a target that is gone by then does nothing.
    auto *gone = new QPushButton;
    connect(gone, &QPushButton::clicked, [&] { ++clicks; });
    postClick(gone);
    delete gone;
    QTest::qWait(10);
    QCOMPARE(clicks, 1);
}

void tst_PlatformGui::messageBoxFromRequest_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("result");
    QTest::newRow("ok by default") << QStringList() << 0 << 1;
    QTest::newRow("second of two") << QStringList{"Da", "Ne"} << 1 << 2;
    QTest::newRow("closed without choice") << QStringList{"Da", "Ne"} << -1 << 0;
}

// The widget service builds a real box from a request and reports which button was taken.
void tst_PlatformGui::messageBoxFromRequest()
{
    QFETCH(QStringList, buttons);
    QFETCH(int, press);
    QFETCH(int, result);
    ScriptedModalService script;
    WidgetModalService widgets;
    script.act([&](ModalRequest &r) {
        auto *box = qobject_cast<QMessageBox *>(r.dialog.data());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Upitnik"));
        if (press < 0) {
            box->close();
            return;
        }
        const QList<QAbstractButton *> list = box->buttons();
        for (QAbstractButton *b : list) {
            if (b->text() == (buttons.isEmpty() ? QStringLiteral("OK") : buttons.at(press)))
                QTest::mouseClick(b, Qt::LeftButton);
        }
    });
    ModalRequest request;
    request.kind = ModalRequest::Kind::MessageBox;
    request.title = QStringLiteral("Upitnik");
    request.text = QStringLiteral("Pitanje?");
    request.buttons = buttons;
    request.payload = int(BoxIcon::Question);
    const int got = script.run(request, [&] { return widgets.run(request, {}); });
    QCOMPARE(got, result);
    QVERIFY2(script.failures().isEmpty(), qPrintable(script.failures().join(u'\n')));
}

void tst_PlatformGui::busyTickPaintsVisibleTargetsOnly()
{
    WidgetModalService service;
    QWidget shown;
    QWidget hidden;
    shown.show();
    int shownTicks = 0;
    int hiddenTicks = 0;
    service.addBusyTarget(&shown, [&] { ++shownTicks; });
    service.addBusyTarget(&hidden, [&] { ++hiddenTicks; });
    service.busyTick();
    service.busyTick();
    QCOMPARE(shownTicks, 2);
    QCOMPARE(hiddenTicks, 0);
    service.removeBusyTarget(&shown);
    service.busyTick();
    QCOMPARE(shownTicks, 2);
}

void tst_PlatformGui::onlyWebAddressesReachTheBrowser_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://www.posta.rs/a.asp?PAK=110101" << true;
    QTest::newRow("http, capitals") << "HTTP://example.rs/x" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("no scheme") << "www.posta.rs" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("command text") << "cmd /C START calc" << false;
    QTest::newRow("no host") << "https:///path" << false;
}

void tst_PlatformGui::onlyWebAddressesReachTheBrowser()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    QList<QUrl> seen;
    setUrlOpener([&seen](const QUrl &url) {
        seen << url;
        return true;
    });
    QCOMPARE(openWebAddress(QUrl(address)), opened);
    setUrlOpener({});
    QCOMPARE(seen.size(), opened ? 1 : 0);
}

QTEST_MAIN(tst_PlatformGui)
#include "tst_platformgui.moc"
