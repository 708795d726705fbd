#include "numtools/internal/custom_edit_private.h"

#include "numtools/custom_edit.h"
#include "numtools/internal/accessible_edit.h"
#include "numtools/internal/cursor_steps.h"

#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace numtools {
namespace {

// QLineEdit's own spacing between the contents rectangle and the text line.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
// Units from the ends of the laid-out slice at which it moves on, so that the cursor never
// stands at an end that is not the text's.
constexpr qsizetype kSliceMargin = 64;
// A scroll or width beyond any text: where the text goes on past the slice.
constexpr int kFar = std::numeric_limits<int>::max() / 4;

// A cut between the two halves of a surrogate pair moves onto the pair's start.
qsizetype CharacterStart(const QString& text, qsizetype position) {
    if (position > 0 && position < text.size() && text[position].isLowSurrogate() &&
        text[position - 1].isHighSurrogate())
        --position;
    return position;
}

int X(const QTextLayout& layout, qsizetype offset) {
    return qRound(layout.lineAt(0).cursorToX(static_cast<int>(offset)));
}

} // namespace

CustomEditPrivate::CustomEditPrivate(TCustomEdit* edit) : edit_(edit) {
    AccessibleEdit::Install();
    // QLineEdit's editing model is its child of this class in every Qt 6 (not public API: were it
    // renamed, its caret would only blink at its own cost again).
    for (QObject* child : edit->children())
        if (child->inherits("QWidgetLineControl"))
            child->installEventFilter(&quietLineControl_);
}

// Each blink of QLineEdit's caret, never drawn in a long text, places it in QLineEdit's layout of
// the whole text, which scans the whole text for its direction when it holds no letter: 4 ms for
// a megabyte of digits twice a second. In the normal echo mode the blink is the only timer that
// QLineEdit's model runs on a desktop; a password's timer that hides its last typed character
// must run.
bool CustomEditPrivate::QuietLineControl::eventFilter(QObject*, QEvent* event) {
    return event->type() == QEvent::Timer && edit_.edit_->echoMode() == QLineEdit::Normal &&
           edit_.LongText();
}

CustomEditPrivate::~CustomEditPrivate() = default;

CustomEditPrivate& CustomEditPrivate::Of(TCustomEdit& edit) {
    return *edit.d_;
}

// The display text changes length with the text and with the echo mode, which has no signal:
// asked at every use, at no cost (QLineEdit keeps it).
bool CustomEditPrivate::LongText() {
    const bool now = edit_->displayText().size() > TCustomEdit::kLongText;
    if (now == longText_)
        return now;
    longText_ = now;
    view_ = {};
    if (now && edit_->hasFocus())
        RestartBlink();
    else
        blink_.stop();
    edit_->update();
    return now;
}

QRect CustomEditPrivate::TextArea() const {
    QStyleOptionFrame panel;
    edit_->initStyleOption(&panel);
    return edit_->style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, edit_)
        .marginsRemoved(edit_->textMargins());
}

// The line that QLineEdit draws its text in, placed by the vertical alignment as QLineEdit
// places it.
QRect CustomEditPrivate::LineRect() const {
    const QRect area = TextArea();
    const int height = edit_->fontMetrics().height();
    int y = area.y() + (area.height() - height + 1) / 2;
    if (edit_->alignment() & Qt::AlignTop)
        y = area.y() + kVerticalMargin;
    else if (edit_->alignment() & Qt::AlignBottom)
        y = area.y() + area.height() - height - kVerticalMargin;
    return {area.x() + kHorizontalMargin, y, area.width() - 2 * kHorizontalMargin, height};
}

