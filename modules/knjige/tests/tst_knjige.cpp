// The six book windows as their menu rows open them, over the demo year after every demo
// document was posted: the lists, balances and footers agree with the ledger and VAT rows; a
// KEPU correction and deletion from the window leave their audit rows; the bulk status change
// counts out a document another workstation moved meanwhile.
#include "modules/knjige/tavans.h"
#include "modules/knjige/tdnevnik.h"
#include "modules/knjige/tkepu.h"
#include "modules/knjige/tknjizenje.h"
#include "modules/knjige/tpdvknjige.h"
#include "modules/knjige/tpk1.h"
#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/membername.h"
#include "gui/ticon.h"

#include "platform/testsupport/outsideprogram.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace zpv;
using namespace zpv::test;
using namespace zpv::knjige;

namespace {

QString footer(TDsBrowse *grid, const QString &column)
{
    const int col = int(grid->colNames.indexOf(column));
    return grid->model()->headerData(col, Qt::Horizontal, gui::GridModel::FooterRole).toString().trimmed();
}

void clickIcon(QWidget *w, const char *name)
{
    auto *control = qobject_cast<QWidget *>(gui::memberChild(w, QString::fromLatin1(name)));
    QVERIFY2(control, name);
    QTest::mouseClick(control, Qt::LeftButton);
}

void setYear(gui::TDate *from, gui::TDate *to)
{
    from->setData(Value(QDate(2025, 1, 1)));
    to->setData(Value(QDate(2025, 12, 31)));
}

QWidget *reportDialog(const QList<QWidget *> &before)
{
    for (QWidget *t : QApplication::topLevelWidgets())
        if (!before.contains(t) && t->isVisible() && QByteArray(t->metaObject()->className()).endsWith("TReportDlg"))
            return t;
    return nullptr;
}

// The amounts of the first line that begins with `label` (after blanks), in their order.
QStringList amountsAfter(const QString &page, const QString &label)
{
    for (const QString &line : page.split(u'\n'))
        if (line.trimmed().startsWith(label)) {
            QStringList out;
            static const QRegularExpression amount(u"-?[0-9][0-9,]*\\.[0-9]{2}"_qs);
            for (auto it = amount.globalMatch(line); it.hasNext();)
                out << it.next().captured();
            return out;
        }
    return {};
}

QString money(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

class tst_Knjige : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void entriesFocusTheOpenWindow_data();
    void entriesFocusTheOpenWindow();
    void interfaceListAndMenu();
    void journalListsPostedDocuments();
    void journalReadsLaterPagesInOrder();
    void advanceBookOneRowPerAdvance();
    void kepuBookIsTheShopsStock();
    void kepuCorrectionAndDeletionAudited();
    void pk1BookKeepsEqualRows();
    void pk1BookReadsEarlierPagesWhole();
    void vatBookAgreesWithVatRows();
    void vatBookSaysWhatItLists();
    void booksOpenOnTheLastPostedMonth_data();
    void booksOpenOnTheLastPostedMonth();
    void bulkStatusChangeRacingAnotherWorkstation();
    void bulkStatusChangeRefusals();
    void bulkStatusChangeHeldToKindRights();
    void printedBooksCarryPageTotals_data();
    void printedBooksCarryPageTotals();

private:
    TestDatabase m_db;
    BoxRecorder m_modal;
};

void tst_Knjige::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_Knjige::init()
{
    startScript(m_modal);
    TestSession::chooseFirm(u"001"_qs);
}

void tst_Knjige::cleanup()
{
    closeAllWindows();
    m_modal.take();
    setModalService(nullptr);
}

void tst_Knjige::entriesFocusTheOpenWindow_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("frozen");
    QTest::newRow("status") << "KNJIZENJE" << "TKnjizenje" << "Knjizenje dokumenata" << "Brw" << 4;
    QTest::newRow("kepu") << "KNJIGAKEPU" << "TKepu" << "KEPU - Knjiga" << "Brw" << 3;
    QTest::newRow("pk1") << "KNJIGAPK1" << "TPk1" << "PK-1 - Knjiga" << "Brw" << 3;
    QTest::newRow("vat") << "KNJIGAPDV" << "TPdvKnjige" << "PDV - Knjiga" << "BrwLista" << 5;
    QTest::newRow("advances") << "KNJIGAAVANS" << "TAvans" << "Knjiga avansa" << "BrwAvn" << 0;
    QTest::newRow("journal") << "KNJIGADNEVNIK" << "TDnevnik" << "Dnevnik knjizenja" << "Brw" << 5;
}

// One window per book: a second call focuses it and keeps what it shows.
void tst_Knjige::entriesFocusTheOpenWindow()
{
    QFETCH(QString, entry);
    QFETCH(QString, className);
    QFETCH(QString, title);
    auto *w = openByName<gui::TDialog>(u"KNJIGE"_qs, entry, className);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), title);
    // The book's key columns stay in view when it scrolls sideways.
    QFETCH(QString, grid);
    QFETCH(int, frozen);
    auto *brw = w->findChild<TDsBrowse *>(grid);
    QVERIFY(brw);
    QCOMPARE(brw->view()->frozenColumns(), frozen);
    QCOMPARE(openByName<gui::TDialog>(u"KNJIGE"_qs, entry, className), w);
    QCOMPARE(openCount<gui::TDialog>(className), 1);
}

