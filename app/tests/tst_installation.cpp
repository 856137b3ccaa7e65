// The README's "own installation" walked as written, on a database of its own: `zpvdb create`
// without the demo, the first administrator and his password, the workstation's connection,
// the first business year from the login's "+", the first firm through "Klijenti", its opening
// balances as a journal entry, a first incoming invoice posted, then the month's VAT book, the
// trial balance, the supplier's card and the balance sheet, every figure worked by hand.
// The steps run in order and share the database.

#include "app/connectsettings.h"
#include "app/logindialog.h"
#include "app/mainwindow.h"
#include "app/shell.h"
#include "app/startup.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/gridview.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdatepicker.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "gui2/tdialogedit.h"
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/testsupport/dokumenttest.h"
#include "modules/glavna/tgk.h"
#include "modules/glavna/tgkkartica.h"
#include "modules/klijenti/tklijenti.h"
#include "modules/knjige/tpdvknjige.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/modalservice.h"
#include "platform/settingsstore.h"

#include "gui/testsupport/windowtest.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace zpv;
using namespace zpv::test;
using dokument::TDokDokument;
using modina2::TDialogEdit;

namespace {

constexpr int kOk = 1;
constexpr int kYes = 1;

// The business year the walk opens: the workstation's calendar year, as "+" proposes it.
const int kYear = QDate::currentDate().year();

QString money(const QString &v)
{
    return QLocale(QLocale::English).toString(v.toDouble(), 'f', 2);
}

QString footer(TDsBrowse *grid, const QString &column)
{
    const int col = int(grid->colNames.indexOf(column));
    return grid->model()
        ->headerData(col, Qt::Horizontal, gui::GridModel::FooterRole)
        .toString()
        .trimmed();
}

void shoot(QWidget *w, const QString &name)
{
    test::saveScreenshot(w, u"instalacija_"_qs + name);
}

} // namespace

class tst_Installation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void installationMade();
    void firstYearFromTheLogin();
    void firstFirmThroughKlijenti();
    void openingBalancesAsAJournalEntry();
    void firstInvoicePosted();
    void vatBookAndTrialBalanceOfTheMonth();
    void supplierCardAndBalanceSheet();

private:
    // "Prijavi se" as the user types it; the boxes of the login that follow are answered `boxes`.
    void logIn(int boxes = 0);
    QString sql(const QString &statement) const;
    TDokDokument *openKind(const QString &kind);
    void line(TDokDokument *w, const FieldValues &values, const QDate &invoice = {},
              const QDate &due = {});
    void stepStatus(TDokDokument *w);

    test::TestDatabase m_db; // the cluster's role and the template's fixture
    QString m_name;
    std::shared_ptr<TPostGre> m_super;
    std::unique_ptr<SettingsStore> m_settings = makeMemorySettingsStore();
    ScriptedModalService m_modal;
    std::unique_ptr<shell::TMain> m_main;
};

void tst_Installation::initTestCase()
{
    shell::appSys();
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    setSettingsStore(m_settings.get());
    setModalService(&m_modal);
    m_name = u"t_instalacija_%1"_qs.arg(QCoreApplication::applicationPid());
}

void tst_Installation::cleanupTestCase()
{
    m_main.reset();
    shell::logout();
    if (auto pg = defaultConnection())
        pg->disconnect();
    if (m_super) {
        m_super->disconnect();
        QProcess drop;
        drop.start(QStringLiteral(ZPVDB_FILE), {u"drop"_qs, u"--name"_qs, m_name});
        drop.waitForFinished(60000);
    }
}

void tst_Installation::cleanup()
{
    QCoreApplication::processEvents();
    QVERIFY2(m_modal.failures().isEmpty(), qPrintable(m_modal.failures().join(u'\n')));
    QCOMPARE(m_modal.pending(), 0);
}

QString tst_Installation::sql(const QString &statement) const
{
    const ExecOutcome out = m_super->exec(statement, false);
    if (!out.ok)
        return u"ERROR: "_qs + out.message;
    return out.result && out.result->rows() > 0 ? out.result->cell(0, 0).toDisplayString().trimmed()
                                                : QString();
}

