#pragma once
// Runs ringwerk-estimate as a separate process, as a maker's script would,
// and collects what it said. Needs RINGWERK_ESTIMATE_EXE defined to the
// program's path.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// One shell word, whatever `s` holds.
inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// CTest runs tests in parallel, and two builds may run the same test at
// once: every file gets a name of its own, with the test process's id in it.
inline std::string UniquePath(const std::string& what) {
  static int counter = 0;
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  return testing::TempDir() + "/ringwerk_" + std::to_string(getpid()) + "_" + test->test_suite_name() + "_" +
         test->name() + "_" + what + "_" + std::to_string(++counter);
}

// `args` are passed one by one, each quoted; `env` goes before the command,
// with no other locale variable set.
inline Outcome RunEstimateCommand(const std::vector<std::string>& args, const std::string& stdin_path = "/dev/null",
                                  const std::string& env = "LC_ALL=de_DE.UTF-8") {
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
