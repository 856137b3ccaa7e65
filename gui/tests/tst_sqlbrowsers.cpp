#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/gradient.h"
#include "gui/gridmodel.h"
#include "gui/tarlistbox.h"
#include "gui/tdatepicker.h"
#include "gui/tdlgedt.h"
#include "gui/tdslistbox.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "gui/tlstsearch.h"
#include "gui/tpgbrowse.h"
#include "gui/tpgcolbrowse.h"
#include "platform/codeblock.h"
#include "platform/functionregistry.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"

#include "gui/testsupport/windowtest.h"
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace zpv;
using namespace zpv::test;
using namespace zpv::gui;

// The list box, the SQL grid, the name-value grid, the search list and the quick record
// editor against the real server, used as a form and a user use them.
class tst_SqlBrowsers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listBoxLoadsAndChooses();
    void listBoxParametersStayLiterals();
    void listBoxUserPickAndFailedQuery();
    void listBoxByName();
    void listBoxPlatformMembers_data();
    void listBoxPlatformMembers();

    void sqlGridDefaults();
    void sqlGridColumns_data();
    void sqlGridColumns();
    void sqlGridReloadsAndCloses();

    void nameValueTexts();
    void nameValueTemplates();
    void nameValuePairsAndSetters();

    void searchTemplate_data();
    void searchTemplate();
    void searchArray();

    void editorLayout();
    void editorConfirmAndCancel();

private:
    QStringList headers(QAbstractItemModel *m) const;
    QStringList column(QAbstractItemModel *m, int c) const;

    test::TestDatabase m_db;
    ScriptedModalService m_modal;
    QWidget *m_form = nullptr;
};

void tst_SqlBrowsers::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
}

void tst_SqlBrowsers::init()
{
    m_modal = ScriptedModalService();
    setModalService(&m_modal);
    m_form = new QWidget;
    m_form->resize(640, 400);
    m_form->show();
}

void tst_SqlBrowsers::cleanup()
{
    delete m_form;
    QVERIFY2(m_modal.failures().isEmpty(), qPrintable(m_modal.failures().join(u'\n')));
    setModalService(nullptr);
}

QStringList tst_SqlBrowsers::headers(QAbstractItemModel *m) const
{
    QStringList out;
    for (int i = 0; i < m->columnCount(); ++i)
        out << m->headerData(i, Qt::Horizontal).toString();
    return out;
}

QStringList tst_SqlBrowsers::column(QAbstractItemModel *m, int c) const
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    return out;
}

// --- data list box ---

void tst_SqlBrowsers::listBoxLoadsAndChooses()
{
    auto *lb = new TDsListBox(m_form);
    // The form builds the text line by line through the member, in any case.
    QVERIFY(lb->setMember(u"query", Value("select naziv||' '||sifra as naziv, sifra, naziv as ime\r\n")));
    Value text = member(objectValue(lb), u"QUERY");
    lb->setMember(u"Query", Value(text.text() + "from adr_drzave order by naziv;\r\n"));

    lb->setData(Value());
    QCOMPARE(lb->item(), 1);
    QCOMPARE(lb->getData().text(), "070");
    QCOMPARE(lb->currentText(), "Bosna i Hercegovina 070");
    QCOMPARE(lb->count(), 6);
    QCOMPARE(lb->getMaxLength(), 23);

    struct Case
    {
        Value code;
        bool reload;
        int item;
        QString extra;
    };
    const Case cases[] = {
        {Value("191"), true, 3, "Hrvatska"},
        {Value("19"), true, 0, ""},      // a char(3) code is found only in full
        {Value(191), true, 0, ""},       // a number is not the text code
        {Value("688"), false, 6, "Srbija"},
        {Value(), false, 1, "Bosna i Hercegovina"},
    };
    for (const Case &c : cases) {
        lb->setData(c.code, c.reload);
        QCOMPARE(lb->item(), c.item);
        QCOMPARE(lb->getExtra(1).text(), c.extra);
        QVERIFY(lb->getExtra(2).isNil());
        if (c.item == 0)
            QVERIFY(lb->getData().isNil());
    }

    // Without a reload no query runs: a new row shows only after the next reload.
    QVERIFY(exec("insert into adr_drzave values ('008', 'Albanija');"));
    lb->setData(Value("008"), false);
    QCOMPARE(lb->item(), 0);
    lb->setData(Value("008"));
    QCOMPARE(lb->item(), 1);
    QCOMPARE(lb->currentText(), "Albanija 008");
    QVERIFY(exec("delete from adr_drzave where sifra='008';"));

    // Two columns give every entry an empty list of extras.
    lb->setMember(u"Query", Value("select naziv, sifra from adr_drzave order by sifra;"));
    lb->setData(Value("070"));
    QCOMPARE(lb->data().at(0).at(2).size(), 0);
    QVERIFY(lb->getExtra(1).isNil());
}

