// Every control or window a class function of MODINA or MODINA2 makes, kept by a script after
// its form was destroyed: reading, assigning or calling through the kept value is the run-time
// error "Objekat više ne postoji.", never a read of freed memory.
#include "gui/controlsupport.h"
#include "gui/tdialog.h"
#include "gui2/tdialogedit.h"
#include "platform/dyn.h"
#include "platform/errorhandler.h"
#include "platform/functionregistry.h"
#include "platform/script/script.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace zpv;

namespace {

// Registered functions that make no object on a form: boxes, services, and the plain values
// TGradient and TToolTip (no widget, nothing to outlive).
const char *const kNotOnAForm[] = {
    "ALERTBOX", "MOJ_ALER", "MYMSGBOX", "MYMSGALERT", "KALKULATOR", "URLGET", "URLVIEW",
    "PSELECT", "PBRWSELECT", "TGRADIENT", "TTOOLTIP", "CALCABSOLUTEPOSITION",
};

struct Case
{
    const char *function;
    const char *member; // read
    const char *assign; // assigned what it reads; nullptr: the class has no member to assign
    const char *method; // called without arguments
};

const Case kCases[] = {
    // MODINA: forms and boxes
    {"TDIALOG", "Title", "Title", "Hide"},
    {"TALERT", "Title", "Title", "Hide"},
    {"TBUSYBOX", "Busy", nullptr, "Hide"},
    {"THTML", "Title", "Title", "Hide"},
    {"TDLGEDT", "Title", "Title", "Create"},
    // MODINA: controls
    {"TARLISTBOX", "Data", "Data", "GetData"},
    {"TPROGBAR", "Max", "Max", "GetMax"},
    {"TBOXGROUP", "Caption", "Caption", "IsVisible"},
    {"TBOXRAISED", "ToolTipText", "ToolTipText", "IsVisible"},
    {"TBOXRECESSED", "ToolTipText", "ToolTipText", "IsVisible"},
    {"TGRADPANEL", "Caption", "Caption", "IsVisible"},
    {"TGRADBUTTON", "Caption", "Caption", "IsVisible"},
    {"TDATE", "Valid", "DoValid", "GetData"},
    {"TDATEMINULI", "Valid", "DoValid", "GetData"},
    {"TTIME", "Valid", "DoValid", "GetData"},
    {"TEDITSTRING", "Picture", "Picture", "GetData"},
    {"TEDITNUMBER", "Picture", "Picture", "GetData"},
    {"TICON", "Caption", "Caption", "Create"},
    {"TIMAGE", "BackgroundClr", "BackgroundClr", "GetData"},
    {"TDATEPICKER", "Year", "Year", "GetData"},
    {"TCHART", "Region", nullptr, "Reset"},
    {"TFLATCHART", "cHead", "cHead", "Create"},
    {"TIMAGEMENU", "Title", "Title", "Create"},
    // MODINA: data browsers
    {"TDSBROWSE", "ColorSchema", "ColorSchema", "IsVisible"},
    {"TDSLISTBOX", "Query", "Query", "GetData"},
    {"TPGBROWSE", "Query", "Query", "Hide"},
    {"TPGCOLBROWSE", "Query", "Query", "Hide"},
    {"TLSTSEARCH", "Query", "Query", "GetData"},
    {"TBRWSELECT", "Picture", "Picture", "Create"},
    // MODINA2
    {"TDIALOGEDIT", "Title", "Title", "GetData"},
    {"TSTRSELECT", "Cargo", "Cargo", "GetData"},
    {"TNUMSELECT", "Cargo", "Cargo", "GetData"},
    {"TARRSELECT", "Cargo", "Cargo", "GetData"},
    {"TQRYSELECT", "Cargo", "Cargo", "GetData"},
    {"TSELSELECT", "Cargo", "Cargo", "GetData"},
    {"TENTSELECT", "Cargo", "Cargo", "GetData"},
};

// Runs a block over the kept value under a trap: the error it raised, if any.
std::optional<ErrorInfo> touch(const QString &block, const Value &object)
{
    auto compiled = script::compileBlock(block);
    if (!compiled)
        qFatal("%s does not compile", qPrintable(block));
    ErrorTrap trap;
    const std::array<Value, 1> args{object};
    (void)script::run(*compiled, args);
    clearBreakRequest();
    return trap.failed() ? std::optional(trap.info()) : std::nullopt;
}

// The blocks that touch a kept value; an assignment where the class has none only once it is
// gone (any member name is then the same error).
QStringList touches(const Case &c, bool gone)
{
    QStringList out = {QStringLiteral("{|o| o:%1}").arg(QString::fromLatin1(c.member)),
                       QStringLiteral("{|o| o:%1()}").arg(QString::fromLatin1(c.method))};
    if (c.assign || gone)
        out << QStringLiteral("{|o| o:%1 := o:%1}").arg(QString::fromLatin1(c.assign ? c.assign : c.member));
    return out;
}

} // namespace

