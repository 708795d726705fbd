#include "app/internal/caption_room.h"

#include "app/internal/design_look.h"

#include <QAbstractButton>
#include <QFont>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QtMath>

namespace app {

namespace {

// QLineEdit's own spacing between its contents rectangle and the text, and its caret.
constexpr int kEditTextMargin = 2;
constexpr int kCaretWidth = 1;

// The control's font at its screen's device size: at a fractional scale factor the glyphs are
// drawn at a device size rounded up, a pixel or two wider than the logical metrics tell.
QFont DeviceFont(const QWidget* control) {
    const qreal ratio = control->devicePixelRatioF();
    QFont font = control->font();
    if (ratio != 1 && font.pixelSize() > 0)
        font.setPixelSize(qCeil(font.pixelSize() * ratio));
    return font;
}

// In logical pixels, as the glyphs come out on the control's screen.
int TextWidth(const QWidget* control, const QString& text) {
    return qCeil(QFontMetricsF(DeviceFont(control)).horizontalAdvance(text) /
                 control->devicePixelRatioF());
}

// With full hinting (fontconfig's default where no rule asks for less) the last glyph may reach
// a pixel past the caption's advance.
int InkWidth(const QWidget* control, const QString& text) {
    const QRectF ink = QFontMetricsF(DeviceFont(control)).boundingRect(text);
    return qMax(TextWidth(control, text),
                qCeil((ink.right() - qMin<qreal>(0, ink.left())) / control->devicePixelRatioF()));
}

int ButtonShortfall(const QAbstractButton* button, QStyle::SubElement contents, int text) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return text - button->style()->subElementRect(contents, &option, button).width();
}

// An edit's text may reach into QLineEdit's left margin, scrolled by a pixel or two, and still
// show whole: such an edit keeps its width. One that must grow takes the margins and the caret too,
// so that its text then needs no scrolling at all.
int EditShortfall(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = edit->textMargins();
    const int inside =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() -
        margins.left() - margins.right();
    const int text = TextWidth(edit, edit->text());
    // Scrolled to its end, the text starts a margin and the caret's width left of where the
    // contents end: it shows whole while that is still within them.
    if (text + kEditTextMargin + kCaretWidth <= inside)
        return 0;
    return text + 2 * kEditTextMargin + kCaretWidth - inside;
}

} // namespace

qreal LayoutScale(const QWidget* control) {
    const qreal height = QFontMetricsF(DeviceFont(control)).height() / control->devicePixelRatioF();
    // Within half a pixel the layout's own rounding absorbs it, and a shorter text fits the
    // layout's boxes as they are: shrinking them would only cramp the window.
    if (height <= kLayoutTextHeight + 0.5)
        return 1;
    return height / kLayoutTextHeight;
}

int CaptionShortfall(const QWidget* control) {
    // A push button centres its caption in contents that reach its frame, which would cover ink
    // past the advance: it makes room for the ink.
    int shortfall = 0;
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        shortfall = EditShortfall(edit);
    else if (const auto* push = qobject_cast<const QPushButton*>(control))
        shortfall =
            ButtonShortfall(push, QStyle::SE_PushButtonContents, InkWidth(push, push->text()));
    else if (const auto* radio = qobject_cast<const QRadioButton*>(control))
        shortfall =
            ButtonShortfall(radio, QStyle::SE_RadioButtonContents, TextWidth(radio, radio->text()));
    return qMax(0, shortfall);
}

} // namespace app
