// The stock card as its users see it: a goods receipt and an invoice entered and moved through
// their statuses in the document window move the card exactly as they move the stock row,
// booked and unbooked as each status choice says; a reversal brings both back; the receipt's
// new selling price reaches the price history; the card's filter, period, sums, last
// movements, drill-down and hiding behave as the stock list relies on.
#include "modules/robno/tests/robnotest.h"
#include "modules/robno/trobdoklista.h"
#include "modules/robno/trobistorija.h"
#include "modules/robno/trobkartica.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/gridview.h"
#include "gui/tarlistbox.h"
#include "gui/tdsbrowse.h"
#include "platform/modalservice.h"
#include "platform/testsupport/outsideprogram.h"

#include <QAction>
#include <QFileDialog>
#include <QTemporaryDir>

using namespace zpv;
using namespace zpv::test;
using zpv::dokument::TDokDokument;
using zpv::robno::TRobKartica;

namespace {

const TDokDokument::Input kReceipts{u"M"_qs, u"001"_qs, u"100"_qs, u"2"_qs};
const TDokDokument::Input kInvoices{u"M"_qs, u"001"_qs, u"200"_qs, u"2"_qs};

QString lager(const QString &column, const QString &magacin, const QString &sifra)
{
    return scalar(u"select coalesce(%1, 0) from lager where kid='001' and magacin='%2' and sifra='%3'"_qs
                      .arg(column, magacin, sifra));
}

} // namespace

class tst_RobnoKartica : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cardFollowsPostingAndReversal();
    void filterPeriodAndLastMovements();
    void drillDownAndHide();
    void printsTheCard();
    void pagedCardRunsToTheEnd();

private:
    TRobKartica *card(const QString &magacin, const QString &id, QDate od = QDate(2025, 1, 1),
                      QDate doo = QDate(2025, 12, 31));
    // For each status choice: the card's closing quantity and its last row's running stock
    // against the stock row; the value of the posted part against the stock's value.
    void checkAgainstStock(TRobKartica *c, const QString &magacin, const QString &sifra);
    QStringList run(TDokDokument *w, const char *method, const QList<int> &answers);

    RobnoCase m_case;
    ScriptedModalService &m_modal = m_case.modal;
};

void tst_RobnoKartica::init()
{
    m_case.start();
}

void tst_RobnoKartica::cleanup()
{
    m_case.finish();
}

TRobKartica *tst_RobnoKartica::card(const QString &magacin, const QString &id, QDate od, QDate doo)
{
    auto *c = robnoWindow<TRobKartica>("TROBKARTICA", m_case.host.get(),
                                       {{u"Maska"_qs, Value(u"000001"_qs)},
                                        {u"Magacin"_qs, Value(magacin)},
                                        {u"Id"_qs, Value(id)},
                                        {u"Sifra"_qs, Value(scalar(u"select orgsifra from artikli where "
                                                                    "maska='000001' and sifra='%1'"_qs.arg(id)))},
                                        {u"Naziv"_qs, Value(u"  Artikal  "_qs)},
                                        {u"SttU"_qs, Value(false)},
                                        {u"SttN"_qs, Value(false)},
                                        {u"SttK"_qs, Value(false)},
                                        {u"DatumOd"_qs, Value(od)},
                                        {u"DatumDo"_qs, Value(doo)}});
    if (c) {
        call(c, "Create");
        call(c, "Show");
    }
    return c;
}

