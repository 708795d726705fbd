// Endurance run, in one process: rounds of a press of the compute button, the durations
// alternating between an accepted and a refused one (each refusal's error box closed as soon as
// it opens), and an edit of the start time, all typed and clicked. Resident memory is sampled
// after the first thousand rounds and at the end; the run fails when it grew by more than 1 MiB,
// or when a press did not do what it should. Built with AddressSanitizer, the same run ends in
// LeakSanitizer's check.
//
// Usage: soak [rounds], 100,000 rounds by default.

#include "app/application.h"
#include "app/tarvelle.h"
#include "core/testing/settings.h"
#include "numtools/rtl/regional_settings.h"
#include "tariff/day.h"
#include "window_controls.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

using tariff::Day;
using tariff::ItemOf;

constexpr long kDefaultRounds = 100'000;
constexpr long kWarmUpRounds = 1000;
constexpr long kReportEvery = 10'000;
constexpr long kAllowedGrowth = 1 << 20;
// AddressSanitizer keeps freed memory in quarantine, so resident memory says nothing there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasured = false;
#else
constexpr bool kMemoryIsMeasured = true;
#endif

long ResidentBytes() {
    long totalPages = 0;
    long residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE);
}

double MiB(long bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

// The offscreen platform warns of a window feature that it lacks each time a box is shown: once
// per refused press, which would bury anything else said.
QtMessageHandler defaultMessageHandler = nullptr;

void DropOffscreenNotice(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (message != QLatin1String("This plugin does not support propagateSizeHints()"))
        defaultMessageHandler(type, context, message);
}

// Clicks OK in every message box as soon as its event loop runs, and counts them.
class BoxCloser : public QObject {
public:
    long Closed() const { return closed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            QMetaObject::invokeMethod(
                box,
                [this, box] {
                    box->button(QMessageBox::Ok)->click();
                    ++closed_;
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    long closed_ = 0;
};

// One round per pass of the event loop, so that whatever a round leaves for the loop (deferred
// deletions, the window's activation after the box) is done before the next, as between the
// actions of a user.
class Soak : public QObject {
public:
    Soak(app::TTarvelle& window, const BoxCloser& closer, long rounds)
        : window_(window), controls_(window), closer_(closer), rounds_(rounds) {}

    void Start() { QTimer::singleShot(0, this, &Soak::Round); }

    long Failures() const { return failures_; }
    long ResidentAfterWarmUp() const { return residentAfterWarmUp_; }

private:
    // A click into the edit, all of its text selected and the new text typed over it.
    static void Retype(QLineEdit* edit, const QString& text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }

    // On a Tuesday the start times move the indicator both ways; the accepted duration is
    // priced at whichever rate it shows, and the refused one must leave the last price. A start
    // time that is no time ("x") refuses the press too, whatever the duration.
    void Round() {
        static const QString startTimes[] = {QStringLiteral("07:59"), QStringLiteral("08:00"),
                                             QStringLiteral("21:30"), QStringLiteral("x")};
        // The offscreen platform has no window manager to give the activation back to the
        // window when the box closes, as a desktop does.
        window_.activateWindow();
        const bool durationRefused = round_ % 2 == 1;
        const bool refused = durationRefused || controls_.edHeure->text() == QStringLiteral("x");
        Retype(controls_.edDuree,
               durationRefused ? QStringLiteral("1h30") : QStringLiteral("01:30"));
        const QString priceBefore = controls_.nlCout->text();
        const long closedBefore = closer_.Closed();
        QTest::mouseClick(controls_.bnCalcul, Qt::LeftButton);
        const QString price =
            controls_.rbCreuses->Checked() ? QStringLiteral("4,68") : QStringLiteral("8,55");
        if (refused
                ? closer_.Closed() != closedBefore + 1 || controls_.nlCout->text() != priceBefore
                : closer_.Closed() != closedBefore || controls_.nlCout->text() != price)
            ++failures_;
        Retype(controls_.edHeure, startTimes[round_ % 4]);

        ++round_;
        if (round_ == kWarmUpRounds)
            residentAfterWarmUp_ = ResidentBytes();
        if (kMemoryIsMeasured && round_ % kReportEvery == 0)
            std::printf("after %ld rounds: resident %.2f MiB\n", round_, MiB(ResidentBytes()));
        if (round_ < rounds_)
            QTimer::singleShot(0, this, &Soak::Round);
        else
            QCoreApplication::quit();
    }

    app::TTarvelle& window_;
    const WindowControls controls_;
    const BoxCloser& closer_;
    const long rounds_;
    long round_ = 0;
    long failures_ = 0;
    long residentAfterWarmUp_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    const long rounds = argc > 1 ? std::stol(argv[1]) : kDefaultRounds;
    // Each line as it comes, for a run watched live and for one that LeakSanitizer ends.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultMessageHandler = qInstallMessageHandler(DropOffscreenNotice);
    app::TApplication application(argc, argv);
    const numtools::rtl::ScopedRegionalSettings settings(numtools::rtl::testing::Comma());
    BoxCloser closer;
    application.installEventFilter(&closer);

    auto window = std::make_unique<app::TTarvelle>();
    window->show();
    if (!QTest::qWaitForWindowActive(window.get()))
        return 2;
    QTest::mouseClick(WindowControls(*window).rgJour->Item(ItemOf(Day::Tuesday)), Qt::LeftButton);
    Soak soak(*window, closer, rounds);
    soak.Start();
    application.exec();
    const long residentAtEnd = ResidentBytes();
    window.reset();

    std::printf("rounds %ld: presses %ld, error boxes closed %ld, start-time edits %ld, "
                "presses that went wrong %ld\n",
                rounds, rounds, closer.Closed(), rounds, soak.Failures());
    if (!kMemoryIsMeasured || rounds < kWarmUpRounds)
        return soak.Failures() == 0 ? 0 : 1;
    const long growth = residentAtEnd - soak.ResidentAfterWarmUp();
    std::printf("resident after %ld rounds %.2f MiB, at the end %.2f MiB, growth %+.2f MiB\n",
                kWarmUpRounds, MiB(soak.ResidentAfterWarmUp()), MiB(residentAtEnd), MiB(growth));
    return soak.Failures() == 0 && growth <= kAllowedGrowth ? 0 : 1;
}
