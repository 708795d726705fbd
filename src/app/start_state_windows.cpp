#include "app/internal/start_state.h"

#include <windows.h>

namespace app {

// A shortcut set to "Maximised" passes SW_SHOWMAXIMIZED, as cmd's start /max does, and one set
// to "Minimised" SW_SHOWMINNOACTIVE: those two open the window so. Every other state opens it
// normally, SW_SHOWMINIMIZED (Wine's start /min) too: it asks for a window minimised and yet
// active, which would take the user's keystrokes unseen; the shortcut's own setting is the way
// to start minimised.
StartState PlatformStartState() {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0)
        return StartState::Normal;
    switch (startup.wShowWindow) {
    case SW_SHOWMAXIMIZED:
        return StartState::Maximised;
    case SW_SHOWMINNOACTIVE:
        return StartState::Minimised;
    default:
        return StartState::Normal;
    }
}

} // namespace app
