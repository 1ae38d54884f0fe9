#include "estimate/c_strtold.h"

#include <locale.h>
#include <stdlib.h>

namespace ringwerk::detail {

namespace {

// Qt sets the process's locale from the environment, which may well use ","
// as its decimal point: the conversion is asked for in the C locale instead.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

TExtended CStrtold(const char* text, char** end) { return strtold_l(text, end, CLocale()); }

}  // namespace ringwerk::detail
