// Runs ringwerk-estimate as a process, as a maker's script would.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Outcome {
  int exit_code;
  std::string out;
  std::string err;
};

std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// CTest runs the tests of this file in parallel: every file gets its own name.
std::string UniquePath(const std::string& what) {
  static int counter = 0;
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  return testing::TempDir() + "/ringwerk_" + test->test_suite_name() + "_" + test->name() + "_" + what + "_" +
         std::to_string(++counter);
}

// `args` are passed one by one, each quoted; `env` goes before the command.
Outcome Estimate(const std::vector<std::string>& args, const std::string& stdin_path = "/dev/null",
             const std::string& env = "LC_ALL=de_DE.UTF-8") {
  const std::string base = UniquePath("run");
  const std::string out = base + ".out";
  const std::string err = base + ".err";
  std::string command = "env -u LANG -u LC_NUMERIC " + env + " " + Quote(RINGWERK_ESTIMATE_EXE);
  for (const std::string& a : args) command += " " + Quote(a);
  command += " <" + Quote(stdin_path) + " >" + Quote(out) + " 2>" + Quote(err);
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
}

std::string WriteTemp(const std::string& name, const std::string& content) {
  const std::string path = UniquePath(name);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

TEST(Single, DefaultsWithTheLocaleSeparator) {
  const Outcome r = Estimate({});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Ringanzahl: 22353\nDrahtlänge: 1657,00 m\nGewicht: 13,360 kg\n");
}

TEST(Single, PointLocaleFailsOnTheCommaDefaults) {
  for (const char* env : {"LC_ALL=en_US.UTF-8", "LC_ALL=C", "LC_ALL= LC_NUMERIC=en_GB.UTF-8"}) {
    SCOPED_TRACE(env);
    const Outcome r = Estimate({}, "/dev/null", env);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "'1,8' is not a valid floating point value.\n");
  }
}

TEST(Single, OptionsSetFieldsWeaveAndMaterials) {
  Outcome r = Estimate({"--weave", "8in1", "--kings", "--separator", ","});
  EXPECT_EQ(r.out, "Ringanzahl: 244773\nDrahtlänge: 1,815E4 m\nGewicht: 146,300 kg\n");
  r = Estimate({"--dragonscale", "--gamma2=0"});
  EXPECT_EQ(r.out, "Ringanzahl: 41840 + 41840\nDrahtlänge: 3102,00 1893,00 m\nGewicht: 25,010 kg\n");
  // "Eisen" written with "." as separator, and every field in "." form.
  r = Estimate({"--separator", ".", "--material", "Eisen", "--dd", "1.8", "--dd2", "1.2"}, "/dev/null",
               "LC_ALL=C");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Ringanzahl: 22353\nDrahtlänge: 1657.00 m\nGewicht: 13.360 kg\n");
  // A material with its own density, and a field text beginning with "-".
  r = Estimate({"--material", "Anderes...", "--gamma", "8,5", "--tlp", "-10", "--weave", "saracen"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Ringanzahl: "), std::string::npos);
  r = Estimate({"--material", "Anderes..."});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "'' is not a valid floating point value.\n");
}

TEST(Single, FaultsGoToStandardErrorWithExitOne) {
  const Outcome r = Estimate({"--di", "0", "--weave", "saracen"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Floating point division by zero.\n");
}

TEST(Single, UsageErrorsExitTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"--frobnicate"}, {"--weave", "9in1"}, {"--material", "Unobtainium"}, {"--material2", "Anderes..."},
      {"--bu"},         {"--separator", "ab"}, {"--separator", "5"},     {"--kings=1"},
      {"--gamma2", "x"}, {"--batch", "--kings"}, {"stray"}};
  for (const auto& args : bad) {
    SCOPED_TRACE(args.front());
    const Outcome r = Estimate(args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
  }
  const Outcome help = Estimate({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("--batch"), std::string::npos);
}

TEST(Batch, OneLineOutForEveryLineIn) {
  const Outcome r = Estimate({"--batch", "--separator", ","}, RINGWERK_TEST_DATA "/batch.tsv");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, Slurp(RINGWERK_TEST_DATA "/batch.expected"));
  EXPECT_EQ(r.err, "");
}

TEST(Batch, HeaderMustBeExact) {
  for (const char* content : {"", "BU\tAU\n80\t20\n", "bu\tAU\tBUp\tAUp\tTL\tTLp\tAL\tGamma\tDi\tDd\tDi2\tDd2\tWeave\tKings\tDragonscale\tGamma2\n"}) {
    SCOPED_TRACE(content);
    const Outcome r = Estimate({"--batch"}, WriteTemp("header.tsv", content));
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("header"), std::string::npos);
  }
}

}  // namespace
