#include "app/internal/design_look.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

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

    void SetColour(const QColor& colour) { colour_ = colour; }

private:
    QColor colour_;
};

// A bitmap face draws the layout only where it has strikes whose text is the layout's 13 pixels
// high, both as the window measures it and as the screen draws it at its scale. Qt on Windows
// asks a bitmap face for its cell height as a character height, so Windows' own MS Sans Serif
// comes out in its 16-pixel strike even at 96 dpi, and on a scaled screen in a strike of other
// widths than the window measured, which cut the captions ("Heure d'app" at 144 dpi).
bool HasLayoutHeight(const QString& family, int pixelSize, qreal textHeight) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    return qAbs(QFontMetricsF(font).height() - textHeight) < 1;
}

bool DrawsAtLayoutHeight(const QString& family, qreal devicePixelRatio) {
    if (QFontDatabase::isSmoothlyScalable(family))
        return true;
    return HasLayoutHeight(family, kDesignPixelSize, kLayoutTextHeight) &&
           HasLayoutHeight(family, qCeil(kDesignPixelSize * devicePixelRatio),
                           kLayoutTextHeight * devicePixelRatio);
}

} // namespace

QFont DesignFont(qreal devicePixelRatio) {
    // Only the faces that are there: a family that is missing would be matched by fontconfig to
    // the desktop's default face, loaded for nothing since the next family is drawn with.
    const QStringList installed = QFontDatabase::families();
    QStringList families;
    for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial",
                             "Tahoma", "DejaVu Sans"}) {
        const QString family = QLatin1String(name);
        if (installed.contains(family) && DrawsAtLayoutHeight(family, devicePixelRatio))
            families << family;
    }
    QFont font;
    if (!families.isEmpty())
        font.setFamilies(families);
    // Where none is installed, fontconfig's sans-serif alias picks the desktop's sans face.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kDesignPixelSize);
    return font;
}

DesignFontAsDefault::DesignFontAsDefault(const QFont& designFont)
    : desktopFont_(QApplication::font()) {
    QApplication::setFont(designFont);
}

DesignFontAsDefault::~DesignFontAsDefault() {
    QApplication::setFont(desktopFont_);
}

void KeepBackground(QWidget* widget, const QColor& colour) {
    for (QObject* child : widget->children())
        if (auto* painter = dynamic_cast<BackgroundPainter*>(child)) {
            painter->SetColour(colour);
            return;
        }
    widget->installEventFilter(new BackgroundPainter(widget, colour));
}

} // namespace app