void tst_Knjige::interfaceListAndMenu()
{
    const Value noArgument[] = {Value()};
    const Result<Value> list = callByName(u"KNJIGE"_qs, u"QUERYINTERFACE"_qs, noArgument);
    QVERIFY(list.ok());
    QCOMPARE(list.value().size(), 6);
    QCOMPARE(list.value().at(0).at(0).text(), u"Knjizenje"_qs);
    QCOMPARE(list.value().at(5).at(0).text(), u"KnjigaDnevnik"_qs);
    QCOMPARE(list.value().at(5).at(2).text(), QString());
    QCOMPARE(scalar(u"select string_agg(interfejs, ',' order by poredak) from meniji where pripada=2300 "
                    "and lib='KNJIGE' and exists (select 1 from korisnik_grupa_meni g where g.grupa='001' "
                    "and g.meni=meniji.sifra)"_qs),
             u"KNJIZENJE,KNJIGADNEVNIK,KNJIGAPDV,KNJIGAAVANS,KNJIGAKEPU,KNJIGAPK1"_qs);
}

// Every posted document whose kind posts by a model, once, balanced; its ledger lines below.
void tst_Knjige::journalListsPostedDocuments()
{
    auto *w = openByName<TDnevnik>(u"KNJIGE"_qs, u"KNJIGADNEVNIK"_qs, u"TDnevnik"_qs);
    QVERIFY(w);
    QCOMPARE(w->documents().rowCount(), 0); // no search at opening
    w->findChild<QCheckBox *>()->setChecked(false);
    clickIcon(w, "IcoTrazi");
    QCOMPARE(w->documents().rowCount(),
             scalar(u"select count(*) from dokument d join vd_vid v on v.sifra=d.vd and v.vid=d.vid "
                    "where d.kid='001' and d.stt='K' and v.model<>''"_qs).toInt());
    QCOMPARE(w->hits()->text(), u"Broj pogodaka " + QString::number(w->documents().rowCount()));
    QCOMPARE(footer(w->documentGrid(), u"dug"_qs), footer(w->documentGrid(), u"pot"_qs));
    QCOMPARE(footer(w->documentGrid(), u"saldo"_qs), u"0.00"_qs);
    QVERIFY(footer(w->documentGrid(), u"vrsta"_qs).startsWith(u"01.01.2025-"_qs));
    QVERIFY(clickRow(w->documentGrid(), u"001200000001"_qs));
    QCOMPARE(w->lines().rowCount(),
             scalar(u"select count(*) from gknjiga where kid='001' and dokid='001200000001'"_qs).toInt());
    QCOMPARE(footer(w->lineGrid(), u"dug"_qs), footer(w->lineGrid(), u"pot"_qs));
    saveScreenshot(w, u"dnevnik_knjizenja"_qs);
}