void tst_SqlBrowsers::listBoxParametersStayLiterals()
{
    auto *lb = new TDsListBox(m_form);
    lb->setMember(u"Query", Value("select naziv, sifra from adr_drzave where sifra <> $DRZAVA order by sifra;"));
    lb->setMember(u"Drzava", Value("688"));
    QVERIFY(member(objectValue(lb), u"Result").text().contains("<> '688'"));
    lb->setData(Value());
    QCOMPARE(lb->count(), 5);
    lb->setMember(u"drzava", Value("x' or sifra='688"));
    lb->setData(Value());
    QCOMPARE(lb->count(), 6);
    QCOMPARE(member(objectValue(lb), u"Drzava").text(), "x' or sifra='688");
}

void tst_SqlBrowsers::listBoxPlatformMembers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Value>("value");
    QTest::newRow("no tab stop") << "TabStop" << Value(false);
    QTest::newRow("tab stop, any case") << "tabstop" << Value(true);
    QTest::newRow("tool tip") << "ToolTipText" << Value("Izaberite drzavu");
}

// The form's platform settings reach the control and never become query parameters.
void tst_SqlBrowsers::listBoxPlatformMembers()
{
    QFETCH(QString, name);
    QFETCH(Value, value);
    auto *lb = new TDsListBox(m_form);
    const Value self = objectValue(lb);
    lb->setMember(u"Query", Value("select naziv, sifra from adr_drzave order by sifra;"));
    if (value.isLogical())
        lb->setFocusPolicy(value.logical() ? Qt::NoFocus : Qt::StrongFocus);
    QVERIFY(lb->setMember(name, value));
    QVERIFY(member(lb->qry(), name).isNil());
    QCOMPARE(member(self, name).toDisplayString(), value.toDisplayString());
    if (value.isLogical())
        QCOMPARE(lb->focusPolicy() != Qt::NoFocus, value.logical());
    else
        QCOMPARE(lb->toolTip(), value.text());
    lb->setData(Value("191"));
    QCOMPARE(lb->getData().text(), "191");
    // The platform's window calls reach it as well.
    callMethod(self, u"Disable");
    QVERIFY(!lb->isEnabled());
}

void tst_SqlBrowsers::listBoxUserPickAndFailedQuery()
{
    auto *lb = new TDsListBox(m_form);
    lb->setMember(u"Query", Value("select naziv, sifra from adr_drzave order by sifra;"));
    lb->setData(Value());
    int calls = 0;
    Value third;
    lb->setItemSelected(makeBlock([&](std::span<const Value> a) {
        ++calls;
        third = a.size() > 2 ? a[2] : Value();
        return Value();
    }));
    lb->setFocus();
    lb->showPopup();
    QAbstractItemView *popup = lb->view();
    QTRY_VERIFY(popup->isVisible());
    popup->setCurrentIndex(lb->model()->index(2, 0));
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(lb->item(), 3);
    QCOMPARE(lb->getData().text(), "499");
    QCOMPARE(calls, 1);
    QVERIFY(third.isObject());

    // A statement the server refuses: its message, then an empty list and nothing chosen.
    m_modal.answer(1);
    lb->setMember(u"Query", Value("select naziv, sifra from nema_tabele;"));
    lb->setData(Value("499"));
    QCOMPARE(m_modal.seen().size(), 1);
    QCOMPARE(lb->count(), 0);
    QCOMPARE(lb->item(), 0);
    QVERIFY(lb->getData().isNil());
    QVERIFY(lb->getExtra(1).isNil());
    QCOMPARE(lb->getMaxLength(), 0);
}

