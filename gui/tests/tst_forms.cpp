#include "gui/controlsupport.h"
#include "gui/elementdyn.h"
#include "gui/frames.h"
#include "gui/gradient.h"
#include "gui/icons.h"
#include "gui/kalkulator.h"
#include "gui/message.h"
#include "gui/talert.h"
#include "gui/tarlistbox.h"
#include "gui/tbusybox.h"
#include "gui/tdialog.h"
#include "gui/tprogbar.h"
#include "gui/ttooltip.h"
#include "platform/codeblock.h"
#include "platform/dyn.h"
#include "platform/functionregistry.h"
#include "platform/errorhandler.h"
#include "platform/eventlog.h"
#include "platform/gui/placement.h"
#include "platform/gui/widgetmodalservice.h"
#include "platform/modalservice.h"

#include "gui/testsupport/windowtest.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace zpv;
using namespace zpv::gui;

class tst_Forms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void fadeSteps_data();
    void fadeSteps();
    void modalRunEnds_data();
    void modalRunEnds();
    void modalRunAnsweredAhead();
    void formRunTwiceThenDestroyedLeavesNoModalWindow();
    void alertChoice_data();
    void alertChoice();
    void alertLines_data();
    void alertLines();
    void messageBoxes_data();
    void messageBoxes();
    void questionBox_data();
    void questionBox();
    void listBoxSetData_data();
    void listBoxSetData();
    void listBoxUserChoiceRunsBlock();
    void listBoxDestroyEmptiesDataAndItem();
    void busyBox();
    void recessedPanelAppendsWhiteGround();
    void groupBoxDisablesContents();
    void groupBoxCaptionInTopEdge();
    void gradientRowsOfPanel();
    void gradientRecords();
    void gradientButtonFocusMark_data();
    void gradientButtonFocusMark();
    void progressBar();
    void progressBarByName_data();
    void progressBarByName();
    void numberedPictures();
    void calculator_data();
    void calculator();
    void framesByName();
    void gradientsByName();
    void alertByName();
    void busyBoxByName();
    void toolTipByName();
    void screenshot();

private:
    WidgetModalService m_widgets;
};

void tst_Forms::initTestCase()
{
    setDefaultModalService(&m_widgets);
}

void tst_Forms::init()
{
    if (RecordingEventLog *log = recordingEventLog())
        log->clear();
}

void tst_Forms::fadeSteps_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<QList<int>>("alphas");
    QTest::newRow("none") << 0 << QList<int>();
    QTest::newRow("negative") << -3 << QList<int>();
    QTest::newRow("five") << 5 << QList<int>{51, 102, 153, 204, 255, 255};
    QTest::newRow("three") << 3 << QList<int>{85, 170, 255, 255};
}

void tst_Forms::fadeSteps()
{
    QFETCH(int, steps);
    QFETCH(QList<int>, alphas);
    QCOMPARE(fadeAlphas(steps), alphas);
}

// How a modal run ends: the form's own result, a close, a hide, a non-numeric result.
void tst_Forms::modalRunEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expected");
    QTest::newRow("ok button") << "ok" << 1;
    QTest::newRow("close") << "close" << 2;
    QTest::newRow("hide") << "hide" << 2;
    QTest::newRow("result set while closing wins") << "closeWithResult" << 7;
    QTest::newRow("faded in") << "fade" << 1;
    QTest::newRow("another window closed") << "otherWindow" << 2;
    QTest::newRow("nested box closed, run goes on") << "nestedBox" << 1;
}

void tst_Forms::modalRunEnds()
{
    QFETCH(QString, how);
    QFETCH(int, expected);
    TDialog form(nullptr, {}, QSize(300, 200));
    auto *ok = new QPushButton(QStringLiteral("Ok"), &form);
    connect(ok, &QPushButton::clicked, &form, [&] { form.setModalResult(1); });
    bool wasModal = false;
    connect(&form, &TDialog::modalRunStarted, &form, [&] {
        wasModal = form.isModal();
        QTimer::singleShot(0, &form, [&] {
            if (how == u"ok" || how == u"fade")
                QTest::mouseClick(ok, Qt::LeftButton);
            else if (how == u"close")
                form.close();
            else if (how == u"hide")
                form.hide();
            else if (how == u"otherWindow") {
                QWidget other;
                other.show();
                other.close();
            } else if (how == u"nestedBox") {
                // A pick list or box closing its own loop must not end the form's run.
                QDialog box(&form);
                QTimer::singleShot(0, &box, [&] { box.done(1); });
                box.exec();
                QTest::mouseClick(ok, Qt::LeftButton);
            } else {
                form.setModalResult(7);
                form.close();
            }
        });
    });
    const int result = form.showModal(ok, how == u"fade" ? 2 : 0);
    QCOMPARE(result, expected);
    QVERIFY(wasModal);
    QVERIFY(!form.isModal());
    QVERIFY(!form.isVisible()); // hidden, not destroyed
    QCOMPARE(form.windowOpacity(), 1.0);
}

