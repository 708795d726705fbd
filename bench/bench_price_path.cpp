// One press of the compute button, in process: the start time and the duration read and
// parsed, the price computed and assigned to the price field, whose text is rebuilt. Two
// durations alternate so that every press really changes the value. The baseline is the
// cheapest visible change a window can make: QLineEdit::setText alternating two fixed texts.
// Both report the median of their repetitions. Goal: a press within 3 times the baseline.

#include "press_loop.h"
#include "widget_benchmark_main.h"

#include <QLineEdit>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

constexpr int kRepetitions = 15;
constexpr double kSecondsPerRepetition = 0.05;

void BM_PricePress(benchmark::State& state) {
    PressAlternating(state, QStringLiteral("01:30"), QStringLiteral("00:49:00"));
}
BENCHMARK(BM_PricePress)
    ->MinTime(kSecondsPerRepetition)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_LineEditSetText(benchmark::State& state) {
    QLineEdit edit;
    edit.show();
    const QString texts[] = {QStringLiteral("4,68"), QStringLiteral("4,66")};
    std::size_t next = 0;
    for (auto _ : state) {
        edit.setText(texts[next]);
        next ^= 1;
    }
    benchmark::DoNotOptimize(edit.text());
}
BENCHMARK(BM_LineEditSetText)
    ->MinTime(kSecondsPerRepetition)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char* argv[]) {
    return RunWidgetBenchmarks(argc, argv);
}
