// Fit verdicts that never contradict each other: the bands of the published
// limits with and without King's and Dragonscale, the fit of a failed
// estimate, and the ratio cut off at two decimals at every size.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estimate/number_read.h"
#include "planning/fit.h"
#include "tests/exact_json.h"
#include "tests/run_command.h"

namespace ringwerk::planning {
namespace {

constexpr char32_t kComma = U',';

TFit Judge(TWeave weave, bool kings, bool dragonscale, const char* di, const char* dd, const char* di2 = "6",
           const char* dd2 = "1,2") {
  TEstimateInput in;
  in.Weave = weave;
  in.Kings = kings;
  in.Dragonscale = dragonscale;
  const TRingSizes rings{ReadNumber(di, kComma), ReadNumber(dd, kComma), ReadNumber(di2, kComma),
                         ReadNumber(dd2, kComma)};
  return CheckFit(in, rings, TSeparator(kComma));
}

// Each band of the limits (4 in 1: too tight below 3.0, tight below 3.5;
// 6 in 1: too tight below 4.3), plain and King's, alone and as the large
// ring of Dragonscale. Under Dragonscale the small ring is chosen to pass
// (its outer diameter below the large ring's inner one, its inner diameter
// at least three large-ring wires) or not, so that each rule is seen
// deciding, and both where they agree.
TEST(FitBands, TheTighterRuleDecidesAndSaysWhich) {
  struct Case {
    TWeave weave;
    bool kings;
    bool dragonscale;
    const char *di, *dd, *di2, *dd2;
    TVerdict verdict;
    std::string text;
  };
  const std::string kPasses = "Dragonscale: Außen-Ø klein 8,40 mm < Innen-Ø groß 10,00 mm; "
                              "Innen-Ø klein 6,00 mm ≥ 3 × Draht groß 5,40 mm";
  const Case cases[] = {
      // 4 in 1 at 2.9, 3.2 and 4
      {TWeave::opt4in1, false, false, "2,9", "1", "", "", TVerdict::TooTight, "zu eng (unter 3,00)"},
      {TWeave::opt4in1, true, false, "2,9", "1", "", "", TVerdict::TooTight, "zu eng (unter 3,00 wie ohne Königsmuster)"},
      {TWeave::opt4in1, false, false, "3,2", "1", "", "", TVerdict::Tight, "eng (unter 3,50)"},
      {TWeave::opt4in1, true, false, "3,2", "1", "", "", TVerdict::Tight, "eng (unter 3,50 wie ohne Königsmuster)"},
      {TWeave::opt4in1, false, false, "4", "1", "", "", TVerdict::Fits, "passt"},
      {TWeave::opt4in1, true, false, "4", "1", "", "", TVerdict::NoKnownLimit, "keine bekannte Grenze"},
      // 6 in 1 at 4 and 5
      {TWeave::opt6in1, false, false, "4", "1", "", "", TVerdict::TooTight, "zu eng (unter 4,30)"},
      {TWeave::opt6in1, true, false, "4", "1", "", "", TVerdict::TooTight, "zu eng (unter 4,30 wie ohne Königsmuster)"},
      {TWeave::opt6in1, false, false, "5", "1", "", "", TVerdict::Fits, "passt"},
      {TWeave::opt6in1, true, false, "5", "1", "", "", TVerdict::NoKnownLimit, "keine bekannte Grenze"},
      {TWeave::opt8in1, true, false, "2", "1", "", "", TVerdict::NoKnownLimit, "keine bekannte Grenze"},

      // Dragonscale, the small ring passing (3 + 2 x 0.05 < 3.2, 3 >= 3 x 1):
      // the weave's limit on the large ring decides
      {TWeave::opt4in1, false, true, "3,2", "1", "3", "0,05", TVerdict::Tight, "eng (4 in 1, großer Ring: unter 3,50)"},
      {TWeave::opt4in1, true, true, "3,2", "1", "3", "0,05", TVerdict::Tight,
       "eng (4 in 1, großer Ring: unter 3,50 wie ohne Königsmuster)"},
      // 10 / 2.5 = 4 < 4.3, though 7.6 + 2 < 10 and 7.6 >= 7.5
      {TWeave::opt6in1, false, true, "10", "2,5", "7,6", "1", TVerdict::TooTight,
       "zu eng (6 in 1, großer Ring: unter 4,30)"},
      {TWeave::opt6in1, true, true, "10", "2,5", "7,6", "1", TVerdict::TooTight,
       "zu eng (6 in 1, großer Ring: unter 4,30 wie ohne Königsmuster)"},
      // the large ring fits its weave (10 / 1.8 = 5.56): the Dragonscale rule decides
      {TWeave::opt6in1, false, true, "10", "1,8", "6", "1,2", TVerdict::Fits, "passt (" + kPasses + ")"},
      {TWeave::opt4in1, true, true, "10", "1,8", "6", "1,2", TVerdict::Fits, "passt (" + kPasses + ")"},
      {TWeave::optItaPat, false, true, "10", "1,8", "6", "1,2", TVerdict::Fits, "passt (" + kPasses + ")"},
      {TWeave::opt6in1, false, true, "10", "1,8", "8", "1,2", TVerdict::TooTight,
       "zu eng (Dragonscale: Außen-Ø klein 10,40 mm ≥ Innen-Ø groß 10,00 mm; "
       "Innen-Ø klein 8,00 mm ≥ 3 × Draht groß 5,40 mm)"},
      // both too tight: both said
      {TWeave::opt4in1, false, true, "2,9", "1", "3", "0,05", TVerdict::TooTight,
       "zu eng (4 in 1, großer Ring: unter 3,00; Dragonscale: Außen-Ø klein 3,10 mm ≥ Innen-Ø groß 2,90 mm; "
       "Innen-Ø klein 3,00 mm ≥ 3 × Draht groß 3,00 mm)"},
      // no size, no verdict
      {TWeave::opt4in1, false, true, "3,2", "1", "3", "0", TVerdict::Undefined, "nicht bestimmbar"},
      {TWeave::opt4in1, false, true, "3,2", "0", "3", "0,05", TVerdict::Undefined, "nicht bestimmbar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(WeaveRow(c.weave).Word) + (c.kings ? " kings" : "") +
                 (c.dragonscale ? " dragonscale " : " ") + c.di + "/" + c.dd + " " + c.di2 + "/" + c.dd2);
    const TFit fit = Judge(c.weave, c.kings, c.dragonscale, c.di, c.dd, *c.di2 ? c.di2 : "6", *c.dd2 ? c.dd2 : "1");
    EXPECT_EQ(fit.Verdict, c.verdict);
    EXPECT_EQ(fit.Text, c.text);
  }
}

// How much a verdict holds a choice back, for the comparisons below.
bool AtLeastAsTight(TVerdict a, TVerdict b) {
  if (b == TVerdict::TooTight) return a == TVerdict::TooTight;
  if (b == TVerdict::Tight) return a == TVerdict::TooTight || a == TVerdict::Tight;
  return true;
}

// Through every band in steps of 0.05: King's is never looser than its plain
// weave, and Dragonscale never looser than its large ring alone.
TEST(FitBands, NoVerdictLooserThanThePlainOne) {
  for (const TWeave weave : {TWeave::opt4in1, TWeave::opt6in1}) {
    for (int hundredths = 250; hundredths <= 600; hundredths += 5) {
      const std::string di = std::to_string(hundredths / 100) + "," + std::to_string(hundredths % 100 / 10) +
                             std::to_string(hundredths % 10);
      SCOPED_TRACE(std::string(WeaveRow(weave).Word) + " " + di);
      const TVerdict plain = Judge(weave, false, false, di.c_str(), "1").Verdict;
      for (const bool kings : {false, true}) {
        const TVerdict alone = Judge(weave, kings, false, di.c_str(), "1").Verdict;
        EXPECT_TRUE(AtLeastAsTight(alone, plain)) << kings;
        // A small ring of 3 mm with 0.01 mm wire passes from Di 3.02 up
        // (3 + 2 x 0.01 < Di, 3 >= 3 x 1); passing or not, the verdict is
        // no looser than the large ring's alone.
        const TVerdict scale = Judge(weave, kings, true, di.c_str(), "1", "3", "0,01").Verdict;
        EXPECT_TRUE(AtLeastAsTight(scale, alone)) << kings;
      }
    }
  }
}

// Cut off, never rounded and never in scientific form, at every size.
TEST(FitBands, RatioCutOffAtTwoDecimalsAtEverySize) {
  struct Case {
    const char* di;
    const char* ratio;
  };
  const Case cases[] = {
      {"0,0149", "0,01"},          {"99,999", "99,99"},
      {"100,06", "100,06"},        {"100,069", "100,06"},
      {"123456,789", "123456,78"}, {"1E20", "100000000000000000000,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.di);
    EXPECT_EQ(Judge(TWeave::opt8in1, false, false, c.di, "1").RatioText1, c.ratio);
    EXPECT_EQ(Judge(TWeave::opt8in1, false, true, "10", "1,8", c.di, "1").RatioText2, c.ratio);
  }
}

using testing_support::Outcome;

Outcome RunCommand(const std::vector<std::string>& args) { return testing_support::RunEstimateCommand(args); }

// The fit depends only on the ring sizes: a failed estimate shows it in
// every form, and a ring size that cannot be read leaves it undetermined.
TEST(FitOfAFailedEstimate, ShownInTextTsvAndJson) {
  // 6 in 1 with King's at Dd 8 takes the root of a negative number; the
  // ratio 10 / 8 = 1.25 is far too tight all the same.
  const std::vector<std::string> failing = {"--separator", ",", "--weave", "6in1", "--kings", "--dd", "8"};
  std::vector<std::string> args = failing;
  args.push_back("--check");
  const Outcome text = RunCommand(args);
  EXPECT_EQ(text.exit_code, 1);
  EXPECT_EQ(text.out, "Verhältnis Innen-Ø/Draht: 1,25\nPassform: zu eng (unter 4,30 wie ohne Königsmuster)\n");
  EXPECT_EQ(text.err, "ringwerk-estimate: Invalid floating point operation.\n");

  args.insert(args.end(), {"--format", "json"});
  const Outcome json = RunCommand(args);
  EXPECT_EQ(json.exit_code, 1);
  const testing_support::ExactJson j = testing_support::ExactJson::parse(json.out)["estimate"];
  EXPECT_EQ(j["status"], "error");
  EXPECT_TRUE(j["ring_count"].is_null());
  EXPECT_EQ(j["fit"]["verdict"], "too_tight");
  EXPECT_EQ(j["fit"]["text"], "zu eng (unter 4,30 wie ohne Königsmuster)");
  EXPECT_EQ(j["fit"]["aspect_ratio"]["text"], "1,25");
  EXPECT_EQ(j["fit"]["aspect_ratio"]["value"].get<long double>(), 1.25L);

  const Outcome tsv = RunCommand({"compare", "--format", "tsv", "--separator", ",", "--dd", "8"});
  EXPECT_EQ(tsv.exit_code, 0);
  // The fourth row: 6 in 1 with King's.
  std::size_t at = 0;
  for (int line = 0; line < 4; ++line) at = tsv.out.find('\n', at) + 1;
  EXPECT_EQ(tsv.out.substr(at, tsv.out.find('\n', at) - at),
            "6in1\t1\terror\t\t\t\tInvalid floating point operation\t1,25\t\ttoo_tight\t"
            "zu eng (unter 4,30 wie ohne Königsmuster)\t\t\t\t\t\t");

  // Another field unreadable: the rings are judged all the same.
  const Outcome other = RunCommand({"--separator", ",", "--al", "x", "--check"});
  EXPECT_EQ(other.exit_code, 1);
  EXPECT_EQ(other.out, "Verhältnis Innen-Ø/Draht: 5,55\nPassform: passt\n");
  // A ring size unreadable: nothing to judge.
  const Outcome ring = RunCommand({"--separator", ",", "--di", "x", "--check"});
  EXPECT_EQ(ring.exit_code, 1);
  EXPECT_EQ(ring.out, "Verhältnis Innen-Ø/Draht: –\nPassform: nicht bestimmbar\n");
  // Without --check single mode writes nothing but the message.
  const Outcome plain = RunCommand(failing);
  EXPECT_EQ(plain.exit_code, 1);
  EXPECT_EQ(plain.out, "");
}

}  // namespace
}  // namespace ringwerk::planning
