#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>

#include <optional>
#include <vector>

namespace numtools {
class TNumLabel;
}

namespace app {

class TarvelleStyle;

// The window's colours: the layout's blue window and group and its white boxes, whatever the
// style and the palette, or the user's own colours while the desktop asks for high contrast
// (DesktopHighContrastColours), followed from then on as the request changes.
class WindowColours : public QObject {
    Q_OBJECT

public:
    struct Controls {
        QWidget* window = nullptr;
        // The white boxes: the captions, the indicator and the price field.
        std::vector<QWidget*> whiteBoxes;
        // The day group, whose radio circles are white inside.
        QWidget* group = nullptr;
        // What paints its own background: the client area, the group and the boxes but the price.
        std::vector<QWidget*> painted;
        numtools::TNumLabel* price = nullptr;
    };

    // Shows the colours of the request in force; built before the controls are fitted to their
    // captions, since under high contrast the window draws in another style.
    explicit WindowColours(const Controls& controls);

private:
    void Show(const std::optional<QPalette>& userColours);

    Controls controls_;
    // Each control's palette as the form gave it, and the price field's colour.
    std::vector<std::pair<QWidget*, QPalette>> designed_;
    QColor designedPrice_;
    // What the window draws with: the application's style, or Fusion where the window started
    // under high contrast.
    QPointer<TarvelleStyle> style_;
    bool shownOnce_ = false;
    std::optional<QPalette> shown_;
};

} // namespace app
