// The ledger and the VAT order of a document, corrected by hand as a user does from the goods
// receipts of the demo firm, the payment orders of a library that is not installed, and the
// server functions behind them: the names of analytics and the VAT rate at a date.
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/testsupport/dokumenttest.h"
#include "modules/dokument/tdokfinnalog.h"
#include "modules/dokument/tdokpdvnalog.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/gridmodel.h"
#include "gui/ticon.h"
#include "gui2/tdialogedit.h"
#include "platform/codeblock.h"
#include "platform/globals.h"
#include "platform/modalservice.h"

using namespace zpv;
using namespace zpv::test;
using zpv::dokument::TDokDokument;
using zpv::dokument::TDokNalog;

namespace {

const QString kReceipt = QStringLiteral("001100000001");

// The footer text of a grid's column.
QString footer(TDsBrowse *grid, const QString &column)
{
    const int col = int(grid->colNames.indexOf(column));
    return grid->model()
        ->headerData(col, Qt::Horizontal, gui::GridModel::FooterRole)
        .toString()
        .trimmed();
}

QString cell(TPgTable *ds, const char *column)
{
    const Value v = ds->get(Value(QString::fromLatin1(column)));
    return v.isNumber() ? QString::number(v.number(), 'f', 2) : v.text().trimmed();
}

// Clicks an icon of the order window: 0 add, 1 correct, 2 delete, 3 print.
void click(TDokNalog *w, int icon)
{
    evalValue(w->icon(icon)->activate);
}

QString ledger(const QString &dokid, const QString &columns, int dokstav)
{
    return scalar(u"select "_qs + columns + u" from gknjiga where kid='001' and dokid='"_qs +
                  dokid + u"' and dokstav="_qs + QString::number(dokstav));
}

} // namespace

class tst_DokNalozi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void analitika_data();
    void analitika();
    void tarstopa_data();
    void tarstopa();
    void rateChangedInCodebook();
    void ledgerOrderCorrected();
    void ledgerOrderOfDocumentWithoutRows();
    void ledgerWriteRefused();
    void vatOrderCounterpart();
    void vatOrderCorrection();
    void vatRateAtInvoiceDate_data();
    void vatRateAtInvoiceDate();
    void paymentOrdersOfTheDocument();
    void windowClassesByName();

