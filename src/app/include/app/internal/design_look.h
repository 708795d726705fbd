#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

namespace app {

// The layout is drawn for an 11-pixel "MS Sans Serif", whose text is 13 pixels high.
inline constexpr int kDesignPixelSize = 11;
inline constexpr int kLayoutTextHeight = 13;

// The design font on a screen of that device pixel ratio. "MS Sans Serif" where it draws the
// layout's text height there (a scalable face, or a bitmap face with a strike of that height);
// else its scalable design, Microsoft Sans Serif, which Windows has. Where neither is, Liberation
// Sans (Arial's widths, which the package depends on) keeps the captions within their stored
// sizes better than a wider face; then Arial, Tahoma (Windows' successor of the design's face);
// then DejaVu Sans, Debian's own face, named because without fontconfig's rules no generic name
// reaches it (the sans-serif alias then gives the first face listed, DejaVu Math TeX Gyre);
// where none is, the desktop's sans-serif face.
[[nodiscard]] QFont DesignFont(qreal devicePixelRatio = 1);

// While it lives, the application's default font is the design font. uic creates the form's
// scroll-area contents without a parent, and a line edit lays out its text in the default font
// before it takes its own: without this the window would load the desktop's default face
// (DejaVu Sans), which nothing then draws with.
class DesignFontAsDefault {
public:
    explicit DesignFontAsDefault(const QFont& designFont);
    ~DesignFontAsDefault();
    DesignFontAsDefault(const DesignFontAsDefault&) = delete;
    DesignFontAsDefault& operator=(const DesignFontAsDefault&) = delete;

private:
    QFont desktopFont_;
};

// Paints `colour` under the widget's own painting, whatever the style does with its palette or
// its background: some styles (Adwaita's) turn a scroll area's contents transparent, which
// would show their grey instead of the layout's blue. Called again, it changes the colour.
void KeepBackground(QWidget* widget, const QColor& colour);

} // namespace app
