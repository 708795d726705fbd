#include "application.h"
#include "regional_settings.h"
#include "tarvelle.h"

int main(int argc, char* argv[]) {
    rtl::ReadRegionalSettings();
    TApplication application(argc, argv);
    TTarvelle window;
    window.show();
    return application.exec();
}