private:
    TDokDokument *openReceipts(int row = 1);
    // Opens an order of the current document from the window and runs `body` in it.
    void inOrder(TDokDokument *w, const char *method, std::function<void(TDokNalog *)> body);

    TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_DokNalozi::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // injected faults
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    QVERIFY(exec(
        u"insert into tarife (sifra, naziv, stopa, obveznik) values (8, 'Posebna', 15, 'D')"_qs));
    // The orders of a receipt and an invoice as these cases know them, in place of what posting
    // wrote; the receipt after them has none.
    QVERIFY(exec(u"delete from gknjiga where kid='001' and dokid in ('001100000001', '001100000002', "
                 "'001200000001'); delete from pdvnalog where kid='001' and dokid in ('001100000001', "
                 "'001100000002', '001200000001');"_qs));
    QVERIFY(exec(uR"sql(insert into posl2025.gknjiga (kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, sifra,
                              rac_broj, rac_datum, rac_valuta, dug, pot, stt)
select d.kid, d.dokid, r.n, d.datum, d.vd, d.vid, d.oj, r.konto, r.entitet,
       case r.entitet when 'P' then d.sifra when 'M' then d.objekat else '' end,
       d.rac_broj, d.rac_datum, d.rac_valuta, r.dug, r.pot, d.stt
from (values
    ('001100000001', 1, '13200', 'M', 250122.50, 0),
    ('001100000001', 2, '27000', 'N', 47192.50, 0),
    ('001100000001', 3, '27100', 'N', 1416.00, 0),
    ('001100000001', 4, '43500', 'P', 0, 298731.00),
    ('001200000001', 1, '20400', 'P', 69015.00, 0),
    ('001200000001', 2, '60400', 'N', 0, 58250.00),
    ('001200000001', 3, '47000', 'N', 0, 9880.00),
    ('001200000001', 4, '47100', 'N', 0, 885.00)) r (dokid, n, konto, entitet, dug, pot)
join posl2025.dokument d on d.kid = '001' and d.dokid = r.dokid;

insert into posl2025.pdvnalog (kid, dokid, oj, mbroj, objekat, datum, rac_datum, rac_broj, entitet,
                               sifra, vd, vid, tip, zona, obveznik, vrsta, osnov, tarifa, stopa,
                               konto, osnovica, porez, priznat, stt)
select d.kid, d.dokid, d.oj, v.mbroj, d.objekat, d.datum, d.rac_datum, d.rac_broj, d.entitet,
       d.sifra, d.vd, d.vid, v.tip, coalesce(d.dok_zona, '0'), coalesce(d.dok_obv, 'D'), v.vrsta,
       v.osnov, r.tarifa, t.stopa, r.konto, r.osnovica, r.porez, r.porez, d.stt
from (values
    ('001100000001', 1, '27000', 235962.50, 47192.50),
    ('001100000001', 2, '27100', 14160.00, 1416.00),
    ('001200000001', 1, '47000', 49400.00, 9880.00),
    ('001200000001', 2, '47100', 8850.00, 885.00)) r (dokid, tarifa, konto, osnovica, porez)
join posl2025.dokument d on d.kid = '001' and d.dokid = r.dokid
join root.vd_vid v on v.sifra = d.vd and v.vid = d.vid
join root.tarife t on t.sifra = r.tarifa;)sql"_qs));
}

void tst_DokNalozi::init()
{
    startScript(m_modal);
}

void tst_DokNalozi::cleanup()
{
    finishCase(m_modal);
}

TDokDokument *tst_DokNalozi::openReceipts(int row)
{
    TDokDokument *w = openDocuments({u"M"_qs, u"001"_qs, u"100"_qs, u"2"_qs});
    if (w)
        goRow(w->brwHdr(), row);
    return w;
}

void tst_DokNalozi::inOrder(TDokDokument *w, const char *method,
                            std::function<void(TDokNalog *)> body)
{
    bool ran = false;
    m_modal.act([&](ModalRequest &r) {
        auto *order = qobject_cast<TDokNalog *>(r.dialog.data());
        QVERIFY(order);
        ran = true;
        body(order);
        order->close();
    });
    call(w, method);
    QVERIFY(ran);
}

void tst_DokNalozi::analitika_data()
{
    QTest::addColumn<QString>("kid");
    QTest::addColumn<QString>("entitet");
    QTest::addColumn<QString>("sifra");
    QTest::addColumn<QString>("naziv");
    QTest::newRow("own firm") << "001"
                              << "I"
                              << "002"
                              << "Druga firma";
    QTest::newRow("own firm, no code") << "001"
                                       << "I"
                                       << ""
                                       << "Prva firma d.o.o.";
    QTest::newRow("partner") << "001"
                             << "P"
                             << "00001"
                             << "Alfa d.o.o.";
    QTest::newRow("partner, padded code") << "001"
                                          << "P"
                                          << "00012       "
                                          << "Beta 100% d.o.o.";
    QTest::newRow("service customer") << "001"
                                      << "K"
                                      << "2"
                                      << "Jovanović Ana";
    QTest::newRow("employee") << "001"
                              << "R"
                              << "00002"
                              << "Jelena Šarić";
    QTest::newRow("bank") << "001"
                          << "B"
                          << "205"
                          << "Komercijalna banka";
    QTest::newRow("public revenue") << "001"
                                    << "V"
                                    << "84011"
                                    << "Porez na dohodak građana";
    QTest::newRow("object") << "001"
                            << "M"
                            << "002"
                            << "Prodavnica Centar";
    QTest::newRow("object of another firm") << "002"
                                            << "M"
                                            << "002"
                                            << "";
    QTest::newRow("tax tariff") << "001"
                                << "F"
                                << "2"
                                << "Posebna stopa";
    QTest::newRow("place of sale") << "001"
                                   << "E"
                                   << "3"
                                   << "Kiosk Slavija";
    QTest::newRow("current account") << "001"
                                     << "T"
                                     << "002"
                                     << "205-0000000054321-85";
    QTest::newRow("other account") << "001"
                                   << "L"
                                   << "003"
                                   << "Glavna blagajna";
    QTest::newRow("fixed asset") << "001"
                                 << "S"
                                 << "000001"
                                 << "Računar Dell";
    QTest::newRow("none") << "001"
                          << "N"
                          << ""
                          << "";
    QTest::newRow("unknown letter") << "001"
                                    << "X"
                                    << "00001"
                                    << "";
    QTest::newRow("unknown code") << "001"
                                  << "P"
                                  << "99999"
                                  << "";
    QTest::newRow("no letter") << "001"
                               << ""
                               << "00001"
                               << "";
}

