// The payroll as a clerk works it from the menu: a month opened through the mass-calculation
// dialog, an employee added and recalculated, the employee window with its tree, panel and
// totals, hour and allowance lines entered and recalculated against the hand-worked cases of
// docs/PAYROLL.md, a month with a payout refused for delete and one without deleted.
#include "modules/zarade/tzarknet.h"
#include "modules/zarade/tzarknetobr.h"
#include "modules/zarade/tzarknetobu.h"
#include "modules/zarade/tzarpostsvp.h"
#include "modules/zarade/zaraderules.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tpgtable.h"
#include "gui/tdslistbox.h"
#include "gui/teditnumber.h"
#include "platform/testsupport/modaltest.h"

#include <QTreeWidget>

using namespace zpv;
using namespace zpv::test;
using zarade::TZarKnet;
using zarade::TZarKnetObr;

namespace {

QString column(TPgTable *ds, int row, const char *name)
{
    const Value v = ds->cell(row, ds->colPos(QString::fromLatin1(name)));
    return v.isNumber() ? QString::number(v.number(), 'f', 2) : v.text().trimmed();
}

// Sets a list field to a code and leaves it, so its focus-out action runs.
void choose(modina2::TDialogEdit *dlg, const char *field, const Value &code)
{
    const QString name = QString::fromLatin1(field);
    QWidget *w = dlg->control(dlg->idByItem(Value(name)));
    w->setFocus();
    QCoreApplication::processEvents();
    dlg->setData(Value(name), code);
    QTest::keyClick(w, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Marks a row of the month list as a click does; the documents follow it.
bool clickRowAt(TZarKnet *w, int row)
{
    TDsBrowse *grid = w->monthGrid();
    const QModelIndex index = grid->model()->index(row - 1, 0);
    grid->view()->setFocus();
    grid->view()->setCurrentIndex(index);
    QCoreApplication::processEvents();
    return w->months()->recNo() == row;
}

QTreeWidgetItem *findNode(QTreeWidgetItem *parent, const QString &code)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *n = parent->child(i);
        if (n->data(0, Qt::UserRole + 1).toString() == code)
            return n;
        if (QTreeWidgetItem *below = findNode(n, code))
            return below;
    }
    return nullptr;
}

} // namespace

class tst_Zarade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        QCOMPARE(
            TestSession::as(QStringLiteral("ADMIN"), TestSession().year(QStringLiteral("2024"))),
            QString());
        m_super = m_db.connectAsSuperuser();
        QVERIFY(m_super);
        QVERIFY(m_super->exec(u"set search_path to public, root, funkcije;"
                              u"insert into radnici (klijent, sifra, ime, prezime, roditelj, pol, status, grupa) values "
                              u"('001', '09101', 'Pola', 'Vremenić', 'Otac', 'M', true, '001'), "
                              u"('001', '09102', 'Nova', 'Radnica', 'Majka', 'Z', true, null);"
                              u"insert into radnici_ugovori (klijent, radnik, broj, zas_datum, zas_cas, zas_ang, "
                              u"mr_zas_god, mr_zas_mes, mr_zas_dan, fix_neto_tip, fix_neto_vid, mod_karnet) values "
                              u"('001', '09101', 'W09101', '2014-04-28', 20, 50, 1, 11, 29, 'K', 'C', '001')"_qs,
                              false)
                    .ok);
    }
    void init() { startScript(m_modal); }
    void cleanup()
    {
        closeAllWindows();
        QVERIFY2(m_modal.failures().isEmpty(), qPrintable(m_modal.failures().join(u'\n')));
        QCOMPARE(m_modal.pending(), 0);
        m_modal.boxes.clear();
        setModalService(nullptr);
    }

    void monthOpened();
    void mealPerDayWhateverTheOrder();
    void employeeAddedAndRecalculated();
    void employeeWindow();
    void monthDelete();
    void deductions();
    void normAndPrice();
    void linesCorrected();
    void incomeCodes();
    void demoScreens();

private:
    TZarKnet *months();

    TestDatabase m_db;
    std::shared_ptr<TPostGre> m_super;
    BoxRecorder m_modal;
};

