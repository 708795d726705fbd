#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

// The layout is drawn for an 11-pixel "MS Sans Serif". Where it is missing, Liberation Sans
// (Arial's widths, which the package depends on) keeps the captions within their stored sizes
// better than a wider face.
[[nodiscard]] QFont DesignFont();

// The form's scroll-area contents. uic creates them without a parent, so without a font of
// their own they would measure the group's title in the desktop's default face and load that
// face, which nothing then draws with: they take the design font from the start.
class DesignArea : public QWidget {
    Q_OBJECT

public:
    explicit DesignArea(QWidget* parent = nullptr);
};

// Paints `colour` under the widget's own painting, whatever the style does with its palette or
// its background: some styles (Adwaita's) turn a scroll area's contents transparent, which
// would show their grey instead of the layout's blue.
void KeepBackground(QWidget* widget, const QColor& colour);