// Short, from the text's start as QLineEdit's own answer is; long, where the slice in view
// draws it, or nowhere when it is out of view.
QRect CustomEditPrivate::CharacterRect(int offset) {
    const QString text = edit_->text();
    const QFontMetrics metrics(edit_->font());
    qreal x = 0;
    if (!LongText()) {
        x = metrics.horizontalAdvance(text.left(offset));
    } else {
        if (view_.end == 0 || offset < view_.start || offset >= view_.end)
            return {};
        x = X(*LayOut(view_.start, view_.end), offset - view_.start) - view_.scroll +
            LineRect().x();
    }
    const QRect character(qRound(x), edit_->textMargins().top(),
                          metrics.horizontalAdvance(text.sliced(offset, 1)), metrics.height());
    return character.translated(edit_->mapToGlobal(QPoint(0, 0)));
}

int CustomEditPrivate::OffsetAt(const QPoint& point) {
    if (!LongText())
        return edit_->cursorPositionAt(point);
    return static_cast<int>(PositionAt(point.x()));
}

void CustomEditPrivate::TextChanged() {
    textRightToLeft_.reset();
    LongText();
}

void CustomEditPrivate::SelectAll() {
    const qsizetype size = edit_->text().size();
    if (!LongText() || size == 0) {
        edit_->selectAll();
        return;
    }
    // A move of the cursor starts a new undo step, as QLineEdit's own selectAll does.
    edit_->setCursorPosition(edit_->cursorPosition() == 0 ? static_cast<int>(size) : 0);
    edit_->setSelection(0, static_cast<int>(size));
}