void tst_Forms::formRunTwiceThenDestroyedLeavesNoModalWindow()
{
    {
        TDialog form(nullptr, {}, QSize(200, 100));
        for (int run = 0; run < 2; ++run) {
            QTimer::singleShot(0, &form, [&] { form.setModalResult(1); });
            QCOMPARE(form.showModal(), 1);
        }
    }
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // A stale modal entry of the destroyed form would crash here.
    QWidget next;
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QTest::mouseClick(&next, Qt::LeftButton);
}

void tst_Forms::modalRunAnsweredAhead()
{
    ScriptedModalService script;
    ScopedModalService scope(&script);
    script.answer(1);
    TDialog form;
    form.setWindowTitle(QStringLiteral("Izbor"));
    QCOMPARE(form.showModal(), 1);
    Value v;
    QVERIFY(form.getMember(u"modalresult", v));
    QCOMPARE(v.toInt(), 1);
    QCOMPARE(script.seen().first().title, QStringLiteral("Izbor"));
}

void tst_Forms::alertChoice_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("expected");
    QTest::newRow("ok clicked") << QStringList{"~Ok"} << "click 0" << 1;
    QTest::newRow("esc") << QStringList{"~Ok"} << "esc" << 0;
    QTest::newRow("enter on first") << QStringList{"Ne", "Da"} << "enter" << 1;
    QTest::newRow("da clicked") << QStringList{"Ne", "Da"} << "click 1" << 2;
    QTest::newRow("third of three") << QStringList{"A", "B", "Odustani"} << "click 2" << 3;
    QTest::newRow("closed by frame") << QStringList{"Ne", "Da"} << "close" << 0;
}

void tst_Forms::alertChoice()
{
    QFETCH(QStringList, captions);
    QFETCH(QString, action);
    QFETCH(int, expected);
    ScriptedModalService script;
    ScopedModalService scope(&script);
    script.act([&](ModalRequest &r) {
        auto *alert = qobject_cast<TAlert *>(r.dialog.data());
        QVERIFY(alert);
        QTRY_VERIFY(alert->buttons().first()->hasFocus());
        if (action == u"esc")
            QTest::keyClick(alert->buttons().first(), Qt::Key_Escape);
        else if (action == u"enter")
            QTest::keyClick(alert->buttons().first(), Qt::Key_Return);
        else if (action == u"close")
            alert->close();
        else
            QTest::mouseClick(alert->buttons().at(action.mid(6).toInt()), Qt::LeftButton);
    });
    QCOMPARE(alertBox(nullptr, QStringLiteral("Pitanje"), QStringLiteral("Obrisati dokument 5 ?"), captions),
             expected);
    QVERIFY2(script.failures().isEmpty(), qPrintable(script.failures().join(u'\n')));
    QCOMPARE(script.seen().first().buttons.first(), QString(captions.first()).remove(u'~'));
}

void tst_Forms::alertLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("one") << "Jedan red" << QStringList{"Jedan red"};
    QTest::newRow("two") << "Prvi;Drugi" << QStringList{"Prvi", "Drugi"};
    QTest::newRow("blank line keeps its height") << "A;;B" << QStringList{"A", " ", "B"};
    QTest::newRow("trailing separator") << "A;" << QStringList{"A"};
    QTest::newRow("trailing blanks") << "A;   " << QStringList{"A"};
    QTest::newRow("empty") << "" << QStringList{};
}

void tst_Forms::alertLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    TAlert alert(nullptr, QStringLiteral("T"), text, {QStringLiteral("Ne"), QStringLiteral("Da")}, -1);
    QStringList got;
    for (const TAlert::Line &l : alert.lines())
        got << l.text;
    QCOMPARE(got, lines);
    // Lines run downwards, and the buttons sit below the message.
    for (qsizetype i = 1; i < alert.lines().size(); ++i)
        QVERIFY(alert.lines().at(i).pos.y() < alert.lines().at(i - 1).pos.y());
    const int bh = alert.buttonSize().height();
    if (lines.isEmpty())
        QCOMPARE(alert.height(), 2 * bh + 10);
    for (QPushButton *b : alert.buttons())
        QVERIFY(QRect(QPoint(0, 0), alert.size()).contains(b->geometry()));
}

