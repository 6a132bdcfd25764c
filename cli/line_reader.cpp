// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace korvan::cli {

namespace {

constexpr std::size_t kReadBytes = std::size_t{1} << 16;

std::string_view withoutCarriageReturn(std::string_view text) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

}  // namespace

LineReader::LineReader(int fd, std::size_t maxLineBytes)
    : fd_(fd), maxLineBytes_(std::max<std::size_t>(maxLineBytes, 1)) {}

bool LineReader::fill() {
    if (atEnd_) return false;
    // Keep the unfinished line at the front so that the buffer never holds more than
    // one line plus one read.
    if (start_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
    }
    if (buffer_.size() < end_ + kReadBytes) buffer_.resize(end_ + kReadBytes);
    if (beforeRead_) beforeRead_();
    for (;;) {
        const ssize_t count = ::read(fd_, buffer_.data() + end_, kReadBytes);
        if (count > 0) {
            end_ += static_cast<std::size_t>(count);
            return true;
        }
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) readError_ = errno;
        atEnd_ = true;
        return false;
    }
}

bool LineReader::next(ScriptLine& line) {
    std::size_t scanned = 0;  // bytes after start_ known to hold no line feed
    for (;;) {
        const char* lineStart = buffer_.data() + start_;
        const std::size_t available = end_ - start_;
        const auto* feed =
            static_cast<const char*>(std::memchr(lineStart + scanned, '\n', available - scanned));
        if (feed != nullptr) {
            const auto length = static_cast<std::size_t>(feed - lineStart);
            handOut(line, length);
            start_ += length + 1;
            return true;
        }
        scanned = available;
        // One byte over the limit may still be the carriage return of a line that
        // fits; only the line feed after it can tell.
        if (available > maxLineBytes_ + 1) {
            skipRestOfLine();
            line.text = {};
            line.number = ++lineNumber_;
            line.tooLong = true;
            return true;
        }
        if (!fill()) {
            if (available == 0) return false;
            handOut(line, available);  // the last line, without a line feed
            start_ = end_;
            return true;
        }
    }
}

void LineReader::handOut(ScriptLine& line, std::size_t length) {
    line.text = withoutCarriageReturn({buffer_.data() + start_, length});
    line.number = ++lineNumber_;
    line.tooLong = line.text.size() > maxLineBytes_;
    if (line.tooLong) line.text = {};
}

void LineReader::skipRestOfLine() {
    start_ = end_;
    while (fill()) {
        const auto* feed =
            static_cast<const char*>(std::memchr(buffer_.data() + start_, '\n', end_ - start_));
        if (feed != nullptr) {
            start_ = static_cast<std::size_t>(feed - buffer_.data()) + 1;
            return;
        }
        start_ = end_;
    }
}

}  // namespace korvan::cli
