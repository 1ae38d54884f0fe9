// The planning tools: fit verdicts, wire gauges, spare rings and cost, the
// comparison rows and their table, TSV and JSON forms. The expected numbers
// are worked by hand in the comments beside them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <limits>
#include <random>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "estimate/number_read.h"
#include "materials/materials.h"
#include "planning/fit.h"
#include "planning/gauge.h"
#include "planning/money_text.h"
#include "planning/plan.h"
#include "planning/report.h"
#include "platform/platform.h"
#include "tests/exact_json.h"
#include "tests/run_command.h"

namespace ringwerk::planning {
namespace {

const TSeparator kComma(U',');

// The four ring fields of `in` read as the estimate reads them, in mm.
TRingSizes RingSizesOf(const TEstimateInput& in, const TSeparator& separator) {
  return {ReadNumber(in.txtDi, separator.CodePoint()), ReadNumber(in.txtDd, separator.CodePoint()),
          ReadNumber(in.txtDi2, separator.CodePoint()), ReadNumber(in.txtDd2, separator.CodePoint())};
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// ---------------------------------------------------------------- fit

// The verdict is judged on the exact ratio; the ratio shown is cut off at
// two decimals, so it never reads as past a limit that the ratio is below.
TEST(Fit, AspectRatioAgainstThePublishedLimits) {
  // 4 in 1: too tight below 3.0, tight below 3.5; 6 in 1: too tight below
  // 4.3; King's: too tight where the plain weave is, no limit otherwise.
  struct Case {
    TWeave weave;
    bool kings;
    const char* di;
    const char* dd;
    const char* ratio;
    TVerdict verdict;
    const char* text;
  };
  const Case cases[] = {
      // 10 / 1.8 = 5.5556
      {TWeave::opt4in1, false, "10", "1,8", "5,55", TVerdict::Fits, "passt"},
      // 6.3 / 1.8 = 3.5 exactly: at the recommendation
      {TWeave::opt4in1, false, "6,3", "1,8", "3,50", TVerdict::Fits, "passt"},
      {TWeave::opt4in1, false, "3,5", "1", "3,50", TVerdict::Fits, "passt"},
      // just below it: 3.4999, and 6.29982 / 1.8 = 3.4999 too
      {TWeave::opt4in1, false, "3,4999", "1", "3,49", TVerdict::Tight, "eng (unter 3,50)"},
      {TWeave::opt4in1, false, "6,29982", "1,8", "3,49", TVerdict::Tight, "eng (unter 3,50)"},
      // 6.29 / 1.8 = 3.4944
      {TWeave::opt4in1, false, "6,29", "1,8", "3,49", TVerdict::Tight, "eng (unter 3,50)"},
      // 5.4 / 1.8 = 3.0: at the lowest workable ratio
      {TWeave::opt4in1, false, "5,4", "1,8", "3,00", TVerdict::Tight, "eng (unter 3,50)"},
      {TWeave::opt4in1, false, "3", "1", "3,00", TVerdict::Tight, "eng (unter 3,50)"},
      // 5.391 / 1.8 = 2.995, which two rounded decimals would show as 3,00
      {TWeave::opt4in1, false, "5,391", "1,8", "2,99", TVerdict::TooTight, "zu eng (unter 3,00)"},
      // the last of 18 digits below the limit
      {TWeave::opt4in1, false, "2,99999999999999999", "1", "2,99", TVerdict::TooTight, "zu eng (unter 3,00)"},
      // 5.39 / 1.8 = 2.9944
      {TWeave::opt4in1, false, "5,39", "1,8", "2,99", TVerdict::TooTight, "zu eng (unter 3,00)"},
      // 7.74 / 1.8 = 4.3
      {TWeave::opt6in1, false, "7,74", "1,8", "4,30", TVerdict::Fits, "passt"},
      {TWeave::opt6in1, false, "4,3", "1", "4,30", TVerdict::Fits, "passt"},
      {TWeave::opt6in1, false, "4,2999", "1", "4,29", TVerdict::TooTight, "zu eng (unter 4,30)"},
      // 7.73 / 1.8 = 4.2944
      {TWeave::opt6in1, false, "7,73", "1,8", "4,29", TVerdict::TooTight, "zu eng (unter 4,30)"},
      // the documented failure: 1/4" x .063" = 6.35 / 1.6002 = 3.968
      {TWeave::opt6in1, false, "6,35", "1,6002", "3,96", TVerdict::TooTight, "zu eng (unter 4,30)"},
      // King's is at least as tight as its plain weave: 2 / 1.8 = 1.111
      {TWeave::opt4in1, true, "2", "1,8", "1,11", TVerdict::TooTight, "zu eng (unter 3,00 wie ohne Königsmuster)"},
      {TWeave::opt6in1, true, "2", "1,8", "1,11", TVerdict::TooTight, "zu eng (unter 4,30 wie ohne Königsmuster)"},
      {TWeave::opt4in1, true, "2,9999", "1", "2,99", TVerdict::TooTight, "zu eng (unter 3,00 wie ohne Königsmuster)"},
      // where the plain weave is merely tight, King's is tight too; where it
      // fits, King's has no known limit
      {TWeave::opt4in1, true, "3", "1", "3,00", TVerdict::Tight, "eng (unter 3,50 wie ohne Königsmuster)"},
      {TWeave::opt4in1, true, "10", "1,8", "5,55", TVerdict::NoKnownLimit, "keine bekannte Grenze"},
      {TWeave::opt6in1, true, "4,3", "1", "4,30", TVerdict::NoKnownLimit, "keine bekannte Grenze"},
      // no published limit, however tight
      {TWeave::opt8in1, false, "2", "1,8", "1,11", TVerdict::NoKnownLimit, "keine bekannte Grenze"},
      {TWeave::optSarPat, false, "2", "1,8", "1,11", TVerdict::NoKnownLimit, "keine bekannte Grenze"},
      {TWeave::optItaPat, true, "2", "1,8", "1,11", TVerdict::NoKnownLimit, "keine bekannte Grenze"},
      // cut off at every size: 1000 / 1.8 = 555.56
      {TWeave::opt4in1, false, "1000", "1,8", "555,55", TVerdict::Fits, "passt"},
      // a zero or negative size has no ratio, whatever the weave
      {TWeave::opt4in1, false, "10", "0", "", TVerdict::Undefined, "nicht bestimmbar"},
      {TWeave::opt8in1, false, "10", "0", "", TVerdict::Undefined, "nicht bestimmbar"},
      {TWeave::opt4in1, false, "10", "-1,8", "", TVerdict::Undefined, "nicht bestimmbar"},
      {TWeave::opt4in1, false, "-10", "1,8", "", TVerdict::Undefined, "nicht bestimmbar"},
      {TWeave::opt6in1, true, "0", "1,8", "", TVerdict::Undefined, "nicht bestimmbar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(WeaveRow(c.weave).Word) + (c.kings ? " kings " : " ") + c.di + " / " + c.dd);
    TEstimateInput in;
    in.Weave = c.weave;
    in.Kings = c.kings;
    in.txtDi = c.di;
    in.txtDd = c.dd;
    const TFit fit = CheckFit(in, RingSizesOf(in, kComma), kComma);
    EXPECT_EQ(fit.RatioText1, c.ratio);
    EXPECT_EQ(fit.Ratio1.has_value(), *c.ratio != '\0');
    EXPECT_EQ(fit.Verdict, c.verdict);
    EXPECT_EQ(fit.Text, c.text);
    EXPECT_EQ(fit.RatioText2, "");
  }
  // The value beside the text is the exact ratio, not the one shown.
  TEstimateInput in;
  in.txtDi = "3,4999";
  in.txtDd = "1";
  EXPECT_EQ(*CheckFit(in, RingSizesOf(in, kComma), kComma).Ratio1, ReadNumber("3,4999", kComma.CodePoint()));
}

TEST(Fit, DragonscaleSmallRingInsideTheLargeOne) {
  // Ring set 1 is the large ring, set 2 the small one. Outer diameter of the
  // small ring Di2 + 2 x Dd2 below Di, and Di2 at least 3 x Dd. (8 in 1 has
  // no limit of its own, so this rule alone decides.)
  struct Case {
    const char* di;
    const char* dd;
    const char* di2;
    const char* dd2;
    TVerdict verdict;
    const char* text;
  };
  const Case cases[] = {
      // the defaults: 6 + 2 x 1.2 = 8.4 < 10, 6 >= 3 x 1.8 = 5.4
      {"10", "1,8", "6", "1,2", TVerdict::Fits,
       "passt (Dragonscale: Außen-Ø klein 8,40 mm < Innen-Ø groß 10,00 mm; Innen-Ø klein 6,00 mm ≥ 3 × Draht groß 5,40 mm)"},
      // the small ring as wide as the large ring's hole: 8.4 is not below 8.4
      {"8,4", "1,8", "6", "1,2", TVerdict::TooTight,
       "zu eng (Dragonscale: Außen-Ø klein 8,40 mm ≥ Innen-Ø groß 8,40 mm; Innen-Ø klein 6,00 mm ≥ 3 × Draht groß 5,40 mm)"},
      // a thousandth wider passes, and is shown with the decimal it takes
      {"8,401", "1,8", "6", "1,2", TVerdict::Fits,
       "passt (Dragonscale: Außen-Ø klein 8,400 mm < Innen-Ø groß 8,401 mm; Innen-Ø klein 6,00 mm ≥ 3 × Draht groß 5,40 mm)"},
      // a ten-thousandth narrower does not, and is not shown as 8,40
      {"8,3999", "1,8", "6", "1,2", TVerdict::TooTight,
       "zu eng (Dragonscale: Außen-Ø klein 8,40 mm ≥ Innen-Ø groß 8,39 mm; Innen-Ø klein 6,00 mm ≥ 3 × Draht groß 5,40 mm)"},
      // 3 x 2 = 6: exactly enough room
      {"10", "2", "6", "1,2", TVerdict::Fits,
       "passt (Dragonscale: Außen-Ø klein 8,40 mm < Innen-Ø groß 10,00 mm; Innen-Ø klein 6,00 mm ≥ 3 × Draht groß 6,00 mm)"},
      // 3 x 2.0001 = 6.0003 > 6
      {"10", "2,0001", "6", "1,2", TVerdict::TooTight,
       "zu eng (Dragonscale: Außen-Ø klein 8,40 mm < Innen-Ø groß 10,00 mm; Innen-Ø klein 6,0000 mm < 3 × Draht groß 6,0003 mm)"},
      // 3 x 2.1 = 6.3 > 6
      {"10", "2,1", "6", "1,2", TVerdict::TooTight,
       "zu eng (Dragonscale: Außen-Ø klein 8,40 mm < Innen-Ø groß 10,00 mm; Innen-Ø klein 6,00 mm < 3 × Draht groß 6,30 mm)"},
      // both fail: 7 + 2 x 1.5 = 10, 7 < 3 x 2.5 = 7.5
      {"10", "2,5", "7", "1,5", TVerdict::TooTight,
       "zu eng (Dragonscale: Außen-Ø klein 10,00 mm ≥ Innen-Ø groß 10,00 mm; Innen-Ø klein 7,00 mm < 3 × Draht groß 7,50 mm)"},
      // a zero or negative size: nothing to judge
      {"10", "1,8", "6", "0", TVerdict::Undefined, "nicht bestimmbar"},
      {"10", "0", "6", "1,2", TVerdict::Undefined, "nicht bestimmbar"},
      {"-10", "1,8", "6", "1,2", TVerdict::Undefined, "nicht bestimmbar"},
      {"10", "1,8", "-6", "1,2", TVerdict::Undefined, "nicht bestimmbar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.di) + " " + c.dd + " " + c.di2 + " " + c.dd2);
    TEstimateInput in;
    in.Dragonscale = true;
    in.Weave = TWeave::opt8in1;  // the rule holds for every weave
    in.txtDi = c.di;
    in.txtDd = c.dd;
    in.txtDi2 = c.di2;
    in.txtDd2 = c.dd2;
    const TFit fit = CheckFit(in, RingSizesOf(in, kComma), kComma);
    EXPECT_EQ(fit.Verdict, c.verdict);
    EXPECT_EQ(fit.Text, c.text);
  }
  TEstimateInput in;
  in.Dragonscale = true;
  in.txtDd = "1.8";
  in.txtDd2 = "1.2";
  const TFit point = CheckFit(in, RingSizesOf(in, TSeparator(U'.')), TSeparator(U'.'));
  EXPECT_EQ(point.RatioText1, "5.55");  // 10 / 1.8
  EXPECT_EQ(point.RatioText2, "5.00");  // 6 / 1.2
  EXPECT_EQ(point.Text,
            "passt (Dragonscale: Außen-Ø klein 8.40 mm < Innen-Ø groß 10.00 mm; Innen-Ø klein 6.00 mm ≥ 3 × Draht groß 5.40 mm)");
}

// ---------------------------------------------------------------- gauges

TEST(Gauge, DiametersInMillimetres) {
  // AWG: 0.127 x 92^((36 - n) / 39), with ln 92 = 4.521789:
  //   36: 0.127 exactly;
  //   16: 92^(20/39) = e^2.318866 = 10.16414, x 0.127 = 1.290846 (0.0508 in);
  //   14: 92^(22/39) = e^2.550752 = 12.81675 -> 1.627727 (0.0641 in);
  //   10: 92^(2/3) = e^3.014526 = 20.37942 -> 2.588187 (0.1019 in);
  //    0: 92^(36/39) = e^4.173959 = 64.97215 -> 8.251463 (0.3249 in);
  //   40: 92^(-4/39) = e^-0.463773 = 0.628906 -> 0.0798711;
  //   50: 92^(-14/39) = e^-1.623206 = 0.197265 -> 0.0250527.
  // SWG: inches x 25.4: 16: 0.064 -> 1.6256; 14: 0.080 -> 2.032;
  //   0: 0.324 -> 8.2296; 27: 0.0164 -> 0.41656; 36: 0.0076 -> 0.19304;
  //   50: 0.001 -> 0.0254.
  struct Case {
    TGaugeSystem system;
    int number;
    long double mm;
    const char* text;
  };
  const Case cases[] = {
      {TGaugeSystem::AWG, 36, 0.127L, "0,127"},    {TGaugeSystem::AWG, 16, 1.290846L, "1,291"},
      {TGaugeSystem::AWG, 14, 1.627727L, "1,628"}, {TGaugeSystem::AWG, 10, 2.588187L, "2,588"},
      {TGaugeSystem::AWG, 0, 8.251463L, "8,251"},  {TGaugeSystem::AWG, 50, 0.0250527L, "0,0251"},
      {TGaugeSystem::AWG, 40, 0.0798711L, "0,0799"},
      {TGaugeSystem::SWG, 16, 1.6256L, "1,626"},  {TGaugeSystem::SWG, 14, 2.032L, "2,032"},
      {TGaugeSystem::SWG, 0, 8.2296L, "8,230"},   {TGaugeSystem::SWG, 27, 0.41656L, "0,417"},
      {TGaugeSystem::SWG, 36, 0.19304L, "0,193"}, {TGaugeSystem::SWG, 50, 0.0254L, "0,0254"},
      {TGaugeSystem::SWG, 38, 0.1524L, "0,152"},  {TGaugeSystem::SWG, 39, 0.13208L, "0,132"},
  };
  for (const Case& c : cases) {
    const TGauge g{c.system, c.number};
    SCOPED_TRACE(GaugeName(g));
    if (c.system == TGaugeSystem::SWG) {
      // One exact product and one rounded division: the nearest extended
      // value to the decimal, exactly.
      EXPECT_EQ(GaugeDiameter(g), c.mm);
    } else {
      EXPECT_NEAR(static_cast<double>(GaugeDiameter(g)), static_cast<double>(c.mm), 1e-5 * static_cast<double>(c.mm));
    }
    EXPECT_EQ(GaugeFieldText(g, kComma), c.text);
  }
  EXPECT_EQ(GaugeFieldText({TGaugeSystem::SWG, 16}, TSeparator(U'.')), "1.626");
}

TEST(Gauge, SwgTableNarrowsWithEveryNumber) {
  // A slip in the table (a digit dropped or swapped) breaks the order.
  for (int n = 1; n <= kLargestGaugeNumber; ++n) {
    SCOPED_TRACE(n);
    EXPECT_LT(GaugeDiameter({TGaugeSystem::SWG, n}), GaugeDiameter({TGaugeSystem::SWG, n - 1}));
    // Every step is 0.2 to 24 thou (0.00508 to 0.6096 mm).
    const TExtended step = GaugeDiameter({TGaugeSystem::SWG, n - 1}) - GaugeDiameter({TGaugeSystem::SWG, n});
    EXPECT_GE(step, 0.00508L - 1e-12L);
    EXPECT_LE(step, 0.6096L + 1e-12L);
  }
}

TEST(Gauge, Parse) {
  const std::pair<const char*, std::optional<TGauge>> cases[] = {
      {"16awg", TGauge{TGaugeSystem::AWG, 16}}, {"16AWG", TGauge{TGaugeSystem::AWG, 16}},
      {"14SwG", TGauge{TGaugeSystem::SWG, 14}}, {"0swg", TGauge{TGaugeSystem::SWG, 0}},
      {"50awg", TGauge{TGaugeSystem::AWG, 50}}, {"51awg", std::nullopt},
      {"016awg", std::nullopt},                 {"16", std::nullopt},
      {"awg", std::nullopt},                    {"-1awg", std::nullopt},
      {"16 awg", std::nullopt},                 {"16awgx", std::nullopt},
      {"1,5awg", std::nullopt},                 {"16bwg", std::nullopt},
      {"1000awg", std::nullopt},                {"", std::nullopt},
  };
  for (const auto& [text, want] : cases) {
    SCOPED_TRACE(text);
    const std::optional<TGauge> got = ParseGauge(text);
    ASSERT_EQ(got.has_value(), want.has_value());
    if (got) {
      EXPECT_EQ(got->System, want->System);
      EXPECT_EQ(got->Number, want->Number);
    }
  }
}

// ---------------------------------------------------------------- spare and cost

TEST(Spare, ParsePercent) {
  // The share is echoed as the number it is, not as typed.
  struct Good {
    const char* text;
    std::int64_t value;
    const char* shown;
  };
  const Good good[] = {{"10", 100000, "10"},     {"2,5", 25000, "2,5"},   {"0,0001", 1, "0,0001"},
                       {",5", 5000, "0,5"},      {"5,", 50000, "5"},      {"1000", 10000000, "1000"},
                       {"0", 0, "0"},            {"007", 70000, "7"},     {"0010,0500", 100500, "10,05"},
                       {"0,0120", 120, "0,012"}};
  for (const Good& g : good) {
    SCOPED_TRACE(g.text);
    const std::optional<TSparePercent> p = ParseSparePercent(g.text, kComma);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->TenThousandths, g.value);
    EXPECT_EQ(FormatSparePercent(*p, kComma), g.shown);
  }
  for (const char* text : {"", ",", "-1", "2.5", "1000,0001", "1001", "0,00001", "99999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseSparePercent(text, kComma));
  }
  EXPECT_EQ(ParseSparePercent("2.5", TSeparator(U'.'))->TenThousandths, 25000);
  EXPECT_EQ(FormatSparePercent(*ParseSparePercent("2.50", TSeparator(U'.')), TSeparator(U'.')), "2.5");
  EXPECT_EQ(FormatSparePercent({1}, TSeparator(U'·')), "0·0001");
}

TEST(Spare, RingsRoundedUpExactly) {
  auto pct = [](const char* text) { return *ParseSparePercent(text, kComma); };
  struct Case {
    std::int64_t count;
    const char* percent;
    std::int64_t spare;
  };
  const Case cases[] = {
      {22353, "10", 2236},     // 2235.3 -> 2236
      {41840, "10", 4184},     // exactly 4184: nothing to round
      {1000, "0,1", 1},        // exactly 1 (0.1 is no binary fraction; 2 would be wrong)
      {100, "2,5", 3},         // 2.5 -> 3
      {40, "2,5", 1},          // exactly 1
      {22353, "0", 0},
      {0, "1000", 0},
      {1, "0,0001", 1},        // 0.000001 -> 1
      {-22353, "10", -2235},   // -2235.3 rounded up
      {std::numeric_limits<std::int64_t>::max(), "100", std::numeric_limits<std::int64_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " x " + c.percent + " %");
    EXPECT_EQ(SpareRings(c.count, pct(c.percent)), c.spare);
  }
  // Ten times the largest count does not fit a count.
  EXPECT_THROW(SpareRings(std::numeric_limits<std::int64_t>::max(), pct("1000")), TMathError);
}

TEST(Spare, WireWeightAndCostToMatch) {
  // The defaults, 4 in 1: 22353 rings, 0.0118 m x 2pi = 0.0741416 m of wire
  // and 0.0741416 x 1.8e-3^2 x pi x 7.92 x 100 = 5.97698e-4 kg each.
  //   10 % spare: 2235.3 -> 2236 rings, 24589 in all: 1823.07 m, 14.6968 kg.
  //   20 per kg: 20 x 14.6968 = 293.936 -> "293,94" (to the cent).
  TPlanOptions o;
  o.Spare = ParseSparePercent("10", kComma);
  o.PricePerKg = Decimal18(20);
  TPlanRow row = PlanEstimate(TEstimateInput{}, o, kComma);
  ASSERT_TRUE(row.Ok) << row.Message;
  EXPECT_EQ(row.Spare, 2236);
  EXPECT_EQ(row.WithSpare.Count1, 24589);
  EXPECT_EQ(row.WithSpare.Count2, 0);
  EXPECT_NEAR(static_cast<double>(row.WithSpare.Length1), 1823.07, 0.01);
  EXPECT_NEAR(static_cast<double>(row.WithSpare.Weight), 14.6968, 1e-4);
  EXPECT_EQ(NumberText(*row.Cost).rfind("293.93601553", 0), 0u) << NumberText(*row.Cost);

  TReport report;
  report.Options = o;
  report.Check = true;
  const std::string three = "Ringanzahl: 22353\nDrahtlänge: 1657,00 m\nGewicht: 13,360 kg\n";
  EXPECT_EQ(SingleLines(row, report),
            three +
            "Verhältnis Innen-Ø/Draht: 5,55\n"
            "Passform: passt\n"
            "Reserveringe (10 %): 2236\n"
            "Ringanzahl mit Reserve: 24589\n"
            "Drahtlänge mit Reserve: 1823,00 m\n"
            "Gewicht mit Reserve: 14,700 kg\n"
            "Kosten: 293,94\n");

  // 0,05 per ring, no spare: 22353 x 0.05 = 1117.65; with 20 per kg as
  // well: 13.3603 x 20 + 1117.65 = 1384.857.
  report = {};
  report.Options.PricePerRing = Decimal18(0.05L);
  EXPECT_EQ(SingleLines(PlanEstimate(TEstimateInput{}, report.Options, kComma), report), three + "Kosten: 1117,65\n");
  report.Options.PricePerKg = Decimal18(20);
  EXPECT_EQ(SingleLines(PlanEstimate(TEstimateInput{}, report.Options, kComma), report), three + "Kosten: 1384,86\n");

  // Dragonscale: both ring sets take 41840 rings; 10 % is 4184 each; a
  // price per ring counts the rings of both sets: 2 x 46024 x 0.01 = 920.48.
  TEstimateInput d;
  d.Dragonscale = true;
  report = {};
  report.Options.Spare = ParseSparePercent("10", kComma);
  report.Options.PricePerRing = Decimal18(0.01L);
  row = PlanEstimate(d, report.Options, kComma);
  ASSERT_TRUE(row.Ok) << row.Message;
  EXPECT_EQ(row.WithSpare.Count2, 46024);
  EXPECT_EQ(SingleLines(row, report),
            "Ringanzahl: 41840 + 41840\n"
            "Drahtlänge: 3102,00 1893,00 m\n"
            "Gewicht: 31,790 kg\n"
            "Reserveringe (10 %): 4184 + 4184\n"
            "Ringanzahl mit Reserve: 46024 + 46024\n"
            "Drahtlänge mit Reserve: 3412,00 2082,00 m\n"
            "Gewicht mit Reserve: 34,970 kg\n"
            "Kosten: 920,48\n");

  // An absurd price overflows: the cost says so, the estimate stays.
  o = {};
  o.PricePerKg = Decimal18(std::numeric_limits<TExtended>::max());
  row = PlanEstimate(TEstimateInput{}, o, kComma);
  EXPECT_TRUE(row.Ok);
  EXPECT_EQ(row.Message, "");
  EXPECT_FALSE(row.Cost);
  EXPECT_EQ(row.CostMessage, "Floating point overflow");
  EXPECT_EQ(row.FirstMessage(), "Floating point overflow");
  EXPECT_EQ(row.Estimate.Amounts.Count1, 22353);
}

// ---------------------------------------------------------------- money

TEST(Money, ExactCentsTiesAwayFromZero) {
  // Halves of a cent that binary holds exactly are the ties: away from zero.
  struct Case {
    TExtended value;
    const char* text;
  };
  const Case cases[] = {
      {0.125L, "0,13"},   {0.375L, "0,38"},  {-0.125L, "-0,13"}, {0.625L, "0,63"},
      {2.5L, "2,50"},     {0, "0,00"},       {-0.004L, "0,00"},  {0.004L, "0,00"},
      {206600, "206600,00"},
      // the same value 2213.32 written by the display rule is "2213,00"
      {2213.32L, "2213,32"},
      // 2^70: no scientific form, however large
      {0x1p70L, "1180591620717411303424,00"},
      {std::numeric_limits<TExtended>::denorm_min(), "0,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatMoney(ExactDecimal(c.value), kComma), c.text);
  }
  EXPECT_EQ(FormatMoney(ExactDecimal(1.5L), TSeparator(U'·')), "1·50");
}

TEST(Money, AgreesWithAnExactReferenceAwayFromTies) {
  // glibc's printf converts the exact binary value; away from ties (which it
  // rounds to even) the two must agree to the last digit. An odd m times 2^k
  // is a tie of cents only for k = -3 (100 m / 8 = 12.5 m): every other k is
  // taken, from whole numbers (k >= 0) through fractions to far below a cent.
  std::mt19937_64 random(20261215);
  std::vector<TExtended> values = {std::numeric_limits<TExtended>::max(), 0.005L, 1.005L, 2.675L, 1117.65L,
                                  1e15L + 0.3L, 123456789.015L};
  for (int i = 0; i < 3000; ++i) {
    const auto r = static_cast<int>(random() % 140);
    const int k = i % 3 == 0 ? r : i % 3 == 1 ? -4 - r / 2 : -72 - r;
    values.push_back(std::ldexp(static_cast<TExtended>(random() | 1), k) * (i % 4 == 0 ? -1 : 1));
  }
  for (const TExtended v : values) {
    char reference[5000];
    std::snprintf(reference, sizeof reference, "%.2Lf", v);
    std::string expected = reference;
    if (expected == "-0.00") expected = "0.00";
    SCOPED_TRACE(expected);
    EXPECT_EQ(FormatMoney(ExactDecimal(v), TSeparator(U'.')), expected);
  }
}

// ---------------------------------------------------------------- rows

TEST(Rows, FiguresAreTheEstimates) {
  // A row holds the figures its estimate computed, written as the window
  // writes them, the amounts with spare rings are the same without a share,
  // and its fit is judged on the ring sizes in mm.
  struct Case {
    TEstimateInput in;
    std::int64_t count;  // of each ring set
    const char* ring_count;
    const char* length;
    const char* weight;
    const char* ratio1;
    const char* ratio2;
    TVerdict verdict;
  };
  auto with = [](auto set) {
    TEstimateInput in;
    set(in);
    return in;
  };
  const std::vector<Case> cases = {
      {{}, 22353, "22353", "1657,00", "13,360", "5,55", "", TVerdict::Fits},
      {with([](TEstimateInput& in) { in.Dragonscale = true; }), 41840, "41840 + 41840", "3102,00 1893,00", "31,790",
       "5,55", "5,00", TVerdict::Fits},
      {with([](TEstimateInput& in) { in.Weave = TWeave::opt8in1, in.Kings = true; }), 244773, "244773", "1,815E4",
       "146,300", "5,55", "", TVerdict::NoKnownLimit},
      {with([](TEstimateInput& in) { in.Weave = TWeave::optSarPat; }), 12729, "12729", "943,70", "7,608", "5,55", "",
       TVerdict::NoKnownLimit},
      {with([](TEstimateInput& in) { in.txtTL = "-80", in.txtAL = "-20", in.Dragonscale = true; }), -41839,
       "-41839 + -41839", "-3102,00 -1893,00", "-31,790", "5,55", "5,00", TVerdict::Fits},
      // the second ring set weighs nothing
      {with([](TEstimateInput& in) { in.Dragonscale = true, in.Gamma2 = 0; }), 41840, "41840 + 41840",
       "3102,00 1893,00", "25,010", "5,55", "5,00", TVerdict::Fits},
      // a count beyond 32 bits; 0.02 / 1.8 = 0.0111
      {with([](TEstimateInput& in) { in.Weave = TWeave::optItaPat, in.txtDi = "0,02"; }), 7637521842, "7637521842",
       "8,734E7", "7,041E5", "0,01", "", TVerdict::NoKnownLimit},
      {with([](TEstimateInput& in) {
         in.txtBU = in.txtAU = in.txtBUp = in.txtAUp = "0";
         in.txtTL = in.txtTLp = in.txtAL = "0";
       }),
       0, "0", "0,00", "0,000", "5,55", "", TVerdict::Fits},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    const TPlanRow row = PlanEstimate(c.in, {}, kComma);
    ASSERT_TRUE(row.Ok);
    const TAmounts& a = row.Estimate.Amounts;
    EXPECT_EQ(a.Count1, c.count);
    EXPECT_EQ(a.Count2, c.in.Dragonscale ? c.count : 0);
    const TAmountTexts texts = AmountTexts(a, c.in.Dragonscale, kComma.CodePoint());
    EXPECT_EQ(texts.RingCount.View(), c.ring_count);
    EXPECT_EQ(texts.Length.View(), c.length);
    EXPECT_EQ(texts.Weight.View(), c.weight);
    // Without spare rings the amounts with them are the estimate's.
    EXPECT_EQ(row.Spare, 0);
    EXPECT_EQ(row.WithSpare.Count1, a.Count1);
    EXPECT_EQ(row.WithSpare.Count2, a.Count2);
    EXPECT_EQ(row.WithSpare.Length1, a.Length1);
    EXPECT_EQ(row.WithSpare.Length2, a.Length2);
    EXPECT_EQ(row.WithSpare.Weight, a.Weight);

    EXPECT_EQ(row.Fit.RatioText1, c.ratio1);
    EXPECT_EQ(row.Fit.RatioText2, c.ratio2);
    EXPECT_EQ(row.Fit.Verdict, c.verdict);
  }
  // The exact values of the defaults: 1657.2869 m, 13.360348 kg, and the
  // measures the spare rings are weighed with, in metres: 10 mm, 1,8 mm.
  const TEstimateRecord record = PlanEstimate(TEstimateInput{}, {}, kComma).Estimate;
  EXPECT_EQ(record.Amounts.Length1, 0xc.f292e2b2d1541c6p+7L);
  EXPECT_EQ(record.Amounts.Weight, 0xd.5c3fbdf1aa10e7cp+0L);
  EXPECT_EQ(record.Measures.Di, 10.0L / 1000);
  EXPECT_EQ(record.Measures.Dd, 1.8L / 1000);
}

TEST(Rows, CompareWeavesWithFailingRows) {
  // Di 2 with Dd 1.8: x = 1.8 / 3.8 = 0.474, doubled under King's 0.947;
  // 6 in 1 and 8 in 1 with King's take the root of a negative cosine.
  TEstimateInput in;
  in.txtDi = "2";
  in.Weave = TWeave::optItaPat;  // the comparison sets its own weave
  const std::vector<TPlanRow> rows = CompareWeaves(in, {}, kComma);
  ASSERT_EQ(rows.size(), 10u);
  const TWeave order[] = {TWeave::opt4in1, TWeave::opt6in1, TWeave::opt8in1, TWeave::optSarPat, TWeave::optItaPat};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].Input.Weave, order[i / 2]);
    EXPECT_EQ(rows[i].Input.Kings, i % 2 == 1);
    const bool fails = i == 3 || i == 5;
    EXPECT_EQ(rows[i].Ok, !fails);
    if (fails) {
      EXPECT_EQ(rows[i].Message, "Invalid floating point operation");
      EXPECT_EQ(rows[i].Estimate.Amounts.Count1, 0);
      EXPECT_EQ(rows[i].Estimate.Amounts.Weight, 0);
    } else {
      EXPECT_EQ(rows[i].Message, "");
      EXPECT_GT(rows[i].Estimate.Amounts.Count1, 0);
    }
  }
  in.txtAL = "x";
  for (const TPlanRow& row : CompareWeaves(in, {}, kComma))
    EXPECT_EQ(row.Message, "'x' is not a valid floating point value");
}

TEST(Rows, CompareMaterialsSetsBothDensities) {
  TEstimateInput in;
  in.Dragonscale = true;
  in.txtGamma = "1";
  const std::vector<TPlanRow> rows = CompareMaterials(in, {}, kComma);
  ASSERT_EQ(rows.size(), kMaterials.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(kMaterials[i].Name);
    EXPECT_EQ(rows[i].Material, kMaterials[i].Name);
    EXPECT_EQ(rows[i].Input.txtGamma, DensityFieldText(kMaterials[i].Name, kComma.CodePoint()));
    EXPECT_EQ(rows[i].Input.Gamma2, kMaterials[i].Density);
  }
  // Eisen is the defaults: 31,790 kg under Dragonscale.
  EXPECT_EQ(AmountTexts(rows[4].Estimate.Amounts, true, kComma.CodePoint()).Weight.View(), "31,790");
}

// ---------------------------------------------------------------- output

// The columns in each form, in the same order: the headings of the table
// for people (the spare and cost columns only when asked for), the header
// lines of the tab-separated values and the members of JSON.
TEST(Output, ColumnsInEveryForm) {
  TEstimateInput in;
  in.Dragonscale = true;
  const std::vector<TPlanRow> plain_rows = CompareWeaves(in, {}, kComma);
  const std::vector<TPlanRow> plain_materials = CompareMaterials(TEstimateInput{}, {}, kComma);
  TReport plain;
  const std::vector<std::string> table = Lines(CompareTable(plain_rows, plain_materials, plain));
  ASSERT_EQ(table.size(), 11u + 2 + 1 + kMaterials.size());
  EXPECT_EQ(table[0],
            "Muster            Königsmuster       Ringanzahl   Drahtlänge (m)  Gewicht (kg)  "
            "Verhältnis Innen-Ø/Draht  Passform");
  EXPECT_EQ(table[12], "Gewicht je Material: 4 in 1");
  EXPECT_EQ(table[13], "Material      Dichte (g/cm³)  Gewicht (kg)");

  TReport asked;
  asked.Options.Spare = ParseSparePercent("2,50", kComma);
  asked.Options.PricePerKg = Decimal18(1);
  const std::vector<TPlanRow> rows = CompareWeaves(in, asked.Options, kComma);
  const std::vector<TPlanRow> materials = CompareMaterials(TEstimateInput{}, asked.Options, kComma);
  const std::vector<std::string> full = Lines(CompareTable(rows, materials, asked));
  EXPECT_EQ(full[0].substr(full[0].find("Passform")),
            "Passform" + std::string(108, ' ') +
                "Reserveringe (2,5 %)  Ringanzahl mit Reserve  Drahtlänge mit Reserve (m)  "
                "Gewicht mit Reserve (kg)  Kosten");
  EXPECT_EQ(full[13], "Material      Dichte (g/cm³)  Gewicht (kg)  Gewicht mit Reserve (kg)");

  // Scripts get every column, asked for or not.
  for (const TReport& report : {plain, asked}) {
    const std::vector<std::string> tsv = Lines(CompareTsv(rows, materials, report));
    ASSERT_EQ(tsv.size(), 11u + 2 + kMaterials.size());
    EXPECT_EQ(tsv[0],
              "Weave\tKings\tStatus\tRingCount\tLength\tWeight\tMessage\tAspectRatio\tAspectRatio2\tFit\tFitText\t"
              "SparePercent\tSpare\tRingCountWithSpare\tLengthWithSpare\tWeightWithSpare\tCost");
    EXPECT_EQ(tsv[12], "Material\tDensity\tStatus\tWeight\tMessage\tWeightWithSpare");
  }
  EXPECT_EQ(Lines(CompareTsv(rows, materials, asked))[1],
            "4in1\t0\tok\t41840 + 41840\t3102,00 1893,00\t31,790\t\t5,55\t5,00\tfits\t"
            "passt (Dragonscale: Außen-Ø klein 8,40 mm < Innen-Ø groß 10,00 mm; Innen-Ø klein 6,00 mm ≥ 3 × Draht groß "
            "5,40 mm)\t"
            "2,5\t1046 + 1046\t42886 + 42886\t3180,00 1940,00\t32,580\t32,58");

  auto keys = [](const nlohmann::ordered_json& j) {
    std::vector<std::string> k;
    for (const auto& [key, value] : j.items()) k.push_back(key);
    return k;
  };
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(CompareJson(rows, materials, asked));
  using Keys = std::vector<std::string>;
  const Keys row_keys = {"weave",     "kings",     "dragonscale", "status", "message", "ring_count",
                         "length_m", "weight_kg", "fit",         "spare",  "cost"};
  EXPECT_EQ(keys(j["rows"][0]), row_keys);
  EXPECT_EQ(keys(j["rows"][0]["fit"]), (Keys{"aspect_ratio", "aspect_ratio2", "verdict", "text"}));
  EXPECT_EQ(keys(j["rows"][0]["spare"]),
            (Keys{"percent", "message", "rings", "ring_count", "length_m", "weight_kg"}));
  EXPECT_EQ(keys(j["rows"][0]["cost"]), (Keys{"text", "value", "message"}));
  Keys material_keys = row_keys;
  material_keys.insert(material_keys.begin(), "material");
  material_keys.push_back("density");
  EXPECT_EQ(keys(j["materials"][0]), material_keys);
}

TEST(Output, TsvColumnsAndFailingRows) {
  TEstimateInput in;
  in.txtDi = "2";
  TReport report;
  const std::vector<TPlanRow> rows = CompareWeaves(in, {}, kComma);
  const std::vector<std::string> lines = Lines(CompareTsv(rows, {}, report));
  ASSERT_EQ(lines.size(), 11u);
  const std::size_t columns = SplitTabs(lines[0]).size();
  for (const std::string& line : lines) EXPECT_EQ(SplitTabs(line).size(), columns) << line;
  // 2 / 1.8 = 1.11: far too tight for 4 in 1.
  const std::vector<std::string> first = SplitTabs(lines[1]);
  EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 10),
            (std::vector<std::string>{"4in1", "0", "ok", "418706", "9997,00", "80,590", "", "1,11", "", "too_tight"}));
  const std::vector<std::string> failed = SplitTabs(lines[4]);
  EXPECT_EQ(std::vector<std::string>(failed.begin(), failed.begin() + 7),
            (std::vector<std::string>{"6in1", "1", "error", "", "", "", "Invalid floating point operation"}));
  // The fit needs the ring sizes alone: it is there all the same.
  EXPECT_EQ(std::vector<std::string>(failed.begin() + 7, failed.begin() + 11),
            (std::vector<std::string>{"1,11", "", "too_tight", "zu eng (unter 4,30 wie ohne Königsmuster)"}));
  for (std::size_t c = 11; c < failed.size(); ++c) EXPECT_EQ(failed[c], "");