// The README: the database, the first administrator (as the superuser), his password set once
// from any session, the workstation's connection to firm 001 and the database role.
void tst_Installation::installationMade()
{
    QProcess create;
    create.start(QStringLiteral(ZPVDB_FILE), {u"create"_qs, u"--name"_qs, m_name});
    QVERIFY(create.waitForFinished(300000));
    QVERIFY2(create.exitCode() == 0, create.readAllStandardError().right(2000).constData());
    m_super = TPostGre::create();
    QVERIFY(m_super->connect({{u"dbname"_qs, m_name}}));
    QVERIFY(m_super
                ->exec(u"set search_path to public, root, funkcije; set datestyle to sql, dmy;"_qs,
                       false)
                .ok);
    const ExecOutcome admin =
        m_super->exec(u"select funkcije.korisnik_dodaj('01', '001', 'ADMIN');"_qs, false);
    QVERIFY2(admin.ok, qPrintable(admin.message));
    auto station = TPostGre::create();
    QVERIFY(station->connect({{u"dbname"_qs, m_name}, {u"user"_qs, m_db.role()}}));
    const ExecOutcome pass =
        station->exec(u"select funkcije.korisnik_lozinka('01', 'tajna');"_qs, false);
    QVERIFY2(pass.ok, qPrintable(pass.message));
    // Once only: the installation's flag is spent.
    QVERIFY(!station->exec(u"select funkcije.korisnik_lozinka('01', 'druga');"_qs, false).ok);
    station->disconnect();

    // What a firm needs and no window writes: the VAT tariffs at the rates in force and their
    // history, the kinds with their forms; no year and no firm yet.
    QCOMPARE(sql(u"select string_agg(sifra||':'||stopa, ' ' order by sifra) from tarife"_qs),
             u"0:0 1:20 2:10 3:8"_qs);
    QCOMPARE(
        sql(u"select (select stopa from tarstopa(1, '30.09.2012'))||' '||(select stopa from tarstopa(1, '01.10.2012'))"_qs),
        u"18 20"_qs);
    QCOMPARE(
        sql(u"select string_agg(sifra||':'||hdrform||'/'||bdyform, ' ' order by sifra) from vd "
            u"where sifra in ('120', '900', '901')"_qs),
        u"120:HDR_FU/STV_FU 900:HDR_NK/STV_NK 901:HDR_OB/STV_IZ"_qs);
    QCOMPARE(sql(u"select (select count(*) from godina)||' '||(select count(*) from klijenti)"_qs),
             u"0 0"_qs);

    const QString host = qEnvironmentVariable("PGHOST", u"127.0.0.1"_qs);
    const QString port = qEnvironmentVariable("PGPORT", u"5432"_qs);
    QVERIFY(
        shell::addConnection(u"Glavna="_qs + m_name + u"$001@"_qs + host + u':' + port, m_db.role())
            .ok());
}

