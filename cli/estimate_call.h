#pragma once
// A failure of the estimate as the command line reports it, with the hint
// on the decimal separator that most often explains it.

#include <string>
#include <string_view>

#include "estimate/separator.h"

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
bool SaySeparatorHint(const TFailure& failure, const TSeparator& separator, bool separator_given);

}  // namespace ringwerk::cli