void tst_Forms::messageBoxes_data()
{
    QTest::addColumn<double>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("logged");
    QTest::newRow("information") << 150.0 << "Obaveštenje" << "";
    QTest::newRow("warning") << 151.0 << "Upozorenje" << "Upozorenje\r\n\r\nTekst; ostaje";
    QTest::newRow("error") << 152.0 << "Greška" << "Greška\r\n\r\nTekst; ostaje";
    QTest::newRow("other kind shows nothing") << 153.0 << "" << "";
    QTest::newRow("zero shows nothing") << 0.0 << "" << "";
}

void tst_Forms::messageBoxes()
{
    QFETCH(double, kind);
    QFETCH(QString, title);
    QFETCH(QString, logged);
    ScriptedModalService script;
    ScopedModalService scope(&script);
    if (!title.isEmpty())
        script.act([](ModalRequest &r) {
            auto *box = qobject_cast<QMessageBox *>(r.dialog.data());
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
    myMsgBox(nullptr, kind, QStringLiteral("Tekst; ostaje"));
    QCOMPARE(script.seen().size(), title.isEmpty() ? 0 : 1);
    if (!title.isEmpty()) {
        QCOMPARE(script.seen().first().title, title);
        QCOMPARE(script.seen().first().text, QStringLiteral("Tekst; ostaje"));
    }
    RecordingEventLog *log = recordingEventLog();
    QVERIFY(log);
    QCOMPARE(log->entries().size(), logged.isEmpty() ? 0 : 1);
    if (!logged.isEmpty())
        QVERIFY(log->entries().first().endsWith(logged));
    QVERIFY(script.failures().isEmpty());
}

void tst_Forms::questionBox_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("expected");
    QTest::newRow("yes") << 0 << true;
    QTest::newRow("no") << 1 << false;
    QTest::newRow("esc") << -1 << false;
}

void tst_Forms::questionBox()
{
    QFETCH(int, button);
    QFETCH(bool, expected);
    ScriptedModalService script;
    ScopedModalService scope(&script);
    script.act([&](ModalRequest &r) {
        auto *box = qobject_cast<QMessageBox *>(r.dialog.data());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Upitnik"));
        if (button < 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::mouseClick(box->buttons().at(button), Qt::LeftButton);
    });
    QCOMPARE(ask(QStringLiteral("Prvo;Drugo"), YesFirst), expected);
    QCOMPARE(script.seen().first().text, QStringLiteral("Prvo\r\nDrugo"));
    QVERIFY2(script.failures().isEmpty(), qPrintable(script.failures().join(u'\n')));
}

void tst_Forms::listBoxSetData_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<bool>("refill");
    QTest::addColumn<int>("item");
    QTest::addColumn<Value>("data");
    QTest::addColumn<int>("current");
    QTest::newRow("match") << Value("B") << true << 2 << Value("B") << 1;
    QTest::newRow("no match") << Value("X") << true << 0 << Value() << -1;
    QTest::newRow("no match without refill keeps the shown choice") << Value("X") << false << 0 << Value() << 2;
    QTest::newRow("no value takes the first") << Value() << true << 1 << Value("A") << 0;
    QTest::newRow("same value twice: the first") << Value(1) << true << 3 << Value(1) << 2;
    QTest::newRow("text 1 is not number 1") << Value("1") << true << 0 << Value() << -1;
    QTest::newRow("prefix is not equal") << Value("Ba") << true << 0 << Value() << -1;
}

void tst_Forms::listBoxSetData()
{
    QFETCH(Value, value);
    QFETCH(bool, refill);
    QFETCH(int, item);
    QFETCH(Value, data);
    QFETCH(int, current);
    TArListBox box;
    box.setDataArray(Value::list(Value::list("Alfa", "A"), Value::list("Beta", "Bab"), Value::list("Jedan", 1),
                                 Value::list("Jedan opet", 1)));
    box.dataArray().arrayPtr()->at(1) = Value::list("Beta", "B");
    box.setData(Value("Jedan opet"));                 // fills the list, chooses nothing
    box.setCurrentIndex(2);
    box.setData(value, refill);
    QCOMPARE(box.item(), item);
    QVERIFY(box.getData().identical(data) || (box.getData().isNil() && data.isNil()));
    QCOMPARE(box.currentIndex(), current);
    QCOMPARE(box.getMaxLength(), 10);
}

void tst_Forms::listBoxUserChoiceRunsBlock()
{
    TArListBox box;
    box.setDataArray(Value::list(Value::list("Srpski", "SRB"), Value::list("English", "ENG")));
    int runs = 0;
    box.setItemSelected(makeBlock([&](std::span<const Value> a) {
        ++runs;
        return Value(a.size() == 3 && a[2].isObject());
    }));
    box.setData(Value("SRB"));
    QCOMPARE(runs, 0); // SetData never runs the selection action
    box.show();
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.item(), 2);
    QCOMPARE(box.getData().text(), QStringLiteral("ENG"));
    QCOMPARE(runs, 1);
    TArListBox empty;
    empty.setData(Value());
    QCOMPARE(empty.item(), 0);
    QVERIFY(empty.getData().isNil());
    QCOMPARE(empty.getMaxLength(), 0);
}

