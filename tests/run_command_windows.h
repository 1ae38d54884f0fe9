#pragma once
// Windows only: the command with its standard output somewhere other than a
// file, for the faults Windows has.

#include "tests/run_command.h"

namespace ringwerk::testing_support {

enum class Sink {
  kFile,        // a file, read back into Outcome::out
  kClosed,      // no standard output handle at all
  kReaderGone,  // a pipe whose reader has closed its end
};

Outcome RunEstimateCommandInto(Sink sink, const std::vector<std::string>& args,
                               const std::string& stdin_path = NullInput(),
                               const std::string& env = "LC_ALL=de_DE.UTF-8");

}  // namespace ringwerk::testing_support
