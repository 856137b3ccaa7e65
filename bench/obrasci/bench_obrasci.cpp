// Building the three statements over a large ledger: the key expression and the condition of
// every account position run once for every account of the year, so a build costs accounts
// times positions evaluations. The year holds 5,000 accounts of four rows each (ZPV_BENCH_ROWS
// accounts when given) over every class; the statement's rows are replaced in one transaction.
// Needs the test cluster (PG* variables) and its template database; without them it says so
// and runs nothing.

#include "modules/obrasci/izrada.h"

#include "bench/support/serverbench.h"
#include "db/pgquery.h"

#include <benchmark/benchmark.h>

using namespace zpv;
using namespace zpv::obrasci;

namespace {

ScriptedModalService *g_modal = nullptr;

int accounts()
{
    return bench::rowCount(5000);
}

// Five-digit accounts spread over the classes, four rows each through the year; a statement
// document of each kind closing on the last day.
bool fill(bench::ServerBench &b)
{
    return b.exec(QStringLiteral(
        "insert into gknjiga (kid, dokid, konto, datum, rac_datum, dug, pot) "
        "select '001', '000900000001', lpad(((a * 7919) %% 80000)::text, 5, '0'), "
        "date '2025-01-01' + (r * 90), date '2025-01-01' + (r * 90), "
        "case when r %% 2 = 0 then 1000 + a %% 977 else 0 end, "
        "case when r %% 2 = 1 then 700 + a %% 613 else 0 end "
        "from generate_series(1, %1) a, generate_series(0, 3) r;"
        "insert into dokument (kid, objekat, vd, vid, broj, dokid, datum, rac_datum, stt) values "
        "('001', '000', '901', '0', '000001', '000901000001', '2025-12-31', '2025-12-31', 'U'), "
        "('001', '000', '902', '0', '000001', '000902000001', '2025-12-31', '2025-12-31', 'U'), "
        "('001', '000', '903', '0', '000001', '000903000001', '2025-12-31', '2025-12-31', 'U');"
        "analyze gknjiga;")
                      .arg(accounts()));
}

void run(benchmark::State &state, Vrsta v, const QString &dokId)
{
    for (auto _ : state) {
        g_modal->answer(1); // the closing message
        buildStatement(v, QStringLiteral("001"), dokId);
    }
    state.counters["accounts"] = accounts();
}

void BM_BalanceSheet(benchmark::State &state)
{
    run(state, Vrsta::BilansStanja, QStringLiteral("000901000001"));
}

void BM_IncomeStatement(benchmark::State &state)
{
    run(state, Vrsta::BilansUspeha, QStringLiteral("000902000001"));
}

void BM_Annex(benchmark::State &state)
{
    run(state, Vrsta::Aneks, QStringLiteral("000903000001"));
}

} // namespace

BENCHMARK(BM_BalanceSheet)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncomeStatement)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Annex)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    bench::ServerBench b(argc, argv, "bench_obrasci");
    g_modal = &b.modal();
    if (!b.open())
        return 0;
    b.logIn();
    if (!fill(b))
        return b.fail("cannot fill the ledger");
    return b.run(argc, argv);
}
