/*
 * Drives the real main window with simulated mouse, keyboard and accessibility input, and checks
 * what its controls then show. The tests revolve around one rule: the selected day and the start
 * time together decide whether the off-peak indicator is set. A fresh window is opened before a
 * test and destroyed after it, so tests start from Monday at 00:00 with the indicator set. Helpers
 * select a day, retype the start time or walk the focus; the tests then read the controls back or
 * count click signals with spies. Window activation comes first, because keys are sent to
 * whichever widget has the focus.
 */
#include "app/application.h"
#include "app/tarvelle.h"
#include "tariff/day.h"
#include "test_settings.h"
#include "window_controls.h"

#include <QAccessible>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using tariff::Day;
using tariff::ItemOf;

} // namespace

class TestTarvelleWindow : public QObject {
    Q_OBJECT

private:
    // Declared before the window so that the settings are in force before any window is built and
    // outlast the last one.
    numtools::rtl::ScopedRegionalSettings settings_{TestSettings()};
    std::unique_ptr<app::TTarvelle> window_;

    app::TTarvelle& Window() { return *window_; }
    // Built anew from the current window at each call, so no control pointer is carried over from
    // a window that an earlier test destroyed.
    WindowControls Controls() const { return WindowControls(*window_); }

    // Waits for activation, not mere exposure: without an active window there is no focus widget
    // to send keys to. A failure here, called from init(), keeps the test function from running.
    void ShowWindow() {
        window_ = std::make_unique<app::TTarvelle>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    // The click also moves the focus to the day's button, which the focus tests start from.
    void SelectDay(int day) {
        QTest::mouseClick(Controls().rgJour->Item(day), Qt::LeftButton);
        QCOMPARE(Controls().rgJour->ItemIndex(), day);
    }

    // Ctrl+A selects the old text, so the first typed character replaces it. The characters arrive
    // one by one and the rule runs on each partial text: "10:00" passes through "1", "10" and
    // "10:" first. A spy meant to count only later clicks must therefore be created after this
    // call.
    void ReplaceStartTime(const QString& text) {
        Controls().edHeure->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Controls().edHeure, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Controls().edHeure, text);
        QCOMPARE(Controls().edHeure->text(), text);
    }

    // Walks the focus with Tab (or Shift+Tab) and names each widget reached.
    QStringList FocusWalk(int steps, bool backwards) {
        QStringList reached;
        for (int step = 0; step < steps; ++step) {
            // The key goes to the widget that has the focus now, so a step continues from where
            // the previous one ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* focus = QApplication::focusWidget();
            // The day buttons are recognised by their caption, such as "Lundi", since they carry
            // no object name; the other stops give theirs.
            reached << (focus->objectName().isEmpty() ? focus->property("text").toString()
                                                      : focus->objectName());
        }
        return reached;
    }

private slots:
    void init() { ShowWindow(); }
    void cleanup() { window_.reset(); }

    void firstViewAgreesWithTheRule() {
        QCOMPARE(Window().windowTitle(), QStringLiteral("France Télécom vers SFR et Orange"));
        QCOMPARE(Controls().rgJour->ItemIndex(), ItemOf(Day::Monday));
        QCOMPARE(Controls().edHeure->text(), QStringLiteral("00:00"));
        QCOMPARE(Controls().edDuree->text(), QStringLiteral("00:00:00"));
        QVERIFY(Controls().rbCreuses->Checked());
        // Retried, since the focus may settle only after the window has become active.
        QTRY_COMPARE(QApplication::focusWidget(), Controls().rgJour->Item(ItemOf(Day::Monday)));
    }

    void controlsStayAtTheirPlaces() {
        QCOMPARE(Controls().rgJour->geometry(), QRect(56, 56, 137, 193));
        QCOMPARE(Controls().bnCalcul->geometry(), QRect(408, 104, 81, 33));
        QCOMPARE(Controls().edHeure->pos(), QPoint(320, 88));
        // The height follows the font, so it is compared with the font's metrics and not with a
        // fixed number.
        QCOMPARE(Controls().edHeure->height(), Controls().edHeure->fontMetrics().height() + 8);
        Window().resize(900, 700);
        QTRY_COMPARE(Window().size(), QSize(900, 700));
        QCOMPARE(Controls().rgJour->geometry(), QRect(56, 56, 137, 193));
        QCOMPARE(Controls().bnCalcul->geometry(), QRect(408, 104, 81, 33));
    }

    void shrinkingBelowTheControlsBringsScrollBars() {
        QScrollArea* area = Controls().scrollArea;
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        // Smaller than the controls both ways: the button ends at x = 408 + 81 = 489 and the day
        // group at y = 56 + 193 = 249.
        Window().resize(300, 150);
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
    }

