#include "materials/materials.h"

#include <algorithm>
#include <cstddef>

#include "estimate/number_write.h"

namespace ringwerk {

std::optional<TExtended> FindDensity(std::string_view name) {
  for (const TMaterial& m : kMaterials) {
    if (m.Name == name) return m.Density;
  }
  return std::nullopt;
}

namespace {

// The name as it is compared: ASCII letters in lower case, each Umlaut and
// "ß" as the two letters that stand for it where they cannot be typed.
std::string Folded(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
      continue;
    }
    // U+00C4, U+00D6, U+00DC, U+00DF, U+00E4, U+00F6, U+00FC in UTF-8.
    if (c == '\xC3' && i + 1 < name.size()) {
      const char* folded = nullptr;
      switch (name[i + 1]) {
        case '\x84': case '\xA4': folded = "ae"; break;
        case '\x96': case '\xB6': folded = "oe"; break;
        case '\x9C': case '\xBC': folded = "ue"; break;
        case '\x9F': folded = "ss"; break;
        default: break;
      }
      if (folded) {
        out += folded;
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

// The number of single-byte insertions, deletions and replacements that
// turn `a` into `b`.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::vector<std::string_view> ClosestMaterials(std::string_view name) {
  const std::string folded = Folded(name);
  std::vector<std::string_view> closest;
  if (folded.empty()) return closest;
  for (const TMaterial& m : kMaterials)
    if (Folded(m.Name).starts_with(folded)) closest.push_back(m.Name);
  if (!closest.empty()) return closest;
  std::size_t best = std::max<std::size_t>(1, folded.size() / 3);
  for (const TMaterial& m : kMaterials) {
    const std::size_t distance = EditDistance(folded, Folded(m.Name));
    if (distance > best) continue;
    if (distance < best) closest.clear();
    best = distance;
    closest.push_back(m.Name);
  }
  return closest;
}

std::string DensityFieldText(std::string_view name, char32_t separator) {
  const std::optional<TExtended> density = FindDensity(name);
  return density ? FormatFixed(*density, 2, separator) : std::string();
}

}  // namespace ringwerk