void tst_SqlBrowsers::listBoxByName()
{
    const NativeFunction fn = FunctionRegistry::find(u"MODINA", u"TDSLISTBOX");
    QVERIFY(fn);
    const Value cls = callNative(fn, {});
    const Value lb = callMethod(cls, u"New",
                                std::vector<Value>{Value(), Value(), Value::list(10, 10),
                                                   Value::list(200, 200)});
    QVERIFY(lb.isObject());
    setMember(lb, u"Query", Value("select naziv, sifra from adr_drzave where sifra = $S;"));
    setMember(lb, u"S", Value("191"));
    callMethod(lb, u"SetData", std::vector<Value>{});
    QCOMPARE(callMethod(lb, u"GetData").text(), "191");
    QCOMPARE(callMethod(lb, u"GetMaxLength").toInt(), 8);
    callMethod(lb, u"Destroy");
    QVERIFY(member(lb, u"Qry").isNil());
}

// --- SQL grid ---

void tst_SqlBrowsers::sqlGridDefaults()
{
    auto *grid = new TPgBrowse(m_form);
    grid->create();
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(headers(grid->model()), QStringList{"_"});
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(column(grid->model(), 0), QStringList{" "});
    QCOMPARE(grid->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(200, 200, 200));
    QCOMPARE(grid->palette().color(QPalette::Highlight), QColor(128, 128, 128));
    QVERIFY(grid->isVisible());
}

void tst_SqlBrowsers::sqlGridColumns_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QColor>("cursor");
    QTest::addColumn<QColor>("even");
    QTest::addColumn<QColor>("odd");
    QTest::newRow("red") << "red" << QColor(255, 128, 128) << QColor(255, 200, 200) << QColor(255, 220, 220);
    QTest::newRow("capital letter is grey") << "Red" << QColor(128, 128, 128) << QColor(200, 200, 200)
                                            << QColor(220, 220, 220);
    QTest::newRow("cyan") << "cyan" << QColor(128, 255, 255) << QColor(200, 255, 255) << QColor(220, 255, 255);
    QTest::newRow("yellow") << "yellow" << QColor(255, 255, 128) << QColor(255, 255, 200) << QColor(255, 255, 220);
}

void tst_SqlBrowsers::sqlGridColumns()
{
    QFETCH(QString, colour);
    QFETCH(QColor, cursor);
    QFETCH(QColor, even);
    QFETCH(QColor, odd);
    auto *grid = new TPgBrowse(m_form);
    grid->setGeometry(0, 0, 600, 300);
    grid->query = Value("select 1234.5::numeric(10,2) as iznos, 'abc'::char(5) as naziv, "
                        "g::int4 as kol_ulaz from generate_series(1, 3) g;");
    grid->color = colour;
    grid->aPicture = Value::list("9999999.99", "XXXXXXXXXX", "9999999999");
    grid->create();
    GridModel *m = grid->gridModel();
    QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Numeric titles are padded on the left, all others on the right; only _numeric is right.
    QCOMPARE(headers(m), QStringList({"     Iznos", "Naziv     ", "Kol_ulaz  "}));
    QCOMPARE(m->index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
    QCOMPARE(m->index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, 0);
    QCOMPARE(m->index(0, 0).data().toString(), "   1234.50");
    QCOMPARE(grid->aColumn().size(), 3);
    QCOMPARE(grid->aColumn().at(2).text(), "kol_ulaz");
    QCOMPARE(grid->palette().color(QPalette::Highlight), cursor);
    QCOMPARE(m->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), even);
    QCOMPARE(m->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), odd);
    QCOMPARE(m->index(2, 1).data(Qt::BackgroundRole).value<QColor>(), even);
    QCOMPARE(grid->columnWidth(0), 10 * grid->fontMetrics().averageCharWidth() + 8);

    // The cursor bar moves the result's row.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(callMethod(grid->ds(), u"RecNo").toInt(), 1);
    QCOMPARE(member(grid->ds(), u"kol_ulaz").toInt(), 2);
}

