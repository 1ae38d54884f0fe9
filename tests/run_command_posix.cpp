#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/run_command.h"

namespace ringwerk::testing_support {

namespace {

// One shell word, whatever `s` holds.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

std::string UniquePath(const std::string& what) {
  static int counter = 0;
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  return testing::TempDir() + "/ringwerk_" + std::to_string(getpid()) + "_" + test->test_suite_name() + "_" +
         test->name() + "_" + what + "_" + std::to_string(++counter);
}

const std::string& SystemSeparatorOrigin() {
  static const std::string origin = "the locale's";
  return origin;
}

const std::string& NullInput() {
  static const std::string path = "/dev/null";
  return path;
}

Outcome RunEstimateCommand(const std::vector<std::string>& args, const std::string& stdin_path,
                           const std::string& env) {
  const std::string base = UniquePath("run");
  const std::string out = base + ".out";
  const std::string err = base + ".err";
  std::string command = "env -u LANG -u LC_NUMERIC " + env + " " + Quote(RINGWERK_ESTIMATE_EXE);
  for (const std::string& a : args) command += " " + Quote(a);
  command += " <" + Quote(stdin_path) + " >" + Quote(out) + " 2>" + Quote(err);
  const int status = std::system(command.c_str());
  Outcome r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

}  // namespace ringwerk::testing_support
