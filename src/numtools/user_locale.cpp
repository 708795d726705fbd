#include "numtools/internal/user_locale.h"

#include "numtools/qt_locale.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <cstdint>

namespace numtools {
namespace {

// The installation count right after the controls' own last read; 0 while they have read none.
std::uint64_t followedInstallation = 0;

bool StillFollowing() {
    return followedInstallation != 0 &&
           rtl::RegionalSettingsInstallations() == followedInstallation;
}

void ReadUserLocale() {
    numtools::ReadRegionalSettings();
    followedInstallation = rtl::RegionalSettingsInstallations();
}

// Watches the application object, which the desktop tells of a locale change; a child of it, so
// it goes with the application.
class LocaleChangeWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance() &&
            StillFollowing())
            ReadUserLocale();
        return false;
    }
};

QPointer<LocaleChangeWatcher> watcher;

} // namespace

void FollowUserLocaleUnlessSet() {
    if (rtl::RegionalSettingsInstallations() == 0)
        ReadUserLocale();
    QCoreApplication* application = QCoreApplication::instance();
    if (!watcher && application && StillFollowing()) {
        watcher = new LocaleChangeWatcher(application);
        application->installEventFilter(watcher);
    }
}

} // namespace numtools
