// Compile once, evaluate many times: the cost of a field validation block, and the heap
// allocations one evaluation makes (counted by replacing the global operator new).
#include "platform/dyn.h"
#include "platform/script/script.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};
}

void *operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace zpv;

// A dialog as a validation block sees it: a numeric limit and a mode letter.
class Dialog : public Dyn
{
public:
    QString className() const override { return QStringLiteral("TDialogEdit"); }
    bool getMember(QStringView name, Value &out) const override
    {
        if (sameName(name, u"Limit")) {
            out = Value(5000.0);
            return true;
        }
        if (sameName(name, u"Mode")) {
            out = m_mode;
            return true;
        }
        return false;
    }

private:
    Value m_mode = Value(QStringLiteral("U"));
};

const QString kValidation = QStringLiteral(
    "{|nValue, bDlg| nValue > 0 .AND. nValue <= bDlg:Limit .AND. bDlg:Mode $ \"IU\" "
    ".AND. IIF(nValue > 100, nValue * 2, nValue) < 9000}");

const QString kWithCalls = QStringLiteral(
    "{|nValue, bDlg| Round(nValue * 1.2, 2) <= Abs(bDlg:Limit) .AND. !Empty(nValue)}");

void evaluateMany(benchmark::State &state, const QString &text)
{
    BlockPtr block = script::compileBlock(text).value();
    const Value args[] = {Value(1234.5), Value(ObjectPtr(std::make_shared<Dialog>()))};
    block->eval(args); // resolves and caches the functions it calls
    const long long before = g_allocations.load();
    for (auto _ : state) {
        Value v = block->eval(args);
        benchmark::DoNotOptimize(v);
    }
    state.counters["allocs/eval"] = benchmark::Counter(
        double(g_allocations.load() - before) / double(state.iterations()));
}

void BM_EvalValidationBlock(benchmark::State &state)
{
    evaluateMany(state, kValidation);
}

void BM_EvalBlockWithLibraryCalls(benchmark::State &state)
{
    evaluateMany(state, kWithCalls);
}

void BM_CompileValidationBlock(benchmark::State &state)
{
    for (auto _ : state) {
        auto b = script::compileBlock(kValidation);
        benchmark::DoNotOptimize(b);
    }
}

} // namespace

BENCHMARK(BM_EvalValidationBlock);
BENCHMARK(BM_EvalBlockWithLibraryCalls);
BENCHMARK(BM_CompileValidationBlock);
BENCHMARK_MAIN();