void tst_Forms::listBoxDestroyEmptiesDataAndItem()
{
    auto *box = new TArListBox;
    box->setDataArray(Value::list(Value::list("Srpski", "SRB")));
    box->setData(Value("SRB"));
    Value out;
    QVERIFY(box->callMethod(u"Destroy", {}, out));
    QVERIFY(box->getMember(u"Item", out));
    QVERIFY(out.isNil());
    QVERIFY(box->getMember(u"Data", out));
    QVERIFY(out.isNil());
    QVERIFY(box->getData().isNil());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_Forms::busyBox()
{
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    TBusyBox busy(&owner);
    busy.showBusy(QStringLiteral("Sistemske postavke ..."));
    QVERIFY(busy.isVisible());
    QVERIFY(busy.isBusy());
    QVERIFY(!owner.isEnabled());
    QCOMPARE(busy.message(), QStringLiteral("Sistemske postavke ..."));
    const QPoint centre = busy.geometry().center();
    QVERIFY(qAbs(centre.x() - owner.frameGeometry().center().x()) <= 1);

    // A second Show only changes the text.
    busy.move(busy.pos() + QPoint(5, 5));
    const QPoint moved = busy.pos();
    busy.showBusy(QStringLiteral("Korisničke postavke ..."));
    QCOMPARE(busy.pos(), moved);
    QCOMPARE(busy.message(), QStringLiteral("Korisničke postavke ..."));

    // While a statement blocks the thread, the busy tick moves the picture on.
    QTest::qSleep(250);
    modalService().busyTick();
    QVERIFY(busy.frame() > 0);

    busy.hideBusy();
    QVERIFY(!busy.isVisible());
    QVERIFY(owner.isEnabled());
    busy.hideBusy(); // hiding a hidden box does nothing
    QVERIFY(owner.isEnabled());

    // Owner and parent the same window: the owner stays enabled.
    TBusyBox same(&owner, true);
    same.showBusy();
    QVERIFY(owner.isEnabled());
    QCOMPARE(same.message(), QString());
}

void tst_Forms::recessedPanelAppendsWhiteGround()
{
    QWidget parent;
    parent.resize(200, 200);
    const Value pp = Value::list(Value::list(2, 1));
    TBoxRecessed recessed(&parent, QPoint(10, 10), QSize(50, 50), pp);
    QCOMPARE(pp.size(), 2);
    QCOMPARE(pp.at(1).at(0).toInt(), 4);
    QCOMPARE(recessed.palette().color(QPalette::Window), QColor(Qt::white));
    TBoxRecessed bare(&parent, QPoint(10, 10), QSize(50, 50));
    QCOMPARE(bare.palette().color(QPalette::Window), QColor(Qt::white));
}

void tst_Forms::groupBoxDisablesContents()
{
    QWidget form;
    form.resize(300, 200);
    TBoxGroup group(&form, QPoint(10, 10), QSize(200, 150));
    group.setTitle(QStringLiteral("Filter"));
    auto *edit = new QLineEdit(&group);
    form.show();
    group.disable();
    QVERIFY(group.isVisible());
    QVERIFY(!edit->isEnabled());
    QTest::keyClicks(edit, QStringLiteral("x"));
    QVERIFY(edit->text().isEmpty());
}

// The caption sits in the frame's top line, inside the box, and is drawn (also disabled).
void tst_Forms::groupBoxCaptionInTopEdge()
{
    QWidget form;
    form.resize(300, 200);
    TBoxGroup group(&form, QPoint(10, 10), QSize(200, 150));
    group.setTitle(QStringLiteral("Filter"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect caption = group.captionRect();
    QVERIFY(QRect(QPoint(0, 0), group.size()).contains(caption));
    const int lineY = QFontMetrics(group.font()).height() / 2;
    QVERIFY(caption.top() <= lineY && lineY <= caption.bottom());
    const QColor ground = group.palette().color(QPalette::Window);
    const auto inkIn = [&](const QImage &img, QRect r) {
        int ink = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ink += qGray(img.pixel(x, y)) < qGray(ground.rgb()) - 60;
        return ink;
    };
    QImage img = group.grab().toImage();
    const int enabledInk = inkIn(img, caption);
    QVERIFY2(enabledInk > 20, "no caption drawn");
    // The frame line runs on beside the caption.
    QVERIFY(img.pixelColor(caption.right() + 10, lineY) != ground);
    group.disable();
    img = group.grab().toImage();
    QVERIFY(inkIn(img, caption) < enabledInk); // greyed
    int drawn = 0;
    for (int x = caption.left(); x <= caption.right(); ++x)
        drawn += img.pixelColor(x, lineY) != ground;
    QVERIFY(drawn > 0); // yet drawn
}

void tst_Forms::gradientRowsOfPanel()
{
    const QList<QColor> rows = gradientRows(QColor(230, 230, 230), QColor(130, 130, 130), 20);
    QCOMPARE(rows.size(), 20);
    for (int i = 1; i <= 20; ++i)
        QCOMPARE(rows.at(i - 1), QColor(130 + 5 * i, 130 + 5 * i, 130 + 5 * i));
    QVERIFY(gradientRows(Qt::white, Qt::black, 0).isEmpty()); // height 0: nothing, no division
    // Button face at rest: dark at the top.
    const QList<QColor> face = gradientRows(QColor(130, 130, 130), QColor(230, 230, 230), 10);
    QCOMPARE(face.last(), QColor(130, 130, 130));
}

void tst_Forms::gradientRecords()
{
    TGradient g(0, QColor(255, 255, 255), QColor(0, 0, 0));
    const QByteArray v = g.buildVertices(QSize(100, 50));
    QCOMPARE(v.size(), 32);
    QCOMPARE(v.mid(8, 8).toHex(), QByteArray("00ff00ff00ff0000"));
    QCOMPARE(v.mid(16, 8).toHex(), QByteArray("6400000032000000"));
    QCOMPARE(v.mid(24, 8).toHex(), QByteArray("0000000000000000"));
    QCOMPARE(TGradient::mesh().toHex(), QByteArray("0000000001000000"));
}

namespace {

// With an empty caption every face row is one colour, so a pixel of the left inner column that
// differs from the middle of its row belongs to the focus rectangle.
bool focusMarkShown(const QImage &img)
{
    for (int y = 3; y < img.height() - 3; ++y) {
        if (img.pixelColor(2, y) != img.pixelColor(img.width() / 2, y))
            return true;
    }
    return false;
}

} // namespace

void tst_Forms::gradientButtonFocusMark_data()
{
    QTest::addColumn<QString>("repaint");
    QTest::newRow("paint request") << "paint";
    QTest::newRow("pointer leaves") << "leave";
    QTest::newRow("button press") << "press";
    QTest::newRow("button release") << "release";
}

void tst_Forms::gradientButtonFocusMark()
{
    QFETCH(QString, repaint);
    TDialog form(nullptr, {}, QSize(200, 100));
    TGradButton button(&form);
    placeChild(&button, QPoint(20, 20), QSize(80, 24));
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(!focusMarkShown(button.grab().toImage()));

    // As after a Tab key: the style draws focus rectangles for keyboard focus.
    form.setAttribute(Qt::WA_KeyboardFocusChange);
    button.setFocus(Qt::TabFocusReason);
    QVERIFY(button.hasFocus());
    QVERIFY(focusMarkShown(button.grab().toImage())); // drawn when the focus arrives
    if (repaint == QLatin1String("leave")) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
    } else if (repaint == QLatin1String("press")) {
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(40, 12));
    } else if (repaint == QLatin1String("release")) {
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(40, 12));
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(40, 12));
    }
    // Any later repaint of the face draws over it while the button keeps the focus.
    QVERIFY(!focusMarkShown(button.grab().toImage()));
    QVERIFY(button.hasFocus());

    // Only the next focus gain draws it again.
    button.clearFocus();
    button.setFocus(Qt::TabFocusReason);
    QVERIFY(focusMarkShown(button.grab().toImage()));
}

