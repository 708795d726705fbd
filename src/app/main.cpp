/*
 * Answers the command line or else runs the window: a status from AnswerCommandLine ends the
 * process before any application object exists.
 */
#include "app/application.h"
#include "app/command_line.h"
#include "app/internal/start_state.h"
#ifdef Q_OS_WIN
#include "app/internal/task_bar_button.h"
#endif
#include "app/platform_start_guard.h"
#include "app/tarvelle.h"
#include "numtools/qt_locale.h"

int main(int argc, char* argv[]) {
    if (const std::optional<int> status =
            app::AnswerCommandLine(argc, argv, app::CommandLineOutput()))
        return *status;
    numtools::ReadRegionalSettings();
    app::PlatformStartGuard platformStart(argc, argv);
    app::TApplication application(argc, argv);
    platformStart.Started();
    // Declared after the application object, so it is destroyed first, as Qt requires of widgets.
    app::TTarvelle window;
#ifdef Q_OS_WIN
    // Has to come before the switch below, which first shows the window.
    app::GiveTaskBarButton(&window, application.Title());
#endif
    switch (app::PlatformStartState()) {
    case app::StartState::Maximised:
        window.showMaximized();
        break;
    case app::StartState::Minimised:
        window.showMinimized();
        break;
    case app::StartState::Normal:
        window.show();
        break;
    }
    return application.exec();
}