void tst_SqlBrowsers::sqlGridReloadsAndCloses()
{
    auto *grid = new TPgBrowse(m_form);
    grid->query = Value("select sifra, naziv from adr_drzave order by sifra;");
    grid->create();
    const auto first = std::dynamic_pointer_cast<TResult>(grid->ds().object());
    QVERIFY(first && !first->isDestroyed());
    QCOMPARE(grid->model()->rowCount(), 6);

    // A new colour with no statement runs the same statement again; a column list selects
    // nothing: every field of the result is shown.
    grid->preView(Value(), Value("green"), Value::list("naziv"), Value());
    QVERIFY(first->isDestroyed());
    QCOMPARE(headers(grid->model()), QStringList({"Sifra", "Naziv"}));
    QCOMPARE(grid->aColumn().size(), 2);
    QCOMPARE(grid->palette().color(QPalette::Highlight), QColor(128, 255, 128));

    // A query object, then a statement the server refuses: no columns at all.
    const Value q = TQuery::newObject();
    setMember(q, u"Query", Value("select naziv from adr_drzave where sifra = $S;"));
    setMember(q, u"S", Value("070"));
    grid->preView(q, Value(), Value(), Value());
    QCOMPARE(column(grid->model(), 0), QStringList{"Bosna i Hercegovina"});
    m_modal.answer(1);
    grid->preView(Value("select * from nema_tabele;"), Value(), Value(), Value());
    QCOMPARE(grid->model()->columnCount(), 0);
    QCOMPARE(grid->model()->rowCount(), 0);

    // Refresh does nothing; Destroy closes the result that is held.
    Value ignored;
    grid->callMethod(u"Refresh", {}, ignored);
    const auto last = std::dynamic_pointer_cast<TResult>(grid->ds().object());
    grid->destroyBrowse();
    QVERIFY(last->isDestroyed());
}

// --- name-value grid ---

void tst_SqlBrowsers::nameValueTexts()
{
    auto *grid = new TPgColBrowse(m_form);
    grid->create();
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(headers(grid->model()), QStringList({"Naziv", "Vrednost"}));
    QCOMPARE(column(grid->model(), 0), QStringList{""});

    grid->sqlSet(Value("select 1234.5::numeric as \"Iznos\", 42 as kol, true as da, false as ne, "
                       "null::bool as nista, '  x  '::text as t, '2024-01-31'::date as d, "
                       "'v'::varchar as v, null::numeric as prazno, -1234567.891::float8 as f "
                       "from generate_series(1, 3);"));
    grid->reLoad();
    QCOMPARE(column(grid->model(), 0),
             QStringList({"Iznos", "kol", "da", "ne", "nista", "t", "d", "v", "prazno", "f"}));
    QCOMPARE(column(grid->model(), 1),
             QStringList({"      1,234.50", "       42", "D", "N", "N", "x", "31.01.2024", "v", "          0.00",
                          " -1,234,567.89"}));
    QCOMPARE(grid->ds().size(), 10);

    // Nothing found, or a statement the server refuses: one empty line.
    grid->sqlSet(Value("select 1 as a where false;"));
    grid->reLoad();
    QCOMPARE(column(grid->model(), 0), QStringList{""});
    m_modal.answer(1);
    grid->sqlSet(Value("select * from nema_tabele;"));
    grid->reLoad();
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(column(grid->model(), 1), QStringList{""});
}