class tst_ObjectLifetime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The class functions register as their libraries load: these casts link both.
        QVERIFY(!objectOf<gui::TDialog>(Value()));
        QVERIFY(!objectOf<modina2::TDialogEdit>(Value()));
    }

    // A class function added later needs its row here.
    void everyClassFunctionIsListed()
    {
        QStringList registered = FunctionRegistry::names(u"MODINA") + FunctionRegistry::names(u"MODINA2");
        QStringList listed;
        for (const char *name : kNotOnAForm)
            listed << QString::fromLatin1(name);
        for (const Case &c : kCases)
            listed << QString::fromLatin1(c.function);
        registered.sort();
        listed.sort();
        QCOMPARE(registered, listed);
    }

    void keptValueAfterTheFormIsGone_data()
    {
        QTest::addColumn<int>("row");
        for (size_t i = 0; i < std::size(kCases); ++i)
            QTest::newRow(kCases[i].function) << int(i);
    }

    void keptValueAfterTheFormIsGone()
    {
        QFETCH(int, row);
        const Case &c = kCases[row];
        auto form = script::evaluate(QStringLiteral("TDialog():New(, , {10, 10}, {600, 400})"));
        QVERIFY(form && form->isObject());
        auto make = script::compileBlock(
            QStringLiteral("{|f| %1():New(f, f, {10, 10}, {200, 100})}").arg(QString::fromLatin1(c.function)));
        QVERIFY(make);
        const std::array<Value, 1> formArg{*form};
        auto made = script::run(*make, formArg);
        QVERIFY(made);
        const Value &kept = *made;
        QVERIFY(objectOf<QWidget>(kept));

        for (const QString &block : touches(c, false)) {
            const auto error = touch(block, kept);
            QVERIFY2(!error, qPrintable(block + u' ' + (error ? error->description : QString())));
        }

        QPointer<QWidget> formWidget = widgetOf(*form);
        QVERIFY(!touch(QStringLiteral("{|f| f:Destroy()}"), *form));
        QTRY_VERIFY(formWidget.isNull());
        QVERIFY(!objectOf<QWidget>(kept));

        for (const QString &block : touches(c, true)) {
            const auto error = touch(block, kept);
            QVERIFY2(error, qPrintable(block));
            QCOMPARE(error->genCode, ErrorCode::ObjectGone);
            QCOMPARE(error->description, QStringLiteral("Objekat više ne postoji."));
        }
    }

    // A part of a chart (its region, an axis) kept apart from the chart.
    void keptChartPart()
    {
        auto chart = script::evaluate(QStringLiteral("TChart():New(, , {10, 10}, {300, 200})"));
        QVERIFY(chart);
        auto axis = script::compileBlock(QStringLiteral("{|c| c:Region:LabelAxis}"));
        QVERIFY(axis);
        const std::array<Value, 1> chartArg{*chart};
        auto part = script::run(*axis, chartArg);
        QVERIFY(part && part->isObject());
        QVERIFY(!touch(QStringLiteral("{|a| a:TickCount := 4}"), *part));
        delete widgetOf(*chart);
        const auto error = touch(QStringLiteral("{|a| a:TickCount}"), *part);
        QVERIFY(error);
        QCOMPARE(error->genCode, ErrorCode::ObjectGone);
    }

    // Every value of one object is the same reference: the last one decides its lifetime.
    void valuesShareOneReference()
    {
        auto made = script::evaluate(QStringLiteral("TDialog():New(, , {10, 10}, {600, 400})"));
        QVERIFY(made);
        Value first = *made;
        made = Value();
        Value again = callMethod(first, u"Create");
        QVERIFY(again.identical(first));
        QPointer<QWidget> window = widgetOf(first);
        first = Value();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window);
        again = Value();
        QTRY_VERIFY(window.isNull());
    }

    // A window nobody refers to any more goes; one given to a Qt parent stays with it.
    void lastReferenceDeletesAWindowNotAnAdoptedControl()
    {
        QPointer<QWidget> window;
        QPointer<QWidget> adopted;
        QWidget parent;
        {
            auto form = script::evaluate(QStringLiteral("TDialog():New(, , {10, 10}, {600, 400})"));
            QVERIFY(form);
            window = widgetOf(*form);
            auto grid = script::evaluate(QStringLiteral("TDsBrowse()"));
            QVERIFY(grid);
            adopted = widgetOf(*grid);
            adopted->setParent(&parent);
        }
        QTRY_VERIFY(window.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(adopted);
    }
};

QTEST_MAIN(tst_ObjectLifetime)
#include "tst_objectlifetime.moc"
