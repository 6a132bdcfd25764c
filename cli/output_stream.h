// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Buffered output to a file descriptor: the console front end writes many short
// lines, so it hands them to the system in large blocks.

#include <string>
#include <string_view>

namespace korvan::cli {

class OutputStream {
public:
    explicit OutputStream(int fd);
    ~OutputStream();  // flushes
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    void write(std::string_view text) {
        buffer_.append(text);
        if (buffer_.size() >= kFlushBytes) flush();
    }
    void write(char c) {
        buffer_ += c;
        if (buffer_.size() >= kFlushBytes) flush();
    }

    // Hands the buffered bytes to the system. After a failed write (a closed pipe,
    // a full disk) everything further is dropped and failed() stays true.
    void flush();
    bool failed() const { return failed_; }

private:
    static constexpr std::size_t kFlushBytes = std::size_t{1} << 16;

    int fd_;
    std::string buffer_;
    bool failed_ = false;
};

}  // namespace korvan::cli
