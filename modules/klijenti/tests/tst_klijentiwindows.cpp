// The client-firm windows against the real server, opened through the menu rows as the user
// opens them and driven through their controls.
#include "app/testsupport/programwindows.h"
#include "db/pgwrite.h"
#include "db/testsupport/testdatabase.h"
#include "gui/testsupport/testsession.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui2/tdialogedit.h"
#include "modules/klijenti/klijentidialogs.h"
#include "modules/klijenti/tkliizbor.h"
#include "modules/klijenti/tklijenti.h"
#include "modules/klijenti/tklipostavka.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/modalservice.h"

#include "gui/testsupport/windowtest.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <optional>

using namespace zpv;
using namespace zpv::klijenti;
using modina2::TDialogEdit;

namespace {

template<typename T>
T *openWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    return nullptr;
}

template<typename T>
int openCount()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<T *>(w) && w->isVisible())
            ++n;
    return n;
}

QTreeWidgetItem *itemStarting(QTreeWidget *tree, const QString &caption)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0).startsWith(caption))
            return *it;
    return nullptr;
}

void press(TDsBrowse *grid, Qt::Key key)
{
    grid->view()->setFocus();
    QTest::keyClick(grid->view(), key);
}

Result<Value> call(const char *function, const ValueList &args)
{
    return callByName(QStringLiteral("KLIJENTI"), QString::fromLatin1(function), args);
}

QComboBox *combo(TDialogEdit *dlg, const char *field)
{
    return qobject_cast<QComboBox *>(
        dlg->control(dlg->idByItem(Value(QString::fromLatin1(field)))));
}

QStringList comboEntries(TDialogEdit *dlg, const char *field)
{
    QStringList out;
    auto *combo = qobject_cast<QComboBox *>(dlg->control(dlg->idByItem(Value(QString::fromLatin1(field)))));
    for (int i = 0; combo && i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// A click of the left button on a control (at `at`, else its middle), sent to the window it
// stands in, as the mouse does.
void clickAt(QWidget *control, std::optional<QPoint> at = {})
{
    QWidget *top = control->window();
    QVERIFY(top->windowHandle());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                      control->mapTo(top, at.value_or(control->rect().center())));
}

// Types into a dialog's field as a user does: a click into it, its text selected and typed
// over, Tab to leave it; every key goes to the dialog's window.
void typeInto(TDialogEdit *d, const char *field, const QString &text)
{
    QWidget *control = d->control(d->idByItem(Value(QString::fromLatin1(field))));
    QVERIFY(control);
    clickAt(control);
    QWindow *win = d->windowHandle();
    QTest::keyClick(win, Qt::Key_End);
    QTest::keyClick(win, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(win, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::keyClick(win, c.toLatin1());
    QTest::keyClick(win, Qt::Key_Tab);
}

// The record dialog of a modal run, made the active window (the offscreen platform leaves the
// register active), so that keys sent to it reach its focused field.
TDialogEdit *activeDialog(ModalRequest &r)
{
    auto *d = qobject_cast<TDialogEdit *>(r.dialog.data());
    if (!d)
        qFatal("the modal run is not a record dialog: %s", qPrintable(r.title));
    QApplication::setActiveWindow(d);
    if (!QTest::qWaitForWindowActive(d))
        qWarning("the record dialog is not active");
    return d;
}

} // namespace

class tst_KlijentiWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void menuOpensOneRegisterOnEveryFirm();
    void firmIsEnteredCorrectedListedAndPrinted();
    void printListsWhatTheListShows_data();
    void printListsWhatTheListShows();
    void setupWindowEntersUnitsObjectsRegistersAndAccounts();
    void treeRefusesACycle();
    void unitMovesUnderAnotherParentAndUsedUnitStays();
    void recordDialogsRefuseAndSwitchFieldSets();
    void firmDeleteTakesOwnedRowsAndIsRefusedWhileReferenced();
    void taxLookupOpensTheEncodedAddress();
    void choiceClosesWindowsFirstThenSwitchesYearAndFirm();
    void missingYearKeepsTheOldYear();
    void firmFormAndAccountsRefuseWhatThePartnerFormRefuses();
    void screenshots();

private:
    QString sql(const QString &statement);
    void fill(const std::function<void(TDialogEdit *)> &edit, bool ok = true);
    void trigger(const QString &caption);
    void setGlobals();
    // The report dialog the register's print opened.
    QWidget *printedReport(TKlijenti *w);
    // What the report dialog saves as CSV.
    QString savedCsv(QWidget *report);

    zpv::test::TestDatabase m_db;
    ScriptedModalService m_modal;
    std::unique_ptr<test::MainWindow> m_main;
    QList<QPair<QString, QUrl>> m_opened;
};

// The administrator's session in the demo firm, the main window standing for SysApp:App.
void tst_KlijentiWindows::setGlobals()
{
    QCOMPARE(
        test::TestSession::as(QStringLiteral("ADMIN"), test::TestSession().desktop(m_main.get())),
        QString());
    TType::from(globalVariable(u"SysApp"))
        ->set(u"Ident", Value::list(Value("ZPV"), Value(""), Value("2.0")));
}

void tst_KlijentiWindows::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
    setModalService(&m_modal);
    m_main = std::make_unique<test::MainWindow>();
    setGlobals();
    m_main->loadMenu();
    setWebOpener([this](const QString &title, const QUrl &url, QWidget *) { m_opened << qMakePair(title, url); });
}

void tst_KlijentiWindows::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<gui::TDialog *>(w) && w->isVisible())
            w->close();
    QCoreApplication::processEvents();
    QVERIFY2(m_modal.failures().isEmpty(), qPrintable(m_modal.failures().join(u'\n')));
    QCOMPARE(m_modal.pending(), 0);
}

QString tst_KlijentiWindows::sql(const QString &statement)
{
    const ExecOutcome out = m_db.connection()->exec(statement, false);
    if (!out.ok)
        return QStringLiteral("ERROR: ") + out.message;
    return out.result && out.result->rows() > 0 ? out.result->cell(0, 0).toDisplayString().trimmed() : QString();
}

void tst_KlijentiWindows::fill(const std::function<void(TDialogEdit *)> &edit, bool ok)
{
    m_modal.act([edit, ok](ModalRequest &r) {
        auto *dlg = qobject_cast<TDialogEdit *>(r.dialog.data());
        QVERIFY2(dlg, qPrintable(r.title));
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        edit(dlg);
        (ok ? dlg->okButton() : dlg->cancelButton())->click();
    });
}

