#pragma once
// Exact decimals of any length: what the planning tools compute money with
// and write into JSON, so that no figure passes through a binary rounding
// it was not meant to have.
//
// A binary fraction is a decimal fraction (2^-k = 5^k x 10^-k), so every
// extended value has an exact decimal, and sums and products of exact
// decimals are exact decimals:
//   ExactDecimal(0.375L)             -> 375 x 10^-3
//   Decimal18(ReadNumber("0,005"))   -> 5 x 10^-3   (the binary value is 0.00499999...)
//   Times(22353, 5 x 10^-3)       -> 111765 x 10^-3
//   ShortestDecimal(ReadNumber("13,36")) -> 1336 x 10^-2
//   NumberText(111765 x 10^-3)       -> "111.765"    NumberText(5 x 10^30) -> "5e30"

#include <cstdint>
#include <string>

#include "estimate/extended.h"

namespace ringwerk::planning {

// value = (-1 if Negative) x Digits x 10^Exponent. Digits are decimal digits
// without leading or trailing zeros, empty for zero (which is never
// negative); so each value has one form and == compares values.
struct TExactDecimal {
  bool Negative = false;
  std::string Digits;
  int Exponent = 0;

  friend bool operator==(const TExactDecimal&, const TExactDecimal&) = default;
};

// The exact value of a finite extended number, every digit of it (up to
// about 16500 for the smallest denormals).
TExactDecimal ExactDecimal(TExtended value);

// The value at 18 significant digits (ties to even), the digits every
// number of this program carries: a text of at most 18 significant digits,
// as read, gives back exactly the decimal it spells, since 18 digits
// survive the way through the 64-bit mantissa and back.
TExactDecimal Decimal18(TExtended value);

// The shortest decimal that reads back (rounded to nearest) as exactly
// `value`: at most 21 significant digits. Precondition: finite.
TExactDecimal ShortestDecimal(TExtended value);

TExactDecimal IntegerDecimal(std::int64_t value);

TExactDecimal Plus(const TExactDecimal& a, const TExactDecimal& b);
TExactDecimal Times(const TExactDecimal& a, const TExactDecimal& b);

// |a| > |b|.
bool MagnitudeAbove(const TExactDecimal& a, const TExactDecimal& b);

// The number as JSON and most languages write it, with "." and every digit:
// in fixed form from 10^-7 up to below 10^21, otherwise as a mantissa with
// "e" and the power of ten (as JavaScript writes numbers).
std::string NumberText(const TExactDecimal& value);

}  // namespace ringwerk::planning