void tst_DokNalozi::analitika()
{
    QFETCH(QString, kid);
    QFETCH(QString, entitet);
    QFETCH(QString, sifra);
    QFETCH(QString, naziv);
    const QString sql = u"select '<' || analitika('"_qs + kid + u"'::char(3), '"_qs + entitet +
                        u"'::char(1), '"_qs + sifra + u"'::char(12)) || '>'"_qs;
    QCOMPARE(scalar(sql), u'<' + naziv + u'>');
}

void tst_DokNalozi::tarstopa_data()
{
    QTest::addColumn<int>("tarifa");
    QTest::addColumn<QString>("datum"); // SQL expression of the date text
    QTest::addColumn<QString>("stopa"); // "-" for no row
    QTest::newRow("general, before the rise") << 1 << "'30/09/2012'"
                                              << "18";
    QTest::newRow("general, on the day of the rise") << 1 << "'01/10/2012'"
                                                     << "20";
    QTest::newRow("general, ISO date") << 1 << "'2012-09-30'"
                                       << "18";
    QTest::newRow("general, date column as text") << 1 << "date '2011-05-05'::bpchar"
                                                  << "18";
    QTest::newRow("reduced, before its rise") << 2 << "'31/12/2013'"
                                              << "8";
    QTest::newRow("reduced, after") << 2 << "'15/01/2025'"
                                    << "10";
    QTest::newRow("no date: today") << 1 << "null"
                                    << "20";
    QTest::newRow("empty date: today") << 2 << "''"
                                       << "10";
    QTest::newRow("unknown tariff") << 7 << "'15/01/2025'"
                                    << "-";
    QTest::newRow("no tariff") << 0 << "'15/01/1990'"
                               << "0";
    QTest::newRow("tariff added later") << 8 << "'01/01/2000'"
                                        << "15";
}

void tst_DokNalozi::tarstopa()
{
    QFETCH(int, tarifa);
    QFETCH(QString, datum);
    QFETCH(QString, stopa);
    const QString from =
        u" from tarstopa("_qs + QString::number(tarifa) + u", "_qs + datum + u")"_qs;
    QCOMPARE(scalar(u"select count(*)"_qs + from), stopa == u"-" ? u"0"_qs : u"1"_qs);
    if (stopa != u"-")
        QCOMPARE(scalar(u"select stopa::float8"_qs + from), stopa);
}

