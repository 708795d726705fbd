#include "app/application.h"
#include "app/command_line.h"
#include "app/platform_start_guard.h"
#include "app/tarvelle.h"
#include "rtl/qt_locale.h"

#include <iostream>

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = AnswerCommandLine(argc, argv, std::cout))
        return *status;
    rtl::ReadRegionalSettings();
    app::PlatformStartGuard platformStart(argc, argv);
    TApplication application(argc, argv);
    platformStart.Started();
    TTarvelle window;
    window.show();
    return application.exec();
}
