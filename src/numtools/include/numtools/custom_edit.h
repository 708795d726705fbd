#pragma once

#include <QLineEdit>

#include <memory>

namespace numtools {

class CustomEditPrivate;

// QLineEdit, except with a long text. QLineEdit lays out its whole text on every change and
// shapes it all again on every paint, the caret's blink included: with a megabyte pasted, every
// key and focus change takes a second and a blinking caret keeps a core busy. Once the text is
// longer than kLongText the edit lays out only the slice around the cursor, and behaves as
// QLineEdit does with the same text: same editing, cursor, selection, clipboard, undo history,
// context menu and input method (docs/numtools.md names what differs, and why).
class TCustomEdit : public QLineEdit {
    Q_OBJECT

public:
    // UTF-16 units: far beyond any text that a field of this program shows whole.
    static constexpr qsizetype kLongText = 4096;

    explicit TCustomEdit(QWidget* parent = nullptr);
    ~TCustomEdit() override;

    // Whether the text is long and drawn from its slice around the cursor.
    bool ShowsLongText() const;

    // QLineEdit's own, which the long-text mode asks in turn: set a validator here (one given
    // to QLineEdit::setValidator is taken over at the next change of the text).
    void setValidator(const QValidator* validator);
    const QValidator* validator() const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    friend class CustomEditPrivate;
    std::unique_ptr<CustomEditPrivate> d_;
};

} // namespace numtools
