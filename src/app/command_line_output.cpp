/*
 * Command-line answers go straight to the process's standard output stream.
 */
#include "app/command_line.h"

#include <iostream>

namespace app {

std::ostream& CommandLineOutput() {
    return std::cout;
}

} // namespace app
