/*
 * Moves the real keyboard focus through three edits in a row and checks what the middle one does
 * with its alignment and selection. On focus it saves its alignment and turns to the left; on
 * leaving it takes the saved one back. Each test gets a fresh Window, sets the edit up, calls
 * Ready to put the focus in front of it and then moves on. Focus can arrive late, so the tests
 * wait for it before they compare.
 */
#include "numtools/custom_str_edit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using numtools::TCustomStrEdit;

namespace {

const QColor kTextColour(150, 0, 0);

// A shown, active window with an ordinary edit in front of the control, for real Tab moves.
struct Window {
    QWidget widget;
    // The three edits start without a parent; the layout hands them to the widget, which then
    // deletes them.
    QLineEdit* before = new QLineEdit;
    TCustomStrEdit* edit = new TCustomStrEdit;
    QLineEdit* after = new QLineEdit;

    Window() {
        auto* layout = new QHBoxLayout(&widget);
        // The order of these calls is also the Tab order, since each edit joins the window's focus
        // chain as it is added.
        layout->addWidget(before);
        layout->addWidget(edit);
        layout->addWidget(after);
        edit->setText("12,50");
        QPalette colours = edit->palette();
        colours.setColor(QPalette::Text, kTextColour);
        edit->setPalette(colours);
        // Wide enough that the short text, set to the right, starts beyond the middle;
        // focusedTextIsDrawnFromTheLeft relies on it.
        edit->setFixedWidth(120);
        widget.show();
        widget.activateWindow();
    }

    // Call this before TabInto: an inactive window gives no widget the focus. False means that the
    // window or the first edit did not get there in time.
    bool Ready() {
        if (!QTest::qWaitForWindowActive(&widget))
            return false;
        before->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitFor([this] { return before->hasFocus(); });
    }

    void TabInto() { QTest::keyClick(before, Qt::Key_Tab); }
    void TabOut() { QTest::keyClick(edit, Qt::Key_Tab); }
};

// The leftmost column holding a pixel in the text colour, or -1.
int LeftmostText(TCustomStrEdit& edit) {
    // In this format pixels are opaque and compare directly with QColor::rgb().
    const QImage image = edit.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Columns form the outer loop, so the first hit is the leftmost. Blended pixels at the edge of
    // a glyph do not match, so the result may lie slightly inside it.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) == kTextColour.rgb())
                return x;
    return -1;
}

} // namespace

class TestStrEditFocus : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so no focus or alignment is left over from the
    // one before.
    void init() { window = std::make_unique<Window>(); }
    void cleanup() { window.reset(); }

    void focusBringsTheLineEditAndLeavingBringsBackThePlacement_data() {
        QTest::addColumn<TCustomStrEdit::TAlignment>("placement");
        QTest::newRow("right") << TCustomStrEdit::taRightJustify;
        QTest::newRow("centred") << TCustomStrEdit::taCenter;
    }

    void focusBringsTheLineEditAndLeavingBringsBackThePlacement() {
        QFETCH(TCustomStrEdit::TAlignment, placement);
        TCustomStrEdit& edit = *window->edit;
        edit.SetAlignment(placement);
        QVERIFY(window->Ready());

        window->TabInto();
        QTRY_VERIFY(edit.hasFocus());
        QCOMPARE(edit.Alignment(), TCustomStrEdit::taLeftJustify);
        QCOMPARE(edit.SavedAlignment(), placement);
        QCOMPARE(edit.selectedText(), edit.text());

        window->TabOut();
        QTRY_VERIFY(window->after->hasFocus());
        QCOMPARE(edit.Alignment(), placement);
    }

    void alignmentSetWhileFocusedHoldsUntilTheFocusLeaves() {
        TCustomStrEdit& edit = *window->edit;
        edit.SetAlignment(TCustomStrEdit::taCenter);
        QVERIFY(window->Ready());
        window->TabInto();
        QTRY_VERIFY(edit.hasFocus());

        // This takes effect at once but does not replace the saved alignment, so leaving brings
        // back the centring that held when the focus came.
        edit.SetAlignment(TCustomStrEdit::taRightJustify);
        QCOMPARE(edit.Alignment(), TCustomStrEdit::taRightJustify);
        window->TabOut();
        QTRY_VERIFY(!edit.hasFocus());
        QCOMPARE(edit.Alignment(), TCustomStrEdit::taCenter);
    }

    void focusedTextIsDrawnFromTheLeft() {
        TCustomStrEdit& edit = *window->edit;
        // Selected text is drawn in another colour, which LeftmostText would not find.
        edit.SetAutoSelect(false);
        QVERIFY(window->Ready());
        const int unfocused = LeftmostText(edit);
        // The edit is created right-justified, so its text starts in the right half. The test also
        // rules out -1.
        QVERIFY(unfocused > edit.width() / 2);

        window->TabInto();
        QTRY_VERIFY(edit.hasFocus());
        const int focused = LeftmostText(edit);
        // Needed because -1, for no text found, would pass the next check.
        QVERIFY(focused >= 0);
        QVERIFY(focused < edit.width() / 2);
    }

    void autoSelectOffSelectsNothingOnTab() {
        TCustomStrEdit& edit = *window->edit;
        edit.SetAutoSelect(false);
        QVERIFY(window->Ready());
        window->TabInto();
        QTRY_VERIFY(edit.hasFocus());
        QVERIFY(!edit.hasSelectedText());
    }

    void autoSelectSelectsOnFocusFromCode() {
        TCustomStrEdit& edit = *window->edit;
        QVERIFY(window->Ready());
        // Focus given by code selects the text just as Tab does; only the mouse case below leaves
        // it unselected.
        edit.setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(edit.hasFocus());
        QCOMPARE(edit.selectedText(), edit.text());
    }

    void mouseFocusSelectsNothing() {
        TCustomStrEdit& edit = *window->edit;
        QVERIFY(window->Ready());
        // AutoSelect is still on here: a click selects nothing, yet the alignment turns to the
        // left as with any other focus.
        QTest::mouseClick(&edit, Qt::LeftButton);
        QTRY_VERIFY(edit.hasFocus());
        QVERIFY(!edit.hasSelectedText());
        QCOMPARE(edit.Alignment(), TCustomStrEdit::taLeftJustify);
    }

private:
    std::unique_ptr<Window> window;
};

QTEST_MAIN(TestStrEditFocus)
#include "test_str_edit_focus.moc"
