#include "planning/plan.h"

#include <limits>
#include <variant>

#include "estimate/number_read.h"
#include "estimate/number_write.h"
#include "materials/materials.h"

namespace ringwerk::planning {

using namespace step;

namespace {

// Lengths and weights come from the estimate's own steps, so that spare
// rings are weighed exactly as the estimate weighs the rest.
TAmounts AmountsFor(const TMeasures& m, const TEstimateInput& in, std::int64_t count1, std::int64_t count2) {
  // In the estimate's order, so that the first fault is the estimate's.
  TAmounts a;
  a.Count1 = count1;
  a.Length1 = WireLength(m.Di, m.Dd, count1);
  if (in.Dragonscale) {
    a.Count2 = count2;
    a.Length2 = WireLength(m.Di2, m.Dd2, count2);
  }
  a.Weight = WireWeight(m.Dd, a.Length1, m.Gamma);
  if (in.Dragonscale) a.Weight = Add(a.Weight, WireWeight(m.Dd2, a.Length2, in.Gamma2));
  return a;
}

std::int64_t CheckedCount(__int128 v) {
  if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
    throw TMathError(TMathFault::InvalidOperation);
  return static_cast<std::int64_t>(v);
}

// The four ring fields read as the estimate reads them. The fit depends on
// them alone, so it is judged even where the estimate fails; a size that
// cannot be read is none, and leaves its ring set without a verdict.
TRingSizes RingSizes(const TEstimateInput& in, const TSeparator& sep) {
  TRingSizes rings;
  for (auto [text, size] : {std::pair{&in.txtDi, &rings.Di}, std::pair{&in.txtDd, &rings.Dd},
                            std::pair{&in.txtDi2, &rings.Di2}, std::pair{&in.txtDd2, &rings.Dd2}}) {
    if (!TryReadNumber(*text, sep.Utf8(), *size)) *size = 0;
  }
  return rings;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int kSpareDecimals = 4;
constexpr std::int64_t kTenThousand = 10000;
// Beyond any exponent the number reader takes (it stops at 500).
constexpr std::int64_t kExponentBound = 100000;

}  // namespace

std::optional<TSparePercent> ParseSparePercent(std::string_view text, const TSeparator& separator) {
  // Every text the number reader takes, as every other number option: the
  // reader judges the form, and its parts are then read again exactly, in
  // integers. The reader rounds to binary, and 0,1 % must be one ring in a
  // thousand, not a hair more.
  TExtended unused = 0;
  if (!TryReadNumber(text, separator.Utf8(), unused)) return std::nullopt;
  const std::string_view sep = separator.Text();
  while (text.starts_with(' ')) text.remove_prefix(1);
  while (text.ends_with(' ')) text.remove_suffix(1);
  const bool negative = text.starts_with('-');
  if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
  // value = digits * 10^scale
  std::string digits;
  std::int64_t scale = 0;
  std::size_t i = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) digits += text[i];
  if (text.substr(i, sep.size()) == sep) {
    for (i += sep.size(); i < text.size() && IsDigit(text[i]); ++i, --scale) digits += text[i];
  }
  // A lone separator reads as 0, but no one means it as a share.
  if (digits.empty()) return std::nullopt;
  if (i < text.size()) {  // "e" or "E", a sign, digits: the reader bounds the exponent
    ++i;
    const bool exponent_negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::int64_t exponent = 0;
    for (; i < text.size() && IsDigit(text[i]) && exponent < kExponentBound; ++i)
      exponent = exponent * 10 + (text[i] - '0');
    scale += exponent_negative ? -exponent : exponent;
  }
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return TSparePercent{0};  // "-0" too: no negative share
  digits.erase(0, first);
  for (; digits.back() == '0'; ++scale) digits.pop_back();
  if (negative) return std::nullopt;
  // An integer count of ten-thousandths of one percent, at most 10^7.
  scale += kSpareDecimals;
  if (scale < 0 || static_cast<std::int64_t>(digits.size()) + scale > 8) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  for (; scale > 0; --scale) value *= 10;
  if (value > kLargestSparePercent * kTenThousand) return std::nullopt;
  return TSparePercent{value};
}

std::string FormatSparePercent(const TSparePercent& percent, const TSeparator& separator) {
  std::string shown = FormatCount(percent.TenThousandths / kTenThousand);
  if (std::int64_t rest = percent.TenThousandths % kTenThousand; rest != 0) {
    int places = kSpareDecimals;
    for (; rest % 10 == 0; rest /= 10) --places;
    const std::string digits = FormatCount(rest);
    shown += separator.Text();
    shown.append(static_cast<std::size_t>(places) - digits.size(), '0');
    shown += digits;
  }
  return shown;
}

std::int64_t SpareRings(std::int64_t count, const TSparePercent& percent) {
  // |count| < 2^63 and the share <= 10^7, so the product needs at most 87 bits.
  const __int128 product = static_cast<__int128>(count) * percent.TenThousandths;
  constexpr __int128 kWhole = 100 * kTenThousand;
  __int128 spare = product / kWhole;  // truncated toward zero
  if (product % kWhole != 0 && product > 0) ++spare;
  return CheckedCount(spare);
}

TExactDecimal Cost(const TAmounts& a, bool dragonscale, const TPlanOptions& options) {
  // Formed exactly and rounded only where it is written, so that a price of
  // 0,005 on 22353 rings is 111,765 and shows as 111,77.
  TExactDecimal cost;
  if (options.PricePerKg) cost = Times(ExactDecimal(a.Weight), *options.PricePerKg);
  if (options.PricePerRing) {
    TExactDecimal rings = IntegerDecimal(a.Count1);
    if (dragonscale) rings = Plus(rings, IntegerDecimal(a.Count2));
    cost = Plus(cost, Times(rings, *options.PricePerRing));
  }
  static const TExactDecimal kLargest = ExactDecimal(std::numeric_limits<TExtended>::max());
  if (MagnitudeAbove(cost, kLargest)) throw TMathError(TMathFault::Overflow);
  return cost;
}

const std::string& TPlanRow::FirstMessage() const {
  return !Message.empty() ? Message : !SpareMessage.empty() ? SpareMessage : CostMessage;
}

TPlanRow PlanEstimate(const TEstimateInput& in, const TPlanOptions& options, const TSeparator& sep) {
  TPlanRow row;
  row.Input = in;
  row.Fit = CheckFit(in, RingSizes(in, sep), sep);
  if (in.Dragonscale && !options.Gamma2Message.empty()) {
    row.Message = options.Gamma2Message;
    row.UnreadableText = true;
    return row;
  }
  const TEstimateOutcome outcome = Estimate(ViewOf(in), sep.CodePoint());
  if (const auto* failure = std::get_if<TEstimateFailure>(&outcome)) {
    AssignFailureMessage(row.Message, *failure);
    row.UnreadableText = failure->Kind == TEstimateFailure::TKind::Conversion;
    return row;
  }
  row.Estimate = std::get<TEstimateRecord>(outcome);
  row.Ok = true;

  const bool priced = options.PricePerKg || options.PricePerRing;
  try {
    row.Spare = options.Spare ? SpareRings(row.Estimate.Amounts.Count1, *options.Spare) : 0;
    const std::int64_t count1 = CheckedCount(static_cast<__int128>(row.Estimate.Amounts.Count1) + row.Spare);
    const std::int64_t count2 =
        in.Dragonscale ? CheckedCount(static_cast<__int128>(row.Estimate.Amounts.Count2) + row.Spare) : 0;
    row.WithSpare = AmountsFor(row.Estimate.Measures, in, count1, count2);
  } catch (const TEstimateError& e) {
    // Without the spare figures there is nothing to price either.
    row.Spare = 0;
    row.WithSpare = {};
    row.SpareMessage = e.what();
    if (priced) row.CostMessage = row.SpareMessage;
    return row;
  }

  if (priced) {
    try {
      row.Cost = Cost(row.WithSpare, in.Dragonscale, options);
    } catch (const TEstimateError& e) {
      row.CostMessage = e.what();
    }
  }
  return row;
}

std::vector<TPlanRow> CompareWeaves(const TEstimateInput& input, const TPlanOptions& options, const TSeparator& sep) {
  std::vector<TPlanRow> rows;
  for (const TWeaveRow& weave : kWeaves) {
    for (bool kings : {false, true}) {
      TEstimateInput in = input;
      in.Weave = weave.Value;
      in.Kings = kings;
      rows.push_back(PlanEstimate(in, options, sep));
    }
  }
  return rows;
}

std::vector<TPlanRow> CompareMaterials(const TEstimateInput& input, const TPlanOptions& options,
                                       const TSeparator& sep) {
  // The second density of a row is its material's: one given that could
  // not be read has no part in it.
  TPlanOptions own = options;
  own.Gamma2Message.clear();
  std::vector<TPlanRow> rows;
  for (const TMaterial& material : kMaterials) {
    TEstimateInput in = input;
    in.txtGamma = DensityFieldText(material.Name, sep.CodePoint());
    if (in.Dragonscale) in.Gamma2 = material.Density;
    rows.push_back(PlanEstimate(in, own, sep));
    rows.back().Material = material.Name;
  }
  return rows;
}

}  // namespace ringwerk::planning