void tst_Forms::progressBar()
{
    TProgBar bar;
    Value out;
    bar.setMember(u"Min", 0);
    bar.setMember(u"Max", 10);
    QCOMPARE(bar.setData(Value(4)).toInt(), 4);
    QCOMPARE(bar.editBuffer().toInt(), 4);
    QCOMPARE(bar.value(), 4);
    // A value beyond Max is returned as given.
    QCOMPARE(bar.setData(Value(40)).toInt(), 40);
    // A text for Max raises the parameter-type error.
    int raised = 0;
    {
        ScopedErrorHandler handler([&](const ErrorInfo &info) {
            ++raised;
            return info.genCode == 33 ? ErrorAction::Default : ErrorAction::Break;
        });
        bar.setMember(u"Max", Value("deset"));
    }
    QCOMPARE(raised, 1);
    bar.setMember(u"BarColor", 2);
    QVERIFY(bar.getMember(u"barcolor", out));
    QCOMPARE(out.toInt(), 2);
}

void tst_Forms::progressBarByName_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("member");
    QTest::newRow("SetMin") << "SetMin" << Value(2) << "Min";
    QTest::newRow("SetMax") << "setmax" << Value(50) << "Max";
    QTest::newRow("SetAppearance") << "SetAppearance" << Value(0) << "Appearance";
    QTest::newRow("SetOrientation") << "SetOrientation" << Value(1) << "Orientation";
    QTest::newRow("SetScrolling") << "SetScrolling" << Value(1) << "Scrolling";
    QTest::newRow("SetColor") << "SetColor" << Value(2) << "BarColor";
}

