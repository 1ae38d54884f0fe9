// Writes an arbitrary extended value with FormatFixed and holds the text
// against the display rule applied on its own: glibc's printf, which rounds
// exactly (ties to even), gives the 18 significant digits; the second
// rounding, to the decimals or to four significant digits, whichever keeps
// fewer, with decimal ties away from zero, and the text's form follow here
// in integer arithmetic.
//
// Input: one byte for the decimals (0 to 15) and the kind of value, one for
// the separator, then the value: a 64-bit mantissa and a binary exponent,
// or a short decimal (digits over a power of ten) read by strtold, which
// reaches the decimal ties such as 0.125 and 9999.5.

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "estimate/number_write.h"
#include "estimate/utf8.h"

using namespace ringwerk;

namespace {

using TU128 = unsigned __int128;

TU128 Pow10(int k) {
  TU128 p = 1;
  while (k-- > 0) p *= 10;
  return p;
}

std::string ToString(TU128 v) {
  std::string s;
  do {
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v != 0);
  return s;
}

std::string Expected(long double value, int decimals, const std::string& sep) {
  // Step 1: d.ddddddddddddddddde±x, 18 significant digits.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17Le", value);
  const bool negative = buf[0] == '-';
  const char* p = buf + (negative ? 1 : 0);
  std::uint64_t n = 0;  // the 18 digits as an integer
  for (; *p != 'e'; ++p)
    if (*p != '.') n = n * 10 + static_cast<unsigned>(*p - '0');
  const int e = std::atoi(p + 1);  // value = n * 10^(e - 17)
  if (n == 0) return "0" + (decimals > 0 ? sep + std::string(static_cast<std::size_t>(decimals), '0') : "");

  // Step 2: round to a unit of 10^unit, the larger of 10^-decimals and the
  // unit of the fourth significant digit; half a unit or more goes up.
  const int unit = std::max(-decimals, e - 3);
  const int shift = unit - (e - 17);  // >= 14
  TU128 r = 0;
  if (shift <= 30) {
    const TU128 divisor = Pow10(shift);
    r = n / divisor;
    if ((n % divisor) * 2 >= divisor) ++r;
  }
  // The rounded magnitude is r * 10^unit.
  std::string out = negative && r != 0 ? "-" : "";
  const std::string digits = ToString(r);
  const int leading = static_cast<int>(digits.size()) - 1 + unit;  // exponent of the first digit
  if (r == 0 || leading < 4) {
    const TU128 scaled = r * Pow10(unit + decimals);  // unit + decimals >= 0
    const TU128 one = Pow10(decimals);
    out += ToString(scaled / one);
    if (decimals > 0) {
      const std::string frac = ToString(scaled % one);
      out += sep + std::string(static_cast<std::size_t>(decimals) - frac.size(), '0') + frac;
    }
    return out;
  }
  const std::size_t last = digits.find_last_not_of('0');
  out += digits[0];
  if (last > 0) out += sep + digits.substr(1, last);
  return out + "E" + std::to_string(leading);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 12) return 0;
  const int decimals = data[0] % 16;
  const bool decimal_kind = data[0] & 0x10;
  const bool wide_exponent = data[0] & 0x20;
  // Separators from the three kinds of UTF-8 length the program meets.
  const char32_t separators[] = {U',', U'.', U'\u066B', U'\u2396', U'\U0001F4CF', U'\''};
  const char32_t separator = separators[data[1] % 6];
  std::string sep;
  AppendUtf8(sep, separator);
  std::uint64_t m;
  std::memcpy(&m, data + 2, sizeof m);
  const int raw_exponent = data[10] | (data[11] << 8);

  long double value;
  if (decimal_kind) {
    // Up to 19 digits over 10^0 to 10^31: the nearest extended value.
    char text[64];
    std::snprintf(text, sizeof text, "%s%llue-%d", (raw_exponent & 0x8000) ? "-" : "",
                  static_cast<unsigned long long>(m % 10000000000000000000ull), raw_exponent % 32);
    value = std::strtold(text, nullptr);
  } else {
    // Any finite value, denormals included; most within 2^±100, where the
    // texts are written in full.
    const int exponent = wide_exponent ? (raw_exponent % 32830) - 16445 : (raw_exponent % 200) - 100 - 63;
    value = std::ldexp(static_cast<long double>(m), exponent);
    if (data[11] & 0x80) value = -value;
  }
  if (!std::isfinite(value)) return 0;

  const std::string text = FormatFixed(value, decimals, separator);
  const std::string expected = Expected(value, decimals, sep);
  if (text != expected) {
    std::fprintf(stderr, "FormatFixed(%La = %.21Lg, %d) wrote [%s], the rule gives [%s]\n", value, value, decimals,
                 text.c_str(), expected.c_str());
    std::abort();
  }
  return 0;
}
