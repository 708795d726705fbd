/*
 * Gives assistive tools a view of a TCustomEdit: a factory hands Qt an adapter that answers as a
 * widget, a text and an editable text. The adapter keeps no text of its own; each call reads or
 * changes the live edit. Whatever returns text first checks the echo mode, so hidden characters
 * never come out, at most asterisks. Questions of geometry go to the edit's CustomEditPrivate,
 * which also knows where a long text is drawn. Install must run before Qt asks for an edit's
 * interface, and CustomEditPrivate's constructor sees to that.
 */
#include "numtools/internal/accessible_edit.h"

#include "numtools/custom_edit.h"
#include "numtools/internal/custom_edit_private.h"

#include <QFontMetrics>
#include <QValidator>

namespace numtools {
namespace {

QAccessibleInterface* EditInterface(const QString& className, QObject* object) {
    auto* edit = qobject_cast<TCustomEdit*>(object);
    // Qt asks once for each class name up the object's inheritance chain, the most derived first.
    // Answering to TCustomEdit's own name alone leaves a subclass free to have its own factory,
    // and still serves it when the search reaches this class.
    if (edit == nullptr ||
        className != QLatin1StringView(TCustomEdit::staticMetaObject.className()))
        return nullptr;
    return new AccessibleEdit(edit);
}

} // namespace

AccessibleEdit::AccessibleEdit(TCustomEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {
    // Objects connected to these two signals are reported to assistive tools as controlled by the
    // edit.
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

void AccessibleEdit::Install() {
    // Every edit constructed calls this; the static's initializer runs once, so the factory is
    // registered a single time.
    static const bool installed = [] {
        QAccessible::installFactory(EditInterface);
        return true;
    }();
    (void)installed;
}

TCustomEdit* AccessibleEdit::Edit() const {
    return static_cast<TCustomEdit*>(widget());
}

bool AccessibleEdit::Echoed() const {
    return Edit()->echoMode() == QLineEdit::Normal;
}

QString AccessibleEdit::text(QAccessible::Text kind) const {
    QString text;
    if (kind == QAccessible::Value) {
        // Normal echo gives the text itself, NoEcho nothing, and the password modes one asterisk
        // per UTF-16 unit: "abc" reads as "***".
        if (Echoed())
            text = Edit()->text();
        else if (Edit()->echoMode() != QLineEdit::NoEcho)
            text = QString(Edit()->text().size(), u'*');
    }
    if (text.isEmpty())
        text = QAccessibleWidget::text(kind);
    if (text.isEmpty() && kind == QAccessible::Description)
        text = Edit()->placeholderText();
    return text;
}

void AccessibleEdit::setText(QAccessible::Text kind, const QString& text) {
    if (kind != QAccessible::Value) {
        QAccessibleWidget::setText(kind, text);
        return;
    }
    QString accepted = text;
    int position = 0;
    // The validator may rewrite its argument, so what it leaves in the copy is what gets set. An
    // Intermediate text is refused like an Invalid one, and the edit stays unchanged.
    if (const QValidator* validator = Edit()->validator();
        validator != nullptr && validator->validate(accepted, position) != QValidator::Acceptable)
        return;
    Edit()->setText(accepted);
}

QAccessible::State AccessibleEdit::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Qt calls a read-only QLineEdit editable too.
    state.editable = true;
    state.readOnly = Edit()->isReadOnly();
    if (!Echoed())
        state.passwordEdit = true;
    state.selectableText = true;
    return state;
}

void* AccessibleEdit::interface_cast(QAccessible::InterfaceType type) {
    // The result travels as void*, so each cast must first pick the right base subobject; a bare
    // this would point at the wrong one.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleEdit::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

QString AccessibleEdit::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}

int AccessibleEdit::cursorPosition() const {
    return Edit()->cursorPosition();
}

QRect AccessibleEdit::characterRect(int offset) const {
    // An empty answer means an offset outside the text or a hidden text; stopping here keeps
    // CharacterRect from slicing a character that does not exist.
    const QString character = text(offset, offset + 1);
    if (character.isEmpty())
        return {};
    return CustomEditPrivate::Of(*Edit()).CharacterRect(offset);
}

int AccessibleEdit::selectionCount() const {
    return Edit()->hasSelectedText() ? 1 : 0;
}

int AccessibleEdit::offsetAtPoint(const QPoint& point) const {
    // The point comes in screen coordinates, while OffsetAt expects the edit's own.
    return CustomEditPrivate::Of(*Edit()).OffsetAt(Edit()->mapFromGlobal(point));
}

void AccessibleEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // A line edit has one selection at most, so any index but 0 gets the empty range 0 to 0.
    if (selectionIndex != 0)
        return;
    *startOffset = Edit()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
}

QString AccessibleEdit::text(int startOffset, int endOffset) const {
    // The end is exclusive: 1 to 3 of "hello" is "el".
    if (startOffset > endOffset || !Echoed())
        return {};
    return Edit()->text().mid(startOffset, endOffset - startOffset);
}

QString AccessibleEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    if (!Echoed()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // An offset of -2 stands for the cursor; it is resolved before Qt's boundary search, here and
    // in the two methods below.
    if (offset == -2)
        offset = cursorPosition();
    return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString AccessibleEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    if (!Echoed()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    if (offset == -2)
        offset = cursorPosition();
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString AccessibleEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
    if (!Echoed()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    if (offset == -2)
        offset = cursorPosition();
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

void AccessibleEdit::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        Edit()->deselect();
}

void AccessibleEdit::setCursorPosition(int position) {
    Edit()->setCursorPosition(position);
}

void AccessibleEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
    // Offsets become a start and a length: 2 to 5 selects 3 units. An end before the start gives a
    // negative length, which selects backwards and leaves the cursor at the lower offset.
    if (selectionIndex == 0)
        Edit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleEdit::characterCount() const {
    return static_cast<int>(Edit()->text().size());
}

void AccessibleEdit::scrollToSubstring(int startIndex, int endIndex) {
    // Each cursor move scrolls its position into view. The start goes last, so it is the end that
    // stays visible when both do not fit, and the cursor finishes there.
    Edit()->setCursorPosition(endIndex);
    Edit()->setCursorPosition(startIndex);
}

void AccessibleEdit::deleteText(int startOffset, int endOffset) {
    Edit()->setText(Edit()->text().remove(startOffset, endOffset - startOffset));
}

void AccessibleEdit::insertText(int offset, const QString& text) {
    Edit()->setText(Edit()->text().insert(offset, text));
}

void AccessibleEdit::replaceText(int startOffset, int endOffset, const QString& text) {
    // Replaces the half-open range in a copy, then sets the whole: "1234" with 1, 3 and "9"
    // becomes "194". As with any setText, textChanged is sent but not textEdited.
    Edit()->setText(Edit()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace numtools