void tst_KlijentiWindows::trigger(const QString &caption)
{
    for (QAction *top : m_main->menuBar()->actions()) {
        if (!top->menu())
            continue;
        for (QAction *a : top->menu()->actions()) {
            if (a->text() == caption) {
                a->trigger();
                return;
            }
        }
    }
    QFAIL(qPrintable(QStringLiteral("no menu row ") + caption));
}

QWidget *tst_KlijentiWindows::printedReport(TKlijenti *w)
{
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    w->kliPrn();
    for (QWidget *t : QApplication::topLevelWidgets())
        if (!before.contains(t) && t->isVisible() && QByteArray(t->metaObject()->className()).endsWith("TReportDlg"))
            return t;
    return nullptr;
}

QString tst_KlijentiWindows::savedCsv(QWidget *report)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("klijenti.csv"));
    m_modal.act([file](ModalRequest &r) {
        auto *fd = qobject_cast<QFileDialog *>(r.dialog.data());
        QVERIFY(fd);
        fd->selectFile(file);
        static_cast<QDialog *>(fd)->accept();
    });
    if (auto *csv = report->findChild<QAction *>(QStringLiteral("CSV")))
        csv->trigger();
    QFile out(file);
    return out.open(QIODevice::ReadOnly) ? QString::fromUtf8(out.readAll()) : QString();
}

void tst_KlijentiWindows::menuOpensOneRegisterOnEveryFirm()
{
    trigger(QStringLiteral("Šifarnik klijenata"));
    auto *w = openWindow<TKlijenti>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Šifarnik Klijenata"));
    // Every firm, the current one marked.
    QCOMPARE(w->ds()->rowCount(), 3);
    QCOMPARE(w->ds()->get(Value("sifra")).text(), QStringLiteral("001"));
    QCOMPARE(w->dsKon()->rowCount(), 2);
    trigger(QStringLiteral("Šifarnik klijenata"));
    QCOMPARE(openCount<TKlijenti>(), 1);
    // Another current firm is the one marked, with its contacts.
    w->close();
    QCoreApplication::processEvents();
    TType::from(globalVariable(u"SysKli"))->set(u"Sifra", Value("002"));
    trigger(QStringLiteral("Šifarnik klijenata"));
    w = openWindow<TKlijenti>();
    QVERIFY(w);
    QCOMPARE(w->ds()->rowCount(), 3);
    QCOMPARE(w->ds()->get(Value("sifra")).text(), QStringLiteral("002"));
    QCOMPARE(w->dsKon()->rowCount(), 1);
    setGlobals();
}

void tst_KlijentiWindows::firmIsEnteredCorrectedListedAndPrinted()
{
    trigger(QStringLiteral("Šifarnik klijenata"));
    auto *w = openWindow<TKlijenti>();
    QVERIFY(w);
    w->edtPretraga()->setData(Value(""));
    QVERIFY(w->kliTrazi());
    QCOMPARE(w->ds()->rowCount(), 3);

    const QString longName = QStringLiteral("Četvrta firma za promet robe i usluge na veliko i");
    fill([&](TDialogEdit *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Klijenti - Unos"));
        QVERIFY(comboEntries(d, "qryOpstina").contains(QStringLiteral("Čačak 064")));
        d->setData(Value("strNaziv"), Value("Četvrta d.o.o."));
        d->setData(Value("strDugiNaziv"), Value(longName));
        d->setData(Value("strPib"), Value("101202303"));
        d->setData(Value("strMesto"), Value("Kraljevo"));
        d->setData(Value("qryOpstina"), Value("064"));
        d->setData(Value("arrPdv_Obr"), Value(3));
        d->setData(Value("qryIsplatilac"), Value("1"));
    });
    press(w->brw(), Qt::Key_Return);
    QCOMPARE(sql("select sifra||'|'||naziv1||'|'||trim(naziv2)||'|'||opstina||'|'||pdv_obr||'|'||pdv_obv "
                 "from klijenti where pib='101202303'"),
             QStringLiteral("004|") + longName.left(40) + u'|' + longName.mid(40).trimmed() + QStringLiteral("|064|3|D"));
    QCOMPARE(w->ds()->get(Value("sifra")).text(), QStringLiteral("004"));

    fill([](TDialogEdit *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Klijenti - Ispravka"));
        QCOMPARE(d->valueOf(d->idByItem(Value("strPib"))).text().trimmed(), QStringLiteral("101202303"));
        d->setData(Value("strTel"), Value("036/123-456"));
    });
    press(w->brw(), Qt::Key_Insert);
    QCOMPARE(sql("select tel from klijenti where sifra='004'"), QStringLiteral("036/123-456"));
    QCOMPARE(w->ds()->get(Value("tel")).text().trimmed(), QStringLiteral("036/123-456"));

    // Contacts follow the marked firm.
    w->kliOdaberi();
    QCOMPARE(w->dsKon()->rowCount(), 0);
    fill([](TDialogEdit *d) { d->setData(Value("strNaziv"), Value("Đorđe Đurić")); });
    w->konAdd();
    QCOMPARE(sql("select sifra||'|'||trim(naziv) from kontakti where entitet='I' and id='004'"),
             QStringLiteral("001|Đorđe Đurić"));

    // A search by part of the name, without accents; a quote is plain text.
    w->edtPretraga()->setData(Value("cetvrta"));
    w->kliTrazi();
    QCOMPARE(w->ds()->rowCount(), 1);
    w->edtPretraga()->setData(Value("x' or '1'='1"));
    w->kliTrazi();
    QCOMPARE(w->ds()->rowCount(), 0);
    w->edtPretraga()->setData(Value(""));
    w->kliTrazi();

    // The print takes the grid's order through the allowed columns.
    w->brw()->doSort(int(w->brw()->colNames.indexOf(QStringLiteral("naziv"))), Qt::NoModifier);
    QWidget *report = printedReport(w);
    QVERIFY(report);
    QCOMPARE(report->windowTitle(), QStringLiteral("Klijenti/0"));
    const Value inp = member(objectValue(report, dynamic_cast<Dyn *>(report)), u"InpType");
    const QString sort = member(inp, u"Sort").text();
    QVERIFY2(sort == u"k.naziv asc" || sort == u"k.naziv desc", qPrintable(sort));
    // The list's condition is the report's own; the empty search hands no value.
    QVERIFY(!TType::from(inp)->exist(u"Filter"));
    QVERIFY(member(inp, u"Sifra").isNil());
    QVERIFY(member(inp, u"Search").isNil());
    // Saved as CSV: every listed firm, in the grid's order.
    const QString printed = savedCsv(report);
    const qsizetype druga = printed.indexOf(QStringLiteral("Druga firma"));
    const qsizetype treca = printed.indexOf(QStringLiteral("Treća radnja"));
    QVERIFY2(druga >= 0 && treca >= 0 && printed.contains(QStringLiteral("Četvrta d.o.o.")), qPrintable(printed));
    QCOMPARE(druga < treca, sort.endsWith(u"asc"));
    delete report;
}

