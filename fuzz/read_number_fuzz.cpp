// Reads arbitrary bytes as a number text under an arbitrary separator and
// holds the reader's verdict against a separate statement of the entry
// grammar: every text it accepts must be accepted, every other text
// rejected. An accepted value must be the extended value nearest to the
// decimal number (ties to even), decided by comparing the decimal number
// with the exact midpoints between the value and its neighbours. A number
// at or past the midpoint above the largest extended value must be
// rejected. Each accepted value is also written and the text read back.
//
// Input: the first byte picks how the separator is chosen (",", ".", the
// next byte as an ASCII character, or the next three bytes as a Unicode code
// point); the rest is the text.

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "estimate/number_read.h"
#include "estimate/number_write.h"
#include "estimate/utf8.h"

// glibc has printed binary128 values since 2.26 but declares the function
// only for compilers it knows to have the type.
#if !defined(__HAVE_FLOAT128) || !__HAVE_FLOAT128
extern "C" int strfromf128(char* str, std::size_t n, const char* format, __float128 value);
#endif

using namespace ringwerk;

namespace {

std::string Hex(std::string_view s) {
  std::string out;
  char b[4];
  for (unsigned char c : s) {
    std::snprintf(b, sizeof b, "%02x ", c);
    out += b;
  }
  return out;
}

[[noreturn]] void Die(const char* what, std::string_view text, std::string_view sep, const std::string& more = "") {
  std::fprintf(stderr, "%s\n  text: [%.*s] (%s)\n  separator: %s\n  %s\n", what, static_cast<int>(text.size()),
               text.data(), Hex(text).c_str(), Hex(sep).c_str(), more.c_str());
  std::abort();
}

// A positive decimal d1.d2d3... * 10^exponent; no leading or trailing zero
// digits. No digits: zero.
struct Decimal {
  std::string digits;
  long exponent = 0;
};

Decimal Normalised(const std::string& all_digits, long point_exponent) {
  // all_digits * 10^point_exponent.
  Decimal d;
  const std::size_t first = all_digits.find_first_not_of('0');
  if (first == std::string::npos) return d;
  const std::size_t last = all_digits.find_last_not_of('0');
  d.digits = all_digits.substr(first, last - first + 1);
  d.exponent = static_cast<long>(all_digits.size() - 1 - first) + point_exponent;
  return d;
}

int Compare(const Decimal& a, const Decimal& b) {
  if (a.digits.empty() || b.digits.empty()) return static_cast<int>(b.digits.empty()) - static_cast<int>(a.digits.empty());
  if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
  const std::size_t n = std::max(a.digits.size(), b.digits.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char x = i < a.digits.size() ? a.digits[i] : '0';
    const char y = i < b.digits.size() ? b.digits[i] : '0';
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// The exact decimal value of a non-negative binary128 number. glibc prints
// every binary value exactly; m * 2^e with m below 2^113 has fewer than
// 35 + |e| significant decimal digits.
Decimal Exact(__float128 v) {
  if (v == 0) return {};
  int e = 0;
  (void)frexpl(static_cast<long double>(v / 4), &e);  // v itself may exceed the extended range
  const int precision = 80 + std::abs(e);
  std::string buf(static_cast<std::size_t>(precision) + 64, '\0');
  char format[32];
  std::snprintf(format, sizeof format, "%%.%de", precision);
  const int n = strfromf128(buf.data(), buf.size(), format, v);
  if (n <= 0 || static_cast<std::size_t>(n) >= buf.size() || buf.find('e') == std::string::npos) std::abort();
  buf.resize(static_cast<std::size_t>(n));
  const std::size_t mark = buf.find('e');
  std::string digits = buf.substr(0, 1) + buf.substr(2, mark - 2);
  return Normalised(digits, std::strtol(buf.c_str() + mark + 1, nullptr, 10) - static_cast<long>(digits.size() - 1));
}

std::string Show(const Decimal& d) {
  return d.digits.empty() ? "0" : "0." + d.digits.substr(0, 60) + (d.digits.size() > 60 ? "..." : "") + "e" +
                                       std::to_string(d.exponent + 1);
}

// The entry grammar, stated on its own: blanks* [sign] mantissa [exponent]
// blanks*, where the mantissa is digits* [separator digits*] with at least
// one digit or the separator, and the exponent is e|E [sign] digits*, whose
// reading stops once its value reaches 500: a digit after that is invalid.
enum class State { Lead, Signed, Whole, Fraction, ExpMark, ExpSign, ExpDigits, Trail };

bool Recognise(std::string_view t, std::string_view sep, bool& negative, Decimal& value) {
  State s = State::Lead;
  negative = false;
  std::string digits;
  long fraction_digits = 0;
  bool exponent_negative = false;
  long exponent = 0;
  std::size_t i = 0;
  while (i < t.size()) {
    const char c = t[i];
    const bool digit = c >= '0' && c <= '9';
    const bool at_separator = t.compare(i, sep.size(), sep) == 0;
    switch (s) {
      case State::Lead:
        if (c == ' ') break;
        if (c == '+' || c == '-') {
          negative = c == '-';
          s = State::Signed;
          break;
        }
        [[fallthrough]];
      case State::Signed:
        if (digit) {
          digits += c;
          s = State::Whole;
        } else if (at_separator) {
          s = State::Fraction;
          i += sep.size();
          continue;
        } else {
          return false;
        }
        break;
      case State::Whole:
      case State::Fraction:
        if (digit) {
          digits += c;
          if (s == State::Fraction) ++fraction_digits;
        } else if (at_separator && s == State::Whole) {
          s = State::Fraction;
          i += sep.size();
          continue;
        } else if (c == 'e' || c == 'E') {
          s = State::ExpMark;
        } else if (c == ' ') {
          s = State::Trail;
        } else {
          return false;
        }
        break;
      case State::ExpMark:
        if (c == '+' || c == '-') {
          exponent_negative = c == '-';
          s = State::ExpSign;
          break;
        }
        [[fallthrough]];
      case State::ExpSign:
      case State::ExpDigits:
        if (digit) {
          if (exponent >= 500) return false;
          exponent = exponent * 10 + (c - '0');
          s = State::ExpDigits;
        } else if (c == ' ') {
          s = State::Trail;
        } else {
          return false;
        }
        break;
      case State::Trail:
        if (c != ' ') return false;
        break;
    }
    ++i;
  }
  if (s == State::Lead || s == State::Signed) return false;
  value = Normalised(digits, (exponent_negative ? -exponent : exponent) - fraction_digits);
  return true;
}

// Midpoints and neighbours are exact in binary128: it has the extended
// type's exponent range and 113 mantissa bits. (a + b) / 2 would overflow
// at the top of the range.
__float128 Midpoint(long double a, long double b) {
  return static_cast<__float128>(a) + (static_cast<__float128>(b) - static_cast<__float128>(a)) / 2;
}

bool EvenMantissa(long double v) {
  std::uint64_t m;
  std::memcpy(&m, &v, sizeof m);  // the low eight bytes are the mantissa
  return m % 2 == 0;
}

char32_t PickSeparator(const std::uint8_t*& data, std::size_t& size, bool& ok) {
  ok = true;
  if (size == 0) return ok = false, 0;
  const unsigned mode = data[0] % 4;
  ++data;
  --size;
  char32_t c = mode == 0 ? U',' : U'.';
  if (mode == 2) {
    if (size < 1) return ok = false, 0;
    c = data[0] & 0x7F;
    data += 1;
    size -= 1;
  } else if (mode == 3) {
    if (size < 3) return ok = false, 0;
    c = ((char32_t{data[0]} << 16) | (char32_t{data[1]} << 8) | data[2]) % 0x110000;
    data += 3;
    size -= 3;
  }
  // Any one character but a digit, a sign, an exponent mark or the blank; a
  // surrogate is no character.
  if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E' || c == ' ' ||
      (c >= 0xD800 && c <= 0xDFFF))
    ok = false;
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bool usable = false;
  const char32_t separator = PickSeparator(data, size, usable);
  if (!usable) return 0;
  std::string sep;
  AppendUtf8(sep, separator);
  const std::string text(reinterpret_cast<const char*>(data), size);

  bool negative = false;
  Decimal decimal;
  const bool grammatical = Recognise(text, sep, negative, decimal);

  // Past the midpoint between the largest value and 2^16384 the nearest value
  // is infinite: too large to read.
  constexpr long double kMax = std::numeric_limits<long double>::max();
  static const Decimal overflow =
      Exact(static_cast<__float128>(kMax) + (static_cast<__float128>(kMax) - std::nextafterl(kMax, 0)) / 2);
  const bool expected_ok = grammatical && Compare(decimal, overflow) < 0;

  TExtended value = 0;
  const bool ok = TryReadNumber(text, separator, value);
  if (ok != expected_ok)
    Die(ok ? "accepted a text the grammar rejects or one too large" : "rejected a text the grammar accepts",
        text, sep, "decimal: " + Show(decimal));
  if (!ok) return 0;

  if (!std::isfinite(value)) Die("accepted a value that is not finite", text, sep);
  if (std::signbit(value) != negative) Die("the sign differs from the text's", text, sep);
  const long double a = std::fabs(value);
  // |decimal| must lie between the midpoints to the neighbours of |value|;
  // on a midpoint the even mantissa wins.
  const long double below = a == 0 ? 0 : std::nextafterl(a, 0);
  const long double above = std::nextafterl(a, std::numeric_limits<long double>::infinity());
  const int low = a == 0 ? 1 : Compare(decimal, Exact(Midpoint(below, a)));
  const int high = std::isinf(above) ? -1 : Compare(decimal, Exact(Midpoint(a, above)));
  const bool even = a == 0 || EvenMantissa(a);
  char shown[64];
  std::snprintf(shown, sizeof shown, "%La", value);
  if (low < 0 || high > 0 || (low == 0 && !even) || (high == 0 && !even))
    Die("not the nearest extended value", text, sep, std::string("value: ") + shown + ", decimal: " + Show(decimal));

  // Four significant digits can round past the largest extended value
  // ("1,19E4932"), which is then rightly unreadable.
  if (a > 1e4931L) return 0;
  const std::string written = FormatFixed(value, 3, separator);
  TExtended back = 0;
  if (!TryReadNumber(written, separator, back)) Die("written text does not read back", written, sep);
  return 0;
}
