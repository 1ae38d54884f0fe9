#pragma once
// JSON read back at 80 bits: the planning tools write every number exactly,
// and a reader holding numbers in doubles would round them (and refuse those
// beyond 1.8E308), so the tests read them into the extended type.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ringwerk::testing_support {

using ExactJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;

}  // namespace ringwerk::testing_support
