// The window kit every module uses: the class objects scripts make windows with, opening a
// window on the desktop, and calls of another deliverable.
#include "gui/calldeliverable.h"
#include "gui/membername.h"
#include "gui/openwindow.h"
#include "gui/tdialog.h"
#include "platform/dyn.h"
#include "platform/functionregistry.h"
#include "platform/gui/placement.h"
#include "platform/testsupport/modaltest.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

using namespace zpv;

namespace {

// A window whose constructor takes its owner only; Create reads what its opener filled in.
class Bare : public gui::TDialog
{
    Q_OBJECT

public:
    explicit Bare(QWidget *owner)
        : gui::TDialog(owner)
    {
        setClassName(QStringLiteral("TBare"));
    }
    void create() { createdWith = input; }
    QString input;
    QString createdWith = QStringLiteral("(not created)");
};

// A window placed by its constructor, as the register windows are.
class Placed : public gui::TDialog
{
    Q_OBJECT

public:
    Placed(QWidget *owner, QPoint pos, QSize size)
        : gui::TDialog(owner, pos, size)
    {
        setClassName(QStringLiteral("TPlaced"));
    }
};

const QPoint kOwnPos(120, 80);
const QSize kOwnSize(400, 300);
const QPoint kNewPos(30, 40);
const QSize kNewSize(640, 480);

Value newOf(const Value &cls, const ValueList &args)
{
    return callMethod(cls, u"New", args);
}

Value point(int x, int y)
{
    return Value::list(Value(x), Value(y));
}

} // namespace

