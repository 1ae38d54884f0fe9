// Runs ringwerk-estimate.exe as a process, as a Windows script would, and
// makes it meet Windows' own ways of going wrong; the answers and statuses
// it shares with Linux are cli_process_test.cpp's table. (The POSIX faults of cli_test.cpp, /dev/full, ptys, rlimits
// and signals, have no counterpart here.)

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/run_command_windows.h"

namespace {

using namespace ringwerk::testing_support;

std::string WriteTemp(const std::string& name, const std::string& content) {
  const std::string path = UniquePath(name);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// Windows has no locale variables, SIGPIPE or signal statuses of a shell:
// --help says where the separator comes from here and what a closed pipe and
// Ctrl+C do, in place of what Linux does, and so does the hint to another
// separator.
TEST(Command, HelpAndHintsSpeakOfWindows) {
  const Outcome help = RunEstimateCommand({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  for (const char* linux_only : {"LC_ALL", "LC_NUMERIC", "LANG", "SIGPIPE", "SIGINT", "locale"})
    EXPECT_EQ(help.out.find(linux_only), std::string::npos) << linux_only;
  for (const char* windows : {"of the Region settings unless --separator is given", "(the Region settings')",
                              "On Ctrl+C or Ctrl+Break", "status 130 (Ctrl+C) or 143",
                              "the status is 3.\n"})
    EXPECT_NE(help.out.find(windows), std::string::npos) << windows;
  const Outcome hint = RunEstimateCommand({"--al", "20.5"}, NullInput(), "LC_ALL=de_DE.UTF-8");
  EXPECT_EQ(hint.exit_code, 1);
  EXPECT_NE(hint.err.find("the decimal separator in force is ',' (the Region settings');"), std::string::npos)
      << hint.err;
}

TEST(Command, ArgumentsArriveWhole) {
  // "Ω" has no place in the ANSI code page: through the narrow argv it would
  // arrive as "?", and "ä" as a byte that is not UTF-8.
  const Outcome r = RunEstimateCommand({"--separator", ",", "--al", "2\u00e4\u03a9"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "ringwerk-estimate: '2\u00e4\u03a9' is not a valid floating point value.\n");
}

TEST(Faults, AnOutputThatCannotBeWrittenIsSaidWithStatusThree) {
  const std::string rows = WriteTemp("rows.tsv", Slurp(RINGWERK_TEST_DATA "/batch.tsv"));
  const struct {
    Sink sink;
    std::vector<std::string> args;
    std::string stdin_path;
  } cases[] = {
      {Sink::kClosed, {"--separator", ","}, NullInput()},
      {Sink::kClosed, {"--batch", "--separator", ","}, rows},
      {Sink::kReaderGone, {"--separator", ","}, NullInput()},
      {Sink::kReaderGone, {"--batch", "--separator", ","}, rows},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sink) * 10 + static_cast<int>(c.args.size()));  // sink, then argument count
    const Outcome r = RunEstimateCommandInto(c.sink, c.args, c.stdin_path);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err.rfind("ringwerk-estimate: cannot write standard output: ", 0), 0u) << r.err;
  }
}

TEST(Faults, AnInputThatCannotBeReadIsSaidWithStatusThree) {
  // A directory opens but cannot be read from.
  const Outcome r = RunEstimateCommand({"--batch"}, "C:\\windows");
  EXPECT_EQ(r.exit_code, 3) << r.err;
  EXPECT_EQ(r.err.rfind("ringwerk-estimate: cannot read standard input: ", 0), 0u) << r.err;
}

}  // namespace