// Each property's writing and reading methods are callable by name, beside the member.
void tst_Forms::progressBarByName()
{
    QFETCH(QString, method);
    QFETCH(Value, value);
    QFETCH(QString, member);
    TProgBar bar;
    Value out;
    QVERIFY(bar.callMethod(method, std::array{value}, out));
    QVERIFY(bar.getMember(member, out));
    QCOMPARE(out.toInt(), value.toInt());
    const QString getter = member == u"BarColor" ? QStringLiteral("GetColor") : u"Get" + member;
    QVERIFY(bar.callMethod(getter, {}, out));
    QCOMPARE(out.toInt(), value.toInt());
    // EditBuffer and Value read the bar's position, not the value last given.
    bar.setMember(u"Min", 0);
    bar.setMember(u"Max", 10);
    QCOMPARE(bar.setData(Value(40)).toInt(), 40);
    QVERIFY(bar.callMethod(u"EditBuffer", {}, out));
    QCOMPARE(out.toInt(), 10);
    QVERIFY(bar.getMember(u"Value", out));
    QCOMPARE(out.toInt(), 10);
}

void tst_Forms::numberedPictures()
{
    for (int n : {20, 21, 22, 510, 651, 652, 653, 661, 671, 701, 702, 703, 706}) {
        QVERIFY2(!pixmap(n).isNull(), qPrintable(QString::number(n)));
        QCOMPARE(pixmap(n).size(), QSize(24, 24));
    }
    for (int n = 120; n <= 129; ++n)
        QCOMPARE(pixmap(n).size(), QSize(70, 70));
    // Neighbouring busy frames differ: the ball turns.
    QVERIFY(pixmap(120).toImage() != pixmap(121).toImage());
    QVERIFY(pixmap(9999).isNull());
    QVERIFY(icon(9999).isNull());
}

void tst_Forms::calculator_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::newRow("sum") << "12+30=" << "42";
    QTest::newRow("left to right") << "2+3*4=" << "20";
    QTest::newRow("decimals") << "0.1+0.2=" << "0.3";
    QTest::newRow("division by zero") << "5/0=" << "Greška";
    QTest::newRow("clear") << "5+5C" << "0";
}

void tst_Forms::calculator()
{
    QFETCH(QString, keys);
    QFETCH(QString, display);
    Kalkulator calc;
    calc.show();
    for (QChar c : keys) {
        if (c == u'C')
            calc.press(QStringLiteral("C"));
        else
            QTest::keyClicks(&calc, QString(c));
    }
    QCOMPARE(calc.display(), display);
}

static Value classFunction(const char *name)
{
    NativeFunction fn = FunctionRegistry::find(QString::fromLatin1(name));
    return fn ? callNative(fn, std::span<const Value>()) : Value();
}

// {x, y} or {w, h} as a point for comparing.
static QPoint pair(const Value &v)
{
    return QPoint(v.at(0).toInt(), v.at(1).toInt());
}

