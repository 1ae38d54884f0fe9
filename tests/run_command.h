#pragma once
// Runs ringwerk-estimate as a separate process, as a maker's script would,
// and collects what it said. The process is started the system's way in
// run_command_posix.cpp or run_command_windows.cpp, which need
// RINGWERK_ESTIMATE_EXE defined to the program's path.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"

namespace ringwerk::testing_support {

struct Outcome {
  int exit_code;
  std::string out;
  std::string err;
};

inline std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The batch's header line, from the column table the program checks it by.
inline const std::string kBatchHeaderLine = std::string(cli::kBatchHeader) + "\n";

// What the hint to another separator calls the system's own: "the locale's"
// on POSIX, "the Region settings'" on Windows.
const std::string& SystemSeparatorOrigin();

// CTest runs tests in parallel, and two builds may run the same test at
// once: every file gets a name of its own, with the test process's id in it.
std::string UniquePath(const std::string& what);

// The empty input: "/dev/null", or "NUL" on Windows.
const std::string& NullInput();

// `args` are passed one by one, each as it is; `env` (NAME=value pairs
// separated by blanks) is set for the command, with no other locale
// variable. On Windows the locale it names lends the user locale its
// decimal symbol for the run.
Outcome RunEstimateCommand(const std::vector<std::string>& args, const std::string& stdin_path = NullInput(),
                           const std::string& env = "LC_ALL=de_DE.UTF-8");

}  // namespace ringwerk::testing_support