std::unique_ptr<QTextLayout> CustomEditPrivate::LayOut(qsizetype start, qsizetype end) const {
    // A slice placed for a longer text is cut to the text's end until it is placed again.
    const QString shown = edit_->displayText();
    start = std::min(start, shown.size());
    end = std::clamp(end, start, shown.size());
    auto layout =
        std::make_unique<QTextLayout>(shown.sliced(start, end - start), edit_->font(), edit_);
    QTextOption option;
    // The text's own direction, as QLineEdit takes it.
    option.setTextDirection(RightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

// QLineEdit's scrolling, rule for rule, from the scroll of its last paint (`scroll`), in the
// slice's pixels: the whole text's width and its start are known only where the slice reaches
// them.
void CustomEditPrivate::Scroll(const QTextLayout& layout, std::optional<int> previous) {
    int scroll = previous.value_or(view_.scroll);
    const qsizetype size = edit_->displayText().size();
    const bool rightToLeft = RightToLeft();
    const bool leftKnown = rightToLeft ? view_.end == size : view_.start == 0;
    const bool rightKnown = rightToLeft ? view_.start == 0 : view_.end == size;
    const int widthUsed = rightKnown ? qRound(layout.lineAt(0).naturalTextWidth()) + 1 : kFar;
    const int width = LineRect().width();
    const int cursor = X(layout, edit_->cursorPosition() - view_.start);
    if (leftKnown && rightKnown && widthUsed <= width) {
        const Qt::Alignment alignment = QStyle::visualAlignment(
            rightToLeft ? Qt::RightToLeft : Qt::LeftToRight, edit_->alignment());
        scroll = 0;
        if (alignment & Qt::AlignRight)
            scroll = widthUsed - width + 1;
        else if (alignment & Qt::AlignHCenter)
            scroll = (widthUsed - width) / 2;
    } else if (cursor - scroll >= width) {
        scroll = cursor - width + 1;
    } else if (cursor - scroll < 0 && scroll < widthUsed) {
        scroll = cursor;
    } else if (widthUsed - scroll < width) {
        scroll = widthUsed - width + 1;
    } else if (leftKnown) {
        scroll = std::max(0, scroll);
    }
    view_.scroll = scroll;
}

std::unique_ptr<QTextLayout> CustomEditPrivate::PrepareView() {
    const QString shown = edit_->displayText();
    const qsizetype cursor = edit_->cursorPosition();
    const bool beforeSlice = cursor < view_.start + (view_.start > 0 ? kSliceMargin : 0);
    const bool afterSlice = cursor > view_.end - (view_.end < shown.size() ? kSliceMargin : 0);
    if (view_.end != 0 && view_.end <= shown.size() && !beforeSlice && !afterSlice) {
        std::unique_ptr<QTextLayout> layout = LayOut(view_.start, view_.end);
        Scroll(*layout, std::nullopt);
        return layout;
    }
    const View old = view_;
    const qsizetype last = std::max<qsizetype>(0, shown.size() - kShownSlice);
    view_.start = CharacterStart(shown, std::clamp(cursor - kShownSlice / 2, qsizetype{0}, last));
    view_.end = CharacterStart(shown, std::min(shown.size(), view_.start + kShownSlice));
    std::unique_ptr<QTextLayout> layout = LayOut(view_.start, view_.end);
    const int cursorX = X(*layout, cursor - view_.start);
    const qsizetype common = std::max(old.start, view_.start);
    std::optional<int> previous;
    if (old.end == 0) {
        // The first slice takes over the scroll of QLineEdit's own last paint, from its rectangle
        // around the cursor, which starts 5 pixels left of it.
        const QRect rectangle = edit_->QLineEdit::inputMethodQuery(Qt::ImCursorRectangle).toRect();
        previous = cursorX - (rectangle.x() + 5 - LineRect().x());
    } else if (common < std::min({old.end, view_.end, shown.size()})) {
        // The same scroll in the new slice's pixels, measured at a position that both hold.
        previous = old.scroll + X(*layout, common - view_.start) -
                   X(*LayOut(old.start, old.end), common - old.start);
    } else {
        // Far from the last view, the cursor comes in at the edge it moved towards.
        const bool right = (cursor >= old.start) != RightToLeft();
        previous = right ? -kFar : cursorX + 1;
    }
    Scroll(*layout, previous);
    return layout;
}

void CustomEditPrivate::Paint(QPainter& painter) {
    QStyleOptionFrame panel;
    edit_->initStyleOption(&panel);
    edit_->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, edit_);
    painter.setClipRect(TextArea());
    const QRect line = LineRect();
    const std::unique_ptr<QTextLayout> layout = PrepareView();
    const QTextLine textLine = layout->lineAt(0);
    const QPointF origin(line.x() - view_.scroll,
                         line.y() - (qRound(textLine.ascent()) - edit_->fontMetrics().ascent()));
    QList<QTextLayout::FormatRange> selections;
    if (edit_->hasSelectedText()) {
        // The selection's part within the slice, in the slice's own offsets.
        const qsizetype start = std::max<qsizetype>(edit_->selectionStart(), view_.start);
        const qsizetype end = std::min<qsizetype>(edit_->selectionEnd(), view_.end);
        if (end > start) {
            QTextLayout::FormatRange range;
            range.start = static_cast<int>(start - view_.start);
            range.length = static_cast<int>(end - start);
            range.format.setBackground(edit_->palette().brush(QPalette::Highlight));
            range.format.setForeground(edit_->palette().brush(QPalette::HighlightedText));
            selections.append(range);
        }
    }
    painter.setPen(edit_->palette().color(QPalette::Text));
    layout->draw(&painter, origin, selections);
    if (edit_->hasFocus() && caretShown_ && !edit_->isReadOnly())
        layout->drawCursor(&painter, origin,
                           static_cast<int>(edit_->cursorPosition() - view_.start),
                           edit_->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, edit_));
}

// As QLineEdit answers from its last paint: a point between two paints falls where the last one
// drew, and a point beyond the slice (a drag out of the field) is found in the text further on.
qsizetype CustomEditPrivate::PositionAt(qreal x) {
    const qsizetype size = edit_->displayText().size();
    if (view_.end == 0 || view_.end > size)
        PrepareView();
    const bool rightToLeft = RightToLeft();
    qsizetype from = view_.start;
    qsizetype to = view_.end;
    std::unique_ptr<QTextLayout> layout = LayOut(from, to);
    qreal inLine = x - LineRect().x() + view_.scroll;
    for (qsizetype reach = kShownSlice;; reach *= 2) {
        const QTextLine line = layout->lineAt(0);
        const bool pastLeft = inLine < 0 && (rightToLeft ? to < size : from > 0);
        const bool pastRight =
            inLine > line.naturalTextWidth() && (rightToLeft ? from > 0 : to < size);
        if (!pastLeft && !pastRight)
            return from + line.xToCursor(inLine);
        const qsizetype anchor = view_.start;
        const int before = X(*layout, anchor - from);
        if (pastRight != rightToLeft)
            to = CharacterStart(edit_->displayText(), std::min(size, to + reach));
        else
            from = CharacterStart(edit_->displayText(), std::max<qsizetype>(0, from - reach));
        layout = LayOut(from, to);
        inLine += X(*layout, anchor - from) - before;
    }
}

