// A press of the compute button on a megabyte of duration text, in process: the text turned into
// UTF-8 as the handler takes it from the edit, parsed, and either refused, with the error's
// message turned into the error box (built and destroyed, never run), or priced and shown in the
// price field. A third case opens the details of that box, where the whole message is kept.
// Goal: each within a second, the time after which a user stops waiting and starts wondering.

#include "app/application.h"
#include "app/price_field.h"
#include "core/testing/settings.h"
#include "numtools/custom_num_label.h"
#include "numtools/rtl/regional_settings.h"
#include "press_loop.h"
#include "widget_benchmark_main.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <exception>
#include <memory>

namespace {

constexpr qsizetype kMegabyte = 1 << 20;
constexpr int kRepetitions = 5;
constexpr double kSecondsPerRepetition = 0.5;

QString Padded(const QString& text) {
    const QString side((kMegabyte - text.size()) / 2, u' ');
    return side + text + side;
}

app::TApplication& Application() {
    return *qobject_cast<app::TApplication*>(QCoreApplication::instance());
}

// A press on a refused duration up to the error box's event loop: the press the window's
// handler runs (app::ShowCallPrice) and the box the application object builds for the error
// that reaches it, so that a change to either moves the figure.
std::unique_ptr<QMessageBox> PressRefused(numtools::TCustomNumLabel& priceField,
                                          const QString& duration) {
    try {
        app::ShowCallPrice(priceField, QStringLiteral("00:00"), duration, true);
    } catch (...) {
        return Application().BuildErrorBox(std::current_exception());
    }
    return nullptr;
}

void BM_PressRefusedMegabyte(benchmark::State& state) {
    const numtools::rtl::ScopedRegionalSettings settings(numtools::rtl::testing::Comma());
    numtools::TCustomNumLabel priceField;
    const QString duration(kMegabyte, u'x');
    for (auto _ : state) {
        std::unique_ptr<QMessageBox> box = PressRefused(priceField, duration);
        if (!box)
            state.SkipWithError("the duration was not refused");
        benchmark::DoNotOptimize(box.get());
    }
}
BENCHMARK(BM_PressRefusedMegabyte)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(kSecondsPerRepetition)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_PressSpacedMegabyte(benchmark::State& state) {
    PressAlternating(state, Padded(QStringLiteral("01:30")), Padded(QStringLiteral("00:49:00")));
}
BENCHMARK(BM_PressSpacedMegabyte)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(kSecondsPerRepetition)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// The box of a refused megabyte shown, its details opened and painted, then closed.
void BM_OpenDetailsMegabyte(benchmark::State& state) {
    const numtools::rtl::ScopedRegionalSettings settings(numtools::rtl::testing::Comma());
    numtools::TCustomNumLabel priceField;
    const QString duration(kMegabyte, u'x');
    for (auto _ : state) {
        std::unique_ptr<QMessageBox> box = PressRefused(priceField, duration);
        box->show();
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::ActionRole)
                button->click();
        }
        box->repaint();
        box->button(QMessageBox::Ok)->click();
    }
}
BENCHMARK(BM_OpenDetailsMegabyte)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(kSecondsPerRepetition)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char* argv[]) {
    return RunWidgetBenchmarks(argc, argv);
}
