#include "estimate/c_strtold.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace ringwerk::detail {

// MinGW-w64's strtold (gdtoa, exact for the 64-bit mantissa) has no variant
// that takes a locale: it reads the decimal point of whatever locale
// setlocale chose. Nothing in Ringwerk calls setlocale, but a library might,
// so the "." is written as the point in force.
TExtended CStrtold(const char* text, char** end) {
  const char* point = std::localeconv()->decimal_point;
  const std::string dot = ".";
  if (point == nullptr || dot == point) return __mingw_strtold(text, end);
  std::string local(text);
  const std::size_t at = local.find('.');
  if (at != std::string::npos) local.replace(at, 1, point);
  char* local_end = nullptr;
  const TExtended v = __mingw_strtold(local.c_str(), &local_end);
  // Map the end back onto `text`: the point may be longer than one byte.
  std::ptrdiff_t consumed = local_end - local.c_str();
  if (at != std::string::npos && consumed > static_cast<std::ptrdiff_t>(at))
    consumed -= static_cast<std::ptrdiff_t>(std::string(point).size()) - 1;
  *end = const_cast<char*>(text) + consumed;
  return v;
}

}  // namespace ringwerk::detail
