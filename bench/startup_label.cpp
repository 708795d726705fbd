// The floor under the start-up figures: an empty window of the calculator's size with one label
// in the default font. Text of any kind loads the font database first, which the empty window
// never does; this measures what that costs alone.

#include "first_paint_exit.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(TARVELLE_WINDOW_WIDTH, TARVELLE_WINDOW_HEIGHT);
    QLabel label(QStringLiteral("Durée"), &window);
    ExitAfterFirstPaint(window);
    window.show();
    return application.exec();
}
