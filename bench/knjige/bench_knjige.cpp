// Each book of a year, searched in its window, over 100,000 posted documents (ZPV_BENCH_ROWS
// when given): a third goods receipts into the shop, a third its day reports, a third
// wholesale invoices, each of two lines, posted in the year's books by the posting itself.
// The VAT book also for one month. Needs the test cluster (PG* variables) and its template
// database; without them it says so and runs nothing.

#include "modules/knjige/tavans.h"
#include "modules/knjige/tdnevnik.h"
#include "modules/knjige/tkepu.h"
#include "modules/knjige/tpdvknjige.h"
#include "modules/knjige/tpk1.h"

#include "bench/support/rows.h"
#include "bench/support/serverbench.h"
#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "db/tpgtable.h"
#include "gui/tdate.h"
#include "gui/tdslistbox.h"
#include "platform/globals.h"
#include "gui/arkon/ttype.h"

#include <benchmark/benchmark.h>

#include <QCheckBox>

using namespace zpv;
using namespace zpv::knjige;

namespace {

int documents()
{
    return bench::rowCount(100000);
}

// Documents of three kinds, their lines written in the transaction that writes them, then
// posted as the window's mass re-post posts them, in slices of 10,000, which writes their
// books. The lines are written as not yet posted, so the stock triggers do not post each
// document on its own first; then the documents are closed, as a year's documents are.
bool fill(bench::ServerBench &b)
{
    const int n = documents();
    if (!b.exec(QStringLiteral(
            "insert into dokument (kid, objekat, vd, vid, broj, dokid, datum, rac_datum, rac_broj, entitet, sifra, stt) "
            "select '001', case k when 2 then '001' else '002' end, case k when 0 then '100' when 1 then '252' else '200' end, "
            "case k when 2 then '2' else '1' end, lpad((500000 + g)::text, 6, '0'), "
            "case k when 2 then '001200' when 0 then '002100' else '002252' end || lpad((500000 + g)::text, 6, '0'), "
            "date '2025-01-01' + g %% 365, date '2025-01-01' + g %% 365, 'B-' || g, "
            "case k when 1 then 'N' else 'P' end, case k when 0 then '00001' when 2 then '00012' else '' end, 'N' "
            "from generate_series(1, %1) g cross join lateral (select g %% 3 as k) x;"
            "insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, tarifa, stopa, ulaz, izlaz, ncena, "
            "rabizn, pcena, osnovica, porez, stt) "
            "select d.kid, d.dokid, s, d.objekat, lpad((100 + s)::text, 6, '0'), case when d.vd = '100' then 'U' else 'I' end, "
            "d.vd, 1, 20, case when d.vd = '100' then 10 else 0 end, case when d.vd = '100' then 0 else 1 end, "
            "100, 0, 180, 150, 30, 'U' "
            "from dokument d cross join generate_series(1, 2) s where d.kid = '001' and d.broj >= '500001';").arg(n)))
        return false;
    for (int from = 1; from <= n; from += 10000)
        if (!b.exec(QStringLiteral("select count(*) from kontiranje_vise('001', array(select dokid::text from dokument "
                                   "where kid = '001' and broj between lpad((500000 + %1)::text, 6, '0') "
                                   "and lpad((500000 + %2)::text, 6, '0')));")
                        .arg(from)
                        .arg(std::min(n, from + 9999))))
            return false;
    // The year's documents closed, as the journal lists only closed ones; without the row
    // triggers, which would carry the status into every line one document at a time.
    if (!b.execAsSuperuser(QStringLiteral(
            "set session_replication_role = replica; "
            "update posl2025.dokument set stt = 'K' where kid = '001' and broj >= '500001'; "
            "reset session_replication_role;")))
        return false;
    return b.exec(QStringLiteral("analyze;"));
}

template<typename W>
W *window()
{
    static W *w = nullptr;
    if (!w) {
        w = new W(nullptr);
        w->show();
    }
    return w;
}

void BM_KepuYear(benchmark::State &state)
{
    auto *w = window<TKepu>();
    w->objects()->setData(Value(QStringLiteral("002")), false);
    w->from()->setData(Value(QDate(2025, 1, 1)));
    w->to()->setData(Value(QDate(2025, 12, 31)));
    for (auto _ : state)
        w->primeni();
    state.counters["rows"] = w->book().rowCount();
}

void BM_Pk1Year(benchmark::State &state)
{
    auto *w = window<TPk1>();
    w->from()->setData(Value(QDate(2025, 1, 1)));
    w->to()->setData(Value(QDate(2025, 12, 31)));
    for (auto _ : state)
        w->primeni();
    state.counters["rows"] = w->book().rowCount();
}

void BM_VatBook(benchmark::State &state)
{
    auto *w = window<TPdvKnjige>();
    w->types()->setData(Value(QStringLiteral("I")), false);
    w->from()->setData(Value(QDate(2025, state.range(0) == 12 ? 1 : 3, 1)));
    w->to()->setData(Value(QDate(2025, state.range(0) == 12 ? 12 : 3, 31)));
    for (auto _ : state)
        w->trazi();
    state.counters["rows"] = w->book().rowCount();
}

void BM_JournalYear(benchmark::State &state)
{
    auto *w = window<TDnevnik>();
    for (auto _ : state) {
        state.PauseTiming();
        w->findChild<QCheckBox *>()->setChecked(false);
        state.ResumeTiming();
        w->trazi();
    }
    state.counters["rows"] = w->documents().rowCount();
}

void BM_AdvancesYear(benchmark::State &state)
{
    auto *w = window<TAvans>();
    for (auto _ : state)
        w->trazi();
    state.counters["rows"] = w->advances().rowCount();
}

} // namespace

BENCHMARK(BM_KepuYear)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pk1Year)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VatBook)->Arg(12)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalYear)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdvancesYear)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    bench::ServerBench b(argc, argv, "bench_knjige");
    if (!b.open())
        return 0;
    b.logIn();
    PGSCHEMAADD(nullptr, QStringLiteral("root"));
    if (!fill(b))
        return b.fail("cannot fill the year");
    return b.run(argc, argv);
}
