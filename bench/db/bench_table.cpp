// Loads a typical list query (a dozen columns of text, numbers, dates and logicals) into a
// table cursor, and reads the same rows with raw libpq. ZPV_BENCH_ROWS sets the row count.
// "cursor against raw libpq" runs the two in turn in each iteration, so both meet the same
// machine; run it pinned to one core (taskset -c 2 bench_table) to compare the client's work
// alone. Its counters give each side's time and their ratio.

#include "bench/support/rows.h"
#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <chrono>
#include <cstdio>

namespace {

zpv::test::TestDatabase *g_db = nullptr;

const char *kQuery =
    "select sifra, naziv, jm, cena, kolicina, iznos, datum, rok, aktivan, grupa, opis, oid "
    "from root.b_lista order by sifra";

void tableCursor(benchmark::State &state)
{
    for (auto _ : state) {
        auto ds = zpv::TPgTable::create(nullptr, zpv::Value(kQuery), QStringLiteral("b_lista"));
        ds->load();
        benchmark::DoNotOptimize(ds->rowCount());
    }
}

// Totals over the rows held, with expression texts compiled once per call.
void tableSum(benchmark::State &state)
{
    auto ds = zpv::TPgTable::create(nullptr, zpv::Value(kQuery), QStringLiteral("b_lista"));
    ds->load();
    const zpv::Value fields = zpv::Value::list("::iznos as Iznos", "::kolicina * ::cena");
    const zpv::Value filter("::aktivan .AND. ::grupa != '00'");
    for (auto _ : state)
        benchmark::DoNotOptimize(ds->sum(fields, filter));
    state.counters["rows"] = ds->rowCount();
}

void resultOnly(benchmark::State &state)
{
    for (auto _ : state) {
        const zpv::ResultPtr r = zpv::PGUSE(nullptr, zpv::Value(kQuery));
        benchmark::DoNotOptimize(r->rows());
        zpv::PGCLOSE(r);
    }
}

PGconn *rawConnection()
{
    const QByteArray name = g_db->name().toUtf8(), role = g_db->role().toUtf8();
    const char *keys[] = {"dbname", "user", "client_encoding", nullptr};
    const char *values[] = {name.constData(), role.constData(), "UTF8", nullptr};
    PGconn *conn = PQconnectdbParams(keys, values, 0);
    PQclear(PQexec(conn, "set datestyle to sql, dmy;"));
    return conn;
}

void rawRun(PGconn *conn)
{
    PGresult *r = PQexec(conn, kQuery);
    const int rows = PQntuples(r), cols = PQnfields(r);
    size_t bytes = 0;
    for (int i = 0; i < rows; ++i)
        for (int c = 0; c < cols; ++c)
            bytes += size_t(PQgetvalue(r, i, c)[0]);
    benchmark::DoNotOptimize(bytes);
    PQclear(r);
}

void rawLibpq(benchmark::State &state)
{
    PGconn *conn = rawConnection();
    for (auto _ : state)
        rawRun(conn);
    PQfinish(conn);
}

// Each iteration loads the cursor and runs the raw loop once, in alternating order; the time
// reported is the cursor's.
void cursorAgainstRaw(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    PGconn *conn = rawConnection();
    double cursorSeconds = 0, rawSeconds = 0;
    bool rawFirst = false;
    for (auto _ : state) {
        const auto cursor = [&] {
            const auto start = Clock::now();
            auto ds = zpv::TPgTable::create(nullptr, zpv::Value(kQuery), QStringLiteral("b_lista"));
            ds->load();
            benchmark::DoNotOptimize(ds->rowCount());
            ds.reset(); // letting the rows go is part of the cursor's cost
            const double s = std::chrono::duration<double>(Clock::now() - start).count();
            cursorSeconds += s;
            return s;
        };
        const auto raw = [&] {
            const auto start = Clock::now();
            rawRun(conn);
            rawSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        };
        double s = 0;
        if (rawFirst) {
            raw();
            s = cursor();
        } else {
            s = cursor();
            raw();
        }
        rawFirst = !rawFirst;
        state.SetIterationTime(s);
    }
    PQfinish(conn);
    const double n = double(state.iterations());
    state.counters["cursor_ms"] = cursorSeconds * 1000 / n;
    state.counters["raw_ms"] = rawSeconds * 1000 / n;
    state.counters["ratio"] = rawSeconds > 0 ? cursorSeconds / rawSeconds : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = zpv::bench::rowCount();
    zpv::test::TestDatabase db;
    if (!db.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.error()));
        return 1;
    }
    g_db = &db;
    // The workstation role makes no tables of its own.
    if (!db.allowScratchTables()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.error()));
        return 1;
    }
    zpv::PGEXEC(nullptr, zpv::Value(QStringLiteral(
        "create table root.b_lista (sifra int, naziv char(30), jm char(3), cena numeric(15,2),"
        " kolicina numeric(15,3), iznos numeric(15,2), datum date, rok date, aktivan bool,"
        " grupa char(2), opis text, oid bigint not null default nextval('public.oid_seq'));"
        "insert into root.b_lista (sifra, naziv, jm, cena, kolicina, iznos, datum, rok, aktivan,"
        " grupa, opis) select i, 'Artikal čćžšđ ' || i, 'kom', i * 1.25, i % 100 + 0.5,"
        " i * 2.5, date '2024-01-01' + i % 365, date '2025-01-01' + i % 365, i % 2 = 0,"
        " lpad((i % 99)::text, 2, '0'), 'Opis stavke broj ' || i"
        " from generate_series(1, %1) i;").arg(rows)));
    benchmark::RegisterBenchmark("TPgTable load", tableCursor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TPgTable Sum with expressions", tableSum)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PGUSE result only", resultOnly)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("raw libpq PQexec+PQgetvalue", rawLibpq)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("cursor against raw libpq", cursorAgainstRaw)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
