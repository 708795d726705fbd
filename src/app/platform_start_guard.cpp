/*
 * Stands in for Qt's message handler while the application object is built, and turns a fatal
 * message into one French line and exit status 1. The constructor notes the environment and
 * installs Handle, which stores ordinary messages in held_; on a fatal one it lists the platforms,
 * reports and ends the process. Started, called directly or by the destructor, puts the previous
 * handler back and replays held_. Handle is static and finds its guard through the pointer
 * watching, so only one guard may live at a time.
 */
#include "app/platform_start_guard.h"

#include "app/application.h"
#include "app/internal/start_failure_report.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#include <algorithm>
#include <cstdlib>

namespace app {
namespace {

PlatformStartGuard* watching = nullptr;

// The no-break spaces keep the quotation marks on the same line as the text they enclose.
QString Quoted(const QString& text) {
    return QStringLiteral("\u00AB\u00A0%1\u00A0\u00BB").arg(text);
}

// Tests the start of the name, so that variants such as wayland-egl count as well.
bool IsWayland(const QString& platform) {
    return platform.startsWith(QLatin1String("wayland"));
}

// The plugins' names without their options: "xcb:x=1;wayland" names xcb and wayland.
QStringList PlatformNames(const QString& request) {
    QStringList names;
    for (const QString& entry : request.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        names << entry.section(QLatin1Char(':'), 0, 0).trimmed();
    return names;
}

// The folders where Qt looks for platform plugins, in its order.
QStringList PlatformPluginFolders() {
    QStringList folders;
    // This variable names the plugin folder itself, whereas each entry of QT_PLUGIN_PATH is a
    // parent that holds a platforms folder.
    if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
        folders << own;
    const QStringList pluginPaths =
        qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& path : pluginPaths)
        folders << path + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    return folders;
}

// What keeps the displays of X11 and Wayland from starting, whichever of them were tried.
QString MissingDisplay(bool x11, bool wayland, const DisplayEnvironment& environment) {
    QStringList unset, unreachable;
    // A variable set to nothing counts as unset, since it names no display.
    if (x11) {
        if (environment.x11Display.isEmpty())
            unset << QStringLiteral("DISPLAY");
        else
            unreachable
                << QStringLiteral("l'écran %1 (DISPLAY)").arg(Quoted(environment.x11Display));
    }
    if (wayland) {
        if (environment.waylandDisplay.isEmpty())
            unset << QStringLiteral("WAYLAND_DISPLAY");
        else
            unreachable << QStringLiteral("l'écran Wayland %1 (WAYLAND_DISPLAY)")
                               .arg(Quoted(environment.waylandDisplay));
    }
    // A display that is named but did not answer outranks an unset variable: with DISPLAY at ":0"
    // and WAYLAND_DISPLAY unset, only ":0" is mentioned. Both texts go into one arg call, so that
    // a "%2" inside a display's name is not taken for a place to fill.
    if (unreachable.size() == 2)
        return QStringLiteral("impossible de joindre ni %1 ni %2")
            .arg(unreachable[0], unreachable[1]);
    if (unreachable.size() == 1)
        return QStringLiteral("impossible de joindre %1").arg(unreachable[0]);
    if (unset.size() == 2)
        return QStringLiteral("aucun écran graphique (ni %1 ni %2 n'est défini)")
            .arg(unset[0], unset[1]);
    return QStringLiteral("aucun écran graphique (%1 n'est pas défini)").arg(unset.value(0));
}

} // namespace

// Needs availablePlatforms filled beforehand: with an empty list, every platform asked for would
// be reported as one that does not exist.
QString PlatformFailureLine(const DisplayEnvironment& environment) {
    const QString title = TApplication::TitleFromExecutable(environment.executable);
    QString headless = QStringLiteral("pour le lancer sans écran : xvfb-run %1")
                           .arg(QFileInfo(environment.executable).fileName());
    const QStringList requested = PlatformNames(environment.requestedPlatform);
    QStringList known;
    std::copy_if(
        requested.begin(), requested.end(), std::back_inserter(known),
        [&](const QString& name) { return environment.availablePlatforms.contains(name); });

    QString missing;
    // The request itself is at fault only when none of its names exists. From "foo;xcb" with xcb
    // available, known keeps xcb and the X11 display is examined instead.
    if (!requested.isEmpty() && known.isEmpty()) {
        missing =
            QStringLiteral("la plateforme graphique %1 (%2) n'existe pas, celles qui existent "
                           "sont : %3")
                .arg(Quoted(environment.requestedPlatform), environment.requestedBy,
                     environment.availablePlatforms.join(QStringLiteral(", ")));
        // A virtual screen would not help while the same request stands, so the advice also says
        // to drop it.
        headless += QStringLiteral(", sans ") + environment.requestedBy;
    } else {
        // With nothing asked for, Qt tries the displays that the environment names.
        const bool x11 = requested.isEmpty() || known.contains(QLatin1String("xcb"));
        const bool wayland =
            requested.isEmpty() || std::any_of(known.begin(), known.end(), IsWayland);
        // A platform that exists but needs neither display, such as offscreen, gets only the plain
        // statement that it could not start.
        if (x11 || wayland)
            missing = MissingDisplay(x11, wayland, environment);
        else
            missing = QStringLiteral("la plateforme graphique %1 (%2) n'a pas pu démarrer")
                          .arg(Quoted(environment.requestedPlatform), environment.requestedBy);
    }
    // For /usr/bin/tarvelle with nothing requested and both variables unset, the line reads
    // "tarvelle : aucun écran graphique (ni DISPLAY ni WAYLAND_DISPLAY n'est défini) ; pour le
    // lancer sans écran : xvfb-run tarvelle".
    return title + QStringLiteral("\u00A0: ") + missing + QStringLiteral("\u00A0; ") + headless;
}

// Read from each plugin's metadata, without loading it.
QStringList AvailablePlatforms() {
    QStringList platforms;
    for (const QString& folder : PlatformPluginFolders()) {
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
        for (const QFileInfo& file : files) {
            const QJsonObject metaData = QPluginLoader(file.absoluteFilePath()).metaData();
            // A file that is no Qt plugin has empty metadata and is passed over here, as is a
            // plugin of another kind. Looking for a part of the identifier leaves its prefix and
            // version suffix free.
            if (!metaData.value(QLatin1String("IID"))
                     .toString()
                     .contains(QLatin1String("QPlatformIntegrationFactoryInterface")))
                continue;
            const QJsonArray keys = metaData.value(QLatin1String("MetaData"))
                                        .toObject()
                                        .value(QLatin1String("Keys"))
                                        .toArray();
            for (const QJsonValue& key : keys)
                platforms << key.toString();
        }
    }
    platforms.sort();
    // The same folder can be reached through more than one setting, and would then give its names
    // twice.
    platforms.removeDuplicates();
    return platforms;
}

// The last -platform wins, as the loop does not stop at the first; one with no value after it is
// ignored. When neither source names a platform, requestedBy still holds the variable's name, but
// PlatformFailureLine uses it only beside a request.
DisplayEnvironment CurrentDisplayEnvironment(int argc, char** argv) {
    DisplayEnvironment environment;
    environment.executable =
        argc > 0 ? QString::fromLocal8Bit(argv[0]) : QStringLiteral("Tarvelle");
    // Qt takes the command line's choice before the environment's.
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-platform" || argument == "--platform") {
            environment.requestedPlatform = QString::fromLocal8Bit(argv[i + 1]);
            environment.requestedBy = QStringLiteral("-platform");
        }
    }
    if (environment.requestedPlatform.isEmpty()) {
        environment.requestedPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
        environment.requestedBy = QStringLiteral("QT_QPA_PLATFORM");
    }
    environment.x11Display = qEnvironmentVariable("DISPLAY");
    environment.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    return environment;
}

