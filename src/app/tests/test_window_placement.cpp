#include "app/application.h"
#include "app/internal/outer_frame.h"
#include "app/internal/screen_placement.h"
#include "app/tarvelle.h"
#include "test_settings.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

// Compared with the frame's corner, decorations included, whereas kStoredSize is compared with the
// window's size without them.
const QPoint kStoredPosition(198, 122);
const QSize kStoredSize(557, 332);

// What is wrong with where the window starts along one side of the screen, if anything: the
// stored place where the window fits, otherwise on the screen, cut to it where it must be.
QString PlacementFault(const char* side, int stored, int start, int length, int availableStart,
                       int availableLength) {
    const QString where = QStringLiteral("%1: starts at %2, %3 long, on %4 + %5")
                              .arg(QLatin1String(side))
                              .arg(start)
                              .arg(length)
                              .arg(availableStart)
                              .arg(availableLength);
    bool placed = false;
    if (length == availableLength)
        placed = start == availableStart;
    else if (length < availableLength && stored + length <= availableStart + availableLength)
        placed = start == stored;
    else if (length < availableLength)
        placed = start >= availableStart && start + length <= availableStart + availableLength;
    return placed ? QString() : where;
}

// The outer frame: on Windows with the borders that Qt's frame leaves out.
QRect OuterFrame(const QWidget& window) {
    return window.frameGeometry().marginsAdded(app::BordersBeyondQtFrame(*window.windowHandle()));
}

QString PlacementFault(const QWidget& window) {
    const QRect frame = OuterFrame(window);
    const QRect available = window.screen()->availableGeometry();
    return PlacementFault("horizontally", kStoredPosition.x(), frame.x(), frame.width(),
                          available.x(), available.width()) +
           PlacementFault("vertically", kStoredPosition.y(), frame.y(), frame.height(),
                          available.y(), available.height());
}

} // namespace

// ctest runs this on screens of several sizes and at a scale factor of 2, offscreen and under
// openbox.
class TestWindowPlacement : public QObject {
    Q_OBJECT

private:
    numtools::rtl::ScopedRegionalSettings settings_{TestSettings()};

private slots:
    void placedOnScreen_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        const QRect screen(0, 0, 640, 512);
        QTest::newRow("fits") << QRect(10, 20, 300, 200) << screen << QRect(10, 20, 300, 200);
        // Ending exactly on the edge still fits: 340 + 300 = 640 and 312 + 200 = 512.
        QTest::newRow("touches the corner")
            << QRect(340, 312, 300, 200) << screen << QRect(340, 312, 300, 200);
        QTest::newRow("off the right")
            << QRect(400, 20, 300, 200) << screen << QRect(340, 20, 300, 200);
        QTest::newRow("off the bottom")
            << QRect(10, 400, 300, 200) << screen << QRect(10, 312, 300, 200);
        QTest::newRow("off the top left")
            << QRect(-50, -10, 300, 200) << screen << QRect(0, 0, 300, 200);
        QTest::newRow("wider than the screen")
            << QRect(100, 20, 700, 200) << screen << QRect(0, 20, 640, 200);
        QTest::newRow("larger both ways")
            << QRect(100, 20, 700, 600) << screen << QRect(0, 0, 640, 512);
        QTest::newRow("screen with a panel on top")
            << QRect(198, 10, 300, 200) << QRect(0, 32, 640, 480) << QRect(198, 32, 300, 200);
        QTest::newRow("taller than a screen with a panel")
            << QRect(198, 10, 300, 600) << QRect(0, 32, 640, 480) << QRect(198, 32, 300, 480);
        // Coordinates span the whole desktop: this screen ends at 1280 + 800 = 2080, so the frame
        // moves back to 2080 - 300 = 1780.
        QTest::newRow("second screen")
            << QRect(1900, 20, 300, 200) << QRect(1280, 0, 800, 600) << QRect(1780, 20, 300, 200);
    }
    void placedOnScreen() {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        QCOMPARE(app::PlacedOnScreen(frame, available), placed);
    }

    // The stored size and the frame's corner at the stored place where it fits, otherwise cut to
    // the screen, never beyond it. Under a window manager, once it has framed the window.
    void windowLiesOnTheScreen() {
        app::TTarvelle window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (qEnvironmentVariableIsSet("TARVELLE_WINDOW_MANAGER"))
            QTRY_VERIFY(!window.windowHandle()->frameMargins().isNull());
        QTRY_COMPARE(PlacementFault(window), QString());
        const QRect available = window.screen()->availableGeometry();
        const QSize frameSize = OuterFrame(window).size() - window.size();
        QCOMPARE(window.size(), kStoredSize.boundedTo(available.size() - frameSize));
    }
};

int main(int argc, char* argv[]) {
    app::TApplication application(argc, argv);
    TestWindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_placement.moc"