    void tabOrder_data() {
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("startTime");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("indicator set, forwards")
            << false << ItemOf(Day::Monday) << "00:00"
            << QStringList{"edHeure", "rbCreuses", "edDuree", "bnCalcul", "Lundi"};
        QTest::newRow("indicator set, backwards")
            << true << ItemOf(Day::Monday) << "00:00"
            << QStringList{"bnCalcul", "edDuree", "rbCreuses", "edHeure", "Lundi"};
        // Tuesday at 10:00 is a peak hour, so the indicator is clear and drops out of the tab
        // order: four stops instead of five.
        QTest::newRow("indicator clear, forwards")
            << false << ItemOf(Day::Tuesday) << "10:00"
            << QStringList{"edHeure", "edDuree", "bnCalcul", "Mardi"};
        QTest::newRow("indicator clear, backwards")
            << true << ItemOf(Day::Tuesday) << "10:00"
            << QStringList{"bnCalcul", "edDuree", "edHeure", "Mardi"};
    }
    void tabOrder() {
        QFETCH(bool, backwards);
        QFETCH(int, day);
        QFETCH(QString, startTime);
        QFETCH(QStringList, expected);
        // The time goes first, because typing it takes the focus to the edit; selecting the day
        // afterwards leaves the focus on that day, where the walk must begin.
        ReplaceStartTime(startTime);
        SelectDay(day);
        QCOMPARE(QApplication::focusWidget(), Controls().rgJour->Item(day));
        // There are as many steps as expected names, and the last name is the day itself, so this
        // also proves that the walk closes its circle.
        QCOMPARE(FocusWalk(static_cast<int>(expected.size()), backwards), expected);
    }

