#include "app/internal/design_look.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QPainter>

namespace app {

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
    // Only the faces that are there: a family that is missing would be matched by fontconfig to
    // the desktop's default face, loaded for nothing since the next family is drawn with.
    const QStringList installed = QFontDatabase::families();
    QStringList families;
    for (const char* family : {"MS Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"})
        if (installed.contains(QLatin1String(family)))
            families << QLatin1String(family);
    QFont font;
    if (!families.isEmpty())
        font.setFamilies(families);
    // Where none is installed, fontconfig's sans-serif alias picks the desktop's sans face.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

DesignFontAsDefault::DesignFontAsDefault() : desktopFont_(QApplication::font()) {
    QApplication::setFont(DesignFont());
}

DesignFontAsDefault::~DesignFontAsDefault() {
    QApplication::setFont(desktopFont_);
}

void KeepBackground(QWidget* widget, const QColor& colour) {
    widget->installEventFilter(new BackgroundPainter(widget, colour));
}

} // namespace app
