#include "materials/materials.h"

#include "estimate/number_write.h"

namespace ringwerk {

std::optional<Extended> FindDensity(std::string_view name) {
  for (const TMaterial& m : Materials) {
    if (m.Name == name) return m.Density;
  }
  return std::nullopt;
}

std::string DensityFieldText(std::string_view name, char32_t separator) {
  const std::optional<Extended> density = FindDensity(name);
  return density ? FormatFixed(*density, 2, separator) : std::string();
}

}  // namespace ringwerk
