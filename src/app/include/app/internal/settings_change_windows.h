#pragma once

class QCoreApplication;

namespace app {

// Windows announces a change of the user's regional settings with a WM_SETTINGCHANGE broadcast,
// and the shell announces a re-created task bar with its "TaskbarCreated" message; Qt 6.4 turns
// neither into a QEvent::LocaleChange, which is where the program reads its regional settings
// again. From this call on, each of them posts one to the application.
void WatchWindowsSettingsChanges(QCoreApplication* application);

} // namespace app