TZarKnet *tst_Zarade::months()
{
    auto *w = openByName<TZarKnet>(u"ZARADE"_qs, u"ZARKARNET"_qs, u"TZarKnet"_qs);
    if (w) {
        w->yearList()->setData(Value(u"2024"_qs));
        w->trazi();
    }
    return w;
}

// The mass-calculation dialog proposes the month after the highest, fills the working days and
// hours when the month is left and the daily meal when the monthly one is; OK opens the month.
void tst_Zarade::monthOpened()
{
    TZarKnet *w = months();
    QVERIFY(w);
    QCOMPARE(w->months()->rowCount(), 0);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u"Karnet:UNOS"_qs);
        QVERIFY(fieldText(dlg, u"qryMesec"_qs).startsWith(u"01 Januar"_qs));
        choose(dlg, "qryMesec", Value(3.0));
        QCOMPARE(fieldText(dlg, u"numRDana"_qs).trimmed(), u"21"_qs);
        QCOMPARE(fieldText(dlg, u"numRSati"_qs).trimmed(), u"168"_qs);
        // The daily meal: 4400 over the 21 working days, 4 decimals (stored below).
        fillAndConfirm(dlg, {{u"numCena"_qs, u"500"_qs}, {u"numMinCena"_qs, u"300"_qs},
                             {u"numTMesec"_qs, u"4400"_qs}, {u"numRegres"_qs, u"100"_qs}});
    });
    w->add();
    QCOMPARE(scalar(u"select period_rdana||' '||cena_rada||' '||min_cena_rada||' '||topli_obrok||' '||regres "
                    u"from karnet where klijent='001' and godina='2024' and mesec='03'"_qs),
             u"21 500.00 300.00 209.5238 100.00"_qs);
    QCOMPARE(w->months()->rowCount(), 1);
    QCOMPARE(column(w->months(), 1, "me"), u"03"_qs);

    // The next proposal is April; cancelling opens nothing.
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(fieldText(dlg, u"qryMesec"_qs).startsWith(u"04 April"_qs));
        QTest::mouseClick(dlg->cancelButton(), Qt::LeftButton);
    });
    w->add();
    QCOMPARE(scalar(u"select count(*) from karnet where klijent='001' and godina='2024'"_qs), u"1"_qs);
    QVERIFY(m_modal.take().isEmpty());

    // No month chosen (as after December, whose proposal 13 names none): nothing is sent.
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        choose(dlg, "qryMesec", Value(13.0));
        QCOMPARE(fieldText(dlg, u"qryMesec"_qs), QString());
        fillAndConfirm(dlg, {{u"numCena"_qs, u"1"_qs}});
    });
    m_modal.answer(1);
    w->add();
    QCOMPARE(m_modal.take(), QStringList{u"Paznja|Godina i mesec obračuna moraju biti odabrani."_qs});
    QCOMPARE(scalar(u"select count(*) from karnet where klijent='001' and godina='2024'"_qs), u"1"_qs);

    // March again: the server refuses it, and one box says so in the window's words and the
    // server's.
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        choose(dlg, "qryMesec", Value(3.0));
        fillAndConfirm(dlg, {{u"numCena"_qs, u"1"_qs}});
    });
    m_modal.answer(1);
    w->add();
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.at(0).startsWith(u"Greška|Nespeo pokusaj unosa Karneta.\r\n"_qs),
             qPrintable(boxes.at(0)));
    QVERIFY2(boxes.at(0).contains(u"već postoji"_qs), qPrintable(boxes.at(0)));
    QCOMPARE(scalar(u"select cena_rada::text from karnet where klijent='001' and godina='2024' and mesec='03'"_qs),
             u"500.00"_qs);
}

