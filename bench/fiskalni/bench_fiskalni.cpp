// The cash-register reports over a large year on the real server: ZPV_BENCH_ROWS receipt lines
// (2,000,000 unless given), five to a receipt, spread over the year's days and the 20 registers
// of one shop, two cashiers. Needs the test cluster (PG* variables) and its template database;
// without them it says so and runs nothing.

#include "bench/support/serverbench.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/tdate.h"
#include "gui/tdslistbox.h"
#include "gui/ttime.h"
#include "modules/fiskalni/tfiskizv.h"
#include "modules/fiskalni/tfiskizvartikala.h"
#include "modules/fiskalni/tfiskizvroba.h"

#include <QCheckBox>

#include <benchmark/benchmark.h>

using namespace zpv;
using namespace zpv::bench;
using namespace zpv::fiskalni;

namespace {

const QString kShop = QStringLiteral("300");

// The takings of the shop per day over May, with their split and totals.
void BM_TakingsMonth(benchmark::State &state)
{
    TFiskIzv w;
    w.shops()->setData(kShop, false);
    w.dateFrom()->setData(QDate(2025, 5, 1));
    w.timeFrom()->setData(QStringLiteral("00:00:00"));
    w.dateTo()->setData(QDate(2025, 5, 31));
    w.timeTo()->setData(QStringLiteral("23:59:59"));
    w.fpBox()->setCheckState(Qt::PartiallyChecked);
    for (auto _ : state)
        w.primeni();
    state.counters["days"] = w.period().ds->rowCount();
}

// The items the shop sold in May with quantity, purchase value, margin, tax and takings.
void BM_ItemSalesMonth(benchmark::State &state)
{
    TFiskIzvArtikala w;
    w.list(QStringLiteral("Objekat"))->setData(kShop, false);
    w.objekat();
    w.dateFrom()->setData(QDate(2025, 5, 1));
    w.dateTo()->setData(QDate(2025, 5, 31));
    for (auto _ : state)
        w.trazi();
    state.counters["items"] = w.lista().ds->rowCount();
}

// The goods of one day per register: 20 register columns turned by crosstab.
void BM_Crosstab20Registers(benchmark::State &state)
{
    int rows = 0, cols = 0;
    for (auto _ : state) {
        TFiskIzvRoba w;
        TType &in = *TType::from(w.inpParam());
        in.set(u"Vrsta", QStringLiteral("O"));
        in.set(u"Objekat", kShop);
        in.set(u"Datum", QDate(2025, 5, 14));
        in.set(u"ChkTip", false);
        in.set(u"Fp", 2);
        in.set(u"Popis", false);
        w.create();
        rows = w.lista().ds->rowCount();
        cols = int(w.valueColumns().size());
    }
    state.counters["rows"] = rows;
    state.counters["registers"] = cols;
}

} // namespace

BENCHMARK(BM_TakingsMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemSalesMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crosstab20Registers)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    ServerBench b(argc, argv, "bench_fiskalni");
    if (!b.open())
        return 0;
    const int lines = rowCount(2000000);
    const int receipts = std::max(lines / 5, 20);
    const QString fill = QStringLiteral(
        "set search_path to public, root, funkcije, posl2025;"
        "insert into magacini (klijent, sifra, naziv, vrsta, maska, status) "
        "values ('001', '300', 'Velika prodavnica', '1', '000001', true);"
        "insert into magacini (klijent, sifra, naziv, vrsta, pripada, maska, status) "
        "select '001', (300 + g)::text, 'Kasa ' || g, '9', '300', '', true from generate_series(1, 20) g;"
        "create temporary table b_roba as select row_number() over (order by sifra) as rb, sifra "
        "from artikli where maska = '000001';"
        "insert into kasa_dok (kid, dokid, broj, magacin, objekat, kasir, vd, tip, stt_fp, stt, datum, iznos, "
        "pl_cek, pl_kre, pl_ost, reon) "
        "select '001', 'B' || lpad(n::text, 11, '0'), n::text, '300', (301 + n %% 20)::text, "
        "case when n %% 2 = 0 then '01' else '15' end, '255', 'S', true, true, "
        "timestamp '2025-01-01 08:00' + ((n::bigint * 365) / %1) * interval '1 day' "
        "+ (n %% 600) * interval '1 minute', "
        "5 * 99.90, case when n %% 11 = 0 then 100 else 0 end, case when n %% 5 = 0 then 5 * 99.90 - 100 else 0 end, "
        "0, 5 from generate_series(1, %1) n;"
        "insert into kasa_stav (kid, dokid, dokstav, sifra, kol, cena, iznos, ncena, ruc, porez, magacin) "
        "select '001', 'B' || lpad(n::text, 11, '0'), l, r.sifra, 1, 99.90, 99.90, 60, 23.25, 16.65, '300' "
        "from generate_series(1, %1) n cross join generate_series(1, 5) l "
        "join b_roba r on r.rb = 1 + (n * 7 + l * 13) %% (select count(*) from b_roba);"
        "analyze kasa_dok; analyze kasa_stav;")
                             .arg(receipts);
    // The registers' receipts are delivered by the registers, never written by a user: the
    // owner fills them.
    if (!b.execAsSuperuser(fill))
        return b.fail("cannot fill the year");
    // A year of receipts written over the year has been vacuumed along the way, so the lines
    // read through an index need no visit to the table; one loaded at once is not yet.
    if (!b.execAsSuperuser(QStringLiteral("vacuum (analyze) posl2025.kasa_dok, posl2025.kasa_stav")))
        return b.fail("cannot vacuum the year");
    b.logIn();
    return b.run(argc, argv);
}
