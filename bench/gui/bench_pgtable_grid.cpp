// The grid over a table cursor on the real server: opening, scrolling end to end, sorting by a
// text column and changing one row through the cursor. ZPV_BENCH_ROWS sets the row count
// (100000 unless given). Needs the test cluster (PG* variables) and its template database;
// without them it says so and runs nothing.

#include "bench/gui/gridbench.h"
#include "bench/support/serverbench.h"
#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"

using namespace zpv;
using namespace zpv::bench;

namespace {

std::shared_ptr<TPgTable> makeTable()
{
    // An editable list query: "#OID" lets the cursor re-read only the written row.
    Value query = TQuery::newObject();
    TQuery::from(query)->setQuery(QStringLiteral(
        "select sifra, naziv, iznos, oid from bench_grid where true #OID order by sifra;"));
    return TPgTable::create(nullptr, query, QStringLiteral("public.bench_grid"));
}

void BM_OpenTableGrid(benchmark::State &state)
{
    for (auto _ : state) {
        Grid g{Value(ObjectPtr(makeTable()))}; // the grid runs the query and loads every row
        g.paint();
    }
    state.counters["rows"] = rowCount();
}

void BM_ScrollTableEndToEnd(benchmark::State &state)
{
    Grid g{Value(ObjectPtr(makeTable()))};
    scrollEndToEnd(state, g);
}

void BM_SortTableByText(benchmark::State &state)
{
    Grid g{Value(ObjectPtr(makeTable()))};
    sortByText(state, g);
}

void BM_UpdateOneTableRow(benchmark::State &state)
{
    const auto table = makeTable();
    Grid g{Value(ObjectPtr(table))};
    table->goTo(rowCount() / 2);
    int n = 0;
    for (auto _ : state) {
        table->update(Value::list(QStringLiteral("naziv")), Value::list(QString::number(++n)));
        g.paint();
    }
}

} // namespace

BENCHMARK(BM_OpenTableGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollTableEndToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTableByText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateOneTableRow)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    ServerBench b(argc, argv, "bench_gui_pgtable");
    if (!b.open())
        return 0;
    if (!b.allowScratchTables())
        return b.fail("cannot make the benchmark's table");
    const QString fill = QStringLiteral(
        "create table bench_grid (sifra char(6), naziv char(30), iznos numeric(12,2), "
        "oid bigint not null default nextval('public.oid_seq'));"
        "insert into bench_grid (sifra, naziv, iznos) select lpad(((g::bigint * 7919) %% %1)::text, 6, '0'), "
        "'Naziv ' || ((g::bigint * 104729) %% %1), g * 1.25 from generate_series(1, %1) g;"
        "create index on bench_grid (oid);")
                             .arg(rowCount());
    if (!b.exec(fill))
        return b.fail("cannot fill the table");
    return b.run(argc, argv);
}