void tst_SqlBrowsers::nameValueTemplates()
{
    auto *grid = new TPgColBrowse(m_form);
    grid->create();
    // Twelve values: Var01..Var12 are filled, and a Var1 written without the zero is not.
    ValueList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.push_back(Value(i));
    grid->sqlSet(Value("select Var01 as a, Var12 as b, 'Var1' as c from Trans1 where sifra = Var02::text;"));
    grid->traSet(Value::list("(select '2'::text as sifra) x"));
    grid->varSet(Value::array(twelve));
    grid->reLoad();
    QCOMPARE(column(grid->model(), 1), QStringList({"        1", "       12", "Var1"}));
    QCOMPARE(grid->query().text().left(17), "select Var01 as a");

    // The template survives: two loads with different values show two records.
    grid->sqlSet(Value("select naziv from adr_drzave where sifra = Var1;"));
    grid->traSet(Value::array());
    grid->varSet(Value::list("688"));
    grid->reLoad();
    QCOMPARE(column(grid->model(), 1), QStringList{"Srbija"});
    grid->varSet(Value::list("191' or '1'='1"));
    grid->reLoad();
    QCOMPARE(column(grid->model(), 1), QStringList{""}); // one literal, no row
    grid->varSet(Value::list("191"));
    grid->reLoad();
    QCOMPARE(column(grid->model(), 1), QStringList{"Hrvatska"});
}

void tst_SqlBrowsers::nameValuePairsAndSetters()
{
    auto *grid = new TPgColBrowse(m_form);
    grid->create();
    grid->sqlSet(Value("select 'a'::text as x;"));
    grid->reLoad();
    QCOMPARE(column(grid->model(), 1), QStringList{"a"});

    // Setters alone change nothing on screen.
    grid->sqlSet(Value("select 'b'::text as x;"));
    grid->varSet(Value::list(1));
    QCOMPARE(column(grid->model(), 1), QStringList{"a"});

    // Pairs are shown as they are, and are the very array the form gave.
    const Value pairs = Value::list(Value::list("Ime", "Ana"), Value::list("Iznos", 12.5));
    grid->sqlSet(pairs);
    grid->reLoad();
    QCOMPARE(column(grid->model(), 0), QStringList({"Ime", "Iznos"}));
    QCOMPARE(column(grid->model(), 1), QStringList({"Ana", "12.5"}));
    QVERIFY(grid->ds().identical(pairs));

    if (!qEnvironmentVariableIsEmpty("ZPV_SCREENSHOT_DIR")) {
        grid->sqlSet(Value("select sifra, naziv, pib, adresa, mesto, status, pp_datum, oid from "
                           "partneri where sifra = Var1;"));
        grid->varSet(Value::list("00003"));
        grid->reLoad();
        grid->resize(360, 220);
        test::saveScreenshot(grid, QStringLiteral("naziv-vrednost"));
    }
}

// --- search list ---

void tst_SqlBrowsers::searchTemplate_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<Value>("vars");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("names");
    const QString byName = "select sifra, naziv from partneri where naziv ilike '%'||Var1||'%' order by sifra;";
    QTest::newRow("two rows") << byName << Value() << "alfa" << QStringList{"Alfa d.o.o.", "Alfa Promet"};
    QTest::newRow("quote in the text") << byName << Value() << "O'B" << QStringList{"O'Brien trade"};
    QTest::newRow("placeholder in the text") << byName << Value::list("x") << "Var2" << QStringList{};
    QTest::newRow("nothing found") << byName << Value() << "nema" << QStringList{};
    QTest::newRow("ten values") << "select sifra, naziv from partneri where sifra = Var01 or sifra = Var10 "
                                   "order by sifra;"
                                << Value::list("a", "b", "c", "d", "e", "f", "g", "h", "00016")
                                << "00002" << QStringList{"Alfa Promet", "Đurđevak"};
    QTest::newRow("fragment") << "select sifra, naziv from Trans1 where naziv ilike Var1||'%';"
                              << Value() << "Čač" << QStringList{"Čačanska pekara"};
}