  // A field text with a tab and a line break stays in its cell, escaped as
  // the batch escapes it.
  in.txtDd = "1\t2\n3\\";
  const std::vector<std::string> broken = Lines(CompareTsv(CompareWeaves(in, {}, kComma), {}, report));
  ASSERT_EQ(broken.size(), 11u);
  EXPECT_EQ(SplitTabs(broken[1])[6], "'1\\t2\\n3\\\\' is not a valid floating point value");
}

TEST(Output, JsonCarriesTextsAndValues) {
  TEstimateInput in;
  in.txtDi = "2";
  TReport report;
  report.Options.PricePerKg = Decimal18(20);
  const std::vector<TPlanRow> rows = CompareWeaves(in, report.Options, kComma);
  const std::vector<TPlanRow> materials = CompareMaterials(TEstimateInput{}, {}, kComma);
  const nlohmann::json j = nlohmann::json::parse(CompareJson(rows, materials, report));
  EXPECT_EQ(j["separator"], ",");
  ASSERT_EQ(j["rows"].size(), 10u);
  const auto& first = j["rows"][0];
  EXPECT_EQ(first["weave"], "4in1");
  EXPECT_EQ(first["status"], "ok");
  EXPECT_EQ(first["ring_count"]["text"], "418706");
  EXPECT_EQ(first["ring_count"]["value"], 418706);
  EXPECT_EQ(first["weight_kg"]["text"], "80,590");
  EXPECT_EQ(first["weight_kg"]["value"], 80.5921447944466);
  EXPECT_EQ(first["fit"]["verdict"], "too_tight");
  // 80.592145 kg x 20 = 1611.8429
  EXPECT_EQ(first["cost"]["text"], "1611,84");
  EXPECT_EQ(first["cost"]["value"], 1611.842895888932);
  const auto& failed = j["rows"][3];
  EXPECT_EQ(failed["status"], "error");
  EXPECT_EQ(failed["message"], "Invalid floating point operation");
  EXPECT_TRUE(failed["ring_count"].is_null());
  ASSERT_EQ(j["materials"].size(), 26u);
  EXPECT_EQ(j["materials"][5]["material"], "Gold");
  EXPECT_EQ(j["materials"][5]["density"], "19,30");

  // Bytes that are no UTF-8 in a quoted field text still give valid JSON.
  in.txtDi = "\xff";
  const std::string text = SingleJson(PlanEstimate(in, {}, kComma), report);
  const nlohmann::json single = nlohmann::json::parse(text);
  EXPECT_EQ(single["estimate"]["message"], "'\xEF\xBF\xBD' is not a valid floating point value");
}

TEST(Output, TableAlignsColumnsAndShowsMessages) {
  TEstimateInput in;
  in.txtDi = "2";
  TReport report;
  report.Options.Spare = ParseSparePercent("10", kComma);
  const std::vector<TPlanRow> rows = CompareWeaves(in, report.Options, kComma);
  const std::vector<std::string> lines = Lines(CompareTable(rows, {}, report));
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0].rfind("Muster            Königsmuster  Ringanzahl  Drahtlänge (m)  Gewicht (kg)  "
                           "Verhältnis Innen-Ø/Draht  Passform",
                           0),
            0u)
      << lines[0];
  // Numbers are right-aligned: each weight ends where its heading ends. The
  // heading holds two two-byte letters before it; the rows are ASCII.
  const std::size_t weight_end = lines[0].find("Gewicht (kg)") + 12 - 2;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(lines[i + 1]);
    if (!rows[i].Ok) continue;
    const std::string weight(AmountTexts(rows[i].Estimate.Amounts, false, kComma.CodePoint()).Weight.View());
    EXPECT_EQ(lines[i + 1].substr(weight_end - weight.size(), weight.size() + 1), weight + " ");
  }
  // A failure's message stands in place of the numbers, and the fit, which
  // needs the ring sizes alone, in its place.
  EXPECT_EQ(lines[4],
            "6 in 1            ja            Invalid floating point operation                              1,11  "
            "zu eng (unter 4,30 wie ohne Königsmuster)");
  EXPECT_EQ(lines[6],
            "8 in 1            ja            Invalid floating point operation                              1,11  "
            "keine bekannte Grenze");

  // Every row failing, on a text with a terminal's control sequence and a
  // byte that is no UTF-8: the weave names keep their column, and nothing
  // reaches the terminal raw.
  in.txtAL = "a\x1b[31m\xff\x9b";
  const std::vector<std::string> failed = Lines(CompareTable(CompareWeaves(in, {}, kComma), {}, report));
  ASSERT_EQ(failed.size(), 11u);
  // The message starts in the column of "Ringanzahl", after one two-byte
  // letter in the heading ("ö").
  const std::size_t message_at = failed[0].find("Ringanzahl") - 1;
  for (std::size_t i = 1; i < failed.size(); ++i) {
    SCOPED_TRACE(failed[i]);
    const std::string message = "'a\\x1b[31m\xEF\xBF\xBD\xEF\xBF\xBD' is not a valid floating point value";
    EXPECT_EQ(failed[i].substr(message_at, message.size() + 2), message + "  ");
  }
  EXPECT_EQ(failed[7].substr(0, message_at), "Sarazenisches M.  nein          ");
}

