#include <benchmark/benchmark.h>

#include "estimate/estimate.h"
#include "estimate/number_text.h"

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

void BM_ReadNumber(benchmark::State& state, const char* text) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadNumber(text, U','));
}
BENCHMARK_CAPTURE(BM_ReadNumber, short, "1,8");
BENCHMARK_CAPTURE(BM_ReadNumber, long_digits, "3,14159265358979323846264338327950288");
BENCHMARK_CAPTURE(BM_ReadNumber, large_exponent, "6,02214076E23");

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
