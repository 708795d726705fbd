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

// Where those answers go: standard output. On Windows a program of the GUI subsystem has no
// console of its own, so this stream writes to the standard output that the shell redirected to
// a file or a pipe, and otherwise to the console of the cmd.exe or PowerShell that started it,
// in the console's own characters. Its flush fails when neither can be written.
std::ostream& CommandLineOutput();

} // namespace app