void tst_Installation::logIn(int boxes)
{
    m_modal.act([](ModalRequest &r) {
        auto *dlg = qobject_cast<shell::TLogIn *>(r.dialog.data());
        QVERIFY(dlg);
        QTest::keyClicks(dlg->userName(), u"admin"_qs);
        QTest::keyClicks(dlg->password(), u"tajna"_qs);
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    QVERIFY(shell::TLogIn::run());
    for (int i = 0; i < boxes; ++i)
        m_modal.answer(kOk);
    shell::afterLogin();
}

// No year yet: "+" with the administrator typed opens the calendar year from the model year,
// the list shows it chosen, and the login goes on into it. The connection's firm 001 is not
// there yet, and the login says so.
void tst_Installation::firstYearFromTheLogin()
{
    const QString year = QString::number(kYear);
    m_modal.act([this, year](ModalRequest &r) {
        auto *dlg = qobject_cast<shell::TLogIn *>(r.dialog.data());
        QVERIFY(dlg);
        QCOMPARE(dlg->years()->count(), 0);
        QTest::keyClicks(dlg->userName(), u"admin"_qs);
        QTest::keyClicks(dlg->password(), u"tajna"_qs);
        m_modal.answer(kYes);
        m_modal.answer(kOk);
        QTest::mouseClick(dlg->yearButton(), Qt::LeftButton);
        QVERIFY2(dlg->years()->count() == 1, qPrintable(boxTexts(m_modal).join(u'|')));
        QCOMPARE(dlg->years()->itemText(0), year);
        shoot(dlg, u"prijava"_qs);
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    QVERIFY(shell::TLogIn::run());
    const QStringList said = boxTexts(m_modal);
    QCOMPARE(said.value(0), u"Otvoriti Novu "_qs + year + u", poslovnu godinu"_qs);
    QCOMPARE(said.value(1), u"Otvaranje Nove poslovne godine uspesno izvedeno."_qs);
    m_modal.answer(kOk);
    shell::afterLogin();
    QVERIFY2(boxTexts(m_modal).value(2).startsWith(
                 u"Greška pri učitavanju podrazumevanog Klijenta '001'"_qs),
             qPrintable(boxTexts(m_modal).join(u'|')));
    QCOMPARE(sql(u"select godina||' '||to_char(datum_od, 'DD.MM.YYYY')||' '||to_char(datum_do, "
                 u"'DD.MM.YYYY')||' '||br_dana "
                 u"from godina"_qs),
             year + u" 01.01."_qs + year + u" 31.12."_qs + year + u' ' +
                 (QDate::isLeapYear(kYear) ? u"366"_qs : u"365"_qs));
    // The year holds the model's tables and code.
    QCOMPARE(
        sql(u"select count(*) from information_schema.tables where table_schema='posl%1' "
            u"and table_name in ('dokument', 'fpromet', 'gknjiga', 'pdvnalog', 'zpromet')"_qs.arg(
                year)),
        u"5"_qs);
}

// The first firm, entered in "Šifarnik klijenata" as any firm is, gets code 001: the code the
// connection named, so the next login takes the user into it.
void tst_Installation::firstFirmThroughKlijenti()
{
    m_main = std::make_unique<shell::TMain>();
    TType::from(globalVariable(u"SysApp"))->set(u"App", objectValue(m_main.get()));
    m_main->loadMenu();
    QAction *register_ = nullptr;
    for (QAction *top : m_main->menuBar()->actions())
        for (QAction *a : top->menu() ? top->menu()->actions() : QList<QAction *>())
            if (a->text() == u"Šifarnik klijenata")
                register_ = a;
    QVERIFY(register_);
    register_->trigger();
    klijenti::TKlijenti *w = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *k = qobject_cast<klijenti::TKlijenti *>(t); k && k->isVisible())
            w = k;
    QVERIFY(w);
    QCOMPARE(w->ds()->rowCount(), 0);
    m_modal.act([](ModalRequest &r) {
        auto *d = qobject_cast<TDialogEdit *>(r.dialog.data());
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Klijenti - Unos"_qs);
        d->setData(Value(u"strNaziv"_qs), Value(u"Moja firma d.o.o."_qs));
        d->setData(Value(u"strMesto"_qs), Value(u"Beograd"_qs));
        d->setData(Value(u"strAdresa"_qs), Value(u"Nemanjina 4"_qs));
        d->setData(Value(u"strMb"_qs), Value(u"12345674"_qs));
        d->setData(Value(u"strPib"_qs), Value(u"112345670"_qs));
        d->okButton()->click();
    });
    w->brw()->view()->setFocus();
    QTest::keyClick(w->brw()->view(), Qt::Key_Return);
    QCOMPARE(sql(u"select sifra||' '||btrim(naziv)||' '||btrim(pib) from klijenti"_qs),
             u"001 Moja firma d.o.o. 112345670"_qs);
    shoot(w, u"klijenti"_qs);
    w->close();
    m_main.reset();

    shell::logout();
    logIn();
    QCOMPARE(TType::from(globalVariable(u"SysKli"))->get(u"Sifra").text(), u"001"_qs);
    m_main = std::make_unique<shell::TMain>();
    TType::from(globalVariable(u"SysApp"))->set(u"App", objectValue(m_main.get()));
    m_main->loadMenu();
    // The supplier of the walk, in the partner register every firm shares.
    QCOMPARE(
        sql(u"insert into partneri (sifra, naziv, pib, mesto) values ('00001', 'Dobavljač d.o.o.', "
            u"'100000009', 'Beograd') returning sifra"_qs),
        u"00001"_qs);
}

TDokDokument *tst_Installation::openKind(const QString &kind)
{
    auto *w = new TDokDokument(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->create({u"F"_qs, u"000"_qs, kind, u"0"_qs});
    if (w->definitionError())
        return nullptr;
    w->initMenu();
    w->initFilter();
    w->showFlt();
    w->trazi(QString());
    w->anchoring();
    w->show();
    return w;
}

void tst_Installation::line(TDokDokument *w, const FieldValues &values, const QDate &invoice,
                            const QDate &due)
{
    answerDialog(m_modal, values, true, [invoice, due](TDialogEdit *d) {
        if (invoice.isValid())
            d->setData(Value(u"datNkRacun"_qs), Value(invoice));
        if (due.isValid())
            d->setData(Value(u"datNkValuta"_qs), Value(due));
        shoot(d, u"stavka_naloga"_qs);
    });
    QVERIFY(choose(w, u"Stavke"_qs, u"Unesi"_qs));
}

void tst_Installation::stepStatus(TDokDokument *w)
{
    m_modal.answer(kYes);
    QVERIFY(choose(w, u"Dokument"_qs, u"Status"_qs));
}

// The balances the firm brought: 150,000.00 in the bank, a supplier's invoice of last year still
// owed (36,000.00) and the capital (114,000.00), one line each (a line starts without analytic
// and with empty invoice dates), posted at the step to "N".
void tst_Installation::openingBalancesAsAJournalEntry()
{
    TDokDokument *w = openKind(u"900"_qs);
    QVERIFY(w);
    answerDialog(m_modal, {{u"strNapomena"_qs, u"Početno stanje"_qs}}, true, [](TDialogEdit *d) {
        d->setData(Value(u"datDatum"_qs), Value(QDate(kYear, 1, 1)));
    });
    QVERIFY(choose(w, u"Dokument"_qs, u"Unesi"_qs));
    const QString dokId = u"000900000001"_qs;
    QCOMPARE(w->dokId(), dokId);
    line(w, {{u"strKonto"_qs, u"24100"_qs}, {u"numDuguje"_qs, u"150000"_qs}});
    const QString last = QString::number(kYear - 1);
    line(w,
         {{u"strKonto"_qs, u"43500"_qs},
          {u"qryNkEntitet"_qs, u"P"_qs},
          {u"strSifra"_qs, u"00001"_qs},
          {u"strRacun"_qs, u"R-118/"_qs + last},
          {u"numPotrazuje"_qs, u"36000"_qs}},
         QDate(kYear - 1, 12, 20), QDate(kYear, 1, 19));
    line(w, {{u"strKonto"_qs, u"30900"_qs}, {u"numPotrazuje"_qs, u"114000"_qs}});
    QCOMPARE(sql(u"select count(*) from posl%1.gknjiga"_qs.arg(kYear)),
             u"0"_qs); // "U" posts nothing
    stepStatus(w);
    const QString rows =
        u"select string_agg(konto||' '||coalesce(entitet, '-')||' '||coalesce(btrim(sifra), "
        u"'-')||' '"
        u"||coalesce(rac_broj, '')||' '||to_char(rac_datum, 'DD.MM.YYYY')||' '"
        u"||to_char(rac_valuta, 'DD.MM.YYYY')||' '||dug||' '||pot, ' | ' order by dokstav) "
        u"from posl%1.gknjiga where dokid='%2'"_qs.arg(kYear)
            .arg(dokId);
    const QString jan1 = u"01.01."_qs + QString::number(kYear);
    QCOMPARE(sql(rows), u"24100 - -  "_qs + jan1 + u' ' + jan1 + u" 150000.00 0.00 | "_qs +
                            u"43500 P 00001 R-118/"_qs + last + u" 20.12."_qs + last +
                            u" 19.01."_qs + QString::number(kYear) + u" 0.00 36000.00 | "_qs +
                            u"30900 - -  "_qs + jan1 + u' ' + jan1 + u" 0.00 114000.00"_qs);
    QCOMPARE(
        sql(u"select stt||' '||dug||' '||pot from posl%1.dokument where dokid='%2'"_qs.arg(kYear)
                .arg(dokId)),
        u"N 150000.00 150000.00"_qs);
    shoot(w, u"nalog_za_knjizenje"_qs);
    w->close();
}

// The first document of the month: the supplier's service invoice of 24,000.00 with VAT at 20 %
// (base 20,000.00, VAT 4,000.00), stepped to "N" and on to "K" for the VAT book.
void tst_Installation::firstInvoicePosted()
{
    TDokDokument *w = openKind(u"120"_qs);
    QVERIFY(w);
    const QDate day(kYear, 1, 15);
    answerDialog(m_modal, {{u"strPartner"_qs, u"00001"_qs}, {u"strRacun"_qs, u"UF-7"_qs}}, true,
                 [day](TDialogEdit *d) {
                     d->setData(Value(u"datDatum"_qs), Value(day));
                     d->setData(Value(u"datRacun"_qs), Value(day));
                     d->setData(Value(u"datValuta"_qs), Value(day.addDays(15)));
                 });
    QVERIFY(choose(w, u"Dokument"_qs, u"Unesi"_qs));
    const QString dokId = u"000120000001"_qs;
    QCOMPARE(w->dokId(), dokId);
    // the account chosen in the chart by its code
    answerDialog(m_modal, {{u"selKonto"_qs, u"53900"_qs},
                           {u"strNapomena"_qs, u"Zakup"_qs},
                           {u"numTarifa"_qs, u"1"_qs},
                           {u"numIznos"_qs, u"24000"_qs}});
    QVERIFY(choose(w, u"Stavke"_qs, u"Unesi"_qs));
    stepStatus(w);
    stepStatus(w);
    QCOMPARE(sql(u"select string_agg(konto||' '||coalesce(entitet, '-')||' "
                 u"'||coalesce(btrim(sifra), '-')||' '||dug||' '||pot, "
                 u"' | ' order by dokstav) from posl%1.gknjiga where dokid='%2'"_qs.arg(kYear)
                     .arg(dokId)),
             u"53900 - - 20000.00 0.00 | 27000 F 1 4000.00 0.00 | 43500 P 00001 0.00 24000.00"_qs);
    QCOMPARE(sql(u"select stt from posl%1.dokument where dokid='%2'"_qs.arg(kYear).arg(dokId)),
             u"K"_qs);
    w->close();
}

// January's VAT book of incoming invoices holds the invoice; the trial balance of January is
// even at 174,000.00 (150,000.00 opening and 24,000.00 invoice) with each account's side.
void tst_Installation::vatBookAndTrialBalanceOfTheMonth()
{
    auto *book = new knjige::TPdvKnjige(m_main.get());
    book->setAttribute(Qt::WA_DeleteOnClose);
    book->show();
    // It opens on the month of the firm's last posted document.
    QCOMPARE(book->from()->getData().date(), QDate(kYear, 1, 1));
    QCOMPARE(book->to()->getData().date(), QDate(kYear, 1, 31));
    book->types()->setData(Value(u"U"_qs), false);
    QTest::mouseClick(qobject_cast<QWidget *>(book->findChild<gui::TIcon *>(u"IcoTrazi"_qs)),
                      Qt::LeftButton);
    QCOMPARE(book->book().rowCount(), 1);
    QCOMPARE(book->book().cell(1, book->book().colPos(u"dokid"_qs)).text(), u"000120000001"_qs);
    QCOMPARE(footer(book->bookGrid(), u"osnovica"_qs), u"20,000.00"_qs);
    QCOMPARE(footer(book->bookGrid(), u"porez"_qs), u"4,000.00"_qs);
    QCOMPARE(footer(book->bookGrid(), u"iznos"_qs), u"24,000.00"_qs);
    QCOMPARE(book->statusInfo()->text(),
             u"Knjiga sadrži dokumente u statusu \"K\" (konačno proknjižene)."_qs);
    shoot(book, u"pdv_knjiga"_qs);
    book->close();

    auto *gk = new glavna::TGk(m_main.get());
    gk->setAttribute(Qt::WA_DeleteOnClose);
    gk->create();
    gk->edtDatumOd()->setData(QDate(kYear, 1, 1));
    gk->edtDatumDo()->setData(QDate(kYear, 1, 31));
    gk->edtIntervalOd()->setData(Value(u"0"_qs));
    gk->edtIntervalDo()->setData(Value(u"9"_qs));
    // By posting date: the supplier's invoice brought from last year is January's too.
    gk->lstDatum()->setData(Value(u"datum"_qs));
    QTest::mouseClick(gk->btnTrazi(), Qt::LeftButton);
    TPgTable &rows = gk->cursor();
    QStringList accounts;
    for (int r = 1; r <= rows.rowCount(); ++r)
        accounts << rows.cell(r, rows.colPos(u"konto"_qs)).text().trimmed() + u' ' +
                        money(rows.cell(r, rows.colPos(u"dug"_qs)).toDisplayString()) + u' ' +
                        money(rows.cell(r, rows.colPos(u"pot"_qs)).toDisplayString());
    QCOMPARE(accounts, (QStringList{u"24100 150,000.00 0.00"_qs, u"27000 4,000.00 0.00"_qs,
                                    u"30900 0.00 114,000.00"_qs, u"43500 0.00 60,000.00"_qs,
                                    u"53900 20,000.00 0.00"_qs}));
    QCOMPARE(footer(gk->grid(), u"dug"_qs), u"174,000.00"_qs);
    QCOMPARE(footer(gk->grid(), u"pot"_qs), u"174,000.00"_qs);
    shoot(gk, u"bruto_bilans"_qs);
    gk->close();
}

// The supplier's card holds both invoices, the one brought from last year first, and what is
// owed to him (60,000.00); the balance sheet at the end of January puts each balance on its
// position (in thousands): cash 0057 150 and VAT 0045 4 (assets 154), capital 0402 114 less the
// month's loss 0414 20 (the rent) = 0401 94, suppliers 0445 60 in the operating liabilities 0442
// (liabilities 154).
void tst_Installation::supplierCardAndBalanceSheet()
{
    auto *card = new glavna::TGkKartica(m_main.get());
    TType *inp = TType::from(card->inpParam);
    inp->set(u"Oj", u"***"_qs);
    inp->set(u"Konto", u"43500"_qs);
    inp->set(u"Entitet", u"P"_qs);
    inp->set(u"Sifra", u"00001"_qs);
    inp->set(u"Naziv", u"Dobavljač d.o.o."_qs);
    inp->set(u"Polje", u"datum"_qs);
    inp->set(u"DatumOd", QDate(kYear, 1, 1));
    inp->set(u"DatumDo", QDate(kYear, 12, 31));
    inp->set(u"Dug", 0);
    inp->set(u"Pot", 0);
    inp->set(u"Saldo", 0);
    card->setAttribute(Qt::WA_DeleteOnClose);
    card->create();
    TPgTable &lines = card->cursor();
    QCOMPARE(lines.rowCount(), 2);
    QCOMPARE(lines.cell(1, lines.colPos(u"rac_broj"_qs)).text().trimmed(),
             u"R-118/"_qs + QString::number(kYear - 1));
    QCOMPARE(lines.cell(2, lines.colPos(u"rac_broj"_qs)).text().trimmed(), u"UF-7"_qs);
    QCOMPARE(footer(card->grid(), u"rsd_pot"_qs), u"60,000.00"_qs);
    QCOMPARE(footer(card->grid(), u"rsd_sld"_qs), u"-60,000.00"_qs);
    shoot(card, u"kartica_dobavljaca"_qs);
    card->close();

    TDokDokument *w = openKind(u"901"_qs);
    QVERIFY(w);
    answerDialog(m_modal, {}, true, [](TDialogEdit *d) {
        d->setData(Value(u"datDatum"_qs), Value(QDate(kYear, 1, 31)));
    });
    m_modal.answer(kOk); // the builder's closing message
    QVERIFY(choose(w, u"Dokument"_qs, u"Unesi"_qs));
    QCoreApplication::processEvents();
    const QString said = boxTexts(m_modal).last();
    QVERIFY2(said ==
                 u"Bilans stanja uspesno kreiran zakljucno sa 31.01."_qs + QString::number(kYear),
             qPrintable(said.right(400)));
    QCOMPARE(
        sql(u"select string_agg(grupa||'='||tekuca, ' ' order by aop) from posl%1.zpromet "
            u"where dokid='000901000001' and tekuca<>0"_qs.arg(kYear)),
        u"0030=154 0044=4 0045=4 0057=150 0059=154 0401=94 0402=114 0412=20 0414=20 0431=60 0442=60 0445=60 0456=154"_qs);
    shoot(w, u"bilans_stanja"_qs);
    w->close();
}

QTEST_MAIN(tst_Installation)
#include "tst_installation.moc"
