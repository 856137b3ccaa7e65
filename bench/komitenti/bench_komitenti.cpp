// The service customer register over a large firm on the real server: ZPV_BENCH_ROWS customers
// (100000 unless given) with ten posted bill lines each on their receivable account, so
// 1,000,000 ledger rows at the default size. The register opened (empty until a search), then
// listing every customer with his balance, a search by part of a name, and the tabs of one
// customer with his account state. Needs the test cluster (PG* variables) and its template database; without them it
// says so and runs nothing.

#include "bench/support/serverbench.h"
#include "db/tpgtable.h"
#include "gui/teditstring.h"
#include "modules/komitenti/tkomitenti.h"

#include <QCheckBox>

#include <benchmark/benchmark.h>

using namespace zpv;
using namespace zpv::bench;
using namespace zpv::komitenti;

namespace {

void find(TKomitenti &w, const QString &text)
{
    w.searchField()->setData(Value(text));
    w.search();
}

// The window as the menu entry opens it: the filter lists filled, the customer list empty
// until the first search.
void BM_RegisterOpens(benchmark::State &state)
{
    for (auto _ : state) {
        TKomitenti w;
        w.create();
    }
}

// The window made and its first search with nothing typed: every customer with his balance.
void BM_RegisterWithBalances(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        TKomitenti w;
        w.create();
        find(w, QString());
        rows = w.customers()->rowCount();
    }
    state.counters["customers"] = rows;
}

// Part of a name, with the accents the names carry typed without them.
void BM_SearchByName(benchmark::State &state)
{
    TKomitenti w;
    w.create();
    int rows = 0;
    for (auto _ : state) {
        find(w, QStringLiteral("saric zarko 99"));
        rows = w.customers()->rowCount();
    }
    state.counters["found"] = rows;
}

// One customer marked: his accounts, delivery places, locations and the account state per
// billing place with the card of the first, read again.
void BM_AccountStateOfOne(benchmark::State &state)
{
    TKomitenti w;
    w.create();
    find(w, QStringLiteral("54321"));
    int places = 0, lines = 0;
    for (auto _ : state) {
        w.komOdaberi();
        places = w.states()->rowCount();
        lines = w.card()->rowCount();
    }
    state.counters["places"] = places;
    state.counters["card_lines"] = lines;
}

} // namespace

BENCHMARK(BM_RegisterOpens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterWithBalances)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountStateOfOne)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    ServerBench b(argc, argv, "bench_komitenti");
    if (!b.open())
        return 0;
    b.logIn();
    const int customers = rowCount();
    // Codes from 10000 up, so none meets the demo's; a bill a month on two billing places and
    // two payments, ten rows per customer.
    const QString fill = QStringLiteral(
        "set search_path to public, root, funkcije, posl2025;"
        "insert into komitenti (klijent, sifra, tip, pib, naziv, drzava, mesto, ulica, broj, status) "
        "select '001', (10000 + n)::text, case when n %% 3 = 0 then 'P' else 'F' end, lpad(n::text, 9, '7'), "
        "(array['Petrović','Jovanović','Nikolić','Đorđević','Šarić','Čolić'])[1 + n %% 6] || ' ' "
        "|| (array['Marko','Ana','Žarko','Ljiljana'])[1 + n %% 4] || ' ' || n, "
        "'688', '11000', '00001', (n %% 200)::text, n %% 17 <> 0 from generate_series(1, %1) n;"
        "insert into gknjiga (kid, dokid, dokstav, datum, vd, vid, konto, entitet, sifra, rac_broj, rac_datum, "
        "rac_valuta, poziv, dug, pot) "
        "select '001', case when m < 9 then '080400' else '080340' end || lpad((n * 10 + m)::text, 6, '0'), 1, "
        "date '2025-01-31' + m * 30, case when m < 9 then '400' else '340' end, case when m < 9 then '1' else '9' end, "
        "'20400', 'K', (10000 + n)::text, 'R-' || m, date '2025-01-31' + m * 30, date '2025-02-15' + m * 30, "
        "lpad((1 + m)::text, 2, '0') || '-25-08' || (m %% 2) || '-' || lpad((10000 + n)::text, 6, '0') "
        "|| '-00' || (1 + m %% 2), "
        "case when m < 8 then 1000 + n %% 500 + m else 0 end, case when m >= 8 then 1500 else 0 end "
        "from generate_series(1, %1) n cross join generate_series(0, 9) m;")
                             .arg(customers);
    // Ledger rows of no document are posting's (the owner's) alone: written as the superuser.
    if (!b.execAsSuperuser(fill))
        return b.fail("cannot fill the customers and their ledger");
    return b.run(argc, argv);
}
