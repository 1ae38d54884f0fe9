#include "estimate/number_text.h"

#include "estimate/c_strtold.h"
#include "estimate/decimal18.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstring>

namespace ringwerk {

void AssignConversionMessage(std::string& out, std::string_view text) {
  constexpr std::string_view kTail = "' is not a valid floating point value";
  out.reserve(1 + text.size() + kTail.size());
  out.assign(1, '\'');
  out.append(text);
  out.append(kTail);
}

namespace {
std::string ConversionMessage(std::string_view text) {
  std::string message;
  AssignConversionMessage(message, text);
  return message;
}
}  // namespace

ConversionError::ConversionError(std::string_view text) : EstimateError(ConversionMessage(text)) {}

Utf8Char::Utf8Char(char32_t c) {
  if (c < 0x80) {
    bytes_[0] = static_cast<char>(c);
    size_ = 1;
    return;
  }
  std::string s;  // at most four bytes: no allocation
  AppendUtf8(s, c);
  size_ = s.size();
  std::memcpy(bytes_, s.data(), size_);
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {

// "00" to "99": two digits per division when writing.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The whole part of a number in fixed form, which is below 10^4.
char* PutBelow10000(char* p, std::uint64_t v) {
  assert(v < 10000);
  if (v < 10) {
    *p++ = static_cast<char>('0' + v);
  } else if (v < 100) {
    *p++ = kDigitPairs[v * 2];
    *p++ = kDigitPairs[v * 2 + 1];
  } else {
    const std::uint64_t high = v / 100;
    const std::uint64_t low = v % 100;
    if (high < 10) {
      *p++ = static_cast<char>('0' + high);
    } else {
      *p++ = kDigitPairs[high * 2];
      *p++ = kDigitPairs[high * 2 + 1];
    }
    *p++ = kDigitPairs[low * 2];
    *p++ = kDigitPairs[low * 2 + 1];
  }
  return p;
}

}  // namespace

std::size_t WriteCount(char* out, std::int64_t count) {
  // Every answer writes a count or two of a few digits: the length by
  // comparisons, then two digits per division from the right.
  char* p = out;
  std::uint64_t u = static_cast<std::uint64_t>(count);
  if (count < 0) {
    *p++ = '-';
    u = 0 - u;  // exact for the most negative count too
  }
  int length = 1;
  while (length < 20 && u >= detail::Pow10U64(length)) ++length;
  char* q = p + length;
  while (u >= 100) {
    const auto pair = static_cast<std::size_t>(u % 100) * 2;
    u /= 100;
    q -= 2;
    q[0] = kDigitPairs[pair];
    q[1] = kDigitPairs[pair + 1];
  }
  if (u >= 10) {
    q[-2] = kDigitPairs[u * 2];
    q[-1] = kDigitPairs[u * 2 + 1];
  } else {
    q[-1] = static_cast<char>('0' + u);
  }
  return static_cast<std::size_t>(p + length - out);
}

std::string FormatCount(std::int64_t count) {
  char buf[kMaxNumberText];
  return std::string(buf, WriteCount(buf, count));
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ---------------------------------------------------------------- reading

// A number text broken into its parts; the value is
// sign * (int_digits frac_digits as one integer) * 10^(exponent - frac_digits.size()).
// The leading digits are gathered on the way: `m` holds the first 19
// significant ones (an integer below 10^19 < 2^64, exact), `dropped` counts
// those after them and `inexact_tail` tells whether any of those is not 0.
struct DecimalParts {
  bool negative = false;
  std::string_view int_digits;
  std::string_view frac_digits;
  int exponent = 0;  // |exponent| <= 4999 by the stop at 500
  std::uint64_t m = 0;
  int significant = 0;
  std::int64_t dropped = 0;
  bool inexact_tail = false;
};

// Takes the digits from `p` on; returns where they end.
[[gnu::always_inline]] inline const char* TakeDigits(const char* p, const char* end, DecimalParts& d) {
  for (; p < end && IsDigit(*p); ++p) {
    const unsigned digit = static_cast<unsigned>(*p - '0');
    if (d.significant == 0 && digit == 0) continue;
    if (d.significant < 19) {
      d.m = d.m * 10 + digit;
      ++d.significant;
    } else {
      ++d.dropped;
      d.inexact_tail |= digit != 0;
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

// One pass over the text: every number is read, so this is the reader's
// hot loop.
bool Split(std::string_view t, std::string_view sep, DecimalParts& d) {
  const char* p = t.data();
  const char* end = p + t.size();
  while (p < end && *p == ' ') ++p;
  while (end > p && end[-1] == ' ') --end;

  if (p < end && (*p == '+' || *p == '-')) d.negative = *p++ == '-';
  const char* start = p;
  p = TakeDigits(p, end, d);
  d.int_digits = std::string_view(start, static_cast<std::size_t>(p - start));
  bool has_separator = false;
  if (StartsWith(p, end, sep)) {
    has_separator = true;
    p += sep.size();
    start = p;
    p = TakeDigits(p, end, d);
    d.frac_digits = std::string_view(start, static_cast<std::size_t>(p - start));
  }
  if (d.int_digits.empty() && !has_separator) return false;

  if (p < end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool negative_exponent = false;
    if (p < end && (*p == '+' || *p == '-')) negative_exponent = *p++ == '-';
    int exponent = 0;
    while (p < end && IsDigit(*p) && exponent < 500) exponent = exponent * 10 + (*p++ - '0');
    d.exponent = negative_exponent ? -exponent : exponent;
  }
  return p == end;
}

using detail::kMaxExactPow10;
using detail::kPow10;

// ------------------------------------------- powers of ten beyond 10^27

// A positive number mant * 2^exp with the top bit of mant set. The powers of
// ten below are truncated to 128 bits: each is at most a few units of 2^-114
// below its true value, never above.
using u128 = unsigned __int128;
struct Wide {
  u128 mant;
  int exp;
};

// The product truncated to 128 bits: less than 2^-127 (relative) below the
// exact one.
constexpr Wide MulWide(Wide a, Wide b) {
  const auto a1 = static_cast<std::uint64_t>(a.mant >> 64);
  const auto a0 = static_cast<std::uint64_t>(a.mant);
  const auto b1 = static_cast<std::uint64_t>(b.mant >> 64);
  const auto b0 = static_cast<std::uint64_t>(b.mant);
  const u128 p11 = static_cast<u128>(a1) * b1;
  const u128 p10 = static_cast<u128>(a1) * b0;
  const u128 p01 = static_cast<u128>(a0) * b1;
  const u128 p00 = static_cast<u128>(a0) * b0;
  const u128 mid = (p00 >> 64) + static_cast<std::uint64_t>(p10) + static_cast<std::uint64_t>(p01);
  u128 hi = p11 + (p10 >> 64) + (p01 >> 64) + (mid >> 64);
  int exp = a.exp + b.exp + 128;
  if ((hi >> 127) == 0) {  // both factors >= 2^127, so the product >= 2^254
    hi = (hi << 1) | (static_cast<std::uint64_t>(mid) >> 63);
    --exp;
  }
  return {hi, exp};
}

constexpr int kWidePowers = 13;  // 10^(+-2^k) for k < 13: exponents to 8191
struct WidePowers {
  Wide up[kWidePowers];    // 10^(2^k)
  Wide down[kWidePowers];  // 10^-(2^k)
};

constexpr WidePowers MakeWidePowers() {
  WidePowers t{};
  t.up[0] = {static_cast<u128>(10) << 124, -124};  // exact
  // 0.1 = (2^130 / 5) * 2^-131, truncated: 2^127 = 3 (mod 5), so
  // floor(2^130 / 5) = 8 * floor(2^127 / 5) + floor(24 / 5).
  t.down[0] = {((static_cast<u128>(1) << 127) / 5) * 8 + 4, -131};
  for (int k = 1; k < kWidePowers; ++k) {
    t.up[k] = MulWide(t.up[k - 1], t.up[k - 1]);
    t.down[k] = MulWide(t.down[k - 1], t.down[k - 1]);
  }
  return t;
}
constexpr WidePowers kWide = MakeWidePowers();

// 10^exp10 for |exp10| <= 8191: exact up to 10^27, else truncated.
Wide PowerOfTen(std::int64_t exp10) {
  assert(exp10 > -(1 << kWidePowers) && exp10 < (1 << kWidePowers));
  const Wide* table = exp10 > 0 ? kWide.up : kWide.down;
  std::uint64_t e = static_cast<std::uint64_t>(exp10 > 0 ? exp10 : -exp10);
  Wide p{static_cast<u128>(1) << 127, -127};  // 1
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
struct Product {
  std::uint64_t top;
  u128 rest;
  int exp2;
};

Product Multiply(u128 m, const Wide& p) {
  const auto m1 = static_cast<std::uint64_t>(m >> 64);
  const auto m0 = static_cast<std::uint64_t>(m);
  const auto p1 = static_cast<std::uint64_t>(p.mant >> 64);
  const auto p0 = static_cast<std::uint64_t>(p.mant);
  const u128 a = static_cast<u128>(m0) * p0;
  const u128 b = static_cast<u128>(m0) * p1;
  const u128 c = static_cast<u128>(m1) * p0;
  const u128 d = static_cast<u128>(m1) * p1;
  std::uint64_t w[4];  // least significant first
  w[0] = static_cast<std::uint64_t>(a);
  const u128 s1 = (a >> 64) + static_cast<std::uint64_t>(b) + static_cast<std::uint64_t>(c);
  w[1] = static_cast<std::uint64_t>(s1);
  const u128 s2 = (s1 >> 64) + (b >> 64) + (c >> 64) + static_cast<std::uint64_t>(d);
  w[2] = static_cast<std::uint64_t>(s2);
  w[3] = static_cast<std::uint64_t>((s2 >> 64) + (d >> 64));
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
  return {w[3], (static_cast<u128>(w[2]) << 64) | w[1], 192 - shift + p.exp};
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
enum class WideResult { Done, Overflow, Undecided };
WideResult WideToExtended(u128 m, std::int64_t exp10, bool negative, Extended& out) {
  const Product x = Multiply(m, PowerOfTen(exp10));
  constexpr u128 kHalf = static_cast<u128>(1) << 127;
  constexpr u128 kDoubt = static_cast<u128>(1) << 84;
  std::uint64_t mant = x.top;
  int exp2 = x.exp2;  // value = mant * 2^exp2
  if (x.rest >= kHalf) {
    // On the halfway point the value may be an exact tie; near the next
    // place it may be that place exactly.
    if (x.rest == kHalf || x.rest > ~static_cast<u128>(0) - kDoubt) return WideResult::Undecided;
    if (++mant == 0) {
      mant = std::uint64_t{1} << 63;
      ++exp2;
    }
  } else if (x.rest > kHalf - kDoubt) {
    return WideResult::Undecided;
  }
  // The x87 layout: the mantissa with its explicit top bit, then 15 bits of
  // biased exponent (value = mant * 2^(biased - 16383 - 63)) and the sign.
  const int biased = exp2 + 16383 + 63;
  if (biased >= 0x7FFF) return WideResult::Overflow;
  if (biased <= 0) return WideResult::Undecided;  // a denormal: the exact path rounds it
  const auto sign_exponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased);
  Extended v = 0;
  std::memcpy(&v, &mant, sizeof mant);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &sign_exponent, sizeof sign_exponent);
  out = v;
  return WideResult::Done;
}

bool ToExtendedRare(const DecimalParts& p, std::int64_t exp10, Extended& out);

// Exact parts to the nearest extended value. When the digits form an integer
// M < 10^19 (< 2^64, exact) and the power of ten is exact too, one rounded
// multiplication or division is the nearest value (Clinger's fast path).
// Other texts take the 128-bit powers of ten above, and the few that leaves
// in doubt the C library's strtold, which rounds correctly for any length.
bool ToExtended(const DecimalParts& p, Extended& out) {
  if (p.m == 0) {
    out = p.negative ? -0.0L : 0.0L;
    return true;
  }
  const std::int64_t exp10 = p.exponent - static_cast<std::int64_t>(p.frac_digits.size()) + p.dropped;
  if (!p.inexact_tail && exp10 >= -kMaxExactPow10 && exp10 <= kMaxExactPow10) {
    Extended v = static_cast<Extended>(p.m);
    if (exp10 > 0) v *= kPow10[exp10];
    if (exp10 < 0) v /= kPow10[-exp10];
    out = p.negative ? -v : v;
    return true;
  }
  return ToExtendedRare(p, exp10, out);
}

// The texts that miss the fast path: out of line, so that the reader's hot
// path stays small.
[[gnu::noinline]] bool ToExtendedRare(const DecimalParts& p, std::int64_t exp10, Extended& out) {
  // The value lies in [10^lead, 10^(lead + 1)).
  const std::int64_t lead = exp10 + p.significant - 1;
  if (lead >= 4933) return false;  // beyond the largest, about 1.19 * 10^4932
  if (lead <= -4952) {             // below half the smallest denormal, 1.8 * 10^-4951
    out = p.negative ? -0.0L : 0.0L;
    return true;
  }
  // The first 38 significant digits (below 10^38 < 2^127), gathered in
  // 64-bit pieces of up to 19: enough that the digits after them matter only
  // within a hair of a halfway point.
  u128 m = 0;
  std::uint64_t piece = 0;
  int piece_digits = 0;
  int significant = 0;
  std::int64_t dropped = 0;
  for (const std::string_view digits : {p.int_digits, p.frac_digits}) {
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
  const std::int64_t exp38 = p.exponent - static_cast<std::int64_t>(p.frac_digits.size()) + dropped;
  switch (WideToExtended(m, exp38, p.negative, out)) {
    case WideResult::Done: return true;
    case WideResult::Overflow: return false;
    case WideResult::Undecided: break;
  }

  // Rare (a denormal, or a value within 2^-44 of a last place of a halfway
  // point or of an exact result): the exact multi-precision conversion of
  // the C library's strtold. The allocation does not matter next to its work.
  std::string normal;
  normal.reserve(p.int_digits.size() + p.frac_digits.size() + 10);
  if (p.negative) normal += '-';
  normal += p.int_digits;
  normal += '.';
  normal += p.frac_digits;
  normal += 'e';
  normal += std::to_string(p.exponent);
  char* end = nullptr;
  const Extended v = detail::CStrtold(normal.c_str(), &end);
  assert(end == normal.c_str() + normal.size());
  if (std::isinf(v)) return false;
  out = v;
  return true;
}

// ---------------------------------------------------------------- writing

// v / 10^k for 0 <= k <= 19. A division by a constant is a multiplication;
// one by a run-time divisor costs tens of cycles, several per number.
std::uint64_t DivPow10(std::uint64_t v, int k) {
  switch (k) {  // a jump table
    case 0: return v / detail::Pow10U64(0);
    case 1: return v / detail::Pow10U64(1);
    case 2: return v / detail::Pow10U64(2);
    case 3: return v / detail::Pow10U64(3);
    case 4: return v / detail::Pow10U64(4);
    case 5: return v / detail::Pow10U64(5);
    case 6: return v / detail::Pow10U64(6);
    case 7: return v / detail::Pow10U64(7);
    case 8: return v / detail::Pow10U64(8);
    case 9: return v / detail::Pow10U64(9);
    case 10: return v / detail::Pow10U64(10);
    case 11: return v / detail::Pow10U64(11);
    case 12: return v / detail::Pow10U64(12);
    case 13: return v / detail::Pow10U64(13);
    case 14: return v / detail::Pow10U64(14);
    case 15: return v / detail::Pow10U64(15);
    case 16: return v / detail::Pow10U64(16);
    case 17: return v / detail::Pow10U64(17);
    case 18: return v / detail::Pow10U64(18);
    case 19: return v / detail::Pow10U64(19);
  }
  assert(false && "0 <= k <= 19");
  return 0;
}

// The kept digits of a written number are at most 10^4.
int DigitCountUpTo10000(std::uint64_t v) {
  assert(v <= 10000);
  return v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : v < 10000 ? 4 : 5;
}

// The separator, one to four bytes: a loop, where std::copy would call
// memmove for a length known only at run time.
char* PutSeparator(char* p, std::string_view sep) {
  if (sep.size() == 1) {  // the usual ',' or '.'
    *p++ = sep[0];
    return p;
  }
  for (const char c : sep) *p++ = c;
  return p;
}

constexpr int kPrecision = 4;

}  // namespace

bool TryReadNumber(std::string_view text, const Utf8Char& separator, Extended& value) {
  if (detail::TryReadPlain(text, separator.view(), value)) return true;
  DecimalParts parts;
  return Split(text, separator.view(), parts) && ToExtended(parts, value);
}

bool TryReadNumber(std::string_view text, char32_t separator, Extended& value) {
  return TryReadNumber(text, Utf8Char(separator), value);
}

Extended ReadNumber(std::string_view text, char32_t separator) {
  Extended value;
  if (!TryReadNumber(text, separator, value)) throw ConversionError(text);
  return value;
}

std::size_t WriteFixed(char* out, Extended value, int decimals, const Utf8Char& separator) {
  assert(std::isfinite(value) && decimals >= 0 && decimals <= 15);
  detail::Scaled18 d;
  if (!detail::TryToScaled18Common(value, d)) d = detail::ToScaled18(value);

  // Keep the digits up to 10^-decimals, but never more than four; the value
  // is then r * 10^q. The digit after the kept ones decides the rounding.
  const int keep = std::min(kPrecision, d.exponent + 1 + decimals);
  std::uint64_t r = 0;
  if (keep >= 0) {
    // Mostly all four digits are kept: a division by a constant then.
    const std::uint64_t head =
        keep == kPrecision ? d.significand / detail::Pow10U64(17 - kPrecision) : DivPow10(d.significand, 17 - keep);
    r = head / 10;
    if (head % 10 >= 5) ++r;
  }
  const int q = d.exponent + 1 - keep;

  char* p = out;
  char* const end = out + kMaxNumberText;
  if (d.negative && r != 0) *p++ = '-';  // a value that rounds to zero has no sign
  const std::string_view sep = separator.view();

  const int digits = DigitCountUpTo10000(r);
  const int leading_exponent = digits - 1 + q;
  if (leading_exponent < kPrecision) {
    // Fixed form: q >= -decimals because keep <= exponent + 1 + decimals.
    const std::uint64_t scaled = r * detail::Pow10U64(q + decimals);
    // Lengths have two decimals and weights three: divisions by constants
    // and a digit pair from the table for these.
    if (decimals == 2 || decimals == 3) {
      const bool three = decimals == 3;
      const std::uint64_t whole = three ? scaled / 1000 : scaled / 100;
      std::uint64_t frac = three ? scaled % 1000 : scaled % 100;
      p = PutBelow10000(p, whole);
      p = PutSeparator(p, sep);
      if (three) {
        *p++ = static_cast<char>('0' + frac / 100);
        frac %= 100;
      }
      *p++ = kDigitPairs[frac * 2];
      *p++ = kDigitPairs[frac * 2 + 1];
      return static_cast<std::size_t>(p - out);
    }
    const std::uint64_t whole = DivPow10(scaled, decimals);
    p = std::to_chars(p, end, whole).ptr;
    if (decimals > 0) {
      p = PutSeparator(p, sep);
      std::uint64_t frac = scaled - whole * detail::Pow10U64(decimals);
      for (int i = decimals - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + frac % 10);
        frac /= 10;
      }
      p += decimals;
    }
    return static_cast<std::size_t>(p - out);
  }

  char mantissa[24] = {};
  const std::size_t size = static_cast<std::size_t>(std::to_chars(mantissa, mantissa + sizeof mantissa, r).ptr - mantissa);
  std::size_t significant = size;
  while (significant > 1 && mantissa[significant - 1] == '0') --significant;
  *p++ = mantissa[0];
  if (significant > 1) {
    p = PutSeparator(p, sep);
    p = std::copy(mantissa + 1, mantissa + significant, p);
  }
  *p++ = 'E';
  p = std::to_chars(p, end, leading_exponent).ptr;
  return static_cast<std::size_t>(p - out);
}

std::string FormatFixed(Extended value, int decimals, char32_t separator) {
  char buf[kMaxNumberText];
  return std::string(buf, WriteFixed(buf, value, decimals, Utf8Char(separator)));
}

}  // namespace ringwerk
