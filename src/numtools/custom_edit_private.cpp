#include "numtools/internal/custom_edit_private.h"

#include "numtools/custom_edit.h"
#include "numtools/internal/accessible_edit.h"
#include "numtools/internal/cursor_steps.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <functional>

namespace numtools {

// QLineEdit asks its validator about every new text before it lays the text out: the one moment
// at which the edit can stop it from laying out a long text. It asks the user's validator first,
// and switches on the verdict's text when QLineEdit will keep it.
class CustomEditPrivate::Switch : public QValidator {
public:
    explicit Switch(CustomEditPrivate* d, QObject* parent) : QValidator(parent), d_(d) {}

    State validate(QString& input, int& position) const override {
        const State state = d_->user_ ? d_->user_->validate(input, position) : Acceptable;
        if (state == Invalid)
            return state;
        const bool longText = input.size() > TCustomEdit::kLongText;
        d_->ShowLongText(longText);
        // An action run with the echo on is past its use of QLineEdit's layout once it changes
        // the text: the echo goes off before QLineEdit lays the new text out.
        if (longText && d_->echoing_)
            d_->SetEcho(false);
        return state;
    }

    void fixup(QString& input) const override {
        if (d_->user_)
            d_->user_->fixup(input);
    }

private:
    CustomEditPrivate* d_;
};

namespace {

// QLineEdit's own spacing between the contents rectangle and the text.
constexpr int kHorizontalMargin = 2;
// Units from the ends of the laid-out slice at which it moves on, so that the cursor never
// stands at an end that is not the text's.
constexpr qsizetype kSliceMargin = 64;

// A cut between the two halves of a surrogate pair moves onto the pair's start.
qsizetype CharacterStart(const QString& text, qsizetype position) {
    if (position > 0 && position < text.size() && text[position].isLowSurrogate() &&
        text[position - 1].isHighSurrogate())
        --position;
    return position;
}

} // namespace

CustomEditPrivate::CustomEditPrivate(TCustomEdit* edit)
    : edit_(edit), switch_(new Switch(this, edit)) {
    edit_->QLineEdit::setValidator(switch_);
    AccessibleEdit::Install();
}

CustomEditPrivate::~CustomEditPrivate() = default;

CustomEditPrivate& CustomEditPrivate::Of(TCustomEdit& edit) {
    return *edit.d_;
}

// Short, from the text's start as QLineEdit's own answer is; long, where the slice in view
// draws it, or nowhere when it is out of view.
QRect CustomEditPrivate::CharacterRect(int offset) const {
    const QString text = edit_->text();
    const QFontMetrics metrics(edit_->font());
    const QRect area = TextArea();
    qreal x = 0;
    if (!longText_) {
        x = metrics.horizontalAdvance(text.left(offset));
    } else {
        if (view_.end == 0 || offset < view_.start || offset >= view_.end)
            return {};
        x = LayOutSlice()->lineAt(0).cursorToX(static_cast<int>(offset - view_.start)) -
            view_.scroll + area.x() + kHorizontalMargin;
    }
    const QRect character(qRound(x), edit_->textMargins().top(),
                          metrics.horizontalAdvance(text.sliced(offset, 1)), metrics.height());
    return character.translated(edit_->mapToGlobal(QPoint(0, 0)));
}

int CustomEditPrivate::OffsetAt(const QPoint& point) const {
    if (!longText_ || view_.end == 0)
        return edit_->cursorPositionAt(point);
    const QRect area = TextArea();
    const qreal inSlice = point.x() - area.x() - kHorizontalMargin + view_.scroll;
    return static_cast<int>(view_.start + LayOutSlice()->lineAt(0).xToCursor(inSlice));
}

void CustomEditPrivate::SetUserValidator(const QValidator* validator) {
    user_ = validator;
    KeepSwitch();
}

void CustomEditPrivate::KeepSwitch() {
    const QValidator* current = edit_->QLineEdit::validator();
    if (current == switch_)
        return;
    user_ = current;
    edit_->QLineEdit::setValidator(switch_);
}

// The echo mode also sets the input method's hints of a password field: the edit keeps those
// that a plain QLineEdit has.
void CustomEditPrivate::SetEcho(bool on) {
    const Qt::InputMethodHints hints = edit_->inputMethodHints();
    edit_->setEchoMode(on ? QLineEdit::Normal : QLineEdit::NoEcho);
    edit_->setInputMethodHints(hints);
}

void CustomEditPrivate::ShowLongText(bool on) {
    if (on == longText_)
        return;
    longText_ = on;
    view_ = {};
    if (!echoing_)
        SetEcho(!on);
    if (on && edit_->hasFocus())
        RestartBlink();
    else
        blink_.stop();
    edit_->update();
}

QRect CustomEditPrivate::TextArea() const {
    QStyleOptionFrame panel;
    edit_->initStyleOption(&panel);
    return edit_->style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, edit_)
        .marginsRemoved(edit_->textMargins());
}

