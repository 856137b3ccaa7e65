#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "gui/arkon/clipboard.h"
#include "gui/gridmodel.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "platform/codeblock.h"
#include "platform/modalservice.h"

#include "gui/testsupport/windowtest.h"
#include <QAbstractItemModelTester>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

using namespace zpv;
using namespace zpv::test;
using namespace zpv::gui;

// The list forms' grid over a table cursor on the real server, driven as a user drives it.
class tst_TDsBrowseDb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void navigationKeys_data();
    void navigationKeys();
    void paintingKeepsTheCursorsMarks();
    void headingSortsTheCursor();
    void filterListsTheColumnsValues();
    void copiesRowsAsStored();
    void copiesOfNoRowsHoldEmptyValues_data();
    void copiesOfNoRowsHoldEmptyValues();
    void writesThroughTheCursorReachTheGrid();

private:
    QStringList shownColumn(int c) const;
    QStringList cursorColumn(const QString &field) const;
    Value serverValue(const QString &sql) const;

    test::TestDatabase m_db;
    ScriptedModalService m_modal; // no box is expected unless a test says so
    std::shared_ptr<TPgTable> m_table;
    QWidget *m_form = nullptr;
    TDsBrowse *m_grid = nullptr;
};

void tst_TDsBrowseDb::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
}

void tst_TDsBrowseDb::init()
{
    m_modal = ScriptedModalService();
    setModalService(&m_modal);
    // A fresh copy of the demo partners for every test, so writes do not leak between tests.
    QVERIFY(exec("drop table if exists grid_test; create table grid_test (like "
                 "root.partneri including defaults); insert into grid_test "
                 "select * from root.partneri where sifra < '00100';"));
    m_table = TPgTable::create(nullptr,
                               Value("select sifra, naziv, mesto, status, oid from grid_test "
                                     "order by sifra;"),
                               "public.grid_test");
    m_form = new QWidget;
    m_form->resize(640, 300);
    m_grid = new TDsBrowse(m_form);
    m_grid->setGeometry(10, 10, 600, 260);
    m_grid->dataSet = Value(ObjectPtr(m_table));
    m_grid->create(); // the grid loads the cursor it was given
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    new QAbstractItemModelTester(m_grid->model(),
                                 QAbstractItemModelTester::FailureReportingMode::QtTest, m_grid);
}

void tst_TDsBrowseDb::cleanup()
{
    QVERIFY2(m_modal.failures().isEmpty(), qPrintable(m_modal.failures().join(u'\n')));
    setModalService(nullptr);
    delete m_form;
    m_table.reset();
}

QStringList tst_TDsBrowseDb::shownColumn(int c) const
{
    QStringList texts;
    for (int r = 0; r < m_grid->model()->rowCount(); ++r)
        texts.append(m_grid->model()->index(r, c).data().toString().trimmed());
    return texts;
}

QStringList tst_TDsBrowseDb::cursorColumn(const QString &field) const
{
    QStringList texts;
    const int here = m_table->recNo();
    for (int r = 1; r <= m_table->rowCount(); ++r) {
        m_table->goTo(r);
        texts.append(m_table->get(Value(field)).text().trimmed());
    }
    m_table->goTo(here);
    return texts;
}

Value tst_TDsBrowseDb::serverValue(const QString &sql) const
{
    const ResultPtr r = resultSet(sql);
    Value v = r && r->exist() ? r->cell(0, 0) : Value();
    PGCLOSE(r);
    return v;
}

void tst_TDsBrowseDb::navigationKeys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("recNo");
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("down") << QList<int>{Qt::Key_Down} << 2;
    QTest::newRow("down down up") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 2;
    QTest::newRow("up on the first row") << QList<int>{Qt::Key_Up} << 1;
    QTest::newRow("ctrl end") << QList<int>{ctrl | Qt::Key_End} << 8;
    QTest::newRow("ctrl end, ctrl home") << QList<int>{ctrl | Qt::Key_End, ctrl | Qt::Key_Home} << 1;
    QTest::newRow("page down stops at the last row")
        << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown} << 8;
}

void tst_TDsBrowseDb::navigationKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, recNo);
    QList<int> marked;
    m_grid->itemMarked = makeBlock([&](std::span<const Value> a) {
        marked.append(a[0].at(0).toInt());
        return Value();
    });
    GridView *v = m_grid->view();
    v->setFocus();
    QCOMPARE(m_table->recNo(), 1);
    for (int k : keys)
        QTest::keyClick(v, Qt::Key(k & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(k & Qt::KeyboardModifierMask));
    QCOMPARE(m_table->recNo(), recNo);
    QCOMPARE(v->currentIndex().row(), recNo - 1);
    QCOMPARE(marked.value(marked.size() - 1, 1), recNo);
    QCOMPARE(m_grid->model()->index(recNo - 1, 0).data().toString(),
             m_table->get(Value("sifra")).text());
}

