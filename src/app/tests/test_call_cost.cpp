/*
 * Drives the call cost window as a user does, typing a start time and a duration, choosing a day
 * and pressing the button, then compares the price shown, the rate indicator and any error box
 * with expected values. The window fixture opens the window under chosen regional settings and
 * gives access to its controls. A price depends on the rate at the moment of the press, so tests
 * set the day and start time before pressing. Refused input opens a modal box, so a
 * ModalBoxWatcher must be alive before such a press. The last test leaves typing aside and
 * compares the price of each whole second of a day with integer arithmetic.
 */
#include "app/application.h"
#include "modal_box_watcher.h"
#include "tariff/call_cost.h"
#include "tariff/day.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <string>

// Lets these two types be used as test data columns, which store their values in a QVariant.
Q_DECLARE_METATYPE(numtools::rtl::Extended)
Q_DECLARE_METATYPE(tariff::Day)

namespace {

using tariff::Day;
using tariff::ItemOf;

// The exact price, milliseconds × rate ÷ 60000 with the rate as a decimal, rounded half up to
// cents, in integers only.
QString ExactPrice(std::int64_t milliseconds, bool offPeak, char decimalSeparator) {
    // The rates are 0.052 and 0.095 a minute, held as 52 and 95 so that no binary fraction comes
    // in. A day's milliseconds times 9,500 is about 8.2e11, too much for 32 bits.
    const std::int64_t thousandthsOfCentTimes60 = milliseconds * (offPeak ? 52 : 95) * 100;
    // Adding half the divisor before the integer division rounds half up. Five minutes at peak
    // give 300,000 × 9,500 = 2,850,000,000, which is 47.5 cents; with 30,000,000 added the
    // division gives 48. This holds for values from zero up only.
    const std::int64_t cents = (thousandthsOfCentTimes60 + 30'000'000) / 60'000'000;
    // The cents are padded to two digits, so 5 cents read "0,05" and not "0,5".
    return QStringLiteral("%1%2%3")
        .arg(cents / 100)
        .arg(QLatin1Char(decimalSeparator))
        .arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// The value's 80 bits, sign, biased exponent and significand, whatever type holds them.
std::string Bits(numtools::rtl::Extended value) {
    const numtools::rtl::SoftExtended bits(value);
    // The text takes 24 characters and its terminator: a sign, "0x", four digits, a colon and
    // sixteen digits.
    char text[40];
    std::snprintf(text, sizeof text, "%c0x%04X:%016llX", bits.Negative() ? '-' : '+',
                  static_cast<unsigned>(bits.BiasedExponent()),
                  static_cast<unsigned long long>(bits.Significand()));
    return text;
}

} // namespace

// QObject has to stay the first base, because moc requires it when a class has several. The
// fixture is a private base that only the tests use.
class TestCallCost : public QObject, private WindowFixture {
    Q_OBJECT

private:
    // Types the text; one holding a tab, which would move the focus, is pasted instead.
    static void Retype(QLineEdit* edit, const QString& text) {
        // The text goes in through key events, so the window reacts to each change as it does for
        // a user. The old text is selected and deleted first, because typing would otherwise add
        // to it.
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        if (text.contains(QLatin1Char('\t'))) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(edit, text);
        }
        // Confirms that the field took the text unaltered. A failed comparison in a helper returns
        // from the helper only: the test is marked as failed, but its caller runs on.
        QCOMPARE(edit->text(), text);
    }

    // Off-peak on a Sunday; peak on a Tuesday at ten.
    void ChooseRate(bool offPeak) {
        // Ten o'clock is peak on a Tuesday and off-peak on a Sunday, so the day alone decides.
        // Both the start time and the day are left changed, which tests that need other values
        // must set afterwards.
        Retype(Controls().edHeure, QStringLiteral("10:00"));
        QTest::mouseClick(
            Controls().rgJour->Item(offPeak ? ItemOf(Day::Sunday) : ItemOf(Day::Tuesday)),
            Qt::LeftButton);
        // The indicator follows the fields before any press, so a wrong rate shows up here and not
        // as a wrong price later.
        QCOMPARE(Controls().rbCreuses->Checked(), offPeak);
    }

