// What one document's status step costs as the year fills: a wholesale invoice of ten lines
// taken from "U" to "N" (which posts it) through the status step the window calls, then posted
// again as the window's re-post does, in a year of 2,000 documents and then of 100,000 (scaled
// by ZPV_BENCH_ROWS / 100,000 when given). The day's invoice is dated after the year's
// documents, as a day's work is; the back-dated one (15 June) values again the later movements
// of its items and posts again the documents whose values in cents that changes. The year's
// documents are goods receipts into the shop and the warehouse (at prices that vary), shop day
// reports and the warehouse's wholesale invoices, of two lines each over the demo's catalogue,
// posted as the mass re-post posts them. The step should cost what the document holds, not what the
// year holds. Needs the test cluster (PG* variables) and its template database; without them it
// says so and runs nothing.

#include "bench/support/rows.h"
#include "bench/support/serverbench.h"
#include "db/pgquery.h"
#include "db/pgwrite.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

using namespace zpv;

namespace {

bench::ServerBench *g_bench = nullptr;
int g_filled = 0; // documents of the year so far
int g_next = 0;   // numbers of the stepped invoices

int scaled(int n)
{
    return std::max(1, int(qint64(n) * bench::rowCount(100000) / 100000));
}

// Documents from + 1 .. to of the three kinds, posted in slices of 10,000.
bool grow(int from, int to)
{
    if (to <= from)
        return true;
    if (!g_bench->exec(
            QStringLiteral(
                "insert into dokument (kid, objekat, vd, vid, broj, dokid, datum, rac_datum, "
                "rac_broj, entitet, sifra, "
                "stt) "
                "select '001', case when k in (2, 3) then '001' else '002' end, case k when 1 then "
                "'252' when 2 then '200' "
                "else '100' end, case when k in (2, 3) then '2' else '1' end, lpad((500000 + "
                "g)::text, 6, '0'), "
                "case k when 2 then '001200' when 3 then '001100' when 0 then '002100' else "
                "'002252' end "
                "|| lpad((500000 + g)::text, 6, '0'), "
                "date '2025-01-01' + g %% 365, date '2025-01-01' + g %% 365, 'B-' || g, "
                "case k when 1 then 'N' else 'P' end, case k when 2 then '00012' when 1 then '' "
                "else '00001' end, 'N' "
                "from generate_series(%1, %2) g cross join lateral (select g %% 4 as k) x;"
                "insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, tarifa, stopa, "
                "ulaz, izlaz, ncena, "
                "rabizn, pcena, osnovica, porez, stt) "
                "select d.kid, d.dokid, s, d.objekat, lpad((1 + (d.broj::int * 2 + s) %% "
                "460)::text, 6, '0'), "
                "case when d.vd = '100' then 'U' "
                "else 'I' end, d.vd, 1, 20, case when d.vd = '100' then 10 else 0 end, case when "
                "d.vd = '100' then 0 "
                "else 1 end, 100 + (d.broj::int %% 7), 0, 180, 150, 30, 'U' "
                "from dokument d cross join generate_series(1, 2) s where d.kid = '001' "
                "and d.broj between lpad((500000 + %1)::text, 6, '0') and lpad((500000 + "
                "%2)::text, 6, '0');")
                .arg(from + 1)
                .arg(to)))
        return false;
    for (int a = from + 1; a <= to; a += 10000)
        if (!g_bench->exec(
                QStringLiteral(
                    "select count(*) from kontiranje_vise('001', array(select dokid::text from "
                    "dokument where kid = '001' and broj between lpad((500000 + %1)::text, 6, "
                    "'0') and lpad((500000 + %2)::text, 6, '0')));")
                    .arg(a)
                    .arg(std::min(to, a + 9999))))
            return false;
    return g_bench->analyze();
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A wholesale invoice of ten lines in "U", numbered apart from the year's documents.
QString newInvoice(bool backDated)
{
    const QString broj = QString::number(900000 + ++g_next);
    QString dokid = QStringLiteral("001200") + broj;
    PGEXEC(
        nullptr,
        Value(
            QStringLiteral(
                "insert into dokument (kid, objekat, vd, vid, broj, dokid, datum, rac_datum, "
                "rac_broj, entitet, sifra) values ('001', '001', '200', '2', '%1', '%2', "
                "'%3', '%3', 'S-%1', 'P', '00012');"
                "insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, tarifa, stopa, "
                "ulaz, izlaz, ncena, rabizn, pcena, osnovica, porez) "
                "select '001', '%2', s, '001', lpad((100 + s)::text, 6, '0'), 'I', '200', 1, 20, "
                "0, 1, 100, 0, 180, 150, 30 from generate_series(1, 10) s;")
                .arg(broj, dokid,
                     backDated ? QStringLiteral("2025-06-15") : QStringLiteral("2025-12-31"))));
    return dokid;
}

void BM_StatusStep(benchmark::State &state)
{
    const int year = scaled(int(state.range(0)));
    if (!grow(g_filled, year)) {
        state.SkipWithError("cannot fill the year");
        return;
    }
    g_filled = std::max(g_filled, year);
    std::vector<double> stepMs;
    std::vector<double> repostMs;
    for (auto _ : state) {
        state.PauseTiming();
        const QString dokid = newInvoice(state.range(1) != 0);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const bool stepped =
            PGGET(nullptr,
                  Value(QStringLiteral(
                            "select promenjen from funkcije.dokument_stt('001', '%1', 'U');")
                            .arg(dokid)))
                .logical();
        stepMs.push_back(double(t.nsecsElapsed()) / 1e6);
        t.start();
        PGGET(nullptr,
              Value(QStringLiteral("select count(*) from kontiranje_vise('001', array['%1']);")
                        .arg(dokid)));
        repostMs.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!stepped)
            state.SkipWithError("the status step did not step");
    }
    state.counters["year_documents"] = g_filled;
    // the median of the iterations: the first one of a size also values each item from scratch
    state.counters["step_ms"] = median(stepMs);
    state.counters["repost_ms"] = median(repostMs);
}

} // namespace

BENCHMARK(BM_StatusStep)
    ->ArgNames({"year", "back_dated"})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    bench::ServerBench b(argc, argv, "bench_status");
    g_bench = &b;
    if (!b.open())
        return 0;
    b.logIn();
    PGSCHEMAADD(nullptr, QStringLiteral("root"));
    return b.run(argc, argv);
}
