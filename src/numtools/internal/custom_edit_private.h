#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QValidator>

#include <memory>
#include <optional>

class QContextMenuEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QTextLayout;

namespace numtools {

class TCustomEdit;

// The long-text mode of TCustomEdit. Past TCustomEdit::kLongText units QLineEdit keeps the
// whole text and its own editing model (typing, paste, undo history, signals) but its echo is
// off, so that it lays out nothing; this class draws the slice around the cursor, and answers
// for QLineEdit where QLineEdit would ask its layout: cursor steps, mouse positions, drops.
// What needs QLineEdit's own answers over the whole text (undo and redo, Delete, the word
// deletes, the context menu) runs with the echo on for the time it takes.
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

    bool LongText() const { return longText_; }
    // Where a character is drawn, in global coordinates, and the position at a point of the
    // edit, for assistive technologies.
    QRect CharacterRect(int offset) const;
    int OffsetAt(const QPoint& point) const;
    // The validator that the edit's user gave, asked first about every text.
    const QValidator* UserValidator() const { return user_; }
    void SetUserValidator(const QValidator* validator);
    // Takes back the switch if QLineEdit::setValidator replaced it, keeping the new validator;
    // follows the new text's length and direction.
    void TextChanged();

    void Paint(QPainter& painter);
    // Handles a key that QLineEdit would answer from its layout; false for every other key.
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
    void ContextMenu(QContextMenuEvent* event);
    // Shows the caret of a long text at once and blinks it from there.
    void ShowCaret();
    void FocusOut();
    // Whether the timer was the caret's.
    bool Blink(int timerId);
    QRect CursorRectangle() const;

    // Runs `action` with QLineEdit's echo on, so that its own layout of the whole text answers.
    template <class Action> void WithEcho(Action&& action) {
        if (!longText_) {
            action();
            return;
        }
        echoing_ = true;
        SetEcho(true);
        action();
        echoing_ = false;
        SetEcho(!longText_);
    }

private:
    class Switch;

    // The slice of the text that is laid out, and where it stands.
    struct View {
        qsizetype start = 0; // the first UTF-16 unit of the slice
        qsizetype end = 0;
        qreal scroll = 0; // pixels of the slice left of the text area
    };

    void ShowLongText(bool on);
    void SetEcho(bool on);
    void KeepSwitch();
    QRect TextArea() const;
    // Places the slice around the cursor and lays it out, for an area `width` pixels wide.
    std::unique_ptr<QTextLayout> PrepareView(qreal width);
    // Brings the cursor into the view, moving the slice when the cursor nears its ends.
    void FollowCursor(const QTextLayout& layout, qreal width);
    std::unique_ptr<QTextLayout> LayOutSlice() const;
    qsizetype PositionAt(qreal x);
    // Moves the cursor as QLineEdit moves it, the selection kept from its anchor with `select`.
    void MoveCursor(qsizetype position, bool select);
    bool RightToLeft() const;
    bool CollapsesSelection() const;
    void CopySelection();
    void RestartBlink();

    TCustomEdit* edit_;
    Switch* switch_;
    QPointer<const QValidator> user_;
    bool longText_ = false;
    bool echoing_ = false;
    mutable std::optional<bool> textRightToLeft_;
    View view_;
    QBasicTimer blink_;
    bool caretShown_ = true;
    // Where and when the last double click was, for a third click to select the whole text.
    QPoint doubleClickAt_;
    QElapsedTimer sinceDoubleClick_;
};

} // namespace numtools
