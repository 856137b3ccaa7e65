// The customer register on the demo database, opened as its menu row opens it and driven as a
// user drives it: searches (accents, hostile text), customers and their rows entered through
// the dialogs from each tab, the address carry-over question, deletion refused while the books
// name the customer, the look-up addresses through a recording opener, the balances against
// gknjiga and the turnover window.
#include "modules/komitenti/tkomitenti.h"
#include "modules/komitenti/tkomstanje.h"
#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/testsupport/dialogdriver.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "gui/gridmodel.h"
#include "gui/gridview.h"
#include "gui/tarlistbox.h"
#include "gui/tdatepicker.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/thtml.h"
#include "gui/webview.h"
#include "platform/gui/keys.h"
#include "platform/gui/urlopener.h"
#include "platform/testsupport/modaltest.h"

#include "gui/testsupport/windowtest.h"
#include <QAbstractItemModelTester>
#include <QScopeGuard>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

using namespace zpv;
using namespace zpv::test;
using namespace zpv::komitenti;
using namespace zpv::test::recorddialog;

namespace {

QStringList column(TPgTable *t, const QString &name)
{
    QStringList out;
    for (int row = 1; row <= t->rowCount(); ++row)
        out << t->cell(row, t->colPos(name)).toDisplayString().trimmed();
    return out;
}

QString footer(TDsBrowse *grid, int column)
{
    return grid->model()->headerData(column, Qt::Horizontal, gui::GridModel::FooterRole).toString().trimmed();
}

bool goToCode(TKomitenti *w, const QString &code)
{
    TPgTable *t = w->customers();
    for (int row = 1; row <= t->rowCount(); ++row) {
        if (t->cell(row, t->colPos(u"sifra"_qs)).text().trimmed() == code) {
            TDsBrowse *grid = w->grid("Brw");
            grid->view()->setFocus();
            grid->view()->setCurrentIndex(grid->model()->index(row - 1, 2));
            QCoreApplication::processEvents();
            return t->recNo() == row;
        }
    }
    return false;
}

// The record dialog of a modal run, made the active window (the offscreen platform leaves the
// register active), so that leaving a field moves the focus as it does for a user.
TDialogEdit *activeDialog(ModalRequest &r)
{
    TDialogEdit *dlg = dialogOf(r);
    QApplication::setActiveWindow(dlg);
    if (QApplication::activeWindow() != dlg)
        qWarning("the record dialog did not become active");
    return dlg;
}

// A press and release of the left button at a point of a control, sent to the window it
// stands in, as the mouse does.
void clickAt(QWidget *control, QPoint at)
{
    QWidget *top = control->window();
    QVERIFY(top->windowHandle());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, control->mapTo(top, at));
}

void clickRow(TDsBrowse *grid, int row)
{
    QWidget *port = grid->view()->viewport();
    clickAt(port, grid->view()->visualRect(grid->model()->index(row, 0)).center());
}

} // namespace

class tst_KomitentiRegister : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void menuRowOpensOneWindow();
    void search_data();
    void search();
    void balancesAgreeWithTheLedger();
    void listedOnceWhateverTheZones();
    void customerEnteredCorrectedDeleted();
    void addressCarriedIntoBothOrNeither();
    void rowsEnteredFromEachTab();
    void unchangedLocationKeepsItsPlace();
    void lookupAddresses();
    void turnoverWindow();
    void monthlyBillUnderItsPlace();
    void printsItsReports();
    void longListCorrectedAndDeletedOnItsThirdPage();
    void screenshots();

private:
    TKomitenti *openRegister();
    void find(TKomitenti *w, const QString &text);
    void ledger(const QString &rows);

    test::TestDatabase m_db;
    test::BoxRecorder m_modal;
    QList<QUrl> m_opened;
};

