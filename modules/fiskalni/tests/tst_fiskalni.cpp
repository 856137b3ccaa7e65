// The cash-register reports and the retail analysis as their menu rows open them, on the demo
// year: every list's totals against sums the server computes here, the drill-downs opening the
// receipts they name, the goods crosstab with awkward register codes and two prices, and the
// server keeping the deleted lines to their firm.
#include "modules/fiskalni/fiskalnirules.h"
#include "modules/fiskalni/tfiskizv.h"
#include "modules/fiskalni/tfiskizvartikala.h"
#include "modules/fiskalni/tfiskizvartikalarn.h"
#include "modules/fiskalni/tfiskizvbilans.h"
#include "modules/fiskalni/tfiskizvbris.h"
#include "modules/fiskalni/tfiskizvrn.h"
#include "modules/fiskalni/tfiskizvroba.h"
#include "modules/fiskalni/tfiskizvunakrsno.h"

#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/gridmodel.h"
#include "gui/gridview.h"
#include "gui/tarlistbox.h"
#include "gui/tchart.h"
#include "gui/tdate.h"
#include "gui/tdialog.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/ttime.h"
#include "platform/globals.h"
#include "platform/testsupport/modaltest.h"

#include <QCheckBox>
#include <QLineSeries>
#include <QPushButton>

using namespace zpv;
using namespace zpv::test;
using namespace zpv::fiskalni;

namespace {

double number(const QString &sql)
{
    return scalar(sql).toDouble();
}

QString footer(TDsBrowse *grid, const QString &column)
{
    const int c = int(grid->colNames.indexOf(column));
    return grid->model()->headerData(c, Qt::Horizontal, gui::GridModel::FooterRole).toString().trimmed();
}

double footerNumber(TDsBrowse *grid, const QString &column)
{
    return footer(grid, column).remove(u',').toDouble();
}

QString cell(const TPgTable &ds, int row, const QString &column)
{
    const Value v = ds.cell(row, ds.colPos(column));
    if (v.isNil())
        return {};
    return v.isNumber() ? QString::number(v.number(), 'f', 2) : v.toDisplayString().trimmed();
}

QStringList column(const TPgTable &ds, const QString &name)
{
    QStringList out;
    for (int r = 1; r <= ds.rowCount(); ++r)
        out << cell(ds, r, name);
    return out;
}

template<typename W> QList<W *> openWindows()
{
    QList<W *> out;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *w = dynamic_cast<W *>(top); w && w->isVisible())
            out << w;
    return out;
}

template<typename W> W *newest(const QList<W *> &before)
{
    for (W *w : openWindows<W>())
        if (!before.contains(w))
            return w;
    return nullptr;
}

template<typename W> W *open(const char *function)
{
    const auto before = openWindows<W>();
    const Result<Value> r = callByName(u"FISKALNI"_qs, QString::fromLatin1(function), {});
    if (!r.ok())
        qWarning("%s", qPrintable(r.error().message));
    return newest<W>(before);
}

// Moves a list to the row whose column reads `text`.
bool goToRow(const Lista &l, const QString &columnName, const QString &text)
{
    for (int r = 1; r <= l.ds->rowCount(); ++r)
        if (cell(*l.ds, r, columnName) == text) {
            l.ds->goTo(r);
            return true;
        }
    return false;
}

const QString kMay = u"kid='001' and magacin='002' and vd='255' and datum>='2025-05-01' and datum<'2025-06-01'"_qs;

// The takings window searched over May for the demo shop with the fiscal state given.
TFiskIzv *takings(int fp)
{
    auto *w = open<TFiskIzv>("FISKKASARACUNI");
    if (!w)
        return nullptr;
    w->dateFrom()->setData(QDate(2025, 5, 1));
    w->timeFrom()->setData(u"00:00:00"_qs);
    w->dateTo()->setData(QDate(2025, 5, 31));
    w->timeTo()->setData(u"23:59:59"_qs);
    w->fpBox()->setCheckState(fp == 0 ? Qt::Unchecked : fp == 1 ? Qt::Checked : Qt::PartiallyChecked);
    w->primeni();
    return w;
}

} // namespace

class tst_Fiskalni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void menuOpensANewWindowEachTime_data();
    void menuOpensANewWindowEachTime();
    void interfaceListAndMenuRows();
    void takingsPerDay_data();
    void takingsPerDay();
    void nullPaymentPartCounts();
    void aDayEndsAtMidnight();
    void drillDownToRegistersAndCashiers();
    void receiptsOfARegisterAndACashier();
    void goodsPerRegisterAndCashier();
    void crosstabColumnsFromAwkwardCodes();
    void cashiersNamedAsColumnsAndReceiptsWithoutThem();
    void itemSalesReport();
    void receiptsWithDeletedLines();
    void monthlyShopSales();
    void monthMarginIsSalesLessVatLessCost();
    void crossSales();
    void lastPricesAcrossYears();
    void serverKeepsTheLinesToTheirFirm();

private:
    TestDatabase m_db;
    BoxRecorder m_modal;
};

void tst_Fiskalni::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    QVERIFY(loadDeliverable(u"FISKALNI"_qs).ok());
}

void tst_Fiskalni::init()
{
    startScript(m_modal);
    TestSession::chooseFirm(u"001"_qs);
}

void tst_Fiskalni::cleanup()
{
    closeAllWindows();
    QVERIFY2(m_modal.take().isEmpty(), "no box expected");
    setModalService(nullptr);
}

void tst_Fiskalni::menuOpensANewWindowEachTime_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("title");
    QTest::newRow("takings") << "FISKKASARACUNI" << "Izvestaj - Prodaje po fiskalnim kasama";
    QTest::newRow("deleted lines") << "FISKKASABRIS" << "Pregled brisanih stavki racuna";
    QTest::newRow("shop sales") << "FISKKASABILANS" << "Izvestaj - Prodaje u prodavnicama";
    QTest::newRow("item sales") << "FISKKASAARTIKLI" << "Izvestaj - Prodaje po artiklima";
    QTest::newRow("cross sales") << "FISKKASAUNAKRSNO" << "Izvestaj - Unakrsne prodaje";
}

void tst_Fiskalni::menuOpensANewWindowEachTime()
{
    QFETCH(QString, function);
    QFETCH(QString, title);
    const auto titled = [&title] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += w->isVisible() && w->windowTitle() == title;
        return n;
    };
    for (int call = 1; call <= 2; ++call) {
        QVERIFY(callByName(u"FISKALNI"_qs, function, {}).ok());
        QCOMPARE(titled(), call);
    }
}

void tst_Fiskalni::interfaceListAndMenuRows()
{
    const Result<Value> r = callByName(u"FISKALNI"_qs, u"QUERYINTERFACE"_qs, {});
    QVERIFY(r.ok());
    QStringList names;
    for (int i = 0; i < r.value().size(); ++i) {
        QCOMPARE(r.value().at(i).size(), 3);
        QVERIFY(r.value().at(i).at(1).text().isEmpty() && r.value().at(i).at(2).text().isEmpty());
        names << r.value().at(i).at(0).text();
    }
    QCOMPARE(names, (QStringList{u"FiskKasaRacuni"_qs, u"FiskKasaBrisani"_qs, u"FiskKasaBilans"_qs,
                                 u"FiskKasaArtikli"_qs, u"FiskKasaUnakrsno"_qs}));
    QCOMPARE(scalar(u"select string_agg(btrim(interfejs), ',' order by sifra) from meniji "
                    u"where sifra between 2500 and 2509 and tip='D' and btrim(lib)='FISKALNI'"_qs),
             u"FISKKASARACUNI,FISKKASABRIS,FISKKASAARTIKLI,FISKKASABILANS,FISKKASAUNAKRSNO"_qs);
    QCOMPARE(scalar(u"select naziv from meniji where sifra=2500"_qs), u"~Fiskalne kase"_qs);
    QCOMPARE(scalar(u"select count(*) from korisnik_grupa_meni where grupa='001' and meni between 2500 and 2509"_qs),
             u"7"_qs);
}