// The working days are there as soon as the dialog proposes a month (April 2024: 22 working
// days), so a user who never enters the month field gets 4,400 / 22 = 200.0000 a day; one who
// types the monthly meal first and then picks May 2024 (23 weekdays less 1, 2, 3 and 6 May:
// 19) gets 4,400 / 19 = 231.5789.
void tst_Zarade::mealPerDayWhateverTheOrder()
{
    TZarKnet *w = months();
    QVERIFY(w);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(fieldText(dlg, u"qryMesec"_qs).startsWith(u"04 April"_qs));
        QCOMPARE(fieldText(dlg, u"numRDana"_qs).trimmed(), u"22"_qs);
        fillAndConfirm(dlg, {{u"numCena"_qs, u"500"_qs}, {u"numTMesec"_qs, u"4400"_qs}});
    });
    w->add();
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        typeInto(dlg, {{u"numTMesec"_qs, u"4400"_qs}});
        choose(dlg, "qryMesec", Value(5.0));
        QCOMPARE(fieldText(dlg, u"numRDana"_qs).trimmed(), u"19"_qs);
        fillAndConfirm(dlg, {{u"numCena"_qs, u"500"_qs}});
    });
    w->add();
    const QString where = u" from karnet where klijent='001' and godina='2024' and mesec in ('04','05')"_qs;
    const QString months = scalar(u"select string_agg(mesec||' '||period_rdana||' '||topli_obrok, ', ' order by mesec)"_qs
                                  + where);
    QVERIFY(exec(u"delete"_qs + where));
    QCOMPARE(months, u"04 22 200.0000, 05 19 231.5789"_qs);
}

// "Dodaj obracun radnika" offers only employees outside the month; the added one is calculated,
// and "Ispravi" recalculates him.
void tst_Zarade::employeeAddedAndRecalculated()
{
    QVERIFY(m_super->exec(u"insert into radnici_ugovori (klijent, radnik, broj, zas_datum, zas_cas, fix_neto_tip, "
                          u"fix_neto_iznos) values ('001', '09102', 'W09102', '2024-03-25', 40, 'C', 600)"_qs,
                          false)
                .ok);
    TZarKnet *w = months();
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QCOMPARE(dlg->windowTitle(), u"Dodaj radnika"_qs);
        choose(dlg, "qryRad", Value(u"09102"_qs));
        QVERIFY(fieldText(dlg, u"qryRad"_qs).startsWith(u"09102 Nova Radnica"_qs));
        QTest::keyClick(dlg->okButton(), Qt::Key_Return);
    });
    m_modal.answer(1);
    w->upd(u"INS"_qs);
    QCOMPARE(m_modal.take(), QStringList{u"Obavestenje|Akcija izvrsena"_qs});
    QCOMPARE(scalar(u"select to_char(obracun_od, 'YYYY-MM-DD')||' '||obracun_rdana||' '||sat_cena||' '||regres from karnet_dok "
                    u"where klijent='001' and godina='2024' and mesec='03' and radnik='09102'"_qs),
             u"2024-03-25 5 600.000000 22.5806"_qs);

    QVERIFY(m_super->exec(u"update radnici_ugovori set fix_neto_iznos=650 where broj='W09102'"_qs, false).ok);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QCOMPARE(dlg->windowTitle(), u"Ispravi radnika"_qs);
        choose(dlg, "qryRad", Value(u"09102"_qs));
        QTest::keyClick(dlg->okButton(), Qt::Key_Return);
    });
    m_modal.answer(1);
    w->upd(u"UPD"_qs);
    QCOMPARE(m_modal.take(), QStringList{u"Obavestenje|Akcija izvrsena"_qs});
    QCOMPARE(scalar(u"select sat_cena::text from karnet_dok where klijent='001' and godina='2024' and mesec='03' "
                    u"and radnik='09102'"_qs),
             u"650.000000"_qs);
}

