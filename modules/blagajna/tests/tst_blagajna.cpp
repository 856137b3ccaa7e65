// Debt collection as a collector works it: the place chosen from the menu entry, customers
// found by name, code and bill reference, a payment taken in the receipt dialog and recorded
// (cash, cheque, card), refused entries and boxes; the collectors report with its totals, a
// receipt deleted and the map page written and handed to the desktop's viewer.
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "modules/blagajna/tblagkomizbor.h"
#include "modules/blagajna/tblagkomnaplata.h"
#include "modules/blagajna/tblagkomtrazi.h"
#include "modules/blagajna/tinkasanti.h"
#include "modules/sifarnik/formkit.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "gui/arkon/clipboard.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/teditnumber.h"
#include "platform/gui/desktopviewer.h"
#include "platform/picture.h"
#include "report/reportengine.h"

#include "gui/testsupport/windowtest.h"
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QLabel>
#include <QProcess>
#include <QTreeWidget>

using namespace zpv;
using namespace zpv::test;
using blagajna::TBlagKomIzbor;
using blagajna::TBlagKomNaplata;
using blagajna::TBlagKomTrazi;
using blagajna::TInkasanti;

namespace {

template<typename C>
C *child(QWidget *w, const char *name)
{
    return w->findChild<C *>(QString::fromLatin1(name));
}

QString column(TPgTable *ds, int row, const char *name)
{
    return ds->cell(row, ds->colPos(QString::fromLatin1(name))).text().trimmed();
}

QStringList codes(TPgTable *ds)
{
    QStringList out;
    for (int r = 1; r <= ds->rowCount(); ++r)
        out << column(ds, r, "sifra");
    return out;
}

} // namespace

class tst_Blagajna : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The heating plant's session: firm 002.
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        QCOMPARE(
            TestSession::as(QStringLiteral("ADMIN"), TestSession().firm(QStringLiteral("002"))),
            QString());
        m_super = m_db.connectAsSuperuser();
        QVERIFY(m_super);
        QVERIFY(m_super->exec(QStringLiteral("set search_path to public, root, funkcije, posl2025;"), false).ok);
    }
    void init()
    {
        TestSession::chooseFirm(QStringLiteral("002"));
        startScript(m_modal);
    }
    void cleanup()
    {
        closeAllWindows();
        gui::setDesktopViewer({});
        QVERIFY2(m_modal.failures().isEmpty(), qPrintable(m_modal.failures().join(u'\n')));
        QCOMPARE(m_modal.pending(), 0);
        setModalService(nullptr);
    }

    void choiceNeedsAFirm();
    void choiceOpensTheSearch();
    void searchFinds_data();
    void searchFinds();
    void referenceOfTwoCustomersFindsBoth();
    void collected_data();
    void collected();
    void billPaidOrAlreadyPaid_data();
    void billPaidOrAlreadyPaid();
    void nothingOwed();
    void receiptDialog_data();
    void receiptDialog();
    void receiptDialogKeys();
    void receiptPrinted();
    void collectorsReport();
    void mapPage();
    void screenshots();

private:
    TBlagKomTrazi *search(const QString &place = QStringLiteral("002"));

    TestDatabase m_db;
    std::shared_ptr<TPostGre> m_super;
    ScriptedModalService m_modal;
};