void tst_TDsBrowseDb::paintingKeepsTheCursorsMarks()
{
    // A form that walked past the last row, or before the first, still sees the mark after
    // the grid painted other rows.
    m_table->goBottom();
    QVERIFY(m_table->eof());
    m_grid->view()->scrollToTop();
    m_grid->grab();
    QVERIFY(m_table->eof());
    QCOMPARE(m_table->recNo(), 8);

    m_table->goTop();
    QCOMPARE(m_table->skip(-1), 0);
    QVERIFY(m_table->bof());
    m_grid->view()->scrollToBottom();
    m_grid->grab();
    QVERIFY(m_table->bof());
    QCOMPARE(m_table->recNo(), 1);

    m_table->goTo(4);
    m_grid->grab();
    QVERIFY(!m_table->eof() && !m_table->bof());
    QCOMPARE(m_table->recNo(), 4);

    // A failed seek leaves the row where it was with the found mark off; painting the other
    // rows must not turn it back on.
    QCOMPARE(m_table->indexOn(Value("sifra")), 1);
    m_table->goTo(3);
    QVERIFY(!m_table->seek(Value("nema takve šifre")));
    m_grid->view()->scrollToBottom();
    m_grid->grab();
    m_grid->view()->scrollToTop();
    m_grid->grab();
    QVERIFY(!m_table->found());
    QVERIFY(!m_table->eof() && !m_table->bof());
    QCOMPARE(m_table->recNo(), 3);
}

void tst_TDsBrowseDb::headingSortsTheCursor()
{
    GridHeader *h = m_grid->view()->gridHeader();
    const auto click = [&](int c, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, mods,
                          QPoint(h->sectionViewportPosition(c) + 5, 4));
    };
    QCOMPARE(m_grid->model()->headerData(1, Qt::Horizontal).toString(), "Naziv");

    click(1);
    QCOMPARE(m_grid->getSort(), "Naziv asc");
    QCOMPARE(h->sortState(1), 1);
    QCOMPARE(shownColumn(1), cursorColumn("naziv"));
    QCOMPARE(shownColumn(1).first(), "Alfa Promet"); // capitals before small letters
    QCOMPARE(shownColumn(1).value(2), "Beta 100% d.o.o.");
    QCOMPARE(shownColumn(1).value(3), "Čačanska pekara");
    QCOMPARE(m_table->recNo(), 1);
    QCOMPARE(m_grid->view()->currentIndex().row(), 0);

    click(1);
    QCOMPARE(m_grid->getSort(), "Naziv des");
    QCOMPARE(h->sortState(1), 2);
    QCOMPARE(shownColumn(1), cursorColumn("naziv"));
    QCOMPARE(shownColumn(1).first(), "O'Brien trade");

    // Ctrl on the only sorted column gives the query's order back.
    click(1, Qt::ControlModifier);
    QCOMPARE(m_grid->getSort(), "RecId asc");
    QCOMPARE(h->sortState(1), 0);
    QCOMPARE(shownColumn(0),
             QStringList({"00001", "00002", "00003", "00012", "00013", "00014", "00015", "00016"}));
}

void tst_TDsBrowseDb::filterListsTheColumnsValues()
{
    ScriptedModalService &modal = m_modal;
    QStringList items;
    modal.act([&](ModalRequest &r) {
        auto *list = r.dialog->findChild<QListWidget *>();
        for (int i = 0; i < list->count(); ++i)
            items.append(list->item(i)->text().trimmed());
        list->setCurrentRow(3);
        QTest::keyClick(list, Qt::Key_Return);
    });
    QSignalSpy chosen(m_grid, &TDsBrowse::filterChosen);
    m_table->goTo(5);
    GridHeader *h = m_grid->view()->gridHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, h->stripRect(2).center());
    QVERIFY2(modal.failures().isEmpty(), qPrintable(modal.failures().join(u'\n')));
    QCOMPARE(items, QStringList({"*", "Beograd", "Čačak", "Niš", "Novi Sad", "Zemun"}));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][2].toString().trimmed(), "Niš");
    QCOMPARE(m_grid->model()->rowCount(), 8);
    QCOMPARE(m_table->recNo(), 5);
}

