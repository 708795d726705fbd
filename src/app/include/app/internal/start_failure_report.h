#pragma once

#include "app/platform_start_guard.h"

namespace app {

// Tells the user, in French, that the windowing platform could not start: on the standard error
// where a terminal shows it, and on Windows, where a program started from its menu has no
// terminal, in a message box too. Returns once the user has read it.
void ReportStartFailure(const DisplayEnvironment& environment);

// From Hold to Release, the reports that the system's side of Qt would give on its own are
// kept back, so that a failed start says one thing in one place: on Windows, Qt shows an English
// box of its own before its fatal message; elsewhere it shows none, and these do nothing.
void HoldPlatformReports();
void ReleasePlatformReports();

} // namespace app
