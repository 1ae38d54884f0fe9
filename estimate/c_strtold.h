#pragma once
// The C library's correctly rounded conversion of a decimal text to the
// extended type, for the rare texts the number reader leaves to it and for
// tests that check the reader against it.

#include "estimate/extended.h"

namespace ringwerk::detail {

// Reads `text`, written as C writes numbers ("-12.5e-3", "." as the decimal
// point), whatever locale the C library is in; `end` is set past the last
// character read, as strtold does. An out-of-range value is an infinity.
TExtended CStrtold(const char* text, char** end);

}  // namespace ringwerk::detail