// The print lists the firms the list shows, whatever was typed: the search reaches the
// report's own condition as a value, as it reaches the list's query.
void tst_KlijentiWindows::printListsWhatTheListShows_data()
{
    QTest::addColumn<bool>("searched");
    QTest::addColumn<QString>("search");
    QTest::newRow("as opened, every firm") << false << QString();
    QTest::newRow("every firm") << true << QString();
    QTest::newRow("part of a name") << true << QStringLiteral("firm");
    QTest::newRow("closing the literal") << true << QStringLiteral("x' or '1'='1");
    QTest::newRow("statement") << true << QStringLiteral("001'; delete from klijenti; --");
    QTest::newRow("wildcards") << true << QStringLiteral("%_");
}

void tst_KlijentiWindows::printListsWhatTheListShows()
{
    QFETCH(bool, searched);
    QFETCH(QString, search);
    trigger(QStringLiteral("Šifarnik klijenata"));
    auto *w = openWindow<TKlijenti>();
    QVERIFY(w);
    if (searched) {
        w->edtPretraga()->setData(Value(search));
        QVERIFY(w->kliTrazi());
    }
    QStringList listed;
    for (int r = 1; r <= w->ds()->rowCount(); ++r)
        listed << w->ds()->cell(r, w->ds()->colPos(QStringLiteral("sifra"))).toDisplayString().trimmed();
    const QString firms = sql(QStringLiteral("select count(*) from klijenti"));

    QWidget *report = printedReport(w);
    QVERIFY(report);
    const QString csv = savedCsv(report);
    delete report;
    QStringList printed;
    static const QRegularExpression code(QStringLiteral("^(\\d{3});"));
    for (const QString &line : csv.split(u'\n')) {
        if (const auto m = code.match(line.trimmed()); m.hasMatch())
            printed << m.captured(1);
    }
    QVERIFY2(!csv.isEmpty(), "no CSV written");
    QCOMPARE(printed, listed);
    QCOMPARE(sql(QStringLiteral("select count(*) from klijenti")), firms);
}

void tst_KlijentiWindows::setupWindowEntersUnitsObjectsRegistersAndAccounts()
{
    trigger(QStringLiteral("Šifarnik klijenata"));
    auto *w = openWindow<TKlijenti>();
    w->edtPretraga()->setData(Value("004"));
    w->kliTrazi();
    QCOMPARE(w->ds()->rowCount(), 1);
    QVERIFY(sql("insert into rad_mesta (sifra, naziv) values ('000009', 'Kasir') on conflict do nothing; "
                "insert into klijenti_rad_mesta (klijent, radmesto) values ('004', '000009'); select 1") == u"1");

    m_modal.answer(1); // no root unit yet
    m_modal.answer(1); // made
    m_modal.act([&](ModalRequest &r) {
        auto *p = qobject_cast<TKliPostavka *>(r.dialog.data());
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("004 Četvrta d.o.o. - Postavka"));
        QTreeWidget *tree = p->treeOj();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("000 (FR) Firma"));
        tree->setCurrentItem(tree->topLevelItem(0));
        QCOMPARE(p->lstOj()->count(), 7);
        // The firm's own unit takes no objects, and says where they go.
        QCOMPARE(p->treeObj()->topLevelItemCount(), 4);
        QCOMPARE(
            p->treeObj()->topLevelItem(3)->text(0),
            QStringLiteral("Objekti (prodavnice, magacini, ...) se unose pod jedinicom tipa RJ."));

        // Units: a work unit under the root, a store under it.
        fill([](TDialogEdit *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("O.J. - Unos"));
            QVERIFY(!comboEntries(d, "qryTip").contains(QStringLiteral("FR Firma")));
            d->setData(Value("qryTip"), Value("RJ"));
            d->setData(Value("strSifra"), Value("020"));
            d->setData(Value("strNaziv"), Value("Prodaja"));
        });
        p->ojAdd();
        QTreeWidgetItem *rj = itemStarting(tree, QStringLiteral("020 (RJ) Prodaja"));
        QVERIFY(rj);
        tree->setCurrentItem(rj);
        fill([](TDialogEdit *d) {
            d->setData(Value("qryTip"), Value("SK"));
            d->setData(Value("strSifra"), Value("021"));
            d->setData(Value("strNaziv"), Value("Magacin"));
        });
        p->ojAdd();
        QCOMPARE(sql("select string_agg(sifra||':'||coalesce(nadredjena,'')||':'||tip, ',' order by sifra) "
                     "from oj where entitet='I' and id='004'"),
                 QStringLiteral("000::FR,020:000:RJ,021:020:SK"));

        // A shop in the work unit, then a fiscal register under the shop.
        tree->setCurrentItem(rj);
        QCOMPARE(p->treeObj()->topLevelItemCount(), 10);
        p->treeObj()->setCurrentItem(itemStarting(p->treeObj(), QStringLiteral("1 Maloprodaja")));
        fill([](TDialogEdit *d) {
            QCOMPARE(d->valueOf(d->idByItem(Value("strKonto"))).text(), QStringLiteral("13400"));
            d->setData(Value("strNaziv"), Value("Radnja Centar"));
            d->setData(Value("arrVrsta"), Value("S"));
        });
        p->objAdd();
        QTreeWidgetItem *shop = itemStarting(p->treeObj(), QStringLiteral("001 Radnja Centar"));
        QVERIFY(shop);
        p->treeObj()->setCurrentItem(shop);
        QCOMPARE(p->lstObj()->count(), 11); // the row read back, oid included
        fill([](TDialogEdit *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Kasa - Unos"));
            d->setData(Value("strNaziv"), Value("Kasa 1"));
            d->setData(Value("qryAdresa"), Value("Galeb FP-550"));
            d->setData(Value("strMesto"), Value("GA123456"));
        });
        p->objAdd();
        QVERIFY(itemStarting(p->treeObj(), QStringLiteral("002 Kasa 1")));
        QCOMPARE(sql("select string_agg(sifra||':'||vrsta||':'||oj||':'||coalesce(pripada,'')||':'||coalesce(konto,'')"
                     "||':'||coalesce(kto_prihoda,''), ',' order by sifra) from magacini where klijent='004'"),
                 QStringLiteral("001:1:020::13400:60200,002:9:020:001:13400:60200"));

        // Correct the shop.
        p->treeObj()->setCurrentItem(shop);
        fill([](TDialogEdit *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Objekat - Ispravka"));
            d->setData(Value("strNaziv"), Value("Radnja Centar 2"));
        });
        p->objUpd();
        QCOMPARE(shop->text(0), QStringLiteral("001 Radnja Centar 2"));

        // Work place and sales place of the work unit.
        p->treeObj()->setCurrentItem(itemStarting(p->treeObj(), QStringLiteral("Q Radna mesta")));
        fill([](TDialogEdit *d) {
            QCOMPARE(comboEntries(d, "qryRad"), QStringList{QStringLiteral("000009 Kasir")});
            d->setData(Value("qryRad"), Value("000009"));
            d->setData(Value("qrySpr"), Value("4"));
            d->setData(Value("numBroj"), Value(3));
        });
        p->objAdd();
        QVERIFY(itemStarting(p->treeObj(), QStringLiteral("000009 (3) Kasir")));
        p->treeObj()->setCurrentItem(itemStarting(p->treeObj(), QStringLiteral("E Mesta prometa")));
        fill([](TDialogEdit *d) { d->setData(Value("strNaziv"), Value("Pult 1")); });
        p->objAdd();
        QCOMPARE(sql("select sifra||':'||oj||':'||trim(naziv) from mp where klijent='004'"), QStringLiteral("1:020:Pult 1"));

        // An account and a cash desk of the root unit.
        tree->setCurrentItem(tree->topLevelItem(0));
        p->treeObj()->setCurrentItem(itemStarting(p->treeObj(), QStringLiteral("T Tekući")));
        fill([](TDialogEdit *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Tekući račun - Unos"));
            d->setData(Value("qryBan"), Value("160"));
            d->setData(Value("strRnBanka"), Value("160"));
            d->setData(Value("strRnRacun"), Value("0000000055555"));
            d->setData(Value("strRnKb"), Value("57"));
            d->setData(Value("strNaziv"), Value("Glavni"));
        });
        p->objAdd();
        fill([](TDialogEdit *d) {
            d->setData(Value("qryTip"), Value("1"));
            d->setData(Value("strNaziv"), Value("Blagajna"));
        });
        p->objAdd();
        QCOMPARE(sql("select "
                     "string_agg(sifra||':'||tip||':'||oj||':'||trim(coalesce(naziv,''))||':'||"
                     "coalesce(rn_banka,''), ',' "
                     "order by sifra) from tekuci where entitet='I' and id='004'"),
                 QStringLiteral("001:0:000:Glavni:160,002:1:000:Blagajna:"));
        QVERIFY(itemStarting(p->treeObj(), QStringLiteral("001 RSD 160-0000000055555-57")));
        p->close();
    });
    w->kliAkcija(QStringLiteral("OJ"));
}