std::unique_ptr<QTextLayout> CustomEditPrivate::LayOutSlice() const {
    // A slice placed for a longer text is cut to the text's end until it is placed again.
    const QString whole = edit_->text();
    const qsizetype start = std::min(view_.start, whole.size());
    const qsizetype end = std::clamp(view_.end, start, whole.size());
    const QString slice = ShownAsLineEdit(QStringView(whole).sliced(start, end - start));
    auto layout = std::make_unique<QTextLayout>(slice, edit_->font(), edit_);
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

void CustomEditPrivate::FollowCursor(const QTextLayout& layout, qreal width) {
    const QTextLine line = layout.lineAt(0);
    const qreal x = line.cursorToX(static_cast<int>(edit_->cursorPosition() - view_.start));
    if (x - view_.scroll > width - 1)
        view_.scroll = x - width + 1;
    if (x - view_.scroll < 0)
        view_.scroll = x;
    view_.scroll = std::max<qreal>(0, view_.scroll);
    // No blank space behind the text's end while the text is wider than the area.
    if (view_.end == edit_->text().size() && line.naturalTextWidth() - view_.scroll < width - 1)
        view_.scroll = std::max<qreal>(0, line.naturalTextWidth() - width + 1);
}

std::unique_ptr<QTextLayout> CustomEditPrivate::PrepareView(qreal width) {
    const QString whole = edit_->text();
    const qsizetype cursor = edit_->cursorPosition();
    const bool beforeSlice = cursor < view_.start + (view_.start > 0 ? kSliceMargin : 0);
    const bool afterSlice = cursor > view_.end - (view_.end < whole.size() ? kSliceMargin : 0);
    std::unique_ptr<QTextLayout> layout;
    if (view_.end == 0 || view_.end > whole.size() || beforeSlice || afterSlice) {
        const qsizetype last = std::max<qsizetype>(0, whole.size() - kShownSlice);
        view_.start =
            CharacterStart(whole, std::clamp(cursor - kShownSlice / 2, qsizetype{0}, last));
        view_.end = CharacterStart(whole, std::min(whole.size(), view_.start + kShownSlice));
        layout = LayOutSlice();
        // Coming from the left, the cursor enters at the right edge, and the other way round.
        const qreal x = layout->lineAt(0).cursorToX(static_cast<int>(cursor - view_.start));
        view_.scroll = beforeSlice ? x : x - width + 1;
    } else {
        layout = LayOutSlice();
    }
    FollowCursor(*layout, width);
    return layout;
}

void CustomEditPrivate::Paint(QPainter& painter) {
    QStyleOptionFrame panel;
    edit_->initStyleOption(&panel);
    edit_->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, edit_);
    const QRect contents = TextArea();
    painter.setClipRect(contents);
    const QFontMetrics metrics = edit_->fontMetrics();
    const QRect line(contents.x() + kHorizontalMargin,
                     contents.y() + (contents.height() - metrics.height() + 1) / 2,
                     contents.width() - 2 * kHorizontalMargin, metrics.height());

    const std::unique_ptr<QTextLayout> layout = PrepareView(line.width());
    const qsizetype cursor = edit_->cursorPosition();

    const QTextLine textLine = layout->lineAt(0);
    const QPointF origin(line.x() - view_.scroll,
                         line.y() - (textLine.ascent() - metrics.ascent()));
    QList<QTextLayout::FormatRange> selections;
    if (edit_->hasSelectedText()) {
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
        layout->drawCursor(&painter, origin, static_cast<int>(cursor - view_.start),
                           edit_->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, edit_));
}

qsizetype CustomEditPrivate::PositionAt(qreal x) {
    const QRect area = TextArea();
    const std::unique_ptr<QTextLayout> layout = PrepareView(area.width() - 2 * kHorizontalMargin);
    const qreal inSlice = x - area.x() - kHorizontalMargin + view_.scroll;
    return view_.start + layout->lineAt(0).xToCursor(inSlice);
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
        textRightToLeft_ = edit_->text().isRightToLeft();
    return *textRightToLeft_;
}

void CustomEditPrivate::TextChanged() {
    textRightToLeft_.reset();
    KeepSwitch();
    ShowLongText(edit_->text().size() > TCustomEdit::kLongText);
}