// The employee window of March: the half-time employee under his group, his panel and totals,
// night work added at the minimum, an allowance stored as typed, both recalculated.
void tst_Zarade::employeeWindow()
{
    TZarKnet *months = this->months();
    m_modal.act([](ModalRequest &r) {
        auto *obr = qobject_cast<TZarKnetObr *>(r.dialog.data());
        QVERIFY(obr);
        QCOMPARE(obr->windowTitle(), u"Karnet radnika za 03/2024"_qs);
        QMetaObject::invokeMethod(obr, "close", Qt::QueuedConnection);
    });
    months->cfg();

    TZarKnetObr w(nullptr);
    TType::from(w.inpParam())->set(u"Godina", Value(u"2024"_qs));
    TType::from(w.inpParam())->set(u"Mesec", Value(u"03"_qs));
    w.create();
    w.show();
    // Without a group she stands at the top, before the groups; he is under "Uprava".
    QTreeWidgetItem *root = w.tree()->invisibleRootItem();
    QCOMPARE(root->child(0)->text(0), u"09102 Nova Radnica"_qs);
    QTreeWidgetItem *he = findNode(root, u"09101"_qs);
    QVERIFY(he && he->parent());
    QCOMPARE(he->parent()->text(0), u"[001] Uprava"_qs);
    QCOMPARE(he->text(0), u"09101 Pola (Otac) Vremenić"_qs);
    QCOMPARE(w.shown("InfUku"), u"0.00"_qs);
    // The amount to pay is net; total 5 says where the tax is, as scripts read its tooltip.
    for (const char16_t *total : {u"LblIsp", u"InfIsp"}) {
        const QString tip = zpv::member(zpv::member(objectValue(&w), total), u"ToolTipText").text();
        QVERIFY2(tip.contains(u"neto"_qs) && tip.contains(u"porez"_qs) && tip.contains(u"800/801"_qs), qPrintable(tip));
    }

    w.tree()->setCurrentItem(he);
    QCOMPARE(w.shown("InfSifra"), u"09101"_qs);
    QCOMPARE(w.shown("InfObracun"), u"31d 21rd 168rs"_qs);
    QCOMPARE(w.shown("InfNorma"), u"10rd 84rs"_qs);
    QCOMPARE(w.shown("InfMinuli"), u"11"_qs);
    QCOMPARE(w.priceField()->getData().number(), 500.0);
    // 1) 84 h × 500; 2) meal 209.5238 × 21, holiday pay 100, past service 11 × 0.4 % of 1).
    QCOMPARE(w.shown("InfUku"), zarade::amountText(42000 + 4400 + 100 + 1848));
    QCOMPARE(w.shown("InfIsp"), w.shown("InfUku"));
    QCOMPARE(w.shown("InfObu"), u"0.00"_qs);

    // Night work: 8 hours at rate 26 is raised to the minimum of 300 an hour.
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QCOMPARE(dlg->windowTitle(), u"Cas [UNOS]"_qs);
        choose(dlg, "qryKrn", Value(u"103"_qs));
        fillAndConfirm(dlg, {{u"numCas"_qs, u"8"_qs}});
    });
    w.casAdd();
    TPgTable *hours = w.hours();
    QCOMPARE(column(hours, hours->rowCount(), "id"), u"103"_qs);
    QCOMPARE(hours->cell(hours->rowCount(), hours->colPos(u"cena"_qs)).number(), 1153.846154);
    QCOMPARE(column(hours, hours->rowCount(), "iznos"), u"2400.00"_qs);
    // A line is written alone: the totals wait for the recalculation.
    QCOMPARE(w.shown("InfUku"), zarade::amountText(48348));
    w.casCfg();
    QCOMPARE(w.shown("InfUku"), zarade::amountText(44400 + 4400 + 100 + 1953.60));

    // An allowance keeps the amount typed, not quantity × price.
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        choose(dlg, "qryDod", Value(u"410"_qs));
        fillAndConfirm(dlg, {{u"numKol"_qs, u"2"_qs}, {u"numCen"_qs, u"1500"_qs}, {u"numIzn"_qs, u"100"_qs}});
    });
    w.dodAdd();
    QCOMPARE(scalar(u"select iznos from karnet_dok_dodatak where klijent='001' and godina='2024' and mesec='03' "
                    u"and radnik='09101' and sifra='410'"_qs),
             u"100"_qs);
    w.dodCfg();
    QCOMPARE(w.shown("InfUku"), zarade::amountText(44400 + 4400 + 100 + 1953.60 + 100));
    QCOMPARE(TType::from(w.ownParam())->get(u"Dod").number(), 6553.60);

    // A model that would count night work twice refuses the whole recalculation: the window
    // shows the server's words and its lines, footers and totals stay.
    QVERIFY(m_super->exec(u"update root.klijenti_karnet_stav set izraz='103,201' where klijent='DEF' and karnet='001' "
                          u"and sifra='310'"_qs,
                          false)
                .ok);
    const QString before = scalar(u"select string_agg(sifra||tip||iznos, ',' order by sifra, tip) from karnet_dok_stav "
                                  u"where klijent='001' and godina='2024' and mesec='03' and radnik='09101'"_qs);
    const QString shownBefore = w.shown("InfUku");
    m_modal.answer(1);
    w.casCfg();
    QVERIFY(m_super->exec(u"update root.klijenti_karnet_stav set izraz='201,202,203,204' where klijent='DEF' "
                          u"and karnet='001' and sifra='310'"_qs,
                          false)
                .ok);
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.at(0).startsWith(u"Greška|"_qs) && boxes.at(0).contains(u"dva puta"_qs),
             qPrintable(boxes.at(0)));
    QCOMPARE(scalar(u"select string_agg(sifra||tip||iznos, ',' order by sifra, tip) from karnet_dok_stav "
                    u"where klijent='001' and godina='2024' and mesec='03' and radnik='09101'"_qs),
             before);
    QCOMPARE(w.shown("InfUku"), shownBefore);

    // A server line cannot be corrected or deleted: no dialog, no question.
    hours->goTo(hours->rowCount());
    QCOMPARE(column(hours, hours->rowCount(), "t"), u"S"_qs);
    w.casUpd();
    w.casDel();
    // The night work goes after a "Da".
    for (int r = 1; r <= hours->rowCount(); ++r)
        if (column(hours, r, "id") == u"103")
            hours->goTo(r);
    m_modal.answer(2);
    w.casDel();
    QCOMPARE(m_modal.take(), QStringList{u"Paznja|Obrisati promenu [103] Noćni rad (dodatak) ?"_qs});
    QCOMPARE(scalar(u"select count(*) from karnet_dok_stav where klijent='001' and godina='2024' and mesec='03' "
                    u"and radnik='09101' and sifra='103'"_qs),
             u"0"_qs);

    // The search finds by words in any order and marks the node.
    w.tree()->setCurrentItem(nullptr);
    w.searchField()->setData(Value(u" radn nov "_qs));
    w.trazi();
    QCOMPARE(w.tree()->currentItem()->text(0), u"09102 Nova Radnica"_qs);
    QCOMPARE(w.shown("InfSifra"), u"09102"_qs);
}