// The search window as the chooser opens it for a place.
TBlagKomTrazi *tst_Blagajna::search(const QString &place)
{
    auto *w = new TBlagKomTrazi(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    TType::from(w->inpParam())->set(u"Sifra", Value(place));
    TType::from(w->inpParam())->set(u"Naziv", Value(QStringLiteral("Blagajna Novi Sad")));
    w->create();
    w->show();
    return w;
}

void tst_Blagajna::choiceNeedsAFirm()
{
    TestSession::chooseFirm(QString());
    m_modal.answer(1);
    const Value none[] = {Value()};
    QVERIFY(callByName(QStringLiteral("BLAGAJNA"), QStringLiteral("BLAGNAPKOMITENTI"), none).ok());
    QCOMPARE(m_modal.seen().size(), 1);
    QCOMPARE(m_modal.seen().at(0).title + u'|' + m_modal.seen().at(0).text,
             QStringLiteral("Paznja|Klijent mora biti odabran."));
    QCOMPARE(openCount<TBlagKomTrazi>(QStringLiteral("TBlagKomTrazi")), 0);
}

// The group opens nothing, a place opens its search window and ends the choice.
void tst_Blagajna::choiceOpensTheSearch()
{
    m_modal.act([](ModalRequest &r) {
        auto *izbor = qobject_cast<TBlagKomIzbor *>(r.dialog.data());
        QVERIFY(izbor);
        QCOMPARE(izbor->windowTitle(), QStringLiteral("Lista objekata"));
        QTreeWidget *tree = izbor->tree();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem *grupa = tree->topLevelItem(0);
        QCOMPARE(grupa->text(0), sifarnik::fitted(QStringLiteral("Mesta naplate"), 30));
        QVERIFY(!grupa->isExpanded());
        QCOMPARE(grupa->childCount(), 1);
        QCOMPARE(grupa->child(0)->text(0), QStringLiteral("002 ") + sifarnik::fitted(QStringLiteral("Blagajna Novi Sad"), 30));
        izbor->odaberi(grupa);
        izbor->odaberi(nullptr);
        QCOMPARE(izbor->modalResult(), 0);
        tree->setCurrentItem(grupa->child(0));
        child<QPushButton>(izbor, "BtnOdaberi")->click();
    });
    const Value none[] = {Value()};
    QVERIFY(callByName(QStringLiteral("BLAGAJNA"), QStringLiteral("BLAGNAPKOMITENTI"), none).ok());
    QCOMPARE(openCount<TBlagKomTrazi>(QStringLiteral("TBlagKomTrazi")), 1);
    TBlagKomTrazi *w = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<TBlagKomTrazi *>(t))
            w = s;
    QCOMPARE(w->windowTitle(), QStringLiteral("002 Blagajna Novi Sad"));
    QVERIFY(!w->btnOdaberi()->isEnabled());
    QCOMPARE(w->ds()->rowCount(), 0);
}

// A name part in any case, a code, a tax number, a bill reference; wildcards match themselves.
void tst_Blagajna::searchFinds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("name part") << "kancelarija" << QStringList{"2"};
    QTest::newRow("name in capitals") << "NIKOLI" << QStringList{"1"};
    QTest::newRow("name without accents") << "nikolic dragan" << QStringList{"1"};
    QTest::newRow("code") << "1" << QStringList{"1"};
    QTest::newRow("tax number") << "108765432" << QStringList{"2"};
    QTest::newRow("bill reference") << "10-25-080-000002-001" << QStringList{"2"};
    QTest::newRow("bill reference of the older shape") << "10-25-080-000002" << QStringList{"2"};
    QTest::newRow("percent sign") << "%" << QStringList{};
    QTest::newRow("underscore") << "_" << QStringList{};
    QTest::newRow("quote") << "O'" << QStringList{};
}

void tst_Blagajna::searchFinds()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    clipboardPut(QStringLiteral("korisnikov tekst"));
    TBlagKomTrazi *w = search();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->edtTrazi()->setFocus();
    QTest::keyClicks(w->edtTrazi(), typed);
    QTest::keyClick(w->edtTrazi(), Qt::Key_Return);
    QCOMPARE(codes(w->ds()), found);
    QCOMPARE(w->btnOdaberi()->isEnabled(), !found.isEmpty());
    // The search no longer puts its statement on the clipboard.
    QCOMPARE(clipboardGet(), QStringLiteral("korisnikov tekst"));
    // An empty search changes nothing.
    w->edtTrazi()->setData(Value(QStringLiteral("   ")));
    w->trazi();
    QCOMPARE(codes(w->ds()), found);
}

