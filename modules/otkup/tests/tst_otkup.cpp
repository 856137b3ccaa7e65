// Produce purchase as the buyer works it: the purchase point and cash desk chosen from the
// menu entry, a purchase list typed in (producer, product, crates) and posted with the
// compensation, refused lists, a packaging list, a cash payout, the producer's state and the
// point's documents, and the farmer's receipt printed to PDF and read back.
#include "modules/otkup/totkup.h"
#include "modules/otkup/totkupizbor.h"
#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "platform/functionregistry.h"
#include "platform/testsupport/outsideprogram.h"
#include "report/reportengine.h"

#include "gui/testsupport/windowtest.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace zpv;
using namespace zpv::test;
using otkup::TOtkup;
using sifarnik::cursorText;
using otkup::TOtkupIzbor;

namespace {

std::vector<Value> g_report;

void fakeViewReport(const Value *argv, int argc, Value *result, ArgRefs *) noexcept
{
    g_report.assign(argv, argv + argc);
    *result = Value();
}

template<typename C>
C *child(QWidget *w, const char *name)
{
    return w->findChild<C *>(QString::fromLatin1(name));
}

// Types into a field and leaves it, as the Tab key does.
void enter(TOtkup *w, const char *field, const QString &text)
{
    auto *f = child<gui::TEditField>(w, field);
    QVERIFY(f);
    f->setText(text);
    f->focusOut();
}

void number(TOtkup *w, const char *field, double value)
{
    auto *f = child<gui::TEditNumber>(w, field);
    f->setData(Value(value));
    f->focusOut();
}

QString caption(TOtkup *w, const char *label)
{
    return child<QLabel>(w, label)->text().trimmed();
}

QString reportMember(const char *name)
{
    return g_report.size() > 2 ? member(g_report[2], QString::fromLatin1(name)).text() : QString();
}

void shot(QWidget *w, const QString &name)
{
    test::saveScreenshot(w, name);
}

} // namespace

class tst_Otkup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        // Two cases put triggers of their own on the year's tables.
        QVERIFY(m_db.allowScratchTables());
        QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
        FunctionRegistry::add("REPORT", "VIEWREPORT", &fakeViewReport);
    }
    void init()
    {
        TestSession::chooseFirm(QStringLiteral("001"));
        startScript(m_modal);
        g_report.clear();
    }
    void cleanup()
    {
        closeAllWindows();
        checkScriptDone(m_modal);
    }

    void entryNeedsAFirm();
    void chooserOpensTheWindow();
    void purchaseListPosted();
    void incompleteListRefused();
    void severalProducersArePicked();
    void refusedLineKeepsTheEntries();
    void packagingList();
    void payout();
    void producerState();
    void documents();
    void receiptPrinted();
    void payoutAndCardPrinted();

private:
    TOtkup *window();
    TestDatabase m_db;
    ScriptedModalService m_modal;
};

