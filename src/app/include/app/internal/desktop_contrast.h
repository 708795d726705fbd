#pragma once

#include <QObject>
#include <QPalette>

#include <memory>
#include <optional>

namespace app {

// The user's colours while the desktop asks for high contrast, each text at least
// kHighContrastText against its background (HighContrastColours); none while it does not. A
// palette picked by hand (qt6ct's, a style's) is no such request: only the desktop's own switch
// is. On X11 and Wayland: a GTK theme whose name begins with "HighContrast", in GTK_THEME or in
// the XSETTINGS manager's Net/ThemeName, the theme's name saying whether dark text on light or,
// "Inverse", light on dark; or, where a desktop portal runs, its contrast preference or GNOME's
// high-contrast switch (org.gnome.desktop.a11y.interface), which it serves from GSettings. On
// Windows: High Contrast mode (SPI_GETHIGHCONTRAST) and its system colours.
[[nodiscard]] std::optional<QPalette> DesktopHighContrastColours();

// Tells when the request may have changed: on X11 when the XSETTINGS manager changes its
// settings, on X11 and Wayland when the desktop portal announces a change of its contrast or of
// GNOME's switch, on Windows when High Contrast mode or the system colours change
// (WM_SETTINGCHANGE for SPI_SETHIGHCONTRAST, WM_SYSCOLORCHANGE).
class DesktopContrastWatch : public QObject {
    Q_OBJECT

public:
    explicit DesktopContrastWatch(QObject* parent);
    ~DesktopContrastWatch() override;

signals:
    void Changed();

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
};

} // namespace app
