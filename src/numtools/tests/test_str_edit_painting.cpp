/*
 * Checks the painting of the edit and the numeric label pixel by pixel. Prepare gives a control
 * known colours, font and size, and Grab renders it to an image. RingIs then checks the outermost
 * pixels, while InsideMatches compares the rest with a reference that Cell draws using QPainter
 * and the same font. The expected text position is worked out in the tests from TextWidth and the
 * control's TextMargin, so a shift of one pixel in the text is enough to fail.
 */
#include "core/testing/settings.h"
#include "numtools/custom_num_label.h"
#include "numtools/rtl/regional_settings.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

using numtools::TCustomStrEdit;

// Lets the enumerations be used as test data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(TCustomStrEdit::TAlignment)
Q_DECLARE_METATYPE(TCustomStrEdit::TBorderStyle)

namespace {

const QColor kFill(200, 230, 255);
const QColor kFrameColour(0, 0, 160);
const QColor kTextColour(150, 0, 0);
constexpr int kWidth = 69;
constexpr int kHeight = 17;

QFont TextFont() {
    QFont font("DejaVu Sans");
    // A size in pixels, not points, keeps the text size independent of the screen's resolution.
    font.setPixelSize(12);
    return font;
}

// An edit of the size used throughout, with colours that tell frame, fill and text apart.
// The disabled text colour differs too, so that greyed text would show.
void Prepare(TCustomStrEdit& edit, TCustomStrEdit::TBorderStyle border, const QString& text) {
    QPalette colours = edit.palette();
    colours.setColor(QPalette::WindowText, kFrameColour);
    // This form of setColor covers all colour groups, so the disabled colour has to be set after
    // it or it would be overwritten.
    colours.setColor(QPalette::Text, kTextColour);
    colours.setColor(QPalette::Disabled, QPalette::Text, Qt::gray);
    edit.setPalette(colours);
    edit.SetColor(kFill);
    edit.SetBorderStyle(border);
    edit.setFont(TextFont());
    edit.setText(text);
    edit.resize(kWidth, kHeight);
}

QImage Grab(TCustomStrEdit& edit) {
    // The same format as the reference cell: pixel() then returns opaque values that can be
    // compared directly with QColor::rgb().
    return edit.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The text alone, its character cell's top-left corner at (kPad, kPad), on the fill colour.
constexpr int kPad = 8;
QImage Cell(const QString& text) {
    const QFontMetrics metrics(TextFont());
    // The padding on every side leaves room for glyph edges that reach beyond the advance width or
    // the line height, so they are compared and not cut off.
    QImage cell(metrics.horizontalAdvance(text) + 2 * kPad, metrics.height() + 2 * kPad,
                QImage::Format_RGB32);
    cell.fill(kFill);
    QPainter painter(&cell);
    painter.setFont(TextFont());
    painter.setPen(kTextColour);
    // drawText takes the baseline, so the ascent is added to bring the top of the character cell
    // to kPad.
    painter.drawText(kPad, kPad + metrics.ascent(), text);
    return cell;
}

// Compares the pixels inside `inner` (exclusive right and bottom) with the text cell placed
// with its top-left corner at (x, y); outside the cell only fill colour is expected.
bool InsideMatches(const QImage& image, const QRect& inner, const QString& text, int x, int y) {
    const QImage cell = Cell(text);
    for (int py = inner.top(); py <= inner.bottom(); ++py) {
        for (int px = inner.left(); px <= inner.right(); ++px) {
            // Maps a control pixel into the cell: with the text at (30, 2), control pixel (30, 2)
            // maps to (8, 8), where the cell's text begins. For empty text the whole cell is fill,
            // so x and y have no effect.
            const QPoint from(px - x + kPad, py - y + kPad);
            const QRgb expected = cell.rect().contains(from) ? cell.pixel(from) : kFill.rgb();
            if (image.pixel(px, py) != expected) {
                qWarning("pixel (%d, %d) differs", px, py);
                return false;
            }
        }
    }
    return true;
}

bool RingIs(const QImage& image, const QColor& colour) {
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, 0) != colour.rgb() || image.pixel(x, image.height() - 1) != colour.rgb())
            return false;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(0, y) != colour.rgb() || image.pixel(image.width() - 1, y) != colour.rgb())
            return false;
    return true;
}

// The advance width, not the width of the inked pixels; the expected positions are all derived
// from it.
int TextWidth(const QString& text) {
    return QFontMetrics(TextFont()).horizontalAdvance(text);
}

} // namespace