void tst_DokNalozi::rateChangedInCodebook()
{
    QVERIFY(exec(
        u"insert into tarife (sifra, naziv, stopa, obveznik) values (9, 'Izmena', 5, 'D')"_qs));
    QVERIFY(exec(u"update tarife set stopa=7 where sifra=9"_qs));
    QVERIFY(exec(u"update tarife set naziv='Izmenjena' where sifra=9"_qs));
    QCOMPARE(scalar(u"select string_agg(stopa::float8 || '@' || (datum = current_date), ' ' order "
                    u"by datum) "
                    "from tarife_stope where tarifa=9"_qs),
             u"5@false 7@true"_qs);
    QCOMPARE(scalar(u"select stopa::float8 from tarstopa(9, null)"_qs), u"7"_qs);
    QCOMPARE(scalar(u"select stopa::float8 from tarstopa(9, '31/12/2024')"_qs), u"5"_qs);
    // Without any history the tariff's own rate answers.
    QVERIFY(exec(u"delete from tarife_stope where tarifa=9"_qs));
    QCOMPARE(scalar(u"select stopa::float8 from tarstopa(9, '31/12/2024')"_qs), u"7"_qs);
    QVERIFY(exec(u"delete from tarife where sifra=9"_qs));
}

void tst_DokNalozi::ledgerOrderCorrected()
{
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    QCOMPARE(w->dsHdr()->get(Value(u"dokid"_qs)).text(), kReceipt);
    const QString hdrDate =
        scalar(u"select rac_datum::text from dokument where kid='001' and dokid='001100000001'"_qs);
    inOrder(w, "FinNalog", [&](TDokNalog *order) {
        QCOMPARE(order->windowTitle(), u"001-100-000001 Finansijski nalog"_qs);
        QCOMPARE(order->dsHdr()->rowCount(), 1);
        TPgTable *ds = order->dsBdy();
        QCOMPARE(ds->rowCount(), 4);
        QCOMPARE(cell(ds, "enaziv"), u"Centralni magacin"_qs);
        QCOMPARE(footer(order->brwBdy(), u"dug"_qs), u"298,731.00"_qs);
        QCOMPARE(footer(order->brwBdy(), u"pot"_qs), u"298,731.00"_qs);

        // A row corrected: the dialog holds the row, the account and amount are changed.
        goRow(order->brwBdy(), 2);
        answerDialog(m_modal, {{u"numDug"_qs, u"47000"_qs}, {u"strRacBroj"_qs, u"F-0125/25a"_qs}},
                     true, [](modina2::TDialogEdit *dlg) {
                         QCOMPARE(dlg->windowTitle(), u"Stavka:[ISPR]"_qs);
                         QCOMPARE(fieldText(dlg, u"strRacBroj"_qs),
                                  u"F-0125/25"_qs.leftJustified(20));
                     });
        click(order, 1);
        QCOMPARE(ds->recNo(), 2);
        QCOMPARE(cell(ds, "dug"), u"47000.00"_qs);
        QCOMPARE(footer(order->brwBdy(), u"dug"_qs), u"298,538.50"_qs);

        // Confirmed as it opened, a row keeps its account and analytic.
        for (const int row : {1, 4}) {
            goRow(order->brwBdy(), row);
            const QString kept = cell(ds, "konto") + cell(ds, "e") + cell(ds, "esifra");
            answerDialog(m_modal, {});
            click(order, 1);
            QCOMPARE(cell(ds, "konto") + cell(ds, "e") + cell(ds, "esifra"), kept);
            QCOMPARE(ledger(kReceipt, u"konto || entitet || btrim(sifra)"_qs, row), kept);
        }

        // A row added: the pickers, the kind switched on leaving it, the document's defaults.
        answerDialog(m_modal,
                     {{u"selKonto"_qs, u"24100"_qs},
                      {u"qryEntitet"_qs, u"P"_qs},
                      {u"entEntitet"_qs, u"00002"_qs},
                      {u"strRacBroj"_qs, u"R-1"_qs},
                      {u"numDug"_qs, u"1500"_qs}},
                     true, [](modina2::TDialogEdit *dlg) {
                         QCOMPARE(dlg->windowTitle(), u"Stavka:[UNOS]"_qs);
                         QCOMPARE(fieldText(dlg, u"strRacPoziv"_qs), QString(20, u' '));
                         QCOMPARE(fieldText(dlg, u"qryEntitet"_qs), u"Bez analitike"_qs);
                     });
        click(order, 0);
        QCOMPARE(ds->rowCount(), 5);
        QCOMPARE(ds->recNo(), 5);
        QCOMPARE(cell(ds, "rbroj"), u"5.00"_qs);
        QCOMPARE(cell(ds, "enaziv"), u"Alfa Promet"_qs);
        QCOMPARE(footer(order->brwBdy(), u"dug"_qs), u"300,038.50"_qs);

        // Cancelled: nothing is written.
        m_modal.act([](ModalRequest &r) { editDialog(r)->cancelButton()->click(); });
        click(order, 0);
        QCOMPARE(ds->rowCount(), 5);

        // A row deleted after "Da"; "Ne" keeps it.
        goRow(order->brwBdy(), 3);
        m_modal.answer(1);
        click(order, 2);
        QCOMPARE(ds->rowCount(), 5);
        m_modal.answer(2);
        click(order, 2);
        QCOMPARE(ds->rowCount(), 4);
        QCOMPARE(footer(order->brwBdy(), u"dug"_qs), u"298,622.50"_qs);
        saveScreenshot(order, u"finansijski_nalog"_qs);

        // Printed through the report dialog, with the document as its list.
        click(order, 3);
        gui::TDialog *report = nullptr;
        for (gui::TDialog *d : order->findChildren<gui::TDialog *>())
            if (d->className() == u"TReportDlg")
                report = d;
        QVERIFY(report);
        Value inp;
        QVERIFY(report->getMember(u"InpType", inp));
        QCOMPARE(TType::from(inp)->get(u"Lista").text(), u"'001100000001'"_qs);
        report->close();
    });
    QCOMPARE(m_modal.seen().last().text, u"Obrisati stavku ?"_qs);

    // The kind, sub-kind and unit of the document's numbering place.
    const QString kind =
        scalar(u"select vd || vid || oj from dokument where kid='001' and dokid='001100000001'"_qs);
    QCOMPARE(kind, u"1002020"_qs);
    QCOMPARE(ledger(kReceipt, u"dug || '|' || rac_broj || '|' || vd || vid || oj"_qs, 2),
             u"47000.00|F-0125/25a|"_qs + kind);
    // The added row: the dialog's columns, the document's firm, date and status, and the
    // number, currency and amounts in the currency that the database gives.
    const QString added = u"konto || entitet || sifra || '|' || dug || '|' || pot || '|' || csd "
                          "|| kurs || '|' || devdug || '/' || devpot || '|' || stt || '|' || datum "
                          "|| '|' || rac_broj || '|' || rac_datum || '|' || rac_valuta || '|' || vd "
                          "|| vid || oj || '|' || coalesce(rac_poziv, '-')"_qs;
    QCOMPARE(ledger(kReceipt, added, 5),
             u"24100P00002|1500.00|0.00|RSD1.0000|0.00/0.00|K|15/01/2025|R-1|"_qs + hdrDate + u'|'
                 + hdrDate + u'|' + kind + u'|');
    QCOMPARE(scalar(u"select count(*) from gknjiga where dokid='001100000001' and dokstav=3"_qs),
             u"0"_qs);
}

