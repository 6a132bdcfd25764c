// SPDX-License-Identifier: GPL-3.0-or-later
// Number text: the refresh formats ten pairs and every entry parses two texts.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <limits>
#include <string>
#include <string_view>

#include "engine/number_text.h"

namespace {

using korvan::FormatPair;
using korvan::NumberFormat;
using korvan::ParseNumber;
using korvan::Real;

// Pairs a text with the value ParseNumber must give for it, compared for exact equality.
struct ParseInput {
    std::string_view text;
    Real value;
};

// Short texts like those typed at an entry, including leading spaces, a sign and an exponent.
const ParseInput kTypicalTexts[] = {
    {"3", 3},
    {"0.1", 0.1L},
    {"  -12.5e-3", -0.0125L},
    {"3.14159265358979", 3.14159265358979L},
    {"6.02214076e23", 6.02214076e23L},
    {"0.00015", 0.00015L},
};

// Texts with many more digits and far larger exponents than the typical ones.
const ParseInput kLongTexts[] = {
    {"1.2345678901234567890123e-300", 1.2345678901234567890123e-300L},
    {"98765432109876543210.5e400", 98765432109876543210.5e400L},
};

// An empty result from ParseNumber counts as a wrong value, the same as a value that differs in
// any bit.
bool parsesAsExpected(const ParseInput& input) {
    const auto value = ParseNumber(input.text);
    return value && *value == input.value;
}

template <std::size_t N>
void benchmarkParse(benchmark::State& state, const ParseInput (&inputs)[N]) {
    // Every input is checked once before the clock starts, so a wrong parse ends the benchmark
    // with an error rather than reporting a figure.
    for (const auto& input : inputs) {
        if (!parsesAsExpected(input)) {
            state.SkipWithError("ParseNumber gave a wrong value");
            return;
        }
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const auto value = ParseNumber(inputs[next].text);
        // The check stays inside the timed loop, and the break leaves the loop at once after
        // SkipWithError.
        if (!value || *value != inputs[next].value) {
            state.SkipWithError("ParseNumber gave a wrong value");
            break;
        }
        benchmark::DoNotOptimize(value);
        // Cycles through the inputs without a modulo: with the six typical texts, next goes 0 to 5
        // and back to 0.
        next = next + 1 == N ? 0 : next + 1;
    }
}

void BM_ParseNumberTypical(benchmark::State& state) { benchmarkParse(state, kTypicalTexts); }
BENCHMARK(BM_ParseNumberTypical);

void BM_ParseNumberLong(benchmark::State& state) { benchmarkParse(state, kLongTexts); }
BENCHMARK(BM_ParseNumberLong);

// The exact text FormatPair must give for the value and uncertainty under the given format.
struct PairInput {
    double value;
    double uncertainty;
    NumberFormat format;
    std::string_view text;
};

const PairInput kTypicalPairs[] = {
    {3.141592653589793, 0.001, {15, 4, false}, "3.1416 \u00B1 0.0010"},
    {6.0, 0.8, {15, 4, false}, "6.0000 \u00B1 0.8000"},
    {-1.0 / 3, 0.05, {4, 4, true}, "-0.3333 \u00B1 0.05"},
    {0.0, 0.0, {15, 4, false}, "0.0000 \u00B1 0.0000"},
};

// clang-format off
const PairInput kExtremePairs[] = {
    {-DBL_MAX, std::numeric_limits<double>::denorm_min(), {15, 18, false},
     "-1.79769313486232E308 \u00B1 0.000000000000000000"},
    {-DBL_MAX, std::numeric_limits<double>::denorm_min(), {15, 4, true},
     "-1.79769313486232E308 \u00B1 4.94065645841247E-324"},
    {-999999999999999.9, 1.5e-7, {15, 18, false}, "-1E15 \u00B1 0.000000150000000000"},
    {123456789012345.6, 1e-300, {15, 18, false},
     "123456789012346.000000000000000000 \u00B1 0.000000000000000000"},
};
// clang-format on

template <std::size_t N>
void benchmarkPairs(benchmark::State& state, const PairInput (&inputs)[N]) {
    // Full texts are compared before timing.
    for (const auto& input : inputs) {
        if (FormatPair(input.value, input.uncertainty, input.format) != input.text) {
            state.SkipWithError("FormatPair gave a wrong text");
            return;
        }
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& input = inputs[next];
        const std::string text = FormatPair(input.value, input.uncertainty, input.format);
        // Inside the timed loop only the lengths are compared, a cheaper check that still catches
        // a text that came out wrong in length.
        if (text.size() != input.text.size()) {
            state.SkipWithError("FormatPair gave a wrong text");
            break;
        }
        // Keeps the formatted text alive so the call to FormatPair is not dropped.
        benchmark::DoNotOptimize(text.data());
        next = next + 1 == N ? 0 : next + 1;
    }
}

void BM_FormatPairTypical(benchmark::State& state) { benchmarkPairs(state, kTypicalPairs); }
BENCHMARK(BM_FormatPairTypical);

void BM_FormatPairExtreme(benchmark::State& state) { benchmarkPairs(state, kExtremePairs); }
BENCHMARK(BM_FormatPairExtreme);

// The number text of one refresh: ten stack lines of extreme pairs.
void BM_FormatTenExtremePairs(benchmark::State& state) {
    for (auto _ : state) {
        for (int line = 0; line < 10; ++line) {
            const auto& input = kExtremePairs[line % std::size(kExtremePairs)];
            std::string text = FormatPair(input.value, input.uncertainty, input.format);
            benchmark::DoNotOptimize(text.data());
        }
    }
}
BENCHMARK(BM_FormatTenExtremePairs);

}  // namespace