void tst_Blagajna::referenceOfTwoCustomersFindsBoth()
{
    QVERIFY(m_super->exec(QStringLiteral("insert into gknjiga (kid, dokid, konto, entitet, sifra, poziv, dug, pot) "
                                         "values ('002', '002999999999', '20400', 'K', '1', '10-25-080-000002-001', 0, 0);"),
                          false)
                .ok);
    TBlagKomTrazi *w = search();
    w->edtTrazi()->setData(Value(QStringLiteral("10-25-080-000002-001")));
    w->trazi();
    QCOMPARE(codes(w->ds()), (QStringList{"1", "2"}));
    QVERIFY(m_super->exec(QStringLiteral("delete from gknjiga where kid='002' and dokid='002999999999';"), false).ok);
}

// The whole debt, paid in cash (with change), by cheque or by card: the receipt on the server
// with its ledger rows, the list showing the lower debt.
void tst_Blagajna::collected_data()
{
    QTest::addColumn<double>("iznos");
    QTest::addColumn<double>("got");
    QTest::addColumn<double>("cek");
    QTest::addColumn<double>("kar");
    QTest::addColumn<QString>("lines");
    QTest::newRow("cash") << 1000.0 << 1200.0 << 0.0 << 0.0 << "G:1000.00";
    QTest::newRow("cheque") << 700.0 << 0.0 << 700.0 << 0.0 << "C:700.00";
    QTest::newRow("card and cash") << 900.0 << 400.0 << 0.0 << 500.0 << "G:400.00 K:500.00";
}

void tst_Blagajna::collected()
{
    QFETCH(double, iznos);
    QFETCH(double, got);
    QFETCH(double, cek);
    QFETCH(double, kar);
    QFETCH(QString, lines);
    TBlagKomTrazi *w = search();
    w->edtTrazi()->setData(Value(QStringLiteral("kancelarija")));
    w->trazi();
    const double dug = w->ds()->get(Value(u"stanje"_qs)).number();
    QVERIFY(dug > iznos);
    const QString zadnja = QStringLiteral("select max(dokid) from priznanica where kid='002'");
    const QString before = scalar(zadnja);
    m_modal.act([&](ModalRequest &r) {
        auto *d = qobject_cast<TBlagKomNaplata *>(r.dialog.data());
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Priznanica"));
        QCOMPARE(child<QLabel>(d, "InfKomitent")->text(), QStringLiteral("2 Kancelarija Sever d.o.o."));
        QCOMPARE(child<QLabel>(d, "InfDug")->text(),
                 QStringLiteral("Ukupan dug u iznosu ")
                     + transformValue(Value(dug), QStringLiteral("9,999,999.99")).trimmed());
        QTRY_COMPARE(QApplication::focusWidget(), d->edtGot());
        d->edtIznos()->setData(Value(iznos));
        d->edtGot()->setData(Value(got));
        d->edtCek()->setData(Value(cek));
        d->edtKar()->setData(Value(kar));
        child<QCheckBox>(d, "ChkStampa")->setChecked(false);
        child<QPushButton>(d, "BtnOk")->click();
    });
    w->odaberi();
    const QString dokid = scalar(zadnja);
    QVERIFY(dokid > before);
    QCOMPARE(scalar(QStringLiteral("select string_agg(nacin || ':' || iznos, ' ' order by dokstav) from "
                                   "priznanica_stav where kid='002' and dokid='%1'").arg(dokid)),
             lines);
    QCOMPARE(scalar(QStringLiteral("select sum(pot) from gknjiga where kid='002' and dokid='%1' and konto='20400' "
                                   "and entitet='K' and sifra='2'").arg(dokid)).toDouble(),
             iznos);
    // Searched again: the list shows the debt as the ledger holds it now.
    QCOMPARE(w->ds()->rowCount(), 1);
    QCOMPARE(w->ds()->get(Value(u"stanje"_qs)).number(), dug - iznos);
}

// A bill's reference offers that bill's debt and records it on the bill; a paid bill says so.
// A slip printed before the delivery place joined the reference finds the same bill.
void tst_Blagajna::billPaidOrAlreadyPaid_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("bill");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("owesMore"); // on his other bill, after this one is paid
    QTest::newRow("the bill's reference") << "11-25-080-000002-001"
                                          << "11-25-080-000002-001"
                                          << "2"
                                          << "20,790.00" << true;
    QTest::newRow("a slip of the older shape") << "11-25-080-000001"
                                               << "11-25-080-000001-001"
                                               << "1"
                                               << "8,081.70" << false;
}

