#pragma once
// Writing an amount of money: exactly two decimals, never a scientific form,
// however large the amount; the separator is a parameter.
//
// The amount is exact (planning/exact_decimal.h) and rounded once to whole
// cents, ties away from zero. Every cent shown is therefore the amount's
// own, not the four significant digits the result boxes keep.
//   FormatMoney(2213.32, ',')   -> "2213,32"     FormatMoney(206600, ',') -> "206600,00"
//   FormatMoney(0.125, ',')     -> "0,13"        FormatMoney(-0.125, '.') -> "-0.13"
//   FormatMoney(0.004, ',')     -> "0,00"        FormatMoney(2^70, '.')   -> "1180591620717411303424.00"
//   FormatMoney(111.765, ',')   -> "111,77"

#include <string>

#include "estimate/separator.h"
#include "planning/exact_decimal.h"

namespace ringwerk::planning {

std::string FormatMoney(const TExactDecimal& amount, const TSeparator& separator);

}  // namespace ringwerk::planning