    // The comma settings with a time separator of their own (a full stop in Finnish).
    static numtools::rtl::RegionalSettings WithTimeSeparator(char timeSeparator) {
        numtools::rtl::RegionalSettings settings = TestSettings(',');
        settings.timeSeparator = timeSeparator;
        return settings;
    }

    void ChooseDay(Day day) {
        // Clicks the day's own button, then checks that the group's index followed.
        QTest::mouseClick(Controls().rgJour->Item(ItemOf(day)), Qt::LeftButton);
        QCOMPARE(Controls().rgJour->ItemIndex(), ItemOf(day));
    }

    // Presses once, expecting one error box that names the text, and nothing else changed.
    void PressRefused(const QString& named) {
        // The state is recorded just before the press, so a caller can first set up a price other
        // than zero and have its survival checked.
        const QString priceBefore = Controls().nlCout->text();
        const numtools::rtl::Extended valueBefore = Controls().nlCout->Value();
        const bool offPeakBefore = Controls().rbCreuses->Checked();
        const QString startTime = Controls().edHeure->text();
        const QString duration = Controls().edDuree->text();
        QSignalSpy changes(Controls().nlCout, &numtools::TCustomStrEdit::OnChange);
        {
            // Must exist before the press, which returns only after the box has been closed. One
            // press has to give exactly one box, even when both fields are wrong.
            ModalBoxWatcher boxes;
            Press();
            QCOMPARE(boxes.ShownBoxes().size(), 1);
            const ModalBoxWatcher::Shown& box = boxes.ShownBoxes().front();
            // The text is quoted exactly as typed, with its blanks, tab or markup.
            QCOMPARE(box.text, "'" + named + "' n'est pas une heure correcte.");
            QCOMPARE(box.caption, qobject_cast<app::TApplication*>(qApp)->Title());
            QCOMPARE(box.icon, QMessageBox::Critical);
        }
        // Setting the same price again might leave the text alike, so the change signal is counted
        // as well.
        QCOMPARE(changes.count(), 0);
        QCOMPARE(Controls().nlCout->text(), priceBefore);
        // The value is compared besides the text, since the text shows two decimals and could hide
        // a small change.
        QVERIFY(Controls().nlCout->Value() == valueBefore);
        QCOMPARE(Controls().rbCreuses->Checked(), offPeakBefore);
        QCOMPARE(Controls().edHeure->text(), startTime);
        QCOMPARE(Controls().edDuree->text(), duration);
    }

private slots:
    // Qt Test calls this after each data row, so no row inherits the fields of the one before.
    void cleanup() { CloseWindow(); }

