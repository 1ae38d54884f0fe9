#include "planning/plan.h"

#include <limits>

#include "estimate/number_write.h"
#include "estimate/utf8.h"
#include "materials/materials.h"
#include "planning/money_text.h"

namespace ringwerk::planning {

using namespace step;

namespace {

// Lengths and weights come from the estimate's own steps, so that spare
// rings are weighed exactly as the estimate weighs the rest.
TAmounts AmountsFor(const TMeasures& m, const TEstimateInput& in, std::int64_t count1, std::int64_t count2,
                    char32_t sep) {
  TAmounts a;
  a.Count1 = count1;
  a.Count2 = in.Dragonscale ? count2 : 0;
  a.Length1 = WireLength(m.Di, m.Dd, count1);
  if (in.Dragonscale) a.Length2 = WireLength(m.Di2, m.Dd2, count2);
  const Extended weight1 = WireWeight(m.Dd, a.Length1, m.Gamma);
  const Extended weight2 = in.Dragonscale ? WireWeight(m.Dd2, a.Length2, in.Gamma2) : 0;
  if (in.Dragonscale) {
    a.RingCountText = FormatCount(a.Count1) + " + " + FormatCount(a.Count2);
    a.LengthText = FormatFixed(a.Length1, 2, sep) + " " + FormatFixed(a.Length2, 2, sep);
    a.Weight = Add(weight1, weight2);
  } else {
    a.RingCountText = FormatCount(a.Count1);
    a.LengthText = FormatFixed(a.Length1, 2, sep);
    a.Weight = weight1;
  }
  a.WeightText = FormatFixed(a.Weight, 3, sep);
  return a;
}

// The estimate's own figures and texts.
TAmounts AmountsOf(const TEstimateRecord& r, const TEstimateInput& in) {
  TAmounts a;
  a.Count1 = r.Count1;
  a.Count2 = in.Dragonscale ? r.Count2 : 0;
  a.Length1 = r.Length1;
  a.Length2 = r.Length2;
  a.Weight = r.Weight;
  a.RingCountText = r.Texts.RingCountText;
  a.LengthText = r.Texts.LengthText;
  a.WeightText = r.Texts.WeightText;
  return a;
}

std::int64_t CheckedCount(__int128 v) {
  if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
    throw MathError(MathFault::InvalidOperation);
  return static_cast<std::int64_t>(v);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int kSpareDecimals = 4;
constexpr std::int64_t kTenThousand = 10000;

}  // namespace

std::optional<TSparePercent> ParseSparePercent(std::string_view text, char32_t separator) {
  std::string sep;
  AppendUtf8(sep, separator);
  std::size_t i = 0;
  std::int64_t whole = 0;
  std::size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
    whole = whole * 10 + (text[i] - '0');
    if (whole > kLargestSparePercent) return std::nullopt;  // also keeps `whole` small
  }
  std::int64_t fraction = 0;
  int decimals = 0;
  if (text.substr(i, sep.size()) == sep) {
    for (i += sep.size(); i < text.size() && IsDigit(text[i]); ++i, ++digits) {
      if (++decimals > kSpareDecimals) return std::nullopt;
      fraction = fraction * 10 + (text[i] - '0');
    }
  }
  if (i != text.size() || digits == 0) return std::nullopt;
  for (int d = decimals; d < kSpareDecimals; ++d) fraction *= 10;
  const std::int64_t value = whole * kTenThousand + fraction;
  if (value > kLargestSparePercent * kTenThousand) return std::nullopt;
  std::string shown = std::to_string(value / kTenThousand);
  if (std::int64_t rest = value % kTenThousand; rest != 0) {
    int places = kSpareDecimals;
    for (; rest % 10 == 0; rest /= 10) --places;
    std::string digits = std::to_string(rest);
    shown += sep + std::string(static_cast<std::size_t>(places) - digits.size(), '0') + digits;
  }
  return TSparePercent{std::move(shown), value};
}

std::int64_t SpareRings(std::int64_t count, const TSparePercent& percent) {
  // |count| < 2^63 and the share <= 10^7, so the product needs at most 87 bits.
  const __int128 product = static_cast<__int128>(count) * percent.TenThousandths;
  constexpr __int128 kWhole = 100 * kTenThousand;
  __int128 spare = product / kWhole;  // truncated toward zero
  if (product % kWhole != 0 && product > 0) ++spare;
  return CheckedCount(spare);
}

const std::string& TPlanRow::FirstMessage() const {
  return !Message.empty() ? Message : !SpareMessage.empty() ? SpareMessage : CostMessage;
}

TPlanRow PlanEstimate(const TEstimateInput& in, const TPlanOptions& options, char32_t sep) {
  TPlanRow row;
  row.Input = in;
  if (in.Dragonscale && !options.Gamma2Message.empty()) {
    row.Message = options.Gamma2Message;
    row.UnreadableText = true;
    return row;
  }
  TEstimateRecord record;
  EstimateFailure failure;
  if (!TryRunEstimate(in, record, sep, failure)) {
    row.Message = std::move(failure.message);
    row.UnreadableText = failure.kind == EstimateFailure::Kind::Conversion;
    return row;
  }
  row.Ok = true;
  row.Result = record.Texts;
  row.Amounts = AmountsOf(record, in);
  row.Fit = CheckFit(in, record.Rings, sep);

  const bool priced = options.PricePerKg || options.PricePerRing;
  std::int64_t count1 = 0, count2 = 0;
  try {
    const TSparePercent none;
    row.Spare = SpareRings(row.Amounts.Count1, options.Spare ? *options.Spare : none);
    count1 = CheckedCount(static_cast<__int128>(row.Amounts.Count1) + row.Spare);
    count2 = in.Dragonscale ? CheckedCount(static_cast<__int128>(row.Amounts.Count2) + row.Spare) : 0;
    row.WithSpare = AmountsFor(record.Measures, in, count1, count2, sep);
    row.SpareText = FormatCount(row.Spare);
    if (in.Dragonscale) row.SpareText += " + " + row.SpareText;
  } catch (const EstimateError& e) {
    // Without the spare figures there is nothing to price either.
    row.Spare = 0;
    row.WithSpare = {};
    row.SpareMessage = e.what();
    if (priced) row.CostMessage = row.SpareMessage;
    return row;
  }

  if (priced) {
    try {
      // What is bought: the rings with their spares, of both ring sets.
      Extended cost = 0;
      if (options.PricePerKg) cost = Mul(row.WithSpare.Weight, *options.PricePerKg);
      if (options.PricePerRing) {
        Extended rings = static_cast<Extended>(count1);
        if (in.Dragonscale) rings = Add(rings, static_cast<Extended>(count2));
        const Extended per_ring = Mul(rings, *options.PricePerRing);
        cost = options.PricePerKg ? Add(cost, per_ring) : per_ring;
      }
      row.CostText = FormatMoney(cost, sep);
      row.Cost = cost;
    } catch (const EstimateError& e) {
      row.CostMessage = e.what();
    }
  }
  return row;
}

std::vector<TPlanRow> CompareWeaves(const TEstimateInput& input, const TPlanOptions& options, char32_t sep) {
  std::vector<TPlanRow> rows;
  for (const TWeaveRow& weave : kWeaves) {
    for (bool kings : {false, true}) {
      TEstimateInput in = input;
      in.Weave = weave.value;
      in.Kings = kings;
      rows.push_back(PlanEstimate(in, options, sep));
    }
  }
  return rows;
}

std::vector<TPlanRow> CompareMaterials(const TEstimateInput& input, const TPlanOptions& options, char32_t sep) {
  std::vector<TPlanRow> rows;
  for (const TMaterial& material : Materials) {
    TEstimateInput in = input;
    in.txtGamma = DensityFieldText(material.Name, sep);
    if (in.Dragonscale) in.Gamma2 = material.Density;
    rows.push_back(PlanEstimate(in, options, sep));
    rows.back().Material = material.Name;
  }
  return rows;
}

}  // namespace ringwerk::planning
