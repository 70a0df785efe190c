/*
 * Defines run to ignore its arguments and return 1 at once.
 */
#include "shell.hpp"

namespace snapmender::shell {
int run(AppContext, CommandTable, const ShellOptions&) { return 1; }
}