    void price_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<bool>("offPeak");
        QTest::addColumn<QString>("shownComma");
        QTest::addColumn<QString>("shownFullStop");
        // Six minutes at 5.2 cents are 31.2 cents, rounded to 31.
        QTest::newRow("00:06:00 off") << "00:06:00" << true << "0,31"
                                      << "0.31";
        QTest::newRow("01:00:00 peak") << "01:00:00" << false << "5,70"
                                       << "5.70";
        // Two parts are read as hours and minutes, not minutes and seconds: 90 minutes at 5.2
        // cents are 468 cents.
        QTest::newRow("01:30 off") << "01:30" << true << "4,68"
                                   << "4.68";
        QTest::newRow("1:30 off") << "1:30" << true << "4,68"
                                  << "4.68";
        // Blanks around the text and around the separator are accepted.
        QTest::newRow("spaced 1 : 30 off") << "  1 : 30  " << true << "4,68"
                                           << "4.68";
        QTest::newRow("00:00:30 peak") << "00:00:30" << false << "0,05"
                                       << "0.05";
        // One minute at peak is 9.5 cents, an exact half, and goes up to 10. The rows for 5, 13,
        // 49 and 29 minutes are halves too: 47.5, 123.5, 465.5 and 275.5 cents.
        QTest::newRow("00:01:00 peak") << "00:01:00" << false << "0,10"
                                       << "0.10";
        QTest::newRow("00:05:00 peak") << "00:05:00" << false << "0,48"
                                       << "0.48";
        QTest::newRow("00:13:00 peak") << "00:13:00" << false << "1,24"
                                       << "1.24";
        QTest::newRow("00:49:00 peak") << "00:49:00" << false << "4,66"
                                       << "4.66";
        QTest::newRow("00:29:00 peak") << "00:29:00" << false << "2,76"
                                       << "2.76";
        // An off-peak half: 28.75 minutes at 5.2 cents are 149.5 cents, shown as 1,50.
        QTest::newRow("00:28:45 off") << "00:28:45" << true << "1,50"
                                      << "1.50";
        QTest::newRow("14:35 off") << "14:35" << true << "45,50"
                                   << "45.50";
        // The last whole second of a day, the longest whole-second duration that can be typed:
        // 86,399 seconds at peak are 13,679.84 cents, shown as 136,80.
        QTest::newRow("23:59:59 peak") << "23:59:59" << false << "136,80"
                                       << "136.80";
        // A single number is read as hours: 300 minutes at 9.5 cents are 2,850 cents.
        QTest::newRow("5 hours peak") << "5" << false << "28,50"
                                      << "28.50";
        // A duration is read as a time of day, so PM adds twelve hours: 13:30 is 810 minutes, at
        // 5.2 cents 4,212 cents.
        QTest::newRow("1:30 PM off") << "1:30 PM" << true << "42,12"
                                     << "42.12";
        // Extra leading zeros do not matter, and this is again one hour and thirty minutes.
        QTest::newRow("0001:0030 off") << "0001:0030" << true << "4,68"
                                       << "4.68";
    }
    void price() {
        QFETCH(QString, duration);
        QFETCH(bool, offPeak);
        QFETCH(QString, shownComma);
        QFETCH(QString, shownFullStop);
        // Each row runs under both decimal separators, in a window opened anew, so the zero price
        // is also checked in both forms.
        for (const char separator : {',', '.'}) {
            OpenWindow(separator);
            QCOMPARE(Controls().nlCout->text(), separator == ',' ? "0,00" : "0.00");
            // The rate comes before the press because the price is computed only then.
            ChooseRate(offPeak);
            Retype(Controls().edDuree, duration);
            Press();
            QCOMPARE(Controls().nlCout->text(), separator == ',' ? shownComma : shownFullStop);
        }
    }

    // The field holds the extended price, not only its two decimals: one minute costs exactly
    // the rate, which a rate held in double precision would miss in the last bits.
    void pressAssignsTheExtendedPrice_data() {
        QTest::addColumn<bool>("offPeak");
        QTest::addColumn<numtools::rtl::Extended>("value");
        // The L suffix keeps the literal from being rounded to double first, wherever long double
        // is the wider type.
        QTest::newRow("one minute peak") << false << numtools::rtl::Extended(0.095L);
        QTest::newRow("one minute off-peak") << true << numtools::rtl::Extended(0.052L);
    }
    void pressAssignsTheExtendedPrice() {
        QFETCH(bool, offPeak);
        QFETCH(numtools::rtl::Extended, value);
        OpenWindow(',');
        ChooseRate(offPeak);
        Retype(Controls().edDuree, QStringLiteral("00:01:00"));
        Press();
        const numtools::rtl::Extended held = Controls().nlCout->Value();
        // A plain comparison with a message of its own: the two values may differ in their last
        // bits only, so the message gives them in hexadecimal.
        if (held != value) {
            // Qt's own formatting goes through double, which would hide the difference.
            char message[96];
            std::snprintf(message, sizeof message, "holds %s, not %s", Bits(held).c_str(),
                          Bits(value).c_str());
            QFAIL(message);
        }
    }

    void refusedDuration_data() {
        QTest::addColumn<char>("decimalSeparator");
        QTest::addColumn<QString>("duration");
        QTest::newRow("1h30") << ',' << "1h30";
        QTest::newRow("empty") << ',' << "";
        // Hours end at 23 and, in the next row, minutes at 59. Neither value is carried over into
        // the next unit.
        QTest::newRow("24:00") << ',' << "24:00";
        QTest::newRow("0:60") << ',' << "0:60";
        // A missing hour is not taken as zero, and in the next row a trailing separator is not
        // ignored.
        QTest::newRow(":30") << ',' << ":30";
        QTest::newRow("1:30:") << ',' << "1:30:";
        // Blanks at the ends are accepted, a tab is not.
        QTest::newRow("tab") << ',' << "1:30\t";
        // A full stop separates hours from minutes only where it is the regional time separator.
        QTest::newRow("1.30 under a comma") << ',' << "1.30";
        // With PM the hour has to be one of a twelve-hour clock; "1:30 PM" is accepted.
        QTest::newRow("13:00 PM") << '.' << "13:00 PM";
        // The box has to show the tags as typed. The row after it checks that blanks are not
        // trimmed from the quoted text.
        QTest::newRow("markup") << ',' << "<b>5</b>";
        QTest::newRow("blanks kept") << ',' << "  x  ";
    }
    void refusedDuration() {
        QFETCH(char, decimalSeparator);
        QFETCH(QString, duration);
        OpenWindow(decimalSeparator);
        ChooseRate(true);
        // A valid press first puts 4,68 in the price field, so a refusal that reset the price to
        // zero would be noticed.
        Retype(Controls().edDuree, QStringLiteral("01:30"));
        Press();
        Retype(Controls().edDuree, duration);
        PressRefused(duration);
        QVERIFY(Controls().rbCreuses->Checked());
        // The window answers afterwards.
        Retype(Controls().edDuree, QStringLiteral("00:06:00"));
        // Six minutes at the rate still chosen: the refusal has left neither the button nor the
        // rate unusable.
        Press();
        QCOMPARE(Controls().nlCout->text(), decimalSeparator == ',' ? "0,31" : "0.31");
    }

    // A start time that is no time gets no price, whatever rate the indicator shows for it
    // while it is typed (the byte order of the text: off-peak for "8h" on a weekday).
    void refusedStartTime_data() {
        QTest::addColumn<Day>("day");
        QTest::addColumn<QString>("startTime");
        QTest::addColumn<bool>("offPeakShown");
        QTest::addColumn<char>("timeSeparator");
        // As text "8x" sorts after "21:30", so the indicator shows off-peak, although a clock time
        // of eight on a Monday is peak.
        QTest::newRow("Mon 8x") << Day::Monday << "8x" << true << ':';
        QTest::newRow("Mon 8h") << Day::Monday << "8h" << true << ':';
        QTest::newRow("Mon empty") << Day::Monday << "" << true << ':';
        QTest::newRow("Tue 22:") << Day::Tuesday << "22:" << true << ':';
        // As text "1:" falls between "08:00" and "21:30", hence peak, although one in the morning
        // is off-peak.
        QTest::newRow("Wed 1:") << Day::Wednesday << "1:" << false << ':';
        QTest::newRow("Thu 24:00") << Day::Thursday << "24:00" << true << ':';
        QTest::newRow("Fri 10:60") << Day::Friday << "10:60" << false << ':';
        QTest::newRow("Fri tab") << Day::Friday << "10:00\t" << false << ':';
        // On Saturday the peak ends at 12:00. As text "9h30" sorts after that and "10:00:" in the
        // next row before it.
        QTest::newRow("Sat 9h30") << Day::Saturday << "9h30" << true << ':';
        QTest::newRow("Sat 10:00:") << Day::Saturday << "10:00:" << false << ':';
        // Sunday is off-peak whatever the text is.
        QTest::newRow("Sun midi") << Day::Sunday << "midi" << true << ':';
        QTest::newRow("Sun blanks kept") << Day::Sunday << "  x  " << true << ':';
        QTest::newRow("Sun markup") << Day::Sunday << "<b>9</b>" << true << ':';
        // One separator serves a whole text, the regional one or the colon.
        QTest::newRow("Mon 9.15:00 under a full stop") << Day::Monday << "9.15:00" << true << '.';
    }
    void refusedStartTime() {
        QFETCH(Day, day);
        QFETCH(QString, startTime);
        QFETCH(bool, offPeakShown);
        QFETCH(char, timeSeparator);
        OpenWindow(WithTimeSeparator(timeSeparator));
        ChooseDay(day);
        Retype(Controls().edDuree, QStringLiteral("01:00:00"));
        // The start time is still the window's own 00:00, off-peak on each of these days, so one
        // hour costs 60 × 5.2 = 312 cents.
        Press();
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("3,12"));
        Retype(Controls().edHeure, startTime);
        // Checked before the press: the indicator follows text that is no time as well, and the
        // refusal must leave it so.
        QCOMPARE(Controls().rbCreuses->Checked(), offPeakShown);
        // The duration is valid and differs from the one priced, so the refusal can only come from
        // the start time, and a price computed in spite of it would show.
        Retype(Controls().edDuree, QStringLiteral("00:06:00"));
        PressRefused(startTime);
        // Once the start time reads as a time, the press prices again.
        Retype(Controls().edHeure, QStringLiteral("07:00"));
        // Seven o'clock is off-peak on all the days in the table, so one expected price serves
        // every row.
        QVERIFY(Controls().rbCreuses->Checked());
        Press();
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("0,31"));
    }

    // Every start time that reads as a time is priced at the rate of its clock time, typed in
    // any form that the fields read.
    void pricedStartTime_data() {
        QTest::addColumn<Day>("day");
        QTest::addColumn<QString>("startTime");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<char>("timeSeparator");
        // One hour costs 5,70 at peak and 3,12 off-peak, so the price alone tells which rate was
        // used. On weekdays the peak starts at 8:00 itself, with 07:59 still before it.
        QTest::newRow("Mon 07:59") << Day::Monday << "07:59"
                                   << "3,12" << ':';
        // Typed without a leading zero, "8:00" sorts after "21:30" as text. The peak price shows
        // that the press goes by the clock time.
        QTest::newRow("Mon 8:00") << Day::Monday << "8:00"
                                  << "5,70" << ':';
        QTest::newRow("Tue spaced 10:00") << Day::Tuesday << " 10:00 "
                                          << "5,70" << ':';
        // The last second of the weekday peak; 21:30 in the next row is already off-peak.
        QTest::newRow("Wed 21:29:59") << Day::Wednesday << "21:29:59"
                                      << "5,70" << ':';
        QTest::newRow("Thu 21:30") << Day::Thursday << "21:30"
                                   << "3,12" << ':';
        // Read as 21:45, so off-peak, while 9:45 in the morning would be peak.
        QTest::newRow("Fri 9:45 PM") << Day::Friday << "9:45 PM"
                                     << "3,12" << ':';
        // A single number is an hour here too: nine o'clock.
        QTest::newRow("Fri 9") << Day::Friday << "9"
                               << "5,70" << ':';
        // Saturday's peak ends at noon: 11:59 is still inside it and 12:00 in the next row is not.
        QTest::newRow("Sat 11:59") << Day::Saturday << "11:59"
                                   << "5,70" << ':';
        QTest::newRow("Sat 12:00") << Day::Saturday << "12:00"
                                   << "3,12" << ':';
        // With a full stop as the regional time separator both "9.15" and "9:15" are read as a
        // quarter past nine.
        QTest::newRow("Mon 9.15 under a full stop") << Day::Monday << "9.15"
                                                    << "5,70" << '.';
        QTest::newRow("Mon 9:15 under a full stop") << Day::Monday << "9:15"
                                                    << "5,70" << '.';
        // The same hour that is peak on Tuesday is off-peak on Sunday.
        QTest::newRow("Sun 10:00") << Day::Sunday << "10:00"
                                   << "3,12" << ':';
    }
    void pricedStartTime() {
        QFETCH(Day, day);
        QFETCH(QString, startTime);
        QFETCH(QString, shown);
        QFETCH(char, timeSeparator);
        OpenWindow(WithTimeSeparator(timeSeparator));
        ChooseDay(day);
        Retype(Controls().edHeure, startTime);
        Retype(Controls().edDuree, QStringLiteral("01:00:00"));
        // No box is expected, but if one opened without a watcher the press would not return, and
        // the test would hang instead of failing.
        ModalBoxWatcher boxes;
        Press();
        QCOMPARE(boxes.ShownBoxes().size(), 0);
        QCOMPARE(Controls().nlCout->text(), shown);
    }

    // With both fields no time, the box names the start time: the window reads from the start
    // time down to the duration, and that is the order in which the user mends them.
    void startTimeRefusedBeforeTheDuration() {
        OpenWindow(',');
        // The start time is left at 00:00 on a Monday, so the price to be kept is the off-peak
        // 4,68.
        Retype(Controls().edDuree, QStringLiteral("01:30"));
        Press();
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("4,68"));
        Retype(Controls().edHeure, QStringLiteral("8x"));
        Retype(Controls().edDuree, QStringLiteral("1h30"));
        PressRefused(QStringLiteral("8x"));
        Retype(Controls().edHeure, QStringLiteral("8:00"));
        // With the start time mended, the next press gets as far as the duration and names that
        // one.
        PressRefused(QStringLiteral("1h30"));
        Retype(Controls().edDuree, QStringLiteral("1:30"));
        Press();
        // Eight o'clock on a Monday is peak: 90 minutes at 9.5 cents are 855 cents.
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("8,55"));
    }

    // Behind the error box nothing reaches the window: neither keys and clicks nor what an
    // accessibility client does (set an edit's text, press the button, act on the indicator or
    // a day). The price, the indicator and both texts stay, and only one box opens; once it is
    // closed the focus is back on the button and the window answers again.
    void nothingReachesTheWindowBehindTheErrorBox() {
        OpenWindow(',');
        Retype(Controls().edDuree, QStringLiteral("01:30"));
        Press();
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("4,68"));
        QVERIFY(Controls().rbCreuses->Checked());
        Retype(Controls().edDuree, QStringLiteral("1h30"));
        // Both spies are made after the setup, so they count only what happens from the refused
        // press on.
        QSignalSpy changes(Controls().nlCout, &numtools::TCustomStrEdit::OnChange);
        QSignalSpy indicatorClicks(Controls().rbCreuses, &app::TRadioButton::OnClick);
        QStringList behindTheBox;
        // Runs inside the watcher's callback, with the box open. Findings are collected in a list
        // and checked after the box is closed.
        const auto act = [&](QMessageBox* box) {
            // The first run always adds an entry, if only an empty one, so the list also marks
            // that the actions have been done. Should the callback be entered again, it then does
            // nothing.
            if (!behindTheBox.isEmpty())
                return;
            behindTheBox << (Window().isEnabled() ? "the window is enabled" : QString());
            if (!box->isEnabled() || !box->button(QMessageBox::Ok)->isEnabled())
                behindTheBox << "the box itself is disabled";
            // Keys and clicks are aimed straight at the controls, so it is the disabled window
            // that has to hold them back, not the box lying in front.
            QTest::keyClicks(Controls().edHeure, QStringLiteral("9"));
            QTest::mouseClick(Controls().rgJour->Item(ItemOf(Day::Sunday)), Qt::LeftButton);
            QTest::mouseClick(Controls().bnCalcul, Qt::LeftButton);
            for (QLineEdit* edit : {Controls().edHeure, Controls().edDuree}) {
                // An accessibility client changes the text without any key event, so holding back
                // keyboard and mouse would not be enough here.
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
                accessible->editableTextInterface()->replaceText(0, int(edit->text().size()),
                                                                 QStringLiteral("10:00"));
            }
            // The day is Tuesday while Monday is chosen, so an action that got through would
            // change the index checked below.
            const QList<QWidget*> acted{Controls().bnCalcul, Controls().rbCreuses,
                                        Controls().rgJour->Item(ItemOf(Day::Tuesday))};
            for (QWidget* control : acted) {
                QAccessibleActionInterface* actions =
                    QAccessible::queryAccessibleInterface(control)->actionInterface();
                // Goes through each action that the control offers, so the test does not depend on
                // their names.
                for (const QString& action : actions->actionNames())
                    actions->doAction(action);
            }
            // A press taken would show the button down at once, its click a moment later.
            if (Controls().bnCalcul->isDown())
                behindTheBox << "the button took a press";
        };
        {
            ModalBoxWatcher boxes(act);
            Press();
            // The button was clicked and its actions were run while the box was open, and still
            // only the first press counts.
            QCOMPARE(boxes.ShownBoxes().size(), 1);
        }
        // Drops the empty marker, leaving only real findings for the message.
        behindTheBox.removeAll(QString());
        QVERIFY2(behindTheBox.isEmpty(), qPrintable(behindTheBox.join(QStringLiteral("; "))));
        // These are the values from before the press: the window's own start time, the refused
        // duration and Monday.
        QCOMPARE(Controls().edHeure->text(), QStringLiteral("00:00"));
        QCOMPARE(Controls().edDuree->text(), QStringLiteral("1h30"));
        QCOMPARE(Controls().rgJour->ItemIndex(), ItemOf(Day::Monday));
        QVERIFY(Controls().rbCreuses->Checked());
        QCOMPARE(indicatorClicks.count(), 0);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("4,68"));

        QVERIFY(Window().isEnabled());
        // The price field is disabled by itself, so enabling the window again must not enable it.
        QVERIFY(!Controls().nlCout->isEnabled());
        // The focus that disabling took away waits for the window's next activation.
        QCOMPARE(Window().focusWidget(), Controls().bnCalcul);
        Window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Window()));
        QCOMPARE(QApplication::focusWidget(), Controls().bnCalcul);
        // Ten o'clock on the Monday still chosen is peak, so the indicator has to change at once.
        Retype(Controls().edHeure, QStringLiteral("10:00"));
        QVERIFY(!Controls().rbCreuses->Checked());
        Retype(Controls().edDuree, QStringLiteral("01:00:00"));
        Press();
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("5,70"));
    }

    // Under a full stop as time separator (Finnish, Danish) a duration typed with colons, the
    // window's own "00:00:00" included, is priced as well; a text mixing the two is refused.
    void colonDurationsUnderAFullStopTimeSeparator_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("shown");
        QTest::newRow("01:30") << "01:30"
                               << "4,68";
        QTest::newRow("1.30") << "1.30"
                              << "4,68";
        // One in the afternoon is 780 minutes, at 5.2 cents 4,056 cents.
        QTest::newRow("01:00:00 PM") << "01:00:00 PM"
                                     << "40,56";
        // A fraction of a second may follow the decimal comma. It adds too little to move the 31.2
        // cents of six minutes to another cent.
        QTest::newRow("00:06:00,5") << "00:06:00,5"
                                    << "0,31";
        // A null string as the expected price stands for a refusal. One text may not use both
        // separators, in either order.
        QTest::newRow("1.30:00 mixed") << "1.30:00" << QString();
        QTest::newRow("1:30.00 mixed") << "1:30.00" << QString();
    }
    void colonDurationsUnderAFullStopTimeSeparator() {
        QFETCH(QString, duration);
        QFETCH(QString, shown);
        numtools::rtl::RegionalSettings finnish = TestSettings(',');
        finnish.timeSeparator = '.';
        OpenWindow(finnish);
        // A new window starts at 00:00 on a Monday, which is off-peak, so the expected prices use
        // 5.2 cents.
        QVERIFY(Controls().rbCreuses->Checked());
        {
            ModalBoxWatcher boxes;
            // The first press prices the window's own duration of zero, written with colons, and
            // must not open a box.
            Press();
            QCOMPARE(boxes.ShownBoxes().size(), 0);
            QCOMPARE(Controls().nlCout->text(), QStringLiteral("0,00"));
            Retype(Controls().edDuree, duration);
            Press();
            // The watcher has counted since before the first press, so this is the total of both
            // presses.
            QCOMPARE(boxes.ShownBoxes().size(), shown.isEmpty() ? 1 : 0);
        }
        // After a refusal the zero of the first press is still there.
        QCOMPARE(Controls().nlCout->text(), shown.isEmpty() ? QStringLiteral("0,00") : shown);
    }

    void defaultDurationFirstChangesNothing() {
        OpenWindow(',');
        QSignalSpy changes(Controls().nlCout, &numtools::TCustomStrEdit::OnChange);
        Press();
        // The press does compute a price, but it is zero like the one already held, so no change
        // is signalled.
        QCOMPARE(changes.count(), 0);
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("0,00"));
    }

    void priceStaysUntilTheNextPress() {
        OpenWindow(',');
        Retype(Controls().edDuree, QStringLiteral("01:30"));
        Press();
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("4,68"));
        // Rate, duration and day are all changed without a press, and none of them may touch the
        // price.
        ChooseRate(false);
        Retype(Controls().edDuree, QStringLiteral("02:00"));
        QTest::mouseClick(Controls().rgJour->Item(3), Qt::LeftButton);
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("4,68"));
        Press();
        // Two hours at peak are 120 × 9.5 = 1,140 cents: the press uses the values as they are
        // now, so the day clicked last has to be a weekday.
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("11,40"));
    }

    void keyboardPressesOnlyTheFocusedButton() {
        OpenWindow(',');
        Retype(Controls().edDuree, QStringLiteral("01:30"));
        // Return in an edit must not work as a press; the price would become 4,68 if the window
        // had a default button.
        QTest::keyClick(Controls().edDuree, Qt::Key_Return);
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("0,00"));
        // Tab leads from the duration straight to the button, so it can be reached without a
        // mouse.
        QTest::keyClick(Controls().edDuree, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Controls().bnCalcul);
        QTest::keyClick(Controls().bnCalcul, Qt::Key_Return);
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("4,68"));
        ChooseRate(false);
        // Choosing the rate has moved the focus to other controls, so it is put back before the
        // space key is tried.
        Controls().bnCalcul->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Controls().bnCalcul, Qt::Key_Space);
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("8,55"));
    }

    void screenReadersFindEveryControlByName() {
        OpenWindow(',');
        // Asks for the name the way a screen reader does, through the accessibility interface and
        // not the widget's own properties.
        const auto name = [](QWidget* widget) {
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };
        // An edit has no caption of its own, so its name has to be given to it. The names include
        // the space and colon of the text and must match exactly.
        QCOMPARE(name(Controls().edHeure), QStringLiteral("Heure d'appel :"));
        QCOMPARE(name(Controls().edDuree), QStringLiteral("Durée d'appel :"));
        QCOMPARE(name(Controls().nlCout), QStringLiteral("Coût de l'appel"));
        QCOMPARE(name(Controls().rbCreuses), QStringLiteral("Heures creuses"));
        QCOMPARE(name(Controls().bnCalcul), QStringLiteral("Calcul du coût"));
    }

    // Goes through 86,400 seconds at two rates under two separators, 345,600 prices in all. It
    // sets the field directly, since typing and pressing for each would take far too long.
    void everyWholeSecondShowsTheExactPrice() {
        for (const char separator : {',', '.'}) {
            OpenWindow(separator);
            // Taken anew for each window, because the reference is to a control of the window just
            // opened.
            numtools::TNumLabel& field = *Controls().nlCout;
            for (const bool offPeak : {false, true}) {
                for (std::int64_t second = 0; second < 86'400; ++second) {
                    const std::int64_t milliseconds = second * 1000;
                    // The real price calculation and the field's own rounding are tested together.
                    // The expected text comes from integers alone, so both sides cannot share a
                    // floating-point error.
                    field.SetValue(tariff::CallPrice(milliseconds, offPeak));
                    const QString expected = ExactPrice(milliseconds, offPeak, separator);
                    // A plain comparison, so the message with the second, the rate and both prices
                    // is put together only on a failure.
                    if (field.text() != expected)
                        QFAIL(qPrintable(QStringLiteral("%1 s %2: shown %3, exact %4")
                                             .arg(second)
                                             .arg(offPeak ? "off-peak" : "peak")
                                             .arg(field.text(), expected)));
                }
            }
        }
    }
};

int main(int argc, char* argv[]) {
    // Created before the test object and its windows. The caption check in the refused presses
    // casts qApp to this class.
    app::TApplication application(argc, argv);
    TestCallCost test;
    // The result is zero when all tests pass, which makes it usable as the exit status.
    return QTest::qExec(&test, argc, argv);
}

#include "test_call_cost.moc"
