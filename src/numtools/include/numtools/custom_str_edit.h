#pragma once

#include <QColor>
#include "numtools/custom_edit.h"

#include <cstdint>

class QPainter;

namespace numtools {

// A single-line edit that draws its text itself, right-aligned or centred, while it does not
// have the focus, and leaves all drawing to QLineEdit (left-aligned, with caret and selection)
// while it has it.
class TCustomStrEdit : public TCustomEdit {
    Q_OBJECT

public:
    enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)
    enum TBorderStyle : std::uint8_t { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)

    explicit TCustomStrEdit(QWidget* owner = nullptr);

    // taLeftJustify hands all drawing to QLineEdit.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    // The placement to bring back when the focus leaves.
    TAlignment SavedAlignment() const { return savedAlignment_; }

    // Gap in pixels between the end of right-aligned text and the inner right edge, and from
    // the top of the control to the top of the text; applies only with a border.
    int TextMargin() const { return textMargin_; }
    // The margin for the control's font of this moment.
    int GetTextMargin() const;

    TBorderStyle BorderStyle() const;
    void SetBorderStyle(TBorderStyle value);

    // The background, in this control's own drawing and in QLineEdit's alike.
    QColor Color() const { return color_; }
    void SetColor(const QColor& value);

    // Whether the whole text is selected when the focus arrives other than by the mouse.
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool value) { autoSelect_ = value; }

signals:
    // Fires once for every real change of the text, typed or set.
    void OnChange(numtools::TCustomStrEdit* sender);

protected:
    // For constructors of descendants: stores without a repaint.
    void StoreTextMargin(int value) { textMargin_ = value; }

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyAutoSelect(Qt::FocusReason reason, bool hadSelection);
    void PaintAligned(QPainter& painter) const;

    TAlignment alignment_ = taRightJustify;
    TAlignment savedAlignment_ = taRightJustify;
    int textMargin_ = 0;
    QColor color_;
    bool autoSelect_ = true;
};

} // namespace numtools
