// The grid over a large data set: opening, scrolling end to end, sorting by a text column and
// changing one row. ZPV_BENCH_ROWS sets the row count (100000 unless given).

#include "bench/gui/gridbench.h"
#include "gui/arkon/thash.h"
#include "gui/tests/memorycursor.h"

using namespace zpv;
using namespace zpv::bench;

namespace {

std::shared_ptr<test::MemoryCursor> makeCursor(int rows)
{
    QList<ValueList> data;
    data.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        data.append({Value(i + 1), Value(QStringLiteral("%1").arg((i * 7919) % rows, 6, 10, QChar(u'0'))),
                     Value(QStringLiteral("Naziv %1").arg((i * 104729) % rows)), Value(i * 1.25)});
    }
    return std::make_shared<test::MemoryCursor>(
        QList<gui::FieldInfo>{{"oid", 'N', 10, 0}, {"sifra", 'C', 6, 0}, {"naziv", 'C', 30, 0},
                              {"iznos", 'N', 12, 2}},
        std::move(data));
}

Value makeHash(int rows)
{
    auto hash = std::make_shared<THash>(std::vector<THash::Field>{
        {"sifra", u'C', 6, 0}, {"naziv", u'C', 30, 0}, {"iznos", u'N', 12, 2}});
    const QStringList names{"sifra", "naziv", "iznos"};
    for (int i = 0; i < rows; ++i)
        hash->append(names, {Value(QString::number(i)), Value(QStringLiteral("Naziv %1").arg(i)),
                             Value(i * 1.25)});
    return Value(ObjectPtr(hash));
}

void BM_OpenCursorGrid(benchmark::State &state)
{
    const auto cursor = makeCursor(rowCount());
    for (auto _ : state) {
        Grid g{Value(ObjectPtr(cursor))};
        g.paint();
    }
    state.counters["rows"] = rowCount();
}

void BM_OpenHashGrid(benchmark::State &state)
{
    const Value hash = makeHash(rowCount());
    for (auto _ : state) {
        Grid g{hash};
        g.paint();
    }
    state.counters["rows"] = rowCount();
}

void BM_ScrollEndToEnd(benchmark::State &state)
{
    Grid g{Value(ObjectPtr(makeCursor(rowCount())))};
    scrollEndToEnd(state, g);
}

void BM_SortByText(benchmark::State &state)
{
    Grid g{Value(ObjectPtr(makeCursor(rowCount())))};
    sortByText(state, g);
}

void BM_ChangeOneRow(benchmark::State &state)
{
    const auto cursor = makeCursor(rowCount());
    Grid g{Value(ObjectPtr(cursor))};
    Value ignored;
    cursor->callMethod(u"GoTo", std::vector<Value>{rowCount() / 2}, ignored);
    int n = 0;
    for (auto _ : state) {
        cursor->callMethod(u"Update", std::vector<Value>{"naziv", QString::number(++n)}, ignored);
        g.paint();
    }
}

} // namespace

BENCHMARK(BM_OpenCursorGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenHashGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollEndToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeOneRow)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
