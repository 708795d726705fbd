#pragma once

#include "app/platform_start_guard.h"

namespace app {

// Tells the user, in French, that the windowing platform could not start: on the standard error
// where a terminal shows it, and on Windows, where a program started from its menu has no
// terminal, in a message box too. Returns once the user has read it.
void ReportStartFailure(const DisplayEnvironment& environment);

} // namespace app