void tst_Fiskalni::takingsPerDay_data()
{
    QTest::addColumn<int>("fp");
    QTest::addColumn<QString>("condition");
    QTest::newRow("fiscal") << 1 << u" and stt_fp"_qs;
    QTest::newRow("not fiscal") << 0 << u" and not stt_fp"_qs;
    QTest::newRow("both") << 2 << QString();
}

void tst_Fiskalni::takingsPerDay()
{
    QFETCH(int, fp);
    QFETCH(QString, condition);
    TFiskIzv *w = takings(fp);
    QVERIFY(w);
    const QString where = kMay + condition;
    const TPgTable &ds = *w->period().ds;
    QCOMPARE(QString::number(ds.rowCount()), scalar(u"select count(distinct datum::date) from kasa_dok where "_qs + where));
    // Newest day first.
    QVERIFY(cell(ds, 1, u"datum"_qs) > cell(ds, ds.rowCount(), u"datum"_qs) || ds.rowCount() == 1);
    QCOMPARE(footerNumber(w->period().brw, u"iznos"_qs), number(u"select sum(iznos) from kasa_dok where "_qs + where));
    QCOMPARE(footerNumber(w->period().brw, u"gotovina"_qs),
             number(u"select sum(iznos-pl_cek-pl_kre-pl_ost) from kasa_dok where "_qs + where));
    QCOMPARE(footerNumber(w->period().brw, u"kartice"_qs), number(u"select sum(pl_kre) from kasa_dok where "_qs + where));
    QCOMPARE(footerNumber(w->period().brw, u"cekovi"_qs), number(u"select sum(pl_cek) from kasa_dok where "_qs + where));
    QCOMPARE(footerNumber(w->period().brw, u"ostalo"_qs), number(u"select sum(pl_ost) from kasa_dok where "_qs + where));
    // Stocktaking only, then one type.
    w->stocktakingBox()->setChecked(true);
    w->primeni();
    QCOMPARE(QString::number(ds.rowCount()), scalar(u"select count(distinct datum::date) from kasa_dok where tip='P' and "_qs + where));
    w->stocktakingBox()->setChecked(false);
    w->typeBox()->setChecked(true);
    w->types()->setData(u"T"_qs);
    w->primeni();
    QCOMPARE(footerNumber(w->period().brw, u"iznos"_qs),
             number(u"select coalesce(sum(iznos),0) from kasa_dok where tip='T' and "_qs + where));
    // A period ending at 08:40 on the first day holds only that day's first receipts.
    w->typeBox()->setChecked(false);
    w->dateTo()->setData(QDate(2025, 5, 1));
    w->timeTo()->setData(u"09:15:00"_qs);
    w->primeni();
    QCOMPARE(footerNumber(w->period().brw, u"iznos"_qs),
             number(u"select coalesce(sum(iznos),0) from kasa_dok where "_qs + kMay + condition
                    + u" and datum<='2025-05-01 09:15:00'"_qs));
    for (QPushButton *b : w->buttons())
        QVERIFY(b->text().isEmpty());
}

namespace {

// Receipts in a session table of the receipts' name, which the search path reads first, in place
// of the year's (the rows given as values of the columns below).
bool sessionReceipts(const QString &rows)
{
    return exec(u"create temporary table kasa_dok as select * from posl2025.kasa_dok where false"_qs)
           && exec(u"insert into kasa_dok (kid, dokid, broj, magacin, objekat, kasir, vd, tip, stt_fp, stt, datum, "
                   u"iznos, pl_cek, pl_kre, pl_ost) values "_qs + rows);
}

} // namespace

// The receipt tables refuse a missing payment part, so a session table of the same name, which
// the search path reads first, stands in for a register export that leaves one out.
void tst_Fiskalni::nullPaymentPartCounts()
{
    QVERIFY(sessionReceipts(
        u"('001', '003255900001', '1', '002', '003', '01', '255', 'S', true, true, '2025-05-10 10:00', 100, null, 30, null), "
        u"('001', '003255900002', '2', '002', '003', '01', '255', 'S', true, true, '2025-05-10 11:00', 50, 20, null, 5)"_qs));
    TFiskIzv *w = takings(1);
    QVERIFY(w);
    QCOMPARE(w->period().ds->rowCount(), 1);
    QCOMPARE(footerNumber(w->period().brw, u"iznos"_qs), 150.0);
    QCOMPARE(footerNumber(w->period().brw, u"gotovina"_qs), 95.0); // 70 + 25
    QCOMPARE(footerNumber(w->period().brw, u"cekovi"_qs), 20.0);
    w->period().ds->goTo(1);
    w->odabKasu();
    QCOMPARE(footerNumber(w->kase().brw, u"gotovina"_qs), 95.0);
    QVERIFY(exec(u"drop table pg_temp.kasa_dok"_qs));
}

// A day's registers take the receipts from its first instant up to, not including, the next
// day's: the last fraction of a second before midnight is the day's, midnight the next one's.
void tst_Fiskalni::aDayEndsAtMidnight()
{
    QVERIFY(sessionReceipts(
        u"('001', '003255900001', '1', '002', '003', '01', '255', 'S', true, true, '2025-05-09 23:59:59.9', 1, 0, 0, 0), "
        u"('001', '003255900002', '2', '002', '003', '01', '255', 'S', true, true, '2025-05-10 00:00', 10, 0, 0, 0), "
        u"('001', '003255900003', '3', '002', '004', '15', '255', 'S', true, true, '2025-05-10 23:59:59.999', 100, 0, 0, 0), "
        u"('001', '003255900004', '4', '002', '003', '01', '255', 'S', true, true, '2025-05-11 00:00', 1000, 0, 0, 0)"_qs));
    TFiskIzv *w = takings(1);
    QVERIFY(w);
    QCOMPARE(w->period().ds->rowCount(), 3);
    QVERIFY(goToRow(w->period(), u"datum"_qs, u"10.05.2025"_qs));
    w->odabKasu();
    QCOMPARE(column(*w->kase().ds, u"kasa"_qs), (QStringList{u"003"_qs, u"004"_qs}));
    QCOMPARE(footerNumber(w->kase().brw, u"iznos"_qs), 110.0);
    QVERIFY(goToRow(w->kase(), u"kasa"_qs, u"003"_qs));
    w->odabKasira();
    QCOMPARE(footerNumber(w->kasiri().brw, u"iznos"_qs), 10.0);
    QVERIFY(goToRow(w->period(), u"datum"_qs, u"11.05.2025"_qs));
    w->odabKasu();
    QCOMPARE(footerNumber(w->kase().brw, u"iznos"_qs), 1000.0);
    QVERIFY(exec(u"drop table pg_temp.kasa_dok"_qs));
}