void tst_Blagajna::billPaidOrAlreadyPaid()
{
    QFETCH(QString, typed);
    QFETCH(QString, bill);
    QFETCH(QString, customer);
    QFETCH(QString, amount);
    QFETCH(bool, owesMore);
    TBlagKomTrazi *w = search();
    w->edtTrazi()->setData(Value(typed));
    w->trazi();
    QCOMPARE(codes(w->ds()), QStringList{customer});
    const QString count = QStringLiteral("select count(*) from priznanica where kid='002'");
    const QString n = scalar(count);
    m_modal.act([&typed, &amount](ModalRequest &r) {
        auto *d = qobject_cast<TBlagKomNaplata *>(r.dialog.data());
        QCOMPARE(child<QLabel>(d, "InfDug")->text(),
                 QStringLiteral("Dug po racunu ") + typed + QStringLiteral(" u iznosu ") + amount);
        QCOMPARE(d->edtIznos()->getData().number(), QString(amount).remove(u',').toDouble());
        d->keyBoard(27); // Esc: cancelled
    });
    w->odaberi();
    QCOMPARE(scalar(count), n);
    m_modal.act([](ModalRequest &r) {
        auto *d = qobject_cast<TBlagKomNaplata *>(r.dialog.data());
        child<QCheckBox>(d, "ChkStampa")->setChecked(false);
        d->naplata();
    });
    w->odaberi();
    QCOMPARE(scalar(QStringLiteral(
                 "select p.iznos || '/' || s.poziv from priznanica p join priznanica_stav s "
                 "using (kid, dokid) where p.kid='002' and p.dokid=(select max(dokid) from "
                 "priznanica where kid='002')")),
             QString(amount).remove(u',') + u'/' + bill);
    // This bill is paid; the customer still owes on his other one, or owes nothing once it is.
    QCOMPARE(w->ds()->get(Value(u"stanje"_qs)).number() > 0, owesMore);
    m_modal.answer(1);
    w->odaberi();
    QCOMPARE(m_modal.seen().last().text,
             owesMore ? QStringLiteral("Iznos duga po racunu je 0.00 dinara.")
                      : QStringLiteral("Odabrani Komitent nema dugovanja !"));
}

void tst_Blagajna::nothingOwed()
{
    TestSession::chooseFirm(QStringLiteral("001"));
    TBlagKomTrazi *w = search(QStringLiteral("003"));
    w->edtTrazi()->setData(Value(QStringLiteral("pekara")));
    w->trazi();
    QCOMPARE(codes(w->ds()), QStringList{"3"});
    QCOMPARE(w->ds()->get(Value(u"stanje"_qs)).number(), 0.0);
    m_modal.answer(1);
    w->odaberi();
    QCOMPARE(m_modal.seen().last().title + u'|' + m_modal.seen().last().text,
             QStringLiteral("Obavestenje|Odabrani Komitent nema dugovanja !"));
}

// The checks of the receipt dialog: the amount within the debt, the payment covering it,
// no part negative, and the change given in cash only.
void tst_Blagajna::receiptDialog_data()
{
    QTest::addColumn<double>("iznos");
    QTest::addColumn<double>("got");
    QTest::addColumn<double>("cek");
    QTest::addColumn<double>("kar");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::addColumn<QString>("povracaj");
    QTest::newRow("the debt in cash") << 1000.0 << 1000.0 << 0.0 << 0.0 << "" << "0.00";
    QTest::newRow("less, cash kept") << 600.0 << 1000.0 << 0.0 << 0.0 << "" << "400.00";
    QTest::newRow("all by card") << 1000.0 << 0.0 << 0.0 << 1000.0 << "" << "0.00";
    QTest::newRow("above the debt") << 1200.0 << 1200.0 << 0.0 << 0.0 << "Nevalidan iznos za uplatu" << "0.00";
    QTest::newRow("nothing") << 0.0 << 0.0 << 0.0 << 0.0 << "Nevalidan iznos za uplatu" << "0.00";
    QTest::newRow("both wrong") << 1200.0 << 0.0 << 0.0 << 0.0 << "Nevalidan iznos za uplatu" << "-1,200.00";
    QTest::newRow("short") << 1000.0 << 500.0 << 200.0 << 0.0 << "Nevalidan iznos placanja" << "-300.00";
    QTest::newRow("negative cash") << 500.0 << -100.0 << 600.0 << 0.0 << "Nevalidan iznos placanja" << "0.00";
    QTest::newRow("change from a card") << 500.0 << 0.0 << 0.0 << 700.0 << "Nevalidan iznos placanja" << "200.00";
}

