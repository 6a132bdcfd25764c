// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the command lines come from: a script (LineReader) or a person at a
// terminal (LineEditor).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvan::cli {

inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

struct ScriptLine {
    std::string_view text;     // without its line feed and a carriage return before it
    std::uint64_t number = 0;  // 1 for the first line
    bool tooLong = false;      // longer than the limit: text is empty
};

class LineSource {
public:
    virtual ~LineSource() = default;
    // The next line, valid until the next call; false at the end of the input.
    virtual bool next(ScriptLine& line) = 0;
};

}  // namespace korvan::cli
