/*
 * Gives read-only line edits an accessible interface through which assistive tools can read the
 * text, the selection and the caret, with the edit announced as not editable. Install registers a
 * factory that Qt consults when it needs an object's interface, and interface_cast then hands out
 * the text side of the object. The text, selection and caret are read from the edit at each call,
 * so the answers follow its current content.
 */
#include "app/internal/accessible_read_only_edit.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace app {

namespace {

QAccessibleInterface* ReadOnlyEditInterface(const QString&, QObject* object) {
    auto* edit = qobject_cast<QLineEdit*>(object);
    if (edit != nullptr && edit->isReadOnly())
        return new AccessibleReadOnlyEdit(edit);
    // Null sends Qt on to its other factories, so editable edits and other widgets keep their
    // usual interface.
    return nullptr;
}

} // namespace

AccessibleReadOnlyEdit::AccessibleReadOnlyEdit(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

void AccessibleReadOnlyEdit::Install() {
    QAccessible::installFactory(ReadOnlyEditInterface);
}

QLineEdit* AccessibleReadOnlyEdit::Edit() const {
    return static_cast<QLineEdit*>(widget());
}

QAccessible::State AccessibleReadOnlyEdit::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.editable = false;
    state.selectableText = true;
    // A disabled edit, as the price field is, never takes the focus. Being disabled only keeps
    // the focus away: its text is there to read, so it is not announced as unavailable ("grisé")
    // unless what holds it is.
    if (!Edit()->isEnabled()) {
        state.focusable = false;
        const QWidget* holder = Edit()->parentWidget();
        // An edit without a parent has no holder to ask, so it stays announced as disabled.
        state.disabled = holder == nullptr || !holder->isEnabled();
    }
    return state;
}

QString AccessibleReadOnlyEdit::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value)
        return Edit()->text();
    return QAccessibleWidget::text(kind);
}

void* AccessibleReadOnlyEdit::interface_cast(QAccessible::InterfaceType type) {
    // Qt finds the text methods through this cast. The pointer must be converted to that base
    // before it becomes a void*, since the base may lie at another address within the object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleReadOnlyEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Edit()->hasSelectedText())
        return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
}

int AccessibleReadOnlyEdit::selectionCount() const {
    return Edit()->hasSelectedText() ? 1 : 0;
}

void AccessibleReadOnlyEdit::addSelection(int startOffset, int endOffset) {
    // A line edit holds a single selection, so adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void AccessibleReadOnlyEdit::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        Edit()->deselect();
}

void AccessibleReadOnlyEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
    // QLineEdit wants a start and a length: offsets 2 and 5 select three characters.
    if (selectionIndex == 0)
        Edit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleReadOnlyEdit::cursorPosition() const {
    return Edit()->cursorPosition();
}

void AccessibleReadOnlyEdit::setCursorPosition(int position) {
    Edit()->setCursorPosition(position);
}

QString AccessibleReadOnlyEdit::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset)
        return {};
    // mid() cuts a range that runs past the end: offsets 3 and 10 of "12,50" give "50".
    return Edit()->text().mid(startOffset, endOffset - startOffset);
}

int AccessibleReadOnlyEdit::characterCount() const {
    return static_cast<int>(Edit()->text().size());
}

// The edit does not say where it draws each character; this is where its font puts them from
// the left of its text area, which is where a screen magnifier looks.
QRect AccessibleReadOnlyEdit::characterRect(int offset) const {
    const QString shown = Edit()->text();
    if (offset < 0 || offset >= shown.size())
        return {};
    const QFontMetrics metrics(Edit()->font());
    const QRect area = Edit()->contentsRect();
    const QRect character(area.left() + metrics.horizontalAdvance(shown.left(offset)), area.top(),
                          metrics.horizontalAdvance(shown.at(offset)), metrics.height());
    // Accessibility rectangles are in screen coordinates, hence the shift by the edit's global
    // origin.
    return character.translated(Edit()->mapToGlobal(QPoint(0, 0)));
}

int AccessibleReadOnlyEdit::offsetAtPoint(const QPoint& point) const {
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

void AccessibleReadOnlyEdit::scrollToSubstring(int startIndex, int endIndex) {
    // Moving the caret scrolls the edit. The start comes last so that it is in view even when the
    // whole range does not fit; the caret stays there.
    Edit()->setCursorPosition(endIndex);
    Edit()->setCursorPosition(startIndex);
}

QString AccessibleReadOnlyEdit::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}

} // namespace app