void tst_Blagajna::receiptDialog()
{
    QFETCH(double, iznos);
    QFETCH(double, got);
    QFETCH(double, cek);
    QFETCH(double, kar);
    QFETCH(QString, refusal);
    QFETCH(QString, povracaj);
    TBlagKomNaplata d(nullptr, nullptr);
    TType::from(d.inpParam())->set(u"Komitent", Value(QStringLiteral("1 Nikolić Dragan")));
    TType::from(d.inpParam())->set(u"Dug", Value(QStringLiteral("Ukupan dug u iznosu 1,000.00")));
    TType::from(d.inpParam())->set(u"Iznos", Value(1000.0));
    d.create();
    QCOMPARE(d.infUplata()->text(), QStringLiteral("1,000.00"));
    QCOMPARE(d.infPovracaj()->text(), QStringLiteral("0.00"));
    QVERIFY(d.iznosIspravan() && d.uplataDovoljna());
    d.edtIznos()->setData(Value(iznos));
    d.edtGot()->setData(Value(got));
    d.edtCek()->setData(Value(cek));
    d.edtKar()->setData(Value(kar));
    if (!refusal.isEmpty())
        m_modal.answer(1);
    d.naplata();
    QCOMPARE(d.infPovracaj()->text(), povracaj);
    // The two flags as scripts read them: the amount valid in LblIznos:Cargo (0 < amount <=
    // the debt), the payment sufficient in InfPovracaj:Cargo (no part negative, cheque and card
    // within the amount, paid at least the amount).
    const Value dlg = objectValue(&d);
    QCOMPARE(zpv::member(zpv::member(dlg, u"LblIznos"), u"Cargo").logical(), iznos > 0 && iznos <= 1000);
    QCOMPARE(zpv::member(zpv::member(dlg, u"InfPovracaj"), u"Cargo").logical(),
             got >= 0 && cek >= 0 && kar >= 0 && cek + kar <= iznos && got + cek + kar >= iznos);
    if (refusal.isEmpty()) {
        QCOMPARE(d.modalResult(), 1);
        const TType &out = *TType::from(d.outParam());
        QCOMPARE(out.get(u"Izn").number(), iznos);
        QCOMPARE(out.get(u"Got").number(), got); // as handed over, change included
        QCOMPARE(out.get(u"Cek").number(), cek);
        QCOMPARE(out.get(u"Kar").number(), kar);
        QCOMPARE(out.get(u"Prn").logical(), true);
    } else {
        QCOMPARE(d.modalResult(), 0);
        QVERIFY(TType::from(d.outParam())->get(u"Izn").isNil());
        QCOMPARE(m_modal.seen().last().title + u'|' + m_modal.seen().last().text, QStringLiteral("Upozorenje|") + refusal);
    }
}

// F2, F5, F6 and F7 move to the amount, cash, cheque and card; End in a field confirms.
void tst_Blagajna::receiptDialogKeys()
{
    TBlagKomNaplata d(nullptr, nullptr);
    TType::from(d.inpParam())->set(u"Iznos", Value(250.0));
    d.create();
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.edtGot()->setFocus();
    const std::pair<Qt::Key, gui::TEditNumber *> keys[] = {
        {Qt::Key_F7, d.edtKar()}, {Qt::Key_F6, d.edtCek()}, {Qt::Key_F2, d.edtIznos()}, {Qt::Key_F5, d.edtGot()}};
    for (const auto &[key, field] : keys) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(QApplication::focusWidget(), field);
    }
    QTest::keyClick(d.edtGot(), Qt::Key_End);
    QCOMPARE(d.modalResult(), 1);
    QCOMPARE(TType::from(d.outParam())->get(u"Got").number(), 250.0);
}

