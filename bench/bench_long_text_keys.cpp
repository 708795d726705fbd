// Each key on a long text, side by side: a plain QLineEdit and the controls' edit
// (numtools::TCustomStrEdit) hold the same text of 1 MiB and of 10 MiB UTF-16 units, each in its
// own shown window of the same width and font with a button beside it, and get the same real key
// events, focused, the cursor in the middle of the text and nothing selected unless the key needs
// a selection. Each figure is the key's event and the work it leaves pending, its repaint
// included, with an accessibility handler installed so that the edits' accessibility events are
// paid for. The paste also reports the resident memory that it adds; tools/bench_report.py reads
// the JSON output.
//
// Goals: no key slower on our edit than on the plain one; the keys that leave the text as it is
// (moves, selections, copy, Tab) within 16 ms at 1 MiB, a frame at 60 Hz, and 50 ms at 10 MiB.

#include "numtools/custom_str_edit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr qsizetype kMegabyte = 1 << 20;
constexpr int kWidth = 300;

enum class Edit { Plain, Ours };
// Words of seven digits and a space, or a single word of digits.
enum class Words { Many, One };

// Where the key goes: to the focused edit, or to the button beside it (Tab brings the focus in).
enum class Target { Edit, Button };

struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool changesText;
    Words words = Words::Many;
    Target target = Target::Edit;
};

const Case kCases[] = {
    {"Delete", Qt::Key_Delete, Qt::NoModifier, true},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, true},
    {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, true},
    {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, true},
    {"Ctrl+K", Qt::Key_K, Qt::ControlModifier, true},
    {"typing 5", Qt::Key_5, Qt::NoModifier, true},
    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, true},
    {"Right", Qt::Key_Right, Qt::NoModifier, false},
    {"Left", Qt::Key_Left, Qt::NoModifier, false},
    {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, false},
    {"Ctrl+Right, one word", Qt::Key_Right, Qt::ControlModifier, false, Words::One},
    {"Home", Qt::Key_Home, Qt::NoModifier, false},
    {"End", Qt::Key_End, Qt::NoModifier, false},
    {"Shift+End", Qt::Key_End, Qt::ShiftModifier, false},
    {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, false},
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, false},
    {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, false},
    {"Tab in", Qt::Key_Tab, Qt::NoModifier, false, Words::Many, Target::Button},
    {"Tab out", Qt::Key_Tab, Qt::NoModifier, false},
};

QString Text(qsizetype units, Words words) {
    QString text(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i)
        text[i] = words == Words::Many && i % 8 == 7 ? u' ' : QChar(char16_t(u'0' + i % 8));
    return text;
}

long ResidentKiB() {
    long totalPages = 0;
    long residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

void CountAccessibilityEvent(QAccessibleEvent*) {}

// One edit holding one text in a window with a button to take the focus, kept from one
// benchmark to the next of the same edit and text: setting a long text costs a plain QLineEdit a
// second or more.
struct Fixture {
    Edit kind = Edit::Plain;
    qsizetype units = 0;
    Words words = Words::Many;
    QString text;
    QWidget window;
    QLineEdit* edit = nullptr;
    QPushButton* button = nullptr;
};

std::unique_ptr<Fixture>& Current() {
    static std::unique_ptr<Fixture> current;
    return current;
}

Fixture& Prepared(Edit kind, qsizetype units, Words words) {
    std::unique_ptr<Fixture>& current = Current();
    if (current && current->kind == kind && current->units == units && current->words == words)
        return *current;
    current.reset(); // the last one's memory goes before the next one's comes
    current = std::make_unique<Fixture>();
    Fixture& fixture = *current;
    fixture.kind = kind;
    fixture.units = units;
    fixture.words = words;
    fixture.text = Text(units, words);
    auto* layout = new QVBoxLayout(&fixture.window);
    fixture.edit = kind == Edit::Plain ? new QLineEdit : new numtools::TCustomStrEdit;
    fixture.button = new QPushButton(QStringLiteral("OK"));
    layout->addWidget(fixture.edit);
    layout->addWidget(fixture.button);
    QLineEdit& edit = *fixture.edit;
    edit.setMaxLength(std::numeric_limits<int>::max()); // as the program's edits, no limit
    fixture.window.resize(kWidth, fixture.window.sizeHint().height());
    fixture.window.show();
    fixture.window.activateWindow();
    edit.setFocus(Qt::OtherFocusReason);
    if (!QTest::qWaitForWindowActive(&fixture.window))
        throw std::runtime_error("the edit's window never became active");
    edit.setText(fixture.text);
    QCoreApplication::processEvents();
    return *current;
}

// The state that each key starts from: the fixture's text in the focused edit, the cursor in its
// middle, nothing selected, an undo step to take back for Ctrl+Z, the whole text selected for
// Ctrl+C, an empty edit with the text on the clipboard for Ctrl+V, and the focus on the button
// for a key sent to it.
void Arrange(Fixture& fixture, const Case& key) {
    QLineEdit& edit = *fixture.edit;
    edit.setFocus(Qt::OtherFocusReason);
    if (key.key == Qt::Key_V) {
        edit.clear();
        QGuiApplication::clipboard()->setText(fixture.text);
    } else if (edit.text() != fixture.text) {
        edit.setText(fixture.text);
    }
    edit.setCursorPosition(static_cast<int>(fixture.units / 2));
    edit.deselect();
    if (key.key == Qt::Key_Z)
        QTest::keyClick(&edit, Qt::Key_5);
    else if (key.key == Qt::Key_C)
        edit.selectAll();
    if (key.target == Target::Button)
        fixture.button->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

void BM_Key(benchmark::State& state, Edit kind, qsizetype units, const Case& key) {
    Fixture& fixture = Prepared(kind, units, key.words);
    long growthKiB = 0;
    for (auto _ : state) {
        Arrange(fixture, key);
        const long before = ResidentKiB();
        QElapsedTimer timer;
        timer.start();
        QWidget* target =
            key.target == Target::Button ? static_cast<QWidget*>(fixture.button) : fixture.edit;
        QTest::keyClick(target, key.key, key.modifiers);
        QCoreApplication::processEvents();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
        growthKiB = std::max(growthKiB, ResidentKiB() - before);
    }
    if (key.key == Qt::Key_V)
        state.counters["resident_growth_MiB"] = static_cast<double>(growthKiB) / 1024;
    state.counters["changes_text"] = key.changesText ? 1 : 0;
}

void Register() {
    for (const qsizetype units : {kMegabyte, 10 * kMegabyte}) {
        for (const Edit kind : {Edit::Plain, Edit::Ours}) {
            for (const Words words : {Words::Many, Words::One}) {
                for (const Case& key : kCases) {
                    if (key.words != words)
                        continue;
                    const std::string name =
                        std::string(kind == Edit::Plain ? "QLineEdit" : "ours") + "/" +
                        std::to_string(units / kMegabyte) + " MiB/" + key.name;
                    benchmark::RegisterBenchmark(name.c_str(), BM_Key, kind, units, key)
                        ->UseManualTime()
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(units == kMegabyte ? 5 : 2);
                }
            }
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QAccessible::installUpdateHandler(CountAccessibilityEvent);
    QAccessible::setActive(true);
    Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Current().reset();
    return 0;
}