void tst_SqlBrowsers::searchTemplate()
{
    QFETCH(QString, sql);
    QFETCH(Value, vars);
    QFETCH(QString, typed);
    QFETCH(QStringList, names);
    auto *s = new TLstSearch(m_form);
    s->setData(Value(sql), Value::list("partneri"), vars);
    QCOMPARE(s->lista()->count(), 0);
    s->lista()->setFocus();
    // Typed as a user types; letters beyond Latin-1 go in as an input method would put them.
    bool latin1 = true;
    for (QChar c : typed)
        latin1 = latin1 && c.unicode() < 128;
    if (latin1)
        QTest::keyClicks(s->lista()->lineEdit(), typed);
    else
        s->lista()->lineEdit()->insert(typed);
    QTest::keyClick(s->lista()->lineEdit(), Qt::Key_Return);
    QStringList shown;
    for (int i = 0; i < s->lista()->count(); ++i)
        shown << s->lista()->itemText(i);
    QCOMPARE(shown, names);
    if (names.isEmpty()) {
        QCOMPARE(s->item(), 0);
        QVERIFY(s->getData().isNil());
        QCOMPARE(s->tekst()->caption(), "");
    } else {
        // The first row is chosen at once.
        QCOMPARE(s->item(), 1);
        QVERIFY(s->tekst()->caption().endsWith("-" + names[0]));
        QCOMPARE(s->getData().text(), s->tekst()->caption().left(5));
    }
    QCOMPARE(member(objectValue(s), u"Query").text(), sql);
}

void tst_SqlBrowsers::searchArray()
{
    auto *s = new TLstSearch(m_form);
    placeChild(s, QPoint(10, 10), QSize(240, 42));
    QCOMPARE(platformPos(s->lista()).y() + s->lista()->height(), 28); // level with the button
    QVERIFY(s->getData().isNil());
    s->setData(Value::list(Value::list("AB", "Prvi  "), Value::list("X1", " Drugi ab ")));
    QCOMPARE(s->lista()->itemText(1), " Drugi ab"); // only trailing blanks cut in the list
    QCOMPARE(s->data().at(1).at(1).text(), "X1-Drugi ab");

    struct Case
    {
        QString typed;
        int item;
        QString caption;
    };
    const Case cases[] = {{"ab", 1, "AB-Prvi"}, {"drugi", 2, "X1-Drugi ab"}, {"X1", 2, "X1-Drugi ab"},
                          {"nema", 0, ""},      {"   ", 0, ""}};
    for (const Case &c : cases) {
        s->lista()->setEditText(c.typed);
        QCOMPARE(s->search(), c.item > 0);
        QCOMPARE(s->item(), c.item);
        QCOMPARE(s->tekst()->caption(), c.caption);
    }

    // A click on "?" searches; a pick in the list chooses by the picked name.
    s->lista()->setEditText("prvi");
    Q_EMIT s->dugme()->activated(QPoint());
    QCOMPARE(s->item(), 1);
    s->lista()->showPopup();
    QTRY_VERIFY(s->lista()->view()->isVisible());
    s->lista()->view()->setCurrentIndex(s->lista()->model()->index(1, 0));
    QTest::keyClick(s->lista()->view(), Qt::Key_Return);
    QCOMPARE(s->item(), 2);
    QCOMPARE(s->getData().text(), "X1");

    // A new source empties the choice and leaves the panel's text.
    s->setData(Value::list(Value::list("Z", "Treci")));
    QVERIFY(s->getData().isNil());
    QCOMPARE(s->tekst()->caption(), "X1-Drugi ab");
}

// --- quick record editor ---

