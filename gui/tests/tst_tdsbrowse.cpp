#include "memorycursor.h"

#include "gui/arkon/clipboard.h"
#include "gui/gridmodel.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "platform/codeblock.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/modalservice.h"

#include "gui/testsupport/windowtest.h"
#include <QAbstractItemModelTester>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace zpv;
using namespace zpv::gui;
using zpv::test::MemoryCursor;

class tst_TDsBrowse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void hidesIdentityFields();
    void modelFollowsChanges();
    void stripesFollowDisplayPosition();
    void headingClicksSort_data();
    void headingClicksSort();
    void navigationKeysMoveTheCursor();
    void formKeysAfterTheCursorMoved_data();
    void formKeysAfterTheCursorMoved();
    void filterStripListsDistinctValues();
    void copies_data();
    void copies();
    void footersAndCaptions();
    void columnAttributes_data();
    void columnAttributes();
    void columnAttributeSizes();
    void hiddenGridKeepsItsPlace();
    void maximizeAndBack();
    void focusFrame();
    void scrollBarSettings_data();
    void scrollBarSettings();
    void destroysItsDataSet();
    void frozenColumnsStayAtTheLeft();

private:
    std::shared_ptr<MemoryCursor> m_cursor;
    QWidget *m_form = nullptr;
    TDsBrowse *m_grid = nullptr;
    QAbstractItemModelTester *m_tester = nullptr;

    void clickHeading(int column, Qt::KeyboardModifiers mods = {});
    QString column(int c) const;
};

void tst_TDsBrowse::init()
{
    m_cursor = std::make_shared<MemoryCursor>(
        QList<FieldInfo>{{"oid", 'N', 10, 0}, {"sifra", 'C', 5, 0}, {"naziv", 'C', 30, 0},
                         {"id", 'N', 4, 0}, {"aktivan", 'L', 1, 0}},
        QList<ValueList>{{Value(101), Value("003"), Value("Čačak"), Value(1), Value(true)},
                         {Value(102), Value("001"), Value("Beograd"), Value(2), Value(false)},
                         {Value(103), Value("002"), Value("Zemun"), Value(3), Value()}});
    m_form = new QWidget;
    m_form->resize(500, 300);
    m_grid = new TDsBrowse(m_form);
    m_grid->setGeometry(10, 10, 400, 200);
    m_grid->dataSet = Value(ObjectPtr(m_cursor));
    m_grid->create();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    m_tester = new QAbstractItemModelTester(m_grid->model(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest,
                                            m_grid);
}

void tst_TDsBrowse::cleanup()
{
    delete m_form;
    m_form = nullptr;
    m_cursor.reset();
}

void tst_TDsBrowse::clickHeading(int c, Qt::KeyboardModifiers mods)
{
    GridHeader *h = m_grid->view()->gridHeader();
    const QPoint p(h->sectionViewportPosition(c) + 5, 4);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, mods, p);
}

QString tst_TDsBrowse::column(int c) const
{
    QStringList texts;
    for (int r = 0; r < m_grid->model()->rowCount(); ++r)
        texts.append(m_grid->model()->index(r, c).data().toString());
    return texts.join(u',');
}