void tst_KomitentiRegister::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(test::TestSession::as(QStringLiteral("ADMIN")), QString());
    gui::setUrlOpener([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
    // The ledger of customer 3 (account 20400 of his type): two billing places by the
    // payment reference, one row of another reference, and a row on another account.
    ledger(u"('001', '000400000001', 1, '2025-01-31', '400', '1', '20400', 'K', '3', 'R-1', '2025-01-31', '2025-02-15', '01-25-080-000003-001', 1200.50, 0),"
           "('001', '000400000002', 1, '2025-02-28', '400', '1', '20400', 'K', '3', 'R-2', '2025-02-28', '2025-03-15', '02-25-080-000003-001', 800.00, 0),"
           "('001', '000340000001', 1, '2025-03-02', '340', '9', '20400', 'K', '3', '', '2025-03-02', '2025-03-02', '01-25-080-000003-001', 0, 1200.50),"
           "('001', '000400000003', 1, '2025-02-28', '400', '1', '20400', 'K', '3', 'R-3', '2025-02-28', '2025-03-15', '02-25-081-000003-002', 310.25, 0),"
           "('001', '000400000004', 1, '2025-03-31', '400', '1', '20400', 'K', '3', 'R-4', '2025-03-31', '2025-03-15', '01-25-081-000003-002', 99.75, 0),"
           "('001', '000500000001', 1, '2025-04-01', '500', '1', '20400', 'K', '3', '', '2025-04-01', '2025-04-01', 'AVANS', 0, 50.00),"
           "('001', '000500000002', 1, '2025-04-01', '500', '1', '43500', 'K', '3', '', '2025-04-01', '2025-04-01', '', 0, 75.00),"
           "('001', '000400000005', 1, '2025-01-31', '400', '1', '20400', 'K', '2', 'R-5', '2025-01-31', '2025-02-15', '01-25-080-000002-001', 10.00, 10.00)"_qs);
}

// Ledger rows as posting leaves them, written as the superuser (the workstation never writes
// the ledger but through posting).
void tst_KomitentiRegister::ledger(const QString &rows)
{
    const auto su = m_db.connectAsSuperuser();
    QVERIFY(su);
    QVERIFY(
        exec(*su, u"insert into posl2025.gknjiga (kid, dokid, dokstav, datum, vd, vid, konto, "
                  "entitet, sifra, rac_broj, rac_datum, rac_valuta, poziv, dug, pot) values "_qs +
                      rows + u";"_qs));
}

void tst_KomitentiRegister::init()
{
    m_modal = test::BoxRecorder();
    setModalService(&m_modal);
    m_opened.clear();
}

void tst_KomitentiRegister::cleanup()
{
    test::finishCase(m_modal);
}

TKomitenti *tst_KomitentiRegister::openRegister()
{
    const QString where = u" from meniji where naziv='Registar komitenata' and tip='D'"_qs;
    TKomitenti *w = test::openByName<TKomitenti>(test::scalar(u"select lib"_qs + where),
                                                 test::scalar(u"select interfejs"_qs + where), u"TKomitenti"_qs);
    if (w)
        new QAbstractItemModelTester(w->grid("Brw")->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest, w);
    return w;
}

// Types into the search field and presses Enter, as a user does.
void tst_KomitentiRegister::find(TKomitenti *w, const QString &text)
{
    w->searchField()->setFocus();
    w->searchField()->selectAll();
    QTest::keyClick(w->searchField(), Qt::Key_Delete);
    keys(w->searchField(), text);
    QTest::keyClick(w->searchField(), Qt::Key_Return);
}

void tst_KomitentiRegister::menuRowOpensOneWindow()
{
    QCOMPARE(test::scalar(u"select naziv from meniji where sifra=2700"_qs), u"Komit~enti"_qs);
    TKomitenti *w = openRegister();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"Komitenti"_qs);
    QVERIFY(w->searchField()->hasFocus());
    // It opens empty, on the first page, with the filter lists filled.
    QCOMPARE(w->customers()->rowCount(), 0);
    QCOMPARE(w->accounts()->rowCount(), 0);
    QCOMPARE(w->tabs()->currentIndex(), 0);
    QCOMPARE(w->list("LstMb")->currentText(), u"080 Vodovod i kanalizacija"_qs);
    QCOMPARE(w->list("LstTip")->currentText(), u"F Fizička lica"_qs);
    QCOMPARE(w->list("LstUlica")->count(), 0);
    QCOMPARE(w->check("ChkStatus")->text(), u"Svi"_qs);
    QStringList menu;
    for (QAction *a : w->actionMenu()->actions())
        menu << (a->isSeparator() ? u"-"_qs : a->text());
    QCOMPARE(menu, (QStringList{u"Web - PU  (Obveznik PDV-a)"_qs, u"-"_qs, u"Web - NBS (Tekuci racuni)"_qs,
                                u"Web - NBS (Prinudna naplata)"_qs, u"-"_qs, u"Web - PTT (GiS Broj)"_qs,
                                u"Web - PTT (GiS Pak)"_qs}));
    // The menu entry again focuses the open window.
    QCOMPARE(openRegister(), w);
    QCOMPARE(test::openCount<TKomitenti>(u"TKomitenti"_qs), 1);
    // Not smaller than its first size; growing gives the list the room, the tabs only width,
    // and the two halves of a page keep sharing it.
    w->resize(w->width() - 50, w->height() - 50);
    QVERIFY(w->width() >= w->minimumWidth() && w->height() >= w->minimumHeight());
    const QSize list = w->grid("Brw")->size();
    const QSize tabs = w->tabs()->size();
    w->tabs()->setCurrentIndex(TKomitenti::Fkt);
    w->resize(w->width() + 200, w->height() + 100);
    QCoreApplication::processEvents();
    QCOMPARE(w->grid("Brw")->size(), list + QSize(200, 100));
    QCOMPARE(w->tabs()->size(), tabs + QSize(200, 0));
    TDsBrowse *left = w->grid("BrwFkt"), *right = w->grid("BrwMes");
    QVERIFY(left->geometry().right() < right->geometry().left());
    QVERIFY(qAbs(left->width() - right->width()) <= 2);
    QVERIFY(right->geometry().right() <= right->parentWidget()->width());
    // The status box names its state.
    w->check("ChkStatus")->click();
    QCOMPARE(w->check("ChkStatus")->text(), u"Aktivni"_qs);
    w->check("ChkStatus")->click();
    QCOMPARE(w->check("ChkStatus")->text(), u"Neaktivni"_qs);
}

void tst_KomitentiRegister::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ticks"); // boxes ticked, "LstX=code" choices
    QTest::addColumn<QStringList>("found");
    const QStringList none;
    QTest::newRow("blank: every customer of the firm") << "" << none << QStringList{"1", "2", "3"};
    QTest::newRow("code exactly") << "3" << none << QStringList{"3"};
    QTest::newRow("tax number exactly") << " 101234567 " << none << QStringList{"3"};
    QTest::newRow("part of a tax number finds no name") << "1012" << none << none;
    QTest::newRow("part of a name without accents") << "petrovic" << none << QStringList{"1"};
    QTest::newRow("accents and capitals") << u"JOVANOVIĆ"_qs << none << QStringList{"2"};
    QTest::newRow("percent is a character") << "%" << none << none;
    QTest::newRow("underscore is a character") << "_" << none << none;
    QTest::newRow("quote") << "Zlatni' klas" << none << none;
    QTest::newRow("placeholder text") << "$KLIJENT" << none << none;
    QTest::newRow("statement text") << "x'); delete from komitenti; --" << none << none;
    QTest::newRow("inactive") << "" << QStringList{"status=0"} << none;
    QTest::newRow("active") << "" << QStringList{"status=1"} << QStringList{"1", "2", "3"};
    QTest::newRow("billing object 081") << "" << QStringList{"ChkMb", "LstMb=081"} << QStringList{"3"};
    QTest::newRow("billing object 080, each once") << "" << QStringList{"ChkMb", "LstMb=080"}
                                                  << QStringList{"1", "2", "3"};
    QTest::newRow("type P") << "" << QStringList{"ChkTip", "LstTip=P"} << QStringList{"3"};
    QTest::newRow("place 32000 and a name") << "a" << QStringList{"ChkMesto", "LstMesto=32000"}
                                            << QStringList{"2", "3"};
}

