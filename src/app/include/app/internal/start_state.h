#pragma once

namespace app {

// The state the platform asks the program's first window to open in.
enum class StartState { Normal, Maximised, Minimised };

// On Windows, the show state that the starting program (a shortcut, cmd's start, Explorer)
// hands over; elsewhere Normal, since X11 and Wayland hand the program none: there a window
// manager's rule applies its own state when it maps the window.
[[nodiscard]] StartState PlatformStartState();

} // namespace app
