// The program's window as Windows sees it, for the tests that run under Wine: its state, its
// outer rectangle (frame included) and its monitor's work area (the task bar excluded), in
// device pixels; and what a title bar's buttons ask of it.
// Usage: win32_window CAPTION normal|maximised|minimised|restore|maximise|close. A state waits
// (30 s at most) until a window of that caption is in it, shown or minimised, then prints
// "STATE LEFT TOP RIGHT BOTTOM WORK_LEFT WORK_TOP WORK_RIGHT WORK_BOTTOM"; on time-out it prints
// what it last saw and ends with status 1. An action is posted as the title bar's button posts
// it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include <windows.h>

namespace {

// A window minimised with the window that owns it (the one that takes its task bar button) may
// be hidden rather than iconic.
const char* StateOf(HWND window) {
    const HWND owner = GetWindow(window, GW_OWNER);
    if (IsIconic(window) || (owner != nullptr && IsIconic(owner)))
        return "minimised";
    return IsZoomed(window) ? "maximised" : "normal";
}

void Print(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    std::printf("%s %ld %ld %ld %ld %ld %ld %ld %ld\n", StateOf(window), outer.left, outer.top,
                outer.right, outer.bottom, monitor.rcWork.left, monitor.rcWork.top,
                monitor.rcWork.right, monitor.rcWork.bottom);
}

WPARAM CommandOf(const wchar_t* action) {
    if (std::wcscmp(action, L"restore") == 0)
        return SC_RESTORE;
    if (std::wcscmp(action, L"maximise") == 0)
        return SC_MAXIMIZE;
    if (std::wcscmp(action, L"close") == 0)
        return SC_CLOSE;
    return 0;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 3) {
        std::fputs(
            "usage: win32_window CAPTION normal|maximised|minimised|restore|maximise|close\n",
            stderr);
        return 2;
    }
    // Rectangles in device pixels, whatever this helper's own dpi awareness would be.
    SetProcessDPIAware();
    HWND window = nullptr;
    char wanted[16] = {};
    std::wcstombs(wanted, argv[2], sizeof(wanted) - 1);
    for (DWORD start = GetTickCount(); GetTickCount() - start < 30000; Sleep(20)) {
        window = FindWindowW(nullptr, argv[1]);
        // Minimised, the window hides behind its task bar button's window, which owns it.
        if (window == nullptr ||
            (!IsWindowVisible(window) && std::strcmp(StateOf(window), "minimised") != 0))
            continue;
        if (const WPARAM command = CommandOf(argv[2])) {
            PostMessageW(window, WM_SYSCOMMAND, command, 0);
            return 0;
        }
        if (std::strcmp(StateOf(window), wanted) == 0) {
            Print(window);
            return 0;
        }
    }
    if (window == nullptr)
        std::puts("none");
    else
        Print(window);
    return 1;
}
