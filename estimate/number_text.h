#pragma once
// Reading and writing the numbers a user types and sees.
//
// The decimal separator is always a parameter: the window passes the one of
// the user's locale, tests and scripts pass their own. It is one Unicode
// character; texts are UTF-8.
//
// Reading (ReadNumber):
//   blanks (the space character only) around the text are ignored; then an
//   optional "+"/"-", digits, optionally the separator and more digits, and
//   optionally "E"/"e" with an optional sign and digits. At least one digit
//   or the separator must stand before the exponent; the exponent's digits may
//   be missing. The exponent is read only until its value reaches 500, so
//   more digits after that make the text invalid. The result is the extended
//   value nearest to the decimal number; a number beyond the extended range
//   is rejected, one below it becomes a denormal or zero.
//     ReadNumber(" 1,8 ", ',') -> 1.8     ReadNumber(",", ',')      -> 0
//     ReadNumber("2,5E-2", ',') -> 0.025  ReadNumber("1E", ',')     -> 1
//     ReadNumber("1.5", ',')    -> error  ReadNumber("1E5000", ',') -> error
//
// Writing (FormatFixed), precision 4 and `decimals` decimals:
//   the value is taken to 18 significant digits (ties to even), then rounded
//   (ties away from zero) to `decimals` decimals or 4 significant digits,
//   whichever keeps fewer. Below 10000 it is written in fixed form with
//   exactly `decimals` decimals; from 10000 on in scientific form with the
//   trailing zeros of the mantissa dropped. Zero carries no sign.
//     FormatFixed(123.456, 2, ',') -> "123,50"   FormatFixed(9999.5, 2, ',') -> "1E4"
//     FormatFixed(12345.6, 2, ',') -> "1,235E4"  FormatFixed(-0.004, 2, ',') -> "0,00"

#include <cstdint>
#include <string>
#include <string_view>

#include "estimate/extended.h"

namespace ringwerk {

// One character in UTF-8, encoded once where many numbers use it.
class Utf8Char {
 public:
  explicit Utf8Char(char32_t c);
  std::string_view view() const { return {bytes_, size_}; }

 private:
  char bytes_[4];
  std::size_t size_;
};

// False when the text is not a number by the rules above; `value` is then
// left alone.
bool TryReadNumber(std::string_view text, char32_t separator, Extended& value);
bool TryReadNumber(std::string_view text, const Utf8Char& separator, Extended& value);

// As TryReadNumber, but an unreadable text throws ConversionError quoting it.
Extended ReadNumber(std::string_view text, char32_t separator);

// Precondition: `value` is finite and 0 <= decimals <= 15.
std::string FormatFixed(Extended value, int decimals, char32_t separator);

// The longest text of WriteFixed and WriteCount.
inline constexpr std::size_t kMaxNumberText = 32;

// FormatFixed's text written to `out` (room for kMaxNumberText characters),
// without allocating; returns its length.
std::size_t WriteFixed(char* out, Extended value, int decimals, const Utf8Char& separator);

// A count as plain decimal digits, "-" for a negative one.
std::string FormatCount(std::int64_t count);

// FormatCount's text written to `out` (room for kMaxNumberText characters);
// returns its length.
std::size_t WriteCount(char* out, std::int64_t count);

// Appends the UTF-8 form of one character.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace ringwerk