void tst_SqlBrowsers::editorLayout()
{
    TDlgEdt dlg;
    const Value valid = makeBlock([](std::span<const Value>) { return Value(true); });
    const Value q = TQuery::newObject();
    setMember(q, u"Query", Value("select naziv, sifra from adr_drzave where sifra <> $S order by sifra;"));
    setMember(q, u"S", Value("688"));
    QVERIFY(dlg.addCtrl("naziv", Value("abc")));
    QVERIFY(dlg.addCtrl("iznos", Value(12.5), {}, Value("Iznos"), Value("Iznos u dinarima")));
    QVERIFY(dlg.addCtrl("datum", Value(QDate(2024, 1, 31)), {}, {}, {}, {}, {}, valid));
    QVERIFY(dlg.addCtrl("aktivan", Value(true)));
    QVERIFY(dlg.addCtrl("vrsta", Value(2), Value::list(Value::list("Prva", 1), Value::list("Druga vrsta", 2))));
    QVERIFY(dlg.addCtrl("drzava", Value("191"), q));
    QVERIFY(!dlg.addCtrl("blok", valid)); // no control for a block
    setMember(q, u"S", Value("191")); // the list took a copy of the parameters
    dlg.create();
    QCOMPARE(dlg.count(), 6);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    const int w = dlg.charWidth();
    QCOMPARE(dlg.label(1)->text(), "naziv");
    QCOMPARE(dlg.label(2)->text(), "Iznos");
    QCOMPARE(dlg.label(3)->text(), "datum *");
    QCOMPARE(dlg.item(2)->toolTip(), "Iznos u dinarima");
    QCOMPARE(dlg.item(1)->toolTip(), "naziv");
    QCOMPARE(platformPos(dlg.label(1)), QPoint(4, 5 * 24 + 4));
    QCOMPARE(platformPos(dlg.label(6)), QPoint(4, 4));
    QCOMPARE(platformPos(dlg.item(1)), QPoint(112, 5 * 24 + 4));
    QCOMPARE(dlg.item(1)->width(), 3 * w + 8);
    QCOMPARE(dlg.item(2)->width(), 14 * w + 8);
    QCOMPARE(dlg.item(3)->width(), 10 * w + 24);
    QCOMPARE(dlg.item(4)->width(), 20);
    QCOMPARE(dlg.item(5)->width(), 11 * w + 24);
    QCOMPARE(dlg.item(6)->width(), 19 * w + 24); // "Bosna i Hercegovina"
    QCOMPARE(dlg.panel()->size(), QSize(120 + 30 * w + 4, 6 * 24 + 4));
    QCOMPARE(outerSize(&dlg), QSize(120 + 30 * w + 4 + 20, 6 * 24 + 76));
    QVERIFY(dlg.item(7) == nullptr && dlg.item(0) == nullptr);

    // The initial values are shown.
    QCOMPARE(static_cast<TEditString *>(dlg.item(1))->getData().text(), "abc");
    QCOMPARE(static_cast<TArListBox *>(dlg.item(5))->getData().toInt(), 2);
    QCOMPARE(static_cast<TDsListBox *>(dlg.item(6))->getData().text(), "191");
    QCOMPARE(static_cast<TDsListBox *>(dlg.item(6))->count(), 5);
}

void tst_SqlBrowsers::editorConfirmAndCancel()
{
    TDlgEdt dlg;
    dlg.addCtrl("naziv", Value("     "));
    dlg.addCtrl("iznos", Value(1.5));
    dlg.addCtrl("aktivan", Value(false));
    dlg.addCtrl("vrsta", Value(7), Value::list(Value::list("Prva", 1), Value::list("Druga", 2)));
    dlg.addCtrl("NAZIV", Value("x")); // the later field of one name wins
    dlg.create();
    QVERIFY(static_cast<TArListBox *>(dlg.item(4))->getData().isNil());

    m_modal.act([&](ModalRequest &r) {
        QVERIFY(r.dialog.data() == &dlg);
        QCOMPARE(dlg.focusWidget(), dlg.item(2)); // the field asked for
        QTest::keyClicks(dlg.item(1), "Ana");
        static_cast<QCheckBox *>(dlg.item(3))->setChecked(true);
        QTest::mouseClick(dlg.btnOk(), Qt::LeftButton);
    });
    QVERIFY(dlg.showModalRun(2));
    TType *rec = TType::from(dlg.result());
    QCOMPARE(rec->get(u"naziv").text(), "x");
    QCOMPARE(rec->get(u"iznos").number(), 1.5);
    QCOMPARE(rec->get(u"aktivan").logical(), true);
    QVERIFY(rec->exist(u"vrsta") && rec->get(u"vrsta").isNil());
    QCOMPARE(rec->count(), 4);

    // Esc cancels and keeps what the last confirmation left.
    m_modal.act([&](ModalRequest &) {
        QTest::keyClicks(dlg.item(1), "Zoran");
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Escape);
    });
    QVERIFY(!dlg.showModalRun(99));
    QCOMPARE(TType::from(dlg.result())->get(u"naziv").text(), "x");
}

QTEST_MAIN(tst_SqlBrowsers)
#include "tst_sqlbrowsers.moc"
