// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An OutputStream whose bytes a test can read back.

#include <cstdio>
#include <string>

#include "cli/output_stream.h"

namespace korvan::cli::testing {

class CapturedOutput {
public:
    CapturedOutput() : file_(std::tmpfile()), stream_(fileno(file_)) {}
    ~CapturedOutput() { std::fclose(file_); }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    OutputStream& stream() { return stream_; }

    // Everything written so far, flushed.
    std::string text() {
        stream_.flush();
        std::string bytes;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) bytes += static_cast<char>(c);
        return bytes;
    }

private:
    std::FILE* file_;
    OutputStream stream_;
};

}  // namespace korvan::cli::testing
