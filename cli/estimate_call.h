#pragma once
// The command line's one call of the estimate: a failure comes back as its
// whole message instead of as an exception.

#include <string>

#include "estimate/estimate.h"

namespace ringwerk::cli {

// True with `result` filled, or false with `message` set to the failure's
// message (without the error box's final "."). Lack of memory still throws
// std::bad_alloc.
bool TryEstimate(const TEstimateInput& input, TEstimateResult& result, char32_t separator, std::string& message);

}  // namespace ringwerk::cli