void tst_KlijentiWindows::treeRefusesACycle()
{
    // The server refuses a parent inside the unit's own subtree.
    QVERIFY(sql("update oj set nadredjena='021' where entitet='I' and id='001' and sifra='020'").startsWith(u"ERROR"));
    QVERIFY(sql("update oj set nadredjena='020' where entitet='I' and id='001' and sifra='020'").startsWith(u"ERROR"));
    // The dialog offers only units outside it.
    fill([](TDialogEdit *d) {
        const QStringList parents = comboEntries(d, "qryNadr");
        QVERIFY(!parents.filter(QRegularExpression(QStringLiteral("^000 "))).isEmpty()); // the firm's root unit
        QVERIFY(parents.contains(QStringLiteral("010 Uprava")));
        QVERIFY(!parents.contains(QStringLiteral("020 Maloprodaja")));
        QVERIFY(!parents.contains(QStringLiteral("021 Skladište Zemun")));
    }, false);
    const Value args[] = {Value(), Value(), Value("U"), Value("001"), Value("000"), Value(), Value("020")};
    QVERIFY(unitDialog(args).isNil());
    // A looping chain written past the checks never hangs the load.
    auto su = m_db.connectAsSuperuser();
    QVERIFY(su->exec(QStringLiteral("set session_replication_role = replica; "
                                    "insert into root.oj (entitet, id, sifra, naziv, nadredjena, tip) values "
                                    "('I', '001', '090', 'Petlja A', '091', 'OD'), ('I', '001', '091', 'Petlja B', '090', 'OD'), "
                                    "('I', '001', '092', 'Sam sebi', '092', 'OD');")).ok);
    TKliPostavka p;
    TType::from(p.inpParam())->set(u"Sifra", Value("001"));
    p.create();
    QVERIFY(itemStarting(p.treeOj(), QStringLiteral("021 (SK)")));
    QVERIFY(!itemStarting(p.treeOj(), QStringLiteral("090")));
    QVERIFY(!itemStarting(p.treeOj(), QStringLiteral("092")));
    QVERIFY(su->exec(QStringLiteral("set session_replication_role = replica; "
                                    "delete from root.oj where id='001' and sifra in ('090','091','092');")).ok);
}

