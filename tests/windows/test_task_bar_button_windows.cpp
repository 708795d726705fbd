#include "app/internal/task_bar_button.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>

#include <windows.h>

Q_DECLARE_METATYPE(Qt::WindowState)

namespace {

const QString kCaption = QStringLiteral("France Télécom vers SFR et Orange");
const QString kTitle = QStringLiteral("Tarvelle");

QString TextOf(HWND window) {
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return QString::fromWCharArray(text);
}

QRect OuterOf(HWND window) {
    RECT outer{};
    ::GetWindowRect(window, &outer);
    return QRect(QPoint(outer.left, outer.top), QPoint(outer.right - 1, outer.bottom - 1));
}

// The rule by which Windows' task bar gives a top-level window a button.
bool TakesButton(HWND window) {
    if (!::IsWindowVisible(window))
        return false;
    const LONG_PTR exStyle = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
    if ((exStyle & WS_EX_APPWINDOW) != 0)
        return true;
    return (exStyle & WS_EX_TOOLWINDOW) == 0 && ::GetWindow(window, GW_OWNER) == nullptr;
}

BOOL CALLBACK AddButton(HWND window, LPARAM buttons) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == ::GetCurrentProcessId() && TakesButton(window))
        reinterpret_cast<QStringList*>(buttons)->append(TextOf(window));
    return TRUE;
}

// The labels of this process's task bar buttons, from Windows' own list of top-level windows.
QStringList Buttons() {
    QStringList buttons;
    ::EnumWindows(AddButton, reinterpret_cast<LPARAM>(&buttons));
    return buttons;
}

// A captioned window given its button, shown in a start state.
struct Started {
    explicit Started(Qt::WindowState state) {
        window->setWindowTitle(kCaption);
        window->resize(320, 200);
        app::GiveTaskBarButton(window.get(), kTitle);
        window->setWindowState(state);
        window->show();
        handle = reinterpret_cast<HWND>(window->winId());
    }

    HWND Owner() const { return ::GetWindow(handle, GW_OWNER); }
    bool Hidden() const { return ::IsIconic(Owner()) && !::IsWindowVisible(handle); }
    bool Back() const {
        return !::IsIconic(Owner()) && ::IsWindowVisible(handle) && !::IsIconic(handle) &&
               !window->isMinimized();
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    HWND handle = nullptr;
};

void AddStartStates() {
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("normal") << Qt::WindowNoState;
    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("minimised") << Qt::WindowMinimized;
}

} // namespace

// The one task bar button is labelled with the application's title and its window owns the
// captioned one, in every start state; minimising from the button or from the title bar hides
// the window behind the minimised button, and restoring gives it back as it was.
class TestTaskBarButtonWindows : public QObject {
    Q_OBJECT

private slots:
    void buttonSaysTitle_data() { AddStartStates(); }

    void buttonSaysTitle() {
        QFETCH(Qt::WindowState, state);
        const Started started(state);
        QTRY_COMPARE(Buttons(), QStringList{kTitle});
        QVERIFY(started.Owner() != nullptr);
        QCOMPARE(TextOf(started.Owner()), kTitle);
        QCOMPARE(TextOf(started.handle), kCaption);
        if (state == Qt::WindowMinimized)
            QTRY_VERIFY(started.Hidden());
        else
            QTRY_VERIFY(started.Back());
    }

    void minimiseAndRestore_data() {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::addColumn<bool>("fromTitleBar");
        QTest::newRow("normal, from the button") << Qt::WindowNoState << false;
        QTest::newRow("normal, from the title bar") << Qt::WindowNoState << true;
        QTest::newRow("maximised, from the button") << Qt::WindowMaximized << false;
        QTest::newRow("maximised, from the title bar") << Qt::WindowMaximized << true;
    }

