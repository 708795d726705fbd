// One press of the compute button, in process: the duration's text read and parsed, the price
// computed and assigned to the price field, whose text is rebuilt. Two durations alternate so
// that every press really changes the value. The baseline is the cheapest visible change a
// window can make: QLineEdit::setText alternating two fixed texts. Both report the median of
// their repetitions. Goal: a press within 3 times the baseline.

#include "app/price_field.h"
#include "app/tarvelle.h"
#include "core/testing/settings.h"
#include "rtl/regional_settings.h"
#include "widget_benchmark_main.h"
#include "window_controls.h"

#include <QLineEdit>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

constexpr int kRepetitions = 15;
constexpr double kSecondsPerRepetition = 0.05;

// The press runs what the window's compute handler runs once it has read the window
// (app::ShowCallPrice), on the window's own price field, so that a change to the press moves
// this figure. The duration is handed over directly, so that it can change between presses
// without retyping it in the edit, which would cost a setText.
void BM_PricePress(benchmark::State& state) {
    const rtl::ScopedRegionalSettings settings(rtl::testing::Comma());
    TTarvelle window;
    window.show();
    const WindowControls controls(window);
    const bool offPeak = controls.rbCreuses->Checked();
    const QString durations[] = {QStringLiteral("01:30"), QStringLiteral("00:49:00")};
    std::size_t next = 0;
    for (auto _ : state) {
        app::ShowCallPrice(*controls.nlCout, durations[next], offPeak);
        next ^= 1;
    }
    benchmark::DoNotOptimize(controls.nlCout->text());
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
