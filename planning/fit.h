#pragma once
// Will the rings close into the weave? The ratio of inner diameter to wire
// thickness against the limits makers have published, and the Dragonscale
// rule for a small ring inside a large one.
//
// Every verdict is judged on the exact values, each taken to the 18
// significant digits that every number of this program carries, not on the
// two decimals shown: 3.4999 is below 3.5. The numbers shown are cut off
// (truncated toward zero), never rounded up, and get more decimals where two
// decimals would show a strict relation as equal, so that they never
// contradict the verdict: 3.4999 is shown as "3,49", 2.995 as "2,99".
//
// The verdicts never contradict each other: a King's variant is at least as
// tight as its plain weave, and under Dragonscale the large rings meet the
// weave's limit as they would alone, the tighter of that and the
// Dragonscale rule deciding.

#include <optional>
#include <string>
#include <string_view>

#include "estimate/estimate.h"
#include "estimate/separator.h"

namespace ringwerk::planning {

enum class TVerdict {
  TooTight,      // below the lowest workable ratio
  Tight,         // workable, but below the usual recommendation
  Fits,
  NoKnownLimit,  // nobody has published a limit for this weave
  Undefined,     // no ratio: a diameter or thickness is zero or negative
};

// One published limit, of a plain weave. A weave without a row here has no
// known limit.
struct TFitLimit {
  TWeave Weave;
  TExtended Lowest;                      // below this the rings close up
  std::optional<TExtended> Recommended;  // below this they work, but stiffly
};

// The limits a maker may correct; keep each source with its row.
inline constexpr TFitLimit kFitLimits[] = {
    // European 4 in 1: ring suppliers and the maille community give 3.0 to
    // 3.125 as the lowest workable ratio and 3.5 as the usual recommendation
    // (armour rings are commonly 4 to 5.5, e.g. 14 gauge on a 3/8" mandrel,
    // about 5.3). The lower end, 3.0, is taken as the limit.
    {TWeave::opt4in1, 3.0L, 3.5L},
    // European 6 in 1: a documented failure with machine-made 1/4" x .063"
    // rings and success at about 4.3. No recommendation beyond that.
    {TWeave::opt6in1, 4.3L, std::nullopt},
    // 8 in 1, Saracen and Italian: no limit is published, and none is
    // invented here. Nor for any King's variant; but a King's weave packs
    // more rings through each ring than its plain weave, so it is too tight
    // or tight wherever the plain weave is.
};

// The published limit of a plain weave, or nothing.
const TFitLimit* FindFitLimit(TWeave weave);

struct TFit {
  // The ratio of each ring set, exact (one extended division), and its text
  // cut off at two decimals at every size, never in scientific form; the
  // second only under Dragonscale. Empty when the ring set has a zero or
  // negative size.
  std::optional<TExtended> Ratio1, Ratio2;
  std::string RatioText1, RatioText2;
  TVerdict Verdict = TVerdict::Undefined;
  // The verdict in German with the numbers behind it, e.g.
  // "zu eng (unter 3,00)"; under Dragonscale with the rule that decided,
  // "zu eng (6 in 1, großer Ring: unter 4,30)" or "passt (Dragonscale:
  // Außen-Ø klein 8,40 mm < Innen-Ø groß 10,00 mm; Innen-Ø klein 6,00 mm ≥
  // 3 × Draht groß 5,40 mm)", both where they agree.
  std::string Text;
};

// Judges the four ring sizes (in mm, as the estimate read them: any finite
// values) for the weave, King's and Dragonscale of `input`; nothing else of
// `input` is used. By the weave's limit on ring set 1, and under Dragonscale
// (ring set 1 the large ring, ring set 2 the small one that lies inside it)
// also by the Dragonscale rule, the tighter verdict deciding. A zero or
// negative size, or sizes so absurd that their ratio or sum overflows, give
// no ratio and the verdict Undefined; nothing throws but std::bad_alloc.
TFit CheckFit(const TEstimateInput& input, const TRingSizes& rings, const TSeparator& separator);

// Each verdict's German word, as the fit text starts, and its key for
// scripts (JSON, tab-separated values), in TVerdict's order.
struct TVerdictRow {
  TVerdict Verdict;
  std::string_view Word;
  std::string_view Key;
};
inline constexpr TVerdictRow kVerdicts[] = {
    {TVerdict::TooTight, "zu eng", "too_tight"},
    {TVerdict::Tight, "eng", "tight"},
    {TVerdict::Fits, "passt", "fits"},
    {TVerdict::NoKnownLimit, "keine bekannte Grenze", "no_known_limit"},
    {TVerdict::Undefined, "nicht bestimmbar", "undefined"},
};

const TVerdictRow& VerdictRow(TVerdict verdict);

}  // namespace ringwerk::planning