void tst_KomitentiRegister::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, ticks);
    QFETCH(QStringList, found);
    TKomitenti *w = openRegister();
    QVERIFY(w);
    for (const QString &t : ticks) {
        if (t.startsWith(u"status=")) {
            // Three-state: a click goes to "active", another to "inactive".
            w->check("ChkStatus")->click();
            if (t.endsWith(u'0'))
                w->check("ChkStatus")->click();
        } else if (t.contains(u'=')) {
            w->list(qPrintable(t.section(u'=', 0, 0)))->setData(Value(t.section(u'=', 1)), false);
        } else {
            w->check(qPrintable(t))->setChecked(true);
        }
    }
    find(w, text);
    QCOMPARE(column(w->customers(), u"sifra"_qs), found);
    QCOMPARE(test::scalar(u"select count(*) from komitenti where klijent='001'"_qs), u"3"_qs);
    QVERIFY(w->grid("Brw")->view()->hasFocus());
    // The tabs follow the first customer found, or show nothing.
    QCOMPARE(w->deliveryPlaces()->rowCount() > 0, !found.isEmpty());
}

// The list's balance, the state per billing place with its footer and the card's running
// balance all sum the same ledger rows.
void tst_KomitentiRegister::balancesAgreeWithTheLedger()
{
    TKomitenti *w = openRegister();
    find(w, QString());
    const QString sum = test::scalar(u"select sum(dug-pot) from gknjiga where kid='001' and entitet='K'"
                                     " and sifra='3' and konto='20400'"_qs);
    QCOMPARE(sum, u"1160"_qs);
    // No ledger rows: no balance, shown as zero.
    QCOMPARE(column(w->customers(), u"stanje"_qs), (QStringList{"0", "0", sum}));
    QVERIFY(w->customers()->cell(1, w->customers()->colPos(u"stanje"_qs)).number() == 0);
    // The first customer has no ledger rows: an empty state with a zero total.
    QCOMPARE(w->states()->rowCount(), 0);
    QCOMPARE(footer(w->grid("BrwSta"), 1), u"0.00"_qs);
    QVERIFY(goToCode(w, u"3"_qs));
    w->tabs()->setCurrentIndex(TKomitenti::Sta);
    QCOMPARE(column(w->states(), u"sifra"_qs), (QStringList{"000", "001", "002"}));
    QCOMPARE(column(w->states(), u"stanje"_qs), (QStringList{"-50", "800", "410"}));
    QCOMPARE(footer(w->grid("BrwSta"), 1), u"1,160.00"_qs);
    // The first place's card stands ready; the place marked shows its rows by due date, then
    // payment reference, with the running balance.
    QCOMPARE(w->cardCaption()->text(), u"000-Mesto fakturisanja, 20400-Konto"_qs);
    TDsBrowse *sta = w->grid("BrwSta");
    sta->view()->setFocus();
    sta->view()->setCurrentIndex(sta->model()->index(2, 0));
    QCOMPARE(column(w->card(), u"dok_poziv"_qs), (QStringList{"01-25-081-000003-002", "02-25-081-000003-002"}));
    QCOMPARE(column(w->card(), u"saldo"_qs), (QStringList{"99.75", "410"}));
    QCOMPARE(footer(w->grid("BrwKar"), 9), u"410.00"_qs);
    QCOMPARE(w->cardCaption()->text(), u"002-Mesto fakturisanja, 20400-Konto"_qs);
    sta->view()->setCurrentIndex(sta->model()->index(1, 0));
    QCOMPARE(column(w->card(), u"dokument"_qs), (QStringList{"000.400.000001", "000.340.000001", "000.400.000002"}));
    QCOMPARE(column(w->card(), u"saldo"_qs), (QStringList{"1200.5", "0", "800"}));
    QCOMPARE(footer(w->grid("BrwKar"), 7), u"2,000.50"_qs);
    QCOMPARE(footer(w->grid("BrwKar"), 8), u"1,200.50"_qs);
    // Another customer: the state follows, the card with it.
    QVERIFY(goToCode(w, u"2"_qs));
    QCOMPARE(column(w->states(), u"stanje"_qs), QStringList{"0"});
    QCOMPARE(column(w->card(), u"saldo"_qs), QStringList{"0"});
}

// Posting-model rows of another zone for both types: each customer is still listed once, with
// the balance of the first zone's account.
void tst_KomitentiRegister::listedOnceWhateverTheZones()
{
    const auto su = m_db.connectAsSuperuser();
    QVERIFY(su);
    QVERIFY(exec(*su, u"insert into root.ktomodel (entitet, zona, tip, vrsta, konto) values"
                      " ('K', '1', 'F', 'R', '20410'), ('K', '1', 'P', 'R', '20410');"_qs));
    TKomitenti *w = openRegister();
    find(w, QString());
    const QStringList codes = column(w->customers(), u"sifra"_qs);
    const QStringList balances = column(w->customers(), u"stanje"_qs);
    QVERIFY(exec(*su, u"delete from root.ktomodel where entitet='K' and zona='1';"_qs));
    QCOMPARE(codes, (QStringList{"1", "2", "3"}));
    QCOMPARE(balances, (QStringList{"0", "0", "1160"}));
}

