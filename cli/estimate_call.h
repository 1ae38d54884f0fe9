#pragma once
// The command line's one call of the estimate: a failure comes back as its
// whole message instead of as an exception.

#include <string>
#include <string_view>

#include "estimate/estimate.h"

namespace ringwerk::cli {

// True with `result` filled, or false with `message` set to the failure's
// message (without the error box's final "."). Lack of memory still throws
// std::bad_alloc.
// When `message` quotes a text that holds the common decimal separator not
// in force ("," or "."), says on standard error which one is in force and how
// to choose the other; most likely the text was written for it. True when it
// said so.
bool SaySeparatorHint(std::string_view message, char32_t separator, bool separator_given);

bool TryEstimate(const TEstimateInput& input, TEstimateResult& result, char32_t separator, std::string& message);

}  // namespace ringwerk::cli
