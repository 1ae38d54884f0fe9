#include "planning/money_text.h"

namespace ringwerk::planning {

std::string FormatMoney(const TExactDecimal& amount, const TSeparator& separator) {
  // The cents are Digits x 10^(Exponent + 2): whole when that power is not
  // negative, otherwise the digits it cuts off decide the rounding, and the
  // first of them alone tells whether they make half a cent or more.
  std::string cents = amount.Digits;
  const long places = static_cast<long>(amount.Exponent) + 2;
  if (places >= 0) {
    cents.append(static_cast<std::size_t>(places), '0');
  } else {
    const auto dropped = static_cast<std::size_t>(-places);
    const char first = dropped <= cents.size() ? cents[cents.size() - dropped] : '0';
    cents.resize(cents.size() > dropped ? cents.size() - dropped : 0);
    if (first >= '5') {
      std::size_t i = cents.size();
      for (; i > 0 && cents[i - 1] == '9'; --i) cents[i - 1] = '0';
      if (i == 0) cents.insert(cents.begin(), '1');
      else ++cents[i - 1];
    }
  }
  const bool zero = cents.find_first_not_of('0') == std::string::npos;
  if (cents.size() < 3) cents.insert(0, 3 - cents.size(), '0');
  std::string out = amount.Negative && !zero ? "-" : "";
  out.append(cents, 0, cents.size() - 2);
  out += separator.Text();
  out.append(cents, cents.size() - 2, 2);
  return out;
}

}  // namespace ringwerk::planning
