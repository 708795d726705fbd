/*
 * Turns the Windows broadcasts for a changed setting or a newly created taskbar into a
 * LocaleChange event for the application object, posted so that it is handled from the event loop
 * and not inside the native filter.
 */
#include "app/internal/settings_change_windows.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <windows.h>

namespace app {

namespace {

class SettingsChangeFilter : public QObject, public QAbstractNativeEventFilter {
public:
    explicit SettingsChangeFilter(QCoreApplication* application)
        : QObject(application), taskbarCreated_(::RegisterWindowMessageW(L"TaskbarCreated")) {
        application->installNativeEventFilter(this);
    }

    ~SettingsChangeFilter() override {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG")
            return false;
        const UINT id = static_cast<const MSG*>(message)->message;
        // Every top-level window of the program receives the broadcast; reading the settings
        // again once for each is harmless.
        if (id == WM_SETTINGCHANGE || (taskbarCreated_ != 0 && id == taskbarCreated_))
            QCoreApplication::postEvent(QCoreApplication::instance(),
                                        new QEvent(QEvent::LocaleChange));
        // False lets the message go on to its normal handling.
        return false;
    }

private:
    // Zero if the registration failed: the filter then looks for WM_SETTINGCHANGE alone, as
    // WM_NULL is 0 too and would match.
    const UINT taskbarCreated_;
};

} // namespace

void WatchWindowsSettingsChanges(QCoreApplication* application) {
    new SettingsChangeFilter(application);
}

} // namespace app
