#pragma once
// Will the rings close into the weave? The aspect ratio (inner diameter over
// wire thickness) against the limits makers have published, and the
// Dragonscale rule for a small ring inside a large one.
//
// The verdict is read from the values as they are shown (two decimals,
// the display rule of lengths), so a ratio shown as "3,00" is never judged
// below a limit of 3.0.

#include <optional>
#include <string>
#include <string_view>

#include "estimate/estimate.h"

namespace ringwerk::planning {

enum class TVerdict {
  TooTight,      // below the lowest workable ratio
  Tight,         // workable, but below the usual recommendation
  Fits,
  NoKnownLimit,  // nobody has published a limit for this weave
  Undefined,     // no ratio: the wire thickness is zero
};

// One published limit. A weave without a row here has no known limit.
struct TFitLimit {
  TWeave Weave;
  bool Kings;
  Extended Lowest;                     // below this the rings close up
  std::optional<Extended> Recommended;  // below this they work, but stiffly
};

// The limits a maker may correct; keep each source with its row.
inline constexpr TFitLimit kFitLimits[] = {
    // European 4 in 1: ring suppliers and the maille community give 3.0 to
    // 3.125 as the lowest workable ratio and 3.5 as the usual recommendation
    // (armour rings are commonly 4 to 5.5, e.g. 14 gauge on a 3/8" mandrel,
    // about 5.3). The lower end, 3.0, is taken as the limit.
    {TWeave::opt4in1, false, 3.0L, 3.5L},
    // European 6 in 1: a documented failure with machine-made 1/4" x .063"
    // rings and success at about 4.3. No recommendation beyond that.
    {TWeave::opt6in1, false, 4.3L, std::nullopt},
    // 8 in 1, every King's variant, Saracen and Italian: no limit is
    // published, and none is invented here.
};

// The published limit of a weave, or nothing.
const TFitLimit* FindFitLimit(TWeave weave, bool kings);

struct TFit {
  // The ratio of each ring set as shown (two decimals by the display rule)
  // and its text; the second only under Dragonscale. Empty when the
  // thickness is zero.
  std::optional<Extended> Ratio1, Ratio2;
  std::string RatioText1, RatioText2;
  TVerdict Verdict = TVerdict::Undefined;
  // The verdict in German with the numbers behind it, e.g.
  // "zu eng (unter 3,00)" or "passt (8,40 < 10,00, 6,00 ≥ 5,40)".
  std::string Text;
};

// Reads the ring fields of `input` (texts in mm) and judges them: under
// Dragonscale by the Dragonscale rule (ring set 1 the large ring, ring set 2
// the small one that lies inside it), otherwise by the weave's limit.
// Precondition: the four ring texts are numbers (the estimate succeeded).
TFit CheckFit(const TEstimateInput& input, char32_t separator);

// "zu eng", "eng", "passt", "keine bekannte Grenze", "nicht bestimmbar".
std::string_view VerdictWord(TVerdict verdict);
// "too_tight", "tight", "fits", "no_known_limit", "undefined".
std::string_view VerdictKey(TVerdict verdict);

}  // namespace ringwerk::planning
