// A payroll month of ZPV_BENCH_ROWS employees (2000 unless given) on the real server: the month
// opened for all of them (zar_karnet; with --benchmark_repetitions the month is deleted and
// opened again and again), all its employees computed again in one call (the month's tables
// must not grow when nothing changed), one of them alone as the window's command does it, and
// the employee payroll window switching between two employees (photo, panel, both lists,
// totals). Needs the test cluster (PG* variables) and its template database; without them it
// says so and runs nothing.

#include "bench/support/serverbench.h"
#include "db/pgquery.h"
#include "gui/arkon/ttype.h"
#include "modules/zarade/tzarknetobr.h"

#include <benchmark/benchmark.h>

#include <QTreeWidget>

using namespace zpv;
using namespace zpv::bench;

namespace {

// June 2024 opened again each round: the previous one deleted outside the timing.
void BM_OpenMonth(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PGEXEC(nullptr, Value(QStringLiteral("delete from karnet where klijent='001' and godina='2024' and mesec='06';")));
        state.ResumeTiming();
        if (!PGEXEC(nullptr, Value(QStringLiteral("select zar_karnet('001','2024','06',600,300,400,0);"))))
            state.SkipWithError("zar_karnet failed");
    }
    state.counters["employees"] = PGGET(nullptr, Value(QStringLiteral(
        "select count(*) from karnet_dok where klijent='001' and godina='2024' and mesec='06';"))).number();
}

// The month's four tables on disk, in kB: rows rewritten without need would leave dead rows.
double monthTablesKb()
{
    return PGGET(nullptr,
                 Value(QStringLiteral("select (pg_total_relation_size('karnet_dok') + "
                                      "pg_total_relation_size('karnet_dok_stav') "
                                      "+ pg_total_relation_size('karnet_dok_dodatak') "
                                      "+ pg_total_relation_size('karnet_dok_obustave')) / 1024;")))
        .number();
}

void openAugust()
{
    PGEXEC(nullptr,
           Value(QStringLiteral("select zar_karnet('001','2024','08',600,300,400,0) "
                                "where not exists (select 1 from karnet where klijent='001' "
                                "and godina='2024' and mesec='08');")));
}

// August 2024 opened once, then each round computes all its employees again in one call.
void BM_RecalculateMonth(benchmark::State &state)
{
    openAugust();
    const double before = monthTablesKb();
    for (auto _ : state) {
        if (!PGEXEC(
                nullptr,
                Value(QStringLiteral(
                    "select zar_karnet_radnici('001','2024','08',array(select radnik from "
                    "karnet_dok "
                    "where klijent='001' and godina='2024' and mesec='08' order by radnik));")))) {
            state.SkipWithError("zar_karnet_radnici failed");
            return;
        }
    }
    state.counters["growth_kB"] = monthTablesKb() - before;
}

// One employee of August recalculated, as the month window's command does it.
void BM_RecalculateEmployee(benchmark::State &state)
{
    openAugust();
    for (auto _ : state) {
        if (!PGEXEC(nullptr,
                    Value(QStringLiteral("select zar_karnet_pojed('001','2024','08','21000');")))) {
            state.SkipWithError("zar_karnet_pojed failed");
            return;
        }
    }
}

QTreeWidgetItem *employeeNode(QTreeWidgetItem *parent)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *n = parent->child(i);
        if (n->data(0, Qt::UserRole + 1).isValid())
            return n;
    }
    return nullptr;
}

// Marking the next employee in the tree: everything shown for him is read again.
void BM_SwitchEmployee(benchmark::State &state)
{
    PGEXEC(nullptr, Value(QStringLiteral("select zar_karnet('001','2024','07',600,300,400,0) "
                                         "where not exists (select 1 from karnet where klijent='001' "
                                         "and godina='2024' and mesec='07');")));
    zarade::TZarKnetObr w(nullptr);
    TType::from(w.inpParam())->set(u"Godina", Value(QStringLiteral("2024")));
    TType::from(w.inpParam())->set(u"Mesec", Value(QStringLiteral("07")));
    w.create();
    w.show();
    QTreeWidgetItem *root = w.tree()->invisibleRootItem();
    QTreeWidgetItem *first = employeeNode(root);
    QTreeWidgetItem *second = first ? root->child(root->indexOfChild(first) + 1) : nullptr;
    if (!first || !second) {
        state.SkipWithError("no employees in the tree");
        return;
    }
    bool flip = false;
    for (auto _ : state) {
        w.tree()->setCurrentItem(flip ? first : second);
        flip = !flip;
    }
    state.counters["tree"] = root->childCount();
}

} // namespace

BENCHMARK(BM_OpenMonth)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RecalculateMonth)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RecalculateEmployee)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchEmployee)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    ServerBench b(argc, argv, "bench_zarade");
    if (!b.open())
        return 0;
    const int employees = rowCount(2000);
    const QString fill = QStringLiteral(
        "set search_path to public, root, funkcije, posl2025;"
        "insert into radnici (klijent, sifra, ime, prezime, pol, status) "
        "select '001', lpad((20000 + g)::text, 5, '0'), 'Ime' || g, 'Prezime' || g, 'M', true "
        "from generate_series(1, %1) g;"
        "insert into radnici_ugovori (klijent, radnik, broj, zas_datum, zas_cas, fix_neto_tip, mod_karnet) "
        "select '001', lpad((20000 + g)::text, 5, '0'), 'B' || lpad(g::text, 5, '0'), date '2015-01-01' + g, "
        "40, 'K', '001' from generate_series(1, %1) g;")
                             .arg(employees);
    if (!b.exec(fill))
        return b.fail("cannot fill the employees");
    b.logIn();
    return b.run(argc, argv);
}