// QLineEdit starts a new undo step whenever its cursor moves, and setSelection alone would not:
// the cursor goes to its place first.
void CustomEditPrivate::MoveCursor(qsizetype position, bool select) {
    qsizetype anchor = edit_->cursorPosition();
    if (edit_->hasSelectedText())
        anchor =
            anchor == edit_->selectionStart() ? edit_->selectionEnd() : edit_->selectionStart();
    edit_->setCursorPosition(static_cast<int>(position));
    if (select && anchor != position)
        edit_->setSelection(static_cast<int>(anchor), static_cast<int>(position - anchor));
}

// QLineEdit takes the direction of the text itself until the widget's direction is set. A text
// without a strong character is read to its end to tell: once for each text, not each paint.
bool CustomEditPrivate::RightToLeft() const {
    if (edit_->testAttribute(Qt::WA_SetLayoutDirection))
        return edit_->layoutDirection() == Qt::RightToLeft;
    if (!textRightToLeft_)
        textRightToLeft_ = edit_->displayText().isRightToLeft();
    return *textRightToLeft_;
}

// Whether an arrow key ends a selection at its end rather than stepping from the cursor: the
// platform's keyboard scheme decides, which a plain edit, asked once, shows; an inline completer
// always does.
bool CustomEditPrivate::CollapsesSelection() const {
    static const bool scheme = [] {
        QLineEdit probe(QStringLiteral("abc"));
        probe.setSelection(0, 1);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(&probe, &right);
        return probe.cursorPosition() == 1;
    }();
    const QCompleter* completer = edit_->completer();
    return scheme ||
           (completer != nullptr && completer->completionMode() == QCompleter::InlineCompletion);
}