void tst_KomitentiRegister::customerEnteredCorrectedDeleted()
{
    TKomitenti *w = openRegister();
    find(w, u"Ćirić"_qs);
    QCOMPARE(w->customers()->rowCount(), 0);
    // Entered: the list shows him, since the search admits him, under the code the server gave.
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = activeDialog(r);
        QCOMPARE(dlg->windowTitle(), u"Komitenti:[UNOS]"_qs);
        choose(dlg, "qryTip", "F ");
        type(dlg, "strNaziv", u"Ćirić Mila"_qs);
        choose(dlg, "qryMesto", u"Čačak"_qs);
        choose(dlg, "qryUlica", u"Cara"_qs);
        type(dlg, "strBroj", "9");
        dlg->okButton()->click();
    });
    w->komAdd();
    QCOMPARE(column(w->customers(), u"sifra"_qs), QStringList{"4"});
    QCOMPARE(column(w->customers(), u"naziv"_qs), QStringList{u"Ćirić Mila"_qs});

    // One delivery place and one location: the question follows the correction, and "Da"
    // copies the address into both.
    QVERIFY(goToCode(w, u"4"_qs));
    exec(
        u"insert into komitenti_fakture (klijent, komitent, sifra, mbroj) values "
        u"('001','4','','080');"
        "insert into komitenti_objekti (klijent, komitent, sifra, mfakt, naziv) values ('001','4','','001','Kuća');"_qs);
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = activeDialog(r);
        QCOMPARE(dlg->windowTitle(), u"Komitenti:[ISPRAVKA]"_qs);
        type(dlg, "strBroj", "11");
        dlg->okButton()->click();
    });
    m_modal.answer(2);
    w->komUpd();
    QVERIFY(m_modal.take().contains(
        u"Paznja|Komitent poseduje samo jedno;Mesto dostave racuna kao i jedno Mesto vrsenja usluga;;"
        u"Zelite li da upisete adresne podatke Prebivalista/Sedista;u obe lokacije ?"_qs));
    QCOMPARE(test::scalar(u"select string_agg(mesto||'/'||ulica||'/'||btrim(broj), ',') from (select mesto, ulica, broj from komitenti_fakture"
                          " where komitent='4' union all select mesto, ulica, broj from komitenti_objekti where komitent='4') x"_qs),
             u"32000/00003/11,32000/00003/11"_qs);
    QCOMPARE(column(w->customers(), u"broj"_qs), QStringList{u"11"_qs});
    // With a second location no question is asked; "Ne" would have left both alone anyway.
    exec(
        u"insert into komitenti_objekti (klijent, komitent, sifra, mfakt, naziv) values ('001','4','','001','Garaža');"_qs);
    m_modal.act([](ModalRequest &r) { dialogOf(r)->okButton()->click(); });
    w->komUpd();
    QVERIFY(m_modal.take().isEmpty());

    // A customer the ledger names stays, with the server's reason.
    ledger(u"('001', '000400000009', 1, '2025-05-31', '400', '1', '20400', 'K', '4', 'R-9', '2025-05-31', '2025-06-15', '05-25-080-000004-001', 10, 0)"_qs);
    m_modal.answer(2);
    m_modal.answer(1);
    w->komDel();
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.first(), u"Paznja|Obrisati komitenta [4      ] Ćirić Mila ?"_qs);
    QVERIFY2(boxes.size() == 2 && boxes.last().contains(u"ne može obrisati: postoje knjiženja"_qs), qPrintable(boxes.join(u'\n')));
    QCOMPARE(w->customers()->rowCount(), 1);
    // Without them he goes, with his delivery places, locations and accounts; "Ne" first keeps him.
    const auto su = m_db.connectAsSuperuser();
    QVERIFY(exec(*su, u"delete from posl2025.gknjiga where sifra='4';"_qs));
    m_modal.answer(1);
    w->komDel();
    QCOMPARE(w->customers()->rowCount(), 1);
    m_modal.take();
    m_modal.answer(2);
    w->komDel();
    QCOMPARE(w->customers()->rowCount(), 0);
    QCOMPARE(test::scalar(u"select (select count(*) from komitenti where klijent='001' and sifra='4') +"
                          " (select count(*) from komitenti_fakture where komitent='4' and klijent='001') +"
                          " (select count(*) from komitenti_objekti where komitent='4' and klijent='001')"_qs),
             u"0"_qs);
    // The tabs follow the empty list.
    QCOMPARE(w->deliveryPlaces()->rowCount(), 0);
    QCOMPARE(w->locations()->rowCount(), 0);
}

