#include "app/internal/price_copy.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QThread>

namespace app {

namespace {

// Windows refuses the clipboard to a program while another one holds it open (a clipboard
// manager, a remote desktop's clipboard, for a few milliseconds at a time), and Qt then drops the
// text: the copy is checked and made again a few times before the window owns up to a failure.
constexpr int kClipboardAttempts = 3;
constexpr unsigned long kClipboardPauseMs = 20;

// Qt for Windows keeps a text that the clipboard refused and answers with it: there the test is
// whether the program owns the clipboard now. Elsewhere (and on platforms that track no owner,
// such as Qt's offscreen one) the clipboard is read back.
bool ClipboardTook(const QClipboard& clipboard, const QString& text) {
#ifdef Q_OS_WIN
    Q_UNUSED(text);
    return clipboard.ownsClipboard();
#else
    return clipboard.text() == text;
#endif
}

bool PutOnClipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (int attempt = 0; attempt < kClipboardAttempts; ++attempt) {
        if (attempt > 0)
            QThread::msleep(kClipboardPauseMs);
        clipboard->setText(text);
        if (ClipboardTook(*clipboard, text))
            return true;
    }
    return false;
}

} // namespace

PriceCopy::PriceCopy(QWidget* window, QLineEdit* priceField)
    : QObject(window), priceField_(priceField),
      copy_(new QAction(QStringLiteral("Copier"), window)) {
    copy_->setShortcut(Shortcut());
    copy_->setShortcutContext(Qt::WindowShortcut);
    window->addAction(copy_);
    connect(copy_, &QAction::triggered, this, [this] {
        const QString shown = priceField_->text();
        if (PutOnClipboard(shown))
            emit Copied(shown);
        else
            emit CopyFailed();
    });
    // An event filter sees the events of a disabled widget, which its own handlers do not.
    priceField_->installEventFilter(this);
}

QKeySequence PriceCopy::Shortcut() {
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
}

bool PriceCopy::eventFilter(QObject* watched, QEvent* event) {
    if (watched != priceField_ || event->type() != QEvent::ContextMenu)
        return QObject::eventFilter(watched, event);
    // The window's child, not the field's: a disabled parent would disable the menu's action.
    QMenu menu(priceField_->window());
    menu.addAction(copy_);
    menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
}

} // namespace app
