#include "planning/fit.h"

#include <cassert>
#include <cmath>
#include <iterator>

#include "estimate/number_write.h"
#include "planning/exact_decimal.h"

namespace ringwerk::planning {

namespace {

// A positive value is judged at the 18 significant digits every number of
// the program carries (Decimal18), so that two such values compare exactly.
// Precondition of each caller: value > 0 and finite; every caller has checked
// the sign, and a sum or quotient that overflowed has thrown.
bool Less(const TExactDecimal& a, const TExactDecimal& b) { return MagnitudeAbove(b, a); }

// The value cut off after `decimals` decimals, never in scientific form.
std::string Truncated(const TExactDecimal& d, int decimals, const TSeparator& sep) {
  // The place of the first digit: 0 for units, -1 for tenths.
  const long lead = d.Exponent + static_cast<long>(d.Digits.size()) - 1;
  std::string whole = "0";
  std::string fraction;
  if (lead >= 0) {
    const std::size_t n = static_cast<std::size_t>(lead) + 1;
    whole = n <= d.Digits.size() ? d.Digits.substr(0, n) : d.Digits + std::string(n - d.Digits.size(), '0');
    if (n < d.Digits.size()) fraction = d.Digits.substr(n);
  } else {
    fraction = std::string(static_cast<std::size_t>(-lead - 1), '0') + d.Digits;
  }
  fraction.resize(static_cast<std::size_t>(decimals), '0');
  whole += sep.Text();
  return whole + fraction;
}

// Two values with the relation between them as the verdict saw it. Cutting
// off keeps a <= b, so "≥" always reads true; "<" may need more decimals
// than two to show (8,404 < 8,405).
std::string Relation(std::string_view name_a, const TExactDecimal& a, std::string_view name_b, const TExactDecimal& b,
                     const TSeparator& sep) {
  const bool less = Less(a, b);
  std::string ta, tb;
  for (int decimals = 2;; ++decimals) {
    ta = Truncated(a, decimals, sep);
    tb = Truncated(b, decimals, sep);
    if (!less || ta != tb) break;
  }
  return std::string(name_a) + " " + ta + " mm " + (less ? "<" : "≥") + " " + std::string(name_b) + " " + tb +
         " mm";
}

// Inner diameter over wire thickness, cut off at two decimals at every
// size, or nothing when either is zero or negative, or when the division
// faults (absurd sizes).
void Ratio(TExtended di, TExtended dd, const TSeparator& sep, std::optional<TExtended>& value, std::string& text) {
  value.reset();
  text.clear();
  if (!(di > 0 && dd > 0)) return;
  try {
    const TExtended r = step::Div(di, dd);
    if (!(r > 0)) return;  // a quotient below the smallest denormal
    value = r;
    text = Truncated(Decimal18(r), 2, sep);
  } catch (const TEstimateError&) {
  }
}

// One rule's verdict and the numbers behind it (empty where it has none to
// give).
struct TJudgement {
  TVerdict Verdict = TVerdict::Undefined;
  std::string Reason;
};

TJudgement JudgeDragonscale(const TRingSizes& rings, const TSeparator& sep) {
  const TExtended di = rings.Di, dd = rings.Dd, di2 = rings.Di2, dd2 = rings.Dd2;
  if (!(di > 0 && dd > 0 && di2 > 0 && dd2 > 0)) return {};
  try {
    // The small ring must pass through the large one: its outer diameter
    // below the large ring's inner diameter.
    const TExactDecimal outer_small = Decimal18(step::Add(di2, step::Mul(2, dd2)));
    const TExactDecimal inner_large = Decimal18(di);
    // And the large ring's wire must pass through the small one, with room
    // for the neighbours: inner diameter at least three wire thicknesses.
    const TExactDecimal inner_small = Decimal18(di2);
    const TExactDecimal three_wires = Decimal18(step::Mul(3, dd));
    const bool passes = Less(outer_small, inner_large);
    const bool holds = !Less(inner_small, three_wires);
    return {passes && holds ? TVerdict::Fits : TVerdict::TooTight,
            Relation("Außen-Ø klein", outer_small, "Innen-Ø groß", inner_large, sep) + "; " +
                Relation("Innen-Ø klein", inner_small, "3 × Draht groß", three_wires, sep)};
  } catch (const TEstimateError&) {
    // Sizes so large that their sum overflows: nothing to judge.
    return {};
  }
}

// The weave's limit on the ratio of ring set 1. A King's variant packs more
// rings through each ring than its plain weave, so it is at least as tight:
// too tight or tight where the plain weave is; where the plain weave fits,
// nobody has said whether King's does.
TJudgement JudgeLimit(const TEstimateInput& in, const std::optional<TExtended>& ratio1, const TSeparator& sep) {
  const TFitLimit* limit = FindFitLimit(in.Weave);
  if (!ratio1) return {};
  if (!limit) return {TVerdict::NoKnownLimit, ""};
  const TExactDecimal ratio = Decimal18(*ratio1);
  const std::string as_plain = in.Kings ? " wie ohne Königsmuster" : "";
  if (Less(ratio, Decimal18(limit->Lowest)))
    return {TVerdict::TooTight, "unter " + FormatFixed(limit->Lowest, 2, sep.CodePoint()) + as_plain};
  if (limit->Recommended && Less(ratio, Decimal18(*limit->Recommended)))
    return {TVerdict::Tight, "unter " + FormatFixed(*limit->Recommended, 2, sep.CodePoint()) + as_plain};
  return {in.Kings ? TVerdict::NoKnownLimit : TVerdict::Fits, ""};
}

// How much a verdict holds a choice back: the tighter of two is the lower.
// A missing limit holds back nothing.
int Tightness(TVerdict v) {
  switch (v) {
    case TVerdict::TooTight: return 0;
    case TVerdict::Tight: return 1;
    case TVerdict::Fits: return 2;
    case TVerdict::NoKnownLimit: return 3;
    case TVerdict::Undefined: break;
  }
  return 4;
}

void SetVerdict(TFit& fit, TVerdict verdict, const std::string& reason) {
  fit.Verdict = verdict;
  fit.Text = std::string(VerdictRow(verdict).Word);
  if (!reason.empty()) fit.Text += " (" + reason + ")";
}

}  // namespace

const TFitLimit* FindFitLimit(TWeave weave) {
  for (const TFitLimit& l : kFitLimits) {
    if (l.Weave == weave) return &l;
  }
  return nullptr;
}

TFit CheckFit(const TEstimateInput& in, const TRingSizes& rings, const TSeparator& sep) {
  // Read numbers are finite; the checks below take any finite size.
  assert(std::isfinite(rings.Di) && std::isfinite(rings.Dd) && std::isfinite(rings.Di2) && std::isfinite(rings.Dd2));
  TFit fit;
  Ratio(rings.Di, rings.Dd, sep, fit.Ratio1, fit.RatioText1);
  const TJudgement weave = JudgeLimit(in, fit.Ratio1, sep);
  if (!in.Dragonscale) {
    SetVerdict(fit, weave.Verdict, weave.Reason);
    return fit;
  }
  // Dragonscale: the large rings (set 1) form the weave and meet its limit
  // as in the plain weave; the small ones must fit into them. The tighter
  // verdict is the verdict, and the reason names the rule that gave it (both
  // where they agree).
  Ratio(rings.Di2, rings.Dd2, sep, fit.Ratio2, fit.RatioText2);
  const TJudgement scale = JudgeDragonscale(rings, sep);
  if (weave.Verdict == TVerdict::Undefined || scale.Verdict == TVerdict::Undefined) {
    SetVerdict(fit, TVerdict::Undefined, "");
    return fit;
  }
  const TVerdict verdict = Tightness(weave.Verdict) <= Tightness(scale.Verdict) ? weave.Verdict : scale.Verdict;
  std::string reason;
  if (weave.Verdict == verdict && !weave.Reason.empty())
    reason = std::string(WeaveRow(in.Weave).Caption) + ", großer Ring: " + weave.Reason;
  if (scale.Verdict == verdict) reason += (reason.empty() ? "" : "; ") + std::string("Dragonscale: ") + scale.Reason;
  SetVerdict(fit, verdict, reason);
  return fit;
}

static_assert(
    [] {
      for (std::size_t i = 0; i < std::size(kVerdicts); ++i) {
        if (static_cast<std::size_t>(kVerdicts[i].Verdict) != i) return false;
      }
      return true;
    }(),
    "kVerdicts is in TVerdict's order");

const TVerdictRow& VerdictRow(TVerdict verdict) {
  const auto i = static_cast<std::size_t>(verdict);
  assert(i < std::size(kVerdicts));
  return kVerdicts[i];
}

}  // namespace ringwerk::planning