    void minimiseAndRestore() {
        QFETCH(Qt::WindowState, state);
        QFETCH(bool, fromTitleBar);
        const Started started(state);
        QTRY_VERIFY(started.Back());
        const QRect before = OuterOf(started.handle);
        ::SendMessageW(fromTitleBar ? started.handle : started.Owner(), WM_SYSCOMMAND, SC_MINIMIZE,
                       0);
        QTRY_VERIFY(started.Hidden());
        QCOMPARE(Buttons(), QStringList{kTitle});
        ::SendMessageW(started.Owner(), WM_SYSCOMMAND, SC_RESTORE, 0);
        QTRY_VERIFY(started.Back());
        QCOMPARE(::IsZoomed(started.handle) != 0, state == Qt::WindowMaximized);
        QCOMPARE(OuterOf(started.handle), before);
    }

    // Started minimised, the window comes back in its normal state, restored from its button or
    // by itself (its system menu, another program), and its button with it.
    void restoreAfterMinimisedStart_data() {
        QTest::addColumn<bool>("fromButton");
        QTest::newRow("from the button") << true;
        QTest::newRow("by itself") << false;
    }

    void restoreAfterMinimisedStart() {
        QFETCH(bool, fromButton);
        const Started started(Qt::WindowMinimized);
        QTRY_VERIFY(started.Hidden());
        ::SendMessageW(fromButton ? started.Owner() : started.handle, WM_SYSCOMMAND, SC_RESTORE, 0);
        QTRY_VERIFY(started.Back());
        QVERIFY(!::IsZoomed(started.handle));
        QCOMPARE(QRect(QPoint(), started.window->size()), QRect(0, 0, 320, 200));
    }

    // Activating the button's window, as a click on the button or Alt+Tab does, activates the
    // captioned window, which takes the keys.
    void buttonActivatesWindow() {
        const Started started(Qt::WindowNoState);
        QTRY_VERIFY(started.Back());
        QWidget other;
        other.setWindowTitle(QStringLiteral("other"));
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        ::SetForegroundWindow(started.Owner());
        QTRY_COMPARE(QApplication::activeWindow(), started.window.get());
        QTRY_COMPARE(::GetForegroundWindow(), started.handle);
    }

    // The button's Close closes the captioned window; the button goes with it.
    void closeFromButton() {
        const Started started(Qt::WindowNoState);
        QTRY_VERIFY(started.Back());
        ::PostMessageW(started.Owner(), WM_CLOSE, 0, 0);
        QTRY_VERIFY(!started.window->isVisible());
        QTRY_VERIFY(Buttons().isEmpty());
    }

    // Alt+Tab and the button's preview show the window, in its proportions within the size that
    // Windows asks for, minimised too.
    void thumbnailShowsWindow_data() {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::addColumn<QSize>("most");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("square room") << Qt::WindowNoState << QSize(160, 160) << QSize(160, 100);
        QTest::newRow("wide room") << Qt::WindowNoState << QSize(400, 100) << QSize(160, 100);
        QTest::newRow("minimised") << Qt::WindowMinimized << QSize(160, 160) << QSize(160, 100);
    }

    void thumbnailShowsWindow() {
        QFETCH(Qt::WindowState, state);
        QFETCH(QSize, most);
        QFETCH(QSize, expected);
        const Started started(state);
        QPalette colours = started.window->palette();
        colours.setColor(QPalette::Window, QColor(0, 160, 0));
        started.window->setPalette(colours);
        started.window->setAutoFillBackground(true);
        const QImage thumbnail = app::TaskBarThumbnail(started.window.get(), most);
        QCOMPARE(thumbnail.size(), expected);
        QCOMPARE(thumbnail.pixelColor(expected.width() / 2, expected.height() / 2),
                 QColor(0, 160, 0));
    }

    // Deleting the window destroys its owner, and Windows does not take the window down
    // beforehand with the owner.
    void ownerGoesWithWindow() {
        Started started(Qt::WindowNoState);
        QTRY_VERIFY(started.Back());
        const HWND owner = started.Owner();
        started.window.reset();
        QVERIFY(!::IsWindow(owner));
        QVERIFY(!::IsWindow(started.handle));
        QVERIFY(Buttons().isEmpty());
    }
};

QTEST_MAIN(TestTaskBarButtonWindows)
#include "test_task_bar_button_windows.moc"