void tst_TDsBrowse::hidesIdentityFields()
{
    GridModel *m = m_grid->model();
    QCOMPARE(m->columnCount(), 3);
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), "Sifra");
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), "Naziv");
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), "Aktivan");
    QVERIFY(m_cursor->created);
    // Logical cells: ticked, grey square, empty box.
    QCOMPARE(m->index(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(m->index(1, 2).data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
    QCOMPARE(m->index(2, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(m->index(2, 2).data(GridModel::ImageNumberRole).toInt(), 20);
    QCOMPARE(m->index(1, 0).data(GridModel::OidRole).toDouble(), 102.0);
    QCOMPARE(m->index(1, 0).data(Qt::EditRole).value<Value>().text(), "001");
}

void tst_TDsBrowse::modelFollowsChanges()
{
    GridModel *m = m_grid->model();
    QSignalSpy changed(m, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(m, &QAbstractItemModel::modelReset);
    QSignalSpy removed(m, &QAbstractItemModel::rowsRemoved);

    Value ignored;
    m_cursor->callMethod(u"GoTo", std::vector<Value>{2}, ignored);
    m_cursor->callMethod(u"Update", std::vector<Value>{"naziv", "Novi Beograd"}, ignored);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toModelIndex().row(), 1);
    QCOMPARE(changed[0][1].toModelIndex().row(), 1);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(column(1), "Čačak,Novi Beograd,Zemun");

    m_cursor->callMethod(u"Append",
                         std::vector<Value>{Value::list(104, "004", "Niš", 4, true)}, ignored);
    QCOMPARE(m->rowCount(), 4);
    QCOMPARE(m_grid->view()->currentIndex().row(), 3);

    // Deleting a row in the middle removes that row only.
    m_cursor->callMethod(u"GoTo", std::vector<Value>{2}, ignored);
    m_cursor->callMethod(u"Delete", {}, ignored);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][1].toInt(), 1);
    QCOMPARE(column(1), "Čačak,Zemun,Niš");

    // Deleting the last row moves the grid to the new last row.
    m_cursor->callMethod(u"GoTo", std::vector<Value>{3}, ignored);
    m_cursor->callMethod(u"Delete", {}, ignored);
    QCOMPARE(column(1), "Čačak,Zemun");
    QCOMPARE(m_grid->view()->currentIndex().row(), 1);

    m_cursor->callMethod(u"Zap", {}, ignored);
    QCOMPARE(reset.size(), 1);
    QCOMPARE(m->rowCount(), 0);
}

void tst_TDsBrowse::stripesFollowDisplayPosition()
{
    GridModel *m = m_grid->model();
    const ColorScheme &s = m_grid->scheme();
    QCOMPARE(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), s[ColorScheme::DatEx]);
    QCOMPARE(m->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), s[ColorScheme::DatBg]);
    clickHeading(1);
    QCOMPARE(column(1), "Beograd,Čačak,Zemun");
    QCOMPARE(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), s[ColorScheme::DatEx]);
}

void tst_TDsBrowse::headingClicksSort_data()
{
    QTest::addColumn<QString>("clicks"); // column digit, optionally prefixed by s (Shift) or c (Ctrl)
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("marks");
    QTest::newRow("three clicks") << "1 1 1" << "Naziv asc" << "Beograd,Čačak,Zemun" << "010";
    QTest::newRow("two clicks") << "1 1" << "Naziv des" << "Zemun,Čačak,Beograd" << "020";
    QTest::newRow("other column") << "1 0" << "Sifra asc" << "Beograd,Zemun,Čačak" << "100";
    QTest::newRow("shift keeps the first") << "1 1 s0" << "Naziv des" << "Zemun,Čačak,Beograd"
                                           << "120";
    QTest::newRow("ctrl hands over") << "1 s0 c1" << "Sifra asc" << "Beograd,Zemun,Čačak"
                                     << "100";
    QTest::newRow("ctrl on the only one") << "1 c1" << "RecId asc" << "Čačak,Beograd,Zemun"
                                          << "000";
}

void tst_TDsBrowse::headingClicksSort()
{
    QFETCH(QString, clicks);
    QFETCH(QString, sort);
    QFETCH(QString, names);
    QFETCH(QString, marks);
    for (const QString &c : clicks.split(u' ')) {
        Qt::KeyboardModifiers mods;
        if (c.startsWith(u's'))
            mods = Qt::ShiftModifier;
        if (c.startsWith(u'c'))
            mods = Qt::ControlModifier;
        clickHeading(c.right(1).toInt(), mods);
    }
    QCOMPARE(m_grid->getSort(), sort);
    QCOMPARE(column(1), names);
    QString got;
    for (int i = 0; i < 3; ++i)
        got += QString::number(m_grid->view()->gridHeader()->sortState(i));
    QCOMPARE(got, marks);
    QCOMPARE(m_cursor->current, 0);
}