void tst_Fiskalni::drillDownToRegistersAndCashiers()
{
    TFiskIzv *w = takings(2);
    QVERIFY(w);
    // Nothing chosen yet: the buttons do nothing.
    const int rn = int(openWindows<TFiskIzvRn>().size());
    w->kasaSelect();
    w->crossObjekat();
    w->kasirSelect();
    QCOMPARE(openWindows<TFiskIzvRn>().size(), rn);
    QVERIFY(goToRow(w->period(), u"datum"_qs, u"06.05.2025"_qs));
    w->odabKasu();
    const QString day = kMay + u" and datum::date='2025-05-06'"_qs;
    QCOMPARE(column(*w->kase().ds, u"kasa"_qs), (QStringList{u"003"_qs, u"004"_qs}));
    QCOMPARE(footerNumber(w->kase().brw, u"iznos"_qs), number(u"select sum(iznos) from kasa_dok where "_qs + day));
    QCOMPARE(footerNumber(w->kase().brw, u"kartice"_qs), number(u"select sum(pl_kre) from kasa_dok where "_qs + day));
    QCOMPARE(w->buttons()[0]->text(), u"Rekapitulacija racuna za objekat 002 po kasama na dan 06.05.2025"_qs);
    QCOMPARE(w->kasiri().ds->rowCount(), 0);
    QVERIFY(goToRow(w->kase(), u"kasa"_qs, u"004"_qs));
    w->odabKasira();
    QCOMPARE(column(*w->kasiri().ds, u"kasir"_qs), (QStringList{u"ADMIN"_qs, u"PRODAJA"_qs}));
    QCOMPARE(footerNumber(w->kasiri().brw, u"iznos"_qs),
             number(u"select sum(iznos) from kasa_dok where objekat='004' and "_qs + day));
    QCOMPARE(cell(*w->kasiri().ds, 2, u"iznos"_qs).toDouble(),
             number(u"select sum(iznos) from kasa_dok where objekat='004' and kasir='15' and "_qs + day));
    QCOMPARE(w->buttons()[3]->text(), u"Rekapitulacija robe za kasu 002.004 po kasirima na dan 06.05.2025"_qs);
    saveScreenshot(w, u"fiskalni_pazar"_qs);
    // A new day empties the cashiers.
    QVERIFY(goToRow(w->period(), u"datum"_qs, u"07.05.2025"_qs));
    w->odabKasu();
    QCOMPARE(w->kasiri().ds->rowCount(), 0);
    QVERIFY(w->buttons()[2]->text().isEmpty());
}

void tst_Fiskalni::receiptsOfARegisterAndACashier()
{
    TFiskIzv *w = takings(2);
    QVERIFY(w);
    QVERIFY(goToRow(w->period(), u"datum"_qs, u"06.05.2025"_qs));
    w->odabKasu();
    QVERIFY(goToRow(w->kase(), u"kasa"_qs, u"004"_qs));
    const auto before = openWindows<TFiskIzvRn>();
    w->kasaSelect();
    TFiskIzvRn *rn = newest<TFiskIzvRn>(before);
    QVERIFY(rn);
    QCOMPARE(w->kase().ds->recNo(), 2); // the register list stays where it was
    QCOMPARE(rn->windowTitle(), u"Rekapitulacija racuna za:002"_qs);
    QCOMPARE(rn->registers()->count(), 2);
    QCOMPARE(rn->registers()->getData().text(), u"004"_qs);
    QCOMPARE(rn->racuni().brw->view()->frozenColumns(), 4);
    QCOMPARE(rn->stavke().brw->view()->frozenColumns(), 4);
    const QString where = u"kid='001' and objekat='004' and datum::date='2025-05-06'"_qs;
    QCOMPARE(QString::number(rn->racuni().ds->rowCount()), scalar(u"select count(*) from kasa_dok where "_qs + where));
    QCOMPARE(footerNumber(rn->racuni().brw, u"iznos"_qs), number(u"select sum(iznos) from kasa_dok where "_qs + where));
    // Highest number first; the marked receipt's lines below with their total.
    QCOMPARE(cell(*rn->racuni().ds, 1, u"broj"_qs), scalar(u"select max(broj) from kasa_dok where "_qs + where));
    rn->racuni().ds->goTo(1);
    rn->odaberi();
    const QString dokid = cell(*rn->racuni().ds, 1, u"dokid"_qs);
    QCOMPARE(QString::number(rn->stavke().ds->rowCount()),
             scalar(u"select count(*) from kasa_stav where kid='001' and dokid='"_qs + dokid + u'\''));
    QCOMPARE(footerNumber(rn->stavke().brw, u"iznos"_qs), cell(*rn->racuni().ds, 1, u"iznos"_qs).toDouble());
    QVERIFY(!cell(*rn->stavke().ds, 1, u"naziv"_qs).isEmpty());
    QVERIFY(rn->linesCaption().startsWith(u"Detalji kasa računa broj: "_qs));
    // The other register of the list, over two days.
    rn->registers()->setData(u"003"_qs);
    rn->dateTo()->setData(QDate(2025, 5, 7));
    rn->primeni();
    QCOMPARE(QString::number(rn->racuni().ds->rowCount()),
             scalar(u"select count(*) from kasa_dok where kid='001' and objekat='003' and datum>='2025-05-06' and datum<'2025-05-08'"_qs));
    QCOMPARE(rn->stavke().ds->rowCount(), 0);

    // One cashier's receipts on the register.
    w->odabKasira();
    QVERIFY(goToRow(w->kasiri(), u"kasir"_qs, u"PRODAJA"_qs));
    const auto before2 = openWindows<TFiskIzvRn>();
    w->kasirSelect();
    TFiskIzvRn *one = newest<TFiskIzvRn>(before2);
    QVERIFY(one);
    QCOMPARE(one->windowTitle(), u"Rekapitulacija racuna za:002.PRODAJA"_qs);
    QCOMPARE(one->registers()->count(), 1);
    QCOMPARE(QString::number(one->racuni().ds->rowCount()),
             scalar(u"select count(*) from kasa_dok where kasir='15' and "_qs + where));
    for (const QString &k : column(*one->racuni().ds, u"kasir"_qs))
        QCOMPARE(k, u"PRODAJA"_qs);
}

