#include "app/internal/design_look.h"

#include <QEvent>
#include <QPainter>

namespace {

class BackgroundPainter : public QObject {
public:
    BackgroundPainter(QWidget* widget, const QColor& colour) : QObject(widget), colour_(colour) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The widget's own paintEvent follows, over this fill, within the same paint event.
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            QPainter(widget).fillRect(widget->rect(), colour_);
        }
        return false;
    }

private:
    QColor colour_;
};

} // namespace

QFont DesignFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    font.setPixelSize(11);
    return font;
}

DesignArea::DesignArea(QWidget* parent) : QWidget(parent) {
    setFont(DesignFont());
}

void KeepBackground(QWidget* widget, const QColor& colour) {
    widget->installEventFilter(new BackgroundPainter(widget, colour));
}
