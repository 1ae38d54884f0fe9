// The parts of --help that are POSIX's: the locale variables, signals and
// SIGPIPE.

#include <string>

#include "cli/cli.h"
#include "cli/help.h"

namespace ringwerk::cli {

const std::string_view kSeparatorOrigin = "of the user's locale";
const std::string_view kSeparatorSource = "the locale's";

std::string StopHelp() {
  return "On SIGINT or SIGTERM the output ends after a complete answer and the\n"
         "program ends by that signal (status 128 + its number in the shell).\n";
}

std::string ClosedPipeHelp() {
  return "When standard output is a pipe whose reader has gone (as with head), the\n"
         "program ends by SIGPIPE, as other tools do, unless SIGPIPE is ignored:\n"
         "then the failed write is said and the status is " + std::to_string(kExitIo) + ".\n";
}

}  // namespace ringwerk::cli
