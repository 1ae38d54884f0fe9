// What ringwerk-estimate does alike on every system, run as a process as a
// maker's script would: single mode, the batch and the conventions of a
// command line. Built into cli_test on Linux and on Windows (run under Wine),
// beside that system's own faults, so that one table holds for both.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "estimate/input.h"
#include "materials/materials.h"
#include "tests/run_command.h"

namespace {

using namespace ringwerk::testing_support;

constexpr const char* kGerman = "LC_ALL=de_DE.UTF-8";
const std::string kTryHelp = "\nTry 'ringwerk-estimate --help'.\n";
const std::string kDefaults = "Ringanzahl: 22353\nDrahtl\u00e4nge: 1657,00 m\nGewicht: 13,360 kg\n";
const std::string kDefaultsWithPoint = "Ringanzahl: 22353\nDrahtl\u00e4nge: 1657.00 m\nGewicht: 13.360 kg\n";

std::string WriteTemp(const std::string& name, const std::string& content) {
  const std::string path = UniquePath(name);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

std::string NotANumber(const std::string& text) {
  return "ringwerk-estimate: '" + text + "' is not a valid floating point value.\n";
}

// The second line of a number that failed while it holds `other`, the
// common separator not in force.
std::string Hint(char in_force, const std::string& origin, char other) {
  return std::string("ringwerk-estimate: the decimal separator in force is '") + in_force + "' (" + origin +
         "); to read numbers written with '" + other + "', give --separator '" + other + "'\n";
}

std::string WithCrLf(const std::string& text) {
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

struct Case {
  const char* name;
  std::vector<std::string> args;
  const char* env;
  std::optional<std::string> input;  // standard input; none: the empty device
  int status;
  std::string out;
  std::string err;
};

TEST(Command, AnswersAndStatusesOfSingleModeAndTheBatch) {
  const std::string& locale = SystemSeparatorOrigin();
  const std::string table = Slurp(RINGWERK_TEST_DATA "/batch.tsv");
  const std::string answers = Slurp(RINGWERK_TEST_DATA "/batch.expected");
  ASSERT_FALSE(table.empty());
  ASSERT_FALSE(answers.empty());
  const auto backslash_row = [](const std::string& dd, const char* weave, const char* kings,
                                const char* dragonscale, const char* gamma2) {
    return "80\t20\t10\t2\t80\t0\t20\t7\\92\t10\t" + dd + "\t6\t1\\2\t" + weave + "\t" + kings + "\t" + dragonscale +
           "\t" + gamma2 + "\n";
  };
  const Case runs[] = {
      // The fields left unset take the window's starting texts with the
      // separator in force, so the command works under every locale; a
      // text the user typed is read as typed.
      {"defaults", {}, kGerman, {}, 0, kDefaults, ""},
      {"defaults under en_US", {}, "LC_ALL=en_US.UTF-8", {}, 0, kDefaultsWithPoint, ""},
      {"defaults under C", {}, "LC_ALL=C", {}, 0, kDefaultsWithPoint, ""},
      {"defaults under LC_NUMERIC", {}, "LC_ALL= LC_NUMERIC=en_GB.UTF-8", {}, 0, kDefaultsWithPoint, ""},
      {"',' under en_US", {"--dd", "1,8"}, "LC_ALL=en_US.UTF-8", {}, 1, "", NotANumber("1,8") + Hint('.', locale, ',')},
      {"',' under C", {"--al", "20,5"}, "LC_ALL=C", {}, 1, "", NotANumber("20,5") + Hint('.', locale, ',')},
      {"--separator ',' under en_US", {"--separator", ","}, "LC_ALL=en_US.UTF-8", {}, 0, kDefaults, ""},
      {"any separator", {"--separator", "_", "--dragonscale"}, kGerman, {}, 0,
       "Ringanzahl: 41840 + 41840\nDrahtl\u00e4nge: 3102_00 1893_00 m\nGewicht: 31_790 kg\n", ""},
      {"weave and King's", {"--weave", "8in1", "--kings", "--separator", ","}, kGerman, {}, 0,
       "Ringanzahl: 244773\nDrahtl\u00e4nge: 1,815E4 m\nGewicht: 146,300 kg\n", ""},
      {"Gamma2", {"--dragonscale", "--gamma2=0"}, kGerman, {}, 0,
       "Ringanzahl: 41840 + 41840\nDrahtl\u00e4nge: 3102,00 1893,00 m\nGewicht: 25,010 kg\n", ""},
      // "Eisen" written with "." as separator, and every field in "." form.
      {"every field with '.'", {"--separator", ".", "--material", "Eisen", "--dd", "1.8", "--dd2", "1.2"}, "LC_ALL=C",
       {}, 0, kDefaultsWithPoint, ""},
      // A material with its own density, and a field text beginning with "-".
      {"own density, negative text", {"--material", "Anderes...", "--gamma", "8,5", "--tlp", "-10", "--weave", "saracen"},
       kGerman, {}, 0, "Ringanzahl: 11301\nDrahtl\u00e4nge: 837,90 m\nGewicht: 7,249 kg\n", ""},
      {"a fault", {"--di", "0", "--weave", "saracen"}, kGerman, {}, 1, "",
       "ringwerk-estimate: Floating point division by zero.\n"},
      // "--" ends the options; a value may itself be "--".
      {"-- at the end", {"--separator", ",", "--"}, kGerman, {}, 0, kDefaults, ""},
      {"-- as a value", {"--tlp", "--"}, kGerman, {}, 1, "", NotANumber("--")},
      // The second line appears exactly when the failed text holds the
      // common separator not in force; --gamma and --gamma2 fail alike.
      {"'.' under de_DE", {"--dd", "1.8"}, kGerman, {}, 1, "", NotANumber("1.8") + Hint(',', locale, '.')},
      {"',' under --separator .", {"--separator", ".", "--dd", "1,8"}, kGerman, {}, 1, "",
       NotANumber("1,8") + Hint('.', "from --separator", ',')},
      {"--gamma without a separator", {"--gamma", "x"}, kGerman, {}, 1, "", NotANumber("x")},
      {"--gamma2 without a separator", {"--dragonscale", "--gamma2", "x"}, kGerman, {}, 1, "", NotANumber("x")},
      {"--gamma with '.'", {"--gamma", "7.5"}, kGerman, {}, 1, "", NotANumber("7.5") + Hint(',', locale, '.')},
      {"--gamma2 with '.'", {"--dragonscale", "--gamma2", "7.5"}, kGerman, {}, 1, "",
       NotANumber("7.5") + Hint(',', locale, '.')},
      {"'.' under --separator ;", {"--separator", ";", "--dd", "1.8"}, kGerman, {}, 1, "",
       NotANumber("1.8") + Hint(';', "from --separator", '.')},
      {"a fault under --separator .",
       {"--separator", ".", "--dd", "1.8", "--dd2", "1.2", "--gamma", "7.92", "--di", "0", "--weave", "saracen"},
       kGerman, {}, 1, "", "ringwerk-estimate: Floating point division by zero.\n"},
      // The batch: one line out for every line in, with LF or CR LF; the
      // answers keep LF.
      {"batch", {"--batch", "--separator", ","}, kGerman, table, 0, answers, ""},
      {"batch with CR LF", {"--batch", "--separator", ","}, kGerman, WithCrLf(table), 0, answers, ""},
      {"batch, a backslash separator is escaped in the answers", {"--batch", "--separator", "\\"}, kGerman,
       kBatchHeaderLine + backslash_row("1\\8", "4in1", "0", "1", "7\\92") +
           backslash_row("1\\8", "8in1", "1", "0", "7\\92") + backslash_row("1\\8\\5", "4in1", "0", "0", "7\\92") +
           backslash_row("1\\8", "4in1", "0", "0", "7,92"),
       0,
       "ok\t41840 + 41840\t3102\\\\00 1893\\\\00\t31\\\\790\t29\n"
       "ok\t244773\t1\\\\815E4\t146\\\\300\t21\n"
       "error\t'1\\\\8\\\\5' is not a valid floating point value\n"
       "ok\t22353\t1657\\\\00\t13\\\\360\t21\n",
       ""},
  };
  for (const Case& run : runs) {
    SCOPED_TRACE(run.name);
    const Outcome r =
        RunEstimateCommand(run.args, run.input ? WriteTemp("in", *run.input) : NullInput(), run.env);
    EXPECT_EQ(r.exit_code, run.status) << r.err;
    EXPECT_EQ(r.out, run.out);
    EXPECT_EQ(r.err, run.err);
  }
}

const std::string kNotASeparator =
    "the separator must be one character that is not a digit of any script, sign, 'e', blank, combining mark or "
    "control character, not ";

// Each usage error: status 2, nothing on standard output, what is wrong and
// where to look on standard error.
TEST(Command, UsageErrorsSayWhatIsWrong) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;  // standard error's first line, after the program's name
  } cases[] = {
      {{"--frobnicate"}, 2, "unknown option '--frobnicate'"},
      {{"-x"}, 2, "unknown option '-x'"},
      {{"-k"}, 2, "unknown option '-k'"},
      {{"--weave", "9in1"}, 2, "unknown weave '9in1' (expected 4in1, 6in1, 8in1, saracen or italian)"},
      {{"--material", "Unobtainium"}, 2, "unknown material 'Unobtainium'"},
      {{"--material2", "Anderes..."}, 2, "unknown material 'Anderes...'"},
      {{"--material", "Anderes..."}, 2,
       "--material Anderes... needs --gamma, the density of your material in g/cm3"},
      {{"--bu"}, 2, "option '--bu' needs a value"},
      {{"--kings=1"}, 2, "option '--kings' takes no value"},
      {{"--version=1"}, 2, "option '--version' takes no value"},
      {{"--batch", "--kings"}, 2, "option '--kings' cannot be used with --batch"},
      {{"--batch", "--gamma2", "7"}, 2, "option '--gamma2' cannot be used with --batch"},
      {{"stray"}, 2, "unexpected argument 'stray'"},
      {{"--", "--kings"}, 2, "unexpected argument '--kings'"},
      {{"--kings", "-"}, 2, "unexpected argument '-'"},
      {{"--separator", "ab"}, 2, kNotASeparator + "'ab'"},
      {{"--separator", "5"}, 2, kNotASeparator + "'5' (U+0035)"},
      // Not a character: ',' in an overlong form, a lone surrogate; and the
      // replacement character, which stands for bytes that were lost.
      {{"--separator", "\xC0\xAC"}, 2, kNotASeparator},
      {{"--separator", "\xED\xA0\x80"}, 2, kNotASeparator},
      {{"--separator", "\xEF\xBF\xBD"}, 2, kNotASeparator},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const std::string& a : c.args) (trace += a) += ' ';
    SCOPED_TRACE(trace);
    const Outcome r = RunEstimateCommand(c.args);
    EXPECT_EQ(r.exit_code, c.status);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("ringwerk-estimate: " + c.message)) << r.err;
    EXPECT_TRUE(r.err.ends_with(kTryHelp)) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
  }
}

