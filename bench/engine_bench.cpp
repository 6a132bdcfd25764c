// SPDX-License-Identifier: GPL-3.0-or-later
// The refresh every operation ends with, and an entry, through a front end that
// keeps what it is given. The refresh formats only pairs it has not formatted lately
// under the same settings, so it is timed both with nothing changed and with every
// text made afresh (a change of the digits forgets them all).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/calculator.h"
#include "keeping_front_end.h"

namespace korvan {
namespace {

using bench::KeepingFrontEnd;

// Ten typical levels: measured values with two-digit uncertainties.
void fillTypicalStack(CalcState& state) {
    const double values[] = {9.81, -273.15, 6.02214076e23, 1.602e-19, 299792458,
                             0.5,  42,      -1.5e-3,       3.14159,   2.718281828};
    for (int i = 0; i < kStackLevels; ++i) {
        state.StackValue[i] = values[i];
        state.StackError[i] = values[i] * (i % 2 ? 0.013 : 0.0021);
        if (state.StackError[i] < 0) state.StackError[i] = -state.StackError[i];
    }
}

void BM_RefreshNothingChanged(benchmark::State& run) {
    KeepingFrontEnd frontEnd;
    Calculator calculator(frontEnd);
    calculator.Stack_Init(4);
    fillTypicalStack(calculator.state);
    calculator.Stack_Show();
    if (frontEnd.result != "2.7183 ± 0.0353" || frontEnd.percent != "1.3%") std::abort();
    for (auto _ : run) {
        calculator.Stack_Show();
        benchmark::DoNotOptimize(frontEnd.lines);
    }
}
BENCHMARK(BM_RefreshNothingChanged);

// Every refresh under other digits than the last: ten pairs formatted from scratch.
void BM_RefreshEveryTextNew(benchmark::State& run) {
    KeepingFrontEnd frontEnd;
    Calculator calculator(frontEnd);
    calculator.Stack_Init(4);
    fillTypicalStack(calculator.state);
    for (auto _ : run) {
        calculator.state.Digits ^= 1;  // 4, 5, 4, ...
        calculator.Stack_Show();
        benchmark::DoNotOptimize(frontEnd.lines);
    }
    if (frontEnd.result != "2.7183 ± 0.0353" && frontEnd.result != "2.71828 ± 0.03534")
        std::abort();
}
BENCHMARK(BM_RefreshEveryTextNew);

void BM_GeneralRefreshNothingChanged(benchmark::State& run) {
    KeepingFrontEnd frontEnd;
    Calculator calculator(frontEnd);
    calculator.Stack_Init(4);
    fillTypicalStack(calculator.state);
    frontEnd.fixed = false;
    for (auto _ : run) {
        calculator.Stack_Show();
        benchmark::DoNotOptimize(frontEnd.lines);
    }
}
BENCHMARK(BM_GeneralRefreshNothingChanged);

void BM_EnterWithRefresh(benchmark::State& run) {
    KeepingFrontEnd frontEnd;
    Calculator calculator(frontEnd);
    calculator.Stack_Init(4);
    for (auto _ : run) {
        calculator.Stack_In();
        benchmark::DoNotOptimize(frontEnd.result);
    }
    if (frontEnd.result != "3.1416 ± 0.0021") std::abort();
}
BENCHMARK(BM_EnterWithRefresh);

}  // namespace
}  // namespace korvan
