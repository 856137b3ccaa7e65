// The partner register over a large register on the real server: opening the window, a
// search by part of a name (few and many hits) and by tax number. ZPV_BENCH_ROWS sets the
// number of partners added (100000 unless given). Needs the test cluster (PG* variables) and
// its template database; without them it says so and runs nothing.

#include "bench/support/serverbench.h"
#include "db/pgwrite.h"
#include "db/tpgtable.h"
#include "gui/teditstring.h"
#include "modules/partneri/tpartneri.h"

#include <benchmark/benchmark.h>

using namespace zpv;
using namespace zpv::bench;
using namespace zpv::partneri;

namespace {

void BM_OpenRegister(benchmark::State &state)
{
    for (auto _ : state) {
        TPartneri w;
        w.create();
        benchmark::DoNotOptimize(w.partners()->rowCount());
    }
}

void search(benchmark::State &state, const QString &text)
{
    TPartneri w;
    w.create();
    int rows = 0;
    for (auto _ : state) {
        w.searchField()->setText(text);
        w.parTrazi();
        rows = w.partners()->rowCount();
    }
    state.counters["rows"] = rows;
}

// "827cc" is a fragment of a few generated names; "Šumadija" stands in a tenth of them.
void BM_SearchRarePartOfName(benchmark::State &state) { search(state, QStringLiteral("827cc")); }
void BM_SearchCommonPartWithoutAccents(benchmark::State &state)
{
    search(state, QStringLiteral("sumadij"));
}
void BM_SearchByTaxNumber(benchmark::State &state)
{
    search(state, QStringLiteral("100543217"));
}

} // namespace

BENCHMARK(BM_OpenRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchRarePartOfName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCommonPartWithoutAccents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByTaxNumber)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    ServerBench b(argc, argv, "bench_partneri");
    if (!b.open())
        return 0;
    // Names of a few words (one in ten with "Šumadija"), some letters of a hash, tax and
    // registration numbers with their check digits (the server refuses others); codes "A0001"..
    // beside the numeric ones (five digits cannot number 100,000 partners).
    const QString fill =
        QStringLiteral(
            "set search_path to public, root, funkcije;"
            "insert into partneri (sifra, naziv, pib, mb, mesto, tip) "
            "select chr(65 + g / 10000) || lpad((g %% 10000)::text, 4, '0'), ((array['Šumadija', "
            "'Morava', 'Zlatar', 'Đerdap', 'Čačak', 'Ibar', 'Drina', "
            "'Kosmaj', 'Rudnik', 'Tara'])[g %% 10 + 1] || ' ' || substr(md5(g::text), 1, 6) || "
            "' d.o.o.')::char(20), "
            "b.pib || (select c::text from generate_series(0, 9) c "
            "where funkcije.pib_ispravan(b.pib || c) limit 1), "
            "b.mb || ((11 - (select sum(u.w * substr(b.mb, u.i::int, 1)::int) "
            "from unnest(array[2, 7, 6, 5, 4, 3, 2]) with ordinality u (w, i)) %% 11) %% 11 %% "
            "10), "
            "'Beograd', 'P' "
            "from generate_series(1, %1) g, "
            "lateral (select (10000000 + g)::text as pib, lpad(g::text, 7, '0') as mb) b;"
            "analyze partneri;")
            .arg(rowCount());
    if (!b.exec(fill) || !PGSCHEMAADD(nullptr, QStringLiteral("root")))
        return b.fail("cannot fill the register");
    return b.run(argc, argv);
}