// ---------------------------------------------------------------- the command

using testing_support::Outcome;

Outcome RunCommand(const std::vector<std::string>& args) { return testing_support::RunEstimateCommand(args); }

std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

bool Has(const std::vector<std::string>& args, const std::string& option) {
  return std::find(args.begin(), args.end(), option) != args.end();
}

// Field choices the comparison is held against single mode with, failing
// rows among them.
const std::vector<std::vector<std::string>> kChoices = {
    {},
    {"--di", "2"},                                           // 6in1 and 8in1 with King's fail
    {"--di", "0"},                                           // every row fails, two ways
    {"--al", "x"},                                           // an unreadable field
    {"--dragonscale", "--gamma2", "0", "--spare", "10"},
    {"--dragonscale", "--di2", "8", "--material2", "Gold"},  // the small ring too wide
    {"--tl", "-80", "--al", "-20", "--dragonscale", "--price-per-ring", "0,01"},
    {"--gauge", "16swg", "--spare", "7,5", "--price-per-kg", "12", "--price-per-ring", "0,01"},
    {"--dd", "0", "--material", "Titan"},                    // no aspect ratio
    {"--separator", ".", "--dd", "1.8", "--dd2", "1.2", "--spare", "2.5", "--gamma", "8.5"},
    {"--di", "0,02", "--price-per-kg", "1E4000"},            // counts beyond 32 bits; cost overflows
};

