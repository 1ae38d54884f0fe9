/*
 * Pins down the material table and the lookups built on it. The names, order and two-decimal texts
 * are spelled out by hand, and each text is read back through the number reader to tie it to the
 * stored density. The remaining tests separate the exact lookup, where a near miss finds nothing,
 * from the suggestion search, which tolerates such misses.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/number_read.h"
#include "materials/materials.h"

namespace ringwerk {
namespace {

TEST(Materials, TableInListOrderWithDensityTexts) {
  const struct {
    const char* name;
    const char* text;
  } expected[] = {
      {"Aluminium", "2,70"},    {"Blei", "11,33"},        {"Bronze", "8,80"},       {"Chrom", "7,20"},
      {"Eisen", "7,92"},        {"Gold", "19,30"},        {"Iridium", "22,40"},     {"Kupfer", "8,92"},
      {"Messing", "8,45"},      {"Neusilber", "8,40"},    {"Nickel", "8,40"},       {"Osmium", "22,50"},
      {"Palladium", "12,00"},   {"Platin", "21,40"},      {"Ruthenium", "12,40"},   {"Silber", "10,50"},
      {"Stahl (V2A)", "7,80"},  {"Stahl (C15)", "7,85"},  {"Stahl (C35)", "7,84"},  {"Stahl (C60)", "7,83"},
      {"Stahl (T304)", "7,90"}, {"Tantal", "16,60"},      {"Titan", "4,50"},        {"Wolfram", "19,20"},
      {"Zink", "7,10"},         {"Zinn", "7,30"},
  };
  // Stops the test on a size mismatch, because the loop below indexes both lists with one counter.
  ASSERT_EQ(kMaterials.size(), std::size(expected));
  for (std::size_t i = 0; i < kMaterials.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(kMaterials[i].Name, expected[i].name);
    EXPECT_EQ(DensityFieldText(expected[i].name, U','), expected[i].text);
    // The density is the nearest extended value to the decimal density: the
    // text read back gives the very same bits.
    TExtended back = 0;
    ASSERT_TRUE(TryReadNumber(expected[i].text, U',', back));
    // Only the 10 value bytes of the 80-bit type are compared, since its padding is unspecified.
    EXPECT_EQ(std::memcmp(&back, &kMaterials[i].Density, 10), 0);
  }
}

TEST(Materials, IronIsTheNearestExtendedSevenPointNineTwo) {
  // 7.92 x 2^61 is 0xFD70A3D70A3D70A3.D7..., so the nearest 64-bit mantissa ends in A4.
  const TExtended iron = *FindDensity("Eisen");
  EXPECT_EQ(iron, std::ldexp(static_cast<TExtended>(0xFD70A3D70A3D70A4ull), -61));
}

TEST(FindDensity, MatchesExactlyOnly) {
  // An empty optional never equals a number, so a failed lookup fails here too.
  EXPECT_EQ(FindDensity("Titan"), 4.5L);
  EXPECT_EQ(FindDensity("Stahl (C60)"), 7.83L);
  for (const char* miss : {"eisen", "Eisen ", " Eisen", "EISEN", "Eise", "", "Anderes...", "Stahl(C60)", "Tita"}) {
    SCOPED_TRACE(miss);
    EXPECT_FALSE(FindDensity(miss).has_value());
    EXPECT_EQ(DensityFieldText(miss, U','), "");
  }
}

// "Kupfär" is compared as "kupfaer", one letter more than "kupfer".
TEST(ClosestMaterials, IgnoresCaseAndUmlautSpellingThenCountsLetters) {
  using Names = std::vector<std::string_view>;
  const Names steels = {"Stahl (V2A)", "Stahl (C15)", "Stahl (C35)", "Stahl (C60)", "Stahl (T304)"};
  const struct {
    const char* name;
    Names closest;
  } cases[] = {
      {"stahl (v2a)", {"Stahl (V2A)"}},
      {"STAHL (T304)", {"Stahl (T304)"}},
      {"stahl", steels},
      {"Stahl (", steels},
      {"Stahl V2A", {"Stahl (V2A)"}},
      {"eisen", {"Eisen"}},
      {"Silver", {"Silber"}},
      {"Kuper", {"Kupfer"}},
      {"Zin", {"Zink", "Zinn"}},
      {"N", {"Neusilber", "Nickel"}},
      // "ß" and the Umlauts, however written, are their two letters.
      {"Me\xC3\x9Fing", {"Messing"}},
      {"ME\xC3\x9F", {"Messing"}},
      {"Kupf\xC3\xA4r", {"Kupfer"}},
      {"Holz", {}},
      {"Unobtainium", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Vector equality includes order: equally close names must come in table order, such as Zink
    // before Zinn.
    EXPECT_EQ(ClosestMaterials(c.name), c.closest);
  }
}

TEST(DensityFieldText, UsesTheGivenSeparator) {
  // The separator changes but both decimals stay, even when they are zeros.
  EXPECT_EQ(DensityFieldText("Eisen", U'.'), "7.92");
  EXPECT_EQ(DensityFieldText("Palladium", U'.'), "12.00");
}

}  // namespace
}  // namespace ringwerk