class TestStrEditPainting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QFont font("DejaVu Sans");
        // Differs from the 12 pixels of TextFont, so painting with the application font instead of
        // the edit's own would show as a mismatch.
        font.setPixelSize(16);
        QApplication::setFont(font);
    }

    void emptyTextWithBorderIsFrameAroundFill() {
        TCustomStrEdit edit;
        Prepare(edit, TCustomStrEdit::bsSingle, QString());
        const QImage image = Grab(edit);
        QCOMPARE(image.size(), QSize(kWidth, kHeight));
        QVERIFY(RingIs(image, kFrameColour));
        // Covers x from 1 to 67 and y from 1 to 15, which together with the ring is every pixel of
        // the control.
        QVERIFY(InsideMatches(image, QRect(1, 1, kWidth - 2, kHeight - 2), QString(), 0, 0));
    }

    void emptyTextWithoutBorderIsAllFill() {
        TCustomStrEdit edit;
        Prepare(edit, TCustomStrEdit::bsNone, QString());
        QVERIFY(InsideMatches(Grab(edit), QRect(0, 0, kWidth, kHeight), QString(), 0, 0));
    }

    // With a border the inside runs from 1 to 68 across and 1 to 16 down (exclusive ends), the
    // text ends TextMargin inside it and its top is TextMargin from the control's top.
    void textPlacement_data() {
        QTest::addColumn<TCustomStrEdit::TBorderStyle>("border");
        QTest::addColumn<TCustomStrEdit::TAlignment>("alignment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");

        QTest::newRow("right, border")
            << TCustomStrEdit::bsSingle << TCustomStrEdit::taRightJustify << "12,50" << true;
        QTest::newRow("right, no border")
            << TCustomStrEdit::bsNone << TCustomStrEdit::taRightJustify << "12,50" << true;
        QTest::newRow("centred, border")
            << TCustomStrEdit::bsSingle << TCustomStrEdit::taCenter << "12,50" << true;
        QTest::newRow("centred, no border")
            << TCustomStrEdit::bsNone << TCustomStrEdit::taCenter << "7" << true;
        QTest::newRow("right, too wide, start cut off")
            << TCustomStrEdit::bsSingle << TCustomStrEdit::taRightJustify << "123456789012345678,25"
            << true;
        QTest::newRow("disabled, not greyed")
            << TCustomStrEdit::bsSingle << TCustomStrEdit::taRightJustify << "0,00" << false;
    }

    void textPlacement() {
        QFETCH(TCustomStrEdit::TBorderStyle, border);
        QFETCH(TCustomStrEdit::TAlignment, alignment);
        QFETCH(QString, text);
        QFETCH(bool, enabled);

        TCustomStrEdit edit;
        Prepare(edit, border, text);
        edit.SetAlignment(alignment);
        edit.setEnabled(enabled);
        const int margin = edit.TextMargin();
        // With a margin of zero, the bordered rows could not show whether the margin is applied.
        QVERIFY(margin > 0);

        const bool bordered = border == TCustomStrEdit::bsSingle;
        // The frame is one pixel wide on all sides, so left also serves as the top of the inside.
        const int left = bordered ? 1 : 0;
        const int right = bordered ? kWidth - 1 : kWidth;
        // Without a border no margin applies: right-aligned text ends at the control's edge and
        // starts at its top row.
        const int m = bordered ? margin : 0;
        const int w = TextWidth(text);
        // For a bordered edit and a text 30 pixels wide, right alignment gives 68 - 30 - margin
        // and centring gives (1 + 68 - 30) / 2 = 19. Centring leaves the margin out across, though
        // m still sets the top. A text wider than the inside gives a negative x, and its start
        // falls outside the compared area.
        const int x =
            alignment == TCustomStrEdit::taRightJustify ? right - w - m : (left + right - w) / 2;
        const QImage image = Grab(edit);
        // Without a border the rectangle below spans the whole control, so the edge pixels are
        // checked there as fill or text.
        if (bordered)
            QVERIFY(RingIs(image, kFrameColour));
        QVERIFY(
            InsideMatches(image, QRect(left, left, right - left, kHeight - 2 * left), text, x, m));
    }

    // (1 + 68 - W) / 2 for a text 31 pixels wider than the control: -15, not -16.
    void centredWideTextRoundsTowardZero() {
        const QString text = "1234567890123456";
        const int w = TextWidth(text);
        TCustomStrEdit edit;
        Prepare(edit, TCustomStrEdit::bsSingle, text);
        // Replaces the width set by Prepare. Deriving it from the measured text keeps the
        // numerator at 1 + (w - 32) - w = -31, whatever the font's metrics; division that rounds
        // down would give -16.
        edit.resize(w - 31, kHeight);
        edit.SetAlignment(TCustomStrEdit::taCenter);
        // Keeps the compared rectangle at least one pixel wide; an empty one would match without
        // looking at anything.
        QVERIFY(w - 31 > 2);
        QVERIFY(InsideMatches(Grab(edit), QRect(1, 1, w - 33, kHeight - 2), text, -15,
                              edit.TextMargin()));
    }

    // The price field as the window shows it: disabled, its text right-aligned and not greyed.
    void disabledLabel() {
        const numtools::rtl::ScopedRegionalSettings scope(numtools::rtl::testing::Comma());
        numtools::TCustomNumLabel label;
        Prepare(label, TCustomStrEdit::bsSingle, QString());
        label.SetValue(12.5L);
        QCOMPARE(label.text(), "12,50");
        const int margin = label.TextMargin();
        const QImage image = Grab(label);
        QVERIFY(RingIs(image, kFrameColour));
        // No alignment is set in this test, so the label has to be right-aligned by default: the
        // text ends margin pixels before x = 68.
        QVERIFY(InsideMatches(image, QRect(1, 1, kWidth - 2, kHeight - 2), "12,50",
                              kWidth - 1 - TextWidth("12,50") - margin, margin));
    }

    void leftJustifiedLeavesDrawingToTheLineEdit() {
        TCustomStrEdit edit;
        Prepare(edit, TCustomStrEdit::bsSingle, "12,50");
        edit.SetAlignment(TCustomStrEdit::taLeftJustify);
        // The check is that the outer ring is not wholly the frame colour, which is what a
        // bordered edit shows under the other two alignments.
        QVERIFY(!RingIs(Grab(edit), kFrameColour));
    }
};

// Creates the application object before the tests run; widgets, fonts and font metrics depend on
// it.
QTEST_MAIN(TestStrEditPainting)
#include "test_str_edit_painting.moc"
