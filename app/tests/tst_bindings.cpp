// Every class the foundation hands to stored scripts answers its members and methods by name:
// for each class a live object is made through the expression engine, each member is read
// (and assigned what it reads where it is writable) and each method is called with the
// arguments stored scripts pass. A name the class does not answer is a run-time error.
#include "app/mainwindow.h"
#include "app/startup.h"
#include "gui/tests/scriptrun.h"
#include "gui/testsupport/webenginetestenv.h"

#include "db/testsupport/testdatabase.h"
#include "gui/controlsupport.h"
#include "gui/gridview.h"
#include "gui/icons.h"
#include "gui/tdialog.h"
#include "gui/tdsbrowse.h"
#include "gui2/tdialogedit.h"
#include "gui2/tentselect.h"
#include "platform/colat852.h"
#include "platform/gui/colors.h"
#include "platform/errorhandler.h"
#include "platform/globals.h"
#include "platform/modalservice.h"
#include "platform/script/script.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>

using namespace zpv;

namespace {

struct ClassCase
{
    const char *name;
    // A block {|f| ...} that makes the live object; f is a dialog to place controls on.
    const char *make;
    // Members separated by blanks; a trailing "=" marks a member scripts assign.
    const char *members;
    // Method calls separated by ";", with the arguments scripts pass (o: the object, f: the dialog).
    const char *methods;
    // Whether the object is a control or window answering the platform's window members.
    bool window = true;
};

// What every control and window inherits from the platform's window classes.
constexpr const char *kWindowMembers = "TabStop= ToolTipText=";
constexpr const char *kWindowMethods =
    "Show();Hide();Enable();Disable();SetPos({4, 4});SetSize(o:CurrentSize());CurrentSize();CurrentPos()"
    ";SetColorFG(1);SetColorBG(0);SetFontCompoundName(\"8.MS Sans Serif\");SetPresParam({{2, 1}})";

const ClassCase kClasses[] = {
    // Forms and boxes
    {"TDialog", "TDialog():New(, f, {10, 10}, {300, 200}, {{15, \"8.Arial\"}}, .F.):Create()",
     "ModalResult= IsModal Title=", "ShowModal();Init()"},
    {"TAlert", "TAlert():New(f, f):Create()",
     "Ico nSelect aPushBtn aText cText= aCaption= nSysIcon=",
     "OnFormLoad();PrepareText();AdjustPos({0, 0}, {10, 10});Repaint();KeyHandler(65, o)"},
    {"TBusyBox", "TBusyBox():New(, f):Create()", "Bmp Busy Info", "Show(\"Radim\");Hide();Destroy()"},
    {"THtml", "THtml():New(, f, {10, 10}, {800, 600}, {}, .F.):Create()",
     "Anchor EdtUrl IcoGo IcoStop IcoPrint Html ModalResult= Title=", "SetUrl(\"about:blank\")"},
    {"TBoxGroup", "TBoxGroup():New(f, f, {10, 10}, {100, 50}):Create()", "Caption=", "Disable();SetCaption(\"x\")"},
    {"TBoxRaised", "TBoxRaised():New(f, f, {10, 10}, {100, 4}):Create()", "", "Init()"},
    {"TBoxRecessed", "TBoxRecessed():New(f, f, {10, 10}, {100, 50}):Create()", "", "Init()"},
    // Entry fields and controls
    {"TDate", "TDate():New(f, f, {10, 10}, {100, 20}, {}, .T.):Create()",
     "Parent Focus= Valid DoValid= OnFocusIn= OnFocusOut= Day Sep1 Month Sep2 Year",
     "OnLoad();OnResize(120);KeyDay(65);KeyMonth(65);KeyYear(65);SetData(Date());GetData();SetInputFocus();IsValid()"},
    {"TDateMinuli", "TDateMinuli():New(f, f, {10, 10}, {90, 20}, {}, .T.):Create()",
     "Parent Focus= Valid DoValid= OnFocusIn= OnFocusOut= Day Sep1 Month Sep2 Year",
     "OnLoad();OnResize(120);KeyDay(65);KeyMonth(65);KeyYear(65);SetData(\"051103\");GetData();SetInputFocus();IsValid()"},
    {"TTime", "TTime():New(f, f, {10, 10}, {84, 20}, {}, .T.):Create()",
     "Parent Focus= Valid DoValid= OnFocusIn= OnFocusOut= Sat Sep1 Min Sep2 Sek",
     "OnLoad();OnResize(120);KeySat(65);KeyMin(65);KeySek(65);SetData(\"12:30:00\");GetData();SetInputFocus();IsValid()"},
    {"TEditString", "TEditString():New(f, f, {10, 10}, {100, 20}):Create()",
     "OnFocusIn= OnFocusOut= Picture= Length= ClrSelected= ClrUnSelected= When= Valid= KeyBoard=",
     "SetPicture(\"@!\");SetData(\"abc\", 10);GetData();FocusIn(o);FocusOut(o);KeyBoard(65)"},
    {"TEditNumber", "TEditNumber():New(f, f, {10, 10}, {100, 20}):Create()",
     "OnFocusIn= OnFocusOut= Picture= ClrSelected= ClrUnSelected= When= Valid= KeyBoard=",
     "SetPicture(\"999.99\");SetData(12.5, \"999.99\");GetData();FocusIn(o);FocusOut(o);KeyBoard(65)"},
    {"TImage", "TImage():New(f, f, {10, 10}, {60, 40}):Create()",
     "Ps Bmp Activate= TransparentClr= BackgroundClr= Empty",
     "Redraw();SetData(\"\");GetData();ReplaceColor();Blank();Load(\"/nonexistent.bmp\");Destroy()"},
    {"TIcon", "TIcon():New(f, f, {10, 10}, {24, 24}):Create()", "Activate= ColorBg= ColorSelect= Caption=",
     "FocusIn();FocusOut()"},
    {"TDatePicker", "TDatePicker():New(f, f, {10, 10}, {100, 20}):Create()",
     "Type= Valid DoValid= OnFocusIn= OnFocusOut= Format= CustomFormat= MinDate= MaxDate= Day= Month= Year= "
     "Hour= Minute= Second= ShowCheckBox= ShowSpinButtons= CalendarFGColor= CalendarBGColor= "
     "CalendarTitleFGColor= CalendarTitleBGColor= CalendarTrailingFGColor=",
     "SetData(Date());GetData();IsValid();SetInputFocus();KillInputFocus();Keyboard(65);GetDay();SetDay(3)"},
    {"TProgBar", "TProgBar():New(f, f, {10, 10}, {100, 20}):Create()",
     "Min= Max= Appearance= Orientation= Scrolling= BarColor=",
     "GetMin();SetMin(0);GetMax();SetMax(100);GetAppearance();SetAppearance(1);GetOrientation();SetOrientation(0)"
     ";GetScrolling();SetScrolling(0);GetColor();SetColor(1);SetData(5);EditBuffer()"},
    {"TChart", "TChart():New(f, f, {10, 10}, {300, 200}):Create()", "", "ReSize({300, 200}, {310, 200});Print()"},
    {"TFlatChart", "TFlatChart():New(f, f, {10, 10}, {200, 136}):Create()",
     "Data aCol Head cHead= cHeadFont= nHeadSize= Foot cFoot= cFootFont= nFootSize= bCallBack=",
     "SetData({{\"a\", 1, \"t\"}})"},
    {"TArListBox", "TArListBox():New(f, f, {10, 10}, {100, 80}):Create()", "Data= Item= ItemSelected=",
     "SetData(1);GetData();GetMaxLength();Destroy()"},
    {"TImageMenu", "TImageMenu():New(f):Create()",
     "BarText= ItemSpace= ImageBox= BgColor= FgColor= FsColor= SBbfColor= SBblColor= SBftColor= BarBgColor= "
     "BarFgColor= Title=",
     "AddItem({\"x\", {|| NIL}, 0, 131072});MeasureItem(1, {0, 0});Destroy()", false},
    {"TToolTip", "TToolTip():New()", "Running=", "", false},
    {"TGradient", "TGradient():New(0, {0, 0, 0}, {255, 255, 255}):Create()", "Direction= GradColor",
     "Fill(f);BuildVertEx({10, 10});TriVertEx(1, 0, 0);Destroy()", false},
    {"TGradPanel", "TGradPanel():New(f, f, {10, 10}, {100, 24}):Create()", "RGB_From= RGB_To= Caption= ClrText= oFnt Align=",
     "GradFill();GradFill(o, {1, 2, 3}, {4, 5, 6});SetCaption(\" x \")"},
    {"TGradButton", "TGradButton():New(f, f, {10, 10}, {100, 24}):Create()",
     "RGB_From= RGB_To= Caption= Activate= ClrDisplay= ClrEnter= oFnt",
     "GradFill(o, {1, 2, 3}, {4, 5, 6});BoxFill(o, 1);GradFocusSet(o, .T.)"},
    // Data browsers
    {"TDsBrowse",
     "TDsBrowse():New(f, f, {10, 10}, {300, 200}, , , )",
     "DataSet= FntSize= aColorSchema ColorSchema= ColNames= ColPictures= ColAttrib= ColToolTip= Footter= MnuAkc "
     "SizeCols= KeyBoard= ItemMarked= ItemSelected= hScroll= vScroll=",
     "GetSort();SetCaption(\"F\", \"sifra\", 1);Copy(\"ROW\");MinMax();MinMax();Resize({300, 200}, {310, 200})"
     ";HandleEvent(134217828, 5, NIL);RefreshAll();RefreshCurrent();OnFocusIn(o);OnFocusOut(o);Destroy()"},
    {"TDsListBox", "TDsListBox():New(f, f, {10, 10}, {100, 80})",
     "Qry Data Item= ItemSelected= Query=", "Create();SetData();GetData();GetExtra(1);GetMaxLength();Destroy()"},
    {"TBrwSelect", "TBrwSelect():New(f, f, {10, 10}, {300, 200})", "Ds= Picture= Brw", "Create()"},
    {"TPgBrowse", "TPgBrowse():New(f, f, {10, 10}, {300, 200}):Create()", "Ds Query= Color= aColumn= aPicture=",
     "Refresh();RefreshAll();RefreshCurrent();ReLoad();PreView(\"select 1 as a\", \"red\");Destroy()"},
    {"TPgColBrowse", "TPgColBrowse():New(f, f, {10, 10}, {300, 200}):Create()", "Ds Query= aTra= aVar=",
     "SqlSet(\"select 1 as a\");TraSet({});VarSet({});ReLoad();Destroy()"},
    {"TDlgEdt", "TDlgEdt():New(, f)", "Items Result Panel BtnOk BtnOdustani Title=",
     "AddCtrl(\"a\", \"x\");Create();Item(1);OnKey(65);ShowModal(1)"},
    {"TLstSearch", "TLstSearch():New(f, f, {10, 10}, {240, 42}):Create()", "Query= Data Item Lista Dugme Tekst aTrs aVar",
     "SetData({{\"1\", \"jedan\"}});GetData();Search();Odaberi()"},
    // The edit dialog and its fields
    {"TDialogEdit", "TDialogEdit():New(, f)", "Mode= External= Items Aligned= Panel BtnOk BtnOdustani Title=",
     "AddCtrl(\"strNaziv\", \"abc\");Create();Item(1);ItemById(1);ItemByName(\"strNaziv\");IdByItem(1)"
     ";ValById(1);ValByName(\"strNaziv\");ShowModal(1);SetDisplayFocus();KillDisplayFocus();KeyBoard(65)"
     ";SetData(\"strNaziv\", \"x\");GetData()"},
    {"TStrSelect", "TStrSelect():New(f, f, {10, 10}, {100, 20}):Create()",
     "Parent Valid Picture= Length= DoValid= OnFocusIn= OnFocusOut= Cargo=",
     "SetPicture(\"@!\");SetData(\"x\");GetData();IsValid();SetInputFocus();KillInputFocus();Keyboard(65)"},
    {"TNumSelect", "TNumSelect():New(f, f, {10, 10}, {100, 20}):Create()",
     "Parent Valid Picture= Length= DoValid= OnFocusIn= OnFocusOut= Cargo=",
     "SetPicture(\"999.99\");SetData(1.5);GetData();IsValid();SetInputFocus();KillInputFocus();KeyBoard(65)"},
    {"TArrSelect", "TArrSelect():New(f, f, {10, 10}, {100, 80}):Create()",
     "Parent Data= Item Valid DoValid= OnFocusIn= OnFocusOut= Cargo=",
     "SetData(1);GetData();GetMaxLength();IsValid();SetInputFocus();KillInputFocus();Keyboard(65);Destroy()"},
    {"TQrySelect", "TQrySelect():New(f, f, {10, 10}, {100, 80}):Create()",
     "Parent Qry Data= Item ColNames= Valid DoValid= OnFocusIn= OnFocusOut= Cargo=",
     "SetData();GetData();GetMaxLength();IsValid();SetInputFocus();KillInputFocus();Keyboard(65);Destroy()"},
    {"TSelSelect", "TSelSelect():New(f, f, {10, 10}, {300, 20}):Create()",
     "Parent Picture= Structure Focus= Valid DoValid= OnFocusIn= OnFocusOut= TEdit TIcon TLabel Cargo=",
     "SetData(\"\");GetData();OnResize(320);IsValid();FocusIn(o:TEdit);FocusOut(o:TEdit);SetInputFocus()"
     ";Keyboard(65);Info()"},
    {"TEntSelect", "TEntSelect():New(f, f, {10, 10}, {300, 20}):Create()",
     "Data Parent Tip= Structure Focus= Valid DoValid= OnFocusIn= OnFocusOut= TEdit TIcon TLabel Cargo=",
     "GetTip();SetTip(\"N\");SetData(\"\");GetData();Search();OnResize(320);IsValid();FocusIn(o:TEdit)"
     ";FocusOut(o:TEdit);SetInputFocus();Keyboard(65);Info()"},
    // The database classes
    {"TPostGre", "oPg", "Handle ConnId Connected Pid Ip Version= Types= Tables= LastError= Result=",
     "Exec(\"select 1\");ErrorMessage();Host();Port();Db();User();Status();BackendPID();ServerVersion()"
     ";ProtocolVersion();EscapeString(\"a'b\");EscapeBytea(\"ab\");UnescapeBytea(\"ab\")"
     ";EscapeByteaConn(\"ab\");options()",
     false},
    {"TResult", "PGUSE(oPg, \"select 1 as a\")",
     "Handle resID curTuple connID rows cols message FieldNames FieldTypes",
     "fname(0);fnumber(\"a\");ftype(0);fmod(0);fsize(0);FieldValue(1);FieldGet(1);FieldBlock(\"a\")"
     ";GetFieldNames();getValue(0, 0);getLength(0, 0);getIsNULL(0, 0);binaryTuples();cmdStatus();cmdTuples()"
     ";oidValue();oidStatus();resultStatus();resStatus(2);resultErrorMessage();resultErrorField(0);escapeString(\"a\");exist();GetNoIVar(\"a\");Skip(1);GoTop()"
     ";GoTo(1);GoBottom();Eof();Bof();RecNo();Position();GoPosition(1);Get(1);GetData();Value(1);Block(1)"
     ";destroy()",
     false},
    {"TPgTable", "TPgTable():New(oPg, \"select 1 as a\"):Create()",
     "DB Query= Table= Idx= RegisterEvent= Data Rows",
     "Empty();ReFresh();GoTop();GoTo(1);GoBottom();Skip(1);Eof();Bof();RecNo();Position();GoPosition(1)"
     ";Get(\"a\");GetField(\"a\");GetData();GetRow();Block(1);ImgBlock(1);RowCount(\"1\");ColCount(\"1\");ColName(1)"
     ";ColPos(\"a\");Structure();IndexOn(\"a\", \"asc\");Seek(1);Found();Sum(\"1\");Count(\"1\");IsCreated();Skipper(1);GetNoIVar(\"a\");"
     "SetNoIVar(\"a\", 2);ReFreshCurrent();Zap();Destroy()",
     false},
};

Value run(const QString &block, const Value &o, const Value &f = Value())
{
    return runScript(block, o, f);
}

QPoint pointOf(const Value &v)
{
    return QPoint(v.at(0).toInt(), v.at(1).toInt());
}

QStringList split(const char *text, QChar sep)
{
    return QString::fromUtf8(text).split(sep, Qt::SkipEmptyParts);
}

} // namespace