// The receipt's print definition with the parameters the window hands on, read back as text.
void tst_Blagajna::receiptPrinted()
{
    report::ReportEngine e;
    e.setConnection(m_db.connection());
    QVERIFY(e.loadDefinition(scalar(QStringLiteral("select sadrzaj from vd_report where sifra='PRIZNANICA'")).toUtf8()).ok());
    QCOMPARE(scalar(QStringLiteral("select min(sifra) from vd_report_link where vd='340' and vid='9' and poredak=0")),
             QStringLiteral("PRIZNANICA"));
    e.setParamValue(QStringLiteral("KLIJENT"), Value(QStringLiteral("002")));
    e.setParamValue(QStringLiteral("OBJEKAT"), Value(QStringLiteral("002")));
    e.setParamValue(QStringLiteral("VD"), Value(QStringLiteral("340")));
    e.setParamValue(QStringLiteral("LISTA"), Value(QStringLiteral("'000002'")));
    const QString path = QDir::temp().filePath(QStringLiteral("priznanica.pdf"));
    const auto saved = e.saveToPdf(path, false);
    QVERIFY2(saved.ok(), qPrintable(saved.error().message + u' ' + saved.error().detail));
    QProcess pdf;
    pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY(pdf.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdf.readAllStandardOutput());
    for (const char *part : {"PRIZNANICA broj 002-000002", "Kancelarija Sever", "5,000.00", "4,000.00", "1,000.00",
                             "ukupan dug", "Administrator Sistema"})
        QVERIFY2(text.contains(QString::fromUtf8(part)), qPrintable(QString::fromUtf8(part) + u'\n' + text));
}

