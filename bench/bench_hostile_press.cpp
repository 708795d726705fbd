// A press of the compute button on a megabyte of duration text, in process: the text turned into
// UTF-8 as the handler takes it from the edit, parsed, and either refused, with the error's
// message turned into the error box (built and destroyed, never run), or priced and shown in the
// price field. A third case
// opens the details of that box, where the whole message is kept. Goal: each within a second,
// the time after which a user stops waiting and starts wondering.

#include "app/application.h"
#include "app/call_cost.h"
#include "app/tarvelle.h"
#include "rtl/exception.h"
#include "rtl/regional_settings.h"
#include "rtl/time_parser.h"
#include "widget_benchmark_main.h"
#include "window_controls.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

namespace {

constexpr qsizetype kMegabyte = 1 << 20;
constexpr int kRepetitions = 5;
constexpr double kSecondsPerRepetition = 0.5;

rtl::RegionalSettings CommaSettings() {
    rtl::RegionalSettings settings;
    settings.decimalSeparator = ',';
    settings.thousandSeparator = ' ';
    return settings;
}

QString Padded(const QString& text) {
    const QString side((kMegabyte - text.size()) / 2, u' ');
    return side + text + side;
}

TApplication& Application() {
    return *qobject_cast<TApplication*>(QCoreApplication::instance());
}

// What the window's handler and the application object do for a refused duration, up to the
// box's event loop.
std::unique_ptr<QMessageBox> PressRefused(const QString& duration) {
    try {
        rtl::StrToTime(duration.toStdString(), rtl::CurrentRegionalSettings());
    } catch (const rtl::Exception& error) {
        const std::string& message = error.Message();
        return Application().BuildErrorBox(
            QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    }
    return nullptr;
}

void BM_PressRefusedMegabyte(benchmark::State& state) {
    const rtl::ScopedRegionalSettings settings(CommaSettings());
    const QString duration(kMegabyte, u'x');
    for (auto _ : state) {
        std::unique_ptr<QMessageBox> box = PressRefused(duration);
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

// Two durations alternate so that every press really changes the price.
void BM_PressSpacedMegabyte(benchmark::State& state) {
    const rtl::ScopedRegionalSettings settings(CommaSettings());
    TTarvelle window;
    window.show();
    const WindowControls controls(window);
    const QString durations[] = {Padded(QStringLiteral("01:30")),
                                 Padded(QStringLiteral("00:49:00"))};
    std::size_t next = 0;
    for (auto _ : state) {
        const rtl::TimeOfDay duration =
            rtl::StrToTime(durations[next].toStdString(), rtl::CurrentRegionalSettings());
        controls.nlCout->SetValue(
            app::CallPrice(duration.milliseconds, controls.rbCreuses->Checked()));
        next ^= 1;
    }
    benchmark::DoNotOptimize(controls.nlCout->text());
}
BENCHMARK(BM_PressSpacedMegabyte)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(kSecondsPerRepetition)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// The box of a refused megabyte shown, its details opened and painted, then closed.
void BM_OpenDetailsMegabyte(benchmark::State& state) {
    const rtl::ScopedRegionalSettings settings(CommaSettings());
    const QString duration(kMegabyte, u'x');
    for (auto _ : state) {
        std::unique_ptr<QMessageBox> box = PressRefused(duration);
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
