#include "estimate/estimate.h"

#include "estimate/number_text.h"

namespace ringwerk {

namespace step {
void Fail(MathFault fault) { throw MathError(fault); }
}  // namespace step

const char* MathFaultMessage(MathFault fault) {
  switch (fault) {
    case MathFault::InvalidOperation: return "Invalid floating point operation";
    case MathFault::DivisionByZero: return "Floating point division by zero";
    case MathFault::Overflow: return "Floating point overflow";
  }
  return "Floating point error";
}

using namespace step;

TMeasures ConvertInputs(const TEstimateInput& in, char32_t sep) {
  TMeasures m;
  // The order decides which field is reported when several are bad.
  m.Di = Div(ReadNumber(in.txtDi, sep), 1000);
  m.Di2 = Div(ReadNumber(in.txtDi2, sep), 1000);
  m.Dd = Div(ReadNumber(in.txtDd, sep), 1000);
  m.Dd2 = Div(ReadNumber(in.txtDd2, sep), 1000);
  m.Gamma = ReadNumber(in.txtGamma, sep);
  m.AL = Div(ReadNumber(in.txtAL, sep), 100);
  m.TL = Div(ReadNumber(in.txtTL, sep), 100);
  m.TLp = Div(ReadNumber(in.txtTLp, sep), 100);
  m.BU = Div(ReadNumber(in.txtBU, sep), 100);
  m.AU = Div(ReadNumber(in.txtAU, sep), 100);
  m.BUp = Div(ReadNumber(in.txtBUp, sep), 100);
  m.AUp = Div(ReadNumber(in.txtAUp, sep), 100);
  return m;
}

Extended CoveredArea(const TMeasures& m) {
  // Torso: a cylinder of radius BU/2pi + BUp and height TL + TLp. The terms
  // stay as written (BU/2pi is not cancelled against 2pi): the result must
  // round exactly like this sequence.
  Extended t = Div(m.BU, kTwoPi);
  t = Add(t, m.BUp);
  t = Mul(t, 2);
  t = Mul(t, kPi);
  const Extended u = Add(m.TL, m.TLp);
  t = Mul(t, u);
  // Two sleeves: cylinders of radius AU/2pi + AUp and height AL.
  Extended s = Div(m.AU, kTwoPi);
  s = Add(s, m.AUp);
  s = Mul(s, 4);
  s = Mul(s, kPi);
  s = Mul(s, m.AL);
  return Add(t, s);
}

namespace {

// N-in-1: each ring's neighbours lie at an angle set by the wire over the
// ring's outer diameter; the spacing D of rings along the sheet follows from
// it and the count per area is F / D^2.
Extended NIn1PerArea(int angle_multiple, Extended factor, bool kings, Extended di, Extended dd) {
  const Extended s = Add(di, dd);
  const Extended x = kings ? Div(Mul(2, dd), s) : Div(dd, s);
  Extended q = Mul(x, x);
  q = Sub(1, q);
  q = Sqrt(q);
  const Extended theta = Atan2(x, q);  // arcsin x; q = 0 gives +-pi/2
  Extended phi = theta;
  if (angle_multiple > 1) phi = Mul(theta, angle_multiple);
  const Extended r = Sqrt(Cos(phi));
  Extended d = Mul(Sqrt(2), dd);
  d = Add(d, di);
  d = Mul(d, r);
  d = Sub(d, dd);
  Extended v = Div(1, d);
  v = Mul(v, v);
  return Mul(v, factor);
}

// Saracen: one ring per d_i^2 of area, two under King's. Italian: 2.4 rings
// per d_i^2 (1 / sin(pi/6) = 2 exactly, times 1.2), twice that under King's.
Extended RingsPerArea(TWeave weave, bool kings, Extended di, Extended dd) {
  switch (weave) {
    case TWeave::opt4in1: return NIn1PerArea(1, kings ? 4 : 2, kings, di, dd);
    case TWeave::opt6in1: return NIn1PerArea(2, kings ? 8 : 4, kings, di, dd);
    case TWeave::opt8in1: return NIn1PerArea(3, kings ? 12 : 6, kings, di, dd);
    case TWeave::optSarPat: {
      Extended v = Div(1, di);
      v = Mul(v, v);
      return kings ? Mul(v, 2) : v;
    }
    case TWeave::optItaPat: {
      Extended w = Div(1, di);
      w = Mul(w, w);
      const Extended u = Sin(kPiSixth);
      Extended v = Div(1, u);
      v = Mul(v, w);
      return Mul(v, kings ? kItalianKingsFactor : kItalianFactor);
    }
  }
  throw std::invalid_argument("unknown weave");
}

}  // namespace

Extended RingCountValue(TWeave weave, bool kings, Extended di, Extended dd, Extended area) {
  return Mul(RingsPerArea(weave, kings, di, dd), area);
}

std::int64_t CountRings(TWeave weave, bool kings, Extended di, Extended dd, Extended area) {
  return RoundToInt64(RingCountValue(weave, kings, di, dd, area));
}

// The established allowances, kept exactly so that estimates stay
// comparable: each ring takes 2pi * (inner diameter + thickness) of wire,
// and wire weighs thickness^2 * (length * pi) * density * 100 kg.
Extended WireLength(Extended di, Extended dd, std::int64_t count) {
  Extended l = Add(di, dd);
  l = Mul(l, kTwoPi);
  return Mul(l, static_cast<Extended>(count));
}

Extended WireWeight(Extended dd, Extended length, Extended density) {
  Extended p = Mul(dd, dd);
  const Extended q = Mul(length, kPi);
  p = Mul(p, q);
  p = Mul(p, density);
  return Mul(p, 100);
}

std::int64_t MergeRingCounts(std::int64_t count1, std::int64_t count2) {
  // The sum of two 64-bit counts needs 65 bits; the quotient fits 64 again.
  const __int128 sum = static_cast<__int128>(count1) + count2 + 1;
  return static_cast<std::int64_t>(sum / 2);
}

void RunEstimate(const TEstimateInput& in, TEstimateResult& result, char32_t sep) {
  const TMeasures m = ConvertInputs(in, sep);
  const Extended area = CoveredArea(m);

  std::int64_t count1 = CountRings(in.Weave, in.Kings, m.Di, m.Dd, area);
  std::int64_t count2 = 0;
  if (in.Dragonscale) {
    count2 = CountRings(in.Weave, in.Kings, m.Di2, m.Dd2, area);
    count1 = count2 = MergeRingCounts(count1, count2);
  }

  const Extended length1 = WireLength(m.Di, m.Dd, count1);
  const Extended length2 = in.Dragonscale ? WireLength(m.Di2, m.Dd2, count2) : 0;
  const Extended weight1 = WireWeight(m.Dd, length1, m.Gamma);
  const Extended weight2 = in.Dragonscale ? WireWeight(m.Dd2, length2, in.Gamma2) : 0;

  result.LengthHeight = kLengthHeightSingle;
  if (in.Dragonscale) {
    result.RingCountText = FormatCount(count1) + " + " + FormatCount(count2);
    result.LengthText = FormatFixed(length1, 2, sep) + " " + FormatFixed(length2, 2, sep);
    result.LengthHeight = kLengthHeightDragonscale;
    // Formed only now: its overflow leaves the new count and length shown.
    result.WeightText = FormatFixed(Add(weight1, weight2), 3, sep);
  } else {
    result.RingCountText = FormatCount(count1);
    result.LengthText = FormatFixed(length1, 2, sep);
    result.WeightText = FormatFixed(weight1, 3, sep);
  }
}

}  // namespace ringwerk