void tst_TDsBrowseDb::copiesRowsAsStored()
{
    ScriptedModalService &modal = m_modal;
    modal.answer(1);
    m_grid->view()->setCurrentIndex(m_grid->model()->index(4, 1));
    QCOMPARE(m_table->recNo(), 5);
    QCOMPARE(m_grid->copy("ROW"), 1);
    QStringList lines = clipboardGet().split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], "sifra\tnaziv\tmesto\tstatus");
    QStringList fields = lines[1].split(u'\t');
    for (QString &f : fields)
        f = f.trimmed();
    QCOMPARE(fields, QStringList({"00013", "O'Brien trade", "Beograd", "true"}));

    modal.answer(1);
    QCOMPARE(m_grid->copy("ALL"), 8);
    lines = clipboardGet().split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 9);
    QVERIFY(lines[3].startsWith("00003\tČačanska pekara"));
    QCOMPARE(modal.seen().last().text, "Kopirano 8 stavki.");
    QCOMPARE(m_table->recNo(), 5);
}

void tst_TDsBrowseDb::copiesOfNoRowsHoldEmptyValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("lines");
    // The cursor's empty values: 0 for a number, the empty date and the empty text.
    QTest::newRow("row") << "ROW" << QStringList{"saldo\tdatum\tnaziv", "0\t\t"};
    // Without rows there is no cell to stand on: the first column is the current one.
    QTest::newRow("field") << "FLD" << QStringList{"saldo", "0"};
}

// A row or a field of a cursor without rows is copied as the cursor's Get gives it.
void tst_TDsBrowseDb::copiesOfNoRowsHoldEmptyValues()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, lines);
    auto table = TPgTable::create(nullptr,
                                  Value("select 0::numeric(12,2) as saldo, current_date as datum, "
                                        "naziv, oid from grid_test where false;"),
                                  "public.grid_test");
    auto *grid = new TDsBrowse(m_form);
    grid->dataSet = Value(ObjectPtr(table));
    grid->create();
    QCOMPARE(grid->model()->rowCount(), 0);
    m_modal.answer(1);
    QCOMPARE(grid->copy(kind), 1);
    QCOMPARE(clipboardGet(), lines.join("\r\n") + "\r\n");
}

void tst_TDsBrowseDb::writesThroughTheCursorReachTheGrid()
{
    GridModel *m = m_grid->model();
    QSignalSpy changed(m, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(m, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(m, &QAbstractItemModel::modelReset);

    // The form corrects the third row: one row's signal, the server has the new text.
    m_grid->view()->setCurrentIndex(m->index(2, 0));
    QVERIFY(m_table->update(Value::list("naziv"), Value::list("Nova pekara")));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toModelIndex().row(), 2);
    QCOMPARE(changed[0][1].toModelIndex().row(), 2);
    QCOMPARE(m->index(2, 1).data().toString().trimmed(), "Nova pekara");
    QCOMPARE(serverValue("select naziv from grid_test where sifra='00003';").text().trimmed(),
             "Nova pekara");

    // An appended row arrives as one inserted row and the grid stands on it.
    QVERIFY(m_table->append(Value::list("sifra", "naziv", "mesto"),
                            Value::list("00020", "Gama", "Kraljevo")));
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted[0][1].toInt(), 8);
    QCOMPARE(inserted[0][2].toInt(), 8);
    QCOMPARE(m->rowCount(), 9);
    QCOMPARE(m_grid->view()->currentIndex().row(), 8);
    QCOMPARE(m->index(8, 2).data().toString().trimmed(), "Kraljevo");
    QVERIFY(m->index(8, 0).data(GridModel::OidRole).toDouble() > 0);

    // Deleting the fourth row removes that row only; the grid stands on the row after it.
    m_grid->view()->setCurrentIndex(m->index(3, 0));
    QVERIFY(m_table->remove());
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][1].toInt(), 3);
    QCOMPARE(m->rowCount(), 8);
    QCOMPARE(m->index(3, 0).data().toString(), "00013");
    QCOMPARE(m_grid->view()->currentIndex().row(), 3);
    QCOMPARE(serverValue("select count(*) from grid_test where sifra='00012';").number(), 0.0);

    // Deleting the last row leaves the grid on the new last row.
    m_grid->view()->setCurrentIndex(m->index(7, 0));
    QVERIFY(m_table->remove());
    QCOMPARE(m->rowCount(), 7);
    QCOMPARE(m_grid->view()->currentIndex().row(), 6);
    QCOMPARE(m->index(6, 0).data().toString(), "00016");
    QCOMPARE(reset.size(), 0);

    // The screenshot of the grid over the demo rows, when asked for.
    test::saveScreenshot(m_grid, QStringLiteral("tabela-baza"));
}

QTEST_MAIN(tst_TDsBrowseDb)
#include "tst_tdsbrowsedb.moc"