// The keys that leave the text as it is, and the word deletions: QLineEdit would step through
// its layout of the whole text, lay it all out again for every change of the selection, and place
// its own caret in that layout after every key (40 ms for ten megabytes of digits, scanned whole
// for their direction).
bool CustomEditPrivate::Key(QKeyEvent* event) {
    const QString shown = edit_->displayText();
    const qsizetype cursor = edit_->cursorPosition();
    const qsizetype size = shown.size();
    // Logical steps: in a right-to-left text the arrow to the right goes backwards. QLineEdit's
    // visual steps are left to it.
    const bool logical = edit_->cursorMoveStyle() == Qt::LogicalMoveStyle;
    const int ahead = RightToLeft() ? -1 : 1;
    const auto step = [&](int direction, QTextLayout::CursorMode mode, bool select) {
        MoveCursor(CursorStep(shown, cursor, direction > 0, mode), select);
    };
    // A password's words are QLineEdit's to step over, as it tells them from its echo mode.
    const bool words = edit_->echoMode() == QLineEdit::Normal;
    const auto collapse = [&](bool toEnd) {
        if (!edit_->hasSelectedText() || !CollapsesSelection())
            return false;
        MoveCursor(toEnd ? edit_->selectionEnd() : edit_->selectionStart(), false);
        return true;
    };
    if (logical && event == QKeySequence::MoveToNextChar) {
        if (!collapse(true))
            step(ahead, QTextLayout::SkipCharacters, false);
    } else if (logical && event == QKeySequence::MoveToPreviousChar) {
        if (!collapse(false))
            step(-ahead, QTextLayout::SkipCharacters, false);
    } else if (logical && event == QKeySequence::SelectNextChar)
        step(ahead, QTextLayout::SkipCharacters, true);
    else if (logical && event == QKeySequence::SelectPreviousChar)
        step(-ahead, QTextLayout::SkipCharacters, true);
    else if (words && event == QKeySequence::MoveToNextWord)
        step(ahead, QTextLayout::SkipWords, false);
    else if (words && event == QKeySequence::MoveToPreviousWord)
        step(-ahead, QTextLayout::SkipWords, false);
    else if (words && event == QKeySequence::SelectNextWord)
        step(ahead, QTextLayout::SkipWords, true);
    else if (words && event == QKeySequence::SelectPreviousWord)
        step(-ahead, QTextLayout::SkipWords, true);
    else if (words && !edit_->isReadOnly() && !edit_->hasSelectedText() &&
             (event == QKeySequence::DeleteStartOfWord || event == QKeySequence::DeleteEndOfWord))
        DeleteWord(event == QKeySequence::DeleteEndOfWord);
    else if (event == QKeySequence::MoveToStartOfLine || event == QKeySequence::MoveToStartOfBlock)
        MoveCursor(0, false);
    else if (event == QKeySequence::MoveToEndOfLine || event == QKeySequence::MoveToEndOfBlock)
        MoveCursor(size, false);
    else if (event == QKeySequence::Copy)
        edit_->copy(); // which copies nothing of a password, as QLineEdit's key does
    else if (event == QKeySequence::SelectStartOfLine || event == QKeySequence::SelectStartOfBlock)
        MoveCursor(0, true);
    else if (event == QKeySequence::SelectEndOfLine || event == QKeySequence::SelectEndOfBlock)
        MoveCursor(size, true);
    else if (event == QKeySequence::SelectAll)
        SelectAll();
    else
        return false;
    event->accept();
    // As QLineEdit ends every key it knows: the selection clipboard gets the selection.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (edit_->hasSelectedText() && edit_->echoMode() == QLineEdit::Normal &&
        clipboard->supportsSelection())
        clipboard->setText(edit_->selectedText(), QClipboard::Selection);
    RestartBlink();
    return true;
}

// QLineEdit would lay the whole text out to select the word, then again to delete it: the word is
// selected here, and only the deletion is QLineEdit's. Over a selection the key stays QLineEdit's
// own, whose answer changed between Qt versions (6.4 steps from the cursor, keeping the anchor,
// then deletes what is selected; 6.8 deletes the selection), so that it answers as the Qt
// that runs the program.
void CustomEditPrivate::DeleteWord(bool forward) {
    MoveCursor(
        CursorStep(edit_->displayText(), edit_->cursorPosition(), forward, QTextLayout::SkipWords),
        true);
    if (edit_->hasSelectedText())
        edit_->del();
}

void CustomEditPrivate::NoteDoubleClick(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    doubleClickAt_ = event->position().toPoint();
    sinceDoubleClick_.start();
}

// QLineEdit selects the whole text on a press soon after a double click and near it; noted here
// in both modes, so that a text that turns long or short between the clicks changes nothing.
bool CustomEditPrivate::ThirdClick(QMouseEvent* event) {
    if (event->button() == Qt::RightButton || !sinceDoubleClick_.isValid() ||
        sinceDoubleClick_.elapsed() >= QGuiApplication::styleHints()->mouseDoubleClickInterval() ||
        (event->position().toPoint() - doubleClickAt_).manhattanLength() >=
            QApplication::startDragDistance())
        return false;
    SelectAll();
    return true;
}

void CustomEditPrivate::MousePress(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        return;
    MoveCursor(PositionAt(event->position().x()), event->modifiers() & Qt::ShiftModifier);
    RestartBlink();
}

void CustomEditPrivate::MouseMove(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        MoveCursor(PositionAt(event->position().x()), true);
}

// The selection clipboard gets what QLineEdit's copy gives: nothing of a password.
void CustomEditPrivate::MouseRelease(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::LeftButton && edit_->hasSelectedText() &&
        edit_->echoMode() == QLineEdit::Normal && clipboard->supportsSelection())
        clipboard->setText(edit_->selectedText(), QClipboard::Selection);
}