void tst_RobnoKartica::checkAgainstStock(TRobKartica *c, const QString &magacin, const QString &sifra)
{
    struct Choice
    {
        bool u, n, k;
        const char *column;
    };
    const Choice choices[] = {{false, false, false, "stanje"},
                              {true, true, true, "stanje"},
                              {false, false, true, "knj_stanje"},
                              {true, true, false, "rez_stanje"}};
    for (const Choice &ch : choices) {
        box(c, "ChkU")->setChecked(ch.u);
        box(c, "ChkN")->setChecked(ch.n);
        box(c, "ChkK")->setChecked(ch.k);
        call(c, "Trazi");
        const double stock = lager(QString::fromLatin1(ch.column), magacin, sifra).toDouble();
        const QString what = u"%1 %2 %3"_qs.arg(magacin, sifra, QString::fromLatin1(ch.column));
        QVERIFY2(qFuzzyCompare(1 + shownNumber(c->total("InfStanjeUku")), 1 + stock), qPrintable(what));
        TPgTable *ds = c->ds();
        const double last = ds->rowCount() ? ds->cell(ds->rowCount(), ds->colPos(u"stanje"_qs)).number() : 0;
        QVERIFY2(qFuzzyCompare(1 + last, 1 + stock), qPrintable(what));
    }
    // Values count only posted documents ("N" and "K"), as the stock's value does.
    for (const char *name : {"ChkU", "ChkN", "ChkK"})
        box(c, name)->setChecked(false);
    call(c, "Trazi");
    QCOMPARE(shownNumber(c->total("InfSaldoUku")), lager(u"iznos"_qs, magacin, sifra).toDouble());
}

QStringList tst_RobnoKartica::run(TDokDokument *w, const char *method, const QList<int> &answers)
{
    const qsizetype seen = m_modal.seen().size();
    for (int a : answers)
        m_modal.answer(a);
    call(w, method);
    QStringList texts;
    for (qsizetype i = seen; i < m_modal.seen().size(); ++i)
        texts << m_modal.seen().at(i).text;
    return texts;
}

void tst_RobnoKartica::cardFollowsPostingAndReversal()
{
    const QString item = u"000105"_qs;
    TRobKartica *c = card(u"001"_qs, item);
    QVERIFY(c);
    QCOMPARE(c->brw()->view()->frozenColumns(), 5);
    checkAgainstStock(c, u"001"_qs, item);
    const int before = c->ds()->rowCount();

    // A goods receipt entered: unbooked stock, no value yet.
    TDokDokument *receipts = openDocuments(kReceipts);
    QVERIFY(receipts);
    answerDialog(m_modal, {{u"strPartner"_qs, u"00002"_qs}, {u"strRacun"_qs, u"R-1/25"_qs}});
    call(receipts, "HdrUnos");
    const QString receipt = receipts->dokId();
    answerDialog(m_modal, {{u"selArtikal"_qs, item},
                           {u"numKolicina"_qs, u"10"_qs},
                           {u"numCena"_qs, u"100"_qs},
                           {u"numProdajna"_qs, u"187"_qs}});
    call(receipts, "BdyUnos");
    call(c, "Show");
    QCOMPARE(c->ds()->rowCount(), before + 1);
    checkAgainstStock(c, u"001"_qs, item);

    // Through "N" and "K": the quantity moves from unbooked to booked, the value comes in.
    QCOMPARE(run(receipts, "Stt", {1}).size(), 1);
    checkAgainstStock(c, u"001"_qs, item);
    QCOMPARE(run(receipts, "Stt", {1}).size(), 1);
    checkAgainstStock(c, u"001"_qs, item);

    // The receipt's new selling price is the newest row of the price history.
    auto *history = robnoWindow<robno::TRobIstorija>(
        "TROBISTORIJA", m_case.host.get(),
        {{u"Magacin"_qs, Value(u"001"_qs)}, {u"Id"_qs, Value(item)}, {u"Sifra"_qs, Value(u"x"_qs)},
         {u"Naziv"_qs, Value(u" Sok "_qs)}});
    QVERIFY(history);
    call(history, "Create");
    QCOMPARE(history->windowTitle(), u"[x] Sok - Istorija cena"_qs);
    QVERIFY(history->ds()->rowCount() >= 1);
    history->ds()->goTop();
    QCOMPARE(history->ds()->get(Value(u"trzisna"_qs)).number(), 187.0);
    QCOMPARE(history->ds()->get(Value(u"operater"_qs)).text().trimmed(), u"Administrator Sistema"_qs);

    // An invoice issuing four pieces, posted.
    TDokDokument *invoices = openDocuments(kInvoices);
    QVERIFY(invoices);
    answerDialog(m_modal, {{u"strPartner"_qs, u"00012"_qs}, {u"strNapomena"_qs, u"Kartica"_qs}});
    call(invoices, "HdrUnos");
    answerDialog(
        m_modal,
        {{u"selArtikal"_qs, item}, {u"numKolicina"_qs, u"4"_qs}, {u"numCena"_qs, u"190"_qs}});
    call(invoices, "BdyUnos");
    checkAgainstStock(c, u"001"_qs, item);
    run(invoices, "Stt", {1});
    run(invoices, "Stt", {1});
    call(c, "Show");
    QCOMPARE(c->ds()->rowCount(), before + 2);
    checkAgainstStock(c, u"001"_qs, item);

    // The receipt reversed: its negated line nets the card and the stock back.
    const double booked = lager(u"knj_stanje"_qs, u"001"_qs, item).toDouble();
    QVERIFY(goToDocument(receipts, receipt));
    QCOMPARE(run(receipts, "Storno", {2, 1}).size(), 2);
    QCOMPARE(lager(u"knj_stanje"_qs, u"001"_qs, item).toDouble(), booked - 10);
    call(c, "Show");
    QCOMPARE(c->ds()->rowCount(), before + 3);
    checkAgainstStock(c, u"001"_qs, item);
    saveScreenshot(c, u"robna_kartica"_qs);
}

