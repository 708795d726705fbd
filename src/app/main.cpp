#include "app/application.h"
#include "app/command_line.h"
#include "app/tarvelle.h"
#include "rtl/regional_settings.h"

#include <iostream>

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = AnswerCommandLine(argc, argv, std::cout))
        return *status;
    rtl::ReadRegionalSettings();
    TApplication application(argc, argv);
    TTarvelle window;
    window.show();
    return application.exec();
}
