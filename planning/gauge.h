#pragma once
// Wire gauges: makers buy wire by gauge number and mix up the systems
// (16 AWG is 1.29 mm, 16 SWG 1.63 mm). This turns a gauge into the wire
// thickness in mm that the thickness fields take.

#include <optional>
#include <string>
#include <string_view>

#include "estimate/extended.h"
#include "estimate/separator.h"

namespace ringwerk::planning {

enum class TGaugeSystem { AWG, SWG };

struct TGauge {
  TGaugeSystem System;
  int Number;  // 0 to 50
};

inline constexpr int kLargestGaugeNumber = 50;

// "16awg", "14SWG": a gauge number 0 to 50 (no sign, no blanks, no leading
// zeros but "0" itself) followed by "awg" or "swg" in any case. Nothing for
// anything else.
std::optional<TGauge> ParseGauge(std::string_view text);

// The wire diameter in mm.
//   AWG by its defining formula: 0.127 mm x 92^((36 - n) / 39).
//   SWG from the British Standard Wire Gauge table (Imperial Standard Wire
//   Gauge of 1884, BS 3737:1964), given in inches and converted at
//   25.4 mm per inch.
TExtended GaugeDiameter(TGauge gauge);

// The field text for a gauge: the diameter with the separator in force by
// the display rule, with three decimals, four below 0.1 mm, so that fine wire
// keeps three significant digits and thick wire four: 16 AWG "1,291",
// 16 SWG "1,626", 40 AWG "0,0799", 50 SWG "0,0254".
std::string GaugeFieldText(TGauge gauge, const TSeparator& separator);

// "16 AWG".
std::string GaugeName(TGauge gauge);

}  // namespace ringwerk::planning
