#include "app/internal/start_failure_report.h"

#include "app/application.h"

#include <QFileInfo>

#include <cstdio>
#include <windows.h>

namespace app {
namespace {

// Windows has no display to name and no headless server to suggest: what fails there is the
// windows platform plugin beside the program, missing or damaged, so the cure is a new install.
QString WindowsFailureText(const DisplayEnvironment& environment) {
    QString text = QStringLiteral("%1 ne peut pas démarrer\u00A0: ")
                       .arg(TApplication::TitleFromExecutable(environment.executable));
    if (!environment.requestedPlatform.isEmpty() &&
        !environment.availablePlatforms.contains(environment.requestedPlatform.section(':', 0, 0)))
        text += QStringLiteral("la plateforme graphique \u00AB\u00A0%1\u00A0\u00BB (%2) n'existe "
                               "pas.")
                    .arg(environment.requestedPlatform, environment.requestedBy);
    else
        text +=
            QStringLiteral("le greffon graphique de Windows (platforms\\qwindows.dll) manque ou "
                           "ne se charge pas. Réinstallez le programme.");
    return text;
}

HHOOK heldBoxes = nullptr;

// Refuses the creation of dialog windows on this thread: Qt's own message box is one.
LRESULT CALLBACK RefuseDialogs(int code, WPARAM window, LPARAM creation) {
    if (code == HCBT_CREATEWND) {
        const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(creation);
        // The dialog class, named by an atom: MAKEINTATOM(0x8002).
        if (create->lpcs->lpszClass == MAKEINTATOM(0x8002))
            return 1;
    }
    return ::CallNextHookEx(nullptr, code, window, creation);
}

} // namespace

void HoldPlatformReports() {
    heldBoxes = ::SetWindowsHookExW(WH_CBT, RefuseDialogs, nullptr, ::GetCurrentThreadId());
}

void ReleasePlatformReports() {
    if (heldBoxes != nullptr)
        ::UnhookWindowsHookEx(heldBoxes);
    heldBoxes = nullptr;
}

void ReportStartFailure(const DisplayEnvironment& environment) {
    const QString text = WindowsFailureText(environment);
    const QByteArray line = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
    const QString title = TApplication::TitleFromExecutable(environment.executable);
    ::MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()),
                  reinterpret_cast<const wchar_t*>(title.utf16()),
                  MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

} // namespace app
