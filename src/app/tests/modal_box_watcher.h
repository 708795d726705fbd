#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// Closes every message box that a test's press opens, the way a user would, and keeps what it
// showed. The box is modal, so the press only returns once it is closed.
class ModalBoxWatcher {
public:
    struct Shown {
        QString caption;
        QString text;
        QMessageBox::Icon icon;
    };

    ModalBoxWatcher() {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown_.push_back({box->windowTitle(), box->text(), box->icon()});
            box->button(QMessageBox::Ok)->click();
        });
        poll_.start(1);
    }

    const QList<Shown>& ShownBoxes() const { return shown_; }

private:
    QTimer poll_;
    QList<Shown> shown_;
};
