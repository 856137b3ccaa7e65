// What scripts do through the members and methods of the toolkit's classes, by name: the parts
// of the date fields, the busy box over the main window, forms made with their window
// arguments, the alert's icon and keys, the charts' strips, the picture's Destroy, the date
// picker's trailing colour and modes, the gradient fills, CALCABSOLUTEPOSITION and the controls
// a window makes under member names.
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "gui/gradient.h"
#include "gui/icons.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "gui/tdate.h"
#include "gui/tdatepicker.h"
#include "gui/tdialog.h"
#include "gui/tdlgedt.h"
#include "gui/thtml.h"
#include "gui/ticon.h"
#include "gui/ttime.h"
#include "platform/errorhandler.h"
#include "platform/globals.h"
#include "platform/gui/colors.h"
#include "platform/gui/keys.h"
#include "platform/modalservice.h"
#include "platform/script/script.h"
#include "scriptrun.h"
#include "gui/testsupport/webenginetestenv.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QTextCharFormat>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace zpv;
using namespace zpv::gui;

namespace {

Value run(const QString &block, const Value &o, const Value &f = Value())
{
    return runScript(block, o, f);
}

Value make(const QString &expression, const Value &f = Value())
{
    return run(QStringLiteral("{|o, f| %1}").arg(expression), Value(), f);
}

} // namespace

