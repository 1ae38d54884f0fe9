// Money from the prices as typed and the estimate's exact values, rounded
// once to the cent; and JSON numbers that are the exact values they report.
// The exact products are worked in the comments beside them.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "estimate/number_read.h"
#include "planning/money_text.h"
#include "planning/plan.h"
#include "tests/exact_json.h"
#include "tests/run_command.h"

namespace ringwerk::planning {
namespace {

using testing_support::ExactJson;
using testing_support::Outcome;

std::optional<TExactDecimal> Price(const char* typed) {
  if (typed == nullptr) return std::nullopt;
  return Decimal18(ReadNumber(typed, U','));
}

// Ties of half a cent, exact in decimal but not in binary (0,005 is
// 0.00499999... as an extended value), for each kind of price; and the
// amounts a hair below and above them.
TEST(Cost, HalfCentsAwayFromZeroForEveryKindOfPrice) {
  struct Case {
    std::int64_t count1, count2;
    TExtended weight;
    bool dragonscale;
    const char* per_kg;
    const char* per_ring;
    const char* cost;
  };
  const Case cases[] = {
      // per kg: 1 kg x 0.005 = 0.005; 3 x 0.005 = 0.015; 22353 x 0.005 = 111.765
      {0, 0, 1, false, "0,005", nullptr, "0,01"},
      {0, 0, 3, false, "0,005", nullptr, "0,02"},
      {0, 0, 22353, false, "0,005", nullptr, "111,77"},
      {0, 0, -1, false, "0,005", nullptr, "-0,01"},
      {0, 0, 1, false, "0,00499999999999999", nullptr, "0,00"},
      {0, 0, 1, false, "0,005000000000000001", nullptr, "0,01"},
      // per ring: 22353 x 0.005 = 111.765, 22353 x 0.015 = 335.295
      {22353, 0, 0, false, nullptr, "0,005", "111,77"},
      {22353, 0, 0, false, nullptr, "0,015", "335,30"},
      {22353, 0, 0, false, nullptr, "0,01499999999999999", "335,29"},
      {1, 0, 0, false, nullptr, "0,005", "0,01"},
      // both ring sets of Dragonscale: (1 + 2) x 0.005 = 0.015
      {1, 2, 0, true, nullptr, "0,005", "0,02"},
      // both prices: 0.5 kg x 0.003 + 1 ring x 0.0035 = 0.0015 + 0.0035
      {1, 0, 0.5L, false, "0,003", "0,0035", "0,01"},
      // 13 kg x 0.0005 + 22353 x 0.005 = 0.0065 + 111.765 = 111.7715
      {22353, 0, 13, false, "0,0005", "0,005", "111,77"},
      // 1 kg x 0.001 + 2 rings x 0.002 = 0.005
      {2, 0, 1, false, "0,001", "0,002", "0,01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.per_kg ? c.per_kg : "-") + " per kg, " + (c.per_ring ? c.per_ring : "-") +
                 " per ring");
    TAmounts a;
    a.Count1 = c.count1;
    a.Count2 = c.count2;
    a.Weight = c.weight;
    TPlanOptions o;
    o.PricePerKg = Price(c.per_kg);
    o.PricePerRing = Price(c.per_ring);
    EXPECT_EQ(FormatMoney(Cost(a, c.dragonscale, o), TSeparator(U',')), c.cost);
  }

  // Exactly the largest extended value is a cost; anything beyond it is not.
  TAmounts a;
  a.Weight = std::numeric_limits<TExtended>::max();
  TPlanOptions o;
  o.PricePerKg = Price("1");
  EXPECT_EQ(Cost(a, false, o), ExactDecimal(std::numeric_limits<TExtended>::max()));
  o.PricePerKg = Price("1,0000000000000001");
  EXPECT_THROW(Cost(a, false, o), TMathError);
}

Outcome RunCommand(const std::vector<std::string>& args) { return testing_support::RunEstimateCommand(args); }

// The defaults take 22353 rings of 4 in 1 and weigh 13.3603476... kg
// (0xd.5c3fbdf1aa10e7cp+0 exactly).
TEST(Cost, EveryModeShowsTheSameCent) {
  struct Case {
    std::vector<std::string> price;
    const char* cost;   // 4 in 1, plain
    const char* value;  // the exact product in JSON
  };
  const Case cases[] = {
      {{"--price-per-ring", "0,005"}, "111,77", "111.765"},
      {{"--price-per-ring", "0,015"}, "335,30", "335.295"},
      // 13.360347625255659328... x 10^15, every digit of the exact weight
      {{"--price-per-kg", "1e15"},
       "13360347625255659,33",
       "13360347625255659.3283082886358670293702743947505950927734375"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price[0] + " " + c.price[1]);
    std::vector<std::string> single = {"--separator", ","};
    single.insert(single.end(), c.price.begin(), c.price.end());
    const Outcome text = RunCommand(single);
    EXPECT_EQ(text.exit_code, 0) << text.err;
    EXPECT_NE(text.out.find("\nKosten: " + std::string(c.cost) + "\n"), std::string::npos) << text.out;

    single.insert(single.end(), {"--format", "json"});
    const Outcome json = RunCommand(single);
    EXPECT_EQ(json.exit_code, 0) << json.err;
    EXPECT_NE(json.out.find("\"text\": \"" + std::string(c.cost) + "\",\n      \"value\": " + c.value + ",\n"),
              std::string::npos)
        << json.out;

    std::vector<std::string> compare = {"compare", "--format", "tsv", "--separator", ","};
    compare.insert(compare.end(), c.price.begin(), c.price.end());
    const Outcome tsv = RunCommand(compare);
    EXPECT_EQ(tsv.exit_code, 0) << tsv.err;
    // The first row is 4 in 1, plain; its last column the cost.
    const std::size_t start = tsv.out.find('\n') + 1;
    const std::string row = tsv.out.substr(start, tsv.out.find('\n', start) - start);
    EXPECT_EQ(row.substr(row.rfind('\t') + 1), c.cost) << row;
  }
}

// Each JSON value, read at 80 bits, is the very value behind its text: the
// estimate's length and weight, the ratio, and the cost that rounds to the
// text shown.
TEST(JsonNumbers, ReadBackAt80Bits) {
  const Outcome r = RunCommand({"--separator", ",", "--check", "--price-per-kg", "1e15", "--format", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const ExactJson j = ExactJson::parse(r.out)["estimate"];
  EXPECT_EQ(j["length_m"]["value"].get<long double>(), 0xc.f292e2b2d1541c6p+7L);
  EXPECT_EQ(j["weight_kg"]["value"].get<long double>(), 0xd.5c3fbdf1aa10e7cp+0L);
  EXPECT_EQ(j["fit"]["aspect_ratio"]["value"].get<long double>(), ReadNumber("10", U',') / ReadNumber("1,8", U','));
  EXPECT_EQ(j["cost"]["text"], "13360347625255659,33");
  EXPECT_EQ(FormatMoney(ExactDecimal(j["cost"]["value"].get<long double>()), TSeparator(U',')), "13360347625255659,33");
  // The shortest text that reads back: 5.5555555555555555555, not the 64
  // digits of the binary value.
  EXPECT_NE(r.out.find("\"value\": 5.5555555555555555555\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace ringwerk::planning