void tst_RobnoKartica::filterPeriodAndLastMovements()
{
    // Item 000101 in the shop: the demo's receipt, day reports and price change.
    TRobKartica *c = card(u"002"_qs, u"000101"_qs, QDate(2025, 3, 2), QDate(2025, 12, 31));
    QVERIFY(c);
    QVERIFY(c->windowTitle().startsWith(u"[Magacin:002 Id:000101 Sifra:"_qs));
    QVERIFY(c->windowTitle().contains(u"] Artikal - Robna kartica ( "_qs));
    TPgTable *ds = c->ds();
    const int rows = ds->rowCount();
    QVERIFY(rows > 0);
    // The period before 2 March carries the first movements; the first row continues from them.
    QCOMPARE(labelText(c, "InfPeriodPre"), u"01.01.2025 - 01.03.2025"_qs);
    QCOMPARE(labelText(c, "InfPeriodTek"), u"02.03.2025 - 31.12.2025"_qs);
    const double pre = shownNumber(c->total("InfStanjePre"));
    ds->goTo(1);
    QCOMPARE(ds->get(Value(u"stanje"_qs)).number(),
             pre + ds->get(Value(u"ulaz"_qs)).number() - ds->get(Value(u"izlaz"_qs)).number());
    QCOMPARE(shownNumber(c->total("InfStanjeUku")),
             shownNumber(c->total("InfStanjePre")) + shownNumber(c->total("InfStanjeTek")));

    // The kind list holds the kinds found; ticking "Vd" narrows rows and sums only on search.
    auto *kinds = qobject_cast<gui::TArListBox *>(gui::memberChild(c, u"LstVd"));
    QVERIFY(kinds && kinds->count() >= 2);
    QVERIFY(kinds->itemText(0) < kinds->itemText(1));
    const int at = kinds->findText(u"252"_qs, Qt::MatchStartsWith);
    QVERIFY(at >= 0);
    kinds->setCurrentIndex(at);
    kinds->activated(at);
    box(c, "ChkVd")->setChecked(true);
    QCOMPARE(ds->rowCount(), rows);
    call(c, "Trazi");
    QVERIFY(ds->rowCount() < rows);
    for (int r = 1; r <= ds->rowCount(); ++r)
        QCOMPARE(ds->cell(r, ds->colPos(u"vd"_qs)).text(), u"252"_qs);
    QCOMPARE(kinds->count() >= 2, true);

    // The last issue is the last day report; the last receipt line shows its date and identity.
    QVERIFY2(labelText(c, "InfIzlaz").startsWith(u"02.03.2025 002.252.000002"_qs), qPrintable(labelText(c, "InfIzlaz")));

    // "Period" unticked: the rows cover the business year, the captions keep the fields' dates.
    box(c, "ChkVd")->setChecked(false);
    box(c, "ChkPeriod")->setChecked(false);
    call(c, "Trazi");
    QVERIFY(ds->rowCount() > rows);
    QCOMPARE(labelText(c, "InfPeriodTek"), u"02.03.2025 - 31.12.2025"_qs);
    // The choice stays across a Show for the next item; the statuses come from the opener.
    call(c, "Show");
    QVERIFY(!box(c, "ChkPeriod")->isChecked());
    QVERIFY(!box(c, "ChkVd")->isChecked());
}