void tst_TDsBrowse::navigationKeysMoveTheCursor()
{
    GridView *v = m_grid->view();
    v->setFocus();
    QCOMPARE(m_cursor->current, 0);
    QTest::keyClick(v, Qt::Key_Down);
    QCOMPARE(m_cursor->current, 1);
    QTest::keyClick(v, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(m_cursor->current, 2);
    QTest::keyClick(v, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(m_cursor->current, 0);

    int selectedRow = 0;
    m_grid->itemSelected = makeBlock([&](std::span<const Value> a) {
        selectedRow = a[0].at(0).toInt();
        return Value();
    });
    QTest::keyClick(v, Qt::Key_Down);
    QTest::keyClick(v, Qt::Key_Return);
    QCOMPARE(selectedRow, 2);
}

void tst_TDsBrowse::formKeysAfterTheCursorMoved_data()
{
    QTest::addColumn<bool>("handed"); // through HandleEvent with the keyboard event
    QTest::newRow("typed") << false;
    QTest::newRow("handed over") << true;
}

void tst_TDsBrowse::formKeysAfterTheCursorMoved()
{
    QFETCH(bool, handed);
    QList<int> keys, rows;
    m_grid->keyBoard = makeBlock([&](std::span<const Value> a) {
        keys.append(a[0].toInt());
        rows.append(m_cursor->current);
        if (dynOf(a[2]) != static_cast<Dyn *>(m_grid))
            keys.append(-1);
        return Value();
    });
    GridView *v = m_grid->view();
    v->setFocus();
    const int down = 65536 + 40, del = 65582;
    for (const int key : {down, del}) {
        if (handed) {
            Value ignored;
            m_grid->callMethod(u"HandleEvent", std::vector<Value>{1048580, key, Value()}, ignored);
        } else {
            QTest::keyClick(v, key == down ? Qt::Key_Down : Qt::Key_Delete);
        }
    }
    QCOMPARE(keys, QList<int>({down, del}));
    // The form's handler sees the row the key moved to.
    QCOMPARE(rows, QList<int>({1, 1}));
}

void tst_TDsBrowse::filterStripListsDistinctValues()
{
    ScriptedModalService modal;
    ScopedModalService scope(&modal);
    QStringList items;
    modal.act([&](ModalRequest &r) {
        auto *list = r.dialog->findChild<QListWidget *>();
        for (int i = 0; i < list->count(); ++i)
            items.append(list->item(i)->text());
        list->setCurrentRow(2);
        QTest::keyClick(list, Qt::Key_Return);
    });
    QSignalSpy chosen(m_grid, &TDsBrowse::filterChosen);
    Value ignored;
    m_cursor->callMethod(u"GoTo", std::vector<Value>{3}, ignored);
    GridHeader *h = m_grid->view()->gridHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, h->stripRect(1).center());
    QVERIFY2(modal.failures().isEmpty(), qPrintable(modal.failures().join(u'\n')));
    QCOMPARE(items, QStringList({"*", "Beograd", "Čačak", "Zemun"}));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][2].toString(), "Čačak");
    // The rows are not filtered and the current row is kept.
    QCOMPARE(m_grid->model()->rowCount(), 3);
    QCOMPARE(m_cursor->current, 2);
    QCOMPARE(m_grid->getSort(), "RecId asc");
}

void tst_TDsBrowse::copies_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("count");
    const QString names = "sifra\tnaziv\taktivan";
    QTest::newRow("row") << "ROW" << false << QStringList{names, "001\tBeograd\tfalse"} << 1;
    QTest::newRow("all") << "ALL" << false
                         << QStringList{names, "003\tČačak\ttrue", "001\tBeograd\tfalse",
                                        "002\tZemun\t"}
                         << 3;
    QTest::newRow("all of nothing") << "ALL" << true << QStringList{names} << 0;
    QTest::newRow("column") << "COL" << false << QStringList{"naziv", "Čačak", "Beograd", "Zemun"}
                            << 3;
    QTest::newRow("field") << "FLD" << false << QStringList{"naziv", "Beograd"} << 1;
}

void tst_TDsBrowse::copies()
{
    QFETCH(QString, kind);
    QFETCH(bool, empty);
    QFETCH(QStringList, lines);
    QFETCH(int, count);
    Value ignored;
    if (empty)
        m_cursor->callMethod(u"Zap", {}, ignored);
    // The user stands on the second row, in the Naziv column.
    GridView *v = m_grid->view();
    if (!empty)
        v->setCurrentIndex(m_grid->model()->index(1, 1));
    ScriptedModalService modal;
    ScopedModalService scope(&modal);
    modal.answer(1);
    const int item = int(QStringList{"ALL", "", "ROW", "COL", "", "FLD"}.indexOf(kind));
    m_grid->actionsMenu()->actions()[item]->trigger();
    QCOMPARE(modal.seen().size(), 1);
    QCOMPARE(modal.seen()[0].title, "Obavestenje");
    QCOMPARE(modal.seen()[0].text, "Kopirano " + QString::number(count) + " stavki.");
    QCOMPARE(clipboardGet(), lines.join("\r\n") + "\r\n");
    if (!empty)
        QCOMPARE(m_cursor->current, 1);
}

