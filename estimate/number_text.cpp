#include "estimate/number_text.h"

#include "estimate/decimal18.h"

#include <locale.h>
#include <stdlib.h>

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
  std::string s;  // short: no allocation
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

std::size_t WriteCount(char* out, std::int64_t count) {
  return static_cast<std::size_t>(std::to_chars(out, out + kMaxNumberText, count).ptr - out);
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
struct DecimalParts {
  bool negative = false;
  std::string_view int_digits;
  std::string_view frac_digits;
  int exponent = 0;  // |exponent| <= 4999 by the stop at 500
};

bool Split(std::string_view t, std::string_view sep, DecimalParts& p) {
  std::size_t b = 0;
  std::size_t e = t.size();
  while (b < e && t[b] == ' ') ++b;
  while (e > b && t[e - 1] == ' ') --e;
  t = t.substr(b, e - b);

  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) p.negative = t[i++] == '-';
  std::size_t start = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  p.int_digits = t.substr(start, i - start);
  bool has_separator = false;
  if (t.substr(i, sep.size()) == sep) {
    has_separator = true;
    i += sep.size();
    start = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    p.frac_digits = t.substr(start, i - start);
  }
  if (p.int_digits.empty() && !has_separator) return false;

  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    bool negative_exponent = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative_exponent = t[i++] == '-';
    int exponent = 0;
    while (i < t.size() && IsDigit(t[i]) && exponent < 500) exponent = exponent * 10 + (t[i++] - '0');
    p.exponent = negative_exponent ? -exponent : exponent;
  }
  return i == t.size();
}

// 10^k for k <= 27 is exact in the extended type: 10^27 = 5^27 * 2^27 and
// 5^27 < 2^63 fits the 64-bit mantissa.
constexpr int kMaxExactPow10 = 27;
constexpr std::array<Extended, kMaxExactPow10 + 1> kPow10 = [] {
  std::array<Extended, kMaxExactPow10 + 1> p{};
  Extended v = 1;
  for (auto& x : p) {
    x = v;
    v *= 10;
  }
  return p;
}();

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Exact parts to the nearest extended value. When the digits form an integer
// M < 10^19 (< 2^64, exact) and the power of ten is exact too, one rounded
// multiplication or division is the nearest value (Clinger's fast path). All
// other texts go to glibc's strtold, which rounds correctly for any length.
bool ToExtended(const DecimalParts& p, Extended& out) {
  std::uint64_t m = 0;
  int significant = 0;
  std::int64_t dropped = 0;
  bool inexact_tail = false;
  auto take = [&](std::string_view digits) {
    for (char c : digits) {
      if (significant == 0 && c == '0') continue;
      if (significant < 19) {
        m = m * 10 + static_cast<unsigned>(c - '0');
        ++significant;
      } else {
        ++dropped;
        inexact_tail |= c != '0';
      }
    }
  };
  take(p.int_digits);
  take(p.frac_digits);

  if (m == 0) {
    out = p.negative ? -0.0L : 0.0L;
    return true;
  }
  const std::int64_t exp10 = p.exponent - static_cast<std::int64_t>(p.frac_digits.size()) + dropped;
  if (!inexact_tail && exp10 >= -kMaxExactPow10 && exp10 <= kMaxExactPow10) {
    Extended v = static_cast<Extended>(m);
    v = exp10 >= 0 ? v * kPow10[exp10] : v / kPow10[-exp10];
    out = p.negative ? -v : v;
    return true;
  }

  // Rare (more than 19 significant digits, or a power of ten beyond 10^27):
  // the allocation does not matter next to strtold's multi-precision work.
  std::string normal;
  normal.reserve(p.int_digits.size() + p.frac_digits.size() + 10);
  if (p.negative) normal += '-';
  normal += p.int_digits;
  normal += '.';
  normal += p.frac_digits;
  normal += 'e';
  normal += std::to_string(p.exponent);
  char* end = nullptr;
  const Extended v = strtold_l(normal.c_str(), &end, CLocale());
  assert(end == normal.c_str() + normal.size());
  if (std::isinf(v)) return false;
  out = v;
  return true;
}

// ---------------------------------------------------------------- writing

int DigitCount(std::uint64_t v) {
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

constexpr int kPrecision = 4;

}  // namespace

bool TryReadNumber(std::string_view text, const Utf8Char& separator, Extended& value) {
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
  const detail::Scaled18 d = detail::ToScaled18(value);

  // Keep the digits up to 10^-decimals, but never more than four; the value
  // is then r * 10^q. The digit after the kept ones decides the rounding.
  const int keep = std::min(kPrecision, d.exponent + 1 + decimals);
  std::uint64_t r = 0;
  if (keep >= 0) {
    const std::uint64_t head = d.significand / detail::Pow10U64(17 - keep);  // keep + 1 digits
    r = head / 10;
    if (head % 10 >= 5) ++r;
  }
  const int q = d.exponent + 1 - keep;

  char* p = out;
  char* const end = out + kMaxNumberText;
  if (d.negative && r != 0) *p++ = '-';  // a value that rounds to zero has no sign
  const std::string_view sep = separator.view();

  const int digits = DigitCount(r);
  const int leading_exponent = digits - 1 + q;
  if (leading_exponent < kPrecision) {
    // Fixed form: q >= -decimals because keep <= exponent + 1 + decimals.
    const std::uint64_t scaled = r * detail::Pow10U64(q + decimals);
    const std::uint64_t unit = detail::Pow10U64(decimals);
    p = std::to_chars(p, end, scaled / unit).ptr;
    if (decimals > 0) {
      p = std::copy(sep.begin(), sep.end(), p);
      std::uint64_t frac = scaled % unit;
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
    p = std::copy(sep.begin(), sep.end(), p);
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
