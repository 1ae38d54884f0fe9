// The parts of --help that are Windows': the separator from the Region
// settings, Ctrl+C, and a pipe that closes without any signal.

#include <csignal>
#include <string>

#include "cli/cli.h"
#include "cli/help.h"

namespace ringwerk::cli {

const std::string_view kSeparatorOrigin = "of the Region settings";
const std::string_view kSeparatorSource = "the Region settings'";

std::string StopHelp() {
  // EndBySignal ends with 128 + the signal's number, as a POSIX shell
  // reports a signal.
  return "On Ctrl+C or Ctrl+Break the output ends after a complete answer and the\n"
         "program ends with status " + std::to_string(128 + SIGINT) + " (Ctrl+C) or " +
         std::to_string(128 + SIGTERM) + " (Ctrl+Break, or its console\n"
         "closed).\n";
}

std::string ClosedPipeHelp() {
  return "When standard output is a pipe whose reader has gone (as with head), the\n"
         "failed write is said with Windows' reason and the status is " + std::to_string(kExitIo) + ".\n";
}

}  // namespace ringwerk::cli