// The window as the chooser opens it for the central warehouse and the main cash desk.
TOtkup *tst_Otkup::window()
{
    auto *w = new TOtkup(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    TType &in = *TType::from(w->inpParam());
    const std::pair<const char16_t *, const char16_t *> members[] = {
        {u"objsifra", u"001"}, {u"objvid", u"2"}, {u"objnaziv", u"Centralni magacin   "}, {u"objmaska", u"000001"},
        {u"vdsifra", u"104"}, {u"vdnaziv", u"Otkup - veleprodaja  "}, {u"vdklasa", u"R"}, {u"vdtip", u"U"},
        {u"vdentitet", u"P"}, {u"blgsifra", u"003"}, {u"blgvid", u"9"}, {u"blgnaziv", u"Glavna blagajna"},
        {u"blgvdsifra", u"340"}, {u"blgvdnaziv", u"Isplata iz blagajne"}, {u"blgvdklasa", u"F"}, {u"blgvdtip", u"I"},
        {u"blgvdentitet", u"P"}};
    for (const auto &[n, v] : members)
        in.set(n, Value(QString::fromUtf16(v)));
    w->create();
    w->show();
    return w;
}

void tst_Otkup::entryNeedsAFirm()
{
    TestSession::chooseFirm(QString());
    m_modal.answer(1);
    const Value noArgument[] = {Value()};
    QVERIFY(callByName(QStringLiteral("OTKUP"), QStringLiteral("OTKUP"), noArgument).ok());
    QCOMPARE(m_modal.seen().size(), 1);
    QCOMPARE(m_modal.seen().at(0).title + u'|' + m_modal.seen().at(0).text, QStringLiteral("Paznja|Klijent mora biti odabran."));
}

// Kinds, objects and their purchase kinds above the cash desks; only a purchase kind with a
// cash desk is a choice, which opens the window with both records.
void tst_Otkup::chooserOpensTheWindow()
{
    m_modal.act([](ModalRequest &r) {
        auto *izbor = qobject_cast<TOtkupIzbor *>(r.dialog.data());
        QVERIFY(izbor);
        QTreeWidget *obj = izbor->treeObj();
        QCOMPARE(obj->topLevelItemCount(), 2);
        QCOMPARE(obj->topLevelItem(0)->text(0), QStringLiteral("1 Maloprodaja"));
        QTreeWidgetItem *veleprodaja = obj->topLevelItem(1);
        QCOMPARE(veleprodaja->text(0), QStringLiteral("2 Veleprodaja"));
        QCOMPARE(veleprodaja->child(0)->text(0), QStringLiteral("001 Centralni magacin, Industrijska 1, Beograd"));
        QTreeWidgetItem *leaf = veleprodaja->child(0)->child(0);
        QCOMPARE(leaf->text(0), QStringLiteral("104 Otkup - veleprodaja"));
        QCOMPARE(izbor->treeBlg()->topLevelItem(0)->text(0), QStringLiteral("003 Glavna blagajna"));
        // an object node is no choice
        izbor->odaberi(veleprodaja->child(0), izbor->treeBlg()->topLevelItem(0));
        QCOMPARE(izbor->ret().size(), 0);
        izbor->odaberi(leaf, nullptr);
        QCOMPARE(izbor->ret().size(), 0);
        obj->setCurrentItem(leaf);
        izbor->treeBlg()->setCurrentItem(izbor->treeBlg()->topLevelItem(0));
        shot(izbor, QStringLiteral("otkup-izbor"));
        child<QPushButton>(izbor, "BtnOdaberi")->click();
    });
    auto *w = openByName<TOtkup>(QStringLiteral("OTKUP"), QStringLiteral("OTKUP"), QStringLiteral("TOtkup"));
    QVERIFY(w);
    QCOMPARE(TType::from(w->inpParam())->count(), 17);
    QCOMPARE(w->windowTitle(), QStringLiteral("[001 Centralni magacin] 104 Otkup - veleprodaja - Otkup"));
    QCOMPARE(w->tabs()->currentIndex(), 0);
    // the business year 2025, today later
    QCOMPARE(child<gui::TDate>(w, "EdtValuta")->getData().date(), QDate(2025, 12, 31));
    QCOMPARE(child<gui::TDate>(w, "EdtStaOd")->getData().date(), QDate(2025, 1, 1));
    // Today, or the business year's last day once today is past it.
    const QDate day = qBound(QDate(2025, 1, 1), QDate::currentDate(), QDate(2025, 12, 31));
    // a payout is dated within the business year too
    QCOMPARE(child<gui::TDate>(w, "EdtBlgDatum")->getData().date(), day);
    QCOMPARE(child<gui::TDate>(w, "EdtStaDo")->getData().date(), day);
    QCOMPARE(child<gui::TDate>(w, "EdtDatum")->getData().date(), day);
    QVERIFY(!child<QCheckBox>(w, "ChkPdv")->isChecked());
    QVERIFY(!child<QCheckBox>(w, "ChkPdv")->isEnabled());
    QCOMPARE(w->dokumenti()->rowCount(), 0);
    QCOMPARE(w->stanjeFin()->rowCount(), 0);
    shot(w, QStringLiteral("otkup-prazan"));
    // the same choice again opens another window; closing the chooser opens none
    m_modal.act([](ModalRequest &r) {
        auto *izbor = qobject_cast<TOtkupIzbor *>(r.dialog.data());
        izbor->odaberi(izbor->treeObj()->topLevelItem(1)->child(0)->child(0), izbor->treeBlg()->topLevelItem(0));
    });
    QVERIFY(openByName<TOtkup>(QStringLiteral("OTKUP"), QStringLiteral("OTKUP"), QStringLiteral("TOtkup")));
    QCOMPARE(openCount<TOtkup>(QStringLiteral("TOtkup")), 2);
    m_modal.act([](ModalRequest &r) {
        child<QPushButton>(qobject_cast<QWidget *>(r.dialog.data()), "BtnKraj")->click();
    });
    const Value noArgument[] = {Value()};
    QVERIFY(callByName(QStringLiteral("OTKUP"), QStringLiteral("OTKUP"), noArgument).ok());
    QCOMPARE(openCount<TOtkup>(QStringLiteral("TOtkup")), 2);
    // the menu row that runs the entry
    QCOMPARE(scalar(QStringLiteral("select string_agg(sifra||':'||naziv||':'||lib||'.'||interfejs, ' ' order by sifra) "
                                   "from meniji where sifra between 3400 and 3409")),
             QStringLiteral("3400:Otkup:. 3401:Otkup od proizvođača:OTKUP.OTKUP"));
}

// Producer and product found, crates brought back as tare, the compensation of an entitled
// farmer, posted and printed; the tab keeps the product and price for the next farmer.
void tst_Otkup::purchaseListPosted()
{
    TOtkup *w = window();
    enter(w, "EdtPartner", QStringLiteral("Stanković"));
    QCOMPARE(child<gui::TEditString>(w, "EdtPartner")->getData().text().trimmed(), QStringLiteral("00112"));
    QCOMPARE(caption(w, "InfPartner").section(u'\n', 0, 0).trimmed(),
             QStringLiteral("ID:00112 JMBG:0505970782014 PG:704562021"));
    QVERIFY(caption(w, "InfPartner").endsWith(QStringLiteral("PDV nadoknada:DA")));
    QVERIFY(child<QCheckBox>(w, "ChkPdv")->isChecked());
    QVERIFY(child<QCheckBox>(w, "ChkPdv")->isEnabled());
    QCOMPARE(child<TDsListBox>(w, "LstPdv")->getData().number(), 3.0);
    QCOMPARE(child<gui::TEditString>(w, "EdtAmbPartner")->getData().text().trimmed(), QStringLiteral("00112"));
    enter(w, "EdtArtikal", QStringLiteral("malina"));
    QCOMPARE(caption(w, "InfArtikal"), QStringLiteral("SIFRA:770001 NAZIV:Malina"));
    number(w, "EdtCena", 50);
    number(w, "EdtBruto", 1000);
    child<QCheckBox>(w, "ChkAmb1")->setChecked(true);
    number(w, "EdtAmb1", -20); // the first crate of the list: "Gajba drvena", 1.2 kg
    QCOMPARE(caption(w, "InfTara"), QStringLiteral("-24.000"));
    QCOMPARE(caption(w, "InfNeto"), QStringLiteral("976.000"));
    QCOMPARE(caption(w, "InfVred"), QStringLiteral("45,185.185"));
    QCOMPARE(caption(w, "InfPorez"), QStringLiteral("3,614.815"));
    QCOMPARE(caption(w, "InfIznos"), QStringLiteral("48,800.000"));
    shot(w, QStringLiteral("otkup-unos"));
    m_modal.answer(1);
    child<QPushButton>(w, "BtnKnjizi")->click();
    QCOMPARE(m_modal.seen().last().text, QStringLiteral("Proknjiziti otkupni list"));
    QCOMPARE(g_report.size(), size_t(4));
    QCOMPARE(g_report[0].text() + g_report[1].text(), QStringLiteral("OTKUPO"));
    QCOMPARE(reportMember("Tabela") + u'|' + reportMember("Vd") + u'|' + reportMember("Vid") + u'|'
                 + reportMember("ArtShema"),
             QStringLiteral("rpromet|104|2|000001"));
    const QString broj = reportMember("Lista");
    QVERIFY2(broj.size() == 8 && broj.startsWith(u'\''), qPrintable(broj));
    const QString dokid = QStringLiteral("001104") + broj.mid(1, 6);
    QCOMPARE(scalar(QStringLiteral("select stt||sifra||(dataniz='{1000,24,976}'::numeric[]) from dokument "
                                   "where dokid='%1'").arg(dokid)),
             QStringLiteral("K00112true"));
    QCOMPARE(scalar(QStringLiteral("select sum(dug) from gknjiga where dokid='%1' and konto='27400'").arg(dokid)),
             QStringLiteral("3614.81"));
    // The produce is credited exactly 976 x 50.000; the twenty wooden crates returned come in at
    // nothing, as the farmer was never handed one.
    QCOMPARE(scalar(QStringLiteral("select sum(pot)::numeric(15,2)::text from gknjiga where dokid='%1' and konto='43510'")
                        .arg(dokid)),
             QStringLiteral("48800.00"));
    QCOMPARE(scalar(QStringLiteral("select sum(dug) from gknjiga where dokid='%1' and konto='13200'").arg(dokid)),
             QStringLiteral("45185.19"));
    QCOMPARE(scalar(QStringLiteral("select ncena from rpromet where dokid='%1' and dokstav=2").arg(dokid)).toDouble(), 0.0);
    QCOMPARE(scalar(QStringLiteral("select string_agg(ulaz::text, ' ' order by dokstav) from rpromet where dokid='%1'")
                        .arg(dokid)),
             QStringLiteral("976.000 20.000"));
    // reset: producer, masses and values cleared; product, price and the first row's tick kept
    QCOMPARE(caption(w, "InfPartner"), QString());
    QCOMPARE(child<gui::TEditNumber>(w, "EdtBruto")->getData().number(), 0.0);
    QCOMPARE(child<gui::TEditNumber>(w, "EdtCena")->getData().number(), 50.0);
    QVERIFY(child<QCheckBox>(w, "ChkAmb1")->isChecked());
    QCOMPARE(caption(w, "InfIznos"), QStringLiteral("0.000"));
    QVERIFY(!child<QCheckBox>(w, "ChkPdv")->isChecked());
}

void tst_Otkup::incompleteListRefused()
{
    TOtkup *w = window();
    m_modal.answer(1);
    w->knjizenje();
    QCOMPARE(m_modal.seen().last().title + u'|' + m_modal.seen().last().text,
             QStringLiteral("Greška|Otkupni list nije kompletiran !"));
    // a producer not entitled: no compensation, controls disabled; crates heavier than the
    // produce leave nothing to buy
    enter(w, "EdtPartner", QStringLiteral("00114"));
    QVERIFY(!child<QCheckBox>(w, "ChkPdv")->isEnabled());
    QVERIFY(caption(w, "InfPartner").endsWith(QStringLiteral("PDV nadoknada:NE")));
    enter(w, "EdtArtikal", QStringLiteral("770002"));
    number(w, "EdtCena", 100);
    number(w, "EdtBruto", 10);
    child<QCheckBox>(w, "ChkAmb1")->setChecked(true);
    number(w, "EdtAmb1", -20);
    QCOMPARE(caption(w, "InfNeto"), QStringLiteral("-14.000"));
    QVERIFY(!w->provera());
    // no one found: pink and empty
    enter(w, "EdtPartner", QStringLiteral("nema takvog"));
    QCOMPARE(caption(w, "InfPartner"), QString());
    QCOMPARE(child<gui::TEditString>(w, "EdtPartner")->getData().text().trimmed(), QStringLiteral("nema takvog"));
    // quotes and wildcards are only text: nobody found, no error from the server
    const qsizetype boxes = m_modal.seen().size();
    for (const QString &text : {QStringLiteral("%' or tip<>'R"), QStringLiteral("_"), QStringLiteral("%")}) {
        enter(w, "EdtPartner", text);
        QCOMPARE(caption(w, "InfPartner"), QString());
        enter(w, "EdtArtikal", text);
        QCOMPARE(caption(w, "InfArtikal"), QString());
    }
    QCOMPARE(m_modal.seen().size(), boxes);
    enter(w, "EdtArtikal", QStringLiteral("770002"));
    number(w, "EdtCena", 100);
    // answered No: nothing written
    enter(w, "EdtPartner", QStringLiteral("00114"));
    number(w, "EdtAmb1", 0);
    QVERIFY(w->provera());
    const QString pre = scalar(QStringLiteral("select count(*) from dokument"));
    m_modal.answer(2);
    w->knjizenje();
    QCOMPARE(scalar(QStringLiteral("select count(*) from dokument")), pre);
    QVERIFY(g_report.empty());
}

// A text that several producers match opens the pick list in name order; a cancelled pick
// finds nobody and keeps what was typed.
void tst_Otkup::severalProducersArePicked()
{
    TOtkup *w = window();
    m_modal.answer(1);
    enter(w, "EdtPartner", QStringLiteral("IC"));
    QCOMPARE(m_modal.seen().last().kind, ModalRequest::Kind::PickList);
    QCOMPARE(child<gui::TEditString>(w, "EdtPartner")->getData().text().trimmed(), QStringLiteral("00107"));
    QVERIFY(caption(w, "InfPartner").contains(QStringLiteral("Dragica Jovanović")));
    m_modal.answer(2);
    enter(w, "EdtPartner", QStringLiteral("ić"));
    QCOMPARE(caption(w, "InfPartner"), QString());
    QCOMPARE(child<gui::TEditString>(w, "EdtPartner")->getData().text().trimmed(), QStringLiteral("ić"));
    QVERIFY(!w->provera());
}

// The server refuses a line: its text is shown, then the error box; nothing is written and
// the list stays as typed for another try.
void tst_Otkup::refusedLineKeepsTheEntries()
{
    QVERIFY(exec(QStringLiteral(
        "create function public.otkup_kvar() returns trigger language plpgsql as $$ begin "
        "if new.ulaz = 777 then raise exception 'Ambalaža odbijena.'; end if; return new; end $$; "
        "create trigger otkup_kvar before insert on posl2025.rpromet for each row execute function "
        "public.otkup_kvar();")));
    TOtkup *w = window();
    enter(w, "EdtPartner", QStringLiteral("00113"));
    enter(w, "EdtArtikal", QStringLiteral("770003"));
    number(w, "EdtCena", 110);
    number(w, "EdtBruto", 2000);
    child<QCheckBox>(w, "ChkAmb1")->setChecked(true);
    number(w, "EdtAmb1", -777);
    QVERIFY(w->provera());
    const QString pre = scalar(QStringLiteral("select count(*)||'/'||max(dokid) from dokument where kid='001'"));
    m_modal.answer(1);
    m_modal.answer(1);
    m_modal.answer(1);
    w->knjizenje();
    const QList<ModalRequest> &seen = m_modal.seen();
    QCOMPARE(seen.size(), 3);
    QVERIFY2(seen.at(1).text.contains(QStringLiteral("Ambalaža odbijena.")), qPrintable(seen.at(1).text));
    QCOMPARE(seen.at(2).title + u'|' + seen.at(2).text, QStringLiteral("Greška|Greska prilikom knjizenja dokumenta !"));
    QCOMPARE(scalar(QStringLiteral("select count(*)||'/'||max(dokid) from dokument where kid='001'")), pre);
    QVERIFY(g_report.empty());
    QVERIFY(caption(w, "InfPartner").startsWith(QStringLiteral("ID:00113")));
    QCOMPARE(child<gui::TEditNumber>(w, "EdtBruto")->getData().number(), 2000.0);
    QVERIFY(
        exec(QStringLiteral("select zpv_test_ddl('drop trigger otkup_kvar on posl2025.rpromet')")));
}

void tst_Otkup::packagingList()
{
    TOtkup *w = window();
    w->tabSelect(1);
    enter(w, "EdtAmbPartner", QStringLiteral("Đokić"));
    QCOMPARE(child<gui::TEditString>(w, "EdtPartner")->getData().text().trimmed(), QStringLiteral("00113"));
    child<QCheckBox>(w, "ChkAmbAmb1")->setChecked(true);
    child<gui::TEditNumber>(w, "EdtAmbAmb1")->setData(Value(-3.0));
    m_modal.answer(1);
    w->ambKnjizenje();
    QCOMPARE(m_modal.seen().last().text, QStringLiteral("Ambalazni list nije kompletiran !"));
    child<QCheckBox>(w, "ChkAmbAmb2")->setChecked(true);
    child<gui::TEditNumber>(w, "EdtAmbAmb2")->setData(Value(5.0));
    child<gui::TEditNumber>(w, "EdtAmbAmb3")->setData(Value(9.0)); // not ticked: not written
    m_modal.answer(1);
    w->ambKnjizenje();
    QCOMPARE(g_report[1].text(), QStringLiteral("A"));
    const QString dokid = QStringLiteral("001104") + reportMember("Lista").mid(1, 6);
    QCOMPARE(scalar(QStringLiteral("select rac_broj||'|'||stt from dokument where dokid='%1'").arg(dokid)),
             QStringLiteral("AMBALAZNI LIST|K"));
    QCOMPARE(scalar(QStringLiteral("select string_agg(ulaz::int||'/'||izlaz::int, ' ' order by dokstav) from rpromet "
                                   "where dokid='%1'").arg(dokid)),
             QStringLiteral("3/0 0/5"));
    QVERIFY(!child<QCheckBox>(w, "ChkAmbAmb1")->isChecked());
    QCOMPARE(caption(w, "InfAmbPartner"), QString());
}

void tst_Otkup::payout()
{
    TOtkup *w = window();
    w->tabSelect(3);
    enter(w, "EdtBlgPartner", QStringLiteral("00107"));
    QCOMPARE(child<gui::TEditString>(w, "EdtAmbPartner")->getData().text().trimmed(), QStringLiteral("00107"));
    child<gui::TEditNumber>(w, "EdtBlgIznos")->setData(Value(2500.5));
    m_modal.answer(1);
    w->blgKnjizenje();
    QCOMPARE(m_modal.seen().last().text, QStringLiteral("Blagajna nije kompletirana !"));
    child<gui::TEditString>(w, "EdtBlgSvrha")->setData(Value(QStringLiteral("Isplata za kupinu")));
    // a day of another year is refused: the payout would be written into 2025
    child<gui::TDate>(w, "EdtBlgDatum")->setData(Value(QDate(2026, 1, 5)));
    m_modal.answer(1);
    w->blgKnjizenje();
    QCOMPARE(m_modal.seen().last().text, QStringLiteral("Datum isplate mora biti u poslovnoj godini 2025 !"));
    child<gui::TDate>(w, "EdtBlgDatum")->setData(Value(QDate(2025, 11, 14)));
    m_modal.answer(1);
    w->blgKnjizenje();
    QCOMPARE(g_report[1].text() + u'|' + reportMember("Objekat") + u'|' + reportMember("Tabela") + u'|'
                 + reportMember("Vd") + u'|' + reportMember("Vid"),
             QStringLiteral("P|003|fpromet|340|9"));
    const QString dokid = QStringLiteral("003340") + reportMember("Lista").mid(1, 6);
    QCOMPARE(scalar(QStringLiteral("select d.stt||'|'||btrim(f.rac_broj)||'|'||f.dug||'|'||f.konto from dokument d join "
                                   "fpromet f on f.dokid=d.dokid where d.dokid='%1'").arg(dokid)),
             QStringLiteral("K|Isplata za kupinu|2500.50|43510"));
    // the document, its line and its ledger rows on the day the user gave
    QCOMPARE(scalar(QStringLiteral("select string_agg(distinct x::text, ',') from (select datum as x from dokument "
                                   "where dokid='%1' union select rac_datum from dokument where dokid='%1' union "
                                   "select datum from fpromet where dokid='%1' union select datum from gknjiga "
                                   "where dokid='%1') d").arg(dokid)),
             scalar(QStringLiteral("select '2025-11-14'::date::text")));
    QCOMPARE(child<gui::TEditNumber>(w, "EdtBlgIznos")->getData().number(), 0.0);
}

// The ledger card's running balance and footers are the ledger's balance of the farmer's
// account; the goods per item show crates in less out; a summary row drives the item card.
void tst_Otkup::producerState()
{
    TOtkup *w = window();
    w->tabSelect(4);
    child<gui::TDate>(w, "EdtStaOd")->setData(Value(QDate(2025, 1, 1)));
    // Up to the day before the one the earlier cases' documents take (the year's last day).
    child<gui::TDate>(w, "EdtStaDo")->setData(Value(QDate(2025, 12, 30)));
    enter(w, "EdtStaPartner", QStringLiteral("00112"));
    QVERIFY(w->stanjeFin()->rowCount() >= 5);
    const QString ledger = scalar(QStringLiteral(
        "select sum(dug)||'|'||sum(pot)||'|'||sum(dug-pot) from gknjiga where kid='001' and konto='43510' and "
        "entitet='P' and sifra='00112' and rac_datum between '2025-01-01' and '2025-12-30'"));
    const auto s = w->staSume();
    QCOMPARE(QString::number(s[0], 'f', 2) + u'|' + QString::number(s[1], 'f', 2) + u'|' + QString::number(s[2], 'f', 2),
             ledger);
    w->stanjeFin()->goBottom();
    QCOMPARE(w->stanjeFin()->get(Value(u"saldo"_qs)).number(), s[2]);
    QCOMPARE(w->stanjeZbir()->rowCount(), 2);
    w->stanjeZbir()->goTop();
    QCOMPARE(cursorText(*w->stanjeZbir(), QStringLiteral("sifra")) + u'|' + cursorText(*w->stanjeZbir(), QStringLiteral("t")),
             QStringLiteral("770001|O"));
    // crates: returned 4+5+4, handed out 4+5
    w->stanjeZbir()->goBottom();
    QCOMPARE(w->stanjeZbir()->get(Value(u"kol"_qs)).number(), 4.0);
    // the raspberry marked in the summary: its lines, the farmer's only, on the item card
    const QString malina = scalar(QStringLiteral("select sifra from artikli where maska='000001' and orgsifra='770001'"));
    const QString gajbica = scalar(QStringLiteral("select sifra from artikli where maska='000001' and orgsifra='770101'"));
    QVERIFY(clickRow(child<TDsBrowse>(w, "BrwStaZbir"), gajbica));
    QVERIFY(clickRow(child<TDsBrowse>(w, "BrwStaZbir"), malina));
    QCOMPARE(QString::number(w->stanjeKar()->rowCount()) + u'|' + cursorText(*w->stanjeKar(), QStringLiteral("dokument")),
             scalar(QStringLiteral("select count(*)||'|'||min(substr(dokid,1,3)||'.'||substr(dokid,4,3)||'.'||substr(dokid,7,6)) "
                                   "from rpromet where kid='001' and magacin='001' and sifra='%1' and ent_klasa='P' and "
                                   "ent_sifra='00112' and otp_datum between '2025-01-01' and '2025-12-30' and stt in ('N','K')")
                        .arg(malina)));
    shot(w, QStringLiteral("otkup-stanje"));
    // the producer of this tab is its own
    QCOMPARE(child<gui::TEditString>(w, "EdtPartner")->getData().text().trimmed(), QString());
    w->staPrint();
    QCOMPARE(g_report[1].text() + u'|' + reportMember("Konto") + u'|' + reportMember("Sifra"), QStringLiteral("S|43510|00112"));
    // nobody: empty lists, zero footers
    enter(w, "EdtStaPartner", QString());
    QCOMPARE(w->stanjeFin()->rowCount(), 0);
    QCOMPARE(w->staSume()[2], 0.0);
}

void tst_Otkup::documents()
{
    TOtkup *w = window();
    w->tabSelect(2);
    child<QCheckBox>(w, "ChkOperater")->setChecked(false);
    child<gui::TDate>(w, "EdtPeriodOd")->setData(Value(QDate(2025, 6, 16)));
    child<gui::TDate>(w, "EdtPeriodDo")->setData(Value(QDate(2025, 6, 17)));
    w->fltTrazi();
    QCOMPARE(w->dokumenti()->rowCount(), 3);
    QCOMPARE(cursorText(*w->dokumenti(), QStringLiteral("broj")), QStringLiteral("000003"));
    QVERIFY(w->stavke()->rowCount() >= 2);
    w->fltPrint();
    QCOMPARE(reportMember("Lista"), QStringLiteral("'000003'"));
    w->fltKey(1);
    w->dokumenti()->goTo(2);
    w->fltKey(32);
    QCOMPARE(w->dokumenti()->recNo(), 2);
    w->fltPrint();
    QCOMPARE(g_report[1].text() + reportMember("Lista"), QStringLiteral("D'000003','000001'"));
    w->fltKey(9);
    w->fltPrint();
    QCOMPARE(reportMember("Lista"), QStringLiteral("'000002'"));
    // a reversal declined changes nothing; accepted, its document ends posted
    const QString pre = scalar(QStringLiteral("select count(*) from dokument where vd='104'"));
    m_modal.answer(2);
    w->fltStorno();
    QCOMPARE(scalar(QStringLiteral("select count(*) from dokument where vd='104'")), pre);
    m_modal.answer(1);
    w->fltStorno();
    QCOMPARE(scalar(QStringLiteral("select stt||oblik from dokument where lnk_dokid='001104000002'")), QStringLiteral("KS"));
    // a status step the server refuses takes the reversal back with it, said in one box
    QVERIFY(exec(QStringLiteral(
        "create function public.otkup_stt() returns trigger language plpgsql as $$ begin "
        "if new.stt = 'K' and new.lnk_dokid is not null then raise exception 'Korak statusa "
        "odbijen.'; end if; "
        "return new; end $$; "
        "create trigger otkup_stt before update on posl2025.dokument for each row execute "
        "function public.otkup_stt();")));
    w->dokumenti()->goTo(3);
    QCOMPARE(cursorText(*w->dokumenti(), QStringLiteral("dokid")), QStringLiteral("001104000001"));
    const qsizetype before = m_modal.seen().size();
    const QString documents = scalar(QStringLiteral("select count(*) from dokument"));
    m_modal.answer(1);
    m_modal.answer(1);
    w->fltStorno();
    QCOMPARE(m_modal.seen().size(), before + 2);
    QVERIFY2(m_modal.seen().last().text.contains(QStringLiteral("Korak statusa odbijen.")),
             qPrintable(m_modal.seen().last().text));
    QCOMPARE(scalar(QStringLiteral("select count(*) from dokument")), documents);
    QCOMPARE(scalar(QStringLiteral("select count(*) from dokument where lnk_dokid='001104000001'")),
             QStringLiteral("0"));
    QVERIFY(
        exec(QStringLiteral("select zpv_test_ddl('drop trigger otkup_stt on posl2025.dokument')")));
    shot(w, QStringLiteral("otkup-dokumenta"));
}

void tst_Otkup::receiptPrinted()
{
    report::ReportEngine e;
    e.setConnection(m_db.connection());
    QVERIFY(e.loadDefinition(scalar(QStringLiteral("select sadrzaj from vd_report where sifra='OTKUPNI_LIST'")).toUtf8()).ok());
    QCOMPARE(scalar(QStringLiteral("select string_agg(vid||sifra, ' ' order by vid) from vd_report_link where vd='OTKUP'")),
             QStringLiteral("AOTKUPNI_LIST DOTKUPNI_LIST OOTKUPNI_LIST POTKUP_ISPLATA SOTKUP_KARTICA"));
    e.setParamValue(QStringLiteral("KLIJENT"), Value(QStringLiteral("001")));
    e.setParamValue(QStringLiteral("OBJEKAT"), Value(QStringLiteral("001")));
    e.setParamValue(QStringLiteral("VD"), Value(QStringLiteral("104")));
    e.setParamValue(QStringLiteral("ARTSHEMA"), Value(QStringLiteral("000001")));
    e.setParamValue(QStringLiteral("LISTA"), Value(QStringLiteral("'000001'")));
    const QString path = QDir::temp().filePath(QStringLiteral("otkupni-list.pdf"));
    const auto saved = e.saveToPdf(path, false);
    QVERIFY2(saved.ok(), qPrintable(saved.error().message + u' ' + saved.error().detail));
    const ProgramRun pdf = runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY2(pdf.ok, qPrintable(pdf.error));
    const QString text = QString::fromUtf8(pdf.out);
    const QString expected = scalar(QStringLiteral(
        "select to_char(sum(nadoknada_stavke(ulaz, ncena, prenet, dcena)), 'FM999,999,990.00')||'|'||"
        "to_char(sum(round(ulaz*ncena, 2)) + sum(nadoknada_stavke(ulaz, ncena, prenet, dcena)), 'FM999,999,990.00') "
        "from rpromet where dokid='001104000001'"));
    for (const QString &part : {QStringLiteral("OTKUPNI LIST broj 001-000001"), QStringLiteral("Milan Stanković"),
                                QStringLiteral("PDV nadoknada:"), expected.section(u'|', 0, 0),
                                expected.section(u'|', 1, 1), QStringLiteral("Malina")})
        QVERIFY2(text.contains(part), qPrintable(part + u'\n' + text));
}

// The payout slip and the producer's ledger card render from the database's definitions.
void tst_Otkup::payoutAndCardPrinted()
{
    const auto render = [this](const char *report,
                               const std::initializer_list<std::pair<const char *, Value>> &params) -> QString {
        report::ReportEngine e;
        e.setConnection(m_db.connection());
        const auto loaded = e.loadDefinition(
            scalar(QStringLiteral("select sadrzaj from vd_report where sifra='%1'").arg(QString::fromLatin1(report))).toUtf8());
        if (!loaded.ok())
            return QStringLiteral("not loaded: ") + loaded.error().message;
        e.setParamValue(QStringLiteral("KLIJENT"), Value(QStringLiteral("001")));
        for (const auto &[name, value] : params)
            e.setParamValue(QString::fromLatin1(name), value);
        const QString path = QDir::temp().filePath(QString::fromLatin1(report) + u".pdf"_qs);
        const auto saved = e.saveToPdf(path, false);
        if (!saved.ok())
            return QStringLiteral("not saved: ") + saved.error().message + u' ' + saved.error().detail;
        const ProgramRun pdf = runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        return pdf.ok ? QString::fromUtf8(pdf.out) : pdf.error;
    };
    const QString isplata = render("OTKUP_ISPLATA", {{"OBJEKAT", Value(QStringLiteral("003"))},
                                                     {"VD", Value(QStringLiteral("340"))},
                                                     {"LISTA", Value(QStringLiteral("'000002'"))}});
    for (const char *part : {"ISPLATNICA broj 003-000002", "Milan Stanković", "15,000.00", "Otkup maline"})
        QVERIFY2(isplata.contains(QString::fromUtf8(part)), qPrintable(QString::fromUtf8(part) + u'\n' + isplata));
    const QString kartica = render("OTKUP_KARTICA", {{"KONTO", Value(QStringLiteral("43510"))},
                                                     {"ENTITET", Value(QStringLiteral("P"))},
                                                     {"SIFRA", Value(QStringLiteral("00112"))},
                                                     {"DATUMOD", Value(QDate(2025, 1, 1))},
                                                     {"DATUMDO", Value(QDate(2025, 12, 31))}});
    const QString saldo = scalar(QStringLiteral(
        "select to_char(sum(dug-pot), 'FM999,999,990.00') from gknjiga where kid='001' and konto='43510' and "
        "entitet='P' and sifra='00112' and rac_datum between '2025-01-01' and '2025-12-31'"));
    for (const QString &part : {QStringLiteral("Kartica proizvođača Milan Stanković"), QStringLiteral("001.104.000001"),
                                QStringLiteral("003.340.000002"), saldo})
        QVERIFY2(kartica.contains(part), qPrintable(part + u'\n' + kartica));
}

QTEST_MAIN(tst_Otkup)
#include "tst_otkup.moc"
