#pragma once
// Writing an amount of money: exactly two decimals, never a scientific form,
// however large the amount; the separator is a parameter.
//
// The amount is the exact binary value of the extended number, rounded once
// to whole cents, ties away from zero. Every cent shown is therefore the
// value's own, not the four significant digits the result boxes keep.
//   FormatMoney(2213.32, ',')   -> "2213,32"     FormatMoney(206600, ',') -> "206600,00"
//   FormatMoney(0.125, ',')     -> "0,13"        FormatMoney(-0.125, '.') -> "-0.13"
//   FormatMoney(0.004, ',')     -> "0,00"        FormatMoney(2^70, '.')   -> "1180591620717411303424.00"

#include <string>

#include "estimate/extended.h"

namespace ringwerk::planning {

// Precondition: `value` is finite. The text of the largest extended value
// has 4935 characters.
std::string FormatMoney(Extended value, char32_t separator);

}  // namespace ringwerk::planning