// Sums per place and collector, the place's receipts, a receipt deleted (with the window's
// firm, whatever firm is current then) and a declined question that deletes nothing.
void tst_Blagajna::collectorsReport()
{
    auto *w = openByName<TInkasanti>(QStringLiteral("BLAGAJNA"), QStringLiteral("INKASANTI"), QStringLiteral("TInkasanti"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Izvestaj Inkasanata za period"));
    QCOMPARE(w->dsHdr()->rowCount(), 0);
    QCOMPARE(w->edtDatumOd()->getData().date(), QDate::currentDate());
    QCOMPARE(w->lstNacin()->getData().text(), QStringLiteral("E"));
    w->edtDatumOd()->setData(Value(QDate(2025, 11, 10)));
    w->edtDatumDo()->setData(Value(QDate(2025, 11, 10)));
    w->trazi();
    QCOMPARE(w->dsHdr()->rowCount(), 2);
    QStringList sums;
    for (int r = 1; r <= 2; ++r)
        sums << column(w->dsHdr(), r, "mbr") + u'/' + column(w->dsHdr(), r, "naziv") + u'/'
                    + QString::number(w->dsHdr()->cell(r, w->dsHdr()->colPos(u"iznos"_qs)).number(), 'f', 2);
    sums.sort();
    // Collector names are cut to 20 characters.
    QCOMPARE(sums, (QStringList{"002/Administrator Sistem/13081.70", "002/Milica Petrović/5500.00"}));
    QCOMPARE(w->dsBdy()->rowCount(), 4);
    QCOMPARE(column(w->dsBdy(), 1, "broj"), QStringLiteral("000001"));
    // After the period changes without a search the receipts keep the searched one.
    w->edtDatumOd()->setData(Value(QDate(2025, 12, 1)));
    w->odaberi();
    QCOMPARE(w->dsBdy()->rowCount(), 4);
    // Declined: nothing goes.
    w->dsBdy()->goTo(1);
    m_modal.answer(1);
    w->brisi();
    QCOMPARE(m_modal.seen().last().text, QStringLiteral("Obrisati dokument 002-340-000001 ?"));
    QCOMPARE(w->dsBdy()->rowCount(), 4);
    // Deleted with the window's firm while another firm is current.
    TestSession::chooseFirm(QStringLiteral("001"));
    w->dsBdy()->goTo(1);
    m_modal.answer(2);
    w->brisi();
    QCOMPARE(w->dsBdy()->rowCount(), 3);
    QCOMPARE(scalar(QStringLiteral("select count(*) from gknjiga where kid='002' and dokid='002340000001'")),
             QStringLiteral("0"));
    QCOMPARE(scalar(QStringLiteral("select count(*) from priznanica where kid='002' and dokid='002340000001'")),
             QStringLiteral("0"));
    // The entry brings the open window forward.
    QCOMPARE(openByName<TInkasanti>(QStringLiteral("BLAGAJNA"), QStringLiteral("INKASANTI"), QStringLiteral("TInkasanti")), w);
}

// The page of all receipts of a place and of one receipt, written to the user's work folder
// and handed to the desktop's viewer; without a viewer the box says so.
void tst_Blagajna::mapPage()
{
    QStringList opened;
    gui::setDesktopViewer([&opened](const QString &path) {
        opened << path;
        return true;
    });
    auto *w = openByName<TInkasanti>(QStringLiteral("BLAGAJNA"), QStringLiteral("INKASANTI"), QStringLiteral("TInkasanti"));
    w->edtDatumOd()->setData(Value(QDate(2025, 11, 1)));
    w->edtDatumDo()->setData(Value(QDate(2025, 11, 30)));
    w->trazi();
    for (int r = 1; r <= w->dsHdr()->rowCount(); ++r)
        if (column(w->dsHdr(), r, "naziv") == u"Administrator Sistem")
            w->dsHdr()->goTo(r);
    w->mapa1();
    QCOMPARE(opened, QStringList{TInkasanti::mapaFajl()});
    QFile f(TInkasanti::mapaFajl());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(f.readAll());
    f.close();
    QVERIFY(page.contains(QStringLiteral("<title>Administrator Sistem 01.11.2025-30.11.2025</title> ")));
    QVERIFY2(page.contains(QStringLiteral("'Lok:1, Prz:2, Izn:")) && page.contains(QStringLiteral("'Lok:2, Prz:")),
             qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("http://maps.googleapis.com/maps/api/js?sensor=false")));
    QCOMPARE(QFileInfo(TInkasanti::mapaFajl()).permissions() & (QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    w->dsBdy()->goTo(2);
    w->mapa2();
    QCOMPARE(opened.size(), 2);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(f.readAll()).contains(QStringLiteral("'Izn:")));
    f.close();
    gui::setDesktopViewer([](const QString &) { return false; });
    m_modal.answer(1);
    w->mapa2();
    QCOMPARE(m_modal.seen().last().title + u'|' + m_modal.seen().last().text,
             QStringLiteral("Upozorenje|Nema definicije podrazumevanog pregledaca!"));
}

// The receipt dialog as the cashier sees it for a demo customer, part paid by card, with the
// search window behind it.
void tst_Blagajna::screenshots()
{
    const QString dir = qEnvironmentVariable("ZPV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("ZPV_SCREENSHOT_DIR is not set");
    QDir().mkpath(dir);
    TBlagKomTrazi *w = search();
    w->edtTrazi()->setData(Value(QStringLiteral("kancelarija")));
    w->trazi();
    test::saveScreenshot(w, QStringLiteral("blagajna_trazi"));
    m_modal.act([&](ModalRequest &r) {
        auto *d = qobject_cast<TBlagKomNaplata *>(r.dialog.data());
        QVERIFY(d);
        d->edtIznos()->setData(Value(3000.0));
        d->edtGot()->setData(Value(2000.0));
        d->edtKar()->setData(Value(1500.0));
        d->provera();
        test::saveScreenshot(d, QStringLiteral("blagajna_priznanica"));
        child<QPushButton>(d, "BtnCancel")->click();
    });
    const QString zadnja = QStringLiteral("select count(*) from priznanica where kid='002'");
    const QString before = scalar(zadnja);
    w->odaberi();
    QCOMPARE(scalar(zadnja), before);
}

QTEST_MAIN(tst_Blagajna)

#include "tst_blagajna.moc"
