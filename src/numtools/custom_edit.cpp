#include "numtools/custom_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QValidator>

#include <algorithm>

namespace numtools {

// QLineEdit asks its validator about every new text before it lays the text out: the one moment
// at which the edit can stop it from laying out a long text. It accepts every text.
class LongTextSwitch : public QValidator {
public:
    explicit LongTextSwitch(TCustomEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int&) const override {
        edit_->ShowLongText(input.size() > TCustomEdit::kLongText);
        return Acceptable;
    }

private:
    TCustomEdit* edit_;
};

namespace {

// QLineEdit's own spacing between the contents rectangle and the text.
constexpr int kHorizontalMargin = 2;
// Units from the ends of the laid-out slice at which it moves on, so that the cursor never
// stands at an end that is not the text's.
constexpr qsizetype kSliceMargin = 64;
// How far around a position a character or word boundary is looked for.
constexpr qsizetype kBoundaryReach = 4096;

// A cut between the two halves of a surrogate pair moves onto the pair's start.
qsizetype CharacterStart(const QString& text, qsizetype position) {
    if (position > 0 && position < text.size() && text[position].isLowSurrogate() &&
        text[position - 1].isHighSurrogate())
        --position;
    return position;
}

} // namespace

TCustomEdit::TCustomEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new LongTextSwitch(this));
    // QLineEdit repaints only where its own caret would be.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        if (longText_)
            update();
    });
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        if (longText_)
            update();
    });
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!pasting_)
            beforePaste_.reset();
    });
}

void TCustomEdit::ShowLongText(bool on) {
    if (on == longText_)
        return;
    longText_ = on;
    view_ = {};
    selecting_ = false;
    // Without echo, QLineEdit lays out and draws nothing; the text itself stays whole.
    setEchoMode(on ? NoEcho : Normal);
    if (on && hasFocus())
        RestartBlink();
    else
        blink_.stop();
    update();
}

QRect TCustomEdit::TextArea() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins());
}

