#include "bench/support/policypairs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zpv::bench {

namespace {

// Keeps the time of each benchmark run (one repetition's iterations) and, where asked, shows it.
class Collector : public benchmark::BenchmarkReporter
{
public:
    explicit Collector(benchmark::BenchmarkReporter *shown) : m_shown(shown) {}

    bool ReportContext(const Context &context) override
    {
        return !m_shown || m_shown->ReportContext(context);
    }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.run_name.str();
            if (m_times.find(name) == m_times.end())
                m_names.push_back(name);
            m_times[name].push_back(run.GetAdjustedRealTime());
            m_units[name] = benchmark::GetTimeUnitString(run.time_unit);
        }
        if (m_shown)
            m_shown->ReportRuns(runs);
    }
    void Finalize() override
    {
        if (m_shown)
            m_shown->Finalize();
    }

    const std::vector<std::string> &names() const { return m_names; }
    // The times since the last call, of the one benchmark run.
    std::vector<double> take(const std::string &name) { return std::exchange(m_times[name], {}); }
    const char *unit(const std::string &name) { return m_units[name]; }

private:
    benchmark::BenchmarkReporter *m_shown;
    std::vector<std::string> m_names;
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, const char *> m_units;
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int runPairs(const char *what, const std::function<bool(bool)> &setChecks, int pairs)
{
    benchmark::ConsoleReporter console(benchmark::ConsoleReporter::OO_Tabular);
    Collector warm(&console);
    if (!setChecks(true))
        return 1;
    std::printf("== %s on (warm-up)\n", what);
    std::fflush(stdout);
    benchmark::RunSpecifiedBenchmarks(&warm);

    std::printf("== %s on / off by turns, %d pairs; medians (fastest-slowest)\n", what, pairs);
    std::printf("%-44s %24s %24s %8s\n", "Benchmark", "on", "off", "on/off");
    for (const std::string &name : warm.names()) {
        Collector quiet(nullptr);
        std::vector<double> on, off, ratios;
        for (int i = 0; i < pairs; ++i) {
            double t[2] = {0, 0};
            for (const bool checks : {i % 2 == 0, i % 2 != 0}) {
                if (!setChecks(checks))
                    return 1;
                // The name is matched as a pattern; benchmark names hold no pattern characters
                // but "/" and ":", which stand for themselves.
                benchmark::RunSpecifiedBenchmarks(&quiet, "^" + name + "$");
                const double m = median(quiet.take(name));
                (checks ? on : off).push_back(m);
                t[checks ? 0 : 1] = m;
            }
            if (t[1] > 0)
                ratios.push_back(t[0] / t[1]);
        }
        if (on.empty() || off.empty())
            continue;
        const auto [onMin, onMax] = std::minmax_element(on.begin(), on.end());
        const auto [offMin, offMax] = std::minmax_element(off.begin(), off.end());
        const char *unit = quiet.unit(name);
        std::printf("%-44s %9.3f %-2s (%.3f-%.3f) %9.3f %-2s (%.3f-%.3f) %7.2fx\n", name.c_str(),
                    median(on), unit, *onMin, *onMax, median(off), unit, *offMin, *offMax,
                    median(ratios));
        std::fflush(stdout);
    }
    return setChecks(true) ? 0 : 1;
}

} // namespace zpv::bench