class tst_Bindings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        setModalService(&m_modal);
        // The class functions register as their libraries load: these casts link both.
        QVERIFY(!objectOf<gui::TDialog>(Value()));
        QVERIFY(!objectOf<modina2::TDialogEdit>(Value()));
    }

    void cleanupTestCase() { setModalService(nullptr); }

    void everyMemberAndMethodAnswers_data()
    {
        QTest::addColumn<int>("row");
        for (size_t i = 0; i < std::size(kClasses); ++i)
            QTest::newRow(kClasses[i].name) << int(i);
        QTest::newRow("TMain") << -1;
    }

    void everyMemberAndMethodAnswers()
    {
        QFETCH(int, row);
        auto form = script::evaluate(QStringLiteral("TDialog():New(, , {10, 10}, {700, 500}):Create()"));
        QVERIFY(form && form->isObject());
        Value object;
        ClassCase c;
        std::unique_ptr<shell::TMain> main;
        if (row >= 0) {
            c = kClasses[row];
            auto make = script::compileBlock(QStringLiteral("{|f| %1}").arg(QString::fromUtf8(c.make)));
            QVERIFY(make);
            ErrorTrap trap;
            auto made = script::run(*make, std::array{*form});
            // An error a trap inside the script caught reaches here only as the run's own error.
            const QString why = trap.failed() ? trap.info().description
                                : made        ? QString()
                                              : made.error().message + u' ' + made.error().detail;
            QVERIFY2(made && !trap.failed(), qPrintable(why));
            object = *made;
        } else {
            c = {"TMain", "", "Anchor StatusBar StatInfo1 StatInfo2 ModalResult=",
                 "OnFormLoad();LoadMenu();LoadSubMenu(NIL, 0, \"x\");SetInfo()"};
            main = std::make_unique<shell::TMain>();
            object = objectValue(main.get());
        }
        QVERIFY(object.isObject());
        QCOMPARE(dynOf(object)->className(), QString::fromLatin1(c.name));

        QStringList touches;
        QStringList members = split(c.members, u' ');
        QStringList methods = split(c.methods, u';');
        if (c.window) {
            members += split(kWindowMembers, u' ');
            methods += split(kWindowMethods, u';');
        }
        for (QString m : members) {
            const bool writable = m.endsWith(u'=');
            m.remove(u'=');
            touches << QStringLiteral("o:%1").arg(m);
            if (writable)
                touches << QStringLiteral("o:%1 := o:%1").arg(m);
        }
        for (const QString &m : methods)
            touches << QStringLiteral("o:%1").arg(m);

        QStringList failures;
        for (const QString &t : touches) {
            auto block = script::compileBlock(QStringLiteral("{|o, f| %1}").arg(t));
            if (!block) {
                failures << t + QStringLiteral(": does not compile");
                continue;
            }
            // Modal runs (ShowModal, print and file dialogs, pick lists) end at once.
            m_modal.answer(2);
            ErrorTrap trap;
            (void)script::run(*block, std::array{object, *form});
            clearBreakRequest();
            if (trap.failed())
                failures << t + QStringLiteral(": ") + trap.info().description;
        }
        QVERIFY2(failures.isEmpty(), qPrintable(u'\n' + failures.join(u'\n')));
        callMethod(*form, u"Destroy");
    }

    // The main window's status lines, anchors and submenus by name.
    void mainWindowMembers()
    {
        shell::TMain main;
        const Value w = objectValue(&main);
        run(QStringLiteral("{|o| o:SetInfo(), o:StatusBar:SetCaption(\"Radna stanica\")}"), w);
        QCOMPARE(main.statusBar()->text(), QStringLiteral("Radna stanica"));
        QCOMPARE(run(QStringLiteral("{|o| Len(o:Anchor)}"), w).toInt(), 3);
        QCOMPARE(run(QStringLiteral("{|o| o:Anchor[3][1]:Caption}"), w).text(), QStringLiteral("Radna stanica"));
        QCOMPARE(run(QStringLiteral("{|o| o:Anchor[1][3][1]}"), w).text(), QStringLiteral("XR"));
        QCOMPARE(run(QStringLiteral("{|o| o:LoadSubMenu(NIL, 0, \"Glavni\"):Title}"), w).text(), QStringLiteral("Glavni"));
    }

    // The edit dialog made by name takes its owner, place, size and presentation parameters.
    void editDialogMadeByName()
    {
        const Value form = formValue();
        const Value d = run(QStringLiteral("{|o, f| TDialogEdit():New(, f, {100, 100}, {500, 300}, {{2, 2}})}"), Value(), form);
        auto *dialog = objectOf<modina2::TDialogEdit>(d);
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), widgetOf(form));
        QCOMPARE(pointOf(run(QStringLiteral("{|o| o:CurrentPos()}"), d)), QPoint(100, 100));
        QCOMPARE(pointOf(run(QStringLiteral("{|o| o:CurrentSize()}"), d)), QPoint(500, 300));
        QCOMPARE(dialog->palette().color(QPalette::WindowText), gui::platformColor(gui::clr::Red));
        QCOMPARE(run(QStringLiteral("{|o| o:BtnOk:Caption}"), d).text(), QStringLiteral("Ok"));
        QCOMPARE(run(QStringLiteral("{|o| o:BtnOdustani:Caption}"), d).text(), QStringLiteral("Odustani"));
        QCOMPARE(run(QStringLiteral("{|o| o:Panel:ClassName()}"), d).text(), QStringLiteral("TBoxRecessed"));
        callMethod(form, u"Destroy");
    }

    // The fields keep the place, size, parameters and visibility New gives them; the
    // selectors keep their own size until SetSize.
    void fieldsKeepTheirPlace_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QPoint>("size");
        for (const char *c : {"TStrSelect", "TNumSelect", "TArrSelect", "TQrySelect"})
            QTest::newRow(c) << QString::fromLatin1(c) << QPoint(120, 22);
        for (const char *c : {"TSelSelect", "TEntSelect"})
            QTest::newRow(c) << QString::fromLatin1(c) << QPoint(400, 20);
    }

    void fieldsKeepTheirPlace()
    {
        QFETCH(QString, cls);
        QFETCH(QPoint, size);
        const Value form = formValue();
        const Value o = run(QStringLiteral("{|o, f| %1():New(f, f, {20, 30}, {120, 22}, {{2, 2}}, .F.)}").arg(cls),
                            Value(), form);
        QWidget *w = widgetOf(o);
        QVERIFY(w);
        QCOMPARE(pointOf(run(QStringLiteral("{|o| o:CurrentPos()}"), o)), QPoint(20, 30));
        QCOMPARE(pointOf(run(QStringLiteral("{|o| o:CurrentSize()}"), o)), size);
        QVERIFY(w->isHidden());
        QCOMPARE(w->palette().color(QPalette::WindowText), gui::platformColor(gui::clr::Red));
        run(QStringLiteral("{|o| o:Create(), o:SetPos({5, 6}), o:SetSize({320, 20}), o:Show()}"), o);
        QCOMPARE(pointOf(run(QStringLiteral("{|o| o:CurrentPos()}"), o)), QPoint(5, 6));
        QCOMPARE(pointOf(run(QStringLiteral("{|o| o:CurrentSize()}"), o)), QPoint(320, 20));
        QVERIFY(!w->isHidden());
        callMethod(form, u"Destroy");
    }

    // The entity selector's record keeps "ID:" in Data:Sifra; its parts, search picture and
    // Info window as scripts reach them. Bank codes are three digits, as in account numbers.
    void entitySelector()
    {
        QVERIFY(run(QStringLiteral("{|| PGEXEC(oPg, \"insert into root.banke (sifra, naziv) values ('999', 'Test banka')\")}"),
                    Value()).logical());
        const Value form = formValue();
        const Value e = run(QStringLiteral("{|o, f| TEntSelect():New(f, f, {10, 10}, {300, 20}):Create()}"), Value(), form);
        auto *sel = objectOf<modina2::TEntSelect>(e);
        QVERIFY(sel);
        run(QStringLiteral("{|o| o:Tip := \"B\", o:SetData(\"999\")}"), e);
        QCOMPARE(run(QStringLiteral("{|o| o:Data:Sifra}"), e).text(), QStringLiteral("ID:999"));
        QCOMPARE(run(QStringLiteral("{|o| o:Sifra}"), e).text(), QStringLiteral("999"));
        QCOMPARE(run(QStringLiteral("{|o| o:GetData():Sifra}"), e).text(), QStringLiteral("999"));
        QCOMPARE(run(QStringLiteral("{|o| AllTrim(o:TLabel:Caption)}"), e).text().contains(QStringLiteral("Test banka")), true);
        QVERIFY(run(QStringLiteral("{|o| o:TEdit:Caption}"), e).text().contains(QStringLiteral("999")));
        QCOMPARE(run(QStringLiteral("{|o| o:TIcon:ClassName()}"), e).text(), QStringLiteral("XbpStatic"));
        QCOMPARE(sel->searchButton()->icon().pixmap(16).toImage(), gui::icon(12).pixmap(16).toImage());
        run(QStringLiteral("{|o| o:Focus := .F.}"), e);
        QVERIFY(!run(QStringLiteral("{|o| o:Focus}"), e).logical());

        // Info: a grid without sizable columns or footers; the focus comes back.
        widgetOf(form)->show();
        widgetOf(form)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(widgetOf(form)));
        sel->codeEdit()->setFocus();
        QTRY_VERIFY(sel->codeEdit()->hasFocus());
        bool sizeCols = true, footter = true;
        ScriptedModalService modal;
        setModalService(&modal);
        modal.act([&](ModalRequest &r) {
            if (auto *grid = r.dialog ? r.dialog->findChild<TDsBrowse *>() : nullptr) {
                sizeCols = grid->sizeCols;
                footter = grid->footter;
            }
            QMetaObject::invokeMethod(r.dialog, "close", Qt::QueuedConnection);
        });
        run(QStringLiteral("{|o| o:Info()}"), e);
        setModalService(&m_modal);
        QVERIFY(modal.failures().isEmpty());
        QVERIFY(!sizeCols);
        QVERIFY(!footter);
        QTRY_VERIFY(sel->codeEdit()->hasFocus());
        callMethod(form, u"Destroy");
    }

    // The query list's own Data and ColNames are members; other names are query parameters.
    void queryListMembers()
    {
        const Value form = formValue();
        const Value q = run(QStringLiteral("{|o, f| TQrySelect():New(f, f, {10, 10}, {100, 80}):Create()}"), Value(), form);
        run(QStringLiteral("{|o| o:Data := {{\"a\", 1, {1}}}, o:ColNames := {\"naziv\", \"sifra\"}, o:Klijent := \"001\"}"), q);
        QCOMPARE(run(QStringLiteral("{|o| o:Data[1][1]}"), q).text(), QStringLiteral("a"));
        QCOMPARE(run(QStringLiteral("{|o| Len(o:ColNames)}"), q).toInt(), 2);
        QVERIFY(run(QStringLiteral("{|o| o:Qry:ColNames}"), q).isNil());
        QVERIFY(run(QStringLiteral("{|o| o:Qry:Data}"), q).isNil());
        QCOMPARE(run(QStringLiteral("{|o| o:Qry:Klijent}"), q).text(), QStringLiteral("001"));
        callMethod(form, u"Destroy");
    }

    void collationTable()
    {
        // Linked in with the start-up records the program registers.
        volatile auto keep = &shell::appInit;
        (void)keep;
        const Value w = run(QStringLiteral("{|| COLAT852()}"), Value());
        QCOMPARE(w.size(), 256);
        for (int c : {65, 97, 0xAC, 0x9F})
            QCOMPARE(w.at(c).toInt(), int(colat852Weights()[size_t(c)]));
    }

    // Create with the six window arguments, the footer's default height, Destroy clearing.
    void gridCreateAndDestroy()
    {
        const Value form = formValue();
        const Value g = run(QStringLiteral("{|o, f| TDsBrowse():New(f, f, {10, 10}, {300, 200}, , .T.)}"), Value(), form);
        run(QStringLiteral("{|o| o:DataSet := TPgTable():New(oPg, \"select 1 as a, 'x'::text as b\"), "
                           "o:Create(, , {20, 25}, {320, 210})}"),
            g);
        auto *grid = objectOf<TDsBrowse>(g);
        QVERIFY(grid && grid->isCreated());
        QCOMPARE(pointOf(run(QStringLiteral("{|o| o:CurrentPos()}"), g)), QPoint(20, 25));
        QCOMPARE(pointOf(run(QStringLiteral("{|o| o:CurrentSize()}"), g)), QPoint(320, 210));
        QVERIFY(grid->view()->footer());
        QCOMPARE(grid->view()->footer()->sizeHint().height(), 34);
        QCOMPARE(run(QStringLiteral("{|o| Len(o:aColorSchema)}"), g).toInt(), 10);
        run(QStringLiteral("{|o| o:Destroy()}"), g);
        QVERIFY(run(QStringLiteral("{|o| o:DataSet}"), g).isNil());
        QCOMPARE(run(QStringLiteral("{|o| Len(o:ColNames)}"), g).toInt(), 0);
        QVERIFY(!grid->isCreated() && grid->isHidden());
        callMethod(form, u"Destroy");
    }

private:
    Value formValue()
    {
        auto form = script::evaluate(QStringLiteral("TDialog():New(, , {10, 10}, {700, 500}):Create()"));
        return form ? *form : Value();
    }

    test::TestDatabase m_db;
    ScriptedModalService m_modal;
};

ZPV_WEBENGINE_TEST_MAIN(tst_Bindings)
#include "tst_bindings.moc"
