#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "estimate/estimate.h"
#include "estimate/number_read.h"
#include "estimate/number_write.h"

namespace {

using namespace ringwerk;

// An estimate that succeeds and the texts of its amounts, as the batch and
// the window take them.
void BM_Estimate(benchmark::State& state, bool dragonscale) {
  TEstimateInput in;
  in.Dragonscale = dragonscale;
  const TEstimateInputView view = ViewOf(in);
  for (auto _ : state) {
    const TEstimateOutcome outcome = Estimate(view, U',');
    TAmountTexts texts = AmountTexts(std::get<TEstimateRecord>(outcome).Amounts, dragonscale, U',');
    benchmark::DoNotOptimize(texts);
  }
}
BENCHMARK_CAPTURE(BM_Estimate, defaults, false);
BENCHMARK_CAPTURE(BM_Estimate, dragonscale, true);

// The inputs of the failure benchmarks: an unreadable field read first, one
// read last, and faults early (the first division) and late (the
// Dragonscale weight sum, after everything else has run).
TEstimateInput FailingInput(int which) {
  TEstimateInput in;
  switch (which) {
    case 0: in.txtDi = "1.8"; break;
    case 1: in.txtAUp = "abc"; break;
    case 2: in.Weave = TWeave::optSarPat; in.txtDi = "0"; break;
    case 3: in.Dragonscale = true; in.txtGamma = "2,2E4931"; in.Gamma2 = 8e4931L; break;
  }
  return in;
}

// A failure and its message, as a batch forms it into a string it reuses.
void BM_EstimateFailure(benchmark::State& state, int which) {
  const TEstimateInput in = FailingInput(which);
  const TEstimateInputView view = ViewOf(in);
  std::string message;
  for (auto _ : state) {
    const TEstimateOutcome outcome = Estimate(view, U',');
    AssignFailureMessage(message, std::get<TEstimateFailure>(outcome));
    benchmark::DoNotOptimize(message);
  }
}
BENCHMARK_CAPTURE(BM_EstimateFailure, first_field_unreadable, 0);
BENCHMARK_CAPTURE(BM_EstimateFailure, last_field_unreadable, 1);
BENCHMARK_CAPTURE(BM_EstimateFailure, division_by_zero, 2);
BENCHMARK_CAPTURE(BM_EstimateFailure, late_overflow, 3);

void BM_ReadNumber(benchmark::State& state, const char* text) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadNumber(text, U','));
}
BENCHMARK_CAPTURE(BM_ReadNumber, integer, "80");
BENCHMARK_CAPTURE(BM_ReadNumber, short, "1,8");
BENCHMARK_CAPTURE(BM_ReadNumber, long_digits, "3,14159265358979323846264338327950288");
BENCHMARK_CAPTURE(BM_ReadNumber, large_exponent, "6,02214076E23");
BENCHMARK_CAPTURE(BM_ReadNumber, near_the_top_of_the_range, "1E4932");

void BM_FormatFixed(benchmark::State& state, TExtended value) {
  for (auto _ : state) benchmark::DoNotOptimize(FormatFixed(value, 2, U','));
}
BENCHMARK_CAPTURE(BM_FormatFixed, length, 1657.286885822346L);
BENCHMARK_CAPTURE(BM_FormatFixed, scientific, 18147.85858289237L);

void BM_FormatCount(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FormatCount(22353));
}
BENCHMARK(BM_FormatCount);

}  // namespace
