/*
 * Checks where a window lands on its screen, first as arithmetic and then for real. A table of
 * rectangles goes through app::PlacedOnScreen without opening a window; then an app::TTarvelle is
 * shown and its geometry compared with the stored position and size. The second test derives its
 * expectations from the screen it runs on, so one body serves different screen sizes.
 */
#include "app/application.h"
#include "app/internal/screen_placement.h"
#include "app/tarvelle.h"
#include "test_settings.h"

#include <QScreen>
#include <QTest>

namespace {

// Compared with the frame's corner, decorations included, whereas kStoredSize is compared with the
// window's size without them.
const QPoint kStoredPosition(198, 122);
const QSize kStoredSize(557, 332);

// Where the window must start along one side of the screen.
void VerifyPlacedAlong(const char* side, int stored, int start, int length, int availableStart,
                       int availableLength) {
    const QByteArray where = QByteArray(side) + ": starts at " + QByteArray::number(start) + ", " +
                             QByteArray::number(length) + " long, on " +
                             QByteArray::number(availableStart) + " + " +
                             QByteArray::number(availableLength);
    // The order matters: a length equal to the available one leaves a single possible start,
    // whatever was stored. On 0 + 640, a stored 198 with length 557 would end at 755, so the last
    // branch accepts a start from 0 to 83.
    if (length > availableLength)
        QFAIL(where.constData());
    else if (length == availableLength)
        QVERIFY2(start == availableStart, where.constData());
    else if (stored + length <= availableStart + availableLength)
        QVERIFY2(start == stored, where.constData());
    else
        QVERIFY2(start >= availableStart && start + length <= availableStart + availableLength,
                 where.constData());
}

} // namespace

// ctest runs this on screens of several sizes and at a scale factor of 2.
class TestWindowPlacement : public QObject {
    Q_OBJECT

private:
    // Built with the test object, so the settings are in force before a test function creates its
    // window and outlast it.
    rtl::ScopedRegionalSettings settings_{TestSettings()};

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

    // The stored size where it fits, otherwise cut to the screen, never beyond it.
    void windowLiesOnTheScreen() {
        app::TTarvelle window;
        window.show();
        // The frame's margins are dependable only once the window system has shown the window.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect frame = window.frameGeometry();
        const QRect available = window.screen()->availableGeometry();
        // A failed check returns from the helper only, so the vertical side is still examined.
        VerifyPlacedAlong("horizontally", kStoredPosition.x(), frame.x(), frame.width(),
                          available.x(), available.width());
        VerifyPlacedAlong("vertically", kStoredPosition.y(), frame.y(), frame.height(),
                          available.y(), available.height());
        // What the decorations add. With 340 available in height and 30 taken by them, the
        // expected height is 310 instead of 332.
        const QSize frameSize = frame.size() - window.size();
        QCOMPARE(window.size(), kStoredSize.boundedTo(available.size() - frameSize));
    }
};

int main(int argc, char* argv[]) {
    app::TApplication application(argc, argv);
    TestWindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_placement.moc"