void tst_KlijentiWindows::unitMovesUnderAnotherParentAndUsedUnitStays()
{
    trigger(QStringLiteral("Šifarnik klijenata"));
    auto *w = openWindow<TKlijenti>();
    QVERIFY(w);
    m_modal.act([&](ModalRequest &r) {
        auto *p = qobject_cast<TKliPostavka *>(r.dialog.data());
        QVERIFY(p);
        QTreeWidget *tree = p->treeOj();
        tree->setCurrentItem(itemStarting(tree, QStringLiteral("010 (OJ)")));
        fill([](TDialogEdit *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("O.J. - Ispravka"));
            QVERIFY(!d->control(d->idByItem(Value("strSifra")))->isEnabled());
            d->setData(Value("qryNadr"), Value("020"));
            // Leaving "Nadređena" offers the types that may stand under the chosen parent.
            QWidget *nadr = d->control(d->idByItem(Value("qryNadr")));
            QCOMPARE(d->focusWidget(), nadr);
            QVERIFY(comboEntries(d, "qryTip").isEmpty());
            QTest::keyClick(nadr, Qt::Key_Tab);
            QCOMPARE(comboEntries(d, "qryTip"), (QStringList{"SK Skladište", "OD Odeljenje"}));
            d->setData(Value("qryTip"), Value("OD"));
            d->setData(Value("strNaziv"), Value("Uprava prodaje"));
        });
        p->ojUpd();
        QTreeWidgetItem *moved = tree->currentItem();
        QVERIFY(moved);
        QCOMPARE(moved->text(0), QStringLiteral("010 (OD) Uprava prodaje"));
        QVERIFY(moved->parent() && moved->parent()->text(0).startsWith(QStringLiteral("020 (RJ)")));
        QCOMPARE(sql("select nadredjena||':'||tip from oj where entitet='I' and id='001' and sifra='010'"),
                 QStringLiteral("020:OD"));
        // A unit with sub-units is left alone: 020 (its store 021 and now 010) and the plant's
        // production unit 050 (its work units).
        tree->setCurrentItem(moved->parent());
        p->ojDel();
        tree->setCurrentItem(itemStarting(tree, QStringLiteral("050 (OJ)")));
        p->ojDel();
        QCOMPARE(sql("select count(*) from oj where entitet='I' and id='001' and sifra in ('020', "
                     "'050')"),
                 QStringLiteral("2"));
        p->close();
    });
    w->kliAkcija(QStringLiteral("OJ"));

    // One with objects and no sub-units is refused by the server: firm 002's wholesale unit 010
    // holds its object 001.
    TKliPostavka p;
    TType::from(p.inpParam())->set(u"Sifra", Value("002"));
    p.create();
    p.treeOj()->setCurrentItem(itemStarting(p.treeOj(), QStringLiteral("010 (RJ)")));
    m_modal.answer(2);
    m_modal.answer(1);
    p.ojDel();
    QVERIFY2(m_modal.seen().last().text.contains(QStringLiteral("postoje objekti")),
             qPrintable(m_modal.seen().last().text));
    QVERIFY(itemStarting(p.treeOj(), QStringLiteral("010 (RJ)")));
    QCOMPARE(sql("select count(*) from oj where entitet='I' and id='002' and sifra='010'"),
             QStringLiteral("1"));
}

void tst_KlijentiWindows::recordDialogsRefuseAndSwitchFieldSets()
{
    // Refused calls open nothing.
    const qsizetype shown = m_modal.seen().size();
    for (const char *fn : {"KLIJENTIEDIT", "KLIJENTIEDITKO", "KLIJENTIEDITOBJ", "KLIJENTIEDITTR", "KLIJENTIEDITRO"}) {
        const auto upd = call(fn, {Value(), Value(), Value("U"), Value(""), Value(""), Value(""), Value("")});
        QVERIFY(upd && upd->isNil());
        const auto other = call(fn, {Value(), Value(), Value("X"), Value("001")});
        QVERIFY(other && other->isNil());
    }
    QVERIFY2(m_modal.seen().size() == shown, qPrintable(m_modal.seen().last().title + u'|' + m_modal.seen().last().text));
    // A cash desk: the bank fields do not apply; the name applies to every account.
    fill([](TDialogEdit *d) {
        QCOMPARE(d->valueOf(d->idByItem(Value("strKonto"))).text(), QStringLiteral("24100"));
        d->setData(Value("qryTip"), Value("1"));
        const ValueList args = {objectValue(d)};
        QVERIFY(call("KLIJENTIEDITTRVALID", args));
        QVERIFY(d->control(d->idByItem(Value("strNaziv")))->isEnabled());
        QVERIFY(!d->control(d->idByItem(Value("qryBan")))->isEnabled());
        d->setData(Value("strNaziv"), Value("Blagajna 2"));
        d->setData(Value("strRnRacun"), Value("123"));
        d->setData(Value("qryTip"), Value("0"));
        QVERIFY(call("KLIJENTIEDITTRVALID", args));
        QVERIFY(d->control(d->idByItem(Value("strNaziv")))->isEnabled());
        QVERIFY(d->control(d->idByItem(Value("qryBan")))->isEnabled());
        d->setData(Value("qryTip"), Value("1"));
    });
    const auto rec = call("KLIJENTIEDITTR", {Value(), Value(), Value("I"), Value("001")});
    QVERIFY(rec);
    QCOMPARE(member(*rec, u"Tip").text(), QStringLiteral("1"));
    QCOMPARE(member(*rec, u"Naziv").text().trimmed(), QStringLiteral("Blagajna 2"));
    QCOMPARE(member(*rec, u"Rn_Racun").text(), QString());
    QCOMPARE(member(*rec, u"Csd").text(), QStringLiteral("RSD"));
    // A new object of kind 5 proposes only the stock account.
    fill([](TDialogEdit *d) {
        QCOMPARE(d->valueOf(d->idByItem(Value("strKonto"))).text(), QStringLiteral("13500"));
        QCOMPARE(d->valueOf(d->idByItem(Value("strPrihoda"))).text(), QStringLiteral("     "));
    }, false);
    const auto obj = call("KLIJENTIEDITOBJ", {Value(), Value(), Value("I"), Value("001"), Value("5")});
    QVERIFY(obj && obj->isNil());
}

