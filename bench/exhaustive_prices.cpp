// Every millisecond duration of a day at both rates: the price computed, then formatted as the
// price field shows it (mask "0.00", comma separator), against the exact price worked out in
// integers. Runs one thread per core that the process may use (so taskset limits it), and
// prints as JSON the count, the mismatches with the first few of them, and the time taken.
// Exits with status 1 when any price differs.

#include "core/testing/exact_price.h"
#include "core/testing/settings.h"
#include "numtools/rtl/format_float.h"
#include "numtools/rtl/regional_settings.h"
#include "tariff/call_cost.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
// Small enough that the threads end together, large enough that taking one costs nothing.
constexpr std::int64_t kChunk = 1 << 16;
constexpr std::size_t kReported = 10;

struct Mismatch {
    std::int64_t milliseconds = 0;
    bool offPeak = false;
    std::string shown;
    std::string exact;
};

struct ThreadResult {
    std::int64_t mismatches = 0;
    std::vector<Mismatch> first;
};

void CheckChunks(std::atomic<std::int64_t>& nextChunk,
                 const numtools::rtl::RegionalSettings& settings, ThreadResult& result) {
    char buffer[32];
    for (;;) {
        const std::int64_t begin = nextChunk.fetch_add(kChunk, std::memory_order_relaxed);
        if (begin >= kMillisecondsPerDay)
            return;
        const std::int64_t end = std::min(begin + kChunk, kMillisecondsPerDay);
        for (std::int64_t milliseconds = begin; milliseconds < end; ++milliseconds) {
            for (const bool offPeak : {false, true}) {
                const std::string shown = numtools::rtl::FormatFloat(
                    "0.00", tariff::CallPrice(milliseconds, offPeak), settings);
                const std::string_view exact =
                    numtools::rtl::testing::ExactPriceText(milliseconds, offPeak, buffer);
                if (shown == exact)
                    continue;
                ++result.mismatches;
                if (result.first.size() < kReported)
                    result.first.push_back({milliseconds, offPeak, shown, std::string(exact)});
            }
        }
    }
}

unsigned UsableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return static_cast<unsigned>(CPU_COUNT(&cores));
    return std::max(1u, std::thread::hardware_concurrency());
}

void PrintReport(std::int64_t mismatches, std::vector<Mismatch> first, unsigned threads,
                 double seconds) {
    std::sort(first.begin(), first.end(), [](const Mismatch& a, const Mismatch& b) {
        return a.milliseconds != b.milliseconds ? a.milliseconds < b.milliseconds
                                                : a.offPeak < b.offPeak;
    });
    if (first.size() > kReported)
        first.resize(kReported);
    std::printf("{\n  \"prices\": %lld,\n  \"mismatches\": %lld,\n  \"threads\": %u,\n"
                "  \"seconds\": %.3f,\n  \"first_mismatches\": [",
                static_cast<long long>(2 * kMillisecondsPerDay), static_cast<long long>(mismatches),
                threads, seconds);
    for (std::size_t i = 0; i < first.size(); ++i)
        std::printf("%s\n    {\"milliseconds\": %lld, \"off_peak\": %s, \"shown\": \"%s\", "
                    "\"exact\": \"%s\"}",
                    i == 0 ? "" : ",", static_cast<long long>(first[i].milliseconds),
                    first[i].offPeak ? "true" : "false", first[i].shown.c_str(),
                    first[i].exact.c_str());
    std::printf("%s]\n}\n", first.empty() ? "" : "\n  ");
}

} // namespace

int main() {
    const numtools::rtl::RegionalSettings settings = numtools::rtl::testing::Comma();
    const unsigned threads = UsableCores();
    std::vector<ThreadResult> results(threads);
    std::atomic<std::int64_t> nextChunk{0};

    const auto start = std::chrono::steady_clock::now();
    {
        std::vector<std::jthread> workers;
        for (ThreadResult& result : results)
            workers.emplace_back([&] { CheckChunks(nextChunk, settings, result); });
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    std::int64_t mismatches = 0;
    std::vector<Mismatch> first;
    for (ThreadResult& result : results) {
        mismatches += result.mismatches;
        first.insert(first.end(), result.first.begin(), result.first.end());
    }
    PrintReport(mismatches, std::move(first), threads, elapsed.count());
    return mismatches == 0 ? 0 : 1;
}
