#include <benchmark/benchmark.h>

#include "estimate/estimate.h"
#include "estimate/number_read.h"
#include "estimate/number_write.h"

namespace {

using namespace ringwerk;

void BM_RunEstimate(benchmark::State& state, bool dragonscale) {
  TEstimateInput in;
  in.Dragonscale = dragonscale;
  TEstimateResult r;
  for (auto _ : state) {
    RunEstimate(in, r, U',');
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK_CAPTURE(BM_RunEstimate, defaults, false);
BENCHMARK_CAPTURE(BM_RunEstimate, dragonscale, true);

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

// A failure reported by value, as a batch sees it.
void BM_TryRunEstimateFailure(benchmark::State& state, int which) {
  const TEstimateInput in = FailingInput(which);
  TEstimateResult r;
  TEstimateFailure failure;
  for (auto _ : state) {
    const bool ok = TryRunEstimate(in, r, U',', failure);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(failure);
  }
}
BENCHMARK_CAPTURE(BM_TryRunEstimateFailure, first_field_unreadable, 0);
BENCHMARK_CAPTURE(BM_TryRunEstimateFailure, last_field_unreadable, 1);
BENCHMARK_CAPTURE(BM_TryRunEstimateFailure, division_by_zero, 2);
BENCHMARK_CAPTURE(BM_TryRunEstimateFailure, late_overflow, 3);

// The same failure thrown and caught, as the window sees it.
void BM_RunEstimateFailure(benchmark::State& state, int which) {
  const TEstimateInput in = FailingInput(which);
  TEstimateResult r;
  for (auto _ : state) {
    try {
      RunEstimate(in, r, U',');
    } catch (const EstimateError& e) {
      benchmark::DoNotOptimize(e.what());
    }
  }
}
BENCHMARK_CAPTURE(BM_RunEstimateFailure, first_field_unreadable, 0);
BENCHMARK_CAPTURE(BM_RunEstimateFailure, division_by_zero, 2);

void BM_TryRunEstimate(benchmark::State& state, bool dragonscale) {
  TEstimateInput in;
  in.Dragonscale = dragonscale;
  TEstimateResult r;
  TEstimateFailure failure;
  for (auto _ : state) {
    const bool ok = TryRunEstimate(in, r, U',', failure);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK_CAPTURE(BM_TryRunEstimate, defaults, false);
BENCHMARK_CAPTURE(BM_TryRunEstimate, dragonscale, true);

void BM_ReadNumber(benchmark::State& state, const char* text) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadNumber(text, U','));
}
BENCHMARK_CAPTURE(BM_ReadNumber, integer, "80");
BENCHMARK_CAPTURE(BM_ReadNumber, short, "1,8");
BENCHMARK_CAPTURE(BM_ReadNumber, long_digits, "3,14159265358979323846264338327950288");
BENCHMARK_CAPTURE(BM_ReadNumber, large_exponent, "6,02214076E23");
BENCHMARK_CAPTURE(BM_ReadNumber, near_the_top_of_the_range, "1E4932");

void BM_FormatFixed(benchmark::State& state, Extended value) {
  for (auto _ : state) benchmark::DoNotOptimize(FormatFixed(value, 2, U','));
}
BENCHMARK_CAPTURE(BM_FormatFixed, length, 1657.286885822346L);
BENCHMARK_CAPTURE(BM_FormatFixed, scientific, 18147.85858289237L);

void BM_FormatCount(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FormatCount(22353));
}
BENCHMARK(BM_FormatCount);

}  // namespace
