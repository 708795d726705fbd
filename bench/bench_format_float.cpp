// Formats a spread of call prices through the mask "0.00" (numtools::rtl::FormatFloat) and, in the
// same run, the same values through glibc's snprintf("%.2Lf"), then prints the throughput ratio.
// Goal: FormatFloat at least 4 times the throughput of snprintf.

#include "core/testing/settings.h"
#include "numtools/rtl/format_float.h"
#include "tariff/call_cost.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// The prices the program shows, through its own computation, at both rates in turn: every kind
// of fraction that the price field is given.
std::vector<long double> Prices() {
    std::vector<long double> prices;
    constexpr std::int64_t kDay = 86'400'000;
    for (std::int64_t ms = 0; ms < kDay; ms += 7'919) // a prime step: every kind of duration
        prices.push_back(tariff::CallPrice(ms, prices.size() % 2 == 0));
    return prices;
}

const std::vector<long double>& Values() {
    static const std::vector<long double> values = Prices();
    return values;
}

void BM_FormatFloat(benchmark::State& state) {
    const std::vector<long double>& values = Values();
    const numtools::rtl::RegionalSettings settings = numtools::rtl::testing::FullStop();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = numtools::rtl::FormatFloat("0.00", values[i], settings);
        benchmark::DoNotOptimize(text);
        if (++i == values.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
// Five repetitions, their median compared: a single run moves by several per cent.
BENCHMARK(BM_FormatFloat)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Snprintf(benchmark::State& state) {
    const std::vector<long double>& values = Values();
    std::size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        const int length = std::snprintf(buffer, sizeof buffer, "%.2Lf", values[i]);
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(buffer);
        benchmark::ClobberMemory();
        if (++i == values.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Snprintf)->Repetitions(5)->ReportAggregatesOnly(true);

// The console report, keeping per benchmark the median of its repetitions when there are
// several, else the time per iteration of its run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.error_occurred)
                continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                median_[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                single_[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(reports);
    }
    double Best(const std::string& name) const {
        if (const auto it = median_.find(name); it != median_.end())
            return it->second;
        if (const auto it = single_.find(name); it != single_.end())
            return it->second;
        return std::numeric_limits<double>::quiet_NaN();
    }

private:
    std::map<std::string, double> median_;
    std::map<std::string, double> single_;
};

// Where the two differ: only at values within about 1e-18 of a half cent, which FormatFloat
// first brings to 18 digits and then rounds half up (ties raised).
std::size_t Differences() {
    const numtools::rtl::RegionalSettings settings = numtools::rtl::testing::FullStop();
    std::size_t count = 0;
    char buffer[64];
    for (const long double v : Values()) {
        std::snprintf(buffer, sizeof buffer, "%.2Lf", v);
        count += numtools::rtl::FormatFloat("0.00", v, settings) != buffer ? 1 : 0;
    }
    return count;
}

} // namespace

int main(int argc, char** argv) {
    // The repetitions of the two interleaved, so that a slower spell of a shared machine falls
    // on both alike (a flag given on the command line still has the last word).
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ratio = reporter.Best("BM_Snprintf") / reporter.Best("BM_FormatFloat");
    std::printf("%zu prices; texts that differ from snprintf: %zu\n", Values().size(),
                Differences());
    std::printf("FormatFloat(\"0.00\") throughput / snprintf(\"%%.2Lf\") throughput: %.2f "
                "(goal: 4 or more)\n",
                ratio);
    return 0;
}