// A month with a payout document is refused without a question; one without goes after "Da".
void tst_Zarade::monthDelete()
{
    QVERIFY(m_super
                ->exec(u"select funkcije.zar_karnet('001', '2024', '04', 500, 300, 10, 100);"
                       u"insert into posl2024.dokument (kid, objekat, vd, broj, dokid, datum, "
                       u"dataniz) values "
                       u"('001', '000', '800', '', '', '2024-04-05', '{2024,3}')"_qs,
                       false)
                .ok);
    TZarKnet *w = months();
    QCOMPARE(w->months()->rowCount(), 2);
    // Row 2 (March, the older month) marked: its payout is listed.
    QVERIFY(clickRowAt(w, 2));
    QCOMPARE(w->payouts()->rowCount(), 1);
    m_modal.answer(1);
    w->del();
    QCOMPARE(m_modal.take(),
             QStringList{u"Upozorenje|Brisanje nije moguce.\r\n\r\nPostoji obracun isplate vezan za ovaj dokument."_qs});
    QCOMPARE(scalar(u"select count(*) from karnet_dok where klijent='001' and godina='2024' and mesec='03' "
                    u"and radnik in ('09101', '09102')"_qs),
             u"2"_qs);

    QVERIFY(clickRowAt(w, 1));
    QCOMPARE(w->payouts()->rowCount(), 0);
    // A payout made by another workstation after the list was read: the server refuses the
    // delete, and everything of the month stays.
    QVERIFY(m_super
                ->exec(u"insert into posl2024.dokument (kid, objekat, vd, broj, dokid, datum, "
                       u"dataniz) values "
                       u"('001', '000', '801', '', '', '2024-05-05', '{2024,4}')"_qs,
                       false)
                .ok);
    m_modal.answer(2);
    m_modal.answer(1);
    w->del();
    const QStringList refused = m_modal.take();
    QCOMPARE(refused.size(), 2);
    QCOMPARE(refused.at(0), u"Paznja|Obrisati obracun 2024/04 ?"_qs);
    QVERIFY2(refused.at(1).contains(u"postoji obračun isplate"_qs), qPrintable(refused.at(1)));
    QCOMPARE(scalar(u"select count(*) from karnet_dok where klijent='001' and godina='2024' and mesec='04'"_qs),
             scalar(u"select count(*) from karnet_dok where klijent='001' and godina='2024' and mesec='03'"_qs));
    QCOMPARE(w->months()->rowCount(), 2);
    QVERIFY(m_super->exec(u"delete from posl2024.dokument where kid='001' and vd='801' and dataniz='{2024,4}'"_qs,
                          false)
                .ok);

    m_modal.answer(2);
    w->del();
    QCOMPARE(m_modal.take(), QStringList{u"Paznja|Obrisati obracun 2024/04 ?"_qs});
    QCOMPARE(scalar(u"select count(*) from karnet_dok where klijent='001' and godina='2024' and mesec='04'"_qs), u"0"_qs);
    QCOMPARE(w->months()->rowCount(), 1);
}