// The carry-over writes the delivery place and the location together: a refusal of the second
// is shown once and leaves the first as it was; the number goes over with its quote.
void tst_KomitentiRegister::addressCarriedIntoBothOrNeither()
{
    QVERIFY(
        exec(u"insert into komitenti (klijent, sifra, naziv, tip, mesto, ulica, broj) values "
             "('001','8','Đokić Ana','F','32000','00003','5');"
             "insert into komitenti_fakture (klijent, komitent, sifra, mbroj, broj) values "
             "('001','8','','080','1');"
             "insert into komitenti_objekti (klijent, komitent, sifra, mfakt, naziv, broj) values "
             "('001','8','','001','Stan','1');"_qs));
    // A fault on the locations only, made by the owner (the workstation may not).
    const auto su = m_db.connectAsSuperuser();
    QVERIFY(su);
    QVERIFY(exec(*su, u"create function public.kvar() returns trigger language plpgsql as $$ begin "
                      "raise exception 'kvar u lokacijama'; end $$;"
                      "create trigger kvar before update on root.komitenti_objekti for each row "
                      "execute function public.kvar();"_qs));
    const auto dropFault = qScopeGuard([&su] {
        exec(*su, u"drop trigger if exists kvar on root.komitenti_objekti;"
                  "drop function if exists public.kvar();"
                  "delete from root.komitenti_objekti where klijent='001' and komitent='8';"
                  "delete from root.komitenti_fakture where klijent='001' and komitent='8';"
                  "delete from root.komitenti where klijent='001' and sifra='8';"_qs);
    });
    const auto places = [] {
        return test::scalar(
            u"select string_agg(coalesce(mesto,'-')||'/'||coalesce(ulica,'-')||'/'||btrim(broj), "
            u"',') from"
            " (select 1 as n, mesto, ulica, broj from komitenti_fakture where klijent='001' and "
            "komitent='8'"
            " union all select 2, mesto, ulica, broj from komitenti_objekti where klijent='001' "
            "and komitent='8'"
            " order by 1) x"_qs);
    };
    TKomitenti *w = openRegister();
    find(w, u"Đokić"_qs);
    QVERIFY(goToCode(w, u"8"_qs));
    const auto correct = [this, w](const QString &number, bool refused) {
        m_modal.act([number](ModalRequest &r) {
            TDialogEdit *dlg = activeDialog(r);
            type(dlg, "strBroj", number);
            dlg->okButton()->click();
        });
        m_modal.answer(2);
        if (refused)
            m_modal.answer(1);
        w->komUpd();
        return m_modal.take();
    };
    QStringList boxes = correct(u"7'A"_qs, true);
    QCOMPARE(boxes.size(), 2);
    QVERIFY(boxes.first().startsWith(u"Paznja|Komitent poseduje samo jedno"_qs));
    QVERIFY2(boxes.last().startsWith(u"Greška|"_qs) &&
                 boxes.last().contains(u"kvar u lokacijama"_qs),
             qPrintable(boxes.join(u'\n')));
    QCOMPARE(places(), u"-/-/1,-/-/1"_qs);
    QCOMPARE(
        test::scalar(u"select btrim(broj) from komitenti where klijent='001' and sifra='8'"_qs),
        u"7'A"_qs);

    QVERIFY(exec(*su, u"drop trigger kvar on root.komitenti_objekti;"_qs));
    boxes = correct(u"9'B"_qs, false);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(places(), u"32000/00003/9'B,32000/00003/9'B"_qs);
}

void tst_KomitentiRegister::rowsEnteredFromEachTab()
{
    TKomitenti *w = openRegister();
    find(w, u"Jovanović"_qs);
    QCOMPARE(column(w->customers(), u"sifra"_qs), QStringList{"2"});
    QCOMPARE(w->accounts()->rowCount(), 0);

    // Bank accounts: entered with Enter in the list, deleted with Delete.
    w->tabs()->setCurrentIndex(TKomitenti::Trn);
    const QString kb = test::scalar(u"select modul97('1600000005500777')"_qs);
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = activeDialog(r);
        QCOMPARE(dlg->windowTitle(), u"Tekuci racun - Unos"_qs);
        choose(dlg, "qryBan", "160");
        type(dlg, "strRnRacun", "5500777");
        dlg->okButton()->click();
    });
    w->tekKey(gui::key::Enter);
    QCOMPARE(column(w->accounts(), u"tekuci"_qs), QStringList{u"160-5500777-"_qs + kb});
    QCOMPARE(test::scalar(u"select id from tekuci where entitet='K' and rn_racun like '5500777%'"_qs), u"001:2"_qs);
    m_modal.answer(2);
    w->tekKey(gui::key::Delete);
    QCOMPARE(m_modal.take(), QStringList{u"Paznja|Obrisati tekuci [001] 160-5500777-"_qs + kb + u" ?"_qs});
    QCOMPARE(w->accounts()->rowCount(), 0);

    // A delivery place entered; the location moved to it carries its billing object.
    w->tabs()->setCurrentIndex(TKomitenti::Fkt);
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = activeDialog(r);
        choose(dlg, "qryMbr", "081");
        choose(dlg, "qryMesto", u"Čačak"_qs);
        dlg->okButton()->click();
    });
    w->fktAdd();
    QCOMPARE(column(w->deliveryPlaces(), u"sifra"_qs), (QStringList{"001", "002"}));
    QCOMPARE(column(w->deliveryPlaces(), u"naziv"_qs).last(), u"081 Čistoća"_qs);
    QCOMPARE(w->assignedLocations()->rowCount(), 0); // the new place has none yet
    TDsBrowse *fkt = w->grid("BrwFkt");
    fkt->view()->setFocus();
    fkt->view()->setCurrentIndex(fkt->model()->index(0, 0));
    QCOMPARE(column(w->assignedLocations(), u"naziv"_qs), QStringList{u"Kuća Kralja Petra"_qs});
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = activeDialog(r);
        choose(dlg, "qryFkt", "081");
        dlg->okButton()->click();
    });
    w->mesCfg();
    QCOMPARE(test::scalar(u"select mfakt||'/'||mbroj from komitenti_objekti where klijent='001' and komitent='2'"_qs),
             u"002/081"_qs);
    // A delivery place that still bills a location is refused by the server, said, and kept.
    fkt->view()->setCurrentIndex(fkt->model()->index(1, 0));
    m_modal.answer(2);
    m_modal.answer(1);
    w->fktDel();
    QStringList boxes = m_modal.take();
    QCOMPARE(boxes.size(), 2);
    QVERIFY(boxes.first().startsWith(u"Paznja|Obrisati mesto dostave racuna:;[002] 081 Čistoća;32000 Čačak, "_qs));
    QCOMPARE(w->deliveryPlaces()->rowCount(), 2);

    // A location entered on the third page, then a service at it.
    w->tabs()->setCurrentIndex(TKomitenti::Obj);
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = activeDialog(r);
        choose(dlg, "qryFkt", "080");
        type(dlg, "strNaziv", u"Vikendica"_qs);
        dlg->okButton()->click();
    });
    w->objAdd();
    QCOMPARE(column(w->locations(), u"naziv"_qs), (QStringList{u"Kuća Kralja Petra"_qs, u"Vikendica"_qs}));
    QCOMPARE(w->services()->rowCount(), 0);
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = activeDialog(r);
        QCOMPARE(dlg->windowTitle(), u"Usluge - Unos"_qs);
        choose(dlg, "qryArt", u"Voda domaćinstva"_qs);
        dlg->okButton()->click();
    });
    w->uslAdd();
    QCOMPARE(column(w->services(), u"sifra"_qs), QStringList{"400001"});
    QCOMPARE(column(w->services(), u"kol"_qs), QStringList{"1"});
    // Deleting the location takes its service with it.
    m_modal.answer(2);
    w->objDel();
    QCOMPARE(m_modal.take().first(), u"Paznja|Obrisati mesto vrsenja:;[002] Vikendica;Bez mesta, Bez ulice / ?"_qs);
    QCOMPARE(w->locations()->rowCount(), 1);
    QCOMPARE(test::scalar(u"select count(*) from komitenti_usluge where klijent='001' and komitent='2' and objekat='002'"_qs),
             u"0"_qs);
}