PlatformStartGuard::PlatformStartGuard(int argc, char** argv)
    : environment_(CurrentDisplayEnvironment(argc, argv)),
      previous_(qInstallMessageHandler(&Handle)) {
    watching = this;
    HoldPlatformReports();
}

// Restores the handler even when the application's constructor throws; after an explicit Started
// this does nothing.
PlatformStartGuard::~PlatformStartGuard() {
    Started();
}

void PlatformStartGuard::Started() {
    if (!watching_)
        return;
    watching_ = false;
    ReleasePlatformReports();
    watching = nullptr;
    // Must come before the replay: qt_message_output calls the installed handler, which would
    // otherwise be Handle again, adding to held_ while the loop walks it.
    qInstallMessageHandler(previous_);
    for (const HeldMessage& message : held_) {
        // Turns an empty string back into the null pointer that Handle stored as one.
        const auto orNull = [](const std::string& text) {
            return text.empty() ? nullptr : text.c_str();
        };
        const QMessageLogContext context(orNull(message.file), message.line,
                                         orNull(message.function), orNull(message.category));
        qt_message_output(message.type, context, message.text);
    }
    held_.clear();
}

void PlatformStartGuard::Handle(QtMsgType type, const QMessageLogContext& context,
                                const QString& text) {
    // This branch does not return, so the messages held until now are dropped with the process.
    // The plugin folders are read only here, and a successful start does not pay for the search.
    if (type == QtFatalMsg) {
        // Nothing of the half-built application may run any more: no destructors, no atexit.
        watching->environment_.availablePlatforms = AvailablePlatforms();
        ReleasePlatformReports();
        ReportStartFailure(watching->environment_);
        std::_Exit(EXIT_FAILURE);
    }
    // The context's pointers are good only during this call, so the texts are copied; a null one
    // becomes empty, because a std::string cannot be built from null.
    const auto copy = [](const char* text) { return text ? std::string(text) : std::string(); };
    watching->held_.push_back({type, copy(context.file), copy(context.function),
                               copy(context.category), context.line, text});
}

} // namespace app
