// A launcher as a shortcut, Explorer or cmd's start is one: it starts a program with a show state
// in STARTUPINFO and ends with the program's exit status.
// Usage: start_in_state SHOW_STATE PROGRAM, SHOW_STATE a number (3 SW_SHOWMAXIMIZED,
// 7 SW_SHOWMINNOACTIVE, ...).
#include <cstdio>
#include <cwchar>
#include <string>

#include <windows.h>

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 3) {
        std::fputs("usage: start_in_state SHOW_STATE PROGRAM\n", stderr);
        return 2;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(std::wcstoul(argv[1], nullptr, 10));
    std::wstring commandLine = L"\"" + std::wstring(argv[2]) + L"\"";
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "start_in_state: cannot start the program (error %lu)\n",
                     GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 2;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
