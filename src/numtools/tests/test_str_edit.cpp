/*
 * Checks the margin the edit derives from fonts, its state on creation, when it repaints and when
 * it reports a change. The application font is set once before all tests, because the margin
 * depends on it as well as on the control's own font. Paints are counted by an event filter and
 * changes by a signal spy.
 */
#include "numtools/custom_str_edit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

using numtools::TCustomStrEdit;

namespace {

// A size in pixels keeps the metrics independent of the screen's resolution.
QFont FontOfPixels(int pixels) {
    QFont font("DejaVu Sans");
    font.setPixelSize(pixels);
    return font;
}

int Cell(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

// Counts the paint events that a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        // False passes the event on, so the widget is still painted.
        return false;
    }
};

} // namespace

class TestStrEdit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setFont(FontOfPixels(16)); }

    // A new control takes the font of its parent; the margin follows the smaller cell.
    void textMarginIsAQuarterOfTheSmallerCell_data() {
        QTest::addColumn<int>("parentPixels");
        // The application font has 16 pixels, so 9 makes the control's font the smaller one and 30
        // the application's.
        QTest::newRow("control font smaller") << 9;
        QTest::newRow("control font larger") << 30;
    }

    void textMarginIsAQuarterOfTheSmallerCell() {
        QFETCH(int, parentPixels);
        QWidget parent;
        parent.setFont(FontOfPixels(parentPixels));
        const TCustomStrEdit edit(&parent);
        // The integer division drops the remainder: a cell of 19 pixels gives a margin of 4.
        const int expected =
            std::min(Cell(QApplication::font()), Cell(FontOfPixels(parentPixels))) / 4;
        QCOMPARE(edit.TextMargin(), expected);
        // Guards the test itself: in the row with the smaller control font, the expected margin
        // must differ from that of the application font, or the row could not tell the two apart.
        QVERIFY(expected != Cell(QApplication::font()) / 4 || parentPixels > 16);
    }

    void textMarginKeepsTheFontOfCreation() {
        QWidget parent;
        parent.setFont(FontOfPixels(8));
        TCustomStrEdit edit(&parent);
        const int created = edit.TextMargin();
        edit.setFont(FontOfPixels(16));
        // GetTextMargin follows the present font, while TextMargin keeps the value from creation.
        QVERIFY(edit.GetTextMargin() != created);
        QCOMPARE(edit.TextMargin(), created);
    }

    void createdRightJustified() {
        const TCustomStrEdit edit;
        QCOMPARE(edit.Alignment(), TCustomStrEdit::taRightJustify);
        QCOMPARE(edit.BorderStyle(), TCustomStrEdit::bsSingle);
        QVERIFY(edit.AutoSelect());
    }

    // A repaint of a sibling flushes every dirty region of the window: had the edit been
    // invalidated, it would have been painted in the same pass.
    void settingTheHeldAlignmentCausesNoRepaint() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new TCustomStrEdit;
        // Focus would switch the alignment and bring a blinking cursor, and both cause paints of
        // their own.
        edit->setFocusPolicy(Qt::NoFocus);
        auto* sibling = new QLabel("sibling");
        layout->addWidget(edit);
        layout->addWidget(sibling);
        PaintCounter editPaints(*edit);
        PaintCounter siblingPaints(*sibling);
        // Resets the sibling's count, asks for its repaint and waits for it; false means that no
        // paint came in time.
        const auto paintPass = [&] {
            siblingPaints.count = 0;
            sibling->update();
            return QTest::qWaitFor([&] { return siblingPaints.count > 0; });
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Lets the paints from showing and activating the window pass before the count starts at
        // zero.
        QVERIFY(paintPass());
        editPaints.count = 0;
        QCOMPARE(edit->Alignment(), TCustomStrEdit::taRightJustify);

        edit->SetAlignment(TCustomStrEdit::taRightJustify);
        QVERIFY(paintPass());
        QCOMPARE(editPaints.count, 0);

        // The counterpart: a real change is painted exactly once, which shows that the counter
        // would have caught a needless repaint above.
        edit->SetAlignment(TCustomStrEdit::taCenter);
        QVERIFY(paintPass());
        QCOMPARE(editPaints.count, 1);
    }

    void changeEventOncePerRealChange() {
        TCustomStrEdit edit;
        QSignalSpy changes(&edit, &TCustomStrEdit::OnChange);
        edit.setText("12");
        edit.setText("12");
        QTest::keyClick(&edit, Qt::Key_3);
        // The first setText and the typed 3 change the text, to 12 and then 123; the repeated
        // setText does not, so three actions give two signals.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(0).value<TCustomStrEdit*>(), &edit);
    }
};

QTEST_MAIN(TestStrEdit)
#include "test_str_edit.moc"