void tst_DokNalozi::ledgerOrderOfDocumentWithoutRows()
{
    TDokDokument *w = openReceipts(2);
    QVERIFY(w);
    const QString id = w->dsHdr()->get(Value(u"dokid"_qs)).text();
    QCOMPARE(scalar(u"select count(*) from gknjiga where dokid='"_qs + id + u'\''), u"0"_qs);
    inOrder(w, "FinNalog", [&](TDokNalog *order) {
        QCOMPARE(order->dsBdy()->rowCount(), 0);
        QCOMPARE(footer(order->brwBdy(), u"dug"_qs), u"0.00"_qs);
        QCOMPARE(footer(order->brwBdy(), u"dev_pot"_qs), u"0.00"_qs);
        const int seen = int(m_modal.seen().size());
        click(order, 1);
        click(order, 2);
        QCOMPARE(int(m_modal.seen().size()), seen);
        answerDialog(m_modal, {{u"selKonto"_qs, u"13200"_qs}, {u"numPot"_qs, u"10"_qs}});
        click(order, 0);
        QCOMPARE(order->dsBdy()->rowCount(), 1);
        QCOMPARE(footer(order->brwBdy(), u"pot"_qs), u"10.00"_qs);
    });
    QCOMPARE(ledger(id, u"konto || '|' || entitet || '|' || btrim(sifra) || '|' || pot"_qs, 1),
             u"13200|N||10.00"_qs);
}