    // Up from Monday wraps to Sunday, which is off-peak even at 10:00, and Down wraps back to peak
    // Monday. Right and Left then cancel out. Four moves change the selection four times, hence
    // four clicks.
    void arrowKeysWrapAroundAndRunTheRule() {
        ReplaceStartTime("10:00");
        QVERIFY(!Controls().rbCreuses->Checked());
        Controls().rgJour->Item(ItemOf(Day::Monday))->setFocus(Qt::TabFocusReason);
        QSignalSpy clicks(Controls().rgJour, &app::TRadioGroup::OnClick);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(Controls().rgJour->ItemIndex(), ItemOf(Day::Sunday));
        QCOMPARE(QApplication::focusWidget(), Controls().rgJour->Item(ItemOf(Day::Sunday)));
        QVERIFY(Controls().rbCreuses->Checked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(Controls().rgJour->ItemIndex(), ItemOf(Day::Monday));
        QVERIFY(!Controls().rbCreuses->Checked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(Controls().rgJour->ItemIndex(), ItemOf(Day::Monday));
        QCOMPARE(clicks.count(), 4);
    }

    void clickOnTheSelectedDayRaisesNothing() {
        QSignalSpy clicks(Controls().rgJour, &app::TRadioGroup::OnClick);
        QTest::mouseClick(Controls().rgJour->Item(ItemOf(Day::Monday)), Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(Controls().rgJour->ItemIndex(), ItemOf(Day::Monday));
        QTest::mouseClick(Controls().rgJour->Item(ItemOf(Day::Wednesday)), Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }

    // Only the step from clear to set raises the signal: setting an indicator already set, as at
    // the start, and clearing it are both silent. Being a tab stop follows the state, through the
    // setter as well.
    void indicatorSetterRaisesItsClickOnlyWhenTurnedOn() {
        app::TRadioButton& indicator = *Controls().rbCreuses;
        QSignalSpy clicks(&indicator, &app::TRadioButton::OnClick);
        indicator.SetChecked(true);
        QCOMPARE(clicks.count(), 0);
        indicator.SetChecked(false);
        QCOMPARE(clicks.count(), 0);
        QVERIFY(!(indicator.focusPolicy() & Qt::TabFocus));
        indicator.SetChecked(true);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(indicator.focusPolicy() & Qt::TabFocus);
    }

    void userClickSetsTheIndicatorAndNeverClearsIt() {
        ReplaceStartTime("10:00");
        app::TRadioButton& indicator = *Controls().rbCreuses;
        QVERIFY(!indicator.Checked());
        QSignalSpy clicks(&indicator, &app::TRadioButton::OnClick);
        QTest::mouseClick(&indicator, Qt::LeftButton);
        QVERIFY(indicator.Checked());
        QTest::mouseClick(&indicator, Qt::LeftButton);
        QVERIFY(indicator.Checked());
        QCOMPARE(clicks.count(), 1);
        // A click on the day already selected does not run the rule...
        QTest::mouseClick(Controls().rgJour->Item(ItemOf(Day::Monday)), Qt::LeftButton);
        QVERIFY(indicator.Checked());
        // ...but one more character of start time does.
        QTest::keyClick(Controls().edHeure, Qt::Key_End);
        // The text grows from "10:00" to "10:00:00", still a peak hour on Monday, so the rule runs
        // again and clears what the click had set.
        QTest::keyClicks(Controls().edHeure, ":00");
        QVERIFY(!indicator.Checked());
    }

    // A screen reader's user can do to the indicator what a click does and no more: Qt's own
    // toggle would clear it, which no click can. The press action is not offered on the bus, but
    // in-process clients call it without asking.
    void accessibleActionsActAsAClick_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("startTime");
        QTest::addColumn<bool>("setAfter");
        QTest::addColumn<int>("clicksRaised");
        const QString toggle = QAccessibleActionInterface::toggleAction();
        const QString press = QAccessibleActionInterface::pressAction();
        const QString focus = QAccessibleActionInterface::setFocusAction();
        // A click signal is expected only where the action turns a clear indicator on; 10:00 on
        // the initial Monday gives the clear start, 00:00 the set one.
        QTest::newRow("toggle, clear") << toggle << "10:00" << true << 1;
        QTest::newRow("toggle, set") << toggle << "00:00" << true << 0;
        QTest::newRow("press, clear") << press << "10:00" << true << 1;
        QTest::newRow("press, set") << press << "00:00" << true << 0;
        QTest::newRow("focus, clear") << focus << "10:00" << false << 0;
        QTest::newRow("focus, set") << focus << "00:00" << true << 0;
    }
    void accessibleActionsActAsAClick() {
        QFETCH(QString, action);
        QFETCH(QString, startTime);
        QFETCH(bool, setAfter);
        QFETCH(int, clicksRaised);
        ReplaceStartTime(startTime);
        app::TRadioButton& indicator = *Controls().rbCreuses;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&indicator);
        // Created after the start time is typed, so that indicator changes caused by the typing
        // are not counted.
        QSignalSpy clicks(&indicator, &app::TRadioButton::OnClick);
        accessible->actionInterface()->doAction(action);
        QCOMPARE(indicator.Checked(), setAfter);
        QCOMPARE(clicks.count(), clicksRaised);
        QCOMPARE(accessible->role(), QAccessible::RadioButton);
        QVERIFY(accessible->state().checkable);
        // The state's members are bit fields, so the conversion gives both sides of the comparison
        // the same type.
        QCOMPARE(bool(accessible->state().checked), setAfter);
        // Turned on, it is a tab stop, as after a click.
        QCOMPARE(bool(indicator.focusPolicy() & Qt::TabFocus), setAfter);
    }

    // Whatever actions the indicator offers, none of them clears it.
    void noOfferedActionClearsTheIndicator() {
        app::TRadioButton& indicator = *Controls().rbCreuses;
        QVERIFY(indicator.Checked());
        QAccessibleActionInterface* actions =
            QAccessible::queryAccessibleInterface(&indicator)->actionInterface();
        const QStringList offered = actions->actionNames();
        // Guards the loop below, which would pass without checking anything if no action were
        // offered.
        QVERIFY(offered.contains(QAccessibleActionInterface::toggleAction()));
        QSignalSpy clicks(&indicator, &app::TRadioButton::OnClick);
        for (const QString& action : offered) {
            actions->doAction(action);
            QVERIFY2(indicator.Checked(), qPrintable(action));
        }
        QCOMPARE(clicks.count(), 0);
    }

    // Reaching the edit by Tab selects its whole text, so the first typed character replaces
    // "00:00" without Ctrl+A. The indicator is read after each character, for "0", "09", "09:",
    // "09:3" and "09:30".
    void typingOverTheSelectedStartTimeClassesEachText() {
        SelectDay(ItemOf(Day::Wednesday));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Controls().edHeure);
        QCOMPARE(Controls().edHeure->selectedText(), QStringLiteral("00:00"));
        QList<bool> states;
        for (const QChar c : QStringLiteral("09:30")) {
            QTest::keyClicks(Controls().edHeure, QString(c));
            states << Controls().rbCreuses->Checked();
        }
        QCOMPARE(Controls().edHeure->text(), QStringLiteral("09:30"));
        // "0" is hour zero; from "09" on the call is a peak-hour one.
        QCOMPARE(states, (QList<bool>{true, false, false, false, false}));
    }
};

// The application object must exist before any widget, and the test, being declared after it, is
// destroyed first. The exit code is nonzero when a test fails.
int main(int argc, char* argv[]) {
    app::TApplication application(argc, argv);
    TestTarvelleWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tarvelle_window.moc"
