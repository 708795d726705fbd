#include "app/internal/desktop_contrast.h"

#include "app/internal/contrast.h"
#include "app/internal/xsettings.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace app {

namespace {

// What a desktop's theme or switch asks for: high contrast or not, and light text on dark where
// the request says which.
struct Request {
    bool highContrast = false;
    std::optional<bool> dark;
};

// GTK's own high-contrast themes are HighContrast, dark text on light, and HighContrastInverse,
// light on dark; a theme's variant follows a colon in GTK_THEME ("HighContrast:dark").
Request FromThemeName(const QString& theme) {
    Request request;
    request.highContrast = theme.startsWith(QLatin1String("HighContrast"), Qt::CaseInsensitive);
    if (request.highContrast)
        request.dark = theme.section(QLatin1Char(':'), 0, 0)
                           .endsWith(QLatin1String("Inverse"), Qt::CaseInsensitive) ||
                       theme.section(QLatin1Char(':'), 1) == QLatin1String("dark");
    return request;
}

template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> XcbReply<Reply> Owned(Reply* reply) {
    return XcbReply<Reply>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
    const auto reply = Owned(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The screen of DISPLAY ("host:display.screen"), where the XSETTINGS manager of that screen
// owns its selection; 0 when it names none.
int ScreenOfDisplay() {
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString afterColon = display.section(QLatin1Char(':'), -1);
    const qsizetype dot = afterColon.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : afterColon.mid(dot + 1).toInt();
}

// Net/ThemeName as the display's XSETTINGS manager announces it; empty without X11 or a manager.
QString XSettingsThemeName() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return {};
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t selection =
        Atom(connection, "_XSETTINGS_S" + std::to_string(ScreenOfDisplay()));
    const xcb_atom_t settings = Atom(connection, "_XSETTINGS_SETTINGS");
    if (selection == XCB_ATOM_NONE || settings == XCB_ATOM_NONE)
        return {};
    const auto owner = Owned(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr));
    if (!owner || owner->owner == xcb_window_t{XCB_WINDOW_NONE})
        return {};
    // A quarter of a megabyte, in 32-bit units: far more than any manager's settings.
    constexpr std::uint32_t kMostWords = 1 << 16;
    const auto property = Owned(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, owner->owner, settings, settings, 0, kMostWords), nullptr));
    if (!property || property->format != 8)
        return {};
    const std::optional<std::string> theme = XSettingsString(
        std::string_view(static_cast<const char*>(xcb_get_property_value(property.get())),
                         static_cast<std::size_t>(xcb_get_property_value_length(property.get()))),
        "Net/ThemeName");
    return theme ? QString::fromStdString(*theme) : QString();
}

// A setting of the desktop portal (org.freedesktop.portal.Settings), where a portal runs. The
// portal is not started for this (it would hold up the window's start while it starts), and
// one that does not answer within kPortalWait is taken as none.
QVariant PortalSetting(const QString& group, const QString& key) {
    constexpr int kPortalWait = 500; // milliseconds
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return {};
    QDBusMessage read = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    read << group << key;
    read.setAutoStartService(false);
    const QDBusMessage reply = bus.call(read, QDBus::Block, kPortalWait);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // Read wraps the value in a variant, and portals before version 2 in one more.
    QVariant value = reply.arguments().constFirst();
    while (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

Request DesktopRequest() {
    if (const Request request = FromThemeName(qEnvironmentVariable("GTK_THEME"));
        request.highContrast)
        return request;
    if (const Request request = FromThemeName(XSettingsThemeName()); request.highContrast)
        return request;
    Request request;
    // The portal's contrast: 0 no preference, 1 higher contrast.
    request.highContrast =
        PortalSetting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("contrast"))
                .toUInt() == 1 ||
        PortalSetting(QStringLiteral("org.gnome.desktop.a11y.interface"),
                      QStringLiteral("high-contrast"))
            .toBool();
    return request;
}

} // namespace

// The XSETTINGS manager's property changes on its own window, whose property changes Qt
// already asks the X server for (structure and property events, which this asks for too: a
// client's event mask on a window is one mask).
class DesktopContrastWatch::Filter : public QAbstractNativeEventFilter {
public:
    explicit Filter(DesktopContrastWatch* watch) : watch_(watch) {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr || x11->connection() == nullptr)
            return;
        xcb_connection_t* connection = x11->connection();
        settings_ = Atom(connection, "_XSETTINGS_SETTINGS");
        const xcb_atom_t selection =
            Atom(connection, "_XSETTINGS_S" + std::to_string(ScreenOfDisplay()));
        const auto owner = Owned(xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selection), nullptr));
        if (!owner || owner->owner == xcb_window_t{XCB_WINDOW_NONE})
            return;
        const std::uint32_t events[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                                        XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_change_window_attributes(connection, owner->owner, XCB_CW_EVENT_MASK, events);
        xcb_flush(connection);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~Filter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        constexpr std::uint8_t kSentByClient = 0x80;
        if ((event->response_type & ~kSentByClient) == XCB_PROPERTY_NOTIFY &&
            reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == settings_)
            emit watch_->Changed();
        return false;
    }

private:
    DesktopContrastWatch* watch_;
    xcb_atom_t settings_ = XCB_ATOM_NONE;
};

namespace {

// The desktop portal's announcement of a changed setting, where a portal runs.
class PortalSettingsWatch : public QObject {
    Q_OBJECT

public:
    explicit PortalSettingsWatch(DesktopContrastWatch* watch) : QObject(watch), watch_(watch) {
        QDBusConnection::sessionBus().connect(QStringLiteral("org.freedesktop.portal.Desktop"),
                                              QStringLiteral("/org/freedesktop/portal/desktop"),
                                              QStringLiteral("org.freedesktop.portal.Settings"),
                                              QStringLiteral("SettingChanged"), this,
                                              SLOT(SettingChanged(QString, QString, QDBusVariant)));
    }

private slots:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant&) {
        if ((group == QLatin1String("org.freedesktop.appearance") &&
             key == QLatin1String("contrast")) ||
            (group == QLatin1String("org.gnome.desktop.a11y.interface") &&
             key == QLatin1String("high-contrast")))
            emit watch_->Changed();
    }

private:
    DesktopContrastWatch* watch_;
};

} // namespace

DesktopContrastWatch::DesktopContrastWatch(QObject* parent)
    : QObject(parent), filter_(std::make_unique<Filter>(this)) {
    new PortalSettingsWatch(this);
}

DesktopContrastWatch::~DesktopContrastWatch() = default;

std::optional<QPalette> DesktopHighContrastColours() {
    const Request request = DesktopRequest();
    if (!request.highContrast)
        return std::nullopt;
    return HighContrastColours(QGuiApplication::palette(), request.dark);
}

} // namespace app

#include "desktop_contrast.moc"