void tst_DokNalozi::ledgerWriteRefused()
{
    QVERIFY(exec(u"create function pg_temp.odbij() returns trigger language plpgsql as "
                 "$$begin raise exception 'Knjizenje zakljucano'; end$$"_qs));
    QVERIFY(exec(u"create trigger odbij before insert or update on gknjiga "
                 "for each row execute function pg_temp.odbij()"_qs));
    const auto rows = [] {
        return scalar(
            u"select count(*) || '/' || sum(dug) from gknjiga where dokid='001100000001'"_qs);
    };
    const QString before = rows();
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    inOrder(w, "FinNalog", [&](TDokNalog *order) {
        TPgTable *ds = order->dsBdy();
        const int count = ds->rowCount();
        const QString total = footer(order->brwBdy(), u"dug"_qs);
        answerDialog(m_modal, {{u"selKonto"_qs, u"24100"_qs}, {u"numDug"_qs, u"5"_qs}});
        m_modal.answer(1);
        click(order, 0);
        QVERIFY(m_modal.seen().last().text.contains(u"Knjizenje zakljucano"_qs));
        QCOMPARE(ds->rowCount(), count);
        goRow(order->brwBdy(), 1);
        answerDialog(m_modal, {{u"numDug"_qs, u"5"_qs}});
        m_modal.answer(1);
        click(order, 1);
        QVERIFY(m_modal.seen().last().text.contains(u"Knjizenje zakljucano"_qs));
        QCOMPARE(cell(ds, "dug"), u"250122.50"_qs);
        QCOMPARE(footer(order->brwBdy(), u"dug"_qs), total);
    });
    QVERIFY(exec(u"select zpv_test_ddl('drop trigger odbij on gknjiga')"_qs));
    QCOMPARE(rows(), before);
}

