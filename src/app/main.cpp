/*
 * Answers the command line first, then builds the application under the platform guard and runs
 * the window until the event loop ends, whose status it returns.
 */
#include "app/application.h"
#include "app/command_line.h"
#include "app/platform_start_guard.h"
#include "app/tarvelle.h"
#include "rtl/qt_locale.h"

#include <iostream>

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = app::AnswerCommandLine(argc, argv, std::cout))
        return *status;
    rtl::ReadRegionalSettings();
    app::PlatformStartGuard platformStart(argc, argv);
    app::TApplication application(argc, argv);
    // Comes before the window, whose messages would otherwise be held back too.
    platformStart.Started();
    app::TTarvelle window;
    window.show();
    return application.exec();
}
