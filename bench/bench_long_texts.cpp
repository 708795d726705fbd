// The window with long texts in its edits, in one process, headless: how much of a core an edit
// holding a megabyte uses while nothing happens, focused and not, for texts that the window's font
// shows and for texts that it lacks (U+FFFD, CJK, emoji) or that are no text at all (NUL); how long
// each answer takes with that megabyte in place (a key, a cursor key, a focus change, an
// accessibility query, a paint, and apart the changes, which QLineEdit's model lays out whole
// once: a paste, a typed key, Delete, undo, Backspace); how long a press on ten megabytes takes
// until the price or the error box shows; and the memory that ten megabytes of pasted text cost.
// Prints JSON for tools/bench_report.py. Usage: bench_long_texts [idle seconds per case, 2 by
// default].
//
// Goals: under 5 % of a core while idle; the press within 0.5 s, the time after which a click
// feels ignored; every other answer within 0.1 s, the limit of what feels immediate, but those
// that lay the whole text out within a second; ten megabytes within ten times their UTF-16 size.

#include "app/application.h"
#include "app/tarvelle.h"
#include "core/testing/settings.h"
#include "numtools/rtl/regional_settings.h"
#include "window_controls.h"

#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr qsizetype kMegabyte = 1 << 20;

struct Kind {
    const char* name;
    std::function<char16_t(qsizetype)> unit; // the UTF-16 unit at a position
};

// Texts of `units` UTF-16 units.
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"digits", [](qsizetype i) { return char16_t(u'0' + i % 10); }},
        {"U+FFFD", [](qsizetype) { return char16_t(0xFFFD); }},
        {"CJK", [](qsizetype i) { return char16_t(0x4E00 + i % 2000); }},
        {"emoji", [](qsizetype i) { return char16_t(i % 2 == 0 ? 0xD83D : 0xDE00 + i / 2 % 64); }},
        {"NUL", [](qsizetype) { return char16_t(0); }},
    };
    return kinds;
}

QString Text(const Kind& kind, qsizetype units) {
    QString text(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i)
        text[i] = QChar(kind.unit(i));
    return text;
}

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

long ResidentKiB() {
    long totalPages = 0;
    long residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

void RunEventLoopFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Milliseconds that an action and the work it leaves pending (repaints included) take.
double Milliseconds(const std::function<void()>& action) {
    QElapsedTimer timer;
    timer.start();
    action();
    QCoreApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Closes each error box as soon as it shows and notes how long after the press began it did.
class BoxTimer : public QObject {
public:
    explicit BoxTimer(const QElapsedTimer& press) : press_(press) {}
    double ShownAfter() const { return shownAfter_; }
    void Reset() { shownAfter_ = -1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show && shownAfter_ < 0) {
            shownAfter_ = static_cast<double>(press_.nsecsElapsed()) / 1e6;
            QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
        }
        return false;
    }

private:
    const QElapsedTimer& press_;
    double shownAfter_ = -1;
};

class Report {
public:
    void Add(const std::string& line) { lines_.push_back(line); }
    void Print(const char* name) {
        std::printf("  \"%s\": [\n", name);
        for (std::size_t i = 0; i < lines_.size(); ++i)
            std::printf("    %s%s\n", lines_[i].c_str(), i + 1 < lines_.size() ? "," : "");
        std::printf("  ]");
        lines_.clear();
    }

private:
    std::vector<std::string> lines_;
};

std::string Row(const char* kind, const char* what, double value) {
    char row[160];
    std::snprintf(row, sizeof row, "{\"text\": \"%s\", \"what\": \"%s\", \"value\": %.3f}", kind,
                  what, value);
    return row;
}

// Each accessibility change of the edits reaches a handler, as it would reach the bridge to an
// assistive technology, so that the events that the edits send are paid for.
void CountAccessibilityEvent(QAccessibleEvent*) {}

} // namespace

