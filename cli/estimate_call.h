#pragma once
// The command line's one call of the estimate: a failure comes back as its
// whole message instead of as an exception.

#include <string>
#include <string_view>

#include "estimate/estimate.h"

namespace ringwerk::cli {

// A failure of single mode as it is reported: its message (without the
// error box's final ".") and whether it is of a text that could not be read
// as a number, the one kind a wrong decimal separator explains.
struct TFailure {
  std::string Message;
  bool UnreadableText = false;
};

// When `failure` is of an unreadable text that holds the common decimal
// separator not in force ("," or "."), says on standard error which one is
// in force and how to choose the other; most likely the text was written for
// it. True when it said so.
bool SaySeparatorHint(const TFailure& failure, char32_t separator, bool separator_given);

// True with `record` filled, or false with `failure` set. Lack of memory
// still throws std::bad_alloc.
bool TryEstimate(const TEstimateInput& input, TEstimateRecord& record, char32_t separator, TFailure& failure);

}  // namespace ringwerk::cli
