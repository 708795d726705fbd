// The baseline of the start-up figures: a plain Qt application showing an empty window of the
// calculator's size, ending after its first paint.

#include "first_paint_exit.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(TARVELLE_WINDOW_WIDTH, TARVELLE_WINDOW_HEIGHT);
    ExitAfterFirstPaint(window);
    window.show();
    return application.exec();
}
