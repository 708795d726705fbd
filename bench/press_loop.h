#pragma once

#include "app/price_field.h"
#include "app/tarvelle.h"
#include "core/testing/settings.h"
#include "numtools/rtl/regional_settings.h"
#include "window_controls.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cstddef>

// Presses of the compute button in a shown window under French settings: what the window's
// compute handler runs once it has read the window (app::ShowCallPrice), on the window's own
// price field, so that a change to the press moves the figure. The two durations alternate so
// that every press really changes the price; they are handed over directly, so that they can
// change between presses without retyping them in the edit, which would cost a setText.
inline void PressAlternating(benchmark::State& state, const QString& first, const QString& second) {
    const numtools::rtl::ScopedRegionalSettings settings(numtools::rtl::testing::Comma());
    app::TTarvelle window;
    window.show();
    const WindowControls controls(window);
    const bool offPeak = controls.rbCreuses->Checked();
    const QString durations[] = {first, second};
    std::size_t next = 0;
    for (auto _ : state) {
        app::ShowCallPrice(*controls.nlCout, controls.edHeure->text(), durations[next], offPeak);
        next ^= 1;
    }
    benchmark::DoNotOptimize(controls.nlCout->text());
}
