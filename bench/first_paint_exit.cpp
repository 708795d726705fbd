#include "first_paint_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdlib>

namespace {

// Watches the whole application: a window covered by opaque children never gets a paint event
// of its own, only the children do.
class FirstPaintWatcher : public QObject {
public:
    explicit FirstPaintWatcher(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            seen_ = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { std::_Exit(EXIT_SUCCESS); },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window_;
    bool seen_ = false;
};

} // namespace

void ExitAfterFirstPaint(QWidget& window) {
    QCoreApplication::instance()->installEventFilter(new FirstPaintWatcher(window));
}
