// The calculator started as its executable starts it, ending after the window's first paint.

#include "first_paint_exit.h"

#include "app/application.h"
#include "app/tarvelle.h"
#include "numtools/qt_locale.h"

int main(int argc, char* argv[]) {
    numtools::ReadRegionalSettings();
    app::TApplication application(argc, argv);
    app::TTarvelle window;
    ExitAfterFirstPaint(window);
    window.show();
    return application.exec();
}