void tst_KlijentiWindows::firmDeleteTakesOwnedRowsAndIsRefusedWhileReferenced()
{
    trigger(QStringLiteral("Šifarnik klijenata"));
    auto *w = openWindow<TKlijenti>();
    w->edtPretraga()->setData(Value(""));
    w->kliTrazi();
    // The current firm stays.
    w->ds()->goTop();
    QCOMPARE(w->ds()->get(Value("sifra")).text(), QStringLiteral("001"));
    m_modal.answer(1);
    press(w->brw(), Qt::Key_Delete);
    QCOMPARE(m_modal.seen().last().text, QStringLiteral("Tekući klijent se ne može obrisati. Izaberite prvo drugog klijenta."));
    QCOMPARE(sql("select count(*) from klijenti where sifra='001'"), QStringLiteral("1"));

    // Refused while stock names the firm.
    QVERIFY(zpv::test::execAsOwner(QString::fromUtf8(
        "insert into posl2025.lager (kid, magacin, sifra) values ('004', '001', '000001')")));
    w->ds()->goBottom();
    QCOMPARE(w->ds()->get(Value("sifra")).text(), QStringLiteral("004"));
    m_modal.answer(2); // "Da"
    m_modal.answer(1); // the server's reason
    w->kliDel();
    QVERIFY2(m_modal.seen().last().text.contains(QStringLiteral("se ne može obrisati")), qPrintable(m_modal.seen().last().text));
    QCOMPARE(sql("select count(*) from klijenti where sifra='004'"), QStringLiteral("1"));
    QCOMPARE(sql("select count(*) from magacini where klijent='004'"), QStringLiteral("2"));

    zpv::test::execAsOwner(QString::fromUtf8("delete from posl2025.lager where kid='004'"));
    m_modal.answer(2);
    w->kliDel();
    QCOMPARE(m_modal.seen().last().text, QStringLiteral("Obrisati Klijenta [004] Četvrta d.o.o. ?"));
    QCOMPARE(w->ds()->rowCount(), 3);
    QCOMPARE(sql("select (select count(*) from klijenti where sifra='004') + (select count(*) from kontakti where id='004' and entitet='I')"
                 " + (select count(*) from oj where id='004' and entitet='I') + (select count(*) from magacini where klijent='004')"
                 " + (select count(*) from tekuci where id='004' and entitet='I') + (select count(*) from mp where klijent='004')"
                 " + (select count(*) from klijenti_rad_mesta_oj where klijent='004') + (select count(*) from klijenti_rad_mesta where klijent='004')"),
             QStringLiteral("0"));
    // A unit with objects is refused as well; its row stays.
    QVERIFY(sql("delete from oj where entitet='I' and id='001' and sifra='020'").startsWith(u"ERROR"));
}

void tst_KlijentiWindows::taxLookupOpensTheEncodedAddress()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QByteArray request;
    connect(&server, &QTcpServer::newConnection, &server, [&] {
        QTcpSocket *s = server.nextPendingConnection();
        connect(s, &QTcpSocket::readyRead, s, [&request, s] {
            request += s->readAll();
            if (request.contains("\r\n\r\n")) {
                s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<html>PDV obveznik</html>");
                s->disconnectFromHost();
            }
        });
    });
    // The installation's settings row: the window title and the address template.
    sql(QStringLiteral("insert into postavke (sifra, naziv, sadrzaj) values ('url.pib', "
                       "'Poreska uprava - obveznici PDV-a', 'http://127.0.0.1:%1/pdv?pib=$PIB') "
                       "on conflict (sifra) do update set sadrzaj = excluded.sadrzaj")
            .arg(server.serverPort()));
    // A number stored before the server checked them (the check judges a row when it is written).
    const auto super = m_db.connectAsSuperuser();
    QVERIFY(super);
    const QString check = QStringLiteral(
        "check (btrim(coalesce(pib, '')) = '' or funkcije.pib_ispravan(pib)) not valid");
    QVERIFY(
        super
            ->exec(QStringLiteral(
                       "begin; alter table root.klijenti drop constraint klijenti_pib_kontrola; "
                       "update root.klijenti set pib='100 200&x' where sifra='002'; "
                       "alter table root.klijenti add constraint klijenti_pib_kontrola ") +
                   check + QStringLiteral("; commit;"))
            .ok);
    trigger(QStringLiteral("Šifarnik klijenata"));
    auto *w = openWindow<TKlijenti>();
    w->edtPretraga()->setData(Value("002"));
    w->kliTrazi();
    m_opened.clear();
    w->kliAkcija(QStringLiteral("WPU"));
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().first, QStringLiteral("Poreska uprava - obveznici PDV-a"));
    QNetworkAccessManager net;
    QNetworkReply *reply = net.get(QNetworkRequest(m_opened.first().second));
    QTRY_VERIFY(reply->isFinished());
    QCOMPARE(reply->readAll(), QByteArray("<html>PDV obveznik</html>"));
    QVERIFY2(request.startsWith("GET /pdv?pib=100%20200%26x "), request.constData());
    delete reply;
    // A look-up without its settings row does nothing and says nothing.
    sql("delete from postavke where sifra='url.nbstr'");
    w->kliAkcija(QStringLiteral("WNBSTR"));
    QCOMPARE(m_opened.size(), 1);
    // A template that is no web address, and a stored page with another scheme, open nothing.
    sql("update postavke set sadrzaj='file:///etc/passwd?$PIB' where sifra='url.pib'");
    m_modal.answer(1);
    w->kliAkcija(QStringLiteral("WPU"));
    QCOMPARE(
        sql("update klijenti set web='javascript:alert(1)', pib='100200405' where sifra='002'"),
        QString());
    w->kliTrazi();
    m_modal.answer(1);
    w->kliAkcija(QStringLiteral("WIS"));
    QCOMPARE(m_opened.size(), 1);
}