namespace {

// A grid over {sifra, iznos} whose columns get the form's attribute pairs.
TDsBrowse *gridWithAttributes(QWidget *form, const Value &pairs)
{
    auto cursor = std::make_shared<MemoryCursor>(
        QList<FieldInfo>{{"sifra", 'C', 5, 0}, {"iznos", 'N', 12, 2}},
        QList<ValueList>{{Value("001"), Value(10.5)}, {Value("002"), Value(7)}});
    auto *grid = new TDsBrowse(form);
    grid->setGeometry(10, 10, 400, 200);
    grid->dataSet = Value(ObjectPtr(cursor));
    grid->colAttrib = pairs;
    grid->create();
    return grid;
}

} // namespace

void tst_TDsBrowse::columnAttributes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<Value>("value");
    QTest::addColumn<bool>("heading"); // header data of the column, else its first cell
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    const QColor red(255, 0, 0);
    const Value redNumber(makeRgbColor(255, 0, 0));
    const QFont big = platformFont(u"12.Courier New CE Bold");
    const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
    const int right = int(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("101 data text") << 101 << redNumber << false << int(Qt::ForegroundRole) << QVariant(red);
    QTest::newRow("103 cursor text") << 103 << redNumber << false << int(GridModel::CursorForegroundRole) << QVariant(red);
    QTest::newRow("104 cursor background") << 104 << redNumber << false << int(GridModel::CursorBackgroundRole) << QVariant(red);
    QTest::newRow("105 data font") << 105 << Value("12.Courier New CE Bold") << false << int(Qt::FontRole) << QVariant(big);
    QTest::newRow("110 data right") << 110 << Value(2) << false << int(Qt::TextAlignmentRole) << QVariant(right);
    QTest::newRow("117 heading text") << 117 << redNumber << true << int(Qt::ForegroundRole) << QVariant(red);
    QTest::newRow("118 heading background") << 118 << redNumber << true << int(Qt::BackgroundRole) << QVariant(red);
    QTest::newRow("119 heading font") << 119 << Value("12.Courier New CE Bold") << true << int(Qt::FontRole) << QVariant(big);
    QTest::newRow("121 heading right") << 121 << Value(2) << true << int(Qt::TextAlignmentRole) << QVariant(right);
    QTest::newRow("123 heading caption") << 123 << Value("Opis") << true << int(Qt::DisplayRole) << QVariant("Opis");
    QTest::newRow("124 footer text") << 124 << redNumber << true << int(GridModel::FooterForegroundRole) << QVariant(red);
    QTest::newRow("125 footer background") << 125 << redNumber << true << int(GridModel::FooterBackgroundRole) << QVariant(red);
    QTest::newRow("126 footer font") << 126 << Value("12.Courier New CE Bold") << true << int(GridModel::FooterFontRole) << QVariant(big);
    QTest::newRow("128 footer right") << 128 << Value(2) << true << int(GridModel::FooterAlignmentRole) << QVariant(right);
    QTest::newRow("130 footer caption") << 130 << Value("Ukupno") << true << int(GridModel::FooterRole) << QVariant("Ukupno");
    // A later pair wins, also over the grid's own left alignment of a text column.
    QTest::newRow("last pair wins") << 110 << Value(0) << false << int(Qt::TextAlignmentRole) << QVariant(left);
}

// The form's column attributes reach every column, after the grid's own settings.
void tst_TDsBrowse::columnAttributes()
{
    QFETCH(int, code);
    QFETCH(Value, value);
    QFETCH(bool, heading);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    const bool lastWins = QByteArray(QTest::currentDataTag()) == "last pair wins";
    const Value pairs = lastWins ? Value::list(Value::list(code, 2), Value::list(code, value))
                                 : Value::list(Value::list(code, value));
    TDsBrowse *grid = gridWithAttributes(m_form, pairs);
    GridModel *m = grid->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        const QVariant got = heading ? m->headerData(c, Qt::Horizontal, role)
                                     : m->index(0, c).data(role);
        QCOMPARE(got, expected);
    }
    // Without pairs the grid keeps its own look.
    TDsBrowse *plain = gridWithAttributes(m_form, Value::array());
    if (role != Qt::DisplayRole && role != GridModel::FooterRole && role != Qt::TextAlignmentRole
        && role != GridModel::FooterAlignmentRole && role != Qt::ForegroundRole) {
        const QVariant own = heading ? plain->model()->headerData(0, Qt::Horizontal, role)
                                     : plain->model()->index(0, 0).data(role);
        QVERIFY(!own.isValid());
    }
}

