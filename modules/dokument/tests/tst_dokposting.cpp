// Posting, reversing and cloning from the document window as a user does: a goods receipt and
// an incoming invoice entered through the kinds' forms, corrected, moved U -> N -> K, posted,
// reversed, cloned and deleted, with the ledger and VAT rows checked on the server; the mass
// methods on marked rows; a second workstation changing the document meanwhile; a fault in
// the middle of a re-post or a delete leaving everything as it was.
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/testsupport/dokumenttest.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/ttype.h"
#include "gui2/tdialogedit.h"
#include "platform/globals.h"
#include "platform/modalservice.h"

#include <QPainter>

using namespace zpv;
using namespace zpv::test;
using zpv::dokument::TDokDokument;

namespace {

// The ledger rows of a document: "konto:debit:credit", and whether they balance.
QString ledger(const QString &dokid)
{
    return scalar(u"select string_agg(konto || ':' || dug || ':' || pot, ',' order by dokstav) || "
                  "case when sum(dug) = sum(pot) then ' =' else ' !=' end from gknjiga "
                  "where kid='001' and dokid='%1'"_qs.arg(dokid));
}

QString vat(const QString &dokid)
{
    return scalar(u"select string_agg(tip || ':' || tarifa || ':' || osnovica || ':' || porez, ',' "
                  "order by tarifa) from pdvnalog where kid='001' and dokid='%1'"_qs.arg(dokid));
}

// Everything a document has on the server, to see that a failure changed nothing.
QString snapshot()
{
    return scalar(u"select md5(string_agg(t, ',' order by t)) from (select concat_ws('|', 'g', dokid, dokstav, "
                  "konto, dug, pot, stt) t from gknjiga union all select concat_ws('|', 'p', dokid, tip, tarifa, "
                  "osnovica, porez) from pdvnalog union all select concat_ws('|', 'd', dokid, stt, dug, pot) "
                  "from dokument union all select concat_ws('|', 'r', dokid, dokstav, ulaz, izlaz) from rpromet "
                  "union all select concat_ws('|', 'l', magacin, sifra, stanje, rez_stanje) from lager) x"_qs);
}

const TDokDokument::Input kReceipts{u"M"_qs, u"001"_qs, u"100"_qs, u"2"_qs};
const TDokDokument::Input kInvoices{u"F"_qs, u"000"_qs, u"120"_qs, u"0"_qs};
const TDokDokument::Input kAdvances{u"F"_qs, u"000"_qs, u"226"_qs, u"0"_qs};

} // namespace

class tst_DokPosting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void nothingWithoutDocuments();
    void goodsReceiptAsUser();
    void incomingInvoiceAsUser();
    void advanceCorrectionKeepsItsSign();
    void priceChangeFromTheStockPrice();
    void massRepost();
    void massReversal();
    void faultInMassRepostChangesNothing();
    void faultInDeleteChangesNothing();
    void otherWorkstation();

private:
    TDokDokument *open(const TDokDokument::Input &kind, bool search = true);
    // Runs a method with the answers given, in order; returns the texts of the boxes shown.
    QStringList run(TDokDokument *w, const char *method, const QList<int> &answers);
    void mark(TDokDokument *w, const QStringList &numbers);
    void status(TDokDokument *w, int steps);

    std::unique_ptr<TestDatabase> m_db;
    ScriptedModalService m_modal;
};

// Every case has a database of its own, fresh from the demo rows.
void tst_DokPosting::init()
{
    m_db.reset();
    m_db = std::make_unique<TestDatabase>();
    QVERIFY2(m_db->open(), qPrintable(m_db->error()));
    QVERIFY2(m_db->allowScratchTables(), qPrintable(m_db->error())); // injected faults
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    startScript(m_modal);
}

void tst_DokPosting::cleanup()
{
    finishCase(m_modal);
}