void CustomEditPrivate::CopySelection() {
    if (edit_->hasSelectedText())
        QGuiApplication::clipboard()->setText(edit_->selectedText());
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

bool CustomEditPrivate::Key(QKeyEvent* event) {
    const QString text = edit_->text();
    const qsizetype cursor = edit_->cursorPosition();
    // Logical steps: in a right-to-left text the arrow to the right goes backwards.
    const int ahead = RightToLeft() ? -1 : 1;
    const auto step = [&](int direction, QTextLayout::CursorMode mode, bool select) {
        MoveCursor(CursorStep(text, cursor, direction > 0, mode), select);
    };
    const auto collapse = [&](bool toEnd) {
        if (!edit_->hasSelectedText() || !CollapsesSelection())
            return false;
        MoveCursor(toEnd ? edit_->selectionEnd() : edit_->selectionStart(), false);
        return true;
    };
    if (event == QKeySequence::MoveToNextChar) {
        if (!collapse(true))
            step(ahead, QTextLayout::SkipCharacters, false);
    } else if (event == QKeySequence::MoveToPreviousChar) {
        if (!collapse(false))
            step(-ahead, QTextLayout::SkipCharacters, false);
    } else if (event == QKeySequence::SelectNextChar)
        step(ahead, QTextLayout::SkipCharacters, true);
    else if (event == QKeySequence::SelectPreviousChar)
        step(-ahead, QTextLayout::SkipCharacters, true);
    else if (event == QKeySequence::MoveToNextWord)
        step(ahead, QTextLayout::SkipWords, false);
    else if (event == QKeySequence::MoveToPreviousWord)
        step(-ahead, QTextLayout::SkipWords, false);
    else if (event == QKeySequence::SelectNextWord)
        step(ahead, QTextLayout::SkipWords, true);
    else if (event == QKeySequence::SelectPreviousWord)
        step(-ahead, QTextLayout::SkipWords, true);
    else if (event == QKeySequence::Copy)
        CopySelection(); // without echo QLineEdit copies nothing
    else if (event == QKeySequence::Cut) {
        if (!edit_->isReadOnly() && edit_->hasSelectedText()) {
            CopySelection();
            edit_->del();
        }
    } else if (event == QKeySequence::Undo || event == QKeySequence::Redo ||
               event == QKeySequence::DeleteEndOfLine ||
               event == QKeySequence::DeleteCompleteLine ||
               event == QKeySequence::DeleteEndOfWord || event == QKeySequence::DeleteStartOfWord ||
               (event == QKeySequence::Delete && !edit_->hasSelectedText()))
        WithEcho([&] { edit_->QLineEdit::keyPressEvent(event); });
    else
        return false;
    event->accept();
    RestartBlink();
    return true;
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
    edit_->selectAll();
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

void CustomEditPrivate::MouseRelease(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::LeftButton && edit_->hasSelectedText() &&
        clipboard->supportsSelection())
        clipboard->setText(edit_->selectedText(), QClipboard::Selection);
}

// The word under the pointer, its trailing spaces left out, as QLineEdit selects it.
void CustomEditPrivate::MouseDoubleClick(QMouseEvent* event) {
    const QString text = edit_->text();
    const qsizetype position = PositionAt(event->position().x());
    const qsizetype next = std::min(position + 1, text.size());
    const qsizetype start = CursorStep(text, next, false, QTextLayout::SkipWords);
    qsizetype end = CursorStep(text, start, true, QTextLayout::SkipWords);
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

// The menu is QLineEdit's, made with the echo on so that each action is enabled as in a short
// text; the actions that would act without echo (undo by clearing, no copy) run with it on.
void CustomEditPrivate::ContextMenu(QContextMenuEvent* event) {
    QMenu* menu = nullptr;
    WithEcho([&] { menu = edit_->createStandardContextMenu(); });
    if (menu == nullptr)
        return;
    const auto named = [](const QAction* action, const char* name) {
        return action->text().section(u'\t', 0, 0) == QLineEdit::tr(name);
    };
    for (QAction* action : menu->actions()) {
        std::function<void()> act;
        if (named(action, "&Undo"))
            act = [this] { edit_->undo(); };
        else if (named(action, "&Redo"))
            act = [this] { edit_->redo(); };
        else if (named(action, "Cu&t"))
            act = [this] { edit_->cut(); };
        else if (named(action, "&Copy"))
            act = [this] { edit_->copy(); };
        if (!act)
            continue;
        action->disconnect(edit_);
        QObject::connect(action, &QAction::triggered, edit_, [this, act] { WithEcho(act); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CustomEditPrivate::ShowCaret() {
    if (longText_)
        RestartBlink();
}

void CustomEditPrivate::FocusOut() {
    blink_.stop();
    if (longText_)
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

QRect CustomEditPrivate::CursorRectangle() const {
    if (view_.end == 0) // not drawn yet
        return edit_->QLineEdit::inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const std::unique_ptr<QTextLayout> layout = LayOutSlice();
    const QRect area = TextArea();
    const qsizetype cursor = std::clamp<qsizetype>(edit_->cursorPosition(), view_.start, view_.end);
    const qreal x = layout->lineAt(0).cursorToX(static_cast<int>(cursor - view_.start));
    return {area.x() + kHorizontalMargin + qRound(x - view_.scroll), area.y(), 1, area.height()};
}

} // namespace numtools
