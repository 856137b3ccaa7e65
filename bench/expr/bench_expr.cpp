// Compile once, evaluate many times: the cost of a field validation block, and the heap
// allocations one evaluation makes (counted by replacing the global operator new). Lua 5.4 runs
// the same function in the same program as the yardstick.
#include "bench/support/allocations.h"
#include "platform/dyn.h"
#include "platform/script/script.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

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
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        Value v = block->eval(args);
        benchmark::DoNotOptimize(v);
    }
    state.counters["allocs/eval"] = benchmark::Counter(
        double(bench::allocations.load() - before) / double(state.iterations()));
}

void BM_EvalValidationBlock(benchmark::State &state)
{
    evaluateMany(state, kValidation);
}

void BM_EvalBlockWithLibraryCalls(benchmark::State &state)
{
    evaluateMany(state, kWithCalls);
}

// The same small function in both languages; the two argument sets take both branches.
const QString kSideBySide =
    QStringLiteral("{|a,b,c| iif(a > b .AND. c $ \"XYZ\", (a - b) * 2, Len(c) + b)}");
const char *const kSideBySideLua = R"(
    local find = string.find
    return function(a, b, c)
        if a > b and find("XYZ", c, 1, true) then return (a - b) * 2 end
        return #c + b
    end)";

// Lua allocates through its own hook, not operator new: it counts in the same counter.
void *countingLuaAlloc(void *, void *ptr, size_t oldSize, size_t newSize)
{
    if (newSize == 0) {
        std::free(ptr);
        return nullptr;
    }
    if (!ptr || newSize > oldSize)
        bench::countAllocation();
    return std::realloc(ptr, newSize);
}

