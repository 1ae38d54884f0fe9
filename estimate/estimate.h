#pragma once
// The estimate of a mail shirt with two sleeves: from the twelve field texts,
// the weave and its variants to the ring count, wire length and weight that
// the window shows. No user interface here: it runs on plain inputs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "estimate/extended.h"
#include "estimate/input.h"

namespace ringwerk {

// The converted quantities: lengths in metres, Gamma in g/cm3.
struct TMeasures {
  Extended Di, Di2, Dd, Dd2, Gamma, AL, TL, TLp, BU, AU, BUp, AUp;
};

// The four ring fields as read, in mm, before any conversion: what the fit
// of the rings is judged on (planning/fit.h).
struct TRingSizes {
  Extended Di = 0, Dd = 0, Di2 = 0, Dd2 = 0;
};

// What the result boxes show: RunEstimate overwrites these in a fixed order,
// so after a late failure the members it reached are new and the rest old.
struct TEstimateResult {
  std::string RingCountText;
  std::string LengthText;
  std::string WeightText;
};

// Everything one estimate computed, for a caller that builds on it (the
// planning of spare rings, cost and fit), so that nothing is computed twice.
// Written only when the estimate succeeds.
struct TEstimateRecord {
  TMeasures Measures{};
  Extended Area = 0;
  std::int64_t Count1 = 0, Count2 = 0;  // Count2 under Dragonscale only: both merged
  Extended Length1 = 0, Length2 = 0;    // m; Length2 under Dragonscale only
  Extended Weight = 0;                  // kg, both ring sets together
  TEstimateResult Texts;
};

// The same texts in fixed storage inside the object, for a caller that
// copies them on at once (a batch writing many rows): no string is touched.
// The longest text is two numbers and a separator, " + " or " ".
struct TResultText {
  static constexpr std::size_t kCapacity = 2 * 32 + 3;
  char Text[kCapacity] = {};  // all of it may be copied on: never uninitialised
  std::size_t Size = 0;
  std::string_view view() const { return {Text, Size}; }
};
struct TEstimateTexts {
  TResultText RingCountText;
  TResultText LengthText;
  TResultText WeightText;
};

// Reads the twelve texts (ring sizes first, then density, then the body
// measures); the first unreadable one throws ConversionError. CoveredArea and
// CountRings throw MathError on the first fault.
TMeasures ConvertInputs(const TEstimateInput& input, char32_t separator);

// The surface of a torso and two sleeves, m2.
Extended CoveredArea(const TMeasures& m);

// Rings of one ring set. Counts are 64-bit so that huge estimates are shown
// exactly rather than wrapped.
std::int64_t CountRings(TWeave weave, bool kings, Extended di, Extended dd, Extended area);

// The count of CountRings before its rounding.
Extended RingCountValue(TWeave weave, bool kings, Extended di, Extended dd, Extended area);

// The wire `count` rings take: (di + dd) * 2pi * count, m.
Extended WireLength(Extended di, Extended dd, std::int64_t count);

// What `length` metres of wire weigh: dd * dd * (length * pi) * density * 100, kg.
Extended WireWeight(Extended dd, Extended length, Extended density);

// The count both Dragonscale ring sets take: (a + b + 1) / 2, truncated
// toward zero. Never overflows.
std::int64_t MergeRingCounts(std::int64_t count1, std::int64_t count2);

// The whole estimate. Throws ConversionError or MathError; on failure the
// members of `result` not yet overwritten keep their values.
void RunEstimate(const TEstimateInput& input, TEstimateResult& result, char32_t separator);

// A failed estimate as a value: what RunEstimate would have thrown.
struct TEstimateFailure {
  enum class TKind { Conversion, Math };
  TKind Kind = TKind::Conversion;
  TMathFault Fault = TMathFault::InvalidOperation;  // the fault of TKind::Math
  std::string Message;  // the what() of the ConversionError or MathError
};

// Like RunEstimate, but reports a failure by value: returns false on failure,
// with `result` written exactly as RunEstimate would have left it. For many
// estimates in a row, reuse `result` and `failure`: their strings keep their
// capacity, so a run of estimates allocates nothing once they have grown.
// Throws only std::bad_alloc.
bool TryRunEstimate(const TEstimateInput& input, TEstimateResult& result, char32_t separator,
                    TEstimateFailure& failure);
// The same with everything computed; on failure `record` is unspecified.
bool TryRunEstimate(const TEstimateInput& input, TEstimateRecord& record, char32_t separator,
                    TEstimateFailure& failure);
// The same into fixed storage; on failure `texts` is left as `result` above
// would be.
bool TryRunEstimate(const TEstimateInputView& input, TEstimateTexts& texts, char32_t separator,
                    TEstimateFailure& failure);

}  // namespace ringwerk