void tst_KlijentiWindows::choiceClosesWindowsFirstThenSwitchesYearAndFirm()
{
    trigger(QStringLiteral("Šifarnik klijenata"));
    auto *reg = openWindow<TKlijenti>();
    QVERIFY(reg);
    // What the register sees when its close handler runs.
    QString seenAtClose;
    struct Watch : QObject
    {
        std::function<void()> onClose;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Close)
                onClose();
            return false;
        }
    } watch;
    watch.onClose = [&] {
        seenAtClose = member(globalVariable(u"SysKli"), u"Sifra").text() + u'|'
                      + sql("show search_path");
    };
    reg->installEventFilter(&watch);

    trigger(QStringLiteral("Izbor klijenta i godine"));
    auto *izbor = openWindow<TKliIzbor>();
    QVERIFY(izbor);
    QCOMPARE(izbor->ds()->rowCount(), 1);
    QCOMPARE(izbor->lstRg()->getData().text().trimmed(), QStringLiteral("2025"));
    trigger(QStringLiteral("Izbor klijenta i godine"));
    QCOMPARE(openCount<TKliIzbor>(), 1);

    // The status filter: its caption follows at once, the list at the next search.
    izbor->chkTrazi()->setCheckState(Qt::Unchecked);
    QCOMPARE(izbor->chkTrazi()->text(), QStringLiteral("Neaktivni"));
    QCOMPARE(izbor->ds()->rowCount(), 1);
    izbor->edtTrazi()->setData(Value(""));
    izbor->trazi();
    QCOMPARE(izbor->ds()->rowCount(), 0);
    izbor->chkTrazi()->setCheckState(Qt::PartiallyChecked);
    QCOMPARE(izbor->chkTrazi()->text(), QStringLiteral("Svi"));
    izbor->trazi();
    QCOMPARE(izbor->ds()->rowCount(), 3);
    izbor->edtTrazi()->setData(Value("002"));
    izbor->trazi();
    QCOMPARE(izbor->ds()->get(Value("sifra")).text(), QStringLiteral("002"));
    izbor->lstRg()->setData(Value("2024"));
    izbor->btnOdaberi()->click();
    QCoreApplication::processEvents();

    QCOMPARE(seenAtClose, QStringLiteral("001|public, root, funkcije, posl2025"));
    QCOMPARE(openCount<TKlijenti>(), 0);
    QCOMPARE(openCount<TKliIzbor>(), 0);
    QCOMPARE(member(globalVariable(u"SysKli"), u"Sifra").text(), QStringLiteral("002"));
    QCOMPARE(member(globalVariable(u"SysApp"), u"Godina").text(), QStringLiteral("2024"));
    QCOMPARE(sql("show search_path"), QStringLiteral("public, root, funkcije, posl2024"));
    QVERIFY2(m_main->windowTitle().startsWith(QStringLiteral("2024 Druga firma (002)")), qPrintable(m_main->windowTitle()));
    QVERIFY2(m_main->statInfo1()->text().startsWith(QStringLiteral("002, Druga firma")), qPrintable(m_main->statInfo1()->text()));
    // A reconnect comes back to the chosen year.
    QVERIFY(m_db.terminate(*m_db.connection()));
    sql("select 1");
    QCOMPARE(sql("show search_path"), QStringLiteral("public, root, funkcije, posl2024"));
}

void tst_KlijentiWindows::missingYearKeepsTheOldYear()
{
    auto su = m_db.connectAsSuperuser();
    QVERIFY(su->exec(QStringLiteral("insert into public.godina (godina) values ('2030');")).ok);
    trigger(QStringLiteral("Izbor klijenta i godine"));
    auto *izbor = openWindow<TKliIzbor>();
    QVERIFY(izbor);
    const QString year = member(globalVariable(u"SysApp"), u"Godina").text();
    izbor->lstRg()->setData(Value("2030"));
    izbor->edtTrazi()->setData(Value("001"));
    izbor->trazi();
    m_modal.answer(1);
    izbor->odaberi();
    QVERIFY2(m_modal.seen().last().text.contains(QStringLiteral("nema svoju šemu")), qPrintable(m_modal.seen().last().text));
    QCOMPARE(member(globalVariable(u"SysApp"), u"Godina").text(), year);
    QCOMPARE(sql("show search_path"), QStringLiteral("public, root, funkcije, posl") + year);
    // The firm still changes; the status lines follow it.
    QCOMPARE(member(globalVariable(u"SysKli"), u"Sifra").text(), QStringLiteral("001"));
    QVERIFY(m_main->statInfo1()->text().startsWith(QStringLiteral("001, ")));
    su->exec(QStringLiteral("delete from public.godina where godina='2030';"));
}

