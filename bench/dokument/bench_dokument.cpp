// The document window on a large year: ZPV_BENCH_ROWS documents (100000 unless given) with
// twenty lines each, half goods receipts and half invoices of one object. Opening the window
// on a kind, the list filtered by a month with its footer totals, the list of the newest
// hundred, stepping through the documents, and the full-text search. Needs the test cluster
// (PG* variables) and its template database; without them it says so and runs nothing.

#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/tdokpretraga.h"

#include "bench/support/serverbench.h"
#include "db/tpgtable.h"
#include "gui/teditstring.h"
#include "gui2/tarrselect.h"
#include "gui2/tstrselect.h"
#include "gui/tdatepicker.h"

#include <benchmark/benchmark.h>

#include <QCheckBox>

using namespace zpv;
using zpv::dokument::TDokDokument;
using zpv::dokument::TDokPretraga;

namespace {

int documents()
{
    return bench::rowCount();
}

const TDokDokument::Input kReceipts{QStringLiteral("M"), QStringLiteral("001"),
                                    QStringLiteral("100"), QStringLiteral("2")};

TDokDokument *openWindow()
{
    auto *w = new TDokDokument(nullptr);
    w->create(kReceipts);
    w->initFilter();
    w->showFlt();
    w->trazi(QStringLiteral("*"));
    w->anchoring();
    return w;
}

template <typename T> T *named(QWidget *w, const char *name)
{
    return w->findChild<T *>(QString::fromLatin1(name));
}

void BM_OpenWindowOnKind(benchmark::State &state)
{
    for (auto _ : state) {
        TDokDokument *w = openWindow();
        delete w;
    }
}

// A month of receipts (about a twelfth of them) with the lines of the first and the totals.
void BM_ListOneMonth(benchmark::State &state)
{
    TDokDokument *w = openWindow();
    named<QCheckBox>(w, "ChkFltNalDatum")->setChecked(true);
    named<gui::TDatePicker>(w, "EdtFltNalDatOd")->setData(Value(QDate(2025, 3, 1)));
    named<gui::TDatePicker>(w, "EdtFltNalDatDo")->setData(Value(QDate(2025, 3, 31)));
    for (auto _ : state)
        w->trazi();
    state.counters["rows"] = w->dsHdr()->rowCount();
    delete w;
}

// The list as it opens with the limit ticked: the hundred first of the kind.
void BM_ListLimit100(benchmark::State &state)
{
    TDokDokument *w = openWindow();
    named<QCheckBox>(w, "ChkFltLimit")->setChecked(true);
    for (auto _ : state)
        w->trazi();
    state.counters["rows"] = w->dsHdr()->rowCount();
    delete w;
}

// One step to the next document: its header fields, lines and sums.
void BM_NextDocument(benchmark::State &state)
{
    TDokDokument *w = openWindow();
    named<QCheckBox>(w, "ChkFltLimit")->setChecked(true);
    named<modina2::TArrSelect>(w, "LstFltLimit")->select(Value(1000.0), true);
    w->trazi();
    w->showDok();
    for (auto _ : state) {
        w->navDn();
        if (w->dsHdr()->recNo() == w->dsHdr()->rowCount())
            w->navFirst();
    }
    delete w;
}

// The search window as DOKPRETRAGA opens it: its lists (years, places, the kinds the user may
// see among the firm's documents) and the first, empty search.
void BM_OpenSearchWindow(benchmark::State &state)
{
    for (auto _ : state) {
        auto *w = new TDokPretraga(nullptr);
        benchmark::DoNotOptimize(w->dataSet().rowCount());
        delete w;
    }
}

void search(benchmark::State &state, const QString &text)
{
    auto *w = new TDokPretraga(nullptr);
    w->textField()->setData(Value(text));
    for (auto _ : state)
        w->trazi();
    state.counters["rows"] = w->dataSet().rowCount();
    delete w;
}

void BM_FullTextOneInvoice(benchmark::State &state)
{
    search(state, QStringLiteral("UF-%1").arg(documents() / 3));
}

void BM_FullTextPartnerAndWord(benchmark::State &state)
{
    search(state, QStringLiteral("alfa i napomena%1").arg(8 * (1 + documents() / 7 % 124)));
}

// The documents first, taken into the statistics before their lines arrive: posting each
// of them looks its document up, and plans made for an empty year would scan every one.
QString fillDocuments()
{
    const int half = documents() / 2;
    // Dated from 1 January to 31 December: a document is refused outside its year.
    const QString days = QStringLiteral("date '2025-01-01' + ((g - 1) * 365 / %1)").arg(half);
    const QString fill = QStringLiteral(
        "insert into dokument (kid, objekat, vd, vid, broj, dokid, datum, entitet, sifra, "
        "rac_broj, rac_datum, stt, info) "
        "select '001', '001', v.vd, '2', lpad((b.n + g)::text, 6, '0'), "
        "'001' || v.vd || lpad((b.n + g)::text, 6, '0'), %2, 'P', "
        "(array['00001','00002','00003','00012','00013','00014','00015','00016'])[1 + g %% 8], "
        "'UF-' || (g + v.o), %2, 'U', 'Napomena' || (g %% 1000) "
        "from generate_series(1, %1) g cross join (values ('100', 0), ('200', %1)) v (vd, o) "
        // numbered after the demo documents, however many the demo files bring
        "cross join lateral (select coalesce(max(broj)::int, 0) as n from dokument "
        "where kid = '001' and objekat = '001' and vd = v.vd) b;");
    return fill.arg(half).arg(days);
}

// Twenty lines each.
QString fillLines()
{
    return QStringLiteral(
        "insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, tarifa, stopa, ulaz, "
        "izlaz, ncena, rabizn, pcena, osnovica, porez) "
        "select '001', d.dokid, s, '001', lpad((1 + (g * 31 + s) %% 500)::text, 6, '0'), "
        "case when d.vd = '100' then 'U' else 'I' end, d.vd, 1, 20, "
        "case when d.vd = '100' then s else 0 end, case when d.vd = '200' then s else 0 end, "
        "100 + s, 2, 150 + s, 125 + s, 25 "
        "from (select dokid, vd, substr(dokid, 7)::int as g from dokument "
        "where kid = '001' and objekat = '001' and vd in ('100', '200') and info like 'Napomena%%') d "
        "cross join generate_series(1, 20) s;");
}

// A third of the documents in "N", a third in "K", a third left in "U". Only the statuses: the
// lists read documents and lines, not what posting writes into the ledger and the stock, so the
// posting triggers are left out (posting has its own benchmark; thousands of documents posted
// in no order of date would re-value each item's later lines over and over).
QString setStatuses()
{
    const int half = documents() / 2;
    return QStringLiteral(
        "set session_replication_role = replica;"
        "update posl2025.dokument set stt = (array['U','N','K'])[1 + (substr(rac_broj, 4)::int "
        "- case when vd = '200' then %1 else 0 end) % 3] "
        "where kid = '001' and objekat = '001' and vd in ('100', '200') and info like 'Napomena%' "
        "and rac_broj like 'UF-%';"
        "reset session_replication_role;").arg(half);
}

} // namespace

BENCHMARK(BM_OpenWindowOnKind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListOneMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListLimit100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSearchWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullTextOneInvoice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullTextPartnerAndWord)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    bench::ServerBench b(argc, argv, "bench_dokument");
    if (!b.open())
        return 0;
    b.logIn();
    if (!b.exec(fillDocuments()) || !b.exec(fillLines()) || !b.execAsSuperuser(setStatuses()))
        return b.fail("cannot fill the year");
    return b.run(argc, argv);
}