// August of 1,234 posted documents (k on day 1 + k % 31, debit k, credit 2k, balance -k,
// written from the highest k down), beside ones the journal leaves out: the window opens on
// the first rows with the whole month's totals, and the rows after them come from pages read
// as the grid goes down, each once, in order of day and document, across the page edges.
void tst_Knjige::journalReadsLaterPagesInOrder()
{
    auto su = m_db.connectAsSuperuser();
    QVERIFY(su);
    QCOMPARE(scalar(u"select count(*) from dokument where kid='001' and rac_datum>='2025-08-01' "
                    "and rac_datum<'2025-09-01'"_qs),
             u"0"_qs);
    const QString partner = scalar(u"select analitika('001', 'P', '00001')"_qs).trimmed();
    QVERIFY(!partner.isEmpty());
    // Closed as a year's documents are, without the row triggers. Left out: documents of a
    // kind with no definition, so no model, and documents not closed.
    QVERIFY(exec(
        *su, u"set session_replication_role = replica; "
             "insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, datum, rac_datum, "
             "rac_broj, entitet, sifra, dug, pot, saldo, owner_id, stt) "
             "select '001', '002', '252', '1', 800000 + k, '002252' || (800000 + k), "
             "date '2025-08-01' + k % 31, date '2025-08-01' + k % 31, 'J-' || k, 'P', "
             "case when k % 2 = 0 then '00001' else '' end, k, 2 * k, -k, '01', "
             "case when k <= 1234 then 'K' else 'N' end "
             "from generate_series(1239, 1, -1) k; "
             "insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, datum, rac_datum, "
             "dug, pot, saldo, stt) select '001', '002', 'XXX', 'X', 810000 + k, "
             "'002XXX' || (810000 + k), date '2025-08-10', date '2025-08-10', 1000, 0, 1000, 'K' "
             "from generate_series(1, 7) k; "
             "reset session_replication_role;"_qs));
    const auto removed = qScopeGuard([&su] {
        exec(*su, u"set session_replication_role = replica; delete from "
                  "posl2025.dokument where kid='001' and rac_datum>='2025-08-01' and "
                  "rac_datum<'2025-09-01'; reset session_replication_role;"_qs);
    });
    auto *w = openByName<TDnevnik>(u"KNJIGE"_qs, u"KNJIGADNEVNIK"_qs, u"TDnevnik"_qs);
    QVERIFY(w);
    QVERIFY(w->findChild<QCheckBox *>()->isChecked());
    for (const auto &[member, day] : {std::pair{u"EdtOd", 1}, std::pair{u"EdtDo", 31}}) {
        auto *field = qobject_cast<gui::TDate *>(gui::memberChild(w, member));
        QVERIFY(field);
        field->setData(Value(QDate(2025, 8, day)));
    }
    clickIcon(w, "IcoTrazi");
    TPgTable &docs = w->documents();
    QCOMPARE(docs.rowCount(), 1234);
    QCOMPARE(w->hits()->text(), u"Broj pogodaka 1,234"_qs);
    QVERIFY(docs.fetchedRows() < 1234);
    // Day r of August (from 0) holds k = r, r + 31, ...: 39 documents on day 0 and on days 26
    // to 30, 40 on the others. The first row is the first of day 0, the marked one.
    QCOMPARE(docs.recNo(), 1);
    QCOMPARE(sifarnik::cursorText(docs, u"dokid"_qs), u"002252800031"_qs);
    // Sum of k over 1 to 1,234 = 761,995; the left-out documents add nothing.
    QCOMPARE(footer(w->documentGrid(), u"dug"_qs), u"761,995.00"_qs);
    QCOMPARE(footer(w->documentGrid(), u"pot"_qs), u"1,523,990.00"_qs);
    QCOMPARE(footer(w->documentGrid(), u"saldo"_qs), u"-761,995.00"_qs);
    QCOMPARE(footer(w->documentGrid(), u"vrsta"_qs), u"01.08.2025-31.08.2025"_qs);

    // Down to the last row, through the window, as the user goes: a click, then ctrl end.
    QWidget *view = w->documentGrid()->view()->viewport();
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, view->mapTo(w, QPoint(40, 8)));
    QVERIFY(docs.recNo() < 20);
    QTest::keyClick(w->windowHandle(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(docs.recNo(), 1234);
    QCOMPARE(sifarnik::cursorText(docs, u"dokid"_qs),
             u"002252801208"_qs); // day 30's last, 30 + 31 x 38

    // Rows 1 to 39 are day 0, 40 opens day 1; days 0 to 11 end at row 39 + 11 x 40 = 479, so
    // the page edge after row 500 falls inside day 12 (its 21st and 22nd); day 25 opens row 1,000.
    const struct
    {
        int row;
        int k;
    } placed[] = {{1, 31},     {39, 1209}, {40, 1},    {500, 632},  {501, 663},
                  {999, 1233}, {1000, 25}, {1001, 56}, {1234, 1208}};
    const int dokid = docs.colPos(u"dokid"_qs);
    const int date = docs.colPos(u"rac_datum"_qs);
    const int name = docs.colPos(u"partner"_qs);
    const int dug = docs.colPos(u"dug"_qs);
    for (const auto &p : placed) {
        QCOMPARE(docs.cell(p.row, dokid).text(), u"002252"_qs + QString::number(800000 + p.k));
        QCOMPARE(docs.cell(p.row, date).date(), QDate(2025, 8, 1 + p.k % 31));
        QCOMPARE(docs.cell(p.row, dug).number(), double(p.k));
        QCOMPARE(docs.cell(p.row, name).text().trimmed(), p.k % 2 == 0 ? partner : QString());
    }
    // Every k once, in order of day, then k.
    QSet<int> seen;
    for (int row = 1; row <= 1234; ++row) {
        const int k = docs.cell(row, dokid).text().right(4).toInt();
        seen.insert(k);
        if (row > 1) {
            const int before = docs.cell(row - 1, dokid).text().right(4).toInt();
            QVERIFY2(before % 31 < k % 31 || (before % 31 == k % 31 && before < k),
                     qPrintable(QString::number(row)));
        }
    }
    QCOMPARE(seen.size(), 1234);

    // Copying the list takes every row.
    m_modal.answer(1);
    w->documentGrid()->actionsMenu()->actions()[0]->trigger();
    QCOMPARE(m_modal.take(), QStringList{u"Obavestenje|Kopirano 1234 stavki."_qs});
}

// One row per advance, its use counted once; the remainders are what the advance accounts hold.
void tst_Knjige::advanceBookOneRowPerAdvance()
{
    auto *w = openByName<TAvans>(u"KNJIGE"_qs, u"KNJIGAAVANS"_qs, u"TAvans"_qs);
    QVERIFY(w);
    w->state()->setData(Value(u"S"_qs));
    w->periodCheck()->setChecked(false);
    clickIcon(w, "IcoTrazi");
    QCOMPARE(w->advances().rowCount(), 2);
    QCOMPARE(footer(w->advanceGrid(), u"iznos"_qs), u"42,000.00"_qs);
    QCOMPARE(footer(w->advanceGrid(), u"iskoriscen"_qs), u"15,000.00"_qs);
    QCOMPARE(footer(w->advanceGrid(), u"ostatak"_qs), u"27,000.00"_qs);
    QCOMPARE(money(w->advances().cell(1, w->advances().colPos(u"ostatak"_qs)).number()), u"15000.00"_qs);
    w->advances().goTop();
    w->odaberi();
    QCOMPARE(w->uses().rowCount(), 1);
    QCOMPARE(footer(w->useGrid(), u"iznos"_qs), u"15,000.00"_qs);
    // Closed ones only: none is used up.
    w->state()->setData(Value(u"Z"_qs));
    clickIcon(w, "IcoTrazi");
    QCOMPARE(w->advances().rowCount(), 0);
    QCOMPARE(footer(w->advanceGrid(), u"ostatak"_qs), u"0.00"_qs);
}

// The shop's book over the year: the turnover before it first, the running balance, and the
// footer's balance is the shop's stock account in the ledger.
void tst_Knjige::kepuBookIsTheShopsStock()
{
    auto *w = openByName<TKepu>(u"KNJIGE"_qs, u"KNJIGAKEPU"_qs, u"TKepu"_qs);
    QVERIFY(w);
    w->objects()->setData(Value(u"002"_qs), false);
    QCOMPARE(w->types()->getData().text(), u"R"_qs);
    w->from()->setData(Value(QDate(2025, 3, 1)));
    w->to()->setData(Value(QDate(2025, 12, 31)));
    clickIcon(w, "IcoTrazi");
    TPgTable &book = w->book();
    QCOMPARE(book.cell(1, book.colPos(u"naziv"_qs)).text().trimmed(), u"Prethodni promet"_qs);
    QCOMPARE(book.cell(1, book.colPos(u"datum"_qs)).date(), QDate(2025, 2, 28));
    QCOMPARE(money(book.cell(1, book.colPos(u"stanje"_qs)).number()), u"12906.00"_qs);
    QCOMPARE(book.rowCount(), 6);
    QCOMPARE(book.recNo(), 6); // the search ends on the last row
    const QString ledger = scalar(u"select sum(dug-pot) from gknjiga where kid='001' and konto='13400'"_qs);
    QCOMPARE(money(book.cell(6, book.colPos(u"stanje"_qs)).number()), money(ledger.toDouble()));
    QCOMPARE(footer(w->bookGrid(), u"stanje"_qs), u"3,026.50"_qs);
    QCOMPARE(footer(w->bookGrid(), u"datum"_qs), u"Svega:"_qs);
    QCOMPARE(footer(w->bookGrid(), u"naziv"_qs), u"Sa danom:31.12.2025"_qs);
    QCOMPARE(footer(w->bookGrid(), u"uplata"_qs), u"10,094.50"_qs);
    saveScreenshot(w, u"kepu_knjiga"_qs);
}

void tst_Knjige::kepuCorrectionAndDeletionAudited()
{
    auto *w = openByName<TKepu>(u"KNJIGE"_qs, u"KNJIGAKEPU"_qs, u"TKepu"_qs);
    QVERIFY(w);
    w->objects()->setData(Value(u"002"_qs), false);
    setYear(w->from(), w->to());
    clickIcon(w, "IcoTrazi");
    TPgTable &book = w->book();
    int row = 0;
    for (int r = 1; r <= book.rowCount(); ++r)
        if (book.cell(r, book.colPos(u"dokid"_qs)).text() == u"002252000002")
            row = r;
    QVERIFY(row > 0);
    // The previous-turnover row is never corrected.
    book.goTop();
    clickIcon(w, "IcoUpd");
    QCOMPARE(m_modal.pending(), 0);

    book.goTo(row);
    answerDialog(m_modal, {{u"numRaz"_qs, u"3900"_qs}}, true, [](modina2::TDialogEdit *d) {
        QCOMPARE(d->windowTitle(), u"Ispravka iznosa"_qs);
        QCOMPARE(fieldText(d, u"numRaz"_qs).trimmed(), u"3,997.90"_qs);
    });
    clickIcon(w, "IcoUpd");
    QCOMPARE(scalar(u"select razduzenje from kepu where dokid='002252000002'"_qs), u"3900"_qs);
    QCOMPARE(scalar(u"select akcija || '|' || razduzenje || '|' || nova_razduzenje || '|' || korisnik "
                    "from kepu_promena where dokid='002252000002'"_qs),
             u"I|3997.90|3900.00|01"_qs);
    QCOMPARE(book.recNo(), row); // the book reloaded at the corrected row
    QCOMPARE(footer(w->bookGrid(), u"stanje"_qs), u"3,124.40"_qs);

    // The question names the one row that goes; "Ne" keeps it.
    m_modal.answer(1);
    clickIcon(w, "IcoDel");
    QCOMPARE(m_modal.take().value(0),
             u"Paznja|Obrisati red knjige za dokument 002252000002 od 02.03.2025 "
             "(zaduzenje 0.00, razduzenje 3900.00) ?"_qs);
    QCOMPARE(scalar(u"select count(*) from kepu where dokid='002252000002'"_qs), u"1"_qs);
    m_modal.answer(2);
    clickIcon(w, "IcoDel");
    QCOMPARE(scalar(u"select count(*) from kepu where dokid='002252000002'"_qs), u"0"_qs);
    QCOMPARE(scalar(u"select string_agg(akcija, '' order by vreme, oid) from kepu_promena "
                    "where dokid='002252000002'"_qs),
             u"IB"_qs);
    QCOMPARE(book.recNo(), row); // the row that took the deleted one's place
}

// Two book rows equal in every column are two entries, both in the totals.
void tst_Knjige::pk1BookKeepsEqualRows()
{
    auto su = m_db.connectAsSuperuser();
    QVERIFY(su);
    for (int i = 0; i < 2; ++i)
        QVERIFY(exec(*su,
                     u"insert into posl2025.pk1 (kid, datum, dokid, vd, vid, racun, kol_4a, kol_8) "
                     "values ('001', '2025-03-03', '002252000009', '252', '1', 'X', 100, 100)"_qs));
    auto *w = openByName<TPk1>(u"KNJIGE"_qs, u"KNJIGAPK1"_qs, u"TPk1"_qs);
    QVERIFY(w);
    setYear(w->from(), w->to());
    clickIcon(w, "IcoTrazi");
    TPgTable &book = w->book();
    QCOMPARE(book.rowCount(), scalar(u"select count(*) + 1 from pk1 where kid='001'"_qs).toInt());
    QCOMPARE(footer(w->bookGrid(), u"pr_ukupni"_qs),
             scalar(u"select to_char(sum(kol_8), 'FM9,999,999,990.00') from pk1 where kid='001'"_qs));
    QCOMPARE(footer(w->bookGrid(), u"pdv_upl"_qs),
             scalar(u"select to_char(sum(kol_11), 'FM9,999,999,990.00') from pk1 where kid='001'"_qs));
    // The panel: every column of the marked row as a name and a value.
    const auto pairs = w->panSet();
    QCOMPARE(pairs.size(), 27);
    QCOMPARE(pairs[3].first, u"Pr_dob_ops"_qs);
    QCOMPARE(pairs[0].second.size(), 20);
    QCOMPARE(w->panel()->rowCount(), 27);
    exec(*su, u"delete from posl2025.pk1 where dokid='002252000009'"_qs);
}

// A month of 400 documents of three rows each: the window opens on the book's end and reads
// the rows before it when the grid goes up. Every row is there once, in the book's order, a
// document cut by the end's page included, and the totals are the whole book's.
void tst_Knjige::pk1BookReadsEarlierPagesWhole()
{
    auto su = m_db.connectAsSuperuser();
    QVERIFY(su);
    QCOMPARE(
        scalar(
            u"select count(*) from pk1 where kid='001' and datum>='2025-08-01' and datum<'2025-09-01'"_qs),
        u"0"_qs);
    // Document g (1 to 400) on day 1 + (g - 1) / 13 of August; its rows r = 1, 2, 3 carry
    // kol_4a = g and kol_8 = r.
    QVERIFY(exec(
        *su,
        u"insert into posl2025.pk1 (kid, datum, dokid, vd, vid, racun, kol_4a, kol_8) "
        "select '001', date '2025-08-01' + (g - 1) / 13, '002252' || (800000 + g), '252', '1', "
        "'R-' || g, g, r from generate_series(1, 400) g, generate_series(1, 3) r"_qs));
    auto *w = openByName<TPk1>(u"KNJIGE"_qs, u"KNJIGAPK1"_qs, u"TPk1"_qs);
    QVERIFY(w);
    w->from()->setData(Value(QDate(2025, 8, 1)));
    w->to()->setData(Value(QDate(2025, 8, 31)));
    clickIcon(w, "IcoTrazi");
    TPgTable &book = w->book();
    QCOMPARE(book.rowCount(), 1201); // the previous turnover and 400 x 3
    QCOMPARE(book.recNo(), 1201);
    QVERIFY(book.fetchedRows() < 1201);
    QCOMPARE(sifarnik::cursorText(book, u"dokid"_qs), u"002252800400"_qs);

    // Up to the first row, through the window, as the user goes: a click on the grid, then
    // ctrl home.
    QWidget *view = w->bookGrid()->view()->viewport();
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, view->mapTo(w, QPoint(40, 8)));
    QVERIFY(book.recNo() > 1100);
    QTest::keyClick(w->windowHandle(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(book.recNo(), 1);
    QCOMPARE(book.get(Value(u"datum"_qs)).date(), QDate(2025, 7, 31));
    QCOMPARE(sifarnik::cursorText(book, u"naziv"_qs), u"Prethodni promet"_qs);
    const double before4a = book.get(Value(u"pr_dob_ops"_qs)).number();
    const double before8 = book.get(Value(u"pr_ukupni"_qs)).number();

    // Row 2 + 3(g - 1) + i is row i of document g; each document's kol_8 are 1, 2, 3 in some order.
    const int dokid = book.colPos(u"dokid"_qs);
    const int kol4a = book.colPos(u"pr_dob_ops"_qs);
    const int kol8 = book.colPos(u"pr_ukupni"_qs);
    for (int g = 1; g <= 400; ++g) {
        int seen = 0;
        for (int i = 0; i < 3; ++i) {
            const int row = 2 + 3 * (g - 1) + i;
            QCOMPARE(book.cell(row, dokid).text(), u"002252"_qs + QString::number(800000 + g));
            QCOMPARE(book.cell(row, kol4a).number(), double(g));
            seen |= 1 << int(book.cell(row, kol8).number());
        }
        QVERIFY2(seen == 0b1110, qPrintable(QString::number(g)));
    }
    // kol_4a: 3 x (1 + ... + 400) = 3 x 80,200; kol_8: 400 x (1 + 2 + 3).
    QCOMPARE(footer(w->bookGrid(), u"pr_dob_ops"_qs),
             QLocale(QLocale::English).toString(before4a + 240600, 'f', 2));
    QCOMPARE(footer(w->bookGrid(), u"pr_ukupni"_qs),
             QLocale(QLocale::English).toString(before8 + 2400, 'f', 2));
    exec(*su, u"delete from posl2025.pk1 where dokid like '0022528%'"_qs);
}

// The book of issued invoices over the year: its totals are the posted VAT rows', and the
// marked document's rows by tariff below.
void tst_Knjige::vatBookAgreesWithVatRows()
{
    auto *w = openByName<TPdvKnjige>(u"KNJIGE"_qs, u"KNJIGAPDV"_qs, u"TPdvKnjige"_qs);
    QVERIFY(w);
    w->types()->setData(Value(u"I"_qs), false);
    setYear(w->from(), w->to());
    clickIcon(w, "IcoTrazi");
    QCOMPARE(w->book().rowCount(),
             scalar(u"select count(*) from (select distinct dokid, vrsta from pdvnalog where kid='001' "
                    "and tip='I' and stt='K') x"_qs).toInt());
    QCOMPARE(footer(w->bookGrid(), u"porez"_qs),
             scalar(u"select to_char(sum(porez), 'FM9,999,999,990.00') from pdvnalog where kid='001' "
                    "and tip='I' and stt='K'"_qs));
    QCOMPARE(footer(w->bookGrid(), u"osnovica"_qs),
             scalar(u"select to_char(sum(osnovica), 'FM9,999,999,990.00') from pdvnalog where kid='001' "
                    "and tip='I' and stt='K' and vrsta<>'A'"_qs));
    QVERIFY(clickRow(w->bookGrid(), u"001200000001"_qs));
    QCOMPARE(w->infoDokId()->text(), u"001.200.000001"_qs);
    QCOMPARE(w->document().rowCount(), 2);
    QCOMPARE(footer(w->documentGrid(), u"porez"_qs), u"10,765.00"_qs);
    saveScreenshot(w, u"pdv_knjiga"_qs);
    // A search that finds nothing empties the detail.
    w->from()->setData(Value(QDate(2024, 1, 1)));
    w->to()->setData(Value(QDate(2024, 1, 31)));
    clickIcon(w, "IcoTrazi");
    QCOMPARE(w->book().rowCount(), 0);
    QCOMPARE(footer(w->bookGrid(), u"iznos"_qs), u"0.00"_qs);
    QCOMPARE(w->infoDokId()->text(), QString());
}

// The book lists the final documents ("K") and says so; a posted one not yet final in the
// period is counted beside it. February 2025 of the issued invoices: the final advance
// 000226000003 is in the book, the invoice 001200000002 (status "N") is not.
void tst_Knjige::vatBookSaysWhatItLists()
{
    auto *w = openByName<TPdvKnjige>(u"KNJIGE"_qs, u"KNJIGAPDV"_qs, u"TPdvKnjige"_qs);
    QVERIFY(w);
    const QString listed = u"Knjiga sadrži dokumente u statusu \"K\" (konačno proknjižene)."_qs;
    QCOMPARE(w->statusInfo()->text(), listed);
    w->types()->setData(Value(u"I"_qs), false);
    w->from()->setData(Value(QDate(2025, 2, 1)));
    w->to()->setData(Value(QDate(2025, 2, 28)));
    clickIcon(w, "IcoTrazi");
    QCOMPARE(w->book().rowCount(), 1);
    QCOMPARE(w->book().cell(1, w->book().colPos(u"dokid"_qs)).text(), u"000226000003"_qs);
    QCOMPARE(
        w->statusInfo()->text(),
        listed +
            u" Dokumenata u statusu \"N\" sa PDV stavkama u periodu, koji nisu u knjizi: 1."_qs);
    // The kind filter narrows the count too: no advance is pending.
    w->kindCheck()->setChecked(true);
    w->kinds()->setData(Value(u"2260"_qs), false);
    clickIcon(w, "IcoTrazi");
    QCOMPARE(w->statusInfo()->text(), listed);
    saveScreenshot(w, u"pdv_knjiga_statusi"_qs);
}

// Each book opens on the month of the firm's last posted document, whatever today is: firm 001
// last posted the purchase list of 28.07.2025, firm 003 only its opening entry of 01.01.2025.
// The KEPU book opens on the firm's first shop (object 002), not its first object.
void tst_Knjige::booksOpenOnTheLastPostedMonth_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("firm");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    const QDate july(2025, 7, 1), julyEnd(2025, 7, 31), january(2025, 1, 1),
        januaryEnd(2025, 1, 31);
    QTest::newRow("journal") << "KNJIGADNEVNIK"
                             << "TDnevnik"
                             << "001" << july << julyEnd;
    QTest::newRow("kepu") << "KNJIGAKEPU"
                          << "TKepu"
                          << "001" << july << julyEnd;
    QTest::newRow("pk1") << "KNJIGAPK1"
                         << "TPk1"
                         << "001" << july << julyEnd;
    QTest::newRow("vat") << "KNJIGAPDV"
                         << "TPdvKnjige"
                         << "001" << july << julyEnd;
    QTest::newRow("posting status") << "KNJIZENJE"
                                    << "TKnjizenje"
                                    << "001" << july << julyEnd;
    QTest::newRow("vat, firm 003") << "KNJIGAPDV"
                                   << "TPdvKnjige"
                                   << "003" << january << januaryEnd;
}

void tst_Knjige::booksOpenOnTheLastPostedMonth()
{
    QFETCH(QString, entry);
    QFETCH(QString, className);
    QFETCH(QString, firm);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    TestSession::chooseFirm(firm);
    auto *w = openByName<gui::TDialog>(u"KNJIGE"_qs, entry, className);
    TestSession::chooseFirm(u"001"_qs);
    QVERIFY(w);
    auto *od = qobject_cast<gui::TDate *>(gui::memberChild(w, u"EdtOd"_qs));
    auto *doDatuma = qobject_cast<gui::TDate *>(gui::memberChild(w, u"EdtDo"_qs));
    QVERIFY(od && doDatuma);
    QCOMPARE(od->getData().date(), from);
    QCOMPARE(doDatuma->getData().date(), to);
    if (auto *kepu = qobject_cast<TKepu *>(w))
        QCOMPARE(kepu->objects()->getData().text().trimmed(), u"002"_qs);
}

// Two documents ticked; before the change another workstation posts one of them itself: the
// change moves the other, and says that one of the two was moved elsewhere.
void tst_Knjige::bulkStatusChangeRacingAnotherWorkstation()
{
    auto *w = openByName<TKnjizenje>(u"KNJIGE"_qs, u"KNJIZENJE"_qs, u"TKnjizenje"_qs);
    QVERIFY(w);
    w->status()->setData(Value(u"N"_qs));
    clickIcon(w, "IcoTrazi");
    TPgTable &docs = w->documents();
    QVERIFY(docs.rowCount() >= 2);
    QCOMPARE(w->info()->text(), u"Broj pogodaka " + QString::number(docs.rowCount()));
    QStringList ticked;
    for (const QString &id : {u"000132000001"_qs, u"000133000001"_qs}) {
        for (int r = 1; r <= docs.rowCount(); ++r)
            if (docs.cell(r, docs.colPos(u"dokid"_qs)).text() == id)
                docs.goTo(r);
        QCOMPARE(docs.get(Value(u"dokid"_qs)).text(), id);
        gridKey(w->documentGrid()->view(), Qt::Key_Space);
        ticked << id;
    }

    auto other = m_db.connectAgain();
    QVERIFY(other);
    QVERIFY(exec(*other,
                 u"set search_path to public, root, funkcije, posl2025;"
                 "update dokument set stt='K' where kid='001' and dokid='000133000001'"_qs));

    m_modal.answer(2);
    m_modal.answer(2);
    m_modal.answer(1);
    clickIcon(w, "BtnStatus");
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.value(0), u"Paznja|Masovna promena statusa dokumenata iz 'N' u 'K' status ?"_qs);
    QCOMPARE(boxes.value(1), u"Paznja|Potvrdi promenu statusa za odabranu listu od 2 dokumenata ?"_qs);
    QCOMPARE(boxes.value(2), u"Paznja|Promenjen je status za 1 od 2 dokumenata; ostale je u međuvremenu "
                             "promenila druga radna stanica."_qs);
    QCOMPARE(scalar(u"select string_agg(stt, '' order by dokid) from dokument where dokid in "
                    "('000132000001', '000133000001')"_qs),
             u"KK"_qs);
    // The moved documents left the list of "N".
    for (int r = 1; r <= docs.rowCount(); ++r)
        QVERIFY(!ticked.contains(docs.cell(r, docs.colPos(u"dokid"_qs)).text()));
}