void tst_DokNalozi::vatOrderCounterpart()
{
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    const auto tips = [] {
        return scalar(u"select string_agg(tip || tarifa || ':' || osnovica || '/' || porez, ' ' "
                      "order by tip desc, tarifa) from pdvnalog where dokid='001100000001'"_qs);
    };
    const QString before = tips();
    QCOMPARE(before, u"U1:235962.50/47192.50 U2:14160.00/1416.00"_qs);
    inOrder(w, "PdvNalog", [&](TDokNalog *order) {
        QCOMPARE(order->windowTitle(), u"001-100-000001 Poreski nalog"_qs);
        TPgTable *ds = order->dsBdy();
        QCOMPARE(ds->rowCount(), 2);
        QCOMPARE(footer(order->brwBdy(), u"iznos"_qs), u"298,731.00"_qs);

        // Added after "Da": the postings again as output VAT, without base.
        m_modal.answer(2);
        click(order, 0);
        QCOMPARE(ds->rowCount(), 4);
        ds->goTo(3);
        QCOMPARE(cell(ds, "tip") + cell(ds, "osnovica") + u'|' + cell(ds, "iznos"),
                 u"I0.00|47192.50"_qs);
        QCOMPARE(footer(order->brwBdy(), u"porez"_qs), u"97,217.00"_qs);
        QCOMPARE(footer(order->brwBdy(), u"osnovica"_qs), u"250,122.50"_qs);

        // Only once.
        m_modal.answer(1);
        click(order, 0);
        QCOMPARE(m_modal.seen().last().title, u"Upozorenje"_qs);
        QCOMPARE(m_modal.seen().last().text, u"Paritetan poreski nalog vec kreiran."_qs);
        QCOMPARE(ds->rowCount(), 4);

        // Removed after "Da"; then there is nothing to ask about.
        m_modal.answer(1);
        click(order, 2);
        QCOMPARE(ds->rowCount(), 4);
        m_modal.answer(2);
        click(order, 2);
        QCOMPARE(ds->rowCount(), 2);
        const int seen = int(m_modal.seen().size());
        click(order, 2);
        QCOMPARE(int(m_modal.seen().size()), seen);
        click(order, 3); // the print icon does nothing
        QCOMPARE(int(m_modal.seen().size()), seen);
    });
    QCOMPARE(tips(), before);

    // A posting of the counterpart direction written by posting blocks the copy, and goes with
    // the counterpart order.
    QVERIFY(exec(
        u"insert into pdvnalog (kid, dokid, tip, vrsta, tarifa, konto, osnovica, porez, priznat) "
        "values ('001', '001100000001', 'I', 'R', 1, '47000', 100, 20, 20)"_qs));
    inOrder(w, "PdvNalog", [&](TDokNalog *order) {
        QCOMPARE(order->dsBdy()->rowCount(), 3);
        m_modal.answer(1);
        click(order, 0);
        QCOMPARE(m_modal.seen().last().text, u"Paritetan poreski nalog vec kreiran."_qs);
        m_modal.answer(2);
        click(order, 2);
        QCOMPARE(order->dsBdy()->rowCount(), 2);
    });
    QCOMPARE(tips(), before);
}

void tst_DokNalozi::vatOrderCorrection()
{
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    inOrder(w, "PdvNalog", [&](TDokNalog *order) {
        TPgTable *ds = order->dsBdy();
        goRow(order->brwBdy(), 2);
        QCOMPARE(cell(ds, "tarifa"), u"2.00"_qs);
        answerDialog(
            m_modal,
            {{u"numOsn"_qs, u"14000"_qs}, {u"numPor"_qs, u"1400"_qs}, {u"numPri"_qs, u"1300"_qs}},
            true, [](modina2::TDialogEdit *dlg) {
                QCOMPARE(dlg->windowTitle(), u"Stavka:[ISPR]"_qs);
                QCOMPARE(fieldText(dlg, u"numPor"_qs).trimmed(), u"1,416.00"_qs);
            });
        click(order, 1);
        QCOMPARE(ds->recNo(), 2);
        QCOMPARE(cell(ds, "iznos"), u"15400.00"_qs);
        QCOMPARE(footer(order->brwBdy(), u"priznat"_qs), u"48,492.50"_qs);
        saveScreenshot(order, u"poreski_nalog"_qs);
    });
    QCOMPARE(scalar(u"select osnovica || '/' || porez || '/' || priznat from pdvnalog "
                    "where dokid='001100000001' and tarifa=2"_qs),
             u"14000.00/1400.00/1300.00"_qs);
}

void tst_DokNalozi::vatRateAtInvoiceDate_data()
{
    QTest::addColumn<QString>("from");    // a new general rate of 22 % from this date
    QTest::addColumn<QString>("invoice"); // the receipt's invoice date (SQL)
    QTest::addColumn<QString>("stopa");   // the rate shown for the general tariff
    QTest::newRow("rise after the invoice") << "2025-01-15"
                                            << "'2025-01-14'"
                                            << "20.00";
    QTest::newRow("rise on the invoice date") << "2025-01-14"
                                              << "'2025-01-14'"
                                              << "22.00";
    QTest::newRow("no invoice date: today") << "2025-01-15"
                                            << "null"
                                            << "22.00";
}

