#pragma once
// From what a maker chose to what the estimate and the planning tools read:
// the one place where a material, a gauge, the spare share and the prices
// become field texts and plan options. The command line fills TChoices from
// its options; a window can fill it from its controls.
//
//   Material "Gold", separator ','      -> txtGamma "19,30"
//   Gauge 16 SWG                        -> txtDd "1,626", and the note
//                                          "Drahtstärke von Ringsatz 1: 16 SWG = 1,626 mm"
//   Gamma2Text "abc" (under Dragonscale) -> every Dragonscale row fails
//                                          with "'abc' is not a valid ..."
//   SpareText "5%"                       -> the error "--spare '5%' is not ..."

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "estimate/estimate.h"
#include "estimate/separator.h"
#include "materials/materials.h"
#include "planning/gauge.h"
#include "planning/plan.h"

namespace ringwerk::planning {

// What was chosen, as typed: nothing read yet, since reading a number needs
// the separator in force.
struct TChoices {
  // The field texts, weave and variants. Gamma2 is not read from here.
  TEstimateInput Input;
  // The fields nobody set: they keep the window's starting texts, whose
  // decimals are written with ',' and take the separator in force.
  std::vector<std::string TEstimateInput::*> StartingFields;
  std::optional<std::string> Material;    // a known material or kOtherMaterial
  std::optional<std::string> GammaText;   // the density of ring set 1; wins over Material
  std::optional<std::string> Material2;   // a known material
  std::optional<std::string> Gamma2Text;  // the density of ring set 2; wins over Material2
  std::optional<TGauge> Gauge;            // sets the wire thickness of ring set 1
  std::optional<TGauge> Gauge2;           // of ring set 2
  std::optional<std::string> SpareText;   // percent
  std::optional<std::string> PricePerKgText;
  std::optional<std::string> PricePerRingText;
};

// The estimate's input and the planning options, ready.
struct TResolved {
  TEstimateInput Input;
  TPlanOptions Plan;
  // What a choice set for the user without showing it in a field: the
  // diameter each used gauge gave, in German like the results beside them.
  std::vector<std::string> Notes;
};

// The choices with `separator` in force; or the text of what could not be
// read (a spare share or price), in English as a usage error. The second
// density's text is read here once: one that cannot be read fails every
// estimate that uses it (Dragonscale), and no other.
std::variant<TResolved, std::string> Resolve(const TChoices& choices, const TSeparator& separator);

// A price as --price-per-kg and --price-per-ring read it: a number of 0 or
// more with a digit before any exponent, kept at 18 significant digits as
// typed ("0,005" is 0.005, not the binary value below it); or nothing.
std::optional<TExactDecimal> ParsePrice(std::string_view text, const TSeparator& separator);

// " (the decimal separator in force is ',')": said with every number that
// could not be read, since the usual slip is the other common separator.
std::string SeparatorInForce(const TSeparator& separator);

}  // namespace ringwerk::planning