static Value newObject(const char *name, std::initializer_list<Value> args)
{
    const std::vector<Value> a(args);
    return callMethod(classFunction(name), u"New", a);
}

void tst_Forms::framesByName()
{
    TDialog form(nullptr, {}, QSize(400, 300));
    const Value self = objectValue(&form);
    const Value group = newObject("TBOXGROUP", {self, self, Value::list(10, 10), Value::list(200, 120)});
    QCOMPARE(callMethod(group, u"Create").object().get(), group.object().get());
    setMember(group, u"caption", Value("Filter"));
    QCOMPARE(member(group, u"Caption").text(), QStringLiteral("Filter"));
    QCOMPARE(pair(callMethod(group, u"CurrentPos")), QPoint(10, 10));
    auto *box = objectOf<TBoxGroup>(group);
    QVERIFY(box && box->parentWidget() == &form);
    auto *inside = new QLineEdit(box);
    form.show();
    callMethod(group, u"Disable");
    QVERIFY(!inside->isEnabled() && box->isVisible());
    // The recessed panel appends its white ground to the caller's array.
    const Value pp = Value::array();
    const Value recessed = newObject("TBOXRECESSED", {self, self, Value::list(220, 10), Value::list(100, 50), pp});
    QCOMPARE(pp.size(), 1);
    QCOMPARE(widgetOf(recessed)->palette().color(QPalette::Window), QColor(Qt::white));
    const Value raised = newObject("TBOXRAISED", {self, self, Value::list(220, 100), Value::list(100, 4), Value(), false});
    QVERIFY(!callMethod(raised, u"IsVisible").logical());
    callMethod(raised, u"SetSize", std::array<Value, 1>{Value::list(150, 4)});
    QCOMPARE(pair(callMethod(raised, u"CurrentSize")), QPoint(150, 4));
    QCOMPARE(pair(callMethod(raised, u"CurrentPos")), QPoint(220, 100)); // keeps its lower-left corner
}

void tst_Forms::gradientsByName()
{
    TDialog form(nullptr, {}, QSize(400, 300));
    const Value self = objectValue(&form);
    const Value panel = newObject("TGRADPANEL", {self, self, Value::list(8, 8), Value::list(300, 20)});
    callMethod(panel, u"SetCaption", std::array<Value, 1>{Value("  Pretraga  ")});
    QCOMPARE(member(panel, u"Caption").text(), QStringLiteral("Pretraga"));
    setMember(panel, u"RGB_From", Value::list(200, 100, 50));
    QCOMPARE(colorFromTriple(member(panel, u"RGB_From")), QColor(200, 100, 50));
    setMember(panel, u"Align", 0);
    QCOMPARE(objectOf<TGradPanel>(panel)->align, 0);

    const Value button = newObject("TGRADBUTTON", {self, self, Value::list(8, 40), Value::list(80, 24)});
    QList<Value> calls;
    setMember(button, u"Activate", makeBlock([&](std::span<const Value> a) {
        calls << Value(a[0].object().get() == button.object().get()) << a[1];
        return Value();
    }));
    form.show();
    auto *b = objectOf<TGradButton>(button);
    QVERIFY(b);
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
    QTRY_COMPARE(calls.size(), 2);
    QVERIFY(calls.at(0).logical());
    QCOMPARE(pair(calls.at(1)), QPoint(0, 0));

    const Value gradient = newObject("TGRADIENT", {Value(), Value::list(255, 255, 255), Value::list(0, 0, 0)});
    QCOMPARE(member(gradient, u"Direction").toInt(), 0); // left out: horizontal
    const Value v = callMethod(gradient, u"BuildVertEx", std::array<Value, 1>{Value::list(100, 50)});
    QCOMPARE(v.byteData().mid(8, 8).toHex(), QByteArray("00ff00ff00ff0000"));
}

void tst_Forms::alertByName()
{
    ScriptedModalService script;
    ScopedModalService scope(&script);
    script.act([](ModalRequest &r) {
        auto *alert = qobject_cast<TAlert *>(r.dialog.data());
        QVERIFY(alert);
        QCOMPARE(alert->buttons().size(), 2);
        QTest::mouseClick(alert->buttons().at(1), Qt::LeftButton);
    });
    const Value alert = newObject("TALERT", {Value(), Value()});
    setMember(alert, u"Title", Value("Pitanje"));
    setMember(alert, u"cText", Value("Obrisati dokument 5 ?;Nema povratka."));
    setMember(alert, u"aCaption", Value::list("~Ne", "~Da"));
    callMethod(alert, u"Create");
    QVERIFY(member(alert, u"cText").text().isEmpty()); // the layout consumes it
    QCOMPARE(objectOf<TAlert>(alert)->lines().size(), 2);
    callMethod(alert, u"ShowModal");
    QCOMPARE(member(alert, u"nSelect").toInt(), 2);
    QVERIFY2(script.failures().isEmpty(), qPrintable(script.failures().join(u'\n')));
    callMethod(alert, u"Destroy");
}