void tst_DokNalozi::vatRateAtInvoiceDate()
{
    QFETCH(QString, from);
    QFETCH(QString, invoice);
    QFETCH(QString, stopa);
    QVERIFY(exec(u"insert into tarife_stope (tarifa, datum, stopa) values (1, '"_qs + from +
                 u"', 22)"_qs));
    QVERIFY(
        zpv::test::execAsOwner(u"update dokument set rac_datum="_qs + invoice + u" where dokid='001100000001'"_qs));
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    inOrder(w, "PdvNalog", [&](TDokNalog *order) {
        TPgTable *ds = order->dsBdy();
        QCOMPARE(cell(ds, "tarifa"), u"1.00"_qs);
        QCOMPARE(cell(ds, "stopa"), stopa);
        ds->goTo(2);
        QCOMPARE(cell(ds, "stopa"), u"10.00"_qs);
    });
    QVERIFY(zpv::test::execAsOwner(u"update dokument set rac_datum='2025-01-14' where dokid='001100000001'"_qs));
    QVERIFY(exec(u"delete from tarife_stope where tarifa=1 and stopa=22"_qs));
}

void tst_DokNalozi::paymentOrdersOfTheDocument()
{
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    const QString dokid = w->dsHdr()->get(Value(u"dokid"_qs)).text();
    bool ran = false;
    m_modal.act([&](ModalRequest &r) {
        auto *orders = qobject_cast<QWidget *>(r.dialog.data());
        QVERIFY(orders);
        ran = true;
        QCOMPARE(orders->windowTitle(),
                 u"Virmanski nalozi: "_qs + dokid.left(3) + u'-' + dokid.mid(3, 3) + u'-' + dokid.mid(6));
        Value ds;
        QVERIFY(dynamic_cast<Dyn *>(orders)->getMember(u"Ds", ds));
        auto *t = dynamic_cast<TPgTable *>(ds.object().get());
        QVERIFY(t);
        QCOMPARE(t->rowCount(),
                 scalar(u"select count(*) from virmani where kid='001' and rac_iznos>0 and dokid='"_qs + dokid + u"'"_qs)
                     .toInt());
        orders->close();
    });
    call(w, "VirNalog");
    QVERIFY(ran);
}

void tst_DokNalozi::windowClassesByName()
{
    for (const char *name : {"TDOKFINNALOG", "TDOKPDVNALOG"}) {
        const Result<Value> cls = callByName(u"DOKUMENT"_qs, QString::fromLatin1(name), {});
        QVERIFY2(cls.ok() && dynOf(*cls), name);
    }
    // A script makes the ledger order itself and fills its inputs.
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    const Result<Value> cls = callByName(u"DOKUMENT"_qs, u"TDOKFINNALOG"_qs, {});
    Value dlg;
    const Value args[] = {Value(), objectValue(w), Value(), Value(), Value(), false};
    QVERIFY(dynOf(*cls)->callMethod(u"New", args, dlg));
    auto *order = objectOf<TDokNalog>(dlg);
    QVERIFY(order);
    TType &inp = order->inpParam();
    inp.set(u"DokId", kReceipt);
    Value qry;
    QVERIFY(w->getMember(u"QryHdr", qry));
    inp.set(u"Query", TQuery::from(qry)->query());
    Value ignored;
    QVERIFY(order->callMethod(u"Create", {}, ignored));
    QCOMPARE(order->dsBdy()->rowCount(), 4);
    QCOMPARE(order->dsHdr()->rowCount(), 1);
    order->close();
}

QTEST_MAIN(tst_DokNalozi)
#include "tst_doknalozi.moc"
