#pragma once
// Reading the numbers a user types.
//
// The decimal separator is always a parameter: the window passes the one of
// the user's locale, tests and scripts pass their own. It is one Unicode
// character; texts are UTF-8.
//
// Blanks (the space character only) around the text are ignored; then an
// optional "+"/"-", digits, optionally the separator and more digits, and
// optionally "E"/"e" with an optional sign and digits. At least one digit or
// the separator must stand before the exponent; the exponent's digits may be
// missing. The exponent is read only until its value reaches 500, so more
// digits after that make the text invalid. The result is the extended value
// nearest to the decimal number; a number beyond the extended range is
// rejected, one below it becomes a denormal or zero.
//   ReadNumber(" 1,8 ", ',') -> 1.8     ReadNumber(",", ',')      -> 0
//   ReadNumber("2,5E-2", ',') -> 0.025  ReadNumber("1E", ',')     -> 1
//   ReadNumber("1.5", ',')    -> error  ReadNumber("1E5000", ',') -> error

#include <string_view>

#include "estimate/extended.h"
#include "estimate/utf8.h"

namespace ringwerk {

// False when the text is not a number by the rules above; `value` is then
// left alone.
bool TryReadNumber(std::string_view text, char32_t separator, TExtended& value);
bool TryReadNumber(std::string_view text, const TUtf8Char& separator, TExtended& value);

// As TryReadNumber, but an unreadable text throws TConversionError quoting it.
TExtended ReadNumber(std::string_view text, char32_t separator);

}  // namespace ringwerk
