#include "estimate/estimate.h"

#include <cassert>
#include <cstring>
#include <string_view>

#include "estimate/number_read_plain.h"
#include "estimate/number_write.h"
#include "estimate/utf8.h"

namespace ringwerk {

void TSteps::Throw() const {
  if (ConversionFailed()) throw TConversionError(failed_text_);
  throw TMathError(fault_);
}

namespace {

// One field text as a number; an unreadable text is the estimate's failure.
[[gnu::always_inline]] inline TExtended Read(TSteps& s, std::string_view text, std::string_view sep) {
  if (s.Failed()) return 0;
  TExtended v = 0;
  if (!TryReadInline(text, sep, v)) s.FailConversion(text);
  return v;
}

// Inline, which the compiler does not choose for two callers: called, it
// took 25 more instructions a row of bench/batch_bench.sh's valid table
// (callgrind).
[[gnu::always_inline]] inline void Convert(const TEstimateInputView& in, const TUtf8Char& separator, TSteps& s,
                                           TMeasures& m) {
  const std::string_view sep = separator.View();
  // The order decides which field is reported when several are bad.
  const TExtended di = Read(s, in.txtDi, sep);
  m.Di = s.Div(di, 1000);
  const TExtended di2 = Read(s, in.txtDi2, sep);
  m.Di2 = s.Div(di2, 1000);
  const TExtended dd = Read(s, in.txtDd, sep);
  m.Dd = s.Div(dd, 1000);
  const TExtended dd2 = Read(s, in.txtDd2, sep);
  m.Dd2 = s.Div(dd2, 1000);
  m.Gamma = Read(s, in.txtGamma, sep);
  m.AL = s.Div(Read(s, in.txtAL, sep), 100);
  m.TL = s.Div(Read(s, in.txtTL, sep), 100);
  m.TLp = s.Div(Read(s, in.txtTLp, sep), 100);
  m.BU = s.Div(Read(s, in.txtBU, sep), 100);
  m.AU = s.Div(Read(s, in.txtAU, sep), 100);
  m.BUp = s.Div(Read(s, in.txtBUp, sep), 100);
  m.AUp = s.Div(Read(s, in.txtAUp, sep), 100);
}

TExtended Area(const TMeasures& m, TSteps& s) {
  // Torso: a cylinder of radius BU/2pi + BUp and height TL + TLp. The terms
  // stay as written (BU/2pi is not cancelled against 2pi): the result must
  // round exactly like this sequence.
  TExtended t = s.Div(m.BU, kTwoPi);
  t = s.Add(t, m.BUp);
  t = s.Mul(t, 2);
  t = s.Mul(t, kPi);
  const TExtended u = s.Add(m.TL, m.TLp);
  t = s.Mul(t, u);
  // Two sleeves: cylinders of radius AU/2pi + AUp and height AL.
  TExtended v = s.Div(m.AU, kTwoPi);
  v = s.Add(v, m.AUp);
  v = s.Mul(v, 4);
  v = s.Mul(v, kPi);
  v = s.Mul(v, m.AL);
  return s.Add(t, v);
}

// N-in-1: each ring's neighbours lie at an angle set by the wire over the
// ring's outer diameter; the spacing D of rings along the sheet follows from
// it and the count per area is F / D^2.
TExtended NIn1PerArea(TSteps& s, int angle_multiple, TExtended factor, bool kings, TExtended di, TExtended dd) {
  const TExtended sum = s.Add(di, dd);
  const TExtended x = kings ? s.Div(s.Mul(2, dd), sum) : s.Div(dd, sum);
  TExtended q = s.Mul(x, x);
  q = s.Sub(1, q);
  q = s.Sqrt(q);
  const TExtended theta = s.Atan2(x, q);  // arcsin x; q = 0 gives +-pi/2
  TExtended phi = theta;
  if (angle_multiple > 1) phi = s.Mul(theta, angle_multiple);
  const TExtended r = s.Sqrt(s.Cos(phi));
  TExtended d = s.Mul(s.Sqrt(2), dd);
  d = s.Add(d, di);
  d = s.Mul(d, r);
  d = s.Sub(d, dd);
  TExtended v = s.Div(1, d);
  v = s.Mul(v, v);
  return s.Mul(v, factor);
}

// Saracen: one ring per d_i^2 of area, two under King's. Italian: 2.4 rings
// per d_i^2 (1 / sin(pi/6) = 2 exactly, times 1.2), twice that under King's.
TExtended RingsPerArea(TSteps& s, TWeave weave, bool kings, TExtended di, TExtended dd) {
  switch (weave) {
    case TWeave::opt4in1: return NIn1PerArea(s, 1, kings ? 4 : 2, kings, di, dd);
    case TWeave::opt6in1: return NIn1PerArea(s, 2, kings ? 8 : 4, kings, di, dd);
    case TWeave::opt8in1: return NIn1PerArea(s, 3, kings ? 12 : 6, kings, di, dd);
    case TWeave::optSarPat: {
      TExtended v = s.Div(1, di);
      v = s.Mul(v, v);
      return kings ? s.Mul(v, 2) : v;
    }
    case TWeave::optItaPat: {
      TExtended w = s.Div(1, di);
      w = s.Mul(w, w);
      const TExtended u = s.Sin(kPiSixth);
      TExtended v = s.Div(1, u);
      v = s.Mul(v, w);
      return s.Mul(v, kings ? kItalianKingsFactor : kItalianFactor);
    }
  }
  // Every caller fills Weave from one of TWeave's values.
  assert(false && "Weave is one of TWeave's values");
  return 0;
}

TExtended CountValue(TSteps& s, TWeave weave, bool kings, TExtended di, TExtended dd, TExtended area) {
  return s.Mul(RingsPerArea(s, weave, kings, di, dd), area);
}

std::int64_t Count(TSteps& s, TWeave weave, bool kings, TExtended di, TExtended dd, TExtended area) {
  return s.RoundToInt64(CountValue(s, weave, kings, di, dd, area));
}

// The established allowances, kept exactly so that estimates stay
// comparable: each ring takes 2pi * (inner diameter + thickness) of wire,
// and wire weighs thickness^2 * (length * pi) * density * 100 kg.
TExtended Length(TSteps& s, TExtended di, TExtended dd, std::int64_t count) {
  TExtended l = s.Add(di, dd);
  l = s.Mul(l, kTwoPi);
  return s.Mul(l, static_cast<TExtended>(count));
}

TExtended Weight(TSteps& s, TExtended dd, TExtended length, TExtended density) {
  TExtended p = s.Mul(dd, dd);
  const TExtended q = s.Mul(length, kPi);
  p = s.Mul(p, q);
  p = s.Mul(p, density);
  return s.Mul(p, 100);
}

// The estimate proper, into `r`. On a failure `s` holds it; true when the
// counts and lengths are in `r` all the same, after the one late fault (the
// Dragonscale weight sum).
bool Run(const TEstimateInputView& in, char32_t separator, TSteps& s, TEstimateRecord& r) {
  // Every extended value is written in place, one member at a time: a copy
  // of a whole TMeasures or TAmounts moves them in 16-byte pieces that wait
  // on the 10-byte stores just made.
  TMeasures& m = r.Measures;
  Convert(in, TUtf8Char(separator), s, m);
  const TExtended area = Area(m, s);

  std::int64_t count1 = Count(s, in.Weave, in.Kings, m.Di, m.Dd, area);
  std::int64_t count2 = 0;
  if (in.Dragonscale) {
    count2 = Count(s, in.Weave, in.Kings, m.Di2, m.Dd2, area);
    count1 = count2 = MergeRingCounts(count1, count2);
  }

  const TExtended length1 = Length(s, m.Di, m.Dd, count1);
  const TExtended length2 = in.Dragonscale ? Length(s, m.Di2, m.Dd2, count2) : 0;
  const TExtended weight1 = Weight(s, m.Dd, length1, m.Gamma);
  const TExtended weight2 = in.Dragonscale ? Weight(s, m.Dd2, length2, in.Gamma2) : 0;
  if (s.Failed()) return false;
  r.Area = area;
  r.Amounts.Count1 = count1;
  r.Amounts.Count2 = count2;
  r.Amounts.Length1 = length1;
  r.Amounts.Length2 = length2;
  // Formed last: its overflow leaves the counts and lengths formed.
  r.Amounts.Weight = in.Dragonscale ? s.Add(weight1, weight2) : weight1;
  return true;
}

void Append(TResultText& to, std::string_view text) {
  std::memcpy(to.Text + to.Size, text.data(), text.size());
  to.Size += text.size();
}

}  // namespace

TMeasures ConvertInputs(const TEstimateInput& in, char32_t separator) {
  TSteps s;
  TMeasures m;
  Convert(ViewOf(in), TUtf8Char(separator), s, m);
  if (s.Failed()) s.Throw();
  return m;
}

TExtended CoveredArea(const TMeasures& m) {
  TSteps s;
  const TExtended area = Area(m, s);
  if (s.Failed()) s.Throw();
  return area;
}

std::int64_t CountRings(TWeave weave, bool kings, TExtended di, TExtended dd, TExtended area) {
  TSteps s;
  const std::int64_t count = Count(s, weave, kings, di, dd, area);
  if (s.Failed()) s.Throw();
  return count;
}

TExtended RingCountValue(TWeave weave, bool kings, TExtended di, TExtended dd, TExtended area) {
  TSteps s;
  const TExtended value = CountValue(s, weave, kings, di, dd, area);
  if (s.Failed()) s.Throw();
  return value;
}

TExtended WireLength(TExtended di, TExtended dd, std::int64_t count) {
  TSteps s;
  const TExtended length = Length(s, di, dd, count);
  if (s.Failed()) s.Throw();
  return length;
}

TExtended WireWeight(TExtended dd, TExtended length, TExtended density) {
  TSteps s;
  const TExtended weight = Weight(s, dd, length, density);
  if (s.Failed()) s.Throw();
  return weight;
}

std::int64_t MergeRingCounts(std::int64_t count1, std::int64_t count2) {
  // The sum of two 64-bit counts needs 65 bits; the quotient fits 64 again.
  const __int128 sum = static_cast<__int128>(count1) + count2 + 1;
  return static_cast<std::int64_t>(sum / 2);
}

TAmountTexts AmountTexts(const TAmounts& a, bool dragonscale, char32_t separator) {
  static_assert(TResultText::kCapacity == 2 * kMaxNumberText + 3, "two numbers and \" + \"");
  const TUtf8Char sep(separator);
  TAmountTexts t;
  t.RingCount.Size = WriteCount(t.RingCount.Text, a.Count1);
  t.Length.Size = WriteFixed(t.Length.Text, a.Length1, 2, sep);
  if (dragonscale) {
    Append(t.RingCount, " + ");
    t.RingCount.Size += WriteCount(t.RingCount.Text + t.RingCount.Size, a.Count2);
    Append(t.Length, " ");
    t.Length.Size += WriteFixed(t.Length.Text + t.Length.Size, a.Length2, 2, sep);
  }
  t.Weight.Size = WriteFixed(t.Weight.Text, a.Weight, 3, sep);
  return t;
}

void AssignFailureMessage(std::string& out, const TEstimateFailure& failure) {
  if (failure.Kind == TEstimateFailure::TKind::Conversion) return AssignConversionMessage(out, failure.Text);
  out.assign(MathFaultMessage(failure.Fault));
}

TEstimateOutcome Estimate(const TEstimateInputView& in, char32_t separator) {
  TSteps s;
  // One object, built in place and returned as it is: assigning a failure to
  // it copied the whole storage, bytes the estimate had just written.
  TEstimateOutcome outcome(std::in_place_type<TEstimateRecord>);
  const bool amounts_formed = Run(in, separator, s, std::get<TEstimateRecord>(outcome));
  if (!s.Failed()) return outcome;
  using TKind = TEstimateFailure::TKind;
  // Its members named: a failure formed empty first took every failing row
  // of a batch a few per cent longer.
  if (s.ConversionFailed()) {
    outcome.emplace<TEstimateFailure>(
        TEstimateFailure{TKind::Conversion, TMathFault::InvalidOperation, s.FailedText(), std::nullopt});
  } else if (!amounts_formed) {
    outcome.emplace<TEstimateFailure>(TEstimateFailure{TKind::Math, s.Fault(), {}, std::nullopt});
  } else {
    TAmounts formed = std::get<TEstimateRecord>(outcome).Amounts;
    formed.Weight = 0;  // the sum that overflowed: not a number to write
    outcome.emplace<TEstimateFailure>(TEstimateFailure{TKind::Math, s.Fault(), {}, formed});
  }
  return outcome;
}

}  // namespace ringwerk
