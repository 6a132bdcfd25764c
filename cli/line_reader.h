// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lines of a script from a file descriptor: any bytes, any line length, with or
// without a final line feed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cli/line_source.h"

namespace korvan::cli {

class LineReader : public LineSource {
public:
    // Reads from fd, which stays open and owned by the caller. A line longer than
    // maxLineBytes (not counting a carriage return before its line feed) is reported
    // as too long, without its text, and is dropped as it is read, so a line of any
    // length costs about maxLineBytes of memory.
    explicit LineReader(int fd, std::size_t maxLineBytes = kMaxLineBytes);

    // Runs before every read that may wait for input: where another program or a
    // person answers what it has seen, the output so far must have been handed out.
    void beforeEachRead(std::function<void()> hook) { beforeRead_ = std::move(hook); }

    // The next line, valid until the next call; false at the end of the input or
    // after a read error (then readError() says which errno).
    bool next(ScriptLine& line) override;
    int readError() const { return readError_; }

private:
    bool fill();  // reads more bytes into buffer_; false at the end or on an error
    void handOut(ScriptLine& line, std::size_t length);  // the line at start_
    void skipRestOfLine();                               // drops up to the next line feed

    int fd_;
    std::size_t maxLineBytes_;
    std::function<void()> beforeRead_;
    std::string buffer_;
    std::size_t start_ = 0;  // first byte of buffer_ not yet handed out
    std::size_t end_ = 0;    // bytes of buffer_ filled
    bool atEnd_ = false;
    int readError_ = 0;
    std::uint64_t lineNumber_ = 0;
};

}  // namespace korvan::cli