// Heights and widths the pairs ask for change the grid's layout, and the cursor row is painted
// in the column's colours.
void tst_TDsBrowse::columnAttributeSizes()
{
    TDsBrowse *plain = gridWithAttributes(m_form, Value::array());
    TDsBrowse *grid = gridWithAttributes(
        m_form, Value::list(Value::list(120, 40), Value::list(127, 50), Value::list(116, 40),
                            Value::list(104, makeRgbColor(0, 128, 0))));
    QVERIFY(QTest::qWaitForWindowExposed(grid));
    QCOMPARE(grid->view()->gridHeader()->sizeHint().height(), 40 + GridHeader::StripHeight);
    QCOMPARE(grid->view()->footer()->height(), 50);
    QVERIFY(grid->view()->columnWidth(0) > plain->view()->columnWidth(0));
    grid->view()->setCurrentIndex(grid->model()->index(1, 0));
    const QRect cell = grid->view()->visualRect(grid->model()->index(1, 0));
    const QImage shot = grid->view()->viewport()->grab().toImage();
    QCOMPARE(shot.pixelColor(cell.center() + QPoint(cell.width() / 3, 0)), QColor(0, 128, 0));
}

void tst_TDsBrowse::footersAndCaptions()
{
    GridModel *m = m_grid->model();
    QCOMPARE(m->headerData(1, Qt::Horizontal, GridModel::FooterRole).toString(), "");
    QVERIFY(m_grid->setCaption("F", "NAZIV", Value("  Ukupno  ")));
    QCOMPARE(m->headerData(1, Qt::Horizontal, GridModel::FooterRole).toString(), "Ukupno");
    QVERIFY(m_grid->setCaption(QString(), "sifra", Value(12.5)));
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), "12.5");
    QVERIFY(!m_grid->setCaption("F", "nema", Value(1)));
    QVERIFY(m_grid->view()->footer()->isVisible());
    // A picture of the grid for a look by eye, when asked for.
    if (!qEnvironmentVariableIsEmpty("ZPV_SCREENSHOT_DIR")) {
        clickHeading(1);
        m_grid->view()->setCurrentIndex(m_grid->model()->index(1, 0));
        test::saveScreenshot(m_grid, QStringLiteral("tabela"));
    }
}

void tst_TDsBrowse::hiddenGridKeepsItsPlace()
{
    Value ignored;
    m_grid->hide();
    m_cursor->callMethod(u"Append", std::vector<Value>{Value::list(104, "004", "Niš", 4, true)},
                         ignored);
    QCOMPARE(m_grid->model()->rowCount(), 4);
    QCOMPARE(m_grid->view()->currentIndex().row(), 0);
}

void tst_TDsBrowse::maximizeAndBack()
{
    auto *other = new QWidget(m_form);
    other->setGeometry(0, 250, 50, 20);
    auto *hidden = new QWidget(m_form);
    hidden->hide();
    const QRect before = m_grid->geometry();
    QMenu *menu = m_grid->actionsMenu();
    QList<QAction *> items = menu->actions();
    QCOMPARE(items.size(), 9);
    QCOMPARE(items[0]->text(), "Kopiraj sve");
    QVERIFY(items[7]->isEnabled());
    QVERIFY(!items[8]->isEnabled());

    items[7]->trigger();
    QCOMPARE(m_grid->geometry(), m_form->rect());
    QVERIFY(!other->isVisible());
    QVERIFY(!items[7]->isEnabled());
    QVERIFY(items[8]->isEnabled());

    items[8]->trigger();
    QCOMPARE(m_grid->geometry(), before);
    QVERIFY(other->isVisible());
    QVERIFY(hidden->isVisible());
    QVERIFY(m_grid->isVisible());
}

void tst_TDsBrowse::focusFrame()
{
    // The platform's grid at (10, 20) of 300 x 200 has its frame from (9, 18) to (312, 221):
    // one pixel more on the left and at the top, two on the right and at the bottom.
    const QRect frame = focusFrameRect(QRect(10, 30, 300, 200));
    QCOMPARE(frame.topLeft(), QPoint(9, 29));
    QCOMPARE(frame.bottomRight(), QPoint(311, 231));
}

void tst_TDsBrowse::scrollBarSettings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("hScroll") << "hScroll" << true;
    QTest::newRow("vScroll") << "VSCROLL" << false;
}

