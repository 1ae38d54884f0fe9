#pragma once
// The estimate of a mail shirt with two sleeves: from the twelve field texts,
// the weave and its variants to the ring count, wire length and weight that
// the window shows. No user interface here: it runs on plain inputs.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "estimate/errors.h"
#include "estimate/extended.h"
#include "estimate/input.h"

namespace ringwerk {

// The converted quantities: lengths in metres, Gamma in g/cm3.
struct TMeasures {
  TExtended Di, Di2, Dd, Dd2, Gamma, AL, TL, TLp, BU, AU, BUp, AUp;
};

// The four ring fields as read, in mm, before any conversion: what the fit
// of the rings is judged on (planning/fit.h).
struct TRingSizes {
  TExtended Di = 0, Dd = 0, Di2 = 0, Dd2 = 0;
};

// Counts, wire lengths (m) and weight (kg) of a choice; the second ring
// set's under Dragonscale only, 0 otherwise.
struct TAmounts {
  std::int64_t Count1 = 0, Count2 = 0;  // under Dragonscale both merged, so equal
  TExtended Length1 = 0, Length2 = 0;
  TExtended Weight = 0;  // both ring sets together
};

// Everything one estimate computed, for a caller that builds on it (the
// planning of spare rings, cost and fit), so that nothing is computed twice.
struct TEstimateRecord {
  TMeasures Measures{};
  TExtended Area = 0;
  TAmounts Amounts;
};

// One text of a result box in fixed storage inside the object: a caller that
// copies texts on at once (a batch writing many rows) touches no string. The
// longest text is two numbers and a separator, " + " or " ".
struct TResultText {
  static constexpr std::size_t kCapacity = 2 * 32 + 3;
  char Text[kCapacity] = {};  // all of it may be copied on: never uninitialised
  std::size_t Size = 0;
  std::string_view View() const { return {Text, Size}; }
};

// The texts of the three result boxes.
struct TAmountTexts {
  TResultText RingCount;
  TResultText Length;
  TResultText Weight;
};

// The one place the amounts become the texts everything shows: the result
// boxes, single mode's lines, the comparison's cells and the batch's answers.
// Counts plain, lengths with two decimals, the weight with three (FormatFixed);
// under Dragonscale both ring sets, "41840 + 41840" and "3102,00 1893,00".
TAmountTexts AmountTexts(const TAmounts& amounts, bool dragonscale, char32_t separator);

// A failed estimate.
struct TEstimateFailure {
  enum class TKind { Conversion, Math };
  TKind Kind = TKind::Conversion;
  TMathFault Fault = TMathFault::InvalidOperation;  // of TKind::Math
  std::string_view Text;  // of TKind::Conversion: the unreadable text, a view of the input's
  // Only the late fault, the Dragonscale weight sum beyond the range, comes
  // after the counts and lengths were formed: they are here (Weight 0), and
  // the window shows them beside the old weight.
  std::optional<TAmounts> BeforeWeight;
};

// The message of `failure`, the what() of TConversionError or TMathError
// (estimate/errors.h), written into `out`, whose capacity it reuses.
void AssignFailureMessage(std::string& out, const TEstimateFailure& failure);

// The record of an estimate that succeeded, or its failure.
using TEstimateOutcome = std::variant<TEstimateRecord, TEstimateFailure>;

// The whole estimate: reads the twelve texts (the first unreadable one, in
// the order ring sizes, density, body measures, is the failure), then the
// area, the counts, the wire and the weight; the first arithmetic fault ends
// it. Allocates nothing and throws nothing.
TEstimateOutcome Estimate(const TEstimateInputView& input, char32_t separator);

// Reads the twelve texts (ring sizes first, then density, then the body
// measures); the first unreadable one throws TConversionError. CoveredArea and
// CountRings throw TMathError on the first fault.
TMeasures ConvertInputs(const TEstimateInput& input, char32_t separator);

// The surface of a torso and two sleeves, m2.
TExtended CoveredArea(const TMeasures& m);

// Rings of one ring set. Counts are 64-bit so that huge estimates are shown
// exactly rather than wrapped.
std::int64_t CountRings(TWeave weave, bool kings, TExtended di, TExtended dd, TExtended area);

// The count of CountRings before its rounding.
TExtended RingCountValue(TWeave weave, bool kings, TExtended di, TExtended dd, TExtended area);

// The wire `count` rings take: (di + dd) * 2pi * count, m.
TExtended WireLength(TExtended di, TExtended dd, std::int64_t count);

// What `length` metres of wire weigh: dd * dd * (length * pi) * density * 100, kg.
TExtended WireWeight(TExtended dd, TExtended length, TExtended density);

// The count both Dragonscale ring sets take: (a + b + 1) / 2, truncated
// toward zero. Never overflows.
std::int64_t MergeRingCounts(std::int64_t count1, std::int64_t count2);

}  // namespace ringwerk
