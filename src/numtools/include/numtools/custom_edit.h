#pragma once

#include <QLineEdit>

#include <memory>

namespace numtools {

class CustomEditPrivate;

// QLineEdit, except in the drawing of a long text. QLineEdit shapes and draws its whole text on
// every paint, the caret's blink included, and lays it all out again for every move of a
// selection: with a megabyte pasted, every key takes a tenth of a second or more and a blinking
// caret keeps a core busy. Once the shown text is longer than kLongText the edit draws only the
// slice around the cursor, and moves the cursor and the selection for the keys and the mouse
// itself; QLineEdit keeps the text, the echo mode and its editing model, so that every call of
// it answers as in a plain QLineEdit (docs/numtools.md names what differs, and why).
class TCustomEdit : public QLineEdit {
    Q_OBJECT

public:
    // UTF-16 units: far beyond any text that a field of this program shows whole.
    static constexpr qsizetype kLongText = 4096;

    explicit TCustomEdit(QWidget* parent = nullptr);
    ~TCustomEdit() override;

    // Whether the shown text is long and drawn from its slice around the cursor.
    bool ShowsLongText() const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    friend class CustomEditPrivate;
    std::unique_ptr<CustomEditPrivate> d_;
};

} // namespace numtools