TDokDokument *tst_DokPosting::open(const TDokDokument::Input &kind, bool search)
{
    auto *w = new TDokDokument(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->create(kind);
    if (w->definitionError())
        return nullptr;
    w->initFilter();
    w->showFlt();
    if (search)
        w->trazi();
    w->show();
    return w;
}

QStringList tst_DokPosting::run(TDokDokument *w, const char *method, const QList<int> &answers)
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

void tst_DokPosting::mark(TDokDokument *w, const QStringList &numbers)
{
    TPgTable *ds = w->dsHdr();
    const int at = ds->recNo();
    for (int r = 1; r <= ds->rowCount(); ++r) {
        ds->goTo(r);
        ds->set(u"sel"_qs, Value(numbers.contains(ds->get(Value(u"Broj"_qs)).text().trimmed())));
    }
    ds->goTo(at);
}

void tst_DokPosting::status(TDokDokument *w, int steps)
{
    for (int i = 0; i < steps; ++i)
        run(w, "Stt", {1});
}

void tst_DokPosting::nothingWithoutDocuments()
{
    // Before the first search, and with a list that found nothing, the six do nothing.
    for (bool search : {false, true}) {
        TDokDokument *w = open(kReceipts, false);
        QVERIFY(w);
        if (search)
            w->filterOneDocument(u"001100999999"_qs);
        for (const char *m : {"ReKont", "ReKontMass", "Storno", "StornoMass", "Klon", "Ispravka"})
            QCOMPARE(run(w, m, {}), QStringList());
        w->close();
    }
}

void tst_DokPosting::goodsReceiptAsUser()
{
    TDokDokument *w = open(kReceipts);
    QVERIFY(w);
    answerDialog(m_modal, {{u"strPartner"_qs, u"00002"_qs}, {u"strRacun"_qs, u"R-77/25"_qs},
                           {u"strNapomena"_qs, u"Prijem za knjiženje"_qs}});
    call(w, "HdrUnos");
    const QString id = w->dokId();
    QCOMPARE(id, u"001100000004"_qs);
    answerDialog(m_modal, {{u"selArtikal"_qs, u"000105"_qs},
                           {u"numKolicina"_qs, u"10"_qs},
                           {u"numCena"_qs, u"100"_qs},
                           {u"numProdajna"_qs, u"180"_qs}});
    call(w, "BdyUnos");
    answerDialog(m_modal,
                 {{u"selArtikal"_qs, u"000006"_qs},
                  {u"numKolicina"_qs, u"5"_qs},
                  {u"numCena"_qs, u"40"_qs},
                  {u"numProdajna"_qs, u"55"_qs}},
                 true, [w](modina2::TDialogEdit *dlg) {
                     saveScreenshot(w, u"prijem_robe_unos_stavke"_qs, dlg);
                 });
    call(w, "BdyUnos");
    // The first line corrected: 12 pieces.
    w->dsBdy()->goTo(1);
    answerDialog(m_modal, {{u"numKolicina"_qs, u"12"_qs}});
    call(w, "BdyIspr");
    QCOMPARE(scalar(u"select rez_ulaz - coalesce(knj_ulaz, 0) from lager where kid='001' and magacin='001' "
                    "and sifra='000105'"_qs),
             u"52"_qs);

    // In entry it is not posted.
    QCOMPARE(run(w, "ReKont", {1}), QStringList{u"ReKontiranje dokumenta nije dozvoljeno u ovom statusu !"_qs});
    QCOMPARE(ledger(id), QString());
    status(w, 1);
    // The status step posted it, the VAT per tariff (1,200.00 at 20 % and 200.00 at 10 %); "No"
    // leaves its rows, "Yes" writes the same again.
    const QString posted = u"13200:1400.00:0.00,27000:240.00:0.00,27000:20.00:0.00,43500:0.00:1660.00 ="_qs;
    QCOMPARE(ledger(id), posted);
    QCOMPARE(run(w, "ReKont", {2}), QStringList{u"ReKontirati dokument ?"_qs});
    QCOMPARE(ledger(id), posted);
    QCOMPARE(run(w, "ReKont", {1, 1}), (QStringList{u"ReKontirati dokument ?"_qs, u"Dokument uspesno rekontiran."_qs}));
    QCOMPARE(ledger(id), posted);
    QCOMPARE(vat(id), u"U:1:1200.00:240.00,U:2:200.00:20.00"_qs);
    status(w, 1);
    QCOMPARE(run(w, "ReKont", {1, 1}).last(), u"Dokument uspesno rekontiran."_qs);
    QCOMPARE(scalar(u"select string_agg(distinct stt, '') from gknjiga where dokid='%1'"_qs.arg(id)), u"K"_qs);

    // Reversed: declined first, then done.
    const int rows = w->dsHdr()->rowCount();
    QCOMPARE(run(w, "Storno", {1}), QStringList{u"Stornirati dokument 001-100-000004 ?"_qs});
    QCOMPARE(scalar(u"select count(*) from dokument where lnk_dokid='%1'"_qs.arg(id)), u"0"_qs);
    QCOMPARE(run(w, "Storno", {2, 1}).last(),
             u"Dokument 001-100-000004 uspesno storniran pod brojem 001-100-000005."_qs);
    QCOMPARE(ledger(u"001100000005"_qs),
             u"13200:-1400.00:0.00,27000:-240.00:0.00,27000:-20.00:0.00,43500:0.00:-1660.00 ="_qs);
    QCOMPARE(scalar(u"select concat_ws('|', stt, oblik, lnk_dokid) from dokument where dokid='001100000005'"_qs),
             u"K|S|%1"_qs.arg(id));
    QCOMPARE(scalar(u"select knj_stanje from lager where kid='001' and magacin='001' and sifra='000105'"_qs), u"0"_qs);
    // The list still shows the document as it was read; a second reversal is refused.
    QCOMPARE(w->dsHdr()->rowCount(), rows);
    QCOMPARE(run(w, "Storno", {2, 1}).last(), u"Operacija Storna dokumenta nije uspela.\r\n\r\n"_qs);

    // Cloned in "K": the copy is in entry and the list is unchanged until the next search.
    QCOMPARE(run(w, "Klon", {2, 1}),
             (QStringList{u"Klonirati dokument 001-100-000004 ?"_qs,
                          u"Dokument 001-100-000004 uspesno kloniran pod brojem 001-100-000006."_qs}));
    QCOMPARE(w->dsHdr()->rowCount(), rows);
    QCOMPARE(scalar(u"select stt || '|' || (select count(*) from rpromet where dokid='001100000006') from dokument "
                    "where dokid='001100000006'"_qs),
             u"U|2"_qs);

    // The copy is deleted with its lines, its price rows and its unbooked stock.
    w->initFilter();
    w->trazi(u"001100000006"_qs);
    QCOMPARE(w->dsHdr()->get(Value(u"DokId"_qs)).text(), u"001100000006"_qs);
    QCOMPARE(run(w, "HdrBris", {2}), QStringList{u"Obrisati dokument 001-100-000006 ?"_qs});
    for (const char *table : {"dokument", "rpromet", "cpromet", "gknjiga", "pdvnalog"})
        QCOMPARE(scalar(u"select count(*) from %1 where dokid='001100000006'"_qs.arg(QLatin1String(table))), u"0"_qs);
    QCOMPARE(scalar(u"select rez_ulaz from lager where kid='001' and magacin='001' and sifra='000105'"_qs), u"40"_qs);
    QCOMPARE(run(w, "Ispravka", {}), QStringList());
}

// An advance invoice carries the amount as typed; a deduction document (attached to the invoice
// that takes the advance up) carries it negated. A correction goes by the same rule: the dialog
// shows the amount as it was typed, and the amount typed (or left) is stored by the document's
// rule, its base and VAT at the line's rate taken out again.
void tst_DokPosting::advanceCorrectionKeepsItsSign()
{
    struct Case
    {
        const char *name;
        QString veza;
        QString entered, kept, corrected;
    };
    const Case cases[] = {
        {"advance invoice", QString(), u"1200.00|1000.00|200.00"_qs, u"1200.00|1000.00|200.00"_qs,
         u"1500.00|1250.00|250.00"_qs},
        {"deduction", u"001200000004"_qs, u"-1200.00|-1000.00|-200.00"_qs,
         u"-1200.00|-1000.00|-200.00"_qs, u"-1500.00|-1250.00|-250.00"_qs},
    };
    for (const Case &c : cases) {
        TDokDokument *w = open(kAdvances);
        QVERIFY(w);
        answerDialog(m_modal, {{u"strPartner"_qs, u"00012"_qs},
                               {u"strVeza"_qs, c.veza},
                               {u"strNapomena"_qs, u"Avans za april"_qs}});
        call(w, "HdrUnos");
        const QString id = w->dokId();
        QCOMPARE(id.left(6), u"000226"_qs);
        QCOMPARE(scalar(u"select btrim(lnk_dokid) from dokument where dokid='%1'"_qs.arg(id)),
                 c.veza);
        answerDialog(m_modal, {{u"selKonto"_qs, u"43000"_qs},
                               {u"strNapomena"_qs, u"Avans"_qs},
                               {u"numTarifa"_qs, u"1"_qs},
                               {u"numIznos"_qs, u"1200"_qs}});
        call(w, "BdyUnos");
        const QString line =
            u"select concat_ws('|', dug, osnovica, pdv) from fpromet where dokid='%1'"_qs.arg(id);
        QVERIFY2(scalar(line) == c.entered, c.name);
        w->dsBdy()->goTo(1);
        // left as shown: the same amount
        answerDialog(m_modal, {}, true, [](modina2::TDialogEdit *d) {
            QCOMPARE(fieldText(d, u"numIznos"_qs).trimmed(), u"1,200.00"_qs);
        });
        call(w, "BdyIspr");
        QVERIFY2(scalar(line) == c.kept, c.name);
        // typed as on entry: 1,500.00 with VAT 20 % in it is 1,250.00 + 250.00
        answerDialog(m_modal, {{u"numIznos"_qs, u"1500"_qs}});
        call(w, "BdyIspr");
        QVERIFY2(scalar(line) == c.corrected, qPrintable(scalar(line)));
        w->close();
    }
}

void tst_DokPosting::incomingInvoiceAsUser()
{
    TDokDokument *w = open(kInvoices);
    QVERIFY(w);
    answerDialog(m_modal, {{u"strPartner"_qs, u"00015"_qs}, {u"strRacun"_qs, u"R-80/2025"_qs},
                           {u"strNapomena"_qs, u"Zakup za februar"_qs}});
    call(w, "HdrUnos");
    const QString id = w->dokId();
    QCOMPARE(id, u"000120000004"_qs);
    answerDialog(m_modal, {{u"selKonto"_qs, u"53300"_qs},
                           {u"strNapomena"_qs, u"Zakup"_qs},
                           {u"numTarifa"_qs, u"1"_qs},
                           {u"numIznos"_qs, u"1200"_qs}});
    call(w, "BdyUnos");
    answerDialog(m_modal, {{u"selKonto"_qs, u"53100"_qs},
                           {u"strNapomena"_qs, u"Telefon"_qs},
                           {u"numTarifa"_qs, u"1"_qs},
                           {u"numIznos"_qs, u"600"_qs}});
    call(w, "BdyUnos");
    w->dsBdy()->goTo(1);
    // The correction takes base and VAT out of the new amount again.
    answerDialog(m_modal, {{u"selKonto"_qs, u"53900"_qs}, {u"numIznos"_qs, u"1440"_qs}});
    call(w, "BdyIspr");
    status(w, 2);
    QCOMPARE(scalar(u"select stt from dokument where dokid='%1'"_qs.arg(id)), u"K"_qs);
    QCOMPARE(run(w, "ReKont", {1, 1}).last(), u"Dokument uspesno rekontiran."_qs);
    QCOMPARE(ledger(id),
             u"53100:500.00:0.00,53900:1200.00:0.00,27000:340.00:0.00,43500:0.00:2040.00 ="_qs);
    QCOMPARE(vat(id), u"U:1:1700.00:340.00"_qs);
    QCOMPARE(run(w, "Storno", {2, 1}).last(),
             u"Dokument 000-120-000004 uspesno storniran pod brojem 000-120-000005."_qs);
    QCOMPARE(ledger(u"000120000005"_qs),
             u"53100:-500.00:0.00,53900:-1200.00:0.00,27000:-340.00:0.00,43500:0.00:-2040.00 ="_qs);
    QCOMPARE(vat(u"000120000005"_qs), u"U:1:-1700.00:-340.00"_qs);
    QCOMPARE(run(w, "Klon", {2, 1}).last(),
             u"Dokument 000-120-000004 uspesno kloniran pod brojem 000-120-000006."_qs);
    QCOMPARE(scalar(u"select string_agg(konto || ':' || dug, ',' order by dokstav) from fpromet "
                    "where dokid='000120000006'"_qs),
             u"53900:1440.00,53100:600.00"_qs);
    // Declining the copy makes none.
    QCOMPARE(run(w, "Klon", {1}).size(), 1);
    QCOMPARE(scalar(u"select count(*) from dokument where vd='120'"_qs), u"6"_qs);
}

// A shop the user opens himself (the object form's accounts for a shop), stocked by a receipt
// of 25 pieces of cheese at the selling price 600.00 posted to "N": the stock keeps that price.
// A price change to 650.00 with the old price left empty is proposed the stock's 600.00 once
// the item is chosen, stores it, and posts 25 x (650.00 - 600.00) = 1,250.00 on the shop's
// stock, of which the VAT at 20 % is 1,250 x 20 / 120 = 208.33 and the margin 1,041.67; an old
// price typed that is not the stock's is refused.
void tst_DokPosting::priceChangeFromTheStockPrice()
{
    QVERIFY(exec(u"insert into magacini (klijent, sifra, naziv, adresa, mesto, vrsta, oj, tip_u, "
                 u"konto, kto_poreza, "
                 u"kto_razlike, kto_prihoda, kto_rashoda, maska, status) values ('001', '009', "
                 u"'Prodavnica Centar', "
                 u"'Knez Mihailova 1', 'Beograd', '1', '020', 'T', '13400', '13440', '13490', "
                 u"'60200', '50100', "
                 u"'000001', true)"_qs));
    TDokDokument *r = open({u"M"_qs, u"009"_qs, u"100"_qs, u"1"_qs});
    QVERIFY(r);
    answerDialog(m_modal, {{u"strPartner"_qs, u"00001"_qs}, {u"strRacun"_qs, u"S-25/25"_qs}});
    call(r, "HdrUnos");
    const QString receipt = r->dokId();
    QCOMPARE(receipt, u"009100000001"_qs);
    answerDialog(m_modal, {{u"selArtikal"_qs, u"000003"_qs},
                           {u"numKolicina"_qs, u"25"_qs},
                           {u"numCena"_qs, u"400"_qs},
                           {u"numProdajna"_qs, u"600"_qs}});
    call(r, "BdyUnos");
    status(r, 1);
    QCOMPARE(scalar(u"select stt from dokument where dokid='%1'"_qs.arg(receipt)), u"N"_qs);
    const QString stock =
        u"select cena || '|' || stanje from lager where kid='001' and magacin='009' and sifra='000003'"_qs;
    QCOMPARE(scalar(stock), u"600.00|25.000"_qs);
    r->close();

    TDokDokument *w = open({u"M"_qs, u"009"_qs, u"260"_qs, u"1"_qs});
    QVERIFY(w);
    answerDialog(m_modal, {{u"strNapomena"_qs, u"Nova cena sira"_qs}});
    call(w, "HdrUnos");
    const QString id = w->dokId();
    QCOMPARE(id, u"009260000001"_qs);
    QString proposed;
    answerDialog(m_modal, {}, true, [&proposed, w](modina2::TDialogEdit *dlg) {
        typeInto(dlg, {{u"selArtikal"_qs, u"000003"_qs}});
        // The next field takes the focus: the old price is the stock's.
        dlg->control(dlg->idByItem(Value(u"numProdajna"_qs)))->setFocus();
        QCoreApplication::processEvents();
        proposed = fieldText(dlg, u"numCena"_qs).trimmed();
        saveScreenshot(w, u"nivelacija_stara_cena"_qs, dlg);
        typeInto(dlg, {{u"numProdajna"_qs, u"650"_qs}});
        dlg->setData(Value(u"numCena"_qs), Value(0.0)); // and left empty after all
    });
    call(w, "BdyUnos");
    QCOMPARE(proposed, u"600.00"_qs);
    QCOMPARE(scalar(u"select trzisna || '|' || planska from cpromet where dokid='%1'"_qs.arg(id)),
             u"650.00|600.00"_qs);
    // Another old price is refused with the stock's named.
    const qsizetype seen = m_modal.seen().size();
    answerDialog(m_modal, {{u"selArtikal"_qs, u"000003"_qs},
                           {u"numProdajna"_qs, u"700"_qs},
                           {u"numCena"_qs, u"620"_qs}});
    m_modal.answer(1); // the line not stored, with the server's words: one box
    call(w, "BdyUnos");
    QStringList said;
    for (qsizetype i = seen; i < m_modal.seen().size(); ++i)
        if (m_modal.seen().at(i).kind == ModalRequest::Kind::MessageBox)
            said << m_modal.seen().at(i).text;
    QVERIFY2(said.size() == 1, qPrintable(said.join(u"\n----\n")));
    QVERIFY2(said.join(u'\n').contains(
                 u"Stara cena 620.00 artikla 010003 nije cena zaliha objekta 009"_qs),
             qPrintable(said.join(u'\n')));
    QCOMPARE(scalar(u"select count(*) from cpromet where dokid='%1'"_qs.arg(id)), u"1"_qs);
    status(w, 1);
    QCOMPARE(ledger(id), u"13400:1250.00:0.00,13490:0.00:1041.67,13440:0.00:208.33 ="_qs);
    QCOMPARE(
        scalar(
            u"select kolicina || '|' || iznos || '|' || porez from cpromet_stanje where dokid='%1'"_qs
                .arg(id)),
        u"25.000|1250.00|208.33"_qs);
    QCOMPARE(scalar(stock), u"650.00|25.000"_qs);
    w->close();
}

void tst_DokPosting::massRepost()
{
    TDokDokument *w = open(kReceipts);
    QVERIFY(w);
    QVERIFY(exec(u"delete from gknjiga where dokid like '001100%'"_qs));
    w->dsHdr()->goTo(2);
    mark(w, {u"000001"_qs, u"000002"_qs, u"000003"_qs});
    QCOMPARE(run(w, "ReKontMass", {1, 1}),
             (QStringList{u"ReKontirati odabrana dokumenta ?"_qs, u"Ukupno ReKontirano 2 dokumenata."_qs}));
    QCOMPARE(w->dsHdr()->recNo(), 2);
    QCOMPARE(scalar(u"select string_agg(distinct dokid, ',') from gknjiga where dokid like '001100%'"_qs),
             u"001100000001,001100000002"_qs);
    // The marks stay.
    TPgTable *ds = w->dsHdr();
    for (int r = 1; r <= ds->rowCount(); ++r)
        QVERIFY(ds->cell(r, ds->colPos(u"sel"_qs)).logical());
    // Only the one in entry marked: nothing to post.
    mark(w, {u"000003"_qs});
    QCOMPARE(run(w, "ReKontMass", {1}), QStringList{u"Nema odabranih dokumenata za ReKontiranje !"_qs});
    // Declined: nothing posted.
    QVERIFY(exec(u"delete from gknjiga where dokid like '001100%'"_qs));
    mark(w, {u"000002"_qs});
    QCOMPARE(run(w, "ReKontMass", {2}).size(), 1);
    QCOMPARE(ledger(u"001100000002"_qs), QString());
}

void tst_DokPosting::massReversal()
{
    QVERIFY(exec(u"update dokument set stt='K' where dokid='001100000002'"_qs));
    TDokDokument *w = open(kReceipts);
    QVERIFY(w);
    w->dsHdr()->goTo(3);
    mark(w, {u"000001"_qs, u"000002"_qs, u"000003"_qs});
    QCOMPARE(run(w, "StornoMass", {1}), QStringList{u"Stornirati listu od 2 dokumenata ?"_qs});
    QCOMPARE(scalar(u"select count(*) from dokument where oblik='S'"_qs), u"0"_qs);
    // The first was reversed meanwhile: its failure is said, the second is reversed.
    QCOMPARE(scalar(u"select dokument_storno('001', '001100000001', NULL)"_qs), u"001100000004"_qs);
    QCOMPARE(run(w, "StornoMass", {2, 1, 1}),
             (QStringList{u"Stornirati listu od 2 dokumenata ?"_qs,
                          u"Operacija storna dokumenta 001-100-000001 neuspesna."_qs,
                          u"Operacija storniranja uspesno izvedena nad 1 dokumenata."_qs}));
    QCOMPARE(scalar(u"select lnk_dokid from dokument where dokid='001100000005'"_qs), u"001100000002"_qs);
    QCOMPARE(w->dsHdr()->recNo(), 3);
    mark(w, {u"000003"_qs});
    QCOMPARE(run(w, "StornoMass", {1}), QStringList{u"Nema dokumenata za storniranje."_qs});
    // A single one not in "K" is refused before any question.
    QCOMPARE(run(w, "Storno", {1}), QStringList{u"Operacija Storna je moguća samo u 'K' statusu dokumenta."_qs});
}

void tst_DokPosting::faultInMassRepostChangesNothing()
{
    QVERIFY(exec(u"update gknjiga set dug = dug + 1, pot = pot + 1 where dokid like '001100%'"_qs));
    TDokDokument *w = open(kReceipts);
    QVERIFY(w);
    const QString before = snapshot();
    // The second document's postings fail half-way.
    QVERIFY(exec(u"create function pg_temp.kvar() returns trigger language plpgsql as $$ begin "
                 "if new.dokid = '001100000002' and new.dokstav = 2 then raise exception 'kvar u knjiženju'; "
                 "end if; return new; end $$; create trigger kvar before insert on gknjiga for each row "
                 "execute function pg_temp.kvar()"_qs));
    mark(w, {u"000001"_qs, u"000002"_qs});
    const QStringList texts = run(w, "ReKontMass", {1, 1, 1});
    QCOMPARE(texts.size(), 3);
    QVERIFY2(texts.at(1).contains(u"kvar u knjiženju"_qs), qPrintable(texts.at(1)));
    QVERIFY2(texts.at(2).startsWith(u"Operacija ReKontiranja nije uspela.\r\n\r\n"_qs)
                 && texts.at(2).contains(u"kvar u knjiženju"_qs),
             qPrintable(texts.at(2)));
    QVERIFY(exec(u"select zpv_test_ddl('drop trigger kvar on gknjiga')"_qs));
    QCOMPARE(snapshot(), before);
}

void tst_DokPosting::faultInDeleteChangesNothing()
{
    // Receipt 2 ("N") has its postings; their removal fails when the VAT rows go.
    TDokDokument *w = open(kReceipts);
    QVERIFY(w);
    QVERIFY(!ledger(u"001100000002"_qs).isEmpty());
    const QString before = snapshot();
    QVERIFY(exec(u"create function pg_temp.kvar() returns trigger language plpgsql as $$ begin "
                 "raise exception 'kvar u brisanju'; end $$; create trigger kvar before delete on pdvnalog "
                 "for each row execute function pg_temp.kvar()"_qs));
    w->dsHdr()->goTo(2);
    const QStringList texts = run(w, "HdrBris", {2, 1, 1});
    QCOMPARE(texts.last(), u"Neuspesno brisanje dokumenta."_qs);
    QVERIFY(exec(u"select zpv_test_ddl('drop trigger kvar on pdvnalog')"_qs));
    QCOMPARE(snapshot(), before);
}

void tst_DokPosting::otherWorkstation()
{
    // Two workstations show the same new document in entry.
    TDokDokument *a = open(kReceipts);
    QVERIFY(a);
    answerDialog(m_modal, {{u"strPartner"_qs, u"00002"_qs}, {u"strNapomena"_qs, u"Dve stanice"_qs}});
    call(a, "HdrUnos");
    const QString id = a->dokId();
    TDokDokument *b = open(kReceipts);
    QVERIFY(b);
    b->initFilter();
    b->trazi(id);
    QCOMPARE(b->dsHdr()->get(Value(u"Stt"_qs)).text(), u"U"_qs);
    status(a, 1);
    // The second one's step from "U" is a conflict, not an overwrite.
    QCOMPARE(run(b, "Stt", {1, 1}).last(),
             u"Dokument je u međuvremenu promenjen na drugoj radnoj stanici: status je sada <N>."_qs);
    QCOMPARE(scalar(u"select stt from dokument where dokid='%1'"_qs.arg(id)), u"N"_qs);
    // Deleted on another connection: posting it finds nothing and says so.
    auto other = m_db->connectAgain();
    QVERIFY(other);
    QVERIFY(other->exec(u"set search_path to public, root, funkcije, posl2025; delete from dokument "
                        "where kid='001' and dokid='%1'"_qs.arg(id), false).ok);
    QCOMPARE(run(b, "ReKont", {1, 1}),
             (QStringList{u"ReKontirati dokument ?"_qs, u"Operacija ReKontiranja nije uspela.\r\n\r\n"_qs}));
}

QTEST_MAIN(tst_DokPosting)
#include "tst_dokposting.moc"