std::vector<std::string> WithComma(const std::vector<std::string>& args) {
  return Has(args, "--separator") ? args : Plus({"--separator", ","}, args);
}

TEST(Command, CompareRowsAreTheSingleEstimates) {
  for (const std::vector<std::string>& choice : kChoices) {
    const std::vector<std::string> args = WithComma(choice);
    std::string trace;
    for (const std::string& a : args) trace += a + " ";
    SCOPED_TRACE(trace);
    const Outcome tsv = RunCommand(Plus({"compare", "--format", "tsv"}, args));
    ASSERT_EQ(tsv.exit_code, 0) << tsv.err;
    const std::vector<std::string> lines = Lines(tsv.out);
    ASSERT_EQ(lines.size(), 11u);
    const std::vector<std::string> header = SplitTabs(lines[0]);
    const Outcome json = RunCommand(Plus({"compare", "--format", "json"}, args));
    ASSERT_EQ(json.exit_code, 0) << json.err;
    const testing_support::ExactJson rows = testing_support::ExactJson::parse(json.out)["rows"];
    ASSERT_EQ(rows.size(), 10u);

    for (std::size_t i = 0; i < 10; ++i) {
      const std::vector<std::string> f = SplitTabs(lines[i + 1]);
      ASSERT_EQ(f.size(), header.size());
      auto column = [&](const char* name) {
        return f[static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin())];
      };
      SCOPED_TRACE(column("Weave") + " " + column("Kings"));
      std::vector<std::string> single = Plus(args, {"--weave", column("Weave"), "--check"});
      if (column("Kings") == "1") single.push_back("--kings");

      const Outcome one = RunCommand(single);
      if (column("Status") == "ok") {
        EXPECT_EQ(one.exit_code, 0) << one.err;
        const std::string three = "Ringanzahl: " + column("RingCount") + "\nDrahtlänge: " + column("Length") +
                                  " m\nGewicht: " + column("Weight") + " kg\n";
        EXPECT_EQ(one.out.substr(0, three.size()), three);
        const std::string ratio =
            column("AspectRatio2").empty() && !Has(args, "--dragonscale")
                ? column("AspectRatio")
                : column("AspectRatio") + " / " + column("AspectRatio2");
        EXPECT_NE(one.out.find("\nPassform: " + column("FitText") + "\n"), std::string::npos) << one.out;
        if (!column("AspectRatio").empty()) {
          EXPECT_NE(one.out.find("\nVerhältnis Innen-Ø/Draht: " + ratio + "\n"), std::string::npos) << one.out;
        }
        if (Has(args, "--spare")) {
          EXPECT_NE(one.out.find(" %): " + column("Spare") + "\nRinganzahl mit Reserve: " +
                                 column("RingCountWithSpare") + "\nDrahtlänge mit Reserve: " +
                                 column("LengthWithSpare") + " m\nGewicht mit Reserve: " +
                                 column("WeightWithSpare") + " kg\n"),
                    std::string::npos)
              << one.out;
        }
        EXPECT_EQ(one.out.find("Kosten: ") != std::string::npos, !column("Cost").empty());
        if (!column("Cost").empty()) {
          EXPECT_NE(one.out.find("\nKosten: " + column("Cost") + "\n"), std::string::npos);
        }
      } else {
        EXPECT_EQ(column("Status"), "error");
        EXPECT_EQ(column("RingCount") + column("Length") + column("Weight"), "");
        EXPECT_EQ(one.exit_code, 1);
        // The fit needs the ring sizes alone: it stays.
        auto shown = [](const std::string& ratio) { return ratio.empty() ? std::string("–") : ratio; };
        std::string ratio = shown(column("AspectRatio"));
        if (Has(args, "--dragonscale")) ratio += " / " + shown(column("AspectRatio2"));
        EXPECT_EQ(one.out, "Verhältnis Innen-Ø/Draht: " + ratio + "\nPassform: " + column("FitText") + "\n");
        const std::string first = "ringwerk-estimate: " + platform::ErrorBoxText(column("Message")) + "\n";
        EXPECT_EQ(one.err.substr(0, first.size()), first);
      }

      // The JSON row is the single estimate's document, member for member.
      const Outcome one_json = RunCommand(Plus(single, {"--format", "json"}));
      EXPECT_EQ(one_json.exit_code, column("Status") == "ok" ? 0 : 1) << one_json.err;
      EXPECT_EQ(testing_support::ExactJson::parse(one_json.out)["estimate"], rows[i]);
    }
  }
}

