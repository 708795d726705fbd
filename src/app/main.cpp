#include "app/application.h"
#include "app/tarvelle.h"
#include "rtl/regional_settings.h"

int main(int argc, char* argv[]) {
    rtl::ReadRegionalSettings();
    TApplication application(argc, argv);
    TTarvelle window;
    window.show();
    return application.exec();
}
