#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QTextLayout;

namespace numtools {

class TCustomEdit;

// The long-text side of TCustomEdit. QLineEdit keeps the whole text, the program's echo mode and
// its own editing model at every length, so that whatever a program calls of it (slots, menus,
// readers) answers as it does in a plain QLineEdit. What QLineEdit would do over the whole text
// on every paint and every move (draw each glyph, lay the text out again for a selection) this
// class does for the slice of the shown text around the cursor: it draws that slice, scrolled as
// QLineEdit scrolls, answers from it where QLineEdit answers from what it drew (mouse positions,
// the caret's rectangle), and moves the cursor and the selection for the keys and the mouse.
class CustomEditPrivate {
public:
    // The units laid out around the cursor of a long text: many times what the widest field
    // shows.
    static constexpr qsizetype kShownSlice = 1024;

    explicit CustomEditPrivate(TCustomEdit* edit);
    ~CustomEditPrivate();
    CustomEditPrivate(const CustomEditPrivate&) = delete;
    CustomEditPrivate& operator=(const CustomEditPrivate&) = delete;

    static CustomEditPrivate& Of(TCustomEdit& edit);

    // Whether the shown text (QLineEdit's display text: the text, or its password characters)
    // is long and drawn here.
    bool LongText();
    // Where a character is drawn, in global coordinates, and the position at a point of the
    // edit, for assistive technologies.
    QRect CharacterRect(int offset);
    int OffsetAt(const QPoint& point);
    // Follows the new text's length and direction.
    void TextChanged();
    // Selects the whole text as QLineEdit::selectAll does (a new undo step), without the
    // layout of the whole text that QLineEdit makes for a selection.
    void SelectAll();

    void Paint(QPainter& painter);
    // Handles a key that only moves the cursor or the selection, or that deletes a word; false
    // for every other key.
    bool Key(QKeyEvent* event);
    // Whether a press is the third click of a triple click, which selects the whole text.
    bool ThirdClick(QMouseEvent* event);
    void NoteDoubleClick(QMouseEvent* event);
    void MousePress(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void MouseRelease(QMouseEvent* event);
    void MouseDoubleClick(QMouseEvent* event);
    void DragMove(QDragMoveEvent* event);
    void Drop(QDropEvent* event);
    // Shows the caret of a long text at once and blinks it from there.
    void ShowCaret();
    void FocusOut();
    // Whether the timer was the caret's.
    bool Blink(int timerId);
    // QLineEdit's rectangle around the cursor, or around the selection's anchor.
    QRect CursorRectangle(bool anchor);

private:
    // The slice of the shown text that is laid out, and where it stands.
    struct View {
        qsizetype start = 0; // the first UTF-16 unit of the slice
        qsizetype end = 0;
        int scroll = 0; // pixels of the slice left of the text line, whole as QLineEdit's
    };

    QRect TextArea() const;
    QRect LineRect() const;
    // Places the slice around the cursor and scrolls it as QLineEdit scrolls its text.
    std::unique_ptr<QTextLayout> PrepareView();
    void Scroll(const QTextLayout& layout, std::optional<int> previous);
    std::unique_ptr<QTextLayout> LayOut(qsizetype start, qsizetype end) const;
    // The position under x, in the view as last drawn, however far beyond the slice.
    qsizetype PositionAt(qreal x);
    // Moves the cursor as QLineEdit moves it, the selection kept from its anchor with `select`.
    void MoveCursor(qsizetype position, bool select);
    // Deletes the selection, or else the text up to the next or the previous word start.
    void DeleteWord(bool forward);
    bool RightToLeft() const;
    bool CollapsesSelection() const;
    void RestartBlink();

    // Holds back the blink of QLineEdit's own caret while the text is long (see its definition).
    class QuietLineControl : public QObject {
    public:
        explicit QuietLineControl(CustomEditPrivate& edit) : edit_(edit) {}

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        CustomEditPrivate& edit_;
    };

    TCustomEdit* edit_;
    QuietLineControl quietLineControl_{*this};
    bool longText_ = false;
    mutable std::optional<bool> textRightToLeft_;
    View view_;
    QBasicTimer blink_;
    bool caretShown_ = true;
    // Where and when the last double click was, for a third click to select the whole text.
    QPoint doubleClickAt_;
    QElapsedTimer sinceDoubleClick_;
};

} // namespace numtools
