#pragma once

#include <optional>
#include <ostream>

namespace app {

// Answers --help and --version before Qt is started, so that both work without a display and
// open no window. The first of them on the command line wins; every other argument, Qt's own
// options included, is left for QApplication, and the program itself reads none.
// Returns the exit status when the program should end at once (0, or 1 when `out` could not be
// written), nothing when it should go on and open its window.
std::optional<int> AnswerCommandLine(int argc, const char* const argv[], std::ostream& out);

} // namespace app