void tst_Fiskalni::goodsPerRegisterAndCashier()
{
    TFiskIzv *w = takings(2);
    QVERIFY(w);
    QVERIFY(goToRow(w->period(), u"datum"_qs, u"06.05.2025"_qs));
    w->odabKasu();
    const auto before = openWindows<TFiskIzvRoba>();
    w->crossObjekat();
    TFiskIzvRoba *r = newest<TFiskIzvRoba>(before);
    QVERIFY(r);
    QCOMPARE(r->windowTitle(), u"Rekapitulacija robe za:002 na dan 06.05.2025"_qs);
    QCOMPARE(r->valueColumns(), (QStringList{u"k003"_qs, u"k004"_qs}));
    QCOMPARE(r->lista().brw->view()->frozenColumns(), 5);
    const QString lines = u"from kasa_stav s join kasa_dok d on d.kid=s.kid and d.dokid=s.dokid "
                          u"where d.kid='001' and d.magacin='002' and d.datum::date='2025-05-06'"_qs;
    const TPgTable &ds = *r->lista().ds;
    QCOMPARE(QString::number(ds.rowCount()), scalar(u"select count(distinct (s.sifra, s.cena)) "_qs + lines));
    double k3 = 0, kol = 0;
    for (int row = 1; row <= ds.rowCount(); ++row) {
        k3 += cell(ds, row, u"k003"_qs).toDouble();
        kol += cell(ds, row, u"kol"_qs).toDouble();
    }
    QCOMPARE(k3, number(u"select sum(s.kol) "_qs + lines + u" and d.objekat='003'"_qs));
    QCOMPARE(kol, number(u"select sum(s.kol) "_qs + lines));
    QCOMPARE(footerNumber(r->lista().brw, u"iznos"_qs), number(u"select sum(s.kol*s.cena) "_qs + lines));
    QCOMPARE(footerNumber(r->lista().brw, u"k004"_qs),
             number(u"select sum(s.kol*s.cena) "_qs + lines + u" and d.objekat='004'"_qs));
    QVERIFY(!cell(ds, 1, u"naziv"_qs).isEmpty());

    // Per cashier of register 004.
    QVERIFY(goToRow(w->kase(), u"kasa"_qs, u"004"_qs));
    const auto before2 = openWindows<TFiskIzvRoba>();
    w->crossKasa();
    TFiskIzvRoba *c = newest<TFiskIzvRoba>(before2);
    QVERIFY(c);
    QCOMPARE(c->valueColumns(), (QStringList{u"admin"_qs, u"prodaja"_qs}));
    QCOMPARE(footerNumber(c->lista().brw, u"prodaja"_qs),
             number(u"select sum(s.kol*s.cena) "_qs + lines + u" and d.objekat='004' and d.kasir='15'"_qs));
    // The list alone names the same columns.
    const Value args[] = {u"001"_qs, u"004"_qs, QDate(2025, 5, 6)};
    const Result<Value> list = callByName(u"FISKALNI"_qs, u"CROSSTABKASA"_qs, args);
    QVERIFY(list.ok());
    QCOMPARE(list.value().at(0).number(), 2.0);
    QCOMPARE(list.value().at(1).at(1).text(), u"prodaja"_qs);
}

// Registers whose codes hold a blank or a quote, one item sold at two prices on one register,
// and a cashier with no user row: every quantity in its own column, none lost.
void tst_Fiskalni::crosstabColumnsFromAwkwardCodes()
{
    QVERIFY(execAsOwner(
        u"insert into kasa_dok (kid, dokid, broj, magacin, objekat, kasir, vd, tip, datum, iznos) "
        u"values "
        u"('001', 'X01255000001', '1', '002', 'a b', '01', '255', 'S', '2025-06-02 10:00', 30), "
        u"('001', 'X01255000002', '2', '002', 'o''k', '77', '255', 'S', '2025-06-02 11:00', 12), "
        u"('001', 'X01255000003', '3', '002', 'a b', '01', '255', 'S', '2025-06-02 12:00', 22)"_qs));
    const QString item = scalar(u"select min(sifra) from kasa_stav where kid='001' and dokid like '003255001%'"_qs);
    QVERIFY(!item.isEmpty());
    QVERIFY(
        execAsOwner(u"insert into kasa_stav (kid, dokid, dokstav, sifra, kol, cena, iznos) values "
                    u"('001', 'X01255000001', 1, '"_qs +
                    item +
                    u"', 3, 10, 30), "
                    u"('001', 'X01255000002', 1, '"_qs +
                    item +
                    u"', 1, 12, 12), "
                    u"('001', 'X01255000003', 1, '"_qs +
                    item + u"', 2, 11, 22)"_qs));
    auto *r = new TFiskIzvRoba(nullptr);
    TType &in = *TType::from(r->inpParam());
    in.set(u"Vrsta", u"O"_qs);
    in.set(u"Objekat", u"002"_qs);
    in.set(u"Datum", QDate(2025, 6, 2));
    in.set(u"ChkTip", false);
    in.set(u"Fp", 2);
    in.set(u"Popis", false);
    r->create();
    r->show();
    QCOMPARE(r->valueColumns(), (QStringList{u"ka b"_qs, u"ko'k"_qs}));
    const TPgTable &ds = *r->lista().ds;
    QCOMPARE(ds.rowCount(), 3); // one row per price
    QCOMPARE(column(ds, u"cena"_qs), (QStringList{u"10.00"_qs, u"11.00"_qs, u"12.00"_qs}));
    QCOMPARE(column(ds, u"ka b"_qs), (QStringList{u"3.00"_qs, u"2.00"_qs, u"0.00"_qs}));
    QCOMPARE(column(ds, u"ko'k"_qs), (QStringList{u"0.00"_qs, u"0.00"_qs, u"1.00"_qs}));
    QCOMPARE(footerNumber(r->lista().brw, u"ka b"_qs), 52.0);
    QCOMPARE(footerNumber(r->lista().brw, u"iznos"_qs), 64.0);
    r->close();

    // The register's cashiers: one without a user row is named by its code.
    auto *k = new TFiskIzvRoba(nullptr);
    TType &kin = *TType::from(k->inpParam());
    kin.set(u"Vrsta", u"K"_qs);
    kin.set(u"Kasa", u"o'k"_qs);
    kin.set(u"Datum", QDate(2025, 6, 2));
    kin.set(u"Fp", 2);
    k->create();
    QCOMPARE(k->valueColumns(), QStringList{u"77"_qs});
    QCOMPARE(footerNumber(k->lista().brw, u"77"_qs), 12.0);
    k->close();
    QVERIFY(execAsOwner(
        u"delete from kasa_stav where dokid like 'X01255%'; delete from kasa_dok where dokid like 'X01255%'"_qs));
}