// The marked employee's month in the employee window.
static TZarKnetObr *employee(const QString &month, const QString &code, const QString &year = u"2024"_qs)
{
    auto *w = new TZarKnetObr(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    TType::from(w->inpParam())->set(u"Godina", Value(year));
    TType::from(w->inpParam())->set(u"Mesec", Value(month));
    w->create();
    w->show();
    w->tree()->setCurrentItem(findNode(w->tree()->invisibleRootItem(), code));
    return w;
}

// The deductions window shows the opener's totals; its recalculation writes the lines (10 % of
// the month's earnings) and hands the new total back.
void tst_Zarade::deductions()
{
    QVERIFY(m_super->exec(u"insert into radnici_obustave (klijent, radnik, naziv, tip, izraz, period_od, status) "
                          u"values ('001', '09101', 'Sindikat', 'O', '10%', '2024-01-01', true)"_qs,
                          false)
                .ok);
    TZarKnetObr *w = employee(u"03"_qs, u"09101"_qs);
    const double earnings = TType::from(w->ownParam())->get(u"Izn").number()
                            + TType::from(w->ownParam())->get(u"Dod").number();
    m_modal.act([earnings](ModalRequest &r) {
        auto *obu = qobject_cast<zarade::TZarKnetObu *>(r.dialog.data());
        QVERIFY(obu);
        QCOMPARE(obu->windowTitle(), u"Obustave 03/2024 - Pola Vremenić"_qs);
        QCOMPARE(obu->shown("InfUku"), zarade::amountText(earnings));
        QCOMPARE(obu->shown("InfIsp"), zarade::amountText(earnings));
        QCOMPARE(obu->lines()->rowCount(), 0);
        obu->obuCfg();
        QCOMPARE(obu->lines()->rowCount(), 1);
        QCOMPARE(TType::from(obu->inpParam())->get(u"Obu").number(), 5095.36);
        QCOMPARE(obu->shown("InfIsp"), zarade::amountText(earnings - 5095.36));
        saveScreenshot(obu, u"zarade_obustave"_qs);
        QMetaObject::invokeMethod(obu, "close", Qt::QueuedConnection);
    });
    m_modal.answer(2);
    w->obustave();
    QCOMPARE(earnings, 50953.60);
    QCOMPARE(w->shown("InfObu"), u"5,095.36"_qs);
    QCOMPARE(w->shown("InfIsp"), zarade::amountText(50953.60 - 5095.36));
    QCOMPARE(m_modal.take(), QStringList{u"Paznja|Rekalkulisati obustave ?"_qs});
}

// The norm dialog corrects the engagement and with it the norm, meal and holiday pay; the
// averages come from the months before (none here); a new price reprices the "$CENA" lines.
void tst_Zarade::normAndPrice()
{
    TZarKnetObr *w = employee(u"03"_qs, u"09102"_qs);
    QCOMPARE(w->shown("InfNorma"), u"5rd 40rs"_qs);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QCOMPARE(dlg->windowTitle(), u"Normativ [ISPR]"_qs);
        fillAndConfirm(dlg, {{u"numAngaz"_qs, u"50"_qs}});
    });
    m_modal.answer(1);
    w->normativ();
    QCOMPARE(m_modal.take(), QStringList{u"Obavestenje|Izmena uspesna"_qs});
    QCOMPARE(w->shown("InfNorma"), u"2rd 20rs"_qs);
    QCOMPARE(scalar(u"select tobrok::text||' '||regres::text from karnet_dok where klijent='001' and godina='2024' "
                    u"and mesec='03' and radnik='09102'"_qs),
             u"1047.6190 22.5806"_qs);

    w->average3Field()->setData(Value(1.0));
    m_modal.answer(2);
    w->prosek();
    QCOMPARE(w->average3Field()->getData().number(), 0.0);
    QCOMPARE(w->average12Field()->getData().number(), 0.0);

    w->priceField()->setData(Value(700.1234567));
    m_modal.answer(2);
    w->izmeni();
    QCOMPARE(m_modal.take(), (QStringList{u"Paznja|Rekalkulisi prosek ?"_qs, u"Paznja|Primeniti izmenu ?"_qs}));
    QCOMPARE(scalar(u"select sat_cena::text||' '||(select cena::text||' '||iznos::text from karnet_dok_stav s "
                    u"where s.klijent=d.klijent and s.godina=d.godina and s.mesec=d.mesec and s.radnik=d.radnik "
                    u"and s.sifra='101' and s.tip='C') from karnet_dok d where klijent='001' and godina='2024' "
                    u"and mesec='03' and radnik='09102'"_qs),
             u"700.123457 700.123457 28004.94"_qs);
    QCOMPARE(TType::from(w->ownParam())->get(u"Cena").number(), 700.123457);
}