// Customer 1's garage (location 002) belongs to his delivery place 001, and he has a delivery
// place 002 of another billing object: OK on the unchanged assignment keeps the garage where it
// is, by the mouse through the window.
void tst_KomitentiRegister::unchangedLocationKeepsItsPlace()
{
    const QString where = u" from komitenti_objekti where klijent='001' and komitent='1' and sifra='002'"_qs;
    QCOMPARE(test::scalar(u"select mfakt||'/'||mbroj"_qs + where), u"001/080"_qs);
    TKomitenti *w = openRegister();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    find(w, u"petrovic"_qs);
    QVERIFY(goToCode(w, u"1"_qs));
    w->tabs()->setCurrentIndex(TKomitenti::Fkt);
    QCOMPARE(column(w->deliveryPlaces(), u"sifra"_qs), (QStringList{"001", "002"}));
    TDsBrowse *fkt = w->grid("BrwFkt");
    clickRow(fkt, 0);
    QCOMPARE(column(w->assignedLocations(), u"naziv"_qs),
             (QStringList{u"Stan Knez Mihailova"_qs, u"Garaža Knez Mihailova"_qs}));
    clickRow(w->grid("BrwMes"), 1);
    QCOMPARE(w->assignedLocations()->recNo(), 2);
    QString preselected;
    m_modal.act([&preselected](ModalRequest &r) {
        TDialogEdit *dlg = activeDialog(r);
        preselected = combo(dlg, "qryFkt")->currentText().trimmed();
        dlg->okButton()->click();
    });
    QWidget *icon = w->findChild<QWidget *>(u"IcoMesCfg"_qs);
    QVERIFY(icon);
    clickAt(icon, icon->rect().center());
    QVERIFY2(preselected.startsWith(u"080 "_qs), qPrintable(preselected));
    QCOMPARE(m_modal.take(), QStringList());
    QCOMPARE(test::scalar(u"select mfakt||'/'||mbroj"_qs + where), u"001/080"_qs);
}

void tst_KomitentiRegister::lookupAddresses()
{
    TKomitenti *w = openRegister();
    // Nothing in an empty list, not even the warnings; the map link warns of no coordinates.
    w->komAkc(u"WPTTPAK"_qs);
    m_modal.answer(1);
    w->objCfg();
    QCOMPARE(m_opened.size(), 0);
    QCOMPARE(m_modal.take(), QStringList{u"Upozorenje|Mesto vršenja usluga nema geografske koordinate."_qs});
    find(w, u"1"_qs);
    QCOMPARE(w->customers()->rowCount(), 1);
    w->komAkc(u"WPTTBROJ"_qs);
    m_modal.answer(1);
    w->komAkc(u"WPTTPAK"_qs);
    QCOMPARE(m_modal.take(), QStringList{u"Upozorenje|Nedostaje informacija o postanskom PAK-u !"_qs});
    w->objCfg();
    QCOMPARE(m_opened, (QList<QUrl>{
        QUrl(u"https://www.posta.rs/struktura/lat/aplikacije/pronadji/gis/nadji-pak-posta.asp?PostanskiBroj=11000"_qs),
        QUrl(u"https://www.google.com/maps/place/44.816700,20.460300/@44.816700,20.460300,15z"_qs)}));
    // The register's page in the program's web view, the number encoded into the template; a
    // setting that names no web address opens nothing and says so.
    exec(u"update postavke set sadrzaj='http://127.0.0.1:9/pdv?pib=$PIB&x=1' where sifra='url.pib';"
         "update postavke set sadrzaj='file:///etc/passwd?$PIB' where sifra='url.nbstr';"_qs);
    exec(u"update komitenti set pib='01 0&1' where klijent='001' and sifra='1';"_qs);
    find(w, u"1"_qs);
    w->komAkc(u"WPU"_qs);
    gui::THtml *html = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *h = qobject_cast<gui::THtml *>(t); h && h->isVisible())
            html = h;
    QVERIFY(html);
    QCOMPARE(html->windowTitle(), u"Poreska uprava - obveznici PDV-a"_qs);
    QCOMPARE(html->addressField()->text(), u"http://127.0.0.1:9/pdv?pib=01%200%261&x=1"_qs);
    html->close();
    m_modal.answer(1);
    w->komAkc(u"WNBSTR"_qs);
    QCOMPARE(m_modal.take(), QStringList{u"Upozorenje|Adresa pregleda nije web adresa: file:///etc/passwd?$PIB"_qs});
    // A missing settings row ends the look-up without a word.
    exec(u"delete from postavke where sifra='url.nbspn';"_qs);
    w->komAkc(u"WNBSPN"_qs);
    QVERIFY(m_modal.take().isEmpty());
}