// Cashiers whose user names are the window's own columns "kol" and "sifra", and receipts of
// no cashier and of no register: each quantity in its own column, the total over all of them.
void tst_Fiskalni::cashiersNamedAsColumnsAndReceiptsWithoutThem()
{
    auto super = m_db.connectAsSuperuser();
    QVERIFY(super);
    QVERIFY(super->exec(u"insert into root.korisnik (sifra, grupa, username, status) values "
                        u"('81', '001', 'kol', true), ('82', '001', 'sifra', true)"_qs, false).ok);
    QVERIFY(execAsOwner(
        u"insert into kasa_dok (kid, dokid, broj, magacin, objekat, kasir, vd, tip, datum, iznos) "
        u"values "
        u"('001', 'X02255000001', '1', '002', '003', '81', '255', 'S', '2025-06-03 10:00', 20), "
        u"('001', 'X02255000002', '2', '002', '003', '82', '255', 'S', '2025-06-03 11:00', 30), "
        u"('001', 'X02255000003', '3', '002', '003', null, '255', 'S', '2025-06-03 12:00', 40), "
        u"('001', 'X02255000004', '4', '002', null, '81', '255', 'S', '2025-06-03 13:00', 50)"_qs));
    const QString item = scalar(u"select min(sifra) from kasa_stav where kid='001' and dokid like '003255001%'"_qs);
    QVERIFY(!item.isEmpty());
    QVERIFY(
        execAsOwner(u"insert into kasa_stav (kid, dokid, dokstav, sifra, kol, cena, iznos) values "
                    u"('001', 'X02255000001', 1, '"_qs +
                    item +
                    u"', 2, 10, 20), "
                    u"('001', 'X02255000002', 1, '"_qs +
                    item +
                    u"', 3, 10, 30), "
                    u"('001', 'X02255000003', 1, '"_qs +
                    item +
                    u"', 4, 10, 40), "
                    u"('001', 'X02255000004', 1, '"_qs +
                    item + u"', 5, 10, 50)"_qs));
    const auto open = [](const char *vrsta, const char *key, const QString &code) {
        auto *w = new TFiskIzvRoba(nullptr);
        TType &in = *TType::from(w->inpParam());
        in.set(u"Vrsta", QString::fromLatin1(vrsta));
        in.set(QString::fromLatin1(key), code);
        in.set(u"Datum", QDate(2025, 6, 3));
        in.set(u"ChkTip", false);
        in.set(u"Fp", 2);
        in.set(u"Popis", false);
        w->create();
        return w;
    };
    TFiskIzvRoba *k = open("K", "Kasa", u"003"_qs);
    QCOMPARE(m_modal.take(), QStringList());
    QCOMPARE(k->valueColumns(), (QStringList{u"bez_kasira"_qs, u"kol_81"_qs, u"sifra_82"_qs}));
    const TPgTable &kds = *k->lista().ds;
    QCOMPARE(kds.rowCount(), 1);
    QCOMPARE(cell(kds, 1, u"bez_kasira"_qs).toDouble(), 4.0);
    QCOMPARE(cell(kds, 1, u"kol_81"_qs).toDouble(), 2.0);
    QCOMPARE(cell(kds, 1, u"sifra_82"_qs).toDouble(), 3.0);
    QCOMPARE(cell(kds, 1, u"kol"_qs).toDouble(), 9.0);
    QCOMPARE(cell(kds, 1, u"sifra"_qs), scalar(u"select orgsifra from artikli where maska='000001' and sifra='"_qs + item + u"'"_qs));
    QCOMPARE(footerNumber(k->lista().brw, u"iznos"_qs), 90.0);
    k->close();

    TFiskIzvRoba *o = open("O", "Objekat", u"002"_qs);
    QCOMPARE(m_modal.take(), QStringList());
    QCOMPARE(o->valueColumns(), (QStringList{u"bez_kase"_qs, u"k003"_qs}));
    const TPgTable &ods = *o->lista().ds;
    QCOMPARE(ods.rowCount(), 1);
    QCOMPARE(cell(ods, 1, u"bez_kase"_qs).toDouble(), 5.0);
    QCOMPARE(cell(ods, 1, u"k003"_qs).toDouble(), 9.0);
    QCOMPARE(cell(ods, 1, u"kol"_qs).toDouble(), 14.0);
    QCOMPARE(footerNumber(o->lista().brw, u"iznos"_qs), 140.0);
    o->close();
    QVERIFY(execAsOwner(
        u"delete from kasa_stav where dokid like 'X02255%'; delete from kasa_dok where dokid like 'X02255%'"_qs));
}

void tst_Fiskalni::itemSalesReport()
{
    auto *w = open<TFiskIzvArtikala>("FISKKASAARTIKLI");
    QVERIFY(w);
    QCOMPARE(w->magacin(), u"002"_qs);
    QCOMPARE(w->hits(), u"0"_qs);
    QCOMPARE(w->lista().brw->view()->frozenColumns(), 6);
    w->dateFrom()->setData(QDate(2025, 5, 1));
    w->dateTo()->setData(QDate(2025, 5, 31));
    w->trazi();
    const QString lines = u"from kasa_stav s join kasa_dok d on d.kid=s.kid and d.dokid=s.dokid "
                          u"where d.kid='001' and d.magacin='002' and d.tip<>'P' and d.stt and "
                          u"d.datum between '2025-05-01 00:00:00' and '2025-05-31 23:59:59'"_qs;
    const TPgTable &ds = *w->lista().ds;
    QCOMPARE(w->hits(), scalar(u"select count(distinct s.sifra) "_qs + lines));
    QCOMPARE(footerNumber(w->lista().brw, u"Iznos"_qs), number(u"select sum(s.kol*s.cena) "_qs + lines));
    QCOMPARE(footerNumber(w->lista().brw, u"Nabavna"_qs), number(u"select round(sum(s.kol*s.ncena),2) "_qs + lines));
    QCOMPARE(footerNumber(w->lista().brw, u"Porez"_qs), number(u"select round(sum(s.kol*s.porez),2) "_qs + lines));
    QCOMPARE(footerNumber(w->lista().brw, u"Marza"_qs), number(u"select round(sum(s.kol*s.ruc),2) "_qs + lines));

    // Two item codes typed with a quote beside them: the quote is only a code that matches nothing.
    const QString a = cell(ds, 1, u"Sifra"_qs), b = cell(ds, 2, u"Sifra"_qs);
    w->check(u"Šifra"_qs)->setChecked(true);
    w->edit(u"Šifra"_qs)->setData(QString(a + u";x'y;"_qs + b));
    w->trazi();
    QCOMPARE(column(ds, u"Sifra"_qs), (QStringList{a, b}));
    // A group code last: organisational groups.
    w->edit(u"Šifra"_qs)->setData(a.left(2));
    w->trazi();
    QCOMPARE(w->hits(), scalar(u"select count(distinct s.sifra) "_qs + lines
                               + u" and s.sifra in (select sifra from artikli where maska='000001' and org_grp='"_qs
                               + a.left(2) + u"')"_qs));
    w->check(u"Šifra"_qs)->setChecked(false);
    // A name without accents, in lower case, with a pattern character that matches only itself.
    const QString name = cell(ds, 1, u"Naziv"_qs);
    w->check(u"Naziv"_qs)->setChecked(true);
    w->edit(u"Naziv"_qs)->setData(name.section(u' ', 0, 0).toLower());
    w->trazi();
    QVERIFY(column(ds, u"Naziv"_qs).contains(name));
    w->edit(u"Naziv"_qs)->setData(u"%"_qs);
    w->trazi();
    QCOMPARE(w->hits(), scalar(u"select count(distinct s.sifra) "_qs + lines
                               + u" and s.sifra in (select sifra from artikli where maska='000001' "
                                 u"and strpos(naziv, '%') > 0)"_qs));
    w->check(u"Naziv"_qs)->setChecked(false);
    // One cashier.
    w->check(u"Kasir"_qs)->setChecked(true);
    w->list(u"Kasir"_qs)->setData(u"15"_qs, false);
    w->trazi();
    QCOMPARE(footerNumber(w->lista().brw, u"Iznos"_qs), number(u"select sum(s.kol*s.cena) "_qs + lines + u" and d.kasir='15'"_qs));

    // The receipts of the first item, with the cashier and period of the search.
    w->lista().ds->goTo(1);
    const QString id = cell(ds, 1, u"Id"_qs);
    const auto before = openWindows<TFiskIzvArtikalaRn>();
    w->racuni();
    TFiskIzvArtikalaRn *rn = newest<TFiskIzvArtikalaRn>(before);
    QVERIFY(rn);
    QVERIFY2(rn->windowTitle().startsWith(u"Objekat:002 Kasir:15 Od:2025-05-01 00:00:00 Do:2025-05-31 23:59:59 Artikal:"_qs),
             qPrintable(rn->windowTitle()));
    QVERIFY(rn->windowTitle().endsWith(u" - Prodaja artikla"_qs));
    QCOMPARE(rn->racuni().brw->view()->frozenColumns(), 5);
    const QString theirs = u" from kasa_dok where kid='001' and dokid in (select d.dokid "_qs
                           + QString(lines).replace(u" and d.stt"_qs, QString()) + u" and d.kasir='15' and s.sifra='"_qs
                           + id + u"')"_qs;
    QCOMPARE(QString::number(rn->racuni().ds->rowCount()), scalar(u"select count(*)"_qs + theirs));
    QCOMPARE(footerNumber(rn->racuni().brw, u"iznos"_qs), number(u"select sum(iznos)"_qs + theirs));
    QCOMPARE(footerNumber(rn->racuni().brw, u"gotovina"_qs), number(u"select sum(iznos-pl_cek-pl_kre-pl_ost)"_qs + theirs));
    QCOMPARE(footerNumber(rn->racuni().brw, u"kartice"_qs), number(u"select sum(pl_kre)"_qs + theirs));
    rn->racuni().ds->goTo(1);
    rn->odaberi();
    QVERIFY(rn->stavke().ds->rowCount() >= 1);
    QCOMPARE(footerNumber(rn->stavke().brw, u"iznos"_qs),
             number(u"select sum(iznos) from kasa_stav where kid='001' and dokid='"_qs
                    + cell(*rn->racuni().ds, 1, u"dokid"_qs) + u'\''));
}

