#pragma once
// The wire materials a maker can pick, with their densities.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/extended.h"
#include "estimate/input.h"

namespace ringwerk {

struct TMaterial {
  std::string_view Name;  // exactly as the material lists show it
  TExtended Density;       // g/cm3, the extended value nearest the decimal density
};

// In the order of the lists; not sorted (the steels stand V2A, C15, C35, C60, T304).
inline constexpr std::array<TMaterial, 26> kMaterials = {{
    {"Aluminium", 2.7L},     {"Blei", 11.33L},       {"Bronze", 8.8L},
    {"Chrom", 7.2L},         {"Eisen", 7.92L},       {"Gold", 19.3L},
    {"Iridium", 22.4L},      {"Kupfer", 8.92L},      {"Messing", 8.45L},
    {"Neusilber", 8.4L},     {"Nickel", 8.4L},       {"Osmium", 22.5L},
    {"Palladium", 12.0L},    {"Platin", 21.4L},      {"Ruthenium", 12.4L},
    {"Silber", 10.5L},       {"Stahl (V2A)", 7.8L},  {"Stahl (C15)", 7.85L},
    {"Stahl (C35)", 7.84L},  {"Stahl (C60)", 7.83L}, {"Stahl (T304)", 7.9L},
    {"Tantal", 16.6L},       {"Titan", 4.5L},        {"Wolfram", 19.2L},
    {"Zink", 7.1L},          {"Zinn", 7.3L},
}};

// The material both lists start at; ring set 2 weighs as this until
// another is chosen.
inline constexpr std::string_view kStartingMaterial2 = "Eisen";

constexpr bool StartingMaterial2IsTheStartingGamma2() {
  for (const TMaterial& m : kMaterials)
    if (m.Name == kStartingMaterial2) return m.Density == kStartingGamma2;
  return false;
}
static_assert(StartingMaterial2IsTheStartingGamma2(), "the second density starts at its material's");

// The last item of the first list: a material of the user's own.
inline constexpr std::string_view kOtherMaterial = "Anderes...";

// The density of the material named exactly `name` (case, blanks and
// punctuation count; nothing is trimmed), or nothing.
std::optional<TExtended> FindDensity(std::string_view name);

// The known names closest to a name that is none, in the table's order,
// for a message that helps the user on: those equal to it or beginning with
// it when case is ignored and an Umlaut may be written as two letters
// ("ae", "oe", "ue", "ss" for "ß"), otherwise those fewest letters away from
// it if that is at most a third of its letters (at least one).
//   "stahl (v2a)" -> {"Stahl (V2A)"}   "stahl" -> the five steels
//   "Silver" -> {"Silber"}             "Holz" -> {}
std::vector<std::string_view> ClosestMaterials(std::string_view name);

// What the density field shows after the first material list changed to
// `name`: the material's density with two decimals, or empty when `name` is
// no material (so the user types a density of their own).
std::string DensityFieldText(std::string_view name, char32_t separator);

}  // namespace ringwerk