void tst_Knjige::bulkStatusChangeRefusals()
{
    auto *w = openByName<TKnjizenje>(u"KNJIGE"_qs, u"KNJIZENJE"_qs, u"TKnjizenje"_qs);
    QVERIFY(w);
    // Before any search nothing changes.
    clickIcon(w, "BtnStatus");
    QCOMPARE(m_modal.take(), QStringList{u"Paznja|Dokumenta u finalnom 'K' statusu."_qs});
    w->status()->setData(Value(u"U"_qs));
    clickIcon(w, "IcoTrazi");
    m_modal.answer(2);
    clickIcon(w, "BtnStatus");
    QCOMPARE(m_modal.take().value(1), u"Paznja|Prazna lista."_qs);
    // Ctrl+A ticks every row, Ctrl+I flips them all back.
    const int sel = w->documents().colPos(u"sel"_qs);
    w->brwKey(1);
    QVERIFY(w->documents().cell(1, sel).logical());
    w->brwKey(9);
    QVERIFY(!w->documents().cell(1, sel).logical());
}

// A user whose group may not move a kind from "U" to "N" is refused by the server: the
// database's message, then the window's, and no document moves.
void tst_Knjige::bulkStatusChangeHeldToKindRights()
{
    auto su = m_db.connectAsSuperuser();
    QVERIFY(su);
    QVERIFY(exec(*su,
                 u"insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, datum, "
                 "entitet, sifra, stt) values ('001', '001', '301', '0', '000077', '001301000077', "
                 "'2025-03-01', 'P', '00001', 'U')"_qs));
    scalar(u"select logout()"_qs);
    QCOMPARE(TestSession::as(u"KOMERC"_qs), QString());
    auto *w = openByName<TKnjizenje>(u"KNJIGE"_qs, u"KNJIZENJE"_qs, u"TKnjizenje"_qs);
    QVERIFY(w);
    w->status()->setData(Value(u"U"_qs));
    clickIcon(w, "IcoTrazi");
    TPgTable &docs = w->documents();
    bool found = false;
    for (int r = 1; r <= docs.rowCount(); ++r)
        if (docs.cell(r, docs.colPos(u"dokid"_qs)).text() == u"001301000077") {
            docs.goTo(r);
            found = true;
        }
    QVERIFY(found);
    w->brwKey(32);
    m_modal.answer(2);
    m_modal.answer(2);
    clickIcon(w, "BtnStatus");
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.last(), u"Paznja|Greska pri promeni statusa, akcija nije uspela"_qs);
    QVERIFY(boxes.size() >= 4); // the database's own box before the window's
    QCOMPARE(scalar(u"select stt from dokument where dokid='001301000077'"_qs), u"U"_qs);
    scalar(u"select logout()"_qs);
    QCOMPARE(TestSession::as(u"ADMIN"_qs), QString());
}