// Hostile option values in every mode: what the exit status is and what is
// still written. A usage error writes nothing anywhere; anything else writes
// the whole document, every row, and each figure that cannot be formed says
// why in its own line or cell.
TEST(Command, HostileValuesLoseNothing) {
  struct Case {
    std::vector<std::string> args;
    int single;              // exit status of single mode, text and JSON
    std::string single_out;  // single mode's text output, whole
    int compare;             // exit status of compare, every format
    std::string said;        // in every output (the usage error: on standard error)
  };
  const std::string three = "Ringanzahl: 22353\nDrahtlänge: 1657,00 m\nGewicht: 13,360 kg\n";
  const std::string usage;  // nothing on standard output
  const Case cases[] = {
      // --gamma2 weighs the second ring set of Dragonscale only
      {{"--dragonscale", "--gamma2", "x"}, 1, "", 0, "'x' is not a valid floating point value"},
      {{"--gamma2", "x"}, 0, three, 0, "22353"},
      // a cost beyond the extended range, and spare rings beyond 64 bits
      {{"--price-per-kg", "1E4932"}, 1, three + "Kosten: Floating point overflow\n", 0, "Floating point overflow"},
      {{"--di", "0,000001", "--dd", "0,000001", "--spare", "1000", "--price-per-ring", "1"},
       1,
       "Ringanzahl: 1638030604676108832\nDrahtlänge: 2,058E10 m\nGewicht: 0,000 kg\n"
       "Reserveringe (1000 %): Invalid floating point operation\n"
       "Ringanzahl mit Reserve: Invalid floating point operation\n"
       "Drahtlänge mit Reserve: Invalid floating point operation\n"
       "Gewicht mit Reserve: Invalid floating point operation\n"
       "Kosten: Invalid floating point operation\n",
       0, "1638030604676108832"},
      // a text typed for the other separator fails every row, and says so
      {{"--separator", ".", "--dd", "1,8"}, 1, "", 0, "'1,8' is not a valid floating point value"},
      // prices are checked like the spare share
      {{"--price-per-kg", "-1"}, 2, usage, 2, "--price-per-kg '-1' is not a price of 0 or more"},
      {{"--price-per-ring", ","}, 2, usage, 2, "--price-per-ring ',' is not a price of 0 or more"},
      {{"--price-per-ring", ",E5"}, 2, usage, 2, "--price-per-ring ',E5' is not a price of 0 or more"},
      {{"--price-per-kg", "inf"}, 2, usage, 2, "--price-per-kg 'inf' is not a price of 0 or more"},
      {{"--price-per-kg", "1E5000"}, 2, usage, 2, "--price-per-kg '1E5000' is not a price of 0 or more"},
      {{"--spare", "10%"}, 2, usage, 2, "; write it without the % sign"},
      // of a repeated option the last one wins, whichever it is
      {{"--gauge", "bad", "--gauge", "0swg", "--di", "40"}, 0, "", 0, "1375"},
      {{"--gauge", "0swg", "--gauge", "bad"}, 2, usage, 2, "unknown gauge 'bad'"},
      {{"--weave", "9in1", "--weave", "4in1"}, 0, three, 0, "22353"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> args = WithComma(c.args);
    std::string trace;
    for (const std::string& a : args) trace += a + " ";
    SCOPED_TRACE(trace);
    const std::vector<std::pair<std::vector<std::string>, int>> modes = {
        {args, c.single},
        {Plus(args, {"--format", "json"}), c.single},
        {Plus({"compare"}, args), c.compare},
        {Plus({"compare", "--format", "tsv"}, args), c.compare},
        {Plus({"compare", "--format", "json"}, args), c.compare},
    };
    for (std::size_t m = 0; m < modes.size(); ++m) {
      SCOPED_TRACE(m);
      const Outcome r = RunCommand(modes[m].first);
      EXPECT_EQ(r.exit_code, modes[m].second) << r.err;
      if (modes[m].second == 2) {
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        continue;
      }
      if (m == 0 && !c.single_out.empty()) {
        EXPECT_EQ(r.out, c.single_out);
      }
      if (m == 0 && c.single != 0) continue;  // the message went to standard error
      EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
      if (Has(modes[m].first, "json")) {
        EXPECT_TRUE(nlohmann::json::accept(r.out)) << r.out;
      }
    }
  }
}

TEST(Command, MaterialRowsAreTheSingleEstimates) {
  for (const std::vector<std::string>& choice :
       {std::vector<std::string>{"--weave", "8in1", "--kings"}, std::vector<std::string>{"--dragonscale"}}) {
    const std::vector<std::string> args = WithComma(choice);
    const Outcome r = RunCommand(Plus({"compare", "--materials", "--format", "tsv"}, args));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 11u + 1 + 1 + kMaterials.size());
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(lines[12], "Material\tDensity\tStatus\tWeight\tMessage\tWeightWithSpare");
    for (std::size_t m = 0; m < kMaterials.size(); ++m) {
      const std::vector<std::string> f = SplitTabs(lines[13 + m]);
      ASSERT_EQ(f.size(), 6u);
      SCOPED_TRACE(f[0]);
      EXPECT_EQ(f[0], kMaterials[m].Name);
      std::vector<std::string> single = Plus(args, {"--material", f[0]});
      if (Has(args, "--dragonscale")) single = Plus(single, {"--material2", f[0]});
      const Outcome one = RunCommand(single);
      ASSERT_EQ(one.exit_code, 0) << one.err;
      EXPECT_NE(one.out.find("\nGewicht: " + f[3] + " kg\n"), std::string::npos) << one.out;
    }
  }
  // The table form: both tables, the second under its title.
  const Outcome table = RunCommand({"compare", "--materials", "--separator", ",", "--weave", "saracen"});
  EXPECT_EQ(table.exit_code, 0);
  EXPECT_NE(table.out.find("\n\nGewicht je Material: Sarazenisches M.\nMaterial "), std::string::npos) << table.out;
}

