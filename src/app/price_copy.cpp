#include "app/internal/price_copy.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

namespace app {

PriceCopy::PriceCopy(QWidget* window, QLineEdit* priceField)
    : QObject(window), priceField_(priceField),
      copy_(new QAction(QStringLiteral("Copier"), window)) {
    copy_->setShortcut(Shortcut());
    copy_->setShortcutContext(Qt::WindowShortcut);
    window->addAction(copy_);
    connect(copy_, &QAction::triggered, this, [this] {
        const QString shown = priceField_->text();
        QGuiApplication::clipboard()->setText(shown);
        emit Copied(shown);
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