class tst_ScriptMembers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_form = make(QStringLiteral("TDialog():New(, , {10, 10}, {600, 400}):Create()"));
        QWidget *form = widgetOf(m_form);
        QVERIFY(form);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }

    void cleanup()
    {
        delete widgetOf(m_form);
        m_form = Value();
        setModalService(nullptr);
    }

    // The parts as children a script reaches, OnLoad clearing, the keys of each part, and the
    // frame keeping its least width and height of 20.
    void dateFieldParts()
    {
        const Value d = make(QStringLiteral("TDate():New(f, f, {10, 10}, {100, 20}):Create()"), m_form);
        auto *date = objectOf<TDate>(d);
        QVERIFY(date);
        run(QStringLiteral("{|o| o:SetData(SToD(\"20240229\"))}"), d);
        QCOMPARE(run(QStringLiteral("{|o| o:Day:GetData()}"), d).toInt(), 29);
        QCOMPARE(run(QStringLiteral("{|o| o:Month:GetData()}"), d).toInt(), 2);
        QCOMPARE(run(QStringLiteral("{|o| o:Year:GetData()}"), d).toInt(), 2024);
        QCOMPARE(run(QStringLiteral("{|o| o:Sep1:Caption}"), d).text(), QStringLiteral("."));
        run(QStringLiteral("{|o| o:Day:SetData(15)}"), d);
        QCOMPARE(run(QStringLiteral("{|o| o:GetData()}"), d).date(), QDate(2024, 2, 15));
        run(QStringLiteral("{|o| o:OnLoad()}"), d);
        QVERIFY(run(QStringLiteral("{|o| o:GetData()}"), d).date().isNull());
        QCOMPARE(date->part(0)->text(), QStringLiteral("00"));

        // Enter through the part's key method accepts the date and calls OnFocusOut.
        run(QStringLiteral("{|o| o:SetData(SToD(\"20240110\"))}"), d);
        int calls = 0;
        date->onFocusOut = makeBlock([&calls](std::span<const Value>) { ++calls; return Value(); });
        run(QStringLiteral("{|o| o:KeyMonth(13)}"), d);
        QCOMPARE(calls, 1);
        // A separator in the year part goes to the day part.
        date->part(2)->setFocus();
        run(QStringLiteral("{|o| o:KeyYear(46)}"), d);
        QTRY_VERIFY(date->part(0)->hasFocus());

        date->resize(80, 40);
        QCOMPARE(date->size(), QSize(100, 20));
        date->resize(150, 30);
        QCOMPARE(date->size(), QSize(150, 20));

        const Value t = make(QStringLiteral("TTime():New(f, f, {10, 40}):Create()"), m_form);
        run(QStringLiteral("{|o| o:SetData(\"12:30:45\")}"), t);
        QCOMPARE(run(QStringLiteral("{|o| o:Sek:GetData()}"), t).toInt(), 45);
        QCOMPARE(run(QStringLiteral("{|o| o:Sep2:Caption}"), t).text(), QStringLiteral(":"));
        objectOf<TTime>(t)->part(0)->setFocus();
        run(QStringLiteral("{|o| o:KeySat(58)}"), t);
        QTRY_VERIFY(objectOf<TTime>(t)->part(1)->hasFocus());
    }

    // A control made under its member name answers as that member of the window at once, through
    // panels, in any letter case, as itself when it answers by name and as its platform part
    // otherwise; the controls of another window inside do not, and a deleted control is gone.
    void controlsMadeAsMembers()
    {
        auto *form = objectOf<TDialog>(m_form);
        auto *panel = new QWidget(form);
        auto *check = named(new QCheckBox(QStringLiteral("Aktivan"), panel), "ChkStatus");
        auto *icon = named(new TIcon(panel, {4, 4}, {24, 24}, 701), "IcoAdd");
        auto *inner = new TDialog(form);
        named(new QPushButton(QStringLiteral("Ok"), inner), "BtnInner");
        named(inner, "WinInner");

        QCOMPARE(run(QStringLiteral("{|o| o:chkstatus:ClassName()}"), m_form).text(), QStringLiteral("XbpCheckBox"));
        QCOMPARE(run(QStringLiteral("{|o| o:ChkStatus:Caption}"), m_form).text(), QStringLiteral("Aktivan"));
        run(QStringLiteral("{|o| o:ChkStatus:SetData(.T.)}"), m_form);
        QVERIFY(check->isChecked());
        QCOMPARE(dynOf(member(m_form, u"IcoAdd")), static_cast<Dyn *>(icon));
        QCOMPARE(dynOf(member(m_form, u"WinInner")), static_cast<Dyn *>(inner));
        Value found;
        QVERIFY(!form->getMember(u"BtnInner", found));
        QCOMPARE(memberChildNames(form), QStringList({QStringLiteral("WinInner"), QStringLiteral("ChkStatus"),
                                                      QStringLiteral("IcoAdd")}));

        // Assigned back it stays the control; another value set by a script takes the name.
        run(QStringLiteral("{|o| o:IcoAdd := o:IcoAdd}"), m_form);
        QCOMPARE(dynOf(member(m_form, u"IcoAdd")), static_cast<Dyn *>(icon));
        run(QStringLiteral("{|o| o:ChkStatus := 5}"), m_form);
        QCOMPARE(member(m_form, u"ChkStatus").toInt(), 5);

        delete icon;
        QVERIFY(!form->getMember(u"IcoAdd", found));
    }

    // Without an owner the busy box blocks the main window and stands over it.
    void busyBoxOverTheMainWindow()
    {
        setGlobalVariable(u"SysApp", TType::newObject());
        auto *main = widgetOf(m_form);
        TType::from(globalVariable(u"SysApp"))->set(u"App", m_form);
        main->move(200, 150);
        const Value box = make(QStringLiteral("TBusyBox():New():Create()"));
        QVERIFY(run(QStringLiteral("{|o| o:Show(\"Radim\")}"), box).isObject());
        QVERIFY(!main->isEnabled());
        auto *w = widgetOf(box);
        QCOMPARE(w->frameGeometry().center(), main->frameGeometry().center());
        QCOMPARE(run(QStringLiteral("{|o| o:Info:Caption}"), box).text(), QStringLiteral("Radim"));
        QCOMPARE(run(QStringLiteral("{|o| Len(o:Bmp)}"), box).toInt(), 10);
        QVERIFY(run(QStringLiteral("{|o| o:Hide()}"), box).isNil());
        QVERIFY(main->isEnabled());
        run(QStringLiteral("{|o| o:Destroy()}"), box);
        setGlobalVariable(u"SysApp", Value());
    }

    // TDIALOG and THTML made by name take presentation parameters, visibility and position.
    void formsTakeTheirWindowArguments()
    {
        const Value d = make(QStringLiteral("TDialog():New(, f, {100, 100}, {300, 200}, {{2, 2}}, .T.)"), m_form);
        auto *dialog = widgetOf(d);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->palette().color(QPalette::WindowText), platformColor(clr::Red));
        const Value pos = run(QStringLiteral("{|o| o:CurrentPos()}"), d);
        QCOMPARE(QPoint(pos.at(0).toInt(), pos.at(1).toInt()), QPoint(100, 100));
        const Value hidden = make(QStringLiteral("TDialog():New(, f, {100, 100}, {300, 200}, , .F.)"), m_form);
        QVERIFY(!widgetOf(hidden)->isVisible());

        const Value h = make(QStringLiteral("THtml():New(, f, {50, 60}, {700, 500}, {{15, \"10.Arial\"}}, .F.)"),
                             m_form);
        auto *html = objectOf<THtml>(h);
        QVERIFY(html && !html->isVisible());
        const Value place = run(QStringLiteral("{|o| o:CurrentPos()}"), h);
        QCOMPARE(QPoint(place.at(0).toInt(), place.at(1).toInt()), QPoint(50, 60));
        QCOMPARE(run(QStringLiteral("{|o| o:IcoGo:ClassName()}"), h).text(), QStringLiteral("TIcon"));
        QCOMPARE(run(QStringLiteral("{|o| o:IcoStop:Caption}"), h).toInt(), 671);
        QCOMPARE(run(QStringLiteral("{|o| o:IcoPrint:Caption}"), h).toInt(), 652);
        run(QStringLiteral("{|o| o:SetUrl(\"about:blank\")}"), h);
        QCOMPARE(run(QStringLiteral("{|o| o:EdtUrl:Caption}"), h).text(), QStringLiteral("about:blank"));
        QCOMPARE(run(QStringLiteral("{|o| Len(o:Anchor)}"), h).toInt(), 5);
        delete html;
    }

    // The alert shows the icon it is given and the arrows move between its buttons.
    void alertIconAndArrows()
    {
        TAlert question(nullptr, QStringLiteral("Pažnja"), QStringLiteral("Da li?"),
                        {QStringLiteral("Ne"), QStringLiteral("Da"), QStringLiteral("Možda")}, 12);
        TAlert warning(nullptr, QStringLiteral("Pažnja"), QStringLiteral("Da li?"), {QStringLiteral("~Ok")}, 13);
        const auto image = [](const TAlert &a) {
            return a.iconControl()->palette().brush(QPalette::Window).texture().toImage();
        };
        QVERIFY(image(question) != image(warning));

        question.show();
        QVERIFY(QTest::qWaitForWindowExposed(&question));
        const auto &buttons = question.buttons();
        QTRY_VERIFY(buttons.at(0)->hasFocus());
        QTest::keyClick(buttons.at(0), Qt::Key_Right);
        QTRY_VERIFY(buttons.at(1)->hasFocus());
        QTest::keyClick(buttons.at(1), Qt::Key_Down);
        QTRY_VERIFY(buttons.at(2)->hasFocus());
        QTest::keyClick(buttons.at(2), Qt::Key_Right);
        QTRY_VERIFY(buttons.at(0)->hasFocus());
        QTest::keyClick(buttons.at(0), Qt::Key_Left);
        QTRY_VERIFY(buttons.at(2)->hasFocus());
    }

    void flatChartStrips()
    {
        const Value c = make(QStringLiteral("TFlatChart():New(f, f, {10, 10}, {200, 136}):Create()"), m_form);
        run(QStringLiteral("{|o| o:cHead := \"Promet\", o:cFoot := \"2024\", o:SetData({{\"a\", 1}, {\"b\", 2}})}"), c);
        QCOMPARE(run(QStringLiteral("{|o| Len(o:aCol)}"), c).toInt(), 2);
        QCOMPARE(run(QStringLiteral("{|o| o:Head:Caption}"), c).text(), QStringLiteral("Promet"));
        QCOMPARE(run(QStringLiteral("{|o| o:Foot:Caption}"), c).text(), QStringLiteral("2024"));
    }

    void pictureDestroy()
    {
        const Value i = make(QStringLiteral("TImage():New(f, f, {10, 10}, {60, 40}):Create()"), m_form);
        QPointer<QWidget> w = widgetOf(i);
        QVERIFY(w);
        run(QStringLiteral("{|o| o:Destroy()}"), i);
        QTRY_VERIFY(w.isNull());
    }

    // The trailing days take their colour; a Type naming no mode leaves no custom format.
    void datePickerTrailingColourAndModes()
    {
        const Value p = make(QStringLiteral("TDatePicker():New(f, f, {10, 10}, {100, 20}):Create()"), m_form);
        auto *picker = objectOf<TDatePicker>(p);
        run(QStringLiteral("{|o| o:SetData(SToD(\"20240315\")), o:CalendarTrailingFGColor := 2}"), p);
        QCalendarWidget *cal = picker->calendarWidget();
        cal->setCurrentPage(2024, 3);
        // March 2024 starts on a Friday: the days of February before it trail.
        QCOMPARE(cal->dateTextFormat(QDate(2024, 2, 29)).foreground().color(), platformColor(clr::Red));
        QVERIFY(cal->dateTextFormat(QDate(2024, 3, 15)).foreground().color() != platformColor(clr::Red));

        run(QStringLiteral("{|o| o:Type := \"datetime\", o:Create()}"), p);
        QCOMPARE(picker->displayFormat(), QStringLiteral("dd.MM.yyyy HH.mm.ss"));
        run(QStringLiteral("{|o| o:Type := \"nista\", o:Create()}"), p);
        QCOMPARE(run(QStringLiteral("{|o| o:CustomFormat}"), p).text(), QString());
        QVERIFY(picker->displayFormat() != QStringLiteral("dd.MM.yyyy HH.mm.ss"));
        QVERIFY(run(QStringLiteral("{|o| o:GetData()}"), p).isNil());
    }

    // GradFill and BoxFill paint with what they are given; Create takes the foreground colour.
    void gradientFillsUseTheirArguments()
    {
        const Value b = make(QStringLiteral("TGradButton():New(f, f, {10, 10}, {100, 30}):Create()"), m_form);
        auto *button = objectOf<TGradButton>(b);
        run(QStringLiteral("{|o| o:BoxFill(o, 2)}"), b);
        QCOMPARE(button->frameColor(), platformColor(clr::Red));
        run(QStringLiteral("{|o| o:GradFill(o, {250, 0, 0}, {250, 0, 0})}"), b);
        const QImage face = button->grab().toImage();
        QCOMPARE(face.pixelColor(10, face.height() / 2), QColor(250, 0, 0));

        const Value p = make(QStringLiteral("TGradPanel():New(f, f, {10, 50}, {100, 24}, {{2, 2}}):Create()"), m_form);
        QCOMPARE(run(QStringLiteral("{|o| o:ClrText}"), p).toInt(), colorNumber(platformColor(clr::Red)));
        run(QStringLiteral("{|o| o:GradFill(o, {0, 0, 250}, {0, 0, 250})}"), p);
        const QImage panel = widgetOf(p)->grab().toImage();
        QCOMPARE(panel.pixelColor(2, 2), QColor(0, 0, 250));
    }

    void absolutePosition()
    {
        const Value c = make(QStringLiteral("TIcon():New(f, f, {30, 40}, {24, 24}):Create()"), m_form);
        const Value p = run(QStringLiteral("{|o| CALCABSOLUTEPOSITION({5, 6}, o)}"), c);
        const QPoint expected = absolutePos(widgetOf(c)) + QPoint(5, 6);
        QCOMPARE(QPoint(p.at(0).toInt(), p.at(1).toInt()), expected);
        QCOMPARE(absolutePos(widgetOf(c)) - absolutePos(widgetOf(m_form)), QPoint(30, 40));
    }

    // The quick editor's rows: {label, control}, the label's Cargo {name, value}.
    void quickEditorRows()
    {
        const Value d = make(QStringLiteral("TDlgEdt():New(, f)"), m_form);
        run(QStringLiteral("{|o| o:AddCtrl(\"naziv\", \"Beograd\", , \"Naziv\")}"), d);
        QCOMPARE(run(QStringLiteral("{|o| o:Items[1][1]:Cargo[1]}"), d).text(), QStringLiteral("naziv"));
        QCOMPARE(run(QStringLiteral("{|o| o:Items[1][1]:Cargo[2]}"), d).text(), QStringLiteral("Beograd"));
        QCOMPARE(run(QStringLiteral("{|o| o:Items[1][2]:ClassName()}"), d).text(), QStringLiteral("TEditString"));
        QCOMPARE(run(QStringLiteral("{|o| o:BtnOk:Caption}"), d).text(), QStringLiteral("Ok"));
        QCOMPARE(run(QStringLiteral("{|o| o:Panel:ClassName()}"), d).text(), QStringLiteral("TBoxRecessed"));
        delete widgetOf(d);
    }

private:
    Value m_form;
};

ZPV_WEBENGINE_TEST_MAIN(tst_ScriptMembers)
#include "tst_scriptmembers.moc"
