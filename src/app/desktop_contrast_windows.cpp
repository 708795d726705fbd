#include "app/internal/desktop_contrast.h"

#include "app/internal/contrast.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

namespace app {

namespace {

QColor SystemColour(int index) {
    const COLORREF colour = ::GetSysColor(index);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

} // namespace

// In High Contrast mode the system colours are the user's high-contrast theme's; they are read
// here rather than from Qt's palette, which Qt derives from them in its own way.
std::optional<QPalette> DesktopHighContrastColours() {
    HIGHCONTRASTW mode{};
    mode.cbSize = sizeof mode;
    if (!::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof mode, &mode, 0) ||
        (mode.dwFlags & HCF_HIGHCONTRASTON) == 0)
        return std::nullopt;
    // As Windows' dialogs draw: their text in the window text colour on the 3D face, an edit's
    // in the same ink on the window colour.
    QPalette colours(SystemColour(COLOR_BTNFACE));
    colours.setColor(QPalette::WindowText, SystemColour(COLOR_WINDOWTEXT));
    colours.setColor(QPalette::Base, SystemColour(COLOR_WINDOW));
    colours.setColor(QPalette::Text, SystemColour(COLOR_WINDOWTEXT));
    colours.setColor(QPalette::Button, SystemColour(COLOR_BTNFACE));
    colours.setColor(QPalette::ButtonText, SystemColour(COLOR_BTNTEXT));
    colours.setColor(QPalette::Highlight, SystemColour(COLOR_HIGHLIGHT));
    colours.setColor(QPalette::HighlightedText, SystemColour(COLOR_HIGHLIGHTTEXT));
    colours.setColor(QPalette::ToolTipBase, SystemColour(COLOR_INFOBK));
    colours.setColor(QPalette::ToolTipText, SystemColour(COLOR_INFOTEXT));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(QPalette::Disabled, role, SystemColour(COLOR_GRAYTEXT));
    return HighContrastColours(colours, std::nullopt);
}

class DesktopContrastWatch::Filter : public QAbstractNativeEventFilter {
public:
    explicit Filter(DesktopContrastWatch* watch) : watch_(watch) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Filter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    // Every top-level window of the program receives the broadcasts; reading the mode again
    // once for each is harmless.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG")
            return false;
        const auto* msg = static_cast<const MSG*>(message);
        if ((msg->message == WM_SETTINGCHANGE && msg->wParam == SPI_SETHIGHCONTRAST) ||
            msg->message == WM_SYSCOLORCHANGE)
            emit watch_->Changed();
        return false;
    }

private:
    DesktopContrastWatch* watch_;
};

DesktopContrastWatch::DesktopContrastWatch(QObject* parent)
    : QObject(parent), filter_(std::make_unique<Filter>(this)) {}

DesktopContrastWatch::~DesktopContrastWatch() = default;

} // namespace app