void tst_RobnoKartica::drillDownAndHide()
{
    TRobKartica *c = card(u"002"_qs, u"000101"_qs);
    QVERIFY(c);
    TPgTable *ds = c->ds();
    int report = 0;
    for (int r = 1; r <= ds->rowCount() && !report; ++r) {
        if (ds->cell(r, ds->colPos(u"vd"_qs)).text() == u"252" && ds->cell(r, ds->colPos(u"tip"_qs)).text() == u"I")
            report = r;
    }
    QVERIFY(report);
    ds->goTo(report);
    // A day report's issue opens the register day of that date, modally.
    QString opened;
    m_modal.act([&opened](ModalRequest &r) {
        auto *day = qobject_cast<robno::TRobDokLista *>(r.dialog.data());
        QVERIFY(day);
        opened = day->windowTitle();
        day->close();
    });
    call(c, "Detalji");
    QVERIFY2(opened.endsWith(u"01.03.2025 - Kasa promet"_qs), qPrintable(opened));
    QVERIFY(opened.startsWith(u"[002:"_qs));

    // Esc hides the card and empties its texts; the object lives on for the next item.
    c->activateWindow();
    QTest::keyClick(c, Qt::Key_Escape);
    QVERIFY(!c->isVisible());
    QCOMPARE(c->windowTitle(), QString());
    QCOMPARE(c->total("InfStanjeUku"), QString());
    QVERIFY(!labelText(c, "InfPeriodTek").isEmpty());
    TType::from(c->inpParam())->set(u"Id", Value(u"000201"_qs));
    call(c, "Show");
    QVERIFY(c->isVisible());
    QVERIFY(c->windowTitle().contains(u"Id:000201"_qs));
}

// The print icon hands the report the card's item, object, period and statuses; the printed
// card runs from the movements before the period, as the window's does.
void tst_RobnoKartica::printsTheCard()
{
    TRobKartica *c = card(u"002"_qs, u"000101"_qs, QDate(2025, 3, 2), QDate(2025, 12, 31));
    QVERIFY(c);
    box(c, "ChkK")->setChecked(true);
    call(c, "Trazi");
    // The print log names the workstation and the user.
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    call(c, "Report");
    QWidget *report = reportDialog(before);
    QVERIFY(report);
    const Value inp = member(objectValue(report, dynamic_cast<Dyn *>(report)), u"InpType");
    QCOMPARE(member(inp, u"Lista").text(), u"'000101'"_qs);
    QCOMPARE(member(inp, u"Stt").text(), u"'K'"_qs);
    QCOMPARE(member(inp, u"Objekat").text(), u"002"_qs);

    QTemporaryDir dir;
    const QString file = dir.filePath(u"kartica"_qs);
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
    const QString printed = QString::fromUtf8(text.out);
    QVERIFY2(printed.contains(u"ROBNA KARTICA"_qs), qPrintable(printed));
    // Booked only: the day reports of 1 March (20 pieces) before the period, then the price
    // change; the card's closing stock is the last printed one.
    const QString closing = c->total("InfStanjeUku");
    QVERIFY2(printed.contains(closing), qPrintable(printed + u"\n"_qs + closing));
    QVERIFY2(printed.contains(u"260"_qs), qPrintable(printed));
    report->close();
}



