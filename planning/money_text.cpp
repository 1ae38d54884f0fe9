#include "planning/money_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "estimate/number_write.h"
#include "estimate/utf8.h"

namespace ringwerk::planning {

namespace {

using u128 = unsigned __int128;

// A non-negative integer in base 10^9, least significant limb first: the
// amount in cents of a value up to 2^16384 has about 4935 digits.
class TBigDecimal {
 public:
  explicit TBigDecimal(u128 v) {
    do {
      limbs_.push_back(static_cast<std::uint32_t>(v % kBase));
      v /= kBase;
    } while (v != 0);
  }

  // Times 2^bits. Each limb is below 10^9 < 2^30, so a limb times 2^32 plus
  // the carry (below 2^33) stays below 2^63.
  void ShiftLeft(int bits) {
    while (bits > 0) {
      const int step = std::min(bits, 32);
      bits -= step;
      std::uint64_t carry = 0;
      for (std::uint32_t& limb : limbs_) {
        const std::uint64_t v = (static_cast<std::uint64_t>(limb) << step) + carry;
        limb = static_cast<std::uint32_t>(v % kBase);
        carry = v / kBase;
      }
      for (; carry != 0; carry /= kBase) limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
    }
  }

  std::string Digits() const {
    char part[kMaxNumberText];
    std::string out(part, WriteCount(part, limbs_.back()));
    for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
      const std::size_t n = WriteCount(part, *it);
      out.append(kLimbDigits - n, '0');
      out.append(part, n);
    }
    return out;
  }

 private:
  static constexpr std::size_t kLimbDigits = 9;
  static constexpr std::uint64_t kBase = 1000000000;
  std::vector<std::uint32_t> limbs_;
};

}  // namespace

std::string FormatMoney(Extended value, char32_t separator) {
  // |value| = m x 2^e with a 64-bit integer m: frexp gives the mantissa in
  // [0.5, 1), denormals included, and 2^64 times it is that integer exactly.
  int exponent = 0;
  const Extended fraction = std::frexp(std::fabs(value), &exponent);
  const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  const int e = exponent - 64;
  // The cents are m x 100 x 2^e; m x 100 < 2^71.
  const u128 hundred_m = static_cast<u128>(m) * 100;
  TBigDecimal cents(0);
  if (e >= 0) {
    cents = TBigDecimal(hundred_m);
    cents.ShiftLeft(e);
  } else if (-e < 72) {
    // Below 2^-71 of the divisor nothing reaches half a cent.
    const int shift = -e;
    u128 q = hundred_m >> shift;
    const u128 rest = hundred_m - (q << shift);
    if (rest >= (static_cast<u128>(1) << (shift - 1))) ++q;  // ties away from zero
    cents = TBigDecimal(q);
  }
  std::string digits = cents.Digits();
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  std::string out = value < 0 && digits.find_first_not_of('0') != std::string::npos ? "-" : "";
  out.append(digits, 0, digits.size() - 2);
  AppendUtf8(out, separator);
  out.append(digits, digits.size() - 2, 2);
  return out;
}

}  // namespace ringwerk::planning
