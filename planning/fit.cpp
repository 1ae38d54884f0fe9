#include "planning/fit.h"

#include "estimate/number_read.h"
#include "estimate/number_write.h"

namespace ringwerk::planning {

namespace {

// The value as the user sees it: written with two decimals by the display
// rule and read back. Judging this value keeps the verdict in line with the
// text beside it.
struct TShown {
  std::string Text;
  Extended Value;
};

TShown Shown(Extended value, char32_t sep) {
  TShown s{FormatFixed(value, 2, sep), 0};
  s.Value = ReadNumber(s.Text, sep);
  return s;
}

// A field text in mm; the estimate has read it already, so it is a number.
Extended Field(const std::string& text, char32_t sep) { return ReadNumber(text, sep); }

// Inner diameter over wire thickness, or nothing when a step faults (a zero
// thickness, or absurd sizes).
void Ratio(const std::string& di_text, const std::string& dd_text, char32_t sep, std::optional<Extended>& value,
           std::string& text) {
  try {
    const TShown s = Shown(step::Div(Field(di_text, sep), Field(dd_text, sep)), sep);
    value = s.Value;
    text = s.Text;
  } catch (const EstimateError&) {
    value.reset();
    text.clear();
  }
}

std::string Relation(const TShown& a, bool holds, std::string_view when_holds, std::string_view otherwise,
                     const TShown& b) {
  return a.Text + " " + std::string(holds ? when_holds : otherwise) + " " + b.Text;
}

void JudgeDragonscale(const TEstimateInput& in, char32_t sep, TFit& fit) {
  try {
    const Extended di = Field(in.txtDi, sep);
    const Extended dd = Field(in.txtDd, sep);
    const Extended di2 = Field(in.txtDi2, sep);
    const Extended dd2 = Field(in.txtDd2, sep);
    // The small ring must pass through the large one: its outer diameter
    // below the large ring's inner diameter.
    const TShown outer_small = Shown(step::Add(di2, step::Mul(2, dd2)), sep);
    const TShown inner_large = Shown(di, sep);
    // And the large ring's wire must pass through the small one, with room
    // for the neighbours: inner diameter at least three wire thicknesses.
    const TShown inner_small = Shown(di2, sep);
    const TShown three_wires = Shown(step::Mul(3, dd), sep);
    const bool passes = outer_small.Value < inner_large.Value;
    const bool holds = inner_small.Value >= three_wires.Value;
    fit.Verdict = passes && holds ? TVerdict::Fits : TVerdict::TooTight;
    fit.Text = std::string(VerdictWord(fit.Verdict)) + " (" + Relation(outer_small, passes, "<", "≥", inner_large) +
               ", " + Relation(inner_small, holds, "≥", "<", three_wires) + ")";
  } catch (const EstimateError&) {
    fit.Verdict = TVerdict::Undefined;
    fit.Text = std::string(VerdictWord(fit.Verdict));
  }
}

void JudgeLimit(const TEstimateInput& in, char32_t sep, TFit& fit) {
  const TFitLimit* limit = FindFitLimit(in.Weave, in.Kings);
  if (!limit) {
    fit.Verdict = TVerdict::NoKnownLimit;
  } else if (!fit.Ratio1) {
    fit.Verdict = TVerdict::Undefined;
  } else if (*fit.Ratio1 < limit->Lowest) {
    fit.Verdict = TVerdict::TooTight;
    fit.Text = std::string(VerdictWord(fit.Verdict)) + " (unter " + FormatFixed(limit->Lowest, 2, sep) + ")";
    return;
  } else if (limit->Recommended && *fit.Ratio1 < *limit->Recommended) {
    fit.Verdict = TVerdict::Tight;
    fit.Text = std::string(VerdictWord(fit.Verdict)) + " (unter " + FormatFixed(*limit->Recommended, 2, sep) + ")";
    return;
  } else {
    fit.Verdict = TVerdict::Fits;
  }
  fit.Text = std::string(VerdictWord(fit.Verdict));
}

}  // namespace

const TFitLimit* FindFitLimit(TWeave weave, bool kings) {
  for (const TFitLimit& l : kFitLimits) {
    if (l.Weave == weave && l.Kings == kings) return &l;
  }
  return nullptr;
}

TFit CheckFit(const TEstimateInput& in, char32_t sep) {
  TFit fit;
  Ratio(in.txtDi, in.txtDd, sep, fit.Ratio1, fit.RatioText1);
  if (in.Dragonscale) {
    Ratio(in.txtDi2, in.txtDd2, sep, fit.Ratio2, fit.RatioText2);
    JudgeDragonscale(in, sep, fit);
  } else {
    JudgeLimit(in, sep, fit);
  }
  return fit;
}

std::string_view VerdictWord(TVerdict verdict) {
  switch (verdict) {
    case TVerdict::TooTight: return "zu eng";
    case TVerdict::Tight: return "eng";
    case TVerdict::Fits: return "passt";
    case TVerdict::NoKnownLimit: return "keine bekannte Grenze";
    case TVerdict::Undefined: return "nicht bestimmbar";
  }
  return "";
}

std::string_view VerdictKey(TVerdict verdict) {
  switch (verdict) {
    case TVerdict::TooTight: return "too_tight";
    case TVerdict::Tight: return "tight";
    case TVerdict::Fits: return "fits";
    case TVerdict::NoKnownLimit: return "no_known_limit";
    case TVerdict::Undefined: return "undefined";
  }
  return "";
}

}  // namespace ringwerk::planning
