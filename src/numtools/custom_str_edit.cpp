#include "numtools/custom_str_edit.h"

#include "numtools/internal/custom_edit_private.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace numtools {
namespace {

int CellHeight(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

// Coming back to the window or from a popup menu gives the focus back; it does not bring it.
bool FocusArrives(Qt::FocusReason reason) {
    return reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
           reason != Qt::PopupFocusReason;
}

// A long text is drawn from the slice that can be in view, each paint shaping that slice alone: its
// end when right-aligned, its middle when centred; either slice is wider than any field.
QString PaintedSlice(const QString& text, bool rightAligned) {
    constexpr qsizetype kSlice = CustomEditPrivate::kShownSlice;
    if (text.size() <= TCustomEdit::kLongText)
        return text;
    const auto characterStart = [&](qsizetype position) {
        return text[position].isLowSurrogate() ? position + 1 : position;
    };
    const qsizetype start =
        characterStart(rightAligned ? text.size() - kSlice : (text.size() - kSlice) / 2);
    const qsizetype end = rightAligned ? text.size() : characterStart(start + kSlice);
    return text.sliced(start, end - start);
}

} // namespace

TCustomStrEdit::TCustomStrEdit(QWidget* owner)
    : TCustomEdit(owner), color_(palette().color(QPalette::Active, QPalette::Base)) {
    connect(this, &QLineEdit::textChanged, this, [this] { emit OnChange(this); });
    textMargin_ = GetTextMargin();
}

int TCustomStrEdit::GetTextMargin() const {
    return std::min(CellHeight(QApplication::font()), CellHeight(font())) / 4;
}

void TCustomStrEdit::SetAlignment(TAlignment value) {
    if (value == alignment_)
        return;
    alignment_ = value;
    update();
}

TCustomStrEdit::TBorderStyle TCustomStrEdit::BorderStyle() const {
    return hasFrame() ? bsSingle : bsNone;
}

void TCustomStrEdit::SetBorderStyle(TBorderStyle value) {
    if (value == BorderStyle())
        return;
    setFrame(value == bsSingle);
}

void TCustomStrEdit::SetColor(const QColor& value) {
    if (value == color_)
        return;
    color_ = value;
    QPalette colours = palette();
    colours.setColor(QPalette::Base, value);
    setPalette(colours);
}

void TCustomStrEdit::focusInEvent(QFocusEvent* event) {
    const bool hadSelection = hasSelectedText();
    TCustomEdit::focusInEvent(event);
    ApplyAutoSelect(event->reason(), hadSelection);
    savedAlignment_ = alignment_;
    SetAlignment(taLeftJustify);
}

void TCustomStrEdit::focusOutEvent(QFocusEvent* event) {
    TCustomEdit::focusOutEvent(event);
    SetAlignment(savedAlignment_);
}

// QLineEdit selects the whole text on its own only when the focus comes by the keyboard.
void TCustomStrEdit::ApplyAutoSelect(Qt::FocusReason reason, bool hadSelection) {
    if (!FocusArrives(reason))
        return;
    if (autoSelect_)
        CustomEditPrivate::Of(*this).SelectAll();
    else if (!hadSelection)
        deselect();
}

void TCustomStrEdit::paintEvent(QPaintEvent* event) {
    if (alignment_ == taLeftJustify) {
        TCustomEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    PaintAligned(painter);
}

// The frame takes the window text colour, black in the usual palettes. The text keeps the
// active text colour also while the control is disabled: a read-only display is not greyed.
void TCustomStrEdit::PaintAligned(QPainter& painter) const {
    QRect area = rect();
    const bool bordered = BorderStyle() == bsSingle;
    if (bordered) {
        painter.fillRect(area, palette().color(QPalette::Active, QPalette::WindowText));
        area.adjust(1, 1, -1, -1);
    }
    painter.fillRect(area, color_);

    const QString shown = PaintedSlice(displayText(), alignment_ == taRightJustify);
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(shown);
    const int margin = bordered ? textMargin_ : 0;
    // QRect::right() is the last pixel inside; the placement counts from the first one outside.
    const int right = area.left() + area.width();
    const int x =
        alignment_ == taRightJustify ? right - width - margin : (area.left() + right - width) / 2;
    painter.setClipRect(area);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Active, QPalette::Text));
    painter.drawText(x, margin + metrics.ascent(), shown);
}

} // namespace numtools