TEST(Command, GaugeSetsTheThicknessAndSaysSo) {
  // 16 AWG = 1.291 mm, 16 SWG = 1.626 mm: the same estimates as typing them.
  const Outcome gauge = RunCommand({"compare", "--separator", ",", "--gauge", "16awg", "--gauge2", "16SWG", "--dragonscale",
                             "--format", "tsv"});
  EXPECT_EQ(gauge.exit_code, 0);
  EXPECT_EQ(gauge.err,
            "ringwerk-estimate: Drahtstärke von Ringsatz 1: 16 AWG = 1,291 mm\n"
            "ringwerk-estimate: Drahtstärke von Ringsatz 2: 16 SWG = 1,626 mm\n");
  const Outcome typed = RunCommand({"compare", "--separator", ",", "--dd", "1,291", "--dd2", "1,626", "--dragonscale",
                             "--format", "tsv"});
  EXPECT_EQ(gauge.out, typed.out);
  const Outcome point = RunCommand({"--separator", ".", "--gauge", "14swg", "--dd2", "1.2", "--gamma", "7.92"});
  EXPECT_EQ(point.exit_code, 0) << point.err;
  EXPECT_EQ(point.err, "ringwerk-estimate: Drahtstärke von Ringsatz 1: 14 SWG = 2.032 mm\n");
}