void tst_KomitentiRegister::turnoverWindow()
{
    TKomitenti *w = openRegister();
    find(w, u"3"_qs);
    const QWidgetList before = QApplication::topLevelWidgets();
    // Enter on the customer opens his turnover.
    w->grid("Brw")->view()->setFocus();
    QTest::keyClick(w->grid("Brw")->view(), Qt::Key_Return);
    TKomStanje *s = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (!before.contains(t))
            s = qobject_cast<TKomStanje *>(t) ? qobject_cast<TKomStanje *>(t) : s;
    QVERIFY(s);
    QCOMPARE(s->windowTitle(), u"[3      ] Pekara Zlatni klas d.o.o. - Stanje"_qs);
    QCOMPARE(s->fromPicker()->getData().date(), QDate(2025, 1, 1));
    QCOMPARE(s->dateColumnList()->currentText(), u"Datum dokumenta"_qs);
    QCOMPARE(column(s->cursor(), u"sifra"_qs), (QStringList{"20400", "43500"}));
    QCOMPARE(column(s->cursor(), u"saldo"_qs), (QStringList{"1160", "-75"}));
    QCOMPARE(s->total(0), 2410.5);
    QCOMPARE(s->total(1), 1325.5);
    QCOMPARE(s->total(2), 1085.0);
    // A period by due date: February's due dates only.
    s->fromPicker()->setData(Value(QDate(2025, 2, 1)));
    s->toPicker()->setData(Value(QDate(2025, 2, 28)));
    s->dateColumnList()->setData(Value(u"rac_valuta"_qs), false);
    s->trazi();
    QCOMPARE(column(s->cursor(), u"dug"_qs), QStringList{"1200.5"});
    // A period that ends before it starts is an empty list with zero totals.
    s->fromPicker()->setData(Value(QDate(2025, 3, 1)));
    s->trazi();
    QCOMPARE(s->cursor()->rowCount(), 0);
    QCOMPARE(s->total(2), 0.0);
    s->close();
}

// June billed for customer 1 as the monthly billing bills: one bill per delivery place that has
// services, referenced by kom_poziv, posted. Its place's line in the state tab holds the bill,
// and its card row carries the reference the collection searches. Base 1 x 1,450.00 and
// 54 x 7.40 = 399.60 at 10 % VAT: 1,595.00 + 439.56 = 2,034.56.
void tst_KomitentiRegister::monthlyBillUnderItsPlace()
{
    const auto su = m_db.connectAsSuperuser();
    QVERIFY(su);
    QVERIFY(exec(*su, uR"(set search_path to posl2025, public, root, funkcije;
do $$
declare
    v text;
    p text := kom_poziv(date '2025-06-30', '080', '1', '001');
begin
    insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, datum, rac_datum, rac_valuta,
                          rac_poziv, stt, info)
    values ('001', '080', '400', '8', '', '', 'K', '1', '2025-06-30', '2025-06-30', '2025-07-15', p, 'N',
            'Mesečni obračun za 06.2025')
    returning dokid into v;
    insert into fpromet (kid, dokid, dokstav, datum, tip, vd, rac_poziv, rac_datum, konto, entitet, sifra,
                         tarifa, stopa, osnovica, pdv, dug)
    select '001', v, row_number() over (order by u.broj), '2025-06-30', 'I', '400', p, '2025-06-30', '61400',
           'A', a.sifra, a.tarifa, 10, x.osnovica, round(x.osnovica * 0.10, 2), x.osnovica + round(x.osnovica * 0.10, 2)
    from komitenti_objekti o
    join komitenti_usluge u on u.klijent = o.klijent and u.komitent = o.komitent and u.objekat = o.sifra
    join artikli a on a.maska = '000004' and a.sifra = u.sifra
    cross join lateral (select round(u.kol * case a.orgsifra when '400001' then 1450.00 else 7.40 end, 2)
                        as osnovica) x
    where o.klijent = '001' and o.komitent = '1' and o.mfakt = '001';
    perform kontiranje('001', v);
end;
$$;
reset search_path;)"_qs));
    QCOMPARE(test::scalar(u"select string_agg(poziv||' '||(dug-pot), ',') from gknjiga where kid='001'"
                          " and entitet='K' and sifra='1'"_qs),
             u"06-25-080-000001-001 2034.56"_qs);
    TKomitenti *w = openRegister();
    find(w, u"petrovic"_qs);
    QVERIFY(goToCode(w, u"1"_qs));
    w->tabs()->setCurrentIndex(TKomitenti::Sta);
    QCOMPARE(column(w->states(), u"sifra"_qs), QStringList{"001"});
    QCOMPARE(column(w->states(), u"stanje"_qs), QStringList{"2034.56"});
    QCOMPARE(column(w->card(), u"dok_poziv"_qs), QStringList{"06-25-080-000001-001"});
    QCOMPARE(column(w->card(), u"saldo"_qs), QStringList{"2034.56"});
    QVERIFY(exec(
        *su, u"delete from posl2025.gknjiga where kid='001' and entitet='K' and sifra='1';"
             "delete from posl2025.dokument where kid='001' and entitet='K' and sifra='1';"_qs));
}

