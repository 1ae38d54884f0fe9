// Runs ringwerk-estimate.exe as a process, as a Windows script would: the
// same answers and exit statuses as on Linux, and Windows' own ways of
// going wrong. (The POSIX faults of cli_test.cpp, /dev/full, ptys, rlimits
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

const std::string kDefaults = "Ringanzahl: 22353\nDrahtl\u00e4nge: 1657,00 m\nGewicht: 13,360 kg\n";

TEST(Command, AnswersAndStatusesAsOnLinux) {
  const struct {
    std::vector<std::string> args;
    const char* env;
    int status;
    std::string out;
    std::string err_start;
  } cases[] = {
      {{}, "LC_ALL=de_DE.UTF-8", 0, kDefaults, ""},
      // The user locale's decimal symbol gives the separator, of the
      // answers as of the starting values.
      {{}, "LC_ALL=en_US.UTF-8", 0, "Ringanzahl: 22353\nDrahtl\u00e4nge: 1657.00 m\nGewicht: 13.360 kg\n", ""},
      {{"--al", "20,5"}, "LC_ALL=en_US.UTF-8", 1, "", "ringwerk-estimate: '20,5' is not a valid floating point value.\n"},
      {{"--separator", ","}, "LC_ALL=en_US.UTF-8", 0, kDefaults, ""},
      {{"--weave", "8in1", "--kings", "--separator", ","}, "LC_ALL=de_DE.UTF-8", 0,
       "Ringanzahl: 244773\nDrahtl\u00e4nge: 1,815E4 m\nGewicht: 146,300 kg\n", ""},
      {{"--no-such-option"}, "LC_ALL=de_DE.UTF-8", 2, "", "ringwerk-estimate: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.env) + " " + (c.args.empty() ? "" : c.args.front()));
    const Outcome r = RunEstimateCommand(c.args, NullInput(), c.env);
    EXPECT_EQ(r.exit_code, c.status) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err.substr(0, c.err_start.size()), c.err_start);
  }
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

TEST(Batch, OneLineOutForEveryLineInWithLfOrCrLf) {
  const std::string table = Slurp(RINGWERK_TEST_DATA "/batch.tsv");
  const std::string expected = Slurp(RINGWERK_TEST_DATA "/batch.expected");
  ASSERT_FALSE(table.empty());
  std::string crlf;
  for (const char c : table) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& input : {table, crlf}) {
    SCOPED_TRACE(input.size());
    const Outcome r = RunEstimateCommand({"--batch", "--separator", ","}, WriteTemp("batch.tsv", input));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, expected) << "the answers keep Linux's LF line ends";
    EXPECT_EQ(r.err, "");
  }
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
