// SPDX-License-Identifier: GPL-3.0-or-later
// One circular and one hyperbolic operation, each with the refresh it ends with, and
// a store into a memory register with its Memory_Show. The front end only keeps the
// last texts, so the figures are the engine's own. Each run checks its result.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/calculator.h"
#include "keeping_front_end.h"

namespace {

using korvan::Calculator;
using korvan::kLevelX;
using korvan::bench::KeepingFrontEnd;

void placeX(Calculator& calculator, double x, double sigmaX) {
    calculator.state.StackValue[kLevelX] = x;
    calculator.state.StackError[kLevelX] = sigmaX;
}

void requireX(benchmark::State& run, const Calculator& calculator, double expected) {
    if (calculator.state.StackValue[kLevelX] != expected) run.SkipWithError("wrong result");
}

void BM_SinBtnWithRefresh(benchmark::State& run) {
    KeepingFrontEnd frontEnd;
    Calculator calculator(frontEnd);
    calculator.Stack_Init(4);
    for (auto _ : run) {
        placeX(calculator, 30, 1);  // degrees
        calculator.SinBtn();
        benchmark::DoNotOptimize(calculator.state.StackError[kLevelX]);
    }
    requireX(run, calculator, 0.5);
}
BENCHMARK(BM_SinBtnWithRefresh);

void BM_TanhBtnWithRefresh(benchmark::State& run) {
    KeepingFrontEnd frontEnd;
    Calculator calculator(frontEnd);
    calculator.Stack_Init(4);
    for (auto _ : run) {
        placeX(calculator, 700, 0.1);
        calculator.TanhBtn();
        benchmark::DoNotOptimize(calculator.state.StackError[kLevelX]);
    }
    requireX(run, calculator, 1);
}
BENCHMARK(BM_TanhBtnWithRefresh);

void BM_ATanhBtnWithRefresh(benchmark::State& run) {
    KeepingFrontEnd frontEnd;
    Calculator calculator(frontEnd);
    calculator.Stack_Init(4);
    for (auto _ : run) {
        placeX(calculator, 0, 0.1);
        calculator.ATanhBtn();
        benchmark::DoNotOptimize(calculator.state.StackError[kLevelX]);
    }
    requireX(run, calculator, 0);
}
BENCHMARK(BM_ATanhBtnWithRefresh);

void BM_MemoryStoreWithShow(benchmark::State& run) {
    KeepingFrontEnd frontEnd;
    Calculator calculator(frontEnd);
    calculator.Stack_Init(4);
    placeX(calculator, 1.5, 0.25);
    for (int i = 0; i < korvan::kRegisters; ++i) calculator.Memory_Store(i);  // all five shown
    for (auto _ : run) {
        calculator.Memory_Store(2);
        benchmark::DoNotOptimize(frontEnd.memoryText.data());
    }
    if (calculator.state.MemValue[2] != 1.5) run.SkipWithError("wrong register");
}
BENCHMARK(BM_MemoryStoreWithShow);

}  // namespace