void tst_KomitentiRegister::printsItsReports()
{
    TKomitenti *w = openRegister();
    find(w, u"3"_qs);
    QWidget *report = openedReport([w] { w->komPrn(); });
    QVERIFY(report);
    QCOMPARE(reportCodes(report), QStringList{u"KOM_REP_SET_00"_qs});
    report->close();
    auto *s = new TKomStanje(w);
    s->setAttribute(Qt::WA_DeleteOnClose);
    s->setCustomer(u"3"_qs, u"Pekara"_qs);
    s->create();
    s->show();
    report = openedReport([s] { s->stampa(); });
    QVERIFY(report);
    QCOMPARE(reportCodes(report), QStringList{u"KOM_REP_SET_02"_qs});
    report->close();
    s->close();
}

// The register on a customer with rows on every page, one picture per tab.
// 250 customers more than the demo's three: the list reads its pages as they are shown, and a
// correction and a deletion on the third page (rows 201 to 300) are the server's, the rows
// after them in their places, a balance on a page not read before is the ledger's.
void tst_KomitentiRegister::longListCorrectedAndDeletedOnItsThirdPage()
{
    QVERIFY(
        exec(u"insert into komitenti (klijent, sifra, tip, naziv, drzava, mesto, ulica, broj)"
             " select '001', (5000 + n)::text, 'F', 'Spisak ' || n, '688', '32000', '00003', '1'"
             " from generate_series(0, 249) n;"_qs));
    ledger(
        u"('001', '000400000077', 1, '2025-05-31', '400', '1', '20400', 'K', '5240', 'R-77', '2025-05-31', '2025-06-15', '05-25-080-005240-001', 123.45, 0)"_qs);
    TKomitenti *w = openRegister();
    find(w, QString());
    TPgTable *t = w->customers();
    QCOMPARE(t->rowCount(), 253);
    QVERIFY(t->fetchedRows() < 253);
    // Row 210 is customer 5000 + 210 - 4, after 1, 2 and 3.
    TDsBrowse *grid = w->grid("Brw");
    grid->view()->setFocus();
    grid->view()->setCurrentIndex(grid->model()->index(209, 2));
    QCOMPARE(t->recNo(), 210);
    QCOMPARE(sifarnik::cursorText(*t, u"sifra"_qs), u"5206"_qs);
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = activeDialog(r);
        QCOMPARE(dlg->windowTitle(), u"Komitenti:[ISPRAVKA]"_qs);
        type(dlg, "strNaziv", u"Ispravljen Đorđe"_qs);
        dlg->okButton()->click();
    });
    w->komUpd();
    QCOMPARE(t->recNo(), 210);
    QCOMPARE(sifarnik::cursorText(*t, u"naziv"_qs), u"Ispravljen Đorđe"_qs);
    QCOMPARE(test::scalar(u"select naziv from komitenti where klijent='001' and sifra='5206'"_qs),
             u"Ispravljen Đorđe"_qs);
    QCOMPARE(t->cell(209, t->colPos(u"sifra"_qs)).text().trimmed(), u"5205"_qs);
    QCOMPARE(t->cell(211, t->colPos(u"sifra"_qs)).text().trimmed(), u"5207"_qs);
    QVERIFY(t->fetchedRows() < 253);

    m_modal.answer(2);
    w->komDel();
    QCOMPARE(m_modal.take(),
             QStringList{u"Paznja|Obrisati komitenta [5206   ] Ispravljen Đorđe ?"_qs});
    QCOMPARE(
        test::scalar(u"select count(*) from komitenti where klijent='001' and sifra='5206'"_qs),
        u"0"_qs);
    QCOMPARE(t->rowCount(), 252);
    QCOMPARE(t->cell(210, t->colPos(u"sifra"_qs)).text().trimmed(), u"5207"_qs);
    // Customer 5240 is row 5240 - 5000 + 4 less the one deleted before him.
    QCOMPARE(t->cell(243, t->colPos(u"sifra"_qs)).text().trimmed(), u"5240"_qs);
    QCOMPARE(t->cell(243, t->colPos(u"stanje"_qs)).number(), 123.45);
    QCOMPARE(t->cell(252, t->colPos(u"sifra"_qs)).text().trimmed(), u"5249"_qs);
    QCOMPARE(t->cell(4, t->colPos(u"sifra"_qs)).text().trimmed(), u"5000"_qs);

    const auto su = m_db.connectAsSuperuser();
    QVERIFY(exec(*su,
                 u"delete from posl2025.gknjiga where sifra='5240';"
                 "delete from root.komitenti where klijent='001' and sifra ~ '^5[0-9]{3}$';"_qs));
}

void tst_KomitentiRegister::screenshots()
{
    const QString dir = qEnvironmentVariable("ZPV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("ZPV_SCREENSHOT_DIR is not set");
    QDir().mkpath(dir);
    TKomitenti *w = openRegister();
    find(w, QString());
    QVERIFY(goToCode(w, u"3"_qs));
    const char *const pages[] = {"komitenti_tekuci", "komitenti_dostava", "komitenti_mesta", "komitenti_stanje"};
    for (int page = TKomitenti::Trn; page <= TKomitenti::Sta; ++page) {
        w->tabs()->setCurrentIndex(page);
        QTest::qWait(50);
        test::saveScreenshot(w, QString::fromLatin1(pages[page]));
    }
}

int main(int argc, char **argv)
{
    gui::prepareWebEngine();
    QApplication app(argc, argv);
    tst_KomitentiRegister test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_komitentiregister.moc"
