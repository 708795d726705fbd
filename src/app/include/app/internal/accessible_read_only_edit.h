#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace app {

// What a screen reader is told of a read-only line edit, such as the price field: text that it
// can read, select and move through but not change. Qt's own interface for a line edit also
// says "editable" and offers its editable-text interface whatever the edit's read-only state.
class AccessibleReadOnlyEdit : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleReadOnlyEdit(QLineEdit* edit);

    // Serves every read-only QLineEdit, descendants included; the others keep Qt's interface.
    static void Install();

    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QLineEdit* Edit() const;
};

} // namespace app
