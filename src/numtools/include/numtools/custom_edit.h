#pragma once

#include <QBasicTimer>
#include <QLineEdit>

#include <memory>
#include <optional>

class QPainter;
class QTextLayout;

namespace numtools {

// QLineEdit, except with a long text. QLineEdit lays out its whole text on every change and
// shapes it all again on every paint, the caret's blink included: with a megabyte pasted, every
// key and focus change takes a second and a blinking caret keeps a core busy. Once the text is
// longer than kLongText, QLineEdit still holds and edits all of it (text(), typing, paste,
// undo, signals) but lays out none of it, and this class draws, and maps mouse and cursor keys
// onto, the slice around the cursor alone. Shorter texts are QLineEdit's alone, pixel for pixel.
class TCustomEdit : public QLineEdit {
    Q_OBJECT

public:
    // UTF-16 units: far beyond any text that a field of this program shows whole.
    static constexpr qsizetype kLongText = 4096;
    // The units laid out around the cursor of a long text: many times what the widest field
    // shows.
    static constexpr qsizetype kShownSlice = 1024;

    explicit TCustomEdit(QWidget* parent = nullptr);

    // Whether the text is long and drawn by this class.
    bool ShowsLongText() const { return longText_; }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    friend class LongTextSwitch;

    // The slice of the text that is laid out, and where it stands.
    struct View {
        qsizetype start = 0; // the first UTF-16 unit of the slice
        qsizetype end = 0;
        qreal scroll = 0; // pixels of the slice left of the text area
    };

    void ShowLongText(bool on);
    void PaintLongText(QPainter& painter);
    QRect TextArea() const;
    // Places the slice around the cursor and lays it out, for an area `width` pixels wide.
    std::unique_ptr<QTextLayout> PrepareView(qreal width);
    // Brings the cursor into the view, moving the slice when the cursor nears its ends.
    void FollowCursor(const QTextLayout& layout, qreal width);
    std::unique_ptr<QTextLayout> LayOutSlice() const;
    qsizetype PositionAt(int x);
    bool HandleLongTextKey(QKeyEvent* event);
    // A paste that makes or keeps the text long, as one replacement of the text.
    bool PasteWhole();
    bool UndoPaste();
    void CopySelection(bool cut);
    // The next or previous boundary from `position`, looked for near it.
    qsizetype Boundary(qsizetype position, bool forward, bool words) const;
    void MoveOrSelectTo(qsizetype position, bool select);
    void RestartBlink();

    bool longText_ = false;
    // The text before the last long paste, while nothing else has changed the text since.
    std::optional<QString> beforePaste_;
    bool pasting_ = false;
    View view_;
    QBasicTimer blink_;
    bool caretShown_ = true;
    bool selecting_ = false;
    qsizetype selectionAnchor_ = 0;
};

} // namespace numtools
