#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <string>
#include <vector>

namespace app {

// What the program's start-up knew of its display when the windowing platform could not start.
struct DisplayEnvironment {
    QString executable;        // the program's path, as it was started
    QString requestedPlatform; // the -platform argument or QT_QPA_PLATFORM, empty when neither
    QString requestedBy;       // "-platform" or "QT_QPA_PLATFORM"
    QString x11Display;        // DISPLAY
    QString waylandDisplay;    // WAYLAND_DISPLAY
    QStringList availablePlatforms;
};

// The one French line that says what is missing for the platform to start and how to run the
// program without a screen, with no line end.
[[nodiscard]] QString PlatformFailureLine(const DisplayEnvironment& environment);

// The environment of this process, before the application object takes Qt's arguments out of
// argv; the available platforms are left empty.
[[nodiscard]] DisplayEnvironment CurrentDisplayEnvironment(int argc, char** argv);

// The names under which the plugins in Qt's platform plugin folders offer a platform.
[[nodiscard]] QStringList AvailablePlatforms();

// Watches the construction of the application object. Qt ends the process with abort() (status
// 134 and a core file) when no platform plugin starts, from inside QGuiApplication's
// constructor; a check made beforehand would have to repeat Qt's choice of plugin and cannot see
// a plugin that is there but fails to load. So the guard takes Qt's own verdict instead: while
// it lives, a fatal message prints PlatformFailureLine on the standard error and ends the
// process with status 1 before Qt can abort. Other messages of that time are held back, so that
// a failed start says one line, and handed on to the previous handler once the platform started.
class PlatformStartGuard {
public:
    PlatformStartGuard(int argc, char** argv);
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

    // The platform started: the held messages go out and the previous handler is back.
    void Started();

private:
    struct HeldMessage {
        QtMsgType type;
        std::string file, function, category;
        int line;
        QString text;
    };

    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    DisplayEnvironment environment_;
    QtMessageHandler previous_;
    std::vector<HeldMessage> held_;
    bool watching_ = true;
};

} // namespace app
