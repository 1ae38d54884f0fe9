#pragma once
// Planning a shirt: the estimate of one choice with spare rings, cost and
// the fit check, and the same for every weave or every material so that the
// choices can be set side by side.
//
// Each row is built on the one record its estimate computed: its texts are
// formed from those values as the window and the single estimate form them
// (AmountTexts), and the plain values beside them (for JSON, spare rings,
// cost and fit) are the very values behind those texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/estimate.h"
#include "estimate/separator.h"
#include "planning/exact_decimal.h"
#include "planning/fit.h"

namespace ringwerk::planning {

// A share of spare rings in percent, kept exactly: `TenThousandths` of one
// percent, so "2,5" is 25000.
struct TSparePercent {
  std::int64_t TenThousandths = 0;
};

inline constexpr std::int64_t kLargestSparePercent = 1000;

// A percentage from 0 to 1000 with at most four decimals, in every form the
// number reader takes (estimate/number_read.h: blanks around, a sign, an
// exponent), but with a digit before any exponent, and not negative:
//   "2,5", " 5", "+5", "2,5E1" (25), "-0" (0) -> taken
//   "-1", ",", "5 %", "1E-5", "1001"          -> nothing
std::optional<TSparePercent> ParseSparePercent(std::string_view text, const TSeparator& separator);

// The share written back with the separator in force, without leading zeros
// or trailing decimal zeros, whatever was typed: "0010" is "10", "2,50" is
// "2,5".
std::string FormatSparePercent(const TSparePercent& percent, const TSeparator& separator);

// The spare rings for `count` rings: count x percent / 100, rounded up
// (toward plus infinity), exact in integers. A result beyond the 64-bit
// count range is an invalid operation, like every count that does not fit.
std::int64_t SpareRings(std::int64_t count, const TSparePercent& percent);

struct TPlanOptions {
  std::optional<TSparePercent> Spare;     // nothing: no spare rings (0 %)
  // Currency-neutral, 0 or more, as typed: the number read at 18
  // significant digits (Decimal18), not its binary value.
  std::optional<TExactDecimal> PricePerKg;
  std::optional<TExactDecimal> PricePerRing;
  // Not empty when the second density could not be read: every Dragonscale
  // row fails with this message, the other rows do not use that density.
  std::string Gamma2Message;
};

// What `amounts` cost at the prices of `options`: the weight times the
// price per kg plus the rings of both ring sets times the price per ring,
// exact; 0 without a price. A cost beyond the extended range, like every
// number beyond it, is an overflow (TMathError).
TExactDecimal Cost(const TAmounts& amounts, bool dragonscale, const TPlanOptions& options);

// One planned choice. Each figure is kept once, as the value; its text is
// written where it is shown.
struct TPlanRow {
  TEstimateInput Input;
  std::string_view Material;  // the material of a material row; empty otherwise
  bool Ok = false;
  std::string Message;     // the failure's message; empty when Ok
  bool UnreadableText = false;  // Message is of a text that is not a number
  TEstimateRecord Estimate;  // what the estimate computed; empty unless Ok
  TFit Fit;  // of the ring sizes alone: judged in a failed row too
  // Spare rings per ring set (0 without --spare) and the amounts with them.
  std::int64_t Spare = 0;
  TAmounts WithSpare;
  // Not empty when the spare figures could not be formed (a count beyond
  // 64 bits): the fault's message, and the figures above are 0.
  std::string SpareMessage;
  // With any price: the cost, exact (the prices times the exact weight and
  // ring count, not yet rounded to the cent), or the message of the fault
  // that kept it from being formed.
  std::optional<TExactDecimal> Cost;
  std::string CostMessage;

  // The first message of the row, its spare figures and its cost; empty
  // when everything asked for was formed.
  const std::string& FirstMessage() const;
};

// The estimate of `input` with everything `options` asks for. A failure of
// the estimate makes the row an error row with that failure's message (and
// its fit, which needs only the ring sizes). Spare
// and cost figures that cannot be formed carry their own message, and the
// estimate's figures stay.
TPlanRow PlanEstimate(const TEstimateInput& input, const TPlanOptions& options, const TSeparator& separator);

// The ten choices of a comparison: 4 in 1, 6 in 1, 8 in 1, Saracen, Italian,
// each plain and then King's; everything else from `input`.
std::vector<TPlanRow> CompareWeaves(const TEstimateInput& input, const TPlanOptions& options,
                                    const TSeparator& separator);

// `input` once in each of the 26 materials, in the table's order: the
// density field as choosing the material writes it, and under Dragonscale
// the second ring set in the same material.
std::vector<TPlanRow> CompareMaterials(const TEstimateInput& input, const TPlanOptions& options,
                                       const TSeparator& separator);

}  // namespace ringwerk::planning