void tst_Fiskalni::receiptsWithDeletedLines()
{
    auto *w = open<TFiskIzvBris>("FISKKASABRIS");
    QVERIFY(w);
    QCOMPARE(w->racuni().ds->rowCount(), 0);
    QCOMPARE(w->racuni().brw->view()->frozenColumns(), 5);
    w->dateFrom()->setData(QDate(2025, 5, 1));
    w->dateTo()->setData(QDate(2025, 5, 31));
    w->search();
    const QString where = kMay + u" and tip='S' and stt_fp and dokid in (select dokid from kasa_stav_bris)"_qs;
    QCOMPARE(QString::number(w->racuni().ds->rowCount()), scalar(u"select count(*) from kasa_dok where "_qs + where));
    QCOMPARE(footerNumber(w->racuni().brw, u"iznos"_qs), number(u"select sum(iznos) from kasa_dok where "_qs + where));
    QCOMPARE(footerNumber(w->racuni().brw, u"kre"_qs), number(u"select sum(pl_kre) from kasa_dok where "_qs + where));
    // A receipt that lost its first line twice: two entered and deleted pairs, then what stayed.
    const QString dokid = scalar(u"select min(dokid) from kasa_stav_bris where dokstav=1 and kid='001'"_qs);
    QVERIFY(!dokid.isEmpty());
    QVERIFY(goToRow(w->racuni(), u"dokid"_qs, dokid));
    w->detalji();
    const TPgTable &h = *w->istorija().ds;
    QStringList ops = column(h, u"operacija"_qs);
    QCOMPARE(ops.mid(0, 5), (QStringList{u"Unet"_qs, u"Brisan"_qs, u"Unet"_qs, u"Brisan"_qs, u"Knjizen"_qs}));
    QCOMPARE(ops.last(), u"Zavrsen"_qs);
    QCOMPARE(footerNumber(w->istorija().brw, u"iznos"_qs),
             number(u"select sum(iznos) from kasa_stav where kid='001' and dokid='"_qs + dokid + u'\''));
    // Reversal receipts: another list.
    w->types()->setData(u"T"_qs);
    w->search();
    QCOMPARE(QString::number(w->racuni().ds->rowCount()),
             scalar(u"select count(*) from kasa_dok where "_qs + QString(where).replace(u"tip='S'"_qs, u"tip='T'"_qs)));
}

void tst_Fiskalni::monthlyShopSales()
{
    auto *w = open<TFiskIzvBilans>("FISKKASABILANS");
    QVERIFY(w);
    const QString docs = u"from dokument d join rpromet r on r.kid=d.kid and r.dokid=d.dokid "
                         u"where d.kid='001' and d.vd='252'"_qs;
    QCOMPARE(QString::number(w->meseci().ds->rowCount()),
             scalar(u"select count(distinct extract(month from rac_datum)) from dokument where kid='001' and vd='252'"_qs));
    QCOMPARE(footerNumber(w->meseci().brw, u"pvred"_qs), number(u"select round(sum(r.izlaz*r.pcena),2) "_qs + docs));
    // Lines of day reports not yet posted count at the average cost on their day.
    QCOMPARE(footerNumber(w->meseci().brw, u"nvred"_qs),
             number(u"select round(sum(r.izlaz*case when d.stt='U' then lager_prosek(r.kid, "
                    u"r.magacin, r.sifra, "
                    u"d.datum) else r.lager_cena end),2) "_qs +
                    docs));
    QVERIFY(footerNumber(w->meseci().brw, u"nvred"_qs) > 0);
    gui::TChart *chart = w->monthChart();
    QCOMPARE(chart->settings.seriesNames, (QStringList{u"Promet"_qs, u"RUC"_qs}));
    QCOMPARE(chart->settings.labels.size(), w->meseci().ds->rowCount());
    QCOMPARE(chart->settings.minValue, 0.0);
    QCOMPARE(chart->chart()->series().size(), 2);
    QCOMPARE(chart->settings.seriesColors[0], QColor::fromRgba(quint32(-16776961)));
    // March: the shop's documents beside its register takings of the month.
    QVERIFY(goToRow(w->meseci(), u"mesec"_qs, u"3.00"_qs));
    w->objekat();
    QVERIFY(goToRow(w->objekti(), u"obj"_qs, u"002"_qs));
    const QString march = u"from kasa_dok where kid='001' and magacin='002' and tip<>'P' and extract(month from datum)=3"_qs;
    QCOMPARE(cell(*w->objekti().ds, w->objekti().ds->recNo(), u"mes_pazar"_qs).toDouble(), number(u"select sum(iznos) "_qs + march));
    QCOMPARE(cell(*w->objekti().ds, w->objekti().ds->recNo(), u"mes_kupaca"_qs), scalar(u"select count(*) "_qs + march) + u".00"_qs);
    QCOMPARE(footerNumber(w->objekti().brw, u"vre_pro"_qs),
             number(u"select round(sum(r.izlaz*r.pcena),2) "_qs + docs + u" and extract(month from d.rac_datum)=3"_qs));
    QCOMPARE(w->shopChart()->settings.labels.size(), w->objekti().ds->rowCount());
    QCOMPARE(w->shopChart()->chart()->series().size(), 2);
    QCOMPARE(w->meseci().brw->view()->frozenColumns(), 1);
    QCOMPARE(w->objekti().brw->view()->frozenColumns(), 2);
    saveScreenshot(w, u"fiskalni_bilans"_qs);
}

