#include "app/internal/task_bar_button.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <windows.h>

#include <dwmapi.h>

namespace app {

namespace {

constexpr wchar_t kOwnerClass[] = L"TarvelleTaskBarButton";
// Posted by the owner to itself when it is activated: the focus moves on to the window once the
// activation under way is over.
constexpr UINT kActivateWindow = WM_APP + 1;

HICON IconOf(const QIcon& icon, int metric) {
    const int side = ::GetSystemMetrics(metric);
    return icon.pixmap(QSize(side, side), 1.0).toImage().toHICON();
}

class TaskBarButton : public QObject, public QAbstractNativeEventFilter {
public:
    TaskBarButton(QWidget* window, const QString& title) : QObject(window), window_(window) {
        WNDCLASSEXW ownerClass{};
        ownerClass.cbSize = sizeof(ownerClass);
        ownerClass.lpfnWndProc = OwnerProcedure;
        ownerClass.hInstance = ::GetModuleHandleW(nullptr);
        ownerClass.lpszClassName = kOwnerClass;
        // A second button of the same process finds the class registered.
        ::RegisterClassExW(&ownerClass);
        // Of no size and left of and above every screen, it shows nothing and lies under no
        // click; Windows gives a button to a visible window wherever it lies.
        owner_ = ::CreateWindowExW(0, kOwnerClass, reinterpret_cast<const wchar_t*>(title.utf16()),
                                   WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                                   ::GetSystemMetrics(SM_XVIRTUALSCREEN) - 1,
                                   ::GetSystemMetrics(SM_YVIRTUALSCREEN) - 1, 0, 0, nullptr,
                                   nullptr, ownerClass.hInstance, this);
        // Without its owner the window keeps a button of its own, labelled with its caption: a
        // label is not worth refusing to start.
        if (owner_ == nullptr)
            return;
        const QIcon icon = QGuiApplication::windowIcon();
        bigIcon_ = IconOf(icon, SM_CXICON);
        smallIcon_ = IconOf(icon, SM_CXSMICON);
        ::SendMessageW(owner_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
        ::SendMessageW(owner_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
        // Windows asks for the thumbnail when it needs one (WM_DWMSENDICONICTHUMBNAIL).
        const BOOL iconic = TRUE;
        ::DwmSetWindowAttribute(owner_, DWMWA_FORCE_ICONIC_REPRESENTATION, &iconic, sizeof(iconic));
        ::DwmSetWindowAttribute(owner_, DWMWA_HAS_ICONIC_BITMAP, &iconic, sizeof(iconic));
        QCoreApplication::instance()->installNativeEventFilter(this);
        window->installEventFilter(this);
    }

    ~TaskBarButton() override {
        if (owner_ == nullptr)
            return;
        QCoreApplication::instance()->removeNativeEventFilter(this);
        // Windows destroys the windows that a window owns with it: the window, which Qt destroys
        // itself, leaves first.
        if (const HWND window = Window();
            window != nullptr && ::GetWindow(window, GW_OWNER) == owner_)
            ::SetWindowLongPtrW(window, GWLP_HWNDPARENT, 0);
        ::DestroyWindow(owner_);
        ::DestroyIcon(bigIcon_);
        ::DestroyIcon(smallIcon_);
    }

    TaskBarButton(const TaskBarButton&) = delete;
    TaskBarButton& operator=(const TaskBarButton&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        // Windows shows again what it hid with the owner, and restores a maximised window as
        // it does so; the owner's restore shows them itself.
        if (msg->message == WM_SHOWWINDOW && msg->wParam != 0 && msg->lParam == SW_PARENTOPENING &&
            OwnedHere(msg->hwnd)) {
            *result = 0;
            return true;
        }
        const HWND window = Window();
        if (window == nullptr || msg->hwnd != window)
            return false;
        if (msg->message == WM_WINDOWPOSCHANGING &&
            (reinterpret_cast<const WINDOWPOS*>(msg->lParam)->flags & SWP_SHOWWINDOW) != 0) {
            Own(window);
        } else if (msg->message == WM_SIZE && msg->wParam == SIZE_MINIMIZED &&
                   !::IsIconic(owner_)) {
            // Minimised alone, an owned window would lie as a small title bar at the bottom of
            // the screen, with no button to restore it from. The one that the user minimised
            // hands the activation on, as minimising does; a window started minimised takes none.
            const HWND active = ::GetActiveWindow();
            ::ShowWindow(owner_,
                         active == window || active == owner_ ? SW_MINIMIZE : SW_SHOWMINNOACTIVE);
        } else if (msg->message == WM_SIZE &&
                   (msg->wParam == SIZE_RESTORED || msg->wParam == SIZE_MAXIMIZED) &&
                   ::IsIconic(owner_)) {
            // Restored by itself (its system menu, a program), the window brings its button
            // back up.
            ::ShowWindow(owner_, SW_SHOWNOACTIVATE);
        }
        return false;
    }

    // Hidden by the program, not by a minimising, the window takes its button away with it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Hide && !event->spontaneous())
            ::ShowWindow(owner_, SW_HIDE);
        return false;
    }

private:
    HWND Window() const { return reinterpret_cast<HWND>(window_->internalWinId()); }

    // Qt gives a window with no parent of its own no owner each time it shows it, just before
    // Windows moves it into view, and Windows gives the button once the window is visible.
    void Own(HWND window) {
        ::SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner_));
        if (!::IsWindowVisible(owner_))
            ::ShowWindow(owner_, SW_SHOWNOACTIVATE);
    }