std::unique_ptr<QTextLayout> TCustomEdit::LayOutSlice() const {
    QString slice = text().mid(view_.start, view_.end - view_.start);
    // Shown as QLineEdit shows them: control characters and separators as spaces.
    for (QChar& c : slice)
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = u' ';
    auto layout = std::make_unique<QTextLayout>(slice, font(), this);
    QTextOption option;
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

void TCustomEdit::FollowCursor(const QTextLayout& layout, qreal width) {
    const QTextLine line = layout.lineAt(0);
    const qreal x = line.cursorToX(static_cast<int>(cursorPosition() - view_.start));
    if (x - view_.scroll > width - 1)
        view_.scroll = x - width + 1;
    if (x - view_.scroll < 0)
        view_.scroll = x;
    view_.scroll = std::max<qreal>(0, view_.scroll);
    // No blank space behind the text's end while the text is wider than the area.
    if (view_.end == text().size() && line.naturalTextWidth() - view_.scroll < width - 1)
        view_.scroll = std::max<qreal>(0, line.naturalTextWidth() - width + 1);
}

std::unique_ptr<QTextLayout> TCustomEdit::PrepareView(qreal width) {
    const QString whole = text();
    const qsizetype cursor = cursorPosition();
    const bool beforeSlice = cursor < view_.start + (view_.start > 0 ? kSliceMargin : 0);
    const bool afterSlice = cursor > view_.end - (view_.end < whole.size() ? kSliceMargin : 0);
    std::unique_ptr<QTextLayout> layout;
    if (view_.end == 0 || beforeSlice || afterSlice) {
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

void TCustomEdit::PaintLongText(QPainter& painter) {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = TextArea();
    painter.setClipRect(contents);
    const QFontMetrics metrics = fontMetrics();
    const QRect line(contents.x() + kHorizontalMargin,
                     contents.y() + (contents.height() - metrics.height() + 1) / 2,
                     contents.width() - 2 * kHorizontalMargin, metrics.height());

    const std::unique_ptr<QTextLayout> layout = PrepareView(line.width());
    const qsizetype cursor = cursorPosition();

    const QTextLine textLine = layout->lineAt(0);
    const QPointF origin(line.x() - view_.scroll,
                         line.y() - (textLine.ascent() - metrics.ascent()));
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const qsizetype start = std::max<qsizetype>(selectionStart(), view_.start);
        const qsizetype end = std::min<qsizetype>(selectionEnd(), view_.end);
        if (end > start) {
            QTextLayout::FormatRange range;
            range.start = static_cast<int>(start - view_.start);
            range.length = static_cast<int>(end - start);
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selections.append(range);
        }
    }
    painter.setPen(palette().color(QPalette::Text));
    layout->draw(&painter, origin, selections);
    if (hasFocus() && caretShown_ && !isReadOnly())
        layout->drawCursor(&painter, origin, static_cast<int>(cursor - view_.start),
                           style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
}

void TCustomEdit::paintEvent(QPaintEvent* event) {
    if (!longText_) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    PaintLongText(painter);
}

qsizetype TCustomEdit::PositionAt(int x) {
    const QRect area = TextArea();
    const std::unique_ptr<QTextLayout> layout = PrepareView(area.width() - 2 * kHorizontalMargin);
    const qreal inPart = x - area.x() - kHorizontalMargin + view_.scroll;
    return view_.start + layout->lineAt(0).xToCursor(inPart);
}

qsizetype TCustomEdit::Boundary(qsizetype position, bool forward, bool words) const {
    const QString whole = text();
    const qsizetype from = std::max<qsizetype>(0, position - kBoundaryReach);
    const qsizetype to = std::min(whole.size(), position + kBoundaryReach);
    QTextBoundaryFinder finder(words ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Grapheme,
                               QStringView(whole).sliced(from, to - from));
    finder.setPosition(position - from);
    for (;;) {
        const qsizetype found = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
        if (found < 0)
            return forward ? to : from;
        // A word move stops at the start of a word, as QLineEdit's does.
        if (!words || (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem) || found == 0 ||
            found == to - from)
            return from + found;
    }
}

void TCustomEdit::MoveOrSelectTo(qsizetype position, bool select) {
    if (!select) {
        setCursorPosition(static_cast<int>(position));
        return;
    }
    qsizetype anchor = cursorPosition();
    if (hasSelectedText())
        anchor = cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
    setSelection(static_cast<int>(anchor), static_cast<int>(position - anchor));
}

bool TCustomEdit::HandleLongTextKey(QKeyEvent* event) {
    const qsizetype cursor = cursorPosition();
    const auto step = [&](bool forward, bool words, bool select) {
        if (!select && hasSelectedText() && !words)
            MoveOrSelectTo(forward ? selectionEnd() : selectionStart(), false);
        else
            MoveOrSelectTo(Boundary(cursor, forward, words), select);
    };
    const auto erase = [&](bool forward, bool words) {
        if (isReadOnly())
            return;
        if (!hasSelectedText()) {
            const qsizetype to = Boundary(cursor, forward, words);
            setSelection(static_cast<int>(cursor), static_cast<int>(to - cursor));
        }
        del();
    };
    if (event == QKeySequence::MoveToNextChar)
        step(true, false, false);
    else if (event == QKeySequence::MoveToPreviousChar)
        step(false, false, false);
    else if (event == QKeySequence::SelectNextChar)
        step(true, false, true);
    else if (event == QKeySequence::SelectPreviousChar)
        step(false, false, true);
    else if (event == QKeySequence::MoveToNextWord)
        step(true, true, false);
    else if (event == QKeySequence::MoveToPreviousWord)
        step(false, true, false);
    else if (event == QKeySequence::SelectNextWord)
        step(true, true, true);
    else if (event == QKeySequence::SelectPreviousWord)
        step(false, true, true);
    else if (event == QKeySequence::Delete)
        erase(true, false);
    else if (event == QKeySequence::DeleteEndOfWord)
        erase(true, true);
    else if (event == QKeySequence::DeleteStartOfWord)
        erase(false, true);
    else if (event == QKeySequence::Copy || event == QKeySequence::Cut)
        CopySelection(event == QKeySequence::Cut); // without echo QLineEdit copies nothing
    else
        return false;
    return true;
}

// QLineEdit records a paste as one undo step per character removed and inserted: for a
// megabyte, a tenth of a second and 16 bytes a character, kept until the field is left. A paste
// that makes or keeps the text long replaces the text at once instead, and the text before it
// is kept for one undo.
bool TCustomEdit::PasteWhole() {
    if (isReadOnly())
        return false;
    const QString pasted = QGuiApplication::clipboard()->text();
    const QString before = text();
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype removed = hasSelectedText() ? selectionEnd() - selectionStart() : 0;
    if (before.size() - removed + pasted.size() <= kLongText)
        return false;
    QString after = before;
    after.replace(start, removed, pasted);
    pasting_ = true;
    setText(after);
    setCursorPosition(static_cast<int>(start + pasted.size()));
    pasting_ = false;
    beforePaste_ = before;
    return true;
}

bool TCustomEdit::UndoPaste() {
    if (!beforePaste_ || isReadOnly())
        return false;
    const QString before = *beforePaste_;
    beforePaste_.reset();
    setText(before);
    return true;
}

void TCustomEdit::CopySelection(bool cut) {
    if (!hasSelectedText())
        return;
    QGuiApplication::clipboard()->setText(selectedText());
    if (cut && !isReadOnly())
        del();
}

// QLineEdit's menu without echo copies nothing and undoes by clearing: its actions go to this
// edit's own.
void TCustomEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!longText_) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // Its actions are known by the shortcut that their text names behind a tab.
    const auto is = [](const QAction* action, QKeySequence::StandardKey key) {
        const QString text = action->text();
        const qsizetype tab = text.lastIndexOf(u'\t');
        return tab >= 0 && QKeySequence::keyBindings(key).contains(
                               QKeySequence(text.sliced(tab + 1), QKeySequence::NativeText));
    };
    for (QAction* action : menu->actions()) {
        const auto redirect = [&](bool enabled, auto&& slot) {
            action->disconnect();
            action->setEnabled(enabled);
            connect(action, &QAction::triggered, this, slot);
        };
        if (is(action, QKeySequence::Undo))
            redirect(beforePaste_.has_value() && !isReadOnly(), [this] { UndoPaste(); });
        else if (is(action, QKeySequence::Copy))
            redirect(hasSelectedText(), [this] { CopySelection(false); });
        else if (is(action, QKeySequence::Cut))
            redirect(hasSelectedText() && !isReadOnly(), [this] { CopySelection(true); });
        else if (is(action, QKeySequence::Paste))
            redirect(action->isEnabled(), [this] {
                if (!PasteWhole())
                    paste();
            });
    }
    menu->exec(event->globalPos());
}

void TCustomEdit::keyPressEvent(QKeyEvent* event) {
    // Without echo QLineEdit's undo clears the whole text, as for a password: in a long text,
    // undo goes back over a long paste and does nothing else.
    if ((event == QKeySequence::Paste && PasteWhole()) ||
        (event == QKeySequence::Undo && (UndoPaste() || longText_))) {
        event->accept();
        return;
    }
    if (longText_ && HandleLongTextKey(event)) {
        event->accept();
        RestartBlink();
        update();
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (longText_)
        RestartBlink();
}

void TCustomEdit::mousePressEvent(QMouseEvent* event) {
    if (!longText_ || event->button() == Qt::RightButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    const qsizetype position = PositionAt(event->position().toPoint().x());
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier)) {
        MoveOrSelectTo(position, true);
        selectionAnchor_ = hasSelectedText() && cursorPosition() == selectionStart()
                               ? selectionEnd()
                               : selectionStart();
    } else {
        setCursorPosition(static_cast<int>(position));
        selectionAnchor_ = position;
    }
    selecting_ = event->button() == Qt::LeftButton;
    RestartBlink();
    event->accept();
}

void TCustomEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!longText_) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    if (selecting_ && (event->buttons() & Qt::LeftButton)) {
        const qsizetype position = PositionAt(event->position().toPoint().x());
        setSelection(static_cast<int>(selectionAnchor_),
                     static_cast<int>(position - selectionAnchor_));
    }
    event->accept();
}

void TCustomEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (!longText_ || event->button() != Qt::LeftButton) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    selecting_ = false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
    event->accept();
}

void TCustomEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!longText_ || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    const qsizetype position = PositionAt(event->position().toPoint().x());
    const QString whole = text();
    const qsizetype from = std::max<qsizetype>(0, position - kBoundaryReach);
    const qsizetype to = std::min(whole.size(), position + kBoundaryReach);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word,
                              QStringView(whole).sliced(from, to - from));
    words.setPosition(position - from);
    if (!(words.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
        words.toPreviousBoundary();
    const qsizetype start = from + std::max<qsizetype>(0, words.position());
    const qsizetype next = words.toNextBoundary();
    const qsizetype end = next < 0 ? to : from + next;
    setSelection(static_cast<int>(start), static_cast<int>(end - start));
    event->accept();
}

void TCustomEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (longText_)
        RestartBlink();
}

void TCustomEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    blink_.stop();
    selecting_ = false;
    if (longText_)
        update();
}

void TCustomEdit::RestartBlink() {
    caretShown_ = true;
    const int period = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    if (period > 0 && hasFocus())
        blink_.start(period, this);
    else
        blink_.stop();
    update();
}

void TCustomEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() != blink_.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    caretShown_ = !caretShown_;
    update();
}

QVariant TCustomEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (!longText_ || (query != Qt::ImCursorRectangle && query != Qt::ImAnchorRectangle) ||
        view_.end == 0)
        return QLineEdit::inputMethodQuery(query);
    const std::unique_ptr<QTextLayout> layout = LayOutSlice();
    const QRect area = TextArea();
    const qsizetype cursor = std::clamp<qsizetype>(cursorPosition(), view_.start, view_.end);
    const qreal x = layout->lineAt(0).cursorToX(static_cast<int>(cursor - view_.start));
    return QRect(area.x() + kHorizontalMargin + qRound(x - view_.scroll), area.y(), 1,
                 area.height());
}

} // namespace numtools