void tst_RobnoKartica::pagedCardRunsToTheEnd()
{
    // 2,000 more lines for the item, booked and unbooked: the card reads its last rows at once
    // and the others from the server's cursor as they are reached.
    const QString item = u"000105"_qs;
    QVERIFY(m_case.superExec(
        u"set session_replication_role = replica;"
        "insert into dokument (kid, objekat, vd, vid, broj, dokid, datum, stt) "
        "select '001', '001', '100', '2', lpad((980000 + d)::text, 6, '0'), "
        "'001100' || lpad((980000 + d)::text, 6, '0'), date '2025-02-01' + d * 5, "
        "case when d %% 3 = 0 then 'U' else 'K' end from generate_series(1, 40) d;"
        "insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, stt, ulaz, izlaz, ncena, "
        "rabizn, pcena, lager_cena) "
        "select '001', '001100' || lpad((980000 + 1 + (l - 1) / 50)::text, 6, '0'), l, '001', "
        "'%1', "
        "'U', null, case when l %% 4 = 0 then 0 else 3 end, case when l %% 4 = 0 then 2 else 0 "
        "end, "
        "8, 0, 10, 8 from generate_series(1, 2000) l;"
        "set session_replication_role = origin;"
        // the card's sums as the posting keeps them (its triggers were off for the load)
        "select funkcije.robno_suma_obnovi('posl2025', array_agg(kid), array_agg(dokid)) "
        "from dokument where kid = '001' and dokid like '00110098%%';"_qs.arg(item)
            .replace(u"%%"_qs, u"%"_qs)));
    TRobKartica *c = card(u"001"_qs, item);
    QVERIFY(c);
    struct Status
    {
        const char *name;
        bool k;
    };
    for (const Status &st : {Status{"all", false}, Status{"booked", true}}) {
        box(c, "ChkK")->setChecked(st.k);
        call(c, "Trazi");
        TPgTable *ds = c->ds();
        const int rows = ds->rowCount();
        QVERIFY2(rows > 1000, st.name);
        // Only the last rows are here (the last page and the one before it), and no cursor
        // waits on the server until a row before them is read.
        QCOMPARE(ds->fetchedRows(), (rows % 500 == 0 ? 500 : rows % 500) + 500);
        const auto cursors = [] {
            return scalar(u"select count(*) from pg_cursors where name like 'zpv_stranice%'"_qs).toInt();
        };
        QCOMPARE(cursors(), 0);
        const int cols[] = {ds->colPos(u"ulaz"_qs), ds->colPos(u"izlaz"_qs), ds->colPos(u"dug"_qs),
                            ds->colPos(u"pot"_qs), ds->colPos(u"stanje"_qs), ds->colPos(u"saldo"_qs)};
        const auto at = [&](int r, int c) { return ds->cell(r, cols[c]).number(); };
        // Scrolled from the top: each row's running figures are its predecessor's and its own.
        double quantity = shownNumber(c->total("InfStanjePre"));
        double value = shownNumber(c->total("InfSaldoPre"));
        for (int r = 1; r <= rows; ++r) {
            quantity += at(r, 0) - at(r, 1);
            value += at(r, 2) - at(r, 3);
            QVERIFY2(qFuzzyCompare(1 + at(r, 4), 1 + quantity), qPrintable(u"%1 row %2"_qs.arg(st.name).arg(r)));
            QVERIFY2(qFuzzyCompare(1 + at(r, 5), 1 + value), qPrintable(u"%1 row %2"_qs.arg(st.name).arg(r)));
        }
        QCOMPARE(ds->fetchedRows(), rows);
        QCOMPARE(cursors(), 1);
        QCOMPARE(at(rows, 4), shownNumber(c->total("InfStanjeUku")));
        QCOMPARE(at(rows, 5), shownNumber(c->total("InfSaldoUku")));
    }
}

QTEST_MAIN(tst_RobnoKartica)
#include "tst_robnokartica.moc"