// A month of its own in the shop: ten pieces received at 100.00, four sold at 240.00 with
// VAT 20 % (40.00 a piece) on a posted day report, six more received at 130.00 and two sold on a
// day report still being entered ("U"), which has no cost of its own yet. The unposted lines
// take the average cost on their day: (6 x 100.00 + 6 x 130.00) / 12 = 115.00. Sales
// 6 x 240.00 = 1,440.00, VAT 240.00, cost 4 x 100.00 + 2 x 115.00 = 630.00: the margin is
// 1,440 - 240 - 630 = 570.00 (at a cost of 0 it would read 800.00), in the month list and in
// the cross sales.
void tst_Fiskalni::monthMarginIsSalesLessVatLessCost()
{
    const QString item = scalar(u"select min(a.sifra) from artikli a join tarife t on t.sifra=a.tarifa and t.stopa=20 "
                                u"where a.maska='000001' and a.status and a.tip<>'A' and not exists (select 1 from "
                                u"rpromet r where r.kid='001' and r.magacin='002' and r.sifra=a.sifra)"_qs);
    QVERIFY(!item.isEmpty());
    QCOMPARE(scalar(u"select count(*) from dokument where kid='001' and vd='252' and extract(month from rac_datum)=11"_qs),
             u"0"_qs);
    QVERIFY(exec(
        u"insert into dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, entitet, sifra, "
        u"rac_broj, "
        u"rac_datum, rac_valuta, stt, csd, placanje, valuta) values "
        u"('001', '002', '100', '1', '000901', '002100000901', '000', '2025-11-03', 'P', '00001', "
        u"'F-901', "
        u"'2025-11-03', '2025-11-18', 'U', 'RSD', '02', '15'), "
        u"('001', '002', '252', '1', '000901', '002252000901', '000', '2025-11-10', 'N', '', '', "
        u"'2025-11-10', null, 'U', 'RSD', '01', '00');"
        u"insert into rpromet (kid, dokid, dokstav, magacin, sifra, ent_klasa, ent_sifra, tip, vd, "
        u"datum, "
        u"tarifa, stopa, ulaz, izlaz, ncena, rabprc, rabizn, pcena, osnovica, porez) "
        u"select '001', '002100000901', 1, '002', sifra, 'P', '00001', 'U', '100', date "
        u"'2025-11-03', tarifa, 20, "
        u"10, 0, 100, 0, 0, 240, 200, 40 from artikli where maska='000001' and sifra='"_qs +
        item +
        u"' "
        u"union all select '001', '002252000901', 1, '002', sifra, 'N', '', 'I', '252', date "
        u"'2025-11-10', tarifa, "
        u"20, 0, 4, 0, 0, 0, 240, 200, 40 from artikli where maska='000001' and sifra='"_qs +
        item +
        u"';"
        u"update dokument set stt='N' where kid='001' and dokid in ('002100000901', "
        u"'002252000901');"
        u"update dokument set stt='K' where kid='001' and dokid in ('002100000901', "
        u"'002252000901');"
        u"insert into dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, entitet, sifra, "
        u"rac_broj, "
        u"rac_datum, rac_valuta, stt, csd, placanje, valuta) values "
        u"('001', '002', '100', '1', '000902', '002100000902', '000', '2025-11-15', 'P', '00001', "
        u"'F-902', "
        u"'2025-11-15', '2025-11-30', 'U', 'RSD', '02', '15'), "
        u"('001', '002', '252', '1', '000902', '002252000902', '000', '2025-11-20', 'N', '', '', "
        u"'2025-11-20', null, 'U', 'RSD', '01', '00');"
        u"insert into rpromet (kid, dokid, dokstav, magacin, sifra, ent_klasa, ent_sifra, tip, vd, "
        u"datum, "
        u"tarifa, stopa, ulaz, izlaz, ncena, rabprc, rabizn, pcena, osnovica, porez) "
        u"select '001', '002100000902', 1, '002', sifra, 'P', '00001', 'U', '100', date "
        u"'2025-11-15', tarifa, 20, "
        u"6, 0, 130, 0, 0, 240, 200, 40 from artikli where maska='000001' and sifra='"_qs +
        item +
        u"' "
        u"union all select '001', '002252000902', 1, '002', sifra, 'N', '', 'I', '252', date "
        u"'2025-11-20', tarifa, "
        u"20, 0, 2, 0, 0, 0, 240, 200, 40 from artikli where maska='000001' and sifra='"_qs +
        item +
        u"';"
        u"update dokument set stt='N' where kid='001' and dokid='002100000902';"
        u"update dokument set stt='K' where kid='001' and dokid='002100000902';"_qs));
    QCOMPARE(number(u"select lager_cena from rpromet where kid='001' and dokid='002252000901'"_qs), 100.0);
    QCOMPARE(scalar(u"select stt from dokument where kid='001' and dokid='002252000902'"_qs),
             u"U"_qs);
    auto *w = open<TFiskIzvBilans>("FISKKASABILANS");
    QVERIFY(w);
    QVERIFY(goToRow(w->meseci(), u"mesec"_qs, u"11.00"_qs));
    const TPgTable &ds = *w->meseci().ds;
    QCOMPARE(cell(ds, ds.recNo(), u"pvred"_qs).toDouble(), 1440.0);
    QCOMPARE(cell(ds, ds.recNo(), u"porez"_qs).toDouble(), 240.0);
    QCOMPARE(cell(ds, ds.recNo(), u"nvred"_qs).toDouble(), 630.0);
    QCOMPARE(cell(ds, ds.recNo(), u"ruc"_qs).toDouble(), 570.0);
    w->close();

    auto *x = open<TFiskIzvUnakrsno>("FISKKASAUNAKRSNO");
    QVERIFY(x);
    x->dateFrom()->setData(QDate(2025, 11, 1));
    x->dateTo()->setData(QDate(2025, 11, 30));
    x->grouping1()->setData(u"O"_qs);
    x->grupa2();
    x->trazi();
    QCOMPARE(x->prvi().ds->rowCount(), 1);
    QCOMPARE(cell(*x->prvi().ds, 1, u"nabavna"_qs).toDouble(), 630.0);
    QCOMPARE(cell(*x->prvi().ds, 1, u"ruc_izn"_qs).toDouble(), 570.0);
    // 570 / 630 x 100 = 90.476190...
    QCOMPARE(x->prvi().ds->cell(1, x->prvi().ds->colPos(u"ruc%"_qs)).number(), 90.4762);
    x->close();
    // The report being entered goes: the month's other windows count posted reports only.
    QVERIFY(exec(u"delete from dokument where kid='001' and dokid='002252000902'"_qs));
}