TEST(Command, SingleModeKeepsItsThreeLines) {
  // A gauge alone changes a field, not the output's form.
  const Outcome r = RunCommand({"--separator", ",", "--gauge", "36awg", "--di", "1"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Lines(r.out).size(), 3u);
  EXPECT_EQ(r.out.rfind("Ringanzahl: ", 0), 0u);
  const Outcome plain = RunCommand({"--separator", ",", "--dd", "0,127", "--di", "1"});
  EXPECT_EQ(r.out, plain.out);
}

TEST(Command, SpareShareEchoedAsTheNumberItIs) {
  // However many leading zeros were typed.
  const std::string zeros(5000, '0');
  const Outcome single = RunCommand({"--separator", ",", "--spare", zeros + "10,50"});
  EXPECT_EQ(single.exit_code, 0) << single.err;
  EXPECT_NE(single.out.find("\nReserveringe (10,5 %): 2348\n"), std::string::npos) << single.out;  // 2347.065
  const Outcome table = RunCommand({"compare", "--separator", ",", "--spare", "0010"});
  EXPECT_EQ(table.exit_code, 0) << table.err;
  EXPECT_NE(table.out.find("  Reserveringe (10 %)  "), std::string::npos) << table.out;
}

TEST(Command, CompareEscapesAsTheBatchDoes) {
  // The same unreadable text, answered by the batch and by compare's TSV.
  const std::string text = "a\\b\x01\x7f\x1b[0m\r";
  const std::string table = testing_support::UniquePath("rows");
  std::ofstream(table, std::ios::binary)
      << testing_support::kBatchHeaderLine
      << "80\t20\t10\t2\t80\t0\t" << text << "\t7,92\t10\t1,8\t6\t1,2\t4in1\t0\t0\t7,92\n";
  const Outcome batch = testing_support::RunEstimateCommand({"--batch", "--separator", ","}, table);
  std::remove(table.c_str());
  ASSERT_EQ(batch.exit_code, 0) << batch.err;
  ASSERT_EQ(batch.out.rfind("error\t", 0), 0u) << batch.out;
  const std::string message = batch.out.substr(6, batch.out.size() - 7);
  EXPECT_EQ(message, "'a\\\\b\\x01\\x7f\\x1b[0m\\r' is not a valid floating point value");
  const Outcome tsv = RunCommand({"compare", "--separator", ",", "--format", "tsv", "--al", text});
  ASSERT_EQ(tsv.exit_code, 0) << tsv.err;
  const std::vector<std::string> lines = Lines(tsv.out);
  ASSERT_EQ(lines.size(), 11u);
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(SplitTabs(lines[i])[6], message);
}

TEST(Command, HelpDescriptionsStartInOneColumn) {
  const Outcome help = RunCommand({"--help"});
  ASSERT_EQ(help.exit_code, 0);
  std::size_t column = 0;
  bool in_options = false;
  for (const std::string& line : Lines(help.out)) {
    if (line.rfind("  --", 0) == 0) {
      in_options = true;
    } else if (!in_options || line.rfind("   ", 0) != 0) {
      in_options = false;
      continue;
    }
    SCOPED_TRACE(line);
    // The description starts after the first run of two or more blanks
    // (a continuation line: after its indent).
    const std::size_t gap = line.find("  ", 2);
    const std::size_t start = line.rfind("  --", 0) == 0 ? line.find_first_not_of(' ', gap) : line.find_first_not_of(' ');
    if (column == 0) column = start;
    EXPECT_EQ(start, column);
  }
  EXPECT_GT(column, 0u);
}

TEST(Command, HelpNamesTheColumnsInTheirOrder) {
  // The same names, in the same order, as the header lines of the
  // tab-separated values; and the verdict keys of the Fit column.
  const Outcome help = RunCommand({"--help"});
  ASSERT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("tsv writes the columns\n"
                          "  Weave Kings Status RingCount Length Weight Message AspectRatio\n"
                          "  AspectRatio2 Fit FitText SparePercent Spare RingCountWithSpare\n"
                          "  LengthWithSpare WeightWithSpare Cost\n"
                          "(Status ok or error; Fit too_tight, tight, fits, no_known_limit or\n"
                          "undefined), and after an empty line the --materials table with the columns\n"
                          "  Material Density Status Weight Message WeightWithSpare\n"
                          "escaped as the batch's answers."),
            std::string::npos)
      << help.out;
}