// --help names what the program's own tables hold: every material, every
// weave word and every exit status with its meaning.
TEST(Command, HelpNamesEveryMaterialWeaveAndExitStatus) {
  const Outcome r = RunEstimateCommand({"--help"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err, "");
  // A name may be wrapped onto the next line.
  std::string flowing = r.out;
  std::replace(flowing.begin(), flowing.end(), '\n', ' ');
  for (const ringwerk::TMaterial& m : ringwerk::kMaterials)
    EXPECT_NE(flowing.find(" " + std::string(m.Name) + " "), std::string::npos) << m.Name;
  for (const ringwerk::TWeaveRow& w : ringwerk::kWeaves)
    EXPECT_NE(flowing.find(" " + std::string(w.Word)), std::string::npos) << w.Word;
  std::size_t at = r.out.find("\nExit status:\n");
  ASSERT_NE(at, std::string::npos);
  for (const ringwerk::cli::TExitStatus& row : ringwerk::cli::kExitStatuses) {
    const std::string line = "\n  " + std::to_string(row.Status) + "  " + std::string(row.Help) + "\n";
    at = r.out.find(line, at);
    ASSERT_NE(at, std::string::npos) << line;
  }
  // --help wins over what else is given, in either mode.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-h"}, {"--kings", "--batch", "--help"}, {"compare", "--bu", "x", "--help"}}) {
    SCOPED_TRACE(args.back());
    const Outcome other = RunEstimateCommand(args);
    EXPECT_EQ(other.exit_code, 0);
    EXPECT_EQ(other.out, r.out);
  }
}

}  // namespace
