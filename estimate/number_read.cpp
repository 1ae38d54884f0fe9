#include "estimate/number_read.h"

#include "estimate/c_strtold.h"
#include "estimate/number_read_plain.h"

#include <array>
#include <cassert>
#include <string>

#include "estimate/digits.h"

namespace ringwerk {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number text broken into its parts; the value is
// sign * (int_digits frac_digits as one integer) * 10^(exponent - frac_digits.size()).
// The leading digits are gathered on the way: `m` holds the first 19
// significant ones (an integer below 10^19 < 2^64, exact), `dropped` counts
// those after them and `inexact_tail` tells whether any of those is not 0.
struct TDecimalParts {
  bool Negative = false;
  std::string_view IntDigits;
  std::string_view FracDigits;
  int Exponent = 0;  // |exponent| <= 4999 by the stop at 500
  std::uint64_t Mantissa = 0;
  int Significant = 0;
  std::int64_t Dropped = 0;
  bool InexactTail = false;
};

// Takes the digits from `p` on; returns where they end.
[[gnu::always_inline]] inline const char* TakeDigits(const char* p, const char* end, TDecimalParts& d) {
  for (; p < end && IsDigit(*p); ++p) {
    const unsigned digit = static_cast<unsigned>(*p - '0');
    if (d.Significant == 0 && digit == 0) continue;
    if (d.Significant < 19) {
      d.Mantissa = d.Mantissa * 10 + digit;
      ++d.Significant;
    } else {
      ++d.Dropped;
      d.InexactTail |= digit != 0;
    }
  }
  return p;
}

// Whether [p, end) begins with `prefix`, a separator of one to four bytes:
// a loop, where a call to memcmp would cost more than the comparison.
bool StartsWith(const char* p, const char* end, std::string_view prefix) {
  if (static_cast<std::size_t>(end - p) < prefix.size()) return false;
  for (const char c : prefix) {
    if (*p++ != c) return false;
  }
  return true;
}

// One pass over the text: every text the plain path leaves passes here.
bool Split(std::string_view t, std::string_view sep, TDecimalParts& d) {
  const char* p = t.data();
  const char* end = p + t.size();
  while (p < end && *p == ' ') ++p;
  while (end > p && end[-1] == ' ') --end;

  if (p < end && (*p == '+' || *p == '-')) d.Negative = *p++ == '-';
  const char* start = p;
  p = TakeDigits(p, end, d);
  d.IntDigits = std::string_view(start, static_cast<std::size_t>(p - start));
  bool has_separator = false;
  if (StartsWith(p, end, sep)) {
    has_separator = true;
    p += sep.size();
    start = p;
    p = TakeDigits(p, end, d);
    d.FracDigits = std::string_view(start, static_cast<std::size_t>(p - start));
  }
  if (d.IntDigits.empty() && !has_separator) return false;

  if (p < end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool negative_exponent = false;
    if (p < end && (*p == '+' || *p == '-')) negative_exponent = *p++ == '-';
    int exponent = 0;
    while (p < end && IsDigit(*p) && exponent < 500) exponent = exponent * 10 + (*p++ - '0');
    d.Exponent = negative_exponent ? -exponent : exponent;
  }
  return p == end;
}


// ------------------------------------------- powers of ten beyond 10^27

// A positive number mant * 2^exp with the top bit of mant set. The powers of
// ten below are truncated to 128 bits: each is at most a few units of 2^-114
// below its true value, never above.
using TU128 = unsigned __int128;
struct TWide {
  TU128 Mant;
  int Exp;
};

// The exact 256-bit product of two 128-bit integers, least significant word
// first.
using TWords256 = std::array<std::uint64_t, 4>;
constexpr TWords256 FullProduct(TU128 a, TU128 b) {
  const auto a1 = static_cast<std::uint64_t>(a >> 64);
  const auto a0 = static_cast<std::uint64_t>(a);
  const auto b1 = static_cast<std::uint64_t>(b >> 64);
  const auto b0 = static_cast<std::uint64_t>(b);
  const TU128 p00 = static_cast<TU128>(a0) * b0;
  const TU128 p01 = static_cast<TU128>(a0) * b1;
  const TU128 p10 = static_cast<TU128>(a1) * b0;
  const TU128 p11 = static_cast<TU128>(a1) * b1;
  const TU128 s1 = (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
  const TU128 s2 = (s1 >> 64) + (p01 >> 64) + (p10 >> 64) + static_cast<std::uint64_t>(p11);
  return {static_cast<std::uint64_t>(p00), static_cast<std::uint64_t>(s1), static_cast<std::uint64_t>(s2),
          static_cast<std::uint64_t>((s2 >> 64) + (p11 >> 64))};
}

// The product truncated to 128 bits: less than 2^-127 (relative) below the
// exact one.
constexpr TWide MulWide(TWide a, TWide b) {
  const TWords256 w = FullProduct(a.Mant, b.Mant);
  TU128 hi = (static_cast<TU128>(w[3]) << 64) | w[2];
  int exp = a.Exp + b.Exp + 128;
  if ((hi >> 127) == 0) {  // both factors >= 2^127, so the product >= 2^254
    hi = (hi << 1) | (w[1] >> 63);
    --exp;
  }
  return {hi, exp};
}

constexpr int kWidePowers = 13;  // 10^(+-2^k) for k < 13: exponents to 8191
struct TWidePowers {
  TWide up[kWidePowers];    // 10^(2^k)
  TWide down[kWidePowers];  // 10^-(2^k)
};

constexpr TWidePowers MakeWidePowers() {
  TWidePowers t{};
  t.up[0] = {static_cast<TU128>(10) << 124, -124};  // exact
  // 0.1 = (2^130 / 5) * 2^-131, truncated: 2^127 = 3 (mod 5), so
  // floor(2^130 / 5) = 8 * floor(2^127 / 5) + floor(24 / 5).
  t.down[0] = {((static_cast<TU128>(1) << 127) / 5) * 8 + 4, -131};
  for (int k = 1; k < kWidePowers; ++k) {
    t.up[k] = MulWide(t.up[k - 1], t.up[k - 1]);
    t.down[k] = MulWide(t.down[k - 1], t.down[k - 1]);
  }
  return t;
}
constexpr TWidePowers kWide = MakeWidePowers();

// 10^exp10 for |exp10| <= 8191: exact up to 10^27, else truncated.
TWide PowerOfTen(std::int64_t exp10) {
  assert(exp10 > -(1 << kWidePowers) && exp10 < (1 << kWidePowers));
  const TWide* table = exp10 > 0 ? kWide.up : kWide.down;
  std::uint64_t e = static_cast<std::uint64_t>(exp10 > 0 ? exp10 : -exp10);
  TWide p{static_cast<TU128>(1) << 127, -127};  // 1
  bool first = true;
  for (int k = 0; e != 0; ++k, e >>= 1) {
    if ((e & 1) == 0) continue;
    p = first ? table[k] : MulWide(p, table[k]);
    first = false;
  }
  return p;
}

// The exact 256-bit product m * p.mant, shifted left until its top bit is
// set, of which the top 64 bits and the next 128 are kept (the last 64 only
// widen the doubt below by one unit): value = (top + rest / 2^128) * 2^exp2.
struct TProduct {
  std::uint64_t Top;
  TU128 Rest;
  int Exp2;
};

TProduct Multiply(TU128 m, const TWide& p) {
  TWords256 w = FullProduct(m, p.Mant);  // least significant first
  int shift = 0;
  while (w[3] == 0) {  // m >= 1 and p.mant >= 2^127: at most two words
    w[3] = w[2];
    w[2] = w[1];
    w[1] = w[0];
    w[0] = 0;
    shift += 64;
  }
  const int z = __builtin_clzll(w[3]);
  if (z != 0) {
    for (int i = 3; i > 0; --i) w[i] = (w[i] << z) | (w[i - 1] >> (64 - z));
    w[0] <<= z;
  }
  shift += z;
  return {w[3], (static_cast<TU128>(w[2]) << 64) | w[1], 192 - shift + p.Exp};
}

// The decimal m * 10^exp10 (m < 2^127, |exp10| <= 8191), or one a little
// above it (digits dropped after the first 38: less than m + 1), rounded to
// the nearest extended value. The powers of ten come from the table at most
// 2^-112 (relative) below the exact ones and the product with m is exact, so
// the true remainder below the 64 kept bits exceeds the computed one by less
// than 2^84 units of 2^-128 of the last place: 2^80 from the powers (2^-112
// of 2^256 is 2^144 units of the full product), one for the dropped word and
// under 2^70 for the dropped digits (10^-37 of a value below 2^64 last
// places). The answer is given only when that whole window rounds one way;
// near a halfway point or an exact result, and for results that are not
// normal numbers, returns Undecided for the exact path.
enum class TWideResult { Done, Overflow, Undecided };
TWideResult WideToExtended(TU128 m, std::int64_t exp10, bool negative, TExtended& out) {
  const TProduct x = Multiply(m, PowerOfTen(exp10));
  constexpr TU128 kHalf = static_cast<TU128>(1) << 127;
  constexpr TU128 kDoubt = static_cast<TU128>(1) << 84;
  std::uint64_t mant = x.Top;
  int exp2 = x.Exp2;  // value = mant * 2^exp2
  if (x.Rest >= kHalf) {
    // On the halfway point the value may be an exact tie; near the next
    // place it may be that place exactly.
    if (x.Rest == kHalf || x.Rest > ~static_cast<TU128>(0) - kDoubt) return TWideResult::Undecided;
    if (++mant == 0) {
      mant = std::uint64_t{1} << 63;
      ++exp2;
    }
  } else if (x.Rest > kHalf - kDoubt) {
    return TWideResult::Undecided;
  }
  const int biased = exp2 + TX87Bits::kBias + 63;  // value = mant * 2^(biased - 16383 - 63)
  if (biased >= TX87Bits::kExponentMask) return TWideResult::Overflow;
  if (biased <= 0) return TWideResult::Undecided;  // a denormal: the exact path rounds it
  out = EncodeX87({mant, static_cast<std::uint16_t>((negative ? TX87Bits::kSignBit : 0) | biased)});
  return TWideResult::Done;
}

bool ToExtendedRare(const TDecimalParts& p, std::int64_t exp10, TExtended& out);

// Exact parts to the nearest extended value. When the digits form an integer
// M < 10^19 (< 2^64, exact) and the power of ten is exact too, one rounded
// multiplication or division is the nearest value (Clinger's fast path:
// "6,02214076E23" in 30 to 45 ns instead of 90 on the wide path,
// BM_ReadNumber/large_exponent). Other texts take the 128-bit powers of ten
// above, and the few that leaves in doubt the C library's strtold, which rounds
// correctly for any length but takes twice as long for 36 digits
// (BM_ReadNumber/long_digits, 110 to 160 ns against 210 to 370) and a
// hundred times as long near the top of the range (1E4932: 45 to 65 ns
// against 5 to 7 microseconds).
bool ToExtended(const TDecimalParts& p, TExtended& out) {
  if (p.Mantissa == 0) {
    out = p.Negative ? -0.0L : 0.0L;
    return true;
  }
  const std::int64_t exp10 = p.Exponent - static_cast<std::int64_t>(p.FracDigits.size()) + p.Dropped;
  if (!p.InexactTail && exp10 >= -kMaxExactPow10 && exp10 <= kMaxExactPow10) {
    TExtended v = static_cast<TExtended>(p.Mantissa);
    if (exp10 > 0) v *= kPow10[exp10];
    if (exp10 < 0) v /= kPow10[-exp10];
    out = p.Negative ? -v : v;
    return true;
  }
  return ToExtendedRare(p, exp10, out);
}

// The texts that miss the fast path: out of line, so that the reader's hot
// path stays small.
[[gnu::noinline]] bool ToExtendedRare(const TDecimalParts& p, std::int64_t exp10, TExtended& out) {
  // The value lies in [10^lead, 10^(lead + 1)).
  const std::int64_t lead = exp10 + p.Significant - 1;
  if (lead >= 4933) return false;  // beyond the largest, about 1.19 * 10^4932
  if (lead <= -4952) {             // below half the smallest denormal, 1.8 * 10^-4951
    out = p.Negative ? -0.0L : 0.0L;
    return true;
  }
  // The first 38 significant digits (below 10^38 < 2^127), gathered in
  // 64-bit pieces of up to 19: enough that the digits after them matter only
  // within a hair of a halfway point.
  TU128 m = 0;
  std::uint64_t piece = 0;
  int piece_digits = 0;
  int significant = 0;
  std::int64_t dropped = 0;
  for (const std::string_view digits : {p.IntDigits, p.FracDigits}) {
    for (const char c : digits) {
      if (significant == 0 && c == '0') continue;
      if (significant < 38) {
        piece = piece * 10 + static_cast<unsigned>(c - '0');
        ++significant;
        if (++piece_digits == 19) {
          m = m * detail::Pow10U64(19) + piece;
          piece = 0;
          piece_digits = 0;
        }
      } else {
        ++dropped;
      }
    }
  }
  m = m * detail::Pow10U64(piece_digits) + piece;
  const std::int64_t exp38 = p.Exponent - static_cast<std::int64_t>(p.FracDigits.size()) + dropped;
  switch (WideToExtended(m, exp38, p.Negative, out)) {
    case TWideResult::Done: return true;
    case TWideResult::Overflow: return false;
    case TWideResult::Undecided: break;
  }

  // Rare (a denormal, or a value within 2^-44 of a last place of a halfway
  // point or of an exact result): the exact multi-precision conversion of
  // the C library's strtold. The allocation does not matter next to its work.
  std::string normal;
  normal.reserve(p.IntDigits.size() + p.FracDigits.size() + 10);
  if (p.Negative) normal += '-';
  normal += p.IntDigits;
  normal += '.';
  normal += p.FracDigits;
  normal += 'e';
  normal += std::to_string(p.Exponent);
  char* end = nullptr;
  const TExtended v = detail::CStrtold(normal.c_str(), &end);
  assert(end == normal.c_str() + normal.size());
  if (std::isinf(v)) return false;
  out = v;
  return true;
}


}  // namespace

bool TryReadGeneral(std::string_view text, std::string_view separator, TExtended& value) {
  TDecimalParts parts;
  return Split(text, separator, parts) && ToExtended(parts, value);
}

bool TryReadNumber(std::string_view text, const TUtf8Char& separator, TExtended& value) {
  return TryReadInline(text, separator.View(), value);
}

bool TryReadNumber(std::string_view text, char32_t separator, TExtended& value) {
  return TryReadInline(text, TUtf8Char(separator).View(), value);
}

TExtended ReadNumber(std::string_view text, char32_t separator) {
  TExtended value;
  if (!TryReadNumber(text, separator, value)) throw TConversionError(text);
  return value;
}

}  // namespace ringwerk
