#pragma once
// Writing the numbers a user sees.
//
// The decimal separator is always a parameter, one Unicode character; texts
// are UTF-8.
//
// FormatFixed, precision 4 and `decimals` decimals: the value is taken to 18
// significant digits (ties to even), then rounded (ties away from zero) to
// `decimals` decimals or 4 significant digits, whichever keeps fewer. Below
// 10000 it is written in fixed form with exactly `decimals` decimals; from
// 10000 on in scientific form with the trailing zeros of the mantissa
// dropped. Zero carries no sign.
//   FormatFixed(123.456, 2, ',') -> "123,50"   FormatFixed(9999.5, 2, ',') -> "1E4"
//   FormatFixed(12345.6, 2, ',') -> "1,235E4"  FormatFixed(-0.004, 2, ',') -> "0,00"
//
// FormatCount: plain decimal digits, "-" for a negative count.
//   FormatCount(22353) -> "22353"  FormatCount(-7) -> "-7"

#include <cstddef>
#include <cstdint>
#include <string>

#include "estimate/extended.h"
#include "estimate/utf8.h"

namespace ringwerk {

// Precondition: `value` is finite and 0 <= decimals <= 15.
std::string FormatFixed(TExtended value, int decimals, char32_t separator);

// The longest text of WriteFixed and WriteCount.
inline constexpr std::size_t kMaxNumberText = 32;

// FormatFixed's text written to `out` (room for kMaxNumberText characters),
// without allocating; returns its length.
std::size_t WriteFixed(char* out, TExtended value, int decimals, const TUtf8Char& separator);

std::string FormatCount(std::int64_t count);

// FormatCount's text written to `out` (room for kMaxNumberText characters);
// returns its length.
std::size_t WriteCount(char* out, std::int64_t count);

}  // namespace ringwerk
