#pragma once

#include "app/tarvelle.h"
#include "numtools/rtl/regional_settings.h"
#include "test_settings.h"
#include "window_controls.h"

#include <QTest>

#include <memory>

// The window of a test function, shown and active under the regional settings it opened with;
// a test class derives from it and closes the window in its cleanup().
class WindowFixture {
protected:
    app::TTarvelle& Window() { return *window_; }
    WindowControls Controls() const { return WindowControls(*window_); }

    void OpenWindow(char decimalSeparator = ',') { OpenWindow(TestSettings(decimalSeparator)); }

    // Closes any window first, so that settings and window are installed and removed in order.
    void OpenWindow(const numtools::rtl::RegionalSettings& settings) {
        CloseWindow();
        settings_ = std::make_unique<numtools::rtl::ScopedRegionalSettings>(settings);
        window_ = std::make_unique<app::TTarvelle>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void CloseWindow() {
        window_.reset();
        settings_.reset();
    }

    void Press() { QTest::mouseClick(Controls().bnCalcul, Qt::LeftButton); }

private:
    std::unique_ptr<numtools::rtl::ScopedRegionalSettings> settings_;
    std::unique_ptr<app::TTarvelle> window_;
};
