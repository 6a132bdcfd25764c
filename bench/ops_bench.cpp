// One operation of each kind as a button press costs it: the arithmetic, the drop
// where there is one, and the refresh with its ten formatted lines and the gauge,
// delivered to a front end that only keeps the texts.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/calculator.h"
#include "keeping_front_end.h"

namespace {

using korvan::Calculator;
using korvan::bench::KeepingFrontEnd;
using korvan::kLevelX;
using korvan::kLevelY;


// Typical pairs in every level, so the refresh formats ten real lines rather than
// ten zeros; restored before each press because the drop moves them.
void fillTypicalLevels(korvan::CalcState& s) {
    for (int i = 0; i < korvan::kStackLevels; ++i) {
        s.StackValue[i] = 1234.56789 * (i + 1) / 7.0;
        s.StackError[i] = 0.0123 * (i + 1);
    }
}

// 3 ± 0.1 times 2 ± 0.2 is 6 ± 0.8, then the drop and the refresh.
void BM_TimesWithRefresh(benchmark::State& run) {
    KeepingFrontEnd frontEnd;
    Calculator calculator(frontEnd);
    calculator.Stack_Init(4);
    auto& s = calculator.state;
    for (auto _ : run) {
        fillTypicalLevels(s);
        s.StackValue[kLevelY] = 3;
        s.StackError[kLevelY] = 0.1;
        s.StackValue[kLevelX] = 2;
        s.StackError[kLevelX] = 0.2;
        calculator.Times();
        benchmark::DoNotOptimize(frontEnd.result.data());
    }
    if (s.StackValue[kLevelX] != 6 || s.StackError[kLevelX] != 0.8)
        run.SkipWithError("Times gave the wrong pair");
}
BENCHMARK(BM_TimesWithRefresh);

// e^(1 ± 0.1): the exponential in extended, then the refresh.
void BM_ExponentialWithRefresh(benchmark::State& run) {
    KeepingFrontEnd frontEnd;
    Calculator calculator(frontEnd);
    calculator.Stack_Init(4);
    auto& s = calculator.state;
    for (auto _ : run) {
        fillTypicalLevels(s);
        s.StackValue[kLevelX] = 1;
        s.StackError[kLevelX] = 0.1;
        calculator.exBtn();
        benchmark::DoNotOptimize(frontEnd.result.data());
    }
    if (s.StackValue[kLevelX] != 2.718281828459045) run.SkipWithError("exBtn gave the wrong value");
}
BENCHMARK(BM_ExponentialWithRefresh);

// √(9 ± 0.6), then the refresh.
void BM_SquareRootWithRefresh(benchmark::State& run) {
    KeepingFrontEnd frontEnd;
    Calculator calculator(frontEnd);
    calculator.Stack_Init(4);
    auto& s = calculator.state;
    for (auto _ : run) {
        fillTypicalLevels(s);
        s.StackValue[kLevelX] = 9;
        s.StackError[kLevelX] = 0.6;
        calculator.sqrt_B();
        benchmark::DoNotOptimize(frontEnd.result.data());
    }
    if (s.StackValue[kLevelX] != 3) run.SkipWithError("sqrt_B gave the wrong value");
}
BENCHMARK(BM_SquareRootWithRefresh);

}  // namespace