class tst_WindowKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (dynamic_cast<gui::TDialog *>(w))
                delete w;
        setModalService(nullptr);
    }

    // New's position and size win over the class's own; what New leaves out stays the class's.
    void placedClassTakesNewsPlaceOrItsOwn_data()
    {
        QTest::addColumn<bool>("givesPos");
        QTest::addColumn<bool>("givesSize");
        QTest::addColumn<QPoint>("expectPos");
        QTest::addColumn<QSize>("expectSize");
        QTest::newRow("own place") << false << false << kOwnPos << kOwnSize;
        QTest::newRow("new position") << true << false << kNewPos << kOwnSize;
        QTest::newRow("new size") << false << true << kOwnPos << kNewSize;
        QTest::newRow("both") << true << true << kNewPos << kNewSize;
    }
    void placedClassTakesNewsPlaceOrItsOwn()
    {
        QFETCH(bool, givesPos);
        QFETCH(bool, givesSize);
        QFETCH(QPoint, expectPos);
        QFETCH(QSize, expectSize);
        const Value pos = givesPos ? point(kNewPos.x(), kNewPos.y()) : Value();
        const Value size = givesSize ? point(kNewSize.width(), kNewSize.height()) : Value();
        gui::TDialog owner;
        const Value cls = gui::windowClass<Placed>("TPlaced", {.place = QRect(kOwnPos, kOwnSize)});
        QCOMPARE(callMethod(cls, u"ClassName").text(), QStringLiteral("TPlaced"));
        const Value made = newOf(cls, {Value(), objectValue(&owner), pos, size});
        auto *w = dynamic_cast<Placed *>(widgetOf(made));
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), &owner);
        const Placed expected(nullptr, expectPos, expectSize);
        QCOMPARE(w->geometry(), expected.geometry());
    }

    // A window goes over New's owner, else its parent; a panel goes inside its parent, and
    // without one there is none.
    void newPutsTheWindowOverItsOwnerAndAPanelInItsParent()
    {
        gui::TDialog parent, owner;
        const Value window = gui::windowClass<Bare>("TBare");
        QCOMPARE(
            widgetOf(newOf(window, {objectValue(&parent), objectValue(&owner)}))->parentWidget(),
            &owner);
        QCOMPARE(widgetOf(newOf(window, {objectValue(&parent)}))->parentWidget(), &parent);

        const Value panel = gui::windowClass<Bare>("TBare", {.inParent = true});
        QCOMPARE(
            widgetOf(newOf(panel, {objectValue(&parent), objectValue(&owner)}))->parentWidget(),
            &parent);
        QVERIFY(newOf(panel, {}).isNil());
    }

    // Owned: the window goes with the last value; Borrowed: it stays until it is closed.
    void ownershipDecidesWhetherTheWindowOutlivesItsValue()
    {
        gui::TDialog owner;
        QPointer<QWidget> owned, borrowed;
        {
            const Value a = newOf(gui::windowClass<Bare>("TBare"), {Value(), objectValue(&owner)});
            const Value b =
                newOf(gui::windowClass<Bare>("TBare", {.ownership = Ownership::Borrowed}),
                      {Value(), objectValue(&owner)});
            owned = widgetOf(a);
            borrowed = widgetOf(b);
            QVERIFY(owned && borrowed);
        }
        QTRY_VERIFY(owned.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(borrowed);
    }

    // The opener's input is in place when Create runs; the window is shown and goes when closed.
    void openWindowFillsTheInputBeforeCreate()
    {
        Bare *w = gui::openWindow<Bare>({}, [](Bare &b) { b.input = QStringLiteral("002"); });
        QVERIFY(w);
        QCOMPARE(w->createdWith, QStringLiteral("002"));
        QVERIFY(w->isVisible());
        QPointer<Bare> gone = w;
        w->close();
        QTRY_VERIFY(gone.isNull());
    }

    // Beside its opener a window stands at the opener's right edge, lower edges level; over it,
    // at the opener's own place; either moved by the step. To the right edge it also reaches the
    // screen's right edge (never narrowed), beside at the opener's height, over at its own.
    void besideStandsAtTheOpenersRightEdge_data()
    {
        QTest::addColumn<bool>("over");
        QTest::addColumn<QPoint>("step");
        QTest::addColumn<bool>("toRightEdge");
        QTest::addColumn<int>("width"); // of the window opened, 100 high
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QSize>("placed");

        const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
        // The opener: lower-left corner at (100, 50), 300 x 400; beside, the window starts at
        // x = 400.
        const QPoint none;
        QTest::newRow("beside") << false << none << false << 200 << QPoint(400, 50)
                                << QSize(200, 100);
        QTest::newRow("to the right edge")
            << false << none << true << 200 << QPoint(400, 50) << QSize(screen - 400, 400);
        QTest::newRow("already past the right edge")
            << false << none << true << screen << QPoint(400, 50) << QSize(screen, 100);
        QTest::newRow("beside, risen")
            << false << QPoint(0, 200) << false << 200 << QPoint(400, 250) << QSize(200, 100);
        QTest::newRow("over, stepped down and right")
            << true << QPoint(40, -40) << false << 200 << QPoint(140, 10) << QSize(200, 100);
        QTest::newRow("over, to the right edge") << true << QPoint(40, -40) << true << 200
                                                 << QPoint(140, 10) << QSize(screen - 140, 100);
        QTest::newRow("over, in its place")
            << true << none << false << 200 << QPoint(100, 50) << QSize(200, 100);
    }

    void besideStandsAtTheOpenersRightEdge()
    {
        QFETCH(bool, over);
        QFETCH(QPoint, step);
        QFETCH(bool, toRightEdge);
        QFETCH(int, width);
        QFETCH(QPoint, at);
        QFETCH(QSize, placed);
        Placed opener(nullptr, QPoint(100, 50), QSize(300, 400));
        gui::OpenOptions options{.step = step, .toRightEdge = toRightEdge};
        (over ? options.over : options.beside) = &opener;
        Bare *w =
            gui::openWindow<Bare>(options, [width](Bare &b) { b.setOuterSize(QSize(width, 100)); });
        QVERIFY(w);
        QCOMPARE(gui::positionOnScreen(w), at);
        QCOMPARE(gui::outerSize(w), placed);
        delete w;
    }

    // Under its opener a window stands at the desktop's left edge, its top edge on the opener's
    // lower one.
    void underStandsBelowItsOpener()
    {
        Placed opener(nullptr, QPoint(100, 500), QSize(300, 400));
        Bare *w = gui::openWindow<Bare>({.under = &opener},
                                        [](Bare &b) { b.setOuterSize(QSize(200, 100)); });
        QVERIFY(w);
        QCOMPARE(gui::positionOnScreen(w), QPoint(0, 400));
        QCOMPARE(gui::outerSize(w), QSize(200, 100));
        delete w;
    }

    // One window of a class on the desktop: the open one comes forward; without `single`
    // every call makes another; a closed one is made again.
    void singleBringsTheOpenWindowForward()
    {
        Bare *first = gui::openWindow<Bare>({.single = QStringLiteral("tbare")});
        QVERIFY(first);
        QCOMPARE(gui::openWindow<Bare>({.single = QStringLiteral("TBare")}), first);
        Bare *other = gui::openWindow<Bare>();
        QVERIFY(other && other != first);
        QPointer<Bare> gone = first;
        first->close();
        other->close();
        QTRY_VERIFY(gone.isNull());
        Bare *again = gui::openWindow<Bare>({.single = QStringLiteral("TBare")});
        QVERIFY(again);
        QVERIFY(again->isVisible());
    }

    // A call that reaches its function hands back its answer without a box; a missing
    // library or function shows the loader's message once and gives nothing.
    void callDeliverableAnswersOrShowsTheLoadersMessage_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("function");
        QTest::addColumn<bool>("found");
        QTest::newRow("found") << QStringLiteral("MODINA") << QStringLiteral("TDIALOG") << true;
        QTest::newRow("missing function")
            << QStringLiteral("MODINA") << QStringLiteral("NEMATAKVE") << false;
        QTest::newRow("missing library")
            << QStringLiteral("NEMATAKVIH") << QStringLiteral("TDIALOG") << false;
    }
    void callDeliverableAnswersOrShowsTheLoadersMessage()
    {
        QFETCH(QString, library);
        QFETCH(QString, function);
        QFETCH(bool, found);
        test::BoxRecorder boxes;
        setModalService(&boxes);
        const std::optional<Value> answer = gui::callDeliverable(nullptr, library, function);
        QCOMPARE(answer.has_value(), found);
        if (found) {
            QCOMPARE(callMethod(*answer, u"ClassName").text(), QStringLiteral("TDialog"));
            QVERIFY(boxes.take().isEmpty());
        } else {
            const QStringList shown = boxes.take();
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown[0].endsWith(callByName(library, function, {}).error().message),
                     qPrintable(shown[0]));
        }
    }

    // The form for a caller with an error flow of its own: the same answer, or the loader's
    // error handed back, and never a box of its own.
    void callDeliverablePassingTheErrorShowsNothing_data()
    {
        callDeliverableAnswersOrShowsTheLoadersMessage_data();
    }
    void callDeliverablePassingTheErrorShowsNothing()
    {
        QFETCH(QString, library);
        QFETCH(QString, function);
        QFETCH(bool, found);
        test::BoxRecorder boxes;
        setModalService(&boxes);
        const Result<Value> answer = gui::callDeliverable(gui::PassError, library, function, {});
        QCOMPARE(answer.ok(), found);
        if (found)
            QCOMPARE(callMethod(answer.value(), u"ClassName").text(), QStringLiteral("TDialog"));
        else
            QCOMPARE(answer.error().message, callByName(library, function, {}).error().message);
        QVERIFY(boxes.take().isEmpty());
    }
};

QTEST_MAIN(tst_WindowKit)
#include "tst_windowkit.moc"
