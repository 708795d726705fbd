/*
 * Checks the application object in a running Qt program: the title taken from the executable's
 * path, the error box it builds, and what handlers and windows do while that box is open. The main
 * function creates the one application, and the tests reach it through qApp or through static
 * calls. An error box is modal, so the call that raises the error returns only once the box is
 * closed. Whatever closes it, a timer or a ModalBoxWatcher, must therefore be set up before the
 * error is raised.
 */
#include "app/application.h"
#include "app/handler_guard.h"
#include "core/testing/settings.h"
#include "modal_box_watcher.h"
#include "numtools/qt_locale.h"
#include "numtools/rtl/exception.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace std::string_literals;

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void titleFromExecutable_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/Tarvelle"
                               << "Tarvelle";
        // The first letter keeps its case and the rest is lowered: T stays, ARVELLE becomes
        // arvelle.
        QTest::newRow("lowered after the first") << "/opt/TARVELLE"
                                                 << "Tarvelle";
        // The first letter is not raised either, so an all-lower name comes back unchanged.
        QTest::newRow("first keeps its case") << "tarvelle"
                                              << "tarvelle";
        // The cut is at the first full stop, not the last, so more than the extension goes:
        // "Tar.Velle.exe" gives "Tar", not "Tar.velle".
        QTest::newRow("from the first full stop on") << "/x/Tar.Velle.exe"
                                                     << "Tar";
        QTest::newRow("no directory") << "CALC.EXE"
                                      << "Calc";
        // Lowering has to work on Unicode characters: ASCII-only lowering would leave the second É
        // as it is.
        QTest::newRow("non-ASCII") << "/x/ÉTÉ"
                                   << "Été";
    }
    void titleFromExecutable() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(app::TApplication::TitleFromExecutable(path), title);
    }

    // The expected title is the name of the test's own executable, so renaming the test target
    // breaks this test.
    void applicationNameIsTheTitle() {
        auto* application = qobject_cast<app::TApplication*>(qApp);
        QCOMPARE(application->Title(), QStringLiteral("test_application"));
        QCOMPARE(QCoreApplication::applicationName(), application->Title());
    }

    void errorBox_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // A full stop is added after a letter. The rows below show that a message ending in a full
        // stop, a comma or a quote gets none.
        QTest::newRow("ends in a letter") << "'1h30' n'est pas une heure correcte"
                                          << "'1h30' n'est pas une heure correcte.";
        QTest::newRow("ends in a full stop") << "Fin."
                                             << "Fin.";
        QTest::newRow("ends in a comma") << "Fin,"
                                         << "Fin,";
        QTest::newRow("ends in a quote") << "'x'"
                                         << "'x'";
        // The message ends in ">", which is not among the endings that suppress the full stop, so
        // one is added after the tag.
        QTest::newRow("markup stays text") << "<b>5</b>"
                                           << "<b>5</b>.";
        // An empty message stays empty rather than becoming a lone full stop.
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorBox() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        auto* application = qobject_cast<app::TApplication*>(qApp);
        // The box is built but not opened, so its properties can be read without an event loop and
        // nothing has to close it.
        const std::unique_ptr<QMessageBox> box = application->BuildErrorBox(message);
        QCOMPARE(box->windowTitle(), application->Title());
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        // With Qt's automatic format, "<b>5</b>" could be taken for rich text and shown as a bold
        // 5.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text(), shown);
    }

    void guardedHandlerShowsTheErrorAndReturns() {
        QString seen;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        // The timer must run before the handler is called: it fires inside the box's own event
        // loop, and without it the handler would not return.
        closer.start(1);
        bool ranOn = false;
        auto handler = app::Guarded([&] {
            ranOn = true;
            // The s suffix keeps the whole message. As a plain C string it would end at the
            // embedded NUL, after "'a".
            throw numtools::rtl::EConvertError("'a\0b' n'est pas une heure correcte"s);
        });
        // Coming back from this call is part of the test: an exception that got out of the guard
        // would end the test function here.
        handler();
        QVERIFY(ranOn);
        QCOMPARE(seen.toStdString(), "'a\0b' n'est pas une heure correcte."s);
    }

    // While a box is open no handler runs, and a further error opens no second box; both work
    // again once it is closed.
    void oneBoxAtATimeAndNoHandlerBehindIt() {
        int runs = 0;
        auto handler = app::Guarded([&runs] { ++runs; });
        bool shownMeanwhile = false;
        QStringList stacked;
        ModalBoxWatcher boxes([&](QMessageBox* first) {
            // This runs with the first box open. The flag is copied out and checked after the box
            // is closed.
            shownMeanwhile = app::TApplication::ErrorBoxShown();
            handler();
            // A second box would run its own event loop inside this call: close it from there.
            // The closer lives as long as the call only.
            const QObject closerScope;
            QTimer::singleShot(0, &closerScope, [&stacked, first] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box && box != first) {
                    stacked << box->text();
                    box->reject();
                }
            });
            // Raised while the first box is open, so this has to return without a box of its own.
            app::TApplication::HandleException(
                std::make_exception_ptr(numtools::rtl::EConvertError("second")));
        });
        // Blocks until the watcher has closed the box, so the checks below see the state after
        // closing.
        app::TApplication::HandleException(
            std::make_exception_ptr(numtools::rtl::EConvertError("first")));
        QVERIFY(shownMeanwhile);
        QCOMPARE(runs, 0);
        QCOMPARE(stacked, QStringList());
        QCOMPARE(boxes.ShownBoxes().size(), 1);
        QCOMPARE(boxes.ShownBoxes().front().text, QStringLiteral("first."));
        QVERIFY(!app::TApplication::ErrorBoxShown());
        handler();
        QCOMPARE(runs, 1);
        // The same callback runs for this box too and raises "second" again. A total of two boxes
        // shows that this one was also suppressed.
        app::TApplication::HandleException(
            std::make_exception_ptr(numtools::rtl::EConvertError("third")));
        QCOMPARE(boxes.ShownBoxes().size(), 2);
    }

    // The box disables every other shown window and nothing else: a window hidden or already
    // disabled is left as it was, a control disabled on its own stays so, and each window gets
    // its focus widget back.
    void theBoxDisablesTheOtherWindowsWhileOpen() {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        auto* button = new QPushButton(QStringLiteral("OK"), &window);
        button->move(0, 40);
        // Disabled by itself, not through its window, so enabling the window again must not enable
        // it.
        auto* disabledControl = new QLineEdit(&window);
        disabledControl->move(0, 80);
        disabledControl->setEnabled(false);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus(Qt::TabFocusReason);
        QWidget disabledWindow;
        // Shown but already disabled: closing the box must not enable a window that the box did
        // not disable.
        disabledWindow.setEnabled(false);
        disabledWindow.show();
        QWidget hiddenWindow;

        QStringList seen;
        ModalBoxWatcher boxes([&](QMessageBox* box) {
            // Read while the box is open; after closing, the same widgets are enabled again and
            // would show nothing.
            seen << (window.isEnabled() ? "window enabled" : "window disabled")
                 << (edit->isEnabled() ? "edit enabled" : "edit disabled")
                 << (box->isEnabled() && box->button(QMessageBox::Ok)->isEnabled() ? "box enabled"
                                                                                   : "box disabled")
                 << (hiddenWindow.isEnabled() ? "hidden enabled" : "hidden disabled");
        });
        auto* application = qobject_cast<app::TApplication*>(qApp);
        application->ShowException(std::make_exception_ptr(numtools::rtl::EConvertError("x")));
        QCOMPARE(seen, QStringList(
                           {"window disabled", "edit disabled", "box enabled", "hidden enabled"}));
        QVERIFY(window.isEnabled());
        QVERIFY(edit->isEnabled() && button->isEnabled());
        QVERIFY(!disabledControl->isEnabled());
        QVERIFY(!disabledWindow.isEnabled());
        QVERIFY(hiddenWindow.isEnabled());
        // Disabling the window takes the focus from the edit, so it has to be given back
        // explicitly.
        QCOMPARE(window.focusWidget(), edit);
    }

    void localeChangeRereadsTheSettings() {
        // No real locale separates with "?", so the comparison below can only succeed if the event
        // replaced these settings.
        const numtools::rtl::RegionalSettings odd =
            numtools::rtl::testing::WithSeparators('?', ',');
        numtools::rtl::ScopedRegionalSettings scope(odd);
        QEvent change(QEvent::LocaleChange);
        // sendEvent delivers at once, so the settings have been reread when it returns.
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(numtools::rtl::CurrentRegionalSettings(),
                 numtools::SettingsFromLocale(QLocale::system()));
    }
};

int main(int argc, char* argv[]) {
    // Has to exist before any widget is made, and must be this class, since the tests cast qApp to
    // it.
    app::TApplication application(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_application.moc"
