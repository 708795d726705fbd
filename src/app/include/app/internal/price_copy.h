#pragma once

#include <QObject>

class QAction;
class QLineEdit;
class QWidget;

namespace app {

// Copies the price field's shown text ("4,68") to the clipboard. The field is disabled, so Qt
// gives it no context menu and it never takes the focus: the menu ("Copier") is opened here when
// the field is right-clicked, and the same action is a shortcut of the whole window, Ctrl+Shift+C
// (Ctrl+C stays the copy of an edit's selection), which works wherever the focus is.
class PriceCopy : public QObject {
    Q_OBJECT

public:
    PriceCopy(QWidget* window, QLineEdit* priceField);

    static QKeySequence Shortcut();

signals:
    // After each copy, with the text copied.
    void Copied(const QString& text);
    // When the clipboard stayed held by another program and took nothing.
    void CopyFailed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* priceField_;
    QAction* copy_;
};

} // namespace app
