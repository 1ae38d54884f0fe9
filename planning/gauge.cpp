#include "planning/gauge.h"

#include <array>
#include <cmath>

#include "estimate/number_write.h"

namespace ringwerk::planning {

namespace {

// British Standard Wire Gauge 0 to 50 in ten-thousandths of an inch, as the
// Board of Trade fixed it in 1883 (legal standard from 1884, later
// BS 3737:1964, now withdrawn). The steps narrow from 24 thou at the thick
// end to 0.2 thou at the fine end.
constexpr std::array<int, kLargestGaugeNumber + 1> kSwgTenThousandths = {
    3240, 3000, 2760, 2520, 2320, 2120, 1920, 1760, 1600, 1440,  //  0 -  9
    1280, 1160, 1040, 920,  800,  720,  640,  560,  480,  400,   // 10 - 19
    360,  320,  280,  240,  220,  200,  180,  164,  148,  136,   // 20 - 29
    124,  116,  108,  100,  92,   84,   76,   68,   60,   52,    // 30 - 39
    48,   44,   40,   36,   32,   28,   24,   20,   16,   12,    // 40 - 49
    10,                                                          // 50
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<TGauge> ParseGauge(std::string_view text) {
  std::size_t i = 0;
  int number = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i < 3) number = number * 10 + (text[i++] - '0');
  if (i == 0 || (i > 1 && text[0] == '0') || number > kLargestGaugeNumber) return std::nullopt;
  const std::string_view suffix = text.substr(i);
  if (suffix.size() != 3) return std::nullopt;
  std::string lower;
  for (char c : suffix) lower += Lower(c);
  if (lower == "awg") return TGauge{TGaugeSystem::AWG, number};
  if (lower == "swg") return TGauge{TGaugeSystem::SWG, number};
  return std::nullopt;
}

TExtended GaugeDiameter(TGauge gauge) {
  if (gauge.System == TGaugeSystem::SWG) {
    // 0.0001 in = 0.00254 mm: one exact integer product, one rounded division.
    return static_cast<TExtended>(kSwgTenThousandths[static_cast<std::size_t>(gauge.Number)] * 254) / 100000;
  }
  // 36 AWG is 0.005 in = 0.127 mm and 0000 AWG (n = -3) 0.46 in; the 39
  // steps between them are geometric, hence 92 = 0.46 / 0.005.
  const TExtended exponent = static_cast<TExtended>(36 - gauge.Number) / 39;
  return 0.127L * std::pow(92.0L, exponent);
}

std::string GaugeFieldText(TGauge gauge, const TSeparator& separator) {
  // Three decimals keep three significant digits down to 0.1 mm; the finest
  // wire (0.0254 mm at 50 SWG) needs a fourth.
  const TExtended d = GaugeDiameter(gauge);
  return FormatFixed(d, d < 0.1L ? 4 : 3, separator.CodePoint());
}

std::string GaugeName(TGauge gauge) {
  return FormatCount(gauge.Number) + (gauge.System == TGaugeSystem::AWG ? " AWG" : " SWG");
}

}  // namespace ringwerk::planning