void tst_Knjige::printedBooksCarryPageTotals_data()
{
    QTest::addColumn<QString>("book");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("closing"); // the first amount of the closing line, from the server
    QTest::newRow("KEPU") << u"kepu"_qs
                          << QStringList{u"KNJIGA EVIDENCIJE PROMETA (KEPU)"_qs, u"Zaduženje"_qs, u"Razduženje"_qs,
                                         u"Stanje"_qs, u"Uplata"_qs}
                          << u"select to_char(sum(zaduzenje), 'FM999,999,990.00') from kepu where kid='001' "
                             "and objekat='002' and tip='R'"_qs;
    QTest::newRow("VAT book") << u"pdv"_qs
                              << QStringList{u"KNJIGA IZDATIH RAČUNA (PDV)"_qs, u"Osnovica"_qs, u"PDV"_qs,
                                             u"Priznat"_qs, u"Iznos"_qs}
                              << u"select to_char(sum(case when vrsta<>'A' then osnovica else 0 end), "
                                 "'FM999,999,990.00') from pdvnalog where kid='001' and tip='I' and stt='K'"_qs;
    QTest::newRow("PK-1") << u"pk1"_qs
                          << QStringList{u"KNJIGA PRIHODA I RASHODA (PK-1)"_qs, u"4a"_qs, u"11"_qs, u"12"_qs, u"21b"_qs}
                          << u"select to_char(sum(kol_4a), 'FM999,999,990.00') from pk1 where kid='001'"_qs;
}