// The word under the pointer, its trailing spaces left out, as QLineEdit selects it: its words
// are those of the shown text (a password is one), its spaces those of the text.
void CustomEditPrivate::MouseDoubleClick(QMouseEvent* event) {
    const QString shown = edit_->displayText();
    const QString text = edit_->text();
    const qsizetype position = PositionAt(event->position().x());
    const qsizetype next = std::min(position + 1, shown.size());
    const qsizetype start = CursorStep(shown, next, false, QTextLayout::SkipWords);
    qsizetype end = CursorStep(shown, start, true, QTextLayout::SkipWords);
    while (end > position && text[end - 1].isSpace())
        --end;
    edit_->setCursorPosition(static_cast<int>(start));
    MoveCursor(end, true);
}

void CustomEditPrivate::DragMove(QDragMoveEvent* event) {
    if (edit_->isReadOnly() || !event->mimeData()->hasFormat(QStringLiteral("text/plain")))
        return;
    event->acceptProposedAction();
    edit_->setCursorPosition(static_cast<int>(PositionAt(event->position().x())));
    edit_->update();
}

// The text dropped goes under the pointer; moved within the edit, it stays selected.
void CustomEditPrivate::Drop(QDropEvent* event) {
    const QString dropped = event->mimeData()->text();
    if (dropped.isNull() || edit_->isReadOnly()) {
        event->ignore();
        edit_->update();
        return;
    }
    if (event->source() == edit_ && event->dropAction() == Qt::CopyAction)
        edit_->deselect();
    const qsizetype at = PositionAt(event->position().x());
    const qsizetype oldStart = edit_->selectionStart();
    const qsizetype oldEnd = oldStart + edit_->selectedText().size();
    edit_->setCursorPosition(static_cast<int>(at));
    event->acceptProposedAction();
    edit_->insert(dropped);
    if (event->source() != edit_)
        return;
    const auto size = static_cast<int>(dropped.size());
    if (event->dropAction() != Qt::MoveAction || at <= oldStart)
        edit_->setSelection(static_cast<int>(at), size);
    else if (at <= oldEnd)
        edit_->setSelection(static_cast<int>(oldStart), size);
    else
        edit_->setSelection(static_cast<int>(at - dropped.size()), size);
}

void CustomEditPrivate::ShowCaret() {
    if (LongText())
        RestartBlink();
}

void CustomEditPrivate::FocusOut() {
    blink_.stop();
    if (LongText())
        edit_->update();
}

void CustomEditPrivate::RestartBlink() {
    caretShown_ = true;
    const int period = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    if (period > 0 && edit_->hasFocus())
        blink_.start(period, edit_);
    else
        blink_.stop();
    edit_->update();
}

bool CustomEditPrivate::Blink(int timerId) {
    if (timerId != blink_.timerId())
        return false;
    caretShown_ = !caretShown_;
    edit_->update();
    return true;
}

// QLineEdit's rectangle: 5 pixels left of the position to 4 right of the caret, the line's
// height and one, from the last paint's scroll; a cursor that has left the slice since is placed
// as the next paint will place it.
QRect CustomEditPrivate::CursorRectangle(bool anchor) {
    const qsizetype cursor = edit_->cursorPosition();
    if (view_.end == 0 || view_.end > edit_->displayText().size() || cursor < view_.start ||
        cursor > view_.end)
        PrepareView();
    qsizetype position = cursor;
    if (anchor && edit_->hasSelectedText())
        position =
            cursor == edit_->selectionStart() ? edit_->selectionEnd() : edit_->selectionStart();
    position = std::clamp(position, view_.start, view_.end);
    const std::unique_ptr<QTextLayout> layout = LayOut(view_.start, view_.end);
    const QTextLine line = layout->lineAt(0);
    const QRect text = LineRect();
    const int width = edit_->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, edit_);
    return {text.x() + X(*layout, position - view_.start) - 5 - view_.scroll,
            text.y() - qRound(line.ascent()) + edit_->fontMetrics().ascent(), width + 9,
            static_cast<int>(line.height() + 1)};
}

} // namespace numtools
