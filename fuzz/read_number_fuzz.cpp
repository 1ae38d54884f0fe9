// Reads arbitrary bytes as a number text and holds every accepted text
// against glibc's strtold in the C locale on the same text normalised to C
// syntax. Also writes each accepted value back and reads the text again.

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "estimate/number_text.h"

using namespace ringwerk;

namespace {

[[noreturn]] void Die(const char* what, const std::string& text, const std::string& normal) {
  std::fprintf(stderr, "%s\n  text:   [%s]\n  normal: [%s]\n", what, text.c_str(), normal.c_str());
  std::abort();
}

// The accepted text in the syntax strtold reads: blanks gone, the separator
// as ".", a "0" where the mantissa or the exponent has no digits.
std::string Normalise(std::string_view text, std::string_view sep) {
  std::size_t b = text.find_first_not_of(' ');
  std::size_t e = text.find_last_not_of(' ');
  std::string t(text.substr(b, e - b + 1));
  if (const std::size_t at = t.find(sep); at != std::string::npos) t.replace(at, sep.size(), ".");
  std::size_t exp = t.find_first_of("eE");
  std::string mantissa = t.substr(0, exp);
  std::string exponent = exp == std::string::npos ? "" : t.substr(exp + 1);
  if (mantissa.find_first_of("0123456789") == std::string::npos) {
    const std::size_t sign = (!mantissa.empty() && (mantissa[0] == '+' || mantissa[0] == '-')) ? 1 : 0;
    mantissa.insert(sign, "0");
  }
  if (exponent.find_first_of("0123456789") == std::string::npos) exponent += "0";
  return mantissa + "e" + exponent;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  // The first byte picks the separator; the rest is the text.
  const char32_t separators[] = {U',', U'.', U'\u066B'};
  const char32_t separator = separators[data[0] % 3];
  std::string sep;
  AppendUtf8(sep, separator);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  Extended value = 0;
  if (!TryReadNumber(text, separator, value)) return 0;
  if (!std::isfinite(value)) Die("accepted a value that is not finite", text, "");

  const std::string normal = Normalise(text, sep);
  char* end = nullptr;
  const Extended expected = strtold_l(normal.c_str(), &end, c_locale);
  if (end != normal.c_str() + normal.size()) Die("strtold does not read the whole normalised text", text, normal);
  if (std::memcmp(&value, &expected, 10) != 0) Die("value differs from strtold", text, normal);

  // Four significant digits can round past the largest extended value
  // ("1,19E4932"), which is then rightly unreadable.
  if (std::fabs(value) > 1e4931L) return 0;
  const std::string written = FormatFixed(value, 3, separator);
  Extended back = 0;
  if (!TryReadNumber(written, separator, back)) Die("written text does not read back", text, written);
  return 0;
}
