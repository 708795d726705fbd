// The task bar's buttons of the program whose window has a caption, as Windows' task bar finds
// them in the list of top-level windows, for the tests that run under Wine.
// Usage: task_bar_button CAPTION [close]. Waits (30 s at most) for a shown window of that
// caption, then prints one line "button TEXT" for each window of its process that takes a button,
// and "owner TEXT" for the window at the root of the captioned window's owners; with close, it
// then posts WM_CLOSE to that window, as the button's Close does. Ends with status 1 when no
// such window shows.
#include <cstdio>
#include <string>

#include <windows.h>

namespace {

std::string Utf8TextOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    char utf8[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof(utf8), nullptr, nullptr);
    return utf8;
}

// The task bar's rule: a visible window that no window owns and that is no tool window, or one
// that asks for a button.
bool TakesButton(HWND window) {
    if (!IsWindowVisible(window))
        return false;
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    if ((exStyle & WS_EX_APPWINDOW) != 0)
        return true;
    return (exStyle & WS_EX_TOOLWINDOW) == 0 && GetWindow(window, GW_OWNER) == nullptr;
}

BOOL CALLBACK PrintButton(HWND window, LPARAM process) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(process) && TakesButton(window))
        std::printf("button %s\n", Utf8TextOf(window).c_str());
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: task_bar_button CAPTION [close]\n", stderr);
        return 2;
    }
    HWND window = nullptr;
    for (DWORD start = GetTickCount(); GetTickCount() - start < 30000; Sleep(20)) {
        window = FindWindowW(nullptr, argv[1]);
        if (window != nullptr && IsWindowVisible(window))
            break;
        window = nullptr;
    }
    if (window == nullptr) {
        std::puts("none");
        return 1;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    EnumWindows(PrintButton, static_cast<LPARAM>(process));
    const HWND root = GetAncestor(window, GA_ROOTOWNER);
    std::printf("owner %s\n", Utf8TextOf(root).c_str());
    if (argc == 3)
        PostMessageW(root, WM_CLOSE, 0, 0);
    return 0;
}