// A book of several pages printed to PDF and read back: its columns, each page's totals, what
// one page carries over is what the next one brings forward, and the closing totals.
void tst_Knjige::printedBooksCarryPageTotals()
{
    QFETCH(QString, book);
    QFETCH(QStringList, captions);
    QFETCH(QString, closing);
    auto su = m_db.connectAsSuperuser();
    QVERIFY(su);
    // Enough rows for three pages, on days of their own.
    const QString rows = book == u"pk1"
        ? u"insert into posl2025.pk1 (kid, datum, dokid, vd, vid, racun, kol_4a, kol_8, kol_12, kol_21b) "
          "select '001', date '2025-04-01' + g, '002252' || lpad((900 + g)::text, 6, '0'), '252', '1', 'R-' || g, "
          "10 * g, 10 * g, g, 2 * g from generate_series(1, 150) g"_qs
        : book == u"kepu"
        ? u"insert into posl2025.kepu (kid, objekat, tip, datum, vd, vid, dokid, racun, zaduzenje, razduzenje) "
          "select '001', '002', 'R', date '2025-04-01' + g, '100', '1', '002100' || lpad((900 + g)::text, 6, '0'), "
          "'R-' || g, 100 + g, g from generate_series(1, 150) g"_qs
        : u"insert into posl2025.pdvnalog (kid, dokid, mbroj, objekat, datum, rac_datum, rac_broj, entitet, sifra, vd, "
          "vid, tip, zona, vrsta, tarifa, stopa, konto, osnovica, porez, priznat, stt) "
          "select '001', '001200' || lpad((900 + g)::text, 6, '0'), 'M', '001', date '2025-04-01' + g, "
          "date '2025-04-01' + g, 'F-' || g, 'P', '00012', '200', '2', 'I', '0', 'R', 1, 20, '47000', 100 * g, 20 * g, "
          "20 * g, 'K' from generate_series(1, 150) g"_qs;
    QVERIFY(exec(*su, rows));

    QWidget *w = nullptr;
    if (book == u"kepu") {
        auto *kepu = openByName<TKepu>(u"KNJIGE"_qs, u"KNJIGAKEPU"_qs, u"TKepu"_qs);
        kepu->objects()->setData(Value(u"002"_qs), false);
        setYear(kepu->from(), kepu->to());
        clickIcon(kepu, "IcoTrazi");
        w = kepu;
    } else if (book == u"pk1") {
        auto *pk1 = openByName<TPk1>(u"KNJIGE"_qs, u"KNJIGAPK1"_qs, u"TPk1"_qs);
        setYear(pk1->from(), pk1->to());
        clickIcon(pk1, "IcoTrazi");
        w = pk1;
    } else {
        auto *vat = openByName<TPdvKnjige>(u"KNJIGE"_qs, u"KNJIGAPDV"_qs, u"TPdvKnjige"_qs);
        vat->types()->setData(Value(u"I"_qs), false);
        setYear(vat->from(), vat->to());
        clickIcon(vat, "IcoTrazi");
        w = vat;
    }
    QVERIFY(w);
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    clickIcon(w, "IcoStampa");
    QWidget *report = reportDialog(before);
    QVERIFY(report);
    QTemporaryDir dir;
    const QString file = dir.filePath(book);
    m_modal.act([file](ModalRequest &r) {
        auto *fd = qobject_cast<QFileDialog *>(r.dialog.data());
        QVERIFY(fd);
        fd->selectFile(file);
        static_cast<QDialog *>(fd)->accept();
    });
    auto *pdf = report->findChild<QAction *>(u"PDF1"_qs);
    QVERIFY(pdf);
    pdf->trigger();
    const auto text = runProgram(u"pdftotext"_qs, {u"-layout"_qs, file + u".pdf"_qs, u"-"_qs});
    const QStringList pages = QString::fromUtf8(text.out).split(u'\f', Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= 3, qPrintable(m_modal.take().join(u'\n') + QString::fromUtf8(text.out).left(2000)));
    for (const QString &caption : captions)
        QVERIFY2(pages[0].contains(caption), qPrintable(caption));
    for (int p = 0; p + 1 < pages.size() - 1; ++p) {
        const QStringList carried = amountsAfter(pages[p], u"Za prenos:"_qs);
        QVERIFY2(!carried.isEmpty(), qPrintable(pages[p]));
        QCOMPARE(amountsAfter(pages[p + 1], u"Prenos:"_qs), carried);
        QVERIFY(!amountsAfter(pages[p], u"Svega na strani:"_qs).isEmpty());
    }
    QVERIFY(!pages[0].contains(u"Prenos:"_qs.prepend(u'\n')));
    QCOMPARE(amountsAfter(pages.last(), u"Svega:"_qs).value(0), scalar(closing));
    if (const QString shots = qEnvironmentVariable("ZPV_SCREENSHOT_DIR"); !shots.isEmpty()) {
        QFile::remove(shots + u'/' + book + u"_knjiga.pdf");
        QVERIFY(QFile::copy(file + u".pdf"_qs, shots + u'/' + book + u"_knjiga.pdf"));
    }
    delete report;
    exec(*su, book == u"kepu"  ? u"delete from posl2025.kepu where dokid >= '002100000901'"_qs
              : book == u"pk1" ? u"delete from posl2025.pk1 where dokid >= '002252000901'"_qs
                               : u"delete from posl2025.pdvnalog where dokid >= '001200000901'"_qs);
}

QTEST_MAIN(tst_Knjige)
#include "tst_knjige.moc"