void BM_EvalSideBySideEngine(benchmark::State &state)
{
    BlockPtr block = script::compileBlock(kSideBySide).value();
    const Value sets[2][3] = {{Value(7), Value(3), Value(QStringLiteral("Y"))},
                              {Value(2), Value(3), Value(QStringLiteral("abc"))}};
    double sum = 0;
    const long long before = bench::allocations.load();
    size_t i = 0;
    for (auto _ : state) {
        const Value v = block->eval(sets[i++ & 1]);
        sum += v.number();
    }
    benchmark::DoNotOptimize(sum);
    if (std::fabs(sum - 7.0 * double(state.iterations())) > 1.0) // 8 and 6 alternately
        state.SkipWithError("wrong result");
    state.counters["allocs/eval"] = benchmark::Counter(
        double(bench::allocations.load() - before) / double(state.iterations()));
    state.counters["evals/s"] = benchmark::Counter(double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void BM_EvalSideBySideLua(benchmark::State &state)
{
    lua_State *L = lua_newstate(countingLuaAlloc, nullptr);
    luaL_openlibs(L);
    if (luaL_dostring(L, kSideBySideLua) != LUA_OK) {
        state.SkipWithError(lua_tostring(L, -1));
        lua_close(L);
        return;
    }
    // Stack: 1 the function, 2..7 the two argument sets (numbers as doubles, as the engine's),
    // built once as the engine's are.
    lua_pushnumber(L, 7);
    lua_pushnumber(L, 3);
    lua_pushstring(L, "Y");
    lua_pushnumber(L, 2);
    lua_pushnumber(L, 3);
    lua_pushstring(L, "abc");
    lua_gc(L, LUA_GCCOLLECT);
    double sum = 0;
    const long long before = bench::allocations.load();
    size_t i = 0;
    for (auto _ : state) {
        const int first = (i++ & 1) ? 5 : 2;
        lua_pushvalue(L, 1);
        lua_pushvalue(L, first);
        lua_pushvalue(L, first + 1);
        lua_pushvalue(L, first + 2);
        lua_call(L, 3, 1);
        sum += lua_tonumber(L, -1);
        lua_pop(L, 1);
    }
    benchmark::DoNotOptimize(sum);
    if (std::fabs(sum - 7.0 * double(state.iterations())) > 1.0)
        state.SkipWithError("wrong result");
    state.counters["allocs/eval"] = benchmark::Counter(
        double(bench::allocations.load() - before) / double(state.iterations()));
    state.counters["evals/s"] = benchmark::Counter(double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    lua_close(L);
}

// The engine and Lua by turns in one program: batches of the same evaluations, the engine first
// in even pairs and Lua first in odd ones, so a machine whose speed drifts slows both alike.
// Reports each side's median time per evaluation and the median of the pairs' ratios.
void BM_SideBySidePairs(benchmark::State &state)
{
    // Short batches, many pairs: a batch the scheduler interrupts moves one ratio, not the median.
    constexpr int kPairs = 201;
    constexpr size_t kBatch = 20000;
    BlockPtr block = script::compileBlock(kSideBySide).value();
    const Value sets[2][3] = {{Value(7), Value(3), Value(QStringLiteral("Y"))},
                              {Value(2), Value(3), Value(QStringLiteral("abc"))}};
    lua_State *L = luaL_newstate();
    luaL_openlibs(L);
    if (luaL_dostring(L, kSideBySideLua) != LUA_OK) {
        state.SkipWithError(lua_tostring(L, -1));
        lua_close(L);
        return;
    }
    lua_pushnumber(L, 7);
    lua_pushnumber(L, 3);
    lua_pushstring(L, "Y");
    lua_pushnumber(L, 2);
    lua_pushnumber(L, 3);
    lua_pushstring(L, "abc");
    const auto engineBatch = [&] {
        double sum = 0;
        for (size_t i = 0; i < kBatch; ++i)
            sum += block->eval(sets[i & 1]).number();
        return sum;
    };
    // The same evaluations as a caller makes them: through run(), each answering a Result.
    const auto runBatch = [&] {
        double sum = 0;
        for (size_t i = 0; i < kBatch; ++i)
            sum += script::run(block, sets[i & 1]).value().number();
        return sum;
    };
    const auto luaBatch = [&] {
        double sum = 0;
        for (size_t i = 0; i < kBatch; ++i) {
            const int first = (i & 1) ? 5 : 2;
            lua_pushvalue(L, 1);
            lua_pushvalue(L, first);
            lua_pushvalue(L, first + 1);
            lua_pushvalue(L, first + 2);
            lua_call(L, 3, 1);
            sum += lua_tonumber(L, -1);
            lua_pop(L, 1);
        }
        return sum;
    };
    // ns per evaluation of one batch; the sum shows the batch computed what it should.
    const auto timed = [&](auto &batch) {
        const auto start = std::chrono::steady_clock::now();
        const double sum = batch();
        const auto end = std::chrono::steady_clock::now();
        if (std::fabs(sum - 7.0 * double(kBatch)) > 1.0)
            state.SkipWithError("wrong result");
        return std::chrono::duration<double, std::nano>(end - start).count() / double(kBatch);
    };
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::vector<double> engine, run, lua, ratios, runRatios;
    for (auto _ : state) {
        timed(engineBatch); // warm-up round
        timed(runBatch);
        timed(luaBatch);
        for (int p = 0; p < kPairs; ++p) {
            double e, r, l;
            if (p % 2 == 0) {
                e = timed(engineBatch);
                r = timed(runBatch);
                l = timed(luaBatch);
            } else {
                l = timed(luaBatch);
                r = timed(runBatch);
                e = timed(engineBatch);
            }
            engine.push_back(e);
            run.push_back(r);
            lua.push_back(l);
            ratios.push_back(e / l);
            runRatios.push_back(r / l);
        }
    }
    lua_close(L);
    state.counters["engine_ns"] = median(engine);
    state.counters["run_ns"] = median(run);
    state.counters["lua_ns"] = median(lua);
    state.counters["ratio_median"] = median(ratios);
    state.counters["run_ratio_median"] = median(runRatios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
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
BENCHMARK(BM_EvalSideBySideEngine);
BENCHMARK(BM_EvalSideBySideLua);
BENCHMARK(BM_SideBySidePairs)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
