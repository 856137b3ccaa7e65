// Members and methods by name on a live control, as the grid and the field scripts reach them
// per cell and per key: a member of the control's own table, one of the base table every
// control inherits, a method, and a name no table has; with the heap allocations per lookup
// (counted by replacing the global operator new).
#include "bench/support/allocations.h"
#include "gui/teditstring.h"
#include "platform/dyn.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

using namespace zpv;

void lookUp(benchmark::State &state, QStringView name, bool method)
{
    gui::TEditString field(nullptr);
    Dyn &dyn = field;
    Value out;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        const bool found = method ? dyn.callMethod(name, {}, out) : dyn.getMember(name, out);
        benchmark::DoNotOptimize(found);
    }
    state.counters["allocs/op"] = benchmark::Counter(double(bench::allocations.load() - before),
                                                     benchmark::Counter::kAvgIterations);
}

void BM_OwnMember(benchmark::State &state) { lookUp(state, u"picture", false); }
void BM_BaseMember(benchmark::State &state) { lookUp(state, u"TABSTOP", false); }
void BM_Method(benchmark::State &state) { lookUp(state, u"IsEnabled", true); }
void BM_Missing(benchmark::State &state) { lookUp(state, u"NoSuchMember", false); }

BENCHMARK(BM_OwnMember);
BENCHMARK(BM_BaseMember);
BENCHMARK(BM_Method);
BENCHMARK(BM_Missing);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
