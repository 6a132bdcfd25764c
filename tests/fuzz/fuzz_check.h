// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets check, independent of the code under test: well-formed
// UTF-8, strict JSON, and a report that stops the fuzzer with the input's meaning.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace korvan::fuzz {

// Stops the run: libFuzzer then writes the input that got here as a reproducer.
[[noreturn]] inline void fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "fuzz check failed: %s\n  %.*s\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

inline void require(bool holds, const char* what, std::string_view detail = {}) {
    if (!holds) fail(what, detail);
}

// Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates,
// nothing above U+10FFFF, no cut-off sequence.
bool IsWellFormedUtf8(std::string_view text);

// One JSON object (RFC 8259, strict: no trailing commas, no control characters in
// strings, no leading zeros, no NaN, nothing after the object but blanks).
bool IsJsonObject(std::string_view text);

}  // namespace korvan::fuzz