TEST(Command, UsageErrors) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--batch", "--check"}, "option '--check' cannot be used with --batch"},
      {{"--materials"}, "option '--materials' needs compare"},
      {{"--format", "tsv"}, "--format tsv needs compare"},
      {{"--format", "xml"}, "unknown format 'xml' (expected text, tsv or json)"},
      {{"compare", "--batch"}, "--batch cannot be used with compare"},
      {{"--batch", "--spare", "5"}, "option '--spare' cannot be used with --batch"},
      {{"compare", "compare"}, "unexpected argument 'compare'"},
      {{"--separator", ",", "compare"}, "'compare' must come first, before every option"},
      {{"--gauge", "16"}, "unknown gauge '16' (expected 0 to 50 followed by awg or swg, e.g. 16swg)"},
      {{"--gauge", "16awg", "--dd", "2"}, "options '--gauge' and '--dd' both set the wire thickness"},
      {{"compare", "--dd2=1", "--gauge2=0swg"}, "options '--gauge2' and '--dd2' both set the wire thickness"},
      {{"--separator", ",", "--spare", "2.5"},
       "--spare '2.5' is not a percentage from 0 to 1000 with at most four decimals (the decimal separator in "
       "force is ',')"},
      {{"--spare", "-1"}, "--spare '-1' is not a percentage from 0 to 1000 with at most four decimals (the "
                          "decimal separator in force is ',')"},
      {{"compare", "--price-per-kg", "x"},
       "--price-per-kg 'x' is not a price of 0 or more (the decimal separator in force is ',')"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(args.front());
    const Outcome r = RunCommand(args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ringwerk-estimate: " + message + "\nTry 'ringwerk-estimate --help'.\n");
  }
}

}  // namespace
}  // namespace ringwerk::planning
