#include "cli/estimate_call.h"

namespace ringwerk::cli {

bool TryEstimate(const TEstimateInput& input, TEstimateResult& result, char32_t separator, std::string& message) {
  EstimateFailure failure;
  if (TryRunEstimate(input, result, separator, failure)) return true;
  message = std::move(failure.message);
  return false;
}

}  // namespace ringwerk::cli