// A line's hours corrected: its stored price stays while it meets the month's minimum and is
// raised once the minimum passes it; an allowance corrected and deleted; an add dialog
// confirmed without a kind adds nothing.
void tst_Zarade::linesCorrected()
{
    const auto mark = [](TPgTable *ds, const QString &code) {
        for (int r = 1; r <= ds->rowCount(); ++r) {
            if (column(ds, r, "id") == code && column(ds, r, "t") != u"S") {
                ds->goTo(r);
                return true;
            }
        }
        return false;
    };
    const auto hoursTo = [this](const QString &typed) {
        m_modal.act([typed](ModalRequest &r) {
            auto *dlg = editDialog(r);
            QVERIFY(dlg);
            QVERIFY2(dlg->windowTitle().startsWith(u"Cas [ISPR] 101"_qs), qPrintable(dlg->windowTitle()));
            fillAndConfirm(dlg, {{u"numCas"_qs, typed}});
        });
    };
    const QString line = u"select cena::text||' '||iznos::text from karnet_dok_stav where klijent='001' "
                         u"and godina='2024' and mesec='03' and radnik='09101' and sifra='101' and tip='C'"_qs;
    const QString minimum = u"update root.karnet set min_cena_rada=%1 where klijent='001' and godina='2024' "
                            u"and mesec='03'"_qs;

    TZarKnetObr *w = employee(u"03"_qs, u"09101"_qs);
    QVERIFY(mark(w->hours(), u"101"_qs));
    hoursTo(u"80"_qs);
    w->casUpd();
    QCOMPARE(scalar(line), u"500.000000 40000.00"_qs);
    w->close();

    QVERIFY(m_super->exec(minimum.arg(600), false).ok);
    w = employee(u"03"_qs, u"09101"_qs);
    QVERIFY(mark(w->hours(), u"101"_qs));
    hoursTo(u"84"_qs);
    w->casUpd();
    QVERIFY(m_super->exec(minimum.arg(300), false).ok);
    QCOMPARE(scalar(line), u"600.000000 50400.00"_qs);
    QCOMPARE(column(w->hours(), w->hours()->recNo(), "iznos"), u"50400.00"_qs);

    // The allowance's three numbers as typed, then the line deleted after "Da".
    QVERIFY(mark(w->allowances(), u"410"_qs));
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        fillAndConfirm(dlg, {{u"numKol"_qs, u"3"_qs}, {u"numCen"_qs, u"100"_qs}, {u"numIzn"_qs, u"250"_qs}});
    });
    w->dodUpd();
    const QString allowance = u"select string_agg(kol::float8||' '||cena::float8||' '||iznos::float8, ',') "
                              u"from karnet_dok_dodatak where klijent='001' and godina='2024' and mesec='03' "
                              u"and radnik='09101' and sifra='410'"_qs;
    QCOMPARE(scalar(allowance), u"3 100 250"_qs);
    m_modal.answer(2);
    w->dodDel();
    QCOMPARE(m_modal.take().size(), 1);
    QCOMPARE(scalar(allowance), QString());

    // Confirmed with no kind chosen: a cancel, no line and no message.
    const QString counts = u"select (select count(*) from karnet_dok_stav s where s.radnik=d.radnik and s.klijent=d.klijent "
                           u"and s.godina=d.godina and s.mesec=d.mesec)||'/'||(select count(*) from karnet_dok_dodatak a "
                           u"where a.radnik=d.radnik and a.klijent=d.klijent and a.godina=d.godina and a.mesec=d.mesec) "
                           u"from karnet_dok d where klijent='001' and godina='2024' and mesec='03' and radnik='09101'"_qs;
    const QString before = scalar(counts);
    for (const char *field : {"qryKrn", "qryDod"}) {
        m_modal.act([field](ModalRequest &r) {
            auto *dlg = editDialog(r);
            QVERIFY(dlg);
            choose(dlg, field, Value(u"999"_qs));
            QCOMPARE(fieldText(dlg, QString::fromLatin1(field)), QString());
            QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
        });
        if (QByteArrayView(field) == "qryKrn")
            w->casAdd();
        else
            w->dodAdd();
    }
    QVERIFY(m_modal.take().isEmpty());
    QCOMPARE(scalar(counts), before);
}

