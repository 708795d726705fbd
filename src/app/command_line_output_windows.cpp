#include "app/command_line.h"

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <windows.h>

namespace app {

namespace {

// A console takes UTF-16, whatever its code page: the answers' accented letters read right in
// a French cmd.exe (code page 850) without changing the code page that the console keeps after
// the program ends.
bool WriteConsoleText(HANDLE console, std::string_view text) {
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          length);
    for (std::wstring_view rest = wide; !rest.empty();) {
        DWORD written = 0;
        if (!::WriteConsoleW(console, rest.data(), static_cast<DWORD>(rest.size()), &written,
                             nullptr) ||
            written == 0)
            return false;
        rest.remove_prefix(written);
    }
    return true;
}

// A file or a pipe gets the UTF-8 bytes with Windows' line ends, as a console program's
// redirected output has them.
bool WriteBytes(HANDLE file, std::string_view text) {
    std::string lines;
    for (const char c : text) {
        if (c == '\n')
            lines += '\r';
        lines += c;
    }
    for (std::string_view rest = lines; !rest.empty();) {
        DWORD written = 0;
        if (!::WriteFile(file, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) ||
            written == 0)
            return false;
        rest.remove_prefix(written);
    }
    return true;
}

bool WriteToStandardOutput(std::string_view text) {
    // A standard output handed over by the shell (a redirection to a file, a pipe, NUL) is where
    // the user sent the answer, and a failed write there (a full disk) fails the answer; a console
    // handle is written as a console.
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE && ::GetFileType(out) != FILE_TYPE_UNKNOWN) {
        DWORD mode = 0;
        return ::GetConsoleMode(out, &mode) ? WriteConsoleText(out, text) : WriteBytes(out, text);
    }
    // Started from cmd.exe or PowerShell without a redirection: their console, which a program of
    // the GUI subsystem only reaches by attaching to it.
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::GetLastError() != ERROR_ACCESS_DENIED)
        return false;
    const HANDLE console =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return false;
    const bool written = WriteConsoleText(console, text);
    ::CloseHandle(console);
    return written;
}

// Holds the whole answer until the flush, so that a character is never split between two writes.
class StandardOutputBuffer : public std::stringbuf {
protected:
    int sync() override {
        const std::string text = str();
        str({});
        return text.empty() || WriteToStandardOutput(text) ? 0 : -1;
    }
};

} // namespace

std::ostream& CommandLineOutput() {
    static StandardOutputBuffer buffer;
    static std::ostream out(&buffer);
    return out;
}

} // namespace app
