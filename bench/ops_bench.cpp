// SPDX-License-Identifier: GPL-3.0-or-later
// One operation of each kind as a button press costs it: the arithmetic, the drop
// where there is one, and the refresh with its ten formatted lines and the gauge,
// delivered to a front end that only keeps the texts.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/calculator.h"
#include "keeping_front_end.h"

namespace {

using korvan::Calculator;
using korvan::kLevelX;
using korvan::kLevelY;
using korvan::bench::KeepingFrontEnd;

// Typical pairs in every level, so the refresh formats ten real lines rather than
// ten zeros; restored before each press because the drop moves them.
void fillTypicalLevels(korvan::CalcState& s) {
    for (int i = 0; i < korvan::kStackLevels; ++i) {
        s.StackValue[i] = 1234.56789 * (i + 1) / 7.0;
        s.StackError[i] = 0.0123 * (i + 1);
    }
}

// Presses one key with Y and X set as given over typical lower levels, checks the new
// X after timing, and returns the state the last press left.
korvan::CalcState pressKey(benchmark::State& run, void (Calculator::*key)(), double y,
                           double sigmaY, double x, double sigmaX, double expectedX,
                           const char* failure) {
    KeepingFrontEnd frontEnd;
    Calculator calculator(frontEnd);
    calculator.Stack_Init(4);
    auto& s = calculator.state;
    for (auto _ : run) {
        fillTypicalLevels(s);
        s.StackValue[kLevelY] = y;
        s.StackError[kLevelY] = sigmaY;
        s.StackValue[kLevelX] = x;
        s.StackError[kLevelX] = sigmaX;
        (calculator.*key)();
        benchmark::DoNotOptimize(frontEnd.result.data());
    }
    if (s.StackValue[kLevelX] != expectedX) run.SkipWithError(failure);
    return s;
}

// 3 ± 0.1 times 2 ± 0.2 is 6 ± 0.8, then the drop and the refresh.
void BM_TimesWithRefresh(benchmark::State& run) {
    const korvan::CalcState s =
        pressKey(run, &Calculator::Times, 3, 0.1, 2, 0.2, 6, "Times gave the wrong value");
    if (s.StackError[kLevelX] != 0.8) run.SkipWithError("Times gave the wrong uncertainty");
}
BENCHMARK(BM_TimesWithRefresh);

// Times as in a session: a new product every time, so its line is formatted while the
// lines that only moved down keep their texts.
void BM_TimesWithRefreshNewResult(benchmark::State& run) {
    KeepingFrontEnd frontEnd;
    Calculator calculator(frontEnd);
    calculator.Stack_Init(4);
    auto& s = calculator.state;
    double x = 2;
    for (auto _ : run) {
        fillTypicalLevels(s);
        s.StackValue[kLevelY] = 3;
        s.StackError[kLevelY] = 0.1;
        x += 0x1p-40;
        s.StackValue[kLevelX] = x;
        s.StackError[kLevelX] = 0.2;
        calculator.Times();
        benchmark::DoNotOptimize(frontEnd.result.data());
    }
    if (s.StackValue[kLevelX] != 3 * x) run.SkipWithError("Times gave the wrong value");
}
BENCHMARK(BM_TimesWithRefreshNewResult);

// e^(1 ± 0.1): the exponential in extended, then the refresh.
void BM_ExponentialWithRefresh(benchmark::State& run) {
    pressKey(run, &Calculator::exBtn, 0, 0, 1, 0.1, 2.718281828459045,
             "exBtn gave the wrong value");
}
BENCHMARK(BM_ExponentialWithRefresh);

// √(9 ± 0.6), then the refresh.
void BM_SquareRootWithRefresh(benchmark::State& run) {
    pressKey(run, &Calculator::sqrt_B, 0, 0, 9, 0.6, 3, "sqrt_B gave the wrong value");
}
BENCHMARK(BM_SquareRootWithRefresh);

}  // namespace