// The codes window opens with every list on its "all" entry and an empty grid; a search joins
// the chosen lists' conditions.
void tst_Zarade::incomeCodes()
{
    auto *w = openByName<zarade::TZarPostSVP>(u"ZARADE"_qs, u"ZARPOSTAVKE"_qs, u"TZarPostSVP"_qs);
    QVERIFY(w);
    QCOMPARE(w->codes()->rowCount(), 0);
    QCOMPARE(w->list(0)->getData().text(), u"***"_qs);
    w->trazi();
    QCOMPARE(w->codes()->rowCount(), 6);
    w->list(0)->setData(Value(u"101"_qs));
    w->list(2)->setData(Value(u"01"_qs));
    w->trazi();
    QCOMPARE(w->codes()->rowCount(), 1);
    QCOMPARE(column(w->codes(), 1, "sifra"), u"002"_qs);
    QCOMPARE(column(w->codes(), 1, "svp"), u"(01) 101.01.0"_qs);
    saveScreenshot(w, u"zarade_vrste_prihoda"_qs);
    // The menu entry again brings the open window forward with its rows.
    QCOMPARE(openByName<zarade::TZarPostSVP>(u"ZARADE"_qs, u"ZARPOSTAVKE"_qs, u"TZarPostSVP"_qs), w);
    QCOMPARE(w->codes()->rowCount(), 1);
}

// The demo's November 2025 in both windows, for the screenshots.
void tst_Zarade::demoScreens()
{
    TZarKnet *months = this->months();
    months->yearList()->setData(Value(u"2025"_qs));
    months->trazi();
    QCOMPARE(months->months()->rowCount(), 2);
    saveScreenshot(months, u"zarade_karnet"_qs);
    TZarKnetObr *w = employee(u"11"_qs, u"00001"_qs, u"2025"_qs);
    QCOMPARE(w->shown("InfSifra"), u"00001"_qs);
    QVERIFY(w->hours()->rowCount() > 2);
    saveScreenshot(w, u"zarade_radnik"_qs);
}

QTEST_MAIN(tst_Zarade)
#include "tst_zarade.moc"
