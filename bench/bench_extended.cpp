// The price without the window, built twice: as bench_extended with the x87 unit's long double
// and as bench_extended_soft with SoftExtended, the type that arm64 uses. Formats prices through
// "0.00", and computes and formats them (what a press of the compute button does with the
// number). Goal: SoftExtended within 3 times the time of long double per price.

#include "numtools/rtl/format_float.h"
#include "tariff/call_cost.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kDay = 86'400'000;
constexpr std::int64_t kStep = 7'919; // a prime step: every kind of duration

const std::vector<numtools::rtl::Extended>& Prices() {
    static const std::vector<numtools::rtl::Extended> prices = [] {
        std::vector<numtools::rtl::Extended> values;
        for (std::int64_t ms = 0; ms < kDay; ms += kStep)
            values.push_back(tariff::CallPrice(ms, values.size() % 2 == 0));
        return values;
    }();
    return prices;
}

numtools::rtl::RegionalSettings Comma() {
    numtools::rtl::RegionalSettings s;
    s.decimalSeparator = ',';
    s.thousandSeparator = ' ';
    return s;
}

void BM_FormatPrice(benchmark::State& state) {
    const std::vector<numtools::rtl::Extended>& prices = Prices();
    const numtools::rtl::RegionalSettings settings = Comma();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = numtools::rtl::FormatFloat("0.00", prices[i], settings);
        benchmark::DoNotOptimize(text);
        if (++i == prices.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatPrice)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ComputeAndFormatPrice(benchmark::State& state) {
    const numtools::rtl::RegionalSettings settings = Comma();
    std::int64_t ms = 0;
    bool offPeak = false;
    for (auto _ : state) {
        std::string text =
            numtools::rtl::FormatFloat("0.00", tariff::CallPrice(ms, offPeak), settings);
        benchmark::DoNotOptimize(text);
        ms = ms + kStep < kDay ? ms + kStep : ms + kStep - kDay;
        offPeak = !offPeak;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeAndFormatPrice)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
