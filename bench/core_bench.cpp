// Speed of the calculation core: one calculation with its display texts, as a key release
// runs it, and ReadNumber on long pasted texts. Not a test: run build/dev/bench/core_bench.

#include <benchmark/benchmark.h>

#include <string>

#include "calculations.h"
#include "number_text.h"

namespace {

void BM_CalcFromIncome(benchmark::State& s) {
    CalcState state;
    for (auto _ : s) benchmark::DoNotOptimize(CalcFromIncome(state, "20000000", "90", "5", "上限"));
}
BENCHMARK(BM_CalcFromIncome);

void BM_CalcFromFee(benchmark::State& s) {
    CalcState state;
    for (auto _ : s) benchmark::DoNotOptimize(CalcFromFee(state, "82125", "90", "5", "上限"));
}
BENCHMARK(BM_CalcFromFee);

void BM_CalcFromGain(benchmark::State& s) {
    CalcState state;
    for (auto _ : s) benchmark::DoNotOptimize(CalcFromGain(state, "4106.25", "90", "5", "上限"));
}
BENCHMARK(BM_CalcFromGain);

// Digits with a blank after every fourth, as a pasted, spaced-out number; range(0) bytes.
void BM_ReadNumberLongText(benchmark::State& s) {
    std::string text;
    while (text.size() < static_cast<std::size_t>(s.range(0))) text += "1234 ";
    text.resize(static_cast<std::size_t>(s.range(0)));
    for (auto _ : s) benchmark::DoNotOptimize(ReadNumber(text));
    s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations()) * s.range(0));
    s.SetComplexityN(s.range(0));
}
BENCHMARK(BM_ReadNumberLongText)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 20)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
