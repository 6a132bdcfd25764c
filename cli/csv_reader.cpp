// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv_reader.h"

#include <unistd.h>

#include <cerrno>

namespace korvan::cli {

namespace {

constexpr std::size_t kReadBytes = std::size_t{1} << 16;

}  // namespace

char SeparatorOfHeader(std::string_view headerLine) {
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    std::size_t tabs = 0;
    bool quoted = false;
    for (const char c : headerLine) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        commas += c == ',';
        semicolons += c == ';';
        tabs += c == '\t';
    }
    if (tabs > 0 && tabs >= semicolons && tabs >= commas) return '\t';
    if (semicolons > 0 && semicolons >= commas) return ';';
    return ',';
}

bool CsvReader::fill() {
    if (atEnd_) return false;
    // What was handed out goes; what is left moves to the front.
    buffer_.erase(0, at_);
    at_ = 0;
    const std::size_t filled = buffer_.size();
    buffer_.resize(filled + kReadBytes);
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data() + filled, kReadBytes);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) readError_ = errno;
            atEnd_ = true;
            buffer_.resize(filled);
            return false;
        }
        buffer_.resize(filled + static_cast<std::size_t>(got));
        return true;
    }
}

std::string_view CsvReader::peekFirstLine() {
    for (;;) {
        const std::size_t end = buffer_.find('\n', at_);
        if (end != std::string::npos) {
            std::string_view line(buffer_.data() + at_, end - at_);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            return line;
        }
        if (!fill()) return std::string_view(buffer_).substr(at_);
    }
}

bool CsvReader::next(std::vector<std::string>& fields) {
    if (at_ >= buffer_.size() && !fill()) return false;
    recordLine_ = line_;
    std::size_t count = 0;
    const auto field = [&]() -> std::string& {
        if (count == fields.size()) fields.emplace_back();
        std::string& text = fields[count++];
        text.clear();
        return text;
    };
    std::string* current = &field();
    bool quoted = false;
    bool wasQuoted = false;
    for (;;) {
        if (at_ >= buffer_.size() && !fill()) {
            if (quoted) {
                problem_ =
                    "a quote opened on line " + std::to_string(recordLine_) + " is never closed";
                return false;
            }
            break;  // the last record, without a line break
        }
        const char c = buffer_[at_++];
        if (quoted) {
            if (c == '"') {
                if (at_ >= buffer_.size()) fill();
                if (at_ < buffer_.size() && buffer_[at_] == '"') {
                    *current += '"';
                    ++at_;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line_;
                *current += c;
            }
            continue;
        }
        if (c == separator_) {
            current = &field();
            wasQuoted = false;
        } else if (c == '\n') {
            ++line_;
            if (!wasQuoted && !current->empty() && current->back() == '\r') current->pop_back();
            break;
        } else if (c == '"' && current->empty() && !wasQuoted) {
            quoted = true;
            wasQuoted = true;
        } else if (c == '\r' && wasQuoted) {
            // the CR of a CRLF after a closing quote
        } else {
            *current += c;
        }
    }
    fields.resize(count);
    return true;
}

void AppendCsvField(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace korvan::cli