// The firm's form and its accounts check what the partner's form checks, each refusal a box
// that leaves the form open with what was typed; the server refuses the same numbers.
void tst_KlijentiWindows::firmFormAndAccountsRefuseWhatThePartnerFormRefuses()
{
    trigger(QStringLiteral("Šifarnik klijenata"));
    auto *w = openWindow<TKlijenti>();
    QVERIFY(w);
    const QString firms = sql("select count(*) from klijenti");
    const qsizetype seenBefore = m_modal.seen().size();
    m_modal.act([this](ModalRequest &r) {
        TDialogEdit *d = activeDialog(r);
        QCOMPARE(d->windowTitle(), QStringLiteral("Klijenti - Unos"));
        m_modal.answer(1);
        clickAt(d->okButton()); // nothing typed
        typeInto(d, "strNaziv", QStringLiteral("Peta d.o.o."));
        m_modal.answer(1);
        clickAt(d->okButton()); // no tax number
        typeInto(d, "strPib", QStringLiteral("112345671"));
        m_modal.answer(1);
        clickAt(d->okButton());
        typeInto(d, "strPib", QStringLiteral("112345670"));
        typeInto(d, "strMb", QStringLiteral("17162544"));
        m_modal.answer(1);
        clickAt(d->okButton());
        typeInto(d, "strMb", QStringLiteral("17162543"));
        clickAt(d->okButton());
    });
    w->brw()->view()->setFocus();
    QTest::keyClick(w->windowHandle(), Qt::Key_Return);
    QStringList boxes;
    for (qsizetype i = seenBefore; i < m_modal.seen().size(); ++i)
        if (m_modal.seen().at(i).kind == ModalRequest::Kind::MessageBox)
            boxes << m_modal.seen().at(i).text;
    QCOMPARE(
        boxes,
        (QStringList{
            QStringLiteral("Naziv klijenta nije zadat."),
            QStringLiteral("Pib klijenta nije zadat."),
            QStringLiteral("Pib 112345671 nije ispravan: kontrolna cifra se ne slaže."),
            QStringLiteral("Matični broj 17162544 nije ispravan: kontrolna cifra se ne slaže.")}));
    QCOMPARE(sql("select count(*) from klijenti"), QString::number(firms.toInt() + 1));
    QCOMPARE(sql("select trim(naziv)||'|'||trim(mb) from klijenti where pib='112345670'"),
             QStringLiteral("Peta d.o.o.|17162543"));
    // The server refuses a wrong check digit from any session, in the user's words.
    QCOMPARE(
        sql("update klijenti set pib='112345671' where pib='112345670'"),
        QStringLiteral("ERROR: Podatak \"Pib\" nije dozvoljen: ne zadovoljava pravilo tabele."));

    // A current account of the new firm: typed over control digits are refused; the bank
    // follows the number's first three digits; the name is kept.
    const QString firm = sql("select sifra from klijenti where pib='112345670'");
    QCOMPARE(w->ds()->get(Value("sifra")).text(), firm);
    const int accountBoxes = int(m_modal.seen().size());
    m_modal.answer(1); // no root unit yet
    m_modal.answer(1); // made
    m_modal.act([&](ModalRequest &r) {
        auto *p = qobject_cast<TKliPostavka *>(r.dialog.data());
        QVERIFY(p);
        QTreeWidget *tree = p->treeOj();
        clickAt(tree->viewport(), tree->visualItemRect(tree->topLevelItem(0)).center());
        QTreeWidgetItem *group = itemStarting(p->treeObj(), QStringLiteral("T Tekući"));
        QVERIFY(group);
        clickAt(p->treeObj()->viewport(), p->treeObj()->visualItemRect(group).center());
        m_modal.act([this](ModalRequest &r) {
            TDialogEdit *d = activeDialog(r);
            typeInto(d, "strNaziv", QStringLiteral("Namenski"));
            typeInto(d, "strRnBanka", QStringLiteral("160"));
            QCOMPARE(combo(d, "qryBan")->currentText().left(4), QStringLiteral("160 "));
            typeInto(d, "strRnRacun", QStringLiteral("123456"));
            QCOMPARE(d->valueOf(d->idByItem(Value("strRnKb"))).text(), QStringLiteral("54"));
            typeInto(d, "strRnKb", QStringLiteral("55"));
            m_modal.answer(1);
            clickAt(d->okButton());
            typeInto(d, "strRnKb", QStringLiteral("54"));
            clickAt(d->okButton());
        });
        auto *add = p->findChild<QWidget *>(QStringLiteral("IcoObjAdd"));
        QVERIFY(add);
        clickAt(add);
        p->close();
    });
    w->kliAkcija(QStringLiteral("OJ"));
    QStringList refused;
    for (qsizetype i = accountBoxes; i < m_modal.seen().size(); ++i)
        if (m_modal.seen().at(i).text.contains(QStringLiteral("kontrolni broj")))
            refused << m_modal.seen().at(i).text;
    QCOMPARE(refused, QStringList{QStringLiteral(
                          "Neispravan kontrolni broj računa 160-123456-55 (treba 54).")});
    QCOMPARE(
        sql("select trim(naziv)||'|'||banka||'|'||rn_kb from tekuci where entitet='I' and id='" +
            firm + "'"),
        QStringLiteral("Namenski|160|54"));
    // An account stored without its bank shows the bank of its number.
    const QString account = sql("select sifra from tekuci where entitet='I' and id='" + firm +
                                "' and trim(naziv)='Namenski'");
    QCOMPARE(sql("update tekuci set banka=null where entitet='I' and id='" + firm +
                 "' and sifra='" + account + "'"),
             QString());
    fill(
        [](TDialogEdit *d) {
            QCOMPARE(combo(d, "qryBan")->currentText().left(4), QStringLiteral("160 "));
        },
        false);
    QVERIFY(call("KLIJENTIEDITTR", {Value(), Value(), Value("U"), Value(firm), Value(account)}));
    // The server refuses a wrong control of a firm's or a partner's account.
    const QString wrongControl = QStringLiteral(
        "ERROR: Podatak \"Kontrolni broj računa\" nije dozvoljen: ne zadovoljava pravilo tabele.");
    QCOMPARE(sql("update tekuci set rn_kb='55' where entitet='I' and id='" + firm +
                 "' and trim(naziv)='Namenski'"),
             wrongControl);
    QCOMPARE(sql("insert into tekuci (entitet, id, tip, rn_banka, rn_racun, rn_kb) "
                 "values ('P', '00101', '0', '205', '0000000987654', '89')"),
             wrongControl);
    QCOMPARE(sql("insert into tekuci (entitet, id, tip, rn_banka, rn_racun, rn_kb) "
                 "values ('P', '00101', '0', '205', '0000000987654', '88') returning rn_kb"),
             QStringLiteral("88"));

    // A user whose group may use only the new firm chooses among it alone.
    QCOMPARE(
        sql("insert into korisnik_grupa (sifra, naziv, status) values ('016', 'Prodavci', true);"
            "insert into korisnik_grupa_klijent (grupa, klijent, status) "
            "select '016', sifra, false from klijenti where pib is distinct from '112345670';"
            "select funkcije.korisnik_dodaj('16', '016', 'PRODAVAC');"
            "select funkcije.korisnik_lozinka('16', 'PRODAVAC');"
            "select 1"),
        QStringLiteral("1"));
    QCOMPARE(test::TestSession::as(QStringLiteral("PRODAVAC")), QString());
    trigger(QStringLiteral("Izbor klijenta i godine"));
    auto *izbor = openWindow<TKliIzbor>();
    QVERIFY(izbor);
    izbor->edtTrazi()->setData(Value(""));
    izbor->chkTrazi()->setCheckState(Qt::PartiallyChecked);
    izbor->trazi();
    QStringList listed;
    for (int r = 1; r <= izbor->ds()->rowCount(); ++r)
        listed << izbor->ds()
                      ->cell(r, izbor->ds()->colPos(QStringLiteral("sifra")))
                      .toDisplayString()
                      .trimmed();
    QCOMPARE(listed, QStringList{firm});
    izbor->close();
    setGlobals();
}

void tst_KlijentiWindows::screenshots()
{
    const QString dir = qEnvironmentVariable("ZPV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("ZPV_SCREENSHOT_DIR names no folder");
    trigger(QStringLiteral("Šifarnik klijenata"));
    auto *w = openWindow<TKlijenti>();
    w->edtPretraga()->setData(Value(""));
    w->kliTrazi();
    w->ds()->goTop();
    w->kliOdaberi();
    test::saveScreenshot(w, QStringLiteral("klijenti"));
    m_modal.act([&](ModalRequest &r) {
        auto *p = qobject_cast<TKliPostavka *>(r.dialog.data());
        QVERIFY(p);
        p->treeOj()->expandAll();
        p->treeOj()->setCurrentItem(itemStarting(p->treeOj(), QStringLiteral("020 (RJ)")));
        p->treeObj()->expandAll();
        p->treeObj()->setCurrentItem(itemStarting(p->treeObj(), QStringLiteral("002 Prodavnica")));
        test::saveScreenshot(p, QStringLiteral("klipostavka"));
        p->close();
    });
    w->kliAkcija(QStringLiteral("OJ"));
}

QTEST_MAIN(tst_KlijentiWindows)
#include "tst_klijentiwindows.moc"
