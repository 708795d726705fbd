#include "app/internal/settings_change_windows.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <windows.h>

namespace {

// Counts the LocaleChange events that reach the application object.
class LocaleChangeCounter : public QObject {
public:
    int count = 0;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange)
            ++count;
        return false;
    }
};

} // namespace

// The messages with which Windows announces new regional settings reach the program as the
// LocaleChange event on which it reads them again; other messages do not.
class TestSettingsChangeWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        app::WatchWindowsSettingsChanges(QCoreApplication::instance());
        window_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window_));
        qApp->installEventFilter(&counter_);
    }

    void announcements_data() {
        QTest::addColumn<UINT>("message");
        QTest::addColumn<bool>("readsAgain");
        QTest::newRow("regional settings changed") << UINT(WM_SETTINGCHANGE) << true;
        QTest::newRow("task bar created") << ::RegisterWindowMessageW(L"TaskbarCreated") << true;
        QTest::newRow("time changed") << UINT(WM_TIMECHANGE) << false;
    }

    void announcements() {
        QFETCH(UINT, message);
        QFETCH(bool, readsAgain);
        counter_.count = 0;
        static const wchar_t intl[] = L"intl";
        ::SendMessageW(reinterpret_cast<HWND>(window_.winId()), message, 0,
                       reinterpret_cast<LPARAM>(intl));
        if (readsAgain) {
            QTRY_VERIFY(counter_.count > 0);
        } else {
            // A posted event would be delivered by this round of the event loop.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QCOMPARE(counter_.count, 0);
        }
    }

private:
    QWidget window_;
    LocaleChangeCounter counter_;
};

QTEST_MAIN(TestSettingsChangeWindows)
#include "test_settings_change_windows.moc"
