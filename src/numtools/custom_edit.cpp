#include "numtools/custom_edit.h"

#include "numtools/internal/custom_edit_private.h"

#include <QApplication>
#include <QDropEvent>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace numtools {

TCustomEdit::TCustomEdit(QWidget* parent)
    : QLineEdit(parent), d_(std::make_unique<CustomEditPrivate>(this)) {
    // QLineEdit repaints only where its own caret would be.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        if (d_->LongText())
            update();
    });
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        if (d_->LongText())
            update();
    });
    // Unlike the two repaints above, this runs in both modes.
    connect(this, &QLineEdit::textChanged, this, [this] { d_->TextChanged(); });
}

// Defined here, where CustomEditPrivate is a complete type, because unique_ptr must be able to
// delete it.
TCustomEdit::~TCustomEdit() = default;

bool TCustomEdit::ShowsLongText() const {
    return d_->LongText();
}

void TCustomEdit::paintEvent(QPaintEvent* event) {
    if (!d_->LongText()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    d_->Paint(painter);
}

void TCustomEdit::keyPressEvent(QKeyEvent* event) {
    // False from Key means the key was not consumed, and QLineEdit then handles it even for long
    // text.
    if (d_->LongText() && d_->Key(event))
        return;
    QLineEdit::keyPressEvent(event);
    if (d_->LongText())
        d_->ShowCaret(); // a key shows the caret again
}

// QLineEdit restarts its own caret's blink on every key release, placing that caret in its layout
// of the whole text: a scan of the whole text for its direction when it holds no letter, 40 ms for
// ten megabytes of digits. A long text's caret is the edit's own, restarted by the key press; the
// software input panel is asked for as QLineEdit asks for it.
void TCustomEdit::keyReleaseEvent(QKeyEvent* event) {
    if (!d_->LongText()) {
        QLineEdit::keyReleaseEvent(event);
        return;
    }
    if (!isReadOnly() && qApp->autoSipEnabled())
        QGuiApplication::inputMethod()->show();
    QWidget::keyReleaseEvent(event);
}

void TCustomEdit::mousePressEvent(QMouseEvent* event) {
    // Asked before the mode, since double clicks are noted in both modes.
    if (d_->ThirdClick(event))
        return;
    if (d_->LongText())
        d_->MousePress(event);
    else
        QLineEdit::mousePressEvent(event);
}

void TCustomEdit::mouseMoveEvent(QMouseEvent* event) {
    if (d_->LongText())
        d_->MouseMove(event);
    else
        QLineEdit::mouseMoveEvent(event);
}

void TCustomEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (d_->LongText() && event->button() == Qt::LeftButton)
        d_->MouseRelease(event);
    else
        QLineEdit::mouseReleaseEvent(event);
}

void TCustomEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    d_->NoteDoubleClick(event);
    if (d_->LongText() && event->button() == Qt::LeftButton)
        d_->MouseDoubleClick(event);
    else
        QLineEdit::mouseDoubleClickEvent(event);
}

// A drag enter event is also a drag move event, so one private handler serves both.
void TCustomEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (d_->LongText())
        d_->DragMove(event);
    else
        QLineEdit::dragEnterEvent(event);
}

void TCustomEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (d_->LongText())
        d_->DragMove(event);
    else
        QLineEdit::dragMoveEvent(event);
}

void TCustomEdit::dropEvent(QDropEvent* event) {
    if (d_->LongText())
        d_->Drop(event);
    else
        QLineEdit::dropEvent(event);
}

void TCustomEdit::focusInEvent(QFocusEvent* event) {
    // QLineEdit selects the whole text for a focus by the keyboard, laying it all out for the
    // selection: the edit selects it first.
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        inputMask().isEmpty() && !hasSelectedText() && d_->LongText())
        d_->SelectAll();
    QLineEdit::focusInEvent(event);
    d_->ShowCaret();
}

void TCustomEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    d_->FocusOut();
}

void TCustomEdit::timerEvent(QTimerEvent* event) {
    // Blink returns false for a timer it does not claim, and QLineEdit must still receive those.
    if (!d_->Blink(event->timerId()))
        QLineEdit::timerEvent(event);
}

QVariant TCustomEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if ((query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) && d_->LongText())
        return d_->CursorRectangle(query == Qt::ImAnchorRectangle);
    return QLineEdit::inputMethodQuery(query);
}

} // namespace numtools