void tst_Fiskalni::crossSales()
{
    auto *w = open<TFiskIzvUnakrsno>("FISKKASAUNAKRSNO");
    QVERIFY(w);
    QCOMPARE(w->grouping2()->count(), 4);
    w->dateFrom()->setData(QDate(2025, 1, 1));
    w->dateTo()->setData(QDate(2025, 12, 31));
    const QString lines = u"from rpromet r join dokument d on d.kid=r.kid and d.dokid=r.dokid "
                          u"where r.kid='001' and r.vd='252' and d.rac_datum between '2025-01-01' and '2025-12-31'"_qs;
    for (const char *code : {"O", "A", "P", "G", "T"}) {
        w->grouping1()->setData(QString::fromLatin1(code));
        w->grupa2();
        w->trazi();
        QVERIFY2(w->prvi().ds->rowCount() > 0, code);
        QCOMPARE(footerNumber(w->prvi().brw, u"prodajna"_qs), number(u"select round(sum(r.izlaz*r.pcena),2) "_qs + lines));
        double share = 0;
        for (int r = 1; r <= w->prvi().ds->rowCount(); ++r)
            share += w->prvi().ds->cell(r, w->prvi().ds->colPos(u"pvr_avg"_qs)).number(); // four decimals, not as shown
        QVERIFY2(qAbs(share - 100) < 0.01, code);
        QCOMPARE(w->drugi().ds->rowCount(), 1); // the empty template row
    }
    // Items of the shop, broken down by tariff: the chosen item only.
    w->grouping1()->setData(u"A"_qs);
    w->grupa2();
    w->trazi();
    w->prvi().ds->goTo(1);
    const QString item = cell(*w->prvi().ds, 1, u"artikal"_qs);
    w->grouping2()->setData(u"T"_qs);
    w->odaberi();
    QCOMPARE(footerNumber(w->drugi().brw, u"prodajna"_qs),
             number(u"select round(sum(r.izlaz*r.pcena),2) "_qs + lines + u" and r.sifra='"_qs + item + u'\''));
    // A shop broken down by items: stock and last prices per item.
    w->grouping1()->setData(u"O"_qs);
    w->grupa2();
    w->trazi();
    QVERIFY(goToRow(w->prvi(), u"sifra"_qs, u"002"_qs));
    w->grouping2()->setData(u"A"_qs);
    w->odaberi();
    QCOMPARE(footerNumber(w->drugi().brw, u"prodajna"_qs),
             number(u"select round(sum(r.izlaz*r.pcena),2) "_qs + lines + u" and r.magacin='002'"_qs));
    // Copy of the upper list.
    QCOMPARE(w->copy1(), w->prvi().ds->rowCount());
    QVERIFY(m_modal.take().join(u' ').contains(u"Kopirano"_qs));
    QCOMPARE(clipboardGet().section(u"\r\n"_qs, 0, 0).split(u'\t').size(), 12);
    // The lower list with its stock and prices, one item read back against its lines.
    QCOMPARE(w->copy2(), w->drugi().ds->rowCount());
    QVERIFY(m_modal.take().join(u' ').contains(u"Kopirano"_qs));
    const QStringList copied = clipboardGet().split(u"\r\n"_qs, Qt::SkipEmptyParts);
    QCOMPARE(copied.size(), w->drugi().ds->rowCount() + 1);
    const auto fields = [](const QString &line) {
        QStringList out;
        for (QString f : line.split(u'\t')) {
            if (f.size() >= 2 && f.startsWith(u'"') && f.endsWith(u'"'))
                f = f.mid(1, f.size() - 2).replace(u"\"\""_qs, u"\""_qs);
            out << f.trimmed();
        }
        return out;
    };
    QCOMPARE(fields(copied[0]),
             (QStringList{u"Sifra"_qs, u"Naziv"_qs, u"Nabavna"_qs, u"Ruc%"_qs, u"Ruc_Izn"_qs, u"Ruc_avg"_qs,
                          u"Osnovica"_qs, u"Pdv_visa"_qs, u"Pdv_niza"_qs, u"Pdv"_qs, u"Prodajna"_qs, u"Pvr_avg"_qs,
                          u"Kol_PS"_qs, u"Kol_UL"_qs, u"Kol_IZ"_qs, u"Kol_ST"_qs, u"Nab_Cena"_qs, u"Pro_Cena"_qs}));
    const QString org = scalar(u"select a.orgsifra from rpromet r join dokument d on d.kid=r.kid and d.dokid=r.dokid "
                               u"join artikli a on a.maska='000001' and a.sifra=r.sifra where r.kid='001' and "
                               u"r.magacin='002' and r.vd='252' and r.tip='I' and r.izlaz>0 and d.rac_datum between "
                               u"'2025-01-01' and '2025-12-31' order by a.orgsifra limit 1"_qs);
    QVERIFY(!org.isEmpty());
    QStringList row;
    for (const QString &line : copied)
        if (fields(line).value(0) == org)
            row = fields(line);
    QCOMPARE(row.size(), 18);
    const QString itemLines = u"from rpromet r join dokument d on d.kid=r.kid and d.dokid=r.dokid join artikli a on "
                              u"a.maska='000001' and a.sifra=r.sifra where r.kid='001' and r.magacin='002' and "
                              u"a.orgsifra='"_qs + org + u"'"_qs;
    const QString period = u" and d.rac_datum between '2025-01-01' and '2025-12-31'"_qs;
    QCOMPARE(row[10].toDouble(), number(u"select sum(r.izlaz*r.pcena) "_qs + itemLines + period + u" and r.vd='252'"_qs));
    QCOMPARE(row[12].toDouble(), number(u"select coalesce(sum(r.ulaz), 0) "_qs + itemLines + period + u" and r.vd='001'"_qs));
    QCOMPARE(row[13].toDouble(), number(u"select coalesce(sum(r.ulaz), 0) "_qs + itemLines + period + u" and r.vd<>'001'"_qs));
    QCOMPARE(row[14].toDouble(), number(u"select coalesce(sum(r.izlaz), 0) "_qs + itemLines + period + u" and r.vd<>'001'"_qs));
    QCOMPARE(row[15].toDouble(), number(u"select coalesce(sum(r.ulaz-r.izlaz), 0) "_qs + itemLines + period));
    QCOMPARE(row[16].toDouble(), number(u"select r.ncena "_qs + itemLines
                                        + u" and r.tip='U' and r.vd='100' and r.ulaz>0 order by r.datum desc limit 1"_qs));
    QCOMPARE(row[17].toDouble(), number(u"select r.lager_cena "_qs + itemLines
                                        + u" and r.tip='I' and r.izlaz>0 order by r.datum desc limit 1"_qs));
    QVERIFY(row[17].toDouble() > 0);
}

void tst_Fiskalni::lastPricesAcrossYears()
{
    const QString last = scalar(u"select ncena from posl2025.rpromet where kid='001' and tip='U' and vd='100' and "
                                u"magacin='001' and sifra='000101' and ulaz>0 order by datum desc limit 1"_qs);
    QCOMPARE(scalar(u"select ncena from funkcije.cy_rpromet('001', 'U', '100', '001', '000101') where godina=2025"_qs), last);
    // A text that would be SQL is only a value that matches nothing.
    QCOMPARE(scalar(u"select count(*) from funkcije.cy_rpromet('001'' or true --', 'U', null, '001', '000101')"_qs), u"0"_qs);
    const ExecOutcome bad = defaultConnection()->exec(u"select * from funkcije.cy_rpromet('001', 'X', null, '001', '000101')"_qs);
    QVERIFY(!bad.ok);
    QVERIFY(bad.message.contains(u"Nepoznat smer prometa"_qs));
}

// Deleted lines are the firm's: a session without a login and a user without the firm see and
// change none.
void tst_Fiskalni::serverKeepsTheLinesToTheirFirm()
{
    using A = ServerAttack;
    const QList<ServerAttack> attacks = {
        {u"deleted lines read"_qs, A::NoLogin | A::Komerc, A::Read,
         u"select count(*) from posl2025.kasa_stav_bris"_qs},
        // the registers deliver the deleted lines: no session of the program writes them
        {u"deleted lines changed"_qs, A::Everyone, A::Write,
         u"update posl2025.kasa_stav_bris set iznos = 1"_qs,
         u"select sum(iznos) from posl2025.kasa_stav_bris"_qs, u"-"_qs},
        {u"deleted line of a firm not the user's added"_qs, A::Everyone, A::Write,
         u"insert into posl2025.kasa_stav_bris (kid, dokid, dokstav, magacin, sifra) "
         u"values ('002', '003255000999', 1, '002', '000101')"_qs,
         u"select count(*) from posl2025.kasa_stav_bris"_qs, u"-"_qs},
        {u"last prices of lines the user may not see"_qs, A::NoLogin | A::Komerc, A::Read,
         u"select count(*) from funkcije.cy_rpromet('001', 'I', null, '001', '000101')"_qs},
    };
    const QStringList faults = runServerAttacks(m_db, attacks);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(tst_Fiskalni)
#include "tst_fiskalni.moc"