void tst_Forms::busyBoxByName()
{
    TDialog form(nullptr, {}, QSize(400, 300));
    form.show();
    const Value self = objectValue(&form);
    const Value busy = callMethod(newObject("TBUSYBOX", {Value(), self}), u"Create");
    callMethod(busy, u"Show", std::array<Value, 1>{Value("Učitavanje ...")});
    QVERIFY(member(busy, u"Busy").logical());
    QVERIFY(!form.isEnabled());
    QCOMPARE(objectOf<TBusyBox>(busy)->message(), QStringLiteral("Učitavanje ..."));
    callMethod(busy, u"Hide");
    QVERIFY(!member(busy, u"Busy").logical());
    QVERIFY(form.isEnabled());
    callMethod(busy, u"Destroy");
}

void tst_Forms::toolTipByName()
{
    const Value tip = newObject("TTOOLTIP", {});
    QCOMPARE(member(tip, u"nTipSensitivity").toInt(), 1);
    callMethod(tip, u"Start");
    QVERIFY(member(tip, u"Running").logical());
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 1000);
    setMember(tip, u"Running", false);
    QVERIFY(!member(tip, u"Running").logical());
}

// Writes a picture of the controls for a person to look at (ZPV_SCREENSHOT_DIR=folder).
void tst_Forms::screenshot()
{
    if (qEnvironmentVariableIsEmpty("ZPV_SCREENSHOT_DIR"))
        QSKIP("ZPV_SCREENSHOT_DIR not set");
    // Everything is placed by its lower-left corner, as the forms do, so nothing overlaps.
    TDialog form(nullptr, {}, QSize(640, 420));
    form.setWindowTitle(QStringLiteral("Proba kontrola"));
    TGradPanel panel(&form);
    panel.align = 0;
    panel.setCaption(QStringLiteral("  Pretraga  "));
    placeChild(&panel, QPoint(8, 340), QSize(300, 22));
    TGradButton button(&form);
    button.caption = QStringLiteral("Traži");
    placeChild(&button, QPoint(320, 334), QSize(84, 28));
    TProgBar bar(&form);
    bar.setRange(0, 10);
    bar.setData(Value(6));
    placeChild(&bar, QPoint(8, 300), QSize(300, 20));
    int x = 320;
    for (int n : {701, 702, 703, 653, 652, 651, 661, 671}) {
        auto *l = new QLabel(&form);
        l->setPixmap(pixmap(n));
        placeChild(l, QPoint(x, 298), QSize(24, 24));
        x += 30;
    }
    TBoxGroup group(&form, QPoint(8, 16), QSize(300, 260));
    group.setTitle(QStringLiteral("Filter"));
    TArListBox list(&group);
    list.setDataArray(Value::list(Value::list("Srpski", "SRB"), Value::list("English", "ENG")));
    list.setData(Value("SRB"));
    placeChild(&list, QPoint(12, 200), QSize(150, 24));
    TBoxRaised raised(&form, QPoint(320, 16), QSize(300, 260));
    TBoxRecessed recessed(&raised, QPoint(10, 180), QSize(280, 60));
    auto *label = new QLabel(QStringLiteral("Čačak, Šabac, Đakovica, Žabalj"), &recessed);
    label->move(8, 20);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    test::saveScreenshot(&form, QStringLiteral("kontrole"));

    TAlert alert(nullptr, QStringLiteral("Pitanje"), QStringLiteral("Obrisati dokument 15 ?;Brisanje se ne može opozvati."),
                 {QStringLiteral("~Ne"), QStringLiteral("~Da")});
    alert.show();
    test::saveScreenshot(&alert, QStringLiteral("kontrole-alert"));
    TBusyBox busy(&form);
    busy.showBusy(QStringLiteral("Sistemske postavke ..."));
    test::saveScreenshot(&busy, QStringLiteral("kontrole-busy"));
    busy.hideBusy();
}

QTEST_MAIN(tst_Forms)
#include "tst_forms.moc"
