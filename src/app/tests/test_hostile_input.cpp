/*
 * Puts oversized, malformed and unusual text into the duration and start time fields, by clipboard
 * or key by key, and checks that the window answers correctly and goes on working. A duration is
 * judged when the computation is launched: either a price appears, or one error box quotes the
 * text and the earlier result stays. A start time is judged as it is entered, by the off-peak
 * button alone and without any box. Both tests end with an ordinary computation to show that
 * nothing was left broken. A separate table checks how long error messages are shortened.
 */
#include "app/application.h"
#include "modal_box_watcher.h"
#include "tariff/day.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace {

using tariff::Day;
using tariff::ItemOf;

constexpr qsizetype kMegabyte = 1 << 20;
// Past the 32,767 characters at which a line edit stops by default, at a sixteenth of the time
// that a megabyte costs to lay out.
constexpr qsizetype kLong = 64 * 1024;
// A message of up to 200 UTF-16 units is shown whole. A longer one shows at most 60 from each end
// in the box and carries the full text in its details.
constexpr qsizetype kShownWhole = 200;
constexpr qsizetype kShownEnd = 60;

enum class Entry { Paste, Type };

// The division drops the remainder, so only whole pieces are repeated: a three-byte piece fits
// 21,845 times into 65,536 bytes and gives 65,535. No character is cut by accident.
QByteArray Repeated(const QByteArray& piece, qsizetype totalBytes) {
    return piece.repeated(totalBytes / piece.size());
}

// The text with as many pad characters on each side as bring it to about totalBytes.
QByteArray Padded(char pad, const QByteArray& text, qsizetype totalBytes = kMegabyte) {
    // For five characters and a total of 20,005 this gives 10,000 on each side. An odd remainder
    // is lost: in a megabyte each side gets 524,285 and the result is one byte short.
    const qsizetype side = (totalBytes - text.size()) / 2;
    return QByteArray(side, pad) + text + QByteArray(side, pad);
}

QString Refusal(const QString& duration) {
    return "'" + duration + "' n'est pas une heure correcte.";
}

// Whether a cut there would part a surrogate pair or a letter from its accent.
bool SplitsACharacter(const QString& text, qsizetype position) {
    return position > 0 && position < text.size() &&
           (text[position].isLowSurrogate() || text[position].category() == QChar::Mark_NonSpacing);
}

} // namespace

// QObject must be the first base class, as moc requires.
class TestHostileInput : public QObject, private WindowFixture {
    Q_OBJECT

private:
    // Hands the bytes over as UTF-8 text on the clipboard, the way another program would, and
    // pastes them over the whole text.
    static void Paste(QLineEdit* edit, const QByteArray& utf8) {
        // The clipboard takes ownership of this object, so it is not deleted here.
        auto* data = new QMimeData;
        // Raw bytes are stored rather than a QString, so that invalid UTF-8 reaches the clipboard
        // unchanged and is decoded only on pasting.
        data->setData(QStringLiteral("text/plain;charset=utf-8"), utf8);
        QGuiApplication::clipboard()->setMimeData(data);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }

    // Types one character per key event, as a keyboard or an input method delivers it: a
    // character outside the basic plane comes as its surrogate pair in one event.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // The old text is removed by a key of its own, so the field ends up empty even when there
        // is nothing to type.
        QTest::keyClick(edit, Qt::Key_Delete);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text[i].isHighSurrogate() ? 2 : 1;
            // The key code says nothing, so the field can only act on the text carried by the
            // event.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text.mid(i, length),
                                Qt::NoModifier);
            // Together with the loop's own step this moves past the low surrogate: a pair advances
            // i by two, any other character by one.
            i += length - 1;
        }
    }

    // Pasting passes the bytes on as they are, whereas typing needs characters and decodes them
    // first.
    static void Enter(QLineEdit* edit, Entry entry, const QByteArray& utf8) {
        if (entry == Entry::Paste)
            Paste(edit, utf8);
        else
            Type(edit, QString::fromUtf8(utf8));
    }

    // Sunday is chosen so that the off-peak rate applies whatever the start time says. The
    // duration is typed and the computation launched, which leaves a known price behind.
    void ComputeOffPeak(const QString& duration) {
        QTest::mouseClick(Controls().rgJour->Item(ItemOf(Day::Sunday)), Qt::LeftButton);
        Type(Controls().edDuree, duration);
        Press();
    }

    // A failed QCOMPARE or QVERIFY returns from this helper only; the test is marked as failed,
    // but the caller carries on with its next check.
    static void CompareWithRefusal(const ModalBoxWatcher::Shown& box, const QString& duration) {
        const QString message = Refusal(duration);
        QCOMPARE(box.caption, qobject_cast<app::TApplication*>(qApp)->Title());
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.answerButtons, 1);
        // The limit applies to the whole message, the quotes and the French words included, not to
        // the duration alone.
        if (message.size() <= kShownWhole) {
            QCOMPARE(box.text, message);
            QVERIFY(box.details.isEmpty());
            return;
        }
        QCOMPARE(box.details, message);
        QCOMPARE(box.detailsShown, message);
        const qsizetype ellipsis = box.text.indexOf(QStringLiteral(" \u2026 "));
        // Without an ellipsis the index is -1, and the check stops here before first() is called
        // with it. An index of 0 would mean that the beginning is missing.
        QVERIFY(ellipsis > 0);
        const QString head = box.text.first(ellipsis);
        // The separator is three characters long: a space, the ellipsis and a space.
        const QString tail = box.text.sliced(ellipsis + 3);
        QVERIFY(message.startsWith(head));
        QVERIFY(message.endsWith(tail));
        // Shorter ends are allowed, because a cut that would fall inside a character moves
        // outwards and drops it.
        QVERIFY(head.size() <= kShownEnd && tail.size() <= kShownEnd);
        QVERIFY(!SplitsACharacter(message, head.size()));
        // The second cut is found by counting the tail back from the end of the full message.
        QVERIFY(!SplitsACharacter(message, message.size() - tail.size()));
    }

