/*
 * Checks the line printed when no display can be used, and how messages are held back while the
 * application starts. The line tests fill in the display environment by hand, so the machine's own
 * displays do not matter, and compare the whole sentence put together by Line and Quoted. The
 * guard test collects Qt's messages in a list at file scope, which it empties first, and restores
 * the earlier handler at its end. The tests run without an application object.
 */
#include "app/platform_start_guard.h"

#include <QTest>

namespace {

// At file scope because a Qt message handler is a plain function pointer and carries no state of
// its own.
QStringList logged;

void Log(QtMsgType, const QMessageLogContext&, const QString& text) {
    logged << text;
}

// The line as the program prints it, French no-break spaces included.
QString Line(const QString& missing, const QString& headless = QString()) {
    // `headless` lands after the suggested command. Only the rows with an unknown platform pass
    // it: there the command helps only if the setting that named the platform is dropped too.
    return QStringLiteral("Tarvelle\u00A0: ") + missing +
           QStringLiteral("\u00A0; pour le lancer sans écran : xvfb-run Tarvelle") + headless;
}

QString Quoted(const QString& text) {
    return QStringLiteral("\u00AB\u00A0%1\u00A0\u00BB").arg(text);
}

} // namespace

class TestPlatformStartGuard : public QObject {
    Q_OBJECT

private slots:
    void failureLine_data() {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("requestedBy");
        QTest::addColumn<QString>("x11");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("line");
        const QString env = QStringLiteral("QT_QPA_PLATFORM");
        QTest::newRow("no display at all")
            << "" << env << ""
            << "" << Line("aucun écran graphique (ni DISPLAY ni WAYLAND_DISPLAY n'est défini)");
        QTest::newRow("X display nobody serves")
            << "" << env << ":5"
            << "" << Line("impossible de joindre l'écran " + Quoted(":5") + " (DISPLAY)");
        QTest::newRow("both displays unreachable")
            << "" << env << ":5"
            << "wayland-1"
            << Line("impossible de joindre ni l'écran " + Quoted(":5") +
                    " (DISPLAY) ni l'écran Wayland " + Quoted("wayland-1") + " (WAYLAND_DISPLAY)");
        // The Wayland display does not count when only xcb is asked for, so DISPLAY alone is
        // reported as undefined.
        QTest::newRow("xcb asked for, only Wayland named")
            << "xcb" << env << ""
            << "wayland-1" << Line("aucun écran graphique (DISPLAY n'est pas défini)");
        // What follows the colon is options, not part of the platform's name. With DISPLAY empty,
        // the line blames the one display that was named.
        QTest::newRow("wayland with options, then xcb")
            << "wayland:opt=1;xcb" << env << ""
            << "wayland-1"
            << Line("impossible de joindre l'écran Wayland " + Quoted("wayland-1") +
                    " (WAYLAND_DISPLAY)");
        QTest::newRow("unknown platform")
            << "bogus" << env << ":5"
            << ""
            << Line("la plateforme graphique " + Quoted("bogus") +
                        " (QT_QPA_PLATFORM) n'existe pas, celles qui existent sont : offscreen, "
                        "wayland, xcb",
                    ", sans QT_QPA_PLATFORM");
        QTest::newRow("unknown platform on the command line")
            << "nothing"
            << "-platform"
            << ""
            << ""
            << Line("la plateforme graphique " + Quoted("nothing") +
                        " (-platform) n'existe pas, celles qui existent sont : offscreen, "
                        "wayland, xcb",
                    ", sans -platform");
        // One known name in the list is enough to keep the unknown one out of the line: the blame
        // goes to the display that xcb could not reach.
        QTest::newRow("an unknown one before xcb")
            << "bogus;xcb" << env << ":5"
            << "" << Line("impossible de joindre l'écran " + Quoted(":5") + " (DISPLAY)");
        // DISPLAY is set here but is not blamed, since offscreen does not use it.
        QTest::newRow("a known platform that did not start")
            << "offscreen" << env << ":5"
            << ""
            << Line("la plateforme graphique " + Quoted("offscreen") +
                    " (QT_QPA_PLATFORM) n'a pas pu démarrer");
    }
    void failureLine() {
        QFETCH(QString, requested);
        QFETCH(QString, requestedBy);
        QFETCH(QString, x11);
        QFETCH(QString, wayland);
        QFETCH(QString, line);
        app::DisplayEnvironment environment;
        // A full path goes in, while the expected line holds only its last part, "Tarvelle".
        environment.executable = QStringLiteral("/usr/bin/Tarvelle");
        environment.requestedPlatform = requested;
        environment.requestedBy = requestedBy;
        environment.x11Display = x11;
        environment.waylandDisplay = wayland;
        // Fixed here so that the lines listing the platforms do not depend on the plugins
        // installed; they are expected in this order.
        environment.availablePlatforms = {"offscreen", "wayland", "xcb"};
        QCOMPARE(app::PlatformFailureLine(environment), line);
    }

    // Qt's own plugin folders, as the program would search them.
    void availablePlatformsHoldOffscreen() {
        QVERIFY2(app::AvailablePlatforms().contains(QStringLiteral("offscreen")),
                 qPrintable(app::AvailablePlatforms().join(QLatin1Char(' '))));
    }

    void platformOnTheCommandLineComesFirst() {
        // The variable and the option name different platforms, so the result shows which one
        // wins.
        qputenv("QT_QPA_PLATFORM", "xcb");
        QByteArray program("/opt/bin/Tarvelle"), option("-platform"), name("vnc");
        char* argv[] = {program.data(), option.data(), name.data(), nullptr};
        const app::DisplayEnvironment environment = app::CurrentDisplayEnvironment(3, argv);
        // Unset before the comparisons: a failed QCOMPARE returns at once and would leave the
        // variable to the tests that follow.
        qunsetenv("QT_QPA_PLATFORM");
        QCOMPARE(environment.executable, QStringLiteral("/opt/bin/Tarvelle"));
        QCOMPARE(environment.requestedPlatform, QStringLiteral("vnc"));
        QCOMPARE(environment.requestedBy, QStringLiteral("-platform"));
    }

    // A start that succeeds loses none of the messages that the guard held back, and they reach
    // the handler that was there before, in their order.
    void heldMessagesGoOutOnceStarted() {
        logged.clear();
        // Installed before the guard is made, so that Log is the handler the guard finds.
        const QtMessageHandler before = qInstallMessageHandler(&Log);
        QByteArray program("Tarvelle");
        char* argv[] = {program.data(), nullptr};
        {
            app::PlatformStartGuard guard(1, argv);
            qWarning("first");
            qInfo("second");
            QVERIFY(logged.isEmpty());
            guard.Started();
            QCOMPARE(logged, QStringList({"first", "second"}));
            qWarning("third");
            QCOMPARE(logged.size(), 3);
        }
        {
            // Started is not called on this guard, so the end of its scope is what lets the
            // message out.
            app::PlatformStartGuard guard(1, argv);
            qWarning("held until the guard goes");
        }
        QCOMPARE(logged.last(), QStringLiteral("held until the guard goes"));
        qInstallMessageHandler(before);
    }
};

QTEST_APPLESS_MAIN(TestPlatformStartGuard)
#include "test_platform_start_guard.moc"
