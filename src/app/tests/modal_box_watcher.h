#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <utility>

// Closes every message box that a test's press opens, the way a user would, after opening its
// details when it has some, and keeps what it showed. The box is modal, so the press only
// returns once it is closed. A test that acts while the box is open gives what to do then.
class ModalBoxWatcher {
public:
    struct Shown {
        QString caption;
        QString text;
        QString details;
        // What the details show once opened.
        QString detailsShown;
        QMessageBox::Icon icon;
        int answerButtons;
    };

    explicit ModalBoxWatcher(std::function<void(QMessageBox*)> whileOpen = {})
        : whileOpen_(std::move(whileOpen)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (whileOpen_)
                whileOpen_(box);
            Close(box);
        });
        poll_.start(1);
    }

    const QList<Shown>& ShownBoxes() const { return shown_; }

private:
    void Close(QMessageBox* box) {
        Shown seen{box->windowTitle(), box->text(), box->detailedText(), {}, box->icon(), 0};
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) != QMessageBox::ActionRole) {
                ++seen.answerButtons;
                continue;
            }
            button->click();
            const QTextEdit* details = box->findChild<QTextEdit*>();
            if (details && details->isVisible())
                seen.detailsShown = details->toPlainText();
        }
        shown_.push_back(seen);
        box->button(QMessageBox::Ok)->click();
    }

    std::function<void(QMessageBox*)> whileOpen_;
    QTimer poll_;
    QList<Shown> shown_;
};