private slots:
    // Qt Test calls init and cleanup around every data row, so each row starts with a new window.
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    // A long message shows its two ends, never parting a character at either cut.
    void errorBoxEnds_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        const QString pair = QStringLiteral("\U0001F600");
        const QString accented = QStringLiteral("e\u0301");
        // Three emoji of two units each and two joiners make eight units that have to be kept or
        // dropped together.
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        const QString ellipsis = QStringLiteral(" \u2026 ");
        // The messages end in a full stop, so that the box adds none.
        const QString head(kShownEnd, u'a');
        const QString tail = QString(kShownEnd - 1, u'z') + u'.';
        const QString whole = QString(kShownWhole - 1, u'm') + u'.';
        const QString middle(kShownWhole, u'm');
        // The message is exactly 199 + 1 = 200 units long and stays whole; the next row has 201
        // and is the first to be shortened.
        QTest::newRow("whole up to the limit") << whole << whole;
        QTest::newRow("ends past the limit")
            << u'm' + whole << QString(kShownEnd, u'm') + ellipsis + whole.last(kShownEnd);
        // After 59 letters the cut at 60 would fall between the two halves of the pair. The pair
        // is dropped and 59 units remain; the other end mirrors this.
        QTest::newRow("surrogate pair on both cuts")
            << head.first(kShownEnd - 1) + pair + middle + pair + tail.last(kShownEnd - 1)
            << head.first(kShownEnd - 1) + ellipsis + tail.last(kShownEnd - 1);
        QTest::newRow("accent on both cuts")
            << head.first(kShownEnd - 1) + accented + middle + accented + tail.last(kShownEnd - 1)
            << head.first(kShownEnd - 1) + ellipsis + tail.last(kShownEnd - 1);
        // With 55 letters in front, the cut at 60 falls five units into the family, between an
        // emoji and a joiner. No surrogate pair is split there, yet the whole family has to go,
        // leaving 55.
        QTest::newRow("joined emoji on both cuts")
            << head.first(kShownEnd - 5) + family + middle + family + tail.last(kShownEnd - 5)
            << head.first(kShownEnd - 5) + ellipsis + tail.last(kShownEnd - 5);
        // Here 58 letters and the pair make exactly 60, so nothing may be dropped.
        QTest::newRow("whole characters at the cuts")
            << head.first(kShownEnd - 2) + pair + middle + pair + tail.last(kShownEnd - 2)
            << head.first(kShownEnd - 2) + pair + ellipsis + pair + tail.last(kShownEnd - 2);
        // The tag and 57 NUL characters fill the first 60 units; 55 NUL characters and the five
        // units of the closing tag and full stop fill the last.
        QTest::newRow("markup and NUL stay text")
            << "<b>" + QString(kShownWhole, QChar(0)) + "</b>."
            << "<b>" + QString(kShownEnd - 3, QChar(0)) + ellipsis +
                   QString(kShownEnd - 5, QChar(0)) + "</b>.";
    }
    void errorBoxEnds() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        auto* application = qobject_cast<app::TApplication*>(qApp);
        const std::unique_ptr<QMessageBox> box = application->BuildErrorBox(message);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text(), shown);
        // The details stay empty when the box already shows everything.
        QCOMPARE(box->detailedText(), shown == message ? QString() : message);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // At the off-peak rate; an empty price means the duration is refused.
    void duration_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QString>("price");
        // An empty string marks a refusal; the test branches on it, so a row that expects a price
        // must never leave it empty.
        const QString refused;
        QTest::newRow("1 MB of letters") << QByteArray(kMegabyte, 'x') << Entry::Paste << refused;
        QTest::newRow("1 MB of emoji")
            << Repeated("\xF0\x9F\x98\x80", kMegabyte) << Entry::Paste << refused;
        QTest::newRow("1 MB of spaces around 01:30")
            << Padded(' ', "01:30") << Entry::Paste << QStringLiteral("4,68");
        QTest::newRow("64 KiB of nines") << QByteArray(kLong, '9') << Entry::Paste << refused;
        QTest::newRow("64 KiB of NUL bytes") << QByteArray(kLong, '\0') << Entry::Paste << refused;
        QTest::newRow("64 KiB of letters and accents")
            << Repeated("e\xCC\x81", kLong) << Entry::Paste << refused;
        // Length alone is no reason to refuse: the digits are read as the number zero and give a
        // price of nothing.
        QTest::newRow("64 KiB of zeros")
            << QByteArray(kLong, '0') << Entry::Paste << QStringLiteral("0,00");
        QTest::newRow("64 KiB of leading zeros")
            << QByteArray(kLong - 4, '0') + "1:30" << Entry::Paste << QStringLiteral("4,68");
        QTest::newRow("10,000 spaces around 01:30")
            << Padded(' ', "01:30", 20'005) << Entry::Paste << QStringLiteral("4,68");
        QTest::newRow("10,000 spaces inside 1 : 30")
            << "1" + QByteArray(10'000, ' ') + ":" + QByteArray(10'000, ' ') + "30" << Entry::Paste
            << QStringLiteral("4,68");
        // Spaces are accepted around the time and around the colon, but tabs are not.
        QTest::newRow("10,000 tabs around 01:30")
            << Padded('\t', "01:30", 20'005) << Entry::Paste << refused;
        // The explicit length of 6 keeps the NUL; without it the array would end after 01:30.
        QTest::newRow("NUL after 01:30") << QByteArray("01:30\0", 6) << Entry::Paste << refused;
        QTest::newRow("NUL inside 01:30") << QByteArray("01\0:30", 6) << Entry::Paste << refused;
        QTest::newRow("line break") << QByteArray("01:30\n") << Entry::Paste << refused;
        QTest::newRow("invalid UTF-8")
            << QByteArray("\xFF\xFE") + "01:30" << Entry::Paste << refused;
        QTest::newRow("cut character at the end")
            << QByteArray("01:30\xE2\x80") << Entry::Paste << refused;
        // The bytes C0 B1 carry the value 0x31, the digit 1, in two bytes where one suffices.
        // UTF-8 forbids this, so the text must not pass for 1:30.
        QTest::newRow("overlong encoding of 1")
            << QByteArray("\xC0\xB1:30") << Entry::Paste << refused;
        QTest::newRow("encoded surrogate")
            << QByteArray("\xED\xA0\x80") + "01:30" << Entry::Paste << refused;
        QTest::newRow("right-to-left mark") << QByteArray("\u200F01:30") << Entry::Paste << refused;
        QTest::newRow("right-to-left override")
            << QByteArray("\u202E01:30\u202C") << Entry::Paste << refused;
        QTest::newRow("typed right-to-left mark inside")
            << QByteArray("01\u200F:30") << Entry::Type << refused;
        QTest::newRow("typed emoji") << QByteArray("\U0001F600") << Entry::Type << refused;
        QTest::newRow("typed emoji after 01:30")
            << QByteArray("01:30\U0001F600") << Entry::Type << refused;
        QTest::newRow("family emoji")
            << QByteArray("\U0001F468\u200D\U0001F469\u200D\U0001F467") << Entry::Paste << refused;
        // These characters are digits to Unicode, but only 0 to 9 are accepted in a duration.
        QTest::newRow("typed full-width digits")
            << QByteArray("\uFF10\uFF11:\uFF13\uFF10") << Entry::Type << refused;
        QTest::newRow("typed Arabic-Indic digits")
            << QByteArray("\u0660\u0661:\u0663\u0660") << Entry::Type << refused;
        // Only 100 spaces on each side, since every character is a key event of its own.
        QTest::newRow("typed spaces around 01:30")
            << Padded(' ', "01:30", 205) << Entry::Type << QStringLiteral("4,68");
    }
    void duration() {
        QFETCH(QByteArray, utf8);
        QFETCH(Entry, entry);
        QFETCH(QString, price);
        // A known result is set first, so that a refusal can be shown to leave it alone.
        ComputeOffPeak(QStringLiteral("00:06:00"));
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("0,31"));
        // The number is kept as well as its text, as a change too small for two decimals would not
        // show in the text.
        const numtools::rtl::Extended valueBefore = Controls().nlCout->Value();

        Enter(Controls().edDuree, entry, utf8);
        // Invalid bytes become replacement characters here, and the field is expected to show the
        // same ones.
        const QString duration = QString::fromUtf8(utf8);
        // Comparing the lengths first makes a shortened text fail with two numbers instead of two
        // very long strings.
        QCOMPARE(Controls().edDuree->text().size(), duration.size());
        QCOMPARE(Controls().edDuree->text(), duration);
        // The spy is created after the entry and before the launch, so it counts only the changes
        // made by the computation.
        QSignalSpy changes(Controls().nlCout, &numtools::TCustomStrEdit::OnChange);
        ModalBoxWatcher boxes;
        Press();
        if (price.isEmpty()) {
            // The number of boxes is checked before front() is called, so that it never runs on an
            // empty list.
            QCOMPARE(boxes.ShownBoxes().size(), 1);
            CompareWithRefusal(boxes.ShownBoxes().front(), duration);
            QCOMPARE(changes.count(), 0);
            QCOMPARE(Controls().nlCout->text(), QStringLiteral("0,31"));
            QVERIFY(Controls().nlCout->Value() == valueBefore);
            QCOMPARE(Controls().edDuree->text(), duration);
        } else {
            QCOMPARE(boxes.ShownBoxes().size(), 0);
            QCOMPARE(Controls().nlCout->text(), price);
        }
        QVERIFY(Controls().rbCreuses->Checked());

        // An ordinary duration must still be priced after the hostile one, whether that was
        // accepted or refused.
        ComputeOffPeak(QStringLiteral("01:30"));
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("4,68"));
    }

    // On a Tuesday, where only the start time decides.
    void startTime_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<bool>("offPeak");
        // Text that cannot be read as a time selects the off-peak rate and is not reported as an
        // error.
        QTest::newRow("1 MB of letters") << QByteArray(kMegabyte, 'x') << Entry::Paste << true;
        QTest::newRow("1 MB of spaces around 10:00")
            << Padded(' ', "10:00") << Entry::Paste << false;
        QTest::newRow("64 KiB of ones") << QByteArray(kLong, '1') << Entry::Paste << false;
        QTest::newRow("64 KiB of nines") << QByteArray(kLong, '9') << Entry::Paste << true;
        QTest::newRow("64 KiB of NUL bytes") << QByteArray(kLong, '\0') << Entry::Paste << true;
        QTest::newRow("64 KiB of emoji")
            << Repeated("\xF0\x9F\x98\x80", kLong) << Entry::Paste << true;
        QTest::newRow("64 KiB of leading zeros before 10:00")
            << QByteArray(kLong - 5, '0') + "10:00" << Entry::Paste << false;
        QTest::newRow("64 KiB of leading zeros before 22:00")
            << QByteArray(kLong - 5, '0') + "22:00" << Entry::Paste << true;
        QTest::newRow("10,000 spaces around 10:00")
            << Padded(' ', "10:00", 20'005) << Entry::Paste << false;
        QTest::newRow("10,000 spaces around 22:00")
            << Padded(' ', "22:00", 20'005) << Entry::Paste << true;
        // The start time is read more leniently than the duration: a NUL, a broken byte or an
        // emoji after 10:00 does not spoil it, whereas the same kind of thing in front makes it
        // unreadable and the result off-peak.
        QTest::newRow("NUL after 10:00") << QByteArray("10:00\0", 6) << Entry::Paste << false;
        QTest::newRow("NUL before 10:00") << QByteArray(1, '\0') + "10:00" << Entry::Paste << true;
        QTest::newRow("invalid UTF-8 before 10:00")
            << QByteArray("\xFF") + "10:00" << Entry::Paste << true;
        QTest::newRow("invalid UTF-8 after 10:00")
            << QByteArray("10:00\xC3") << Entry::Paste << false;
        QTest::newRow("typed right-to-left mark before 10:00")
            << QByteArray("\u200F10:00") << Entry::Type << true;
        QTest::newRow("typed emoji") << QByteArray("\U0001F600") << Entry::Type << true;
        QTest::newRow("typed emoji after 10:00")
            << QByteArray("10:00\U0001F600") << Entry::Type << false;
        QTest::newRow("typed full-width 10:00")
            << QByteArray("\uFF11\uFF10:\uFF10\uFF10") << Entry::Type << true;
    }
    void startTime() {
        QFETCH(QByteArray, utf8);
        QFETCH(Entry, entry);
        QFETCH(bool, offPeak);
        QTest::mouseClick(Controls().rgJour->Item(ItemOf(Day::Tuesday)), Qt::LeftButton);
        // The field starts with the time that gives the opposite of the expected state, so the
        // button has to change; a text that had no effect would fail the row.
        Type(Controls().edHeure, offPeak ? QStringLiteral("10:00") : QStringLiteral("22:00"));
        QCOMPARE(Controls().rbCreuses->Checked(), !offPeak);

        ModalBoxWatcher boxes;
        Enter(Controls().edHeure, entry, utf8);
        const QString startTime = QString::fromUtf8(utf8);
        QCOMPARE(Controls().edHeure->text().size(), startTime.size());
        QCOMPARE(Controls().edHeure->text(), startTime);
        // The button is checked without launching a computation, so it has to follow the field as
        // the text arrives.
        QCOMPARE(Controls().rbCreuses->Checked(), offPeak);
        QCOMPARE(boxes.ShownBoxes().size(), 0);

        // On a Tuesday 07:00 is off-peak, so a duration of 01:30 must again cost the same as in
        // the duration test.
        Type(Controls().edHeure, QStringLiteral("07:00"));
        QVERIFY(Controls().rbCreuses->Checked());
        Type(Controls().edDuree, QStringLiteral("01:30"));
        Press();
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("4,68"));
    }
};

int main(int argc, char* argv[]) {
    // The application must be of this class: the title and the error box are reached by casting
    // qApp to it, and with a plain QApplication that cast would give null.
    app::TApplication application(argc, argv);
    TestHostileInput test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hostile_input.moc"