int main(int argc, char* argv[]) {
    const int idleMilliseconds = argc > 1 ? std::atoi(argv[1]) * 1000 : 2000;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    app::TApplication application(qtArgc, argv);
    QAccessible::installUpdateHandler(CountAccessibilityEvent);
    QAccessible::setActive(true);
    const numtools::rtl::ScopedRegionalSettings settings(numtools::rtl::testing::Comma());
    app::TTarvelle window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    const WindowControls controls(window);
    QLineEdit* const edit = controls.edDuree;

    Report idle;
    Report answers;
    Report wholeLayout;
    for (const Kind& kind : Kinds()) {
        const QString text = Text(kind, kMegabyte);
        QGuiApplication::clipboard()->setText(text);
        wholeLayout.Add(Row(kind.name, "paste", Milliseconds([&] {
                                edit->setFocus(Qt::TabFocusReason);
                                edit->selectAll();
                                QTest::keySequence(edit, QKeySequence::Paste);
                            })));
        for (const bool focused : {true, false}) {
            if (focused)
                edit->setFocus(Qt::TabFocusReason);
            else
                controls.bnCalcul->setFocus(Qt::TabFocusReason);
            RunEventLoopFor(300); // the first paints and blinks
            const double cpu = CpuSeconds();
            QElapsedTimer wall;
            wall.start();
            RunEventLoopFor(idleMilliseconds);
            const double share =
                (CpuSeconds() - cpu) / (static_cast<double>(wall.nsecsElapsed()) * 1e-9);
            idle.Add(Row(kind.name, focused ? "focused" : "unfocused", 100 * share));
        }
        answers.Add(
            Row(kind.name, "focus in", Milliseconds([&] { edit->setFocus(Qt::TabFocusReason); })));
        answers.Add(
            Row(kind.name, "key End", Milliseconds([&] { QTest::keyClick(edit, Qt::Key_End); })));
        wholeLayout.Add(Row(kind.name, "key 5", Milliseconds([&] { QTest::keyClick(edit, '5'); })));
        answers.Add(
            Row(kind.name, "key Left", Milliseconds([&] { QTest::keyClick(edit, Qt::Key_Left); })));
        // Each change of the text is laid out whole by QLineEdit's own model.
        wholeLayout.Add(Row(kind.name, "key Delete",
                            Milliseconds([&] { QTest::keyClick(edit, Qt::Key_Delete); })));
        wholeLayout.Add(Row(kind.name, "undo",
                            Milliseconds([&] { QTest::keySequence(edit, QKeySequence::Undo); })));
        wholeLayout.Add(Row(kind.name, "key Backspace",
                            Milliseconds([&] { QTest::keyClick(edit, Qt::Key_Backspace); })));
        answers.Add(Row(kind.name, "paint", Milliseconds([&] { edit->repaint(); })));
        answers.Add(Row(kind.name, "accessibility query", Milliseconds([&] {
                            QAccessibleInterface* accessible =
                                QAccessible::queryAccessibleInterface(edit);
                            accessible->text(QAccessible::Value);
                            accessible->state();
                            if (QAccessibleTextInterface* textual = accessible->textInterface())
                                textual->text(0, textual->characterCount());
                        })));
        answers.Add(Row(kind.name, "focus out",
                        Milliseconds([&] { controls.bnCalcul->setFocus(Qt::TabFocusReason); })));
    }

    // Presses on ten megabytes: refused, and priced (the duration padded with spaces).
    Report presses;
    QElapsedTimer press;
    BoxTimer boxes(press);
    application.installEventFilter(&boxes);
    const qsizetype tenMegabytes = 10 * kMegabyte;
    const QString refused(tenMegabytes, u'x');
    const QString side((tenMegabytes - 5) / 2, u' ');
    const QString priced = side + QStringLiteral("01:30") + side;
    for (const auto& [name, duration] :
         {std::pair{"10 MB refused", refused}, std::pair{"10 MB priced", priced},
          std::pair{"1 MB of NUL refused", QString(kMegabyte, QChar(0))}}) {
        edit->setText(duration);
        QCoreApplication::processEvents();
        boxes.Reset();
        press.start();
        QTest::mouseClick(controls.bnCalcul, Qt::LeftButton);
        QCoreApplication::processEvents();
        const double total = static_cast<double>(press.nsecsElapsed()) / 1e6;
        presses.Add(Row(name, "shown after", boxes.ShownAfter() >= 0 ? boxes.ShownAfter() : total));
    }
    application.removeEventFilter(&boxes);

    // Memory: ten megabytes pasted over a short text, shown and typed into, against their UTF-16
    // size; the clipboard's copy is let go.
    edit->setText(QStringLiteral("00:00:00"));
    edit->setFocus(Qt::TabFocusReason);
    RunEventLoopFor(200);
    const long before = ResidentKiB();
    QGuiApplication::clipboard()->setText(Text(Kinds().front(), tenMegabytes));
    edit->selectAll();
    QTest::keySequence(edit, QKeySequence::Paste);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(edit, '5');
    RunEventLoopFor(200);
    const long after = ResidentKiB();

    std::printf("{\n");
    idle.Print("idle_core_percent");
    std::printf(",\n");
    answers.Print("answer_ms");
    std::printf(",\n");
    wholeLayout.Print("whole_layout_ms");
    std::printf(",\n");
    presses.Print("press_ms");
    std::printf(",\n  \"memory\": {\"units\": %lld, \"utf16_kib\": %lld, \"resident_growth_kib\": "
                "%ld}\n}\n",
                static_cast<long long>(tenMegabytes),
                static_cast<long long>(tenMegabytes * 2 / 1024), after - before);
    return 0;
}