    bool OwnedHere(HWND window) const {
        return window != owner_ && ::GetAncestor(window, GA_ROOTOWNER) == owner_;
    }

    // Windows hides an owner's windows when it minimises, but not in every way it minimises
    // (under Wine, not one minimised on its own), nor the windows that those own in turn (the
    // error box): each window that the program shows hides with the button's window and comes
    // back with it as it was, maximised or normal, a window minimised on its own restored.
    void HideOwned() const {
        for (QWindow* shown : QGuiApplication::topLevelWindows()) {
            if (shown->handle() == nullptr || !shown->isVisible())
                continue;
            const HWND window = reinterpret_cast<HWND>(shown->winId());
            if (OwnedHere(window) && ::IsWindowVisible(window))
                ::ShowWindow(window, SW_HIDE);
        }
    }

    void ShowOwned() const {
        for (QWindow* shown : QGuiApplication::topLevelWindows()) {
            if (shown->handle() == nullptr || !shown->isVisible())
                continue;
            const HWND window = reinterpret_cast<HWND>(shown->winId());
            if (OwnedHere(window) && !::IsWindowVisible(window))
                ::ShowWindow(window, ::IsIconic(window) ? SW_RESTORE : SW_SHOWNA);
        }
    }

    // The window, or the box it has open, takes the focus that the owner was given: the owner
    // itself takes no keys.
    void Activate() const {
        const HWND window = Window();
        if (window == nullptr || ::IsIconic(owner_) || !::IsWindowVisible(window))
            return;
        HWND target = ::GetLastActivePopup(window);
        if (!::IsWindowVisible(target) || !::IsWindowEnabled(target))
            target = window;
        ::SetForegroundWindow(target);
    }

    LRESULT OwnerMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_SIZE:
            if (wParam == SIZE_MINIMIZED)
                HideOwned();
            else if (wParam == SIZE_RESTORED)
                ShowOwned();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE)
                ::PostMessageW(owner_, kActivateWindow, 0, 0);
            return 0;
        case kActivateWindow:
            Activate();
            return 0;
        case WM_DWMSENDICONICTHUMBNAIL:
            if (const HBITMAP bitmap =
                    TaskBarThumbnail(window_, QSize(HIWORD(lParam), LOWORD(lParam))).toHBITMAP()) {
                ::DwmSetIconicThumbnail(owner_, bitmap, 0);
                ::DeleteObject(bitmap);
            }
            return 0;
        case WM_CLOSE:
            // The window decides, as its own close button does; the owner goes with it.
            if (const HWND window = Window())
                ::PostMessageW(window, WM_CLOSE, 0, 0);
            return 0;
        default:
            return ::DefWindowProcW(owner_, message, wParam, lParam);
        }
    }

    static LRESULT CALLBACK OwnerProcedure(HWND owner, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* button = static_cast<TaskBarButton*>(
                reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
            button->owner_ = owner;
            ::SetWindowLongPtrW(owner, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(button));
        }
        auto* button = reinterpret_cast<TaskBarButton*>(::GetWindowLongPtrW(owner, GWLP_USERDATA));
        if (button == nullptr || message == WM_NCDESTROY)
            return ::DefWindowProcW(owner, message, wParam, lParam);
        return button->OwnerMessage(message, wParam, lParam);
    }

    QWidget* const window_;
    HWND owner_ = nullptr;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
};

} // namespace

QImage TaskBarThumbnail(QWidget* window, QSize most) {
    return window->grab().toImage().scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void GiveTaskBarButton(QWidget* window, const QString& title) {
    new TaskBarButton(window, title);
}

} // namespace app