void tst_TDsBrowse::scrollBarSettings()
{
    QFETCH(QString, name);
    QFETCH(bool, horizontal);
    GridView *v = m_grid->view();
    const auto policy = [&] {
        return horizontal ? v->horizontalScrollBarPolicy() : v->verticalScrollBarPolicy();
    };
    // Both bars are on until a form turns one off.
    QVERIFY(member(objectValue(m_grid), name).logical());
    QVERIFY(m_grid->setMember(name, false));
    QCOMPARE(policy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!member(objectValue(m_grid), name).logical());
    QVERIFY(m_grid->setMember(name, true));
    QCOMPARE(policy(), Qt::ScrollBarAlwaysOn);
}

void tst_TDsBrowse::destroysItsDataSet()
{
    m_grid->destroyGrid();
    QCOMPARE(m_cursor->destroyed, 1);
    QVERIFY(m_grid->dataSet.isNil());
}

// The first columns stay in view when the grid scrolls sideways; clicks on them choose rows,
// double clicks select and their headings sort as on the grid itself.
void tst_TDsBrowse::frozenColumnsStayAtTheLeft()
{
    m_grid->setGeometry(10, 10, 160, 200);
    GridView *v = m_grid->view();
    for (int c = 0; c < m_grid->model()->columnCount(); ++c)
        v->setColumnWidth(c, 90);
    const Value none[] = {Value::array()};
    const Value first[] = {Value::list(Value(1))};
    Value result;
    QVERIFY(m_grid->callMethod(u"SetLeftFrozen", first, result));
    QTableView *f = v->frozenView();
    QVERIFY(f);
    QVERIFY(f->isVisible());
    QVERIFY(!f->isColumnHidden(0));
    for (int c = 1; c < m_grid->model()->columnCount(); ++c)
        QVERIFY(f->isColumnHidden(c));
    QCOMPARE(f->columnWidth(0), 90);
    QCOMPARE(f->geometry().left(), v->viewport()->geometry().left());
    QCOMPARE(f->width(), 90);

    v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    QVERIFY(v->columnViewportPosition(0) < 0);
    QCOMPARE(f->columnViewportPosition(0), 0);
    QCOMPARE(f->geometry().left(), v->viewport()->geometry().left());
    QCOMPARE(f->model()->index(1, 0).data().toString(), m_grid->model()->index(1, 0).data().toString());
    // The footer keeps the kept column's cell in place; the scrolled cells pass under it.
    v->setFooterVisible(true);
    QCoreApplication::processEvents();
    GridFooter *foot = v->footer();
    QCOMPARE(foot->cellRect(0), QRect(0, 0, 90, foot->height()));
    QVERIFY(v->columnViewportPosition(1) < 90);
    for (int c = 1; c < m_grid->model()->columnCount(); ++c) {
        const QRect r = foot->cellRect(c);
        QVERIFY2(r.isEmpty() || (r.left() >= 90 && r.right() == v->columnViewportPosition(c) + 89),
                 qPrintable(QString::number(c)));
    }
    v->setFooterVisible(false);

    // A click on the kept column moves the cursor; a double click selects the row.
    int selectedRow = 0;
    m_grid->itemSelected = makeBlock([&](std::span<const Value> a) {
        selectedRow = a[0].at(0).toInt();
        return Value();
    });
    const QPoint row3 = f->visualRect(f->model()->index(2, 0)).center();
    QTest::mouseClick(f->viewport(), Qt::LeftButton, {}, row3);
    QCOMPARE(m_cursor->current, 2);
    QTest::mouseDClick(f->viewport(), Qt::LeftButton, {}, row3);
    QCOMPARE(selectedRow, 3);
    // Enter on the grid still selects its current row.
    selectedRow = 0;
    v->setFocus();
    QTest::keyClick(v, Qt::Key_Up);
    QTest::keyClick(v, Qt::Key_Return);
    QCOMPARE(selectedRow, 2);

    // Its heading sorts the grid.
    auto *h = qobject_cast<GridHeader *>(f->horizontalHeader());
    QVERIFY(h);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(5, 4));
    QCOMPARE(column(0), u"001,002,003"_qs);

    QVERIFY(m_grid->callMethod(u"SetLeftFrozen", none, result));
    QVERIFY(!v->frozenView());
}

QTEST_MAIN(tst_TDsBrowse)
#include "tst_tdsbrowse.moc"
