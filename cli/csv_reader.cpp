// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv_reader.h"

#include <unistd.h>

#include <cerrno>

#include "cli/utf8.h"

namespace korvan::cli {

namespace {

// Each fill reads up to 64 KiB past the unread rest of the buffer.
constexpr std::size_t kReadBytes = std::size_t{1} << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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
    // Ties favour tab, then ';': "a;b,c" gives ';'; with no tab or ';' outside quotes, ','.
    if (tabs > 0 && tabs >= semicolons && tabs >= commas) return '\t';
    if (semicolons > 0 && semicolons >= commas) return ';';
    return ',';
}

bool CsvReader::fill() {
    if (atEnd_) return false;
    // What was handed out goes; what is left moves to the front.
    buffer_.erase(0, at_);
    // Erasing the bytes before at_ may move the rest, so a view peekFirstLine returned lasts only
    // until the next fill.
    at_ = 0;
    const std::size_t filled = buffer_.size();
    buffer_.resize(filled + kReadBytes);
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data() + filled, kReadBytes);
        if (got < 0 && errno == EINTR) continue;
        // End or error sets atEnd_ for good, so later fills return false without reading; the
        // buffer shrinks back to the bytes it holds.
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

bool CsvReader::nextByteIs(char c) {
    // Filling here lets a CR at the end of one read still pair with an LF at the start of the
    // next.
    if (at_ >= buffer_.size()) fill();
    return at_ < buffer_.size() && buffer_[at_] == c;
}

void CsvReader::skipByteOrderMark() {
    begun_ = true;
    // Reads until three bytes are unread or the input ends, so a mark split across reads is still
    // found.
    while (buffer_.size() - at_ < kByteOrderMark.size() && fill()) {
    }
    if (std::string_view(buffer_).substr(at_, kByteOrderMark.size()) == kByteOrderMark)
        at_ += kByteOrderMark.size();
}

std::string_view CsvReader::peekFirstLine() {
    if (!begun_) skipByteOrderMark();
    for (;;) {
        const std::size_t end = buffer_.find_first_of("\r\n", at_);
        // The line break is not part of the view and at_ does not move, so next still reads this
        // line as the first record.
        if (end != std::string::npos) return std::string_view(buffer_).substr(at_, end - at_);
        if (!fill()) return std::string_view(buffer_).substr(at_);
    }
}

bool CsvReader::next(std::vector<std::string>& fields) {
    if (!begun_) skipByteOrderMark();
    if (at_ >= buffer_.size() && !fill()) return false;
    recordLine_ = line_;
    std::size_t count = 0;
    // Hands out the next field string, reusing one from an earlier record; count is how many this
    // record uses.
    const auto field = [&]() -> std::string& {
        if (count == fields.size()) fields.emplace_back();
        std::string& text = fields[count++];
        text.clear();
        return text;
    };
    // Every record has at least one field: an empty line gives one empty field.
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
                // A doubled quote is one quote of the text; any other byte after a quote closes
                // the quoting. Filling first keeps a pair split across reads together.
                if (at_ >= buffer_.size()) fill();
                if (at_ < buffer_.size() && buffer_[at_] == '"') {
                    *current += '"';
                    ++at_;
                } else {
                    quoted = false;
                }
            } else {
                // A line break inside quotes is kept as written; CRLF counts as one line.
                if (c == '\n' || (c == '\r' && !nextByteIs('\n'))) ++line_;
                *current += c;
            }
            continue;
        }
        if (c == separator_) {
            current = &field();
            wasQuoted = false;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && nextByteIs('\n')) ++at_;
            ++line_;
            break;
        } else if (c == '"' && current->empty() && !wasQuoted) {
            quoted = true;
            wasQuoted = true;
        } else {
            *current += c;
        }
    }
    fields.resize(count);
    return true;
}

void AppendCsvField(std::string& out, std::string_view text) {
    // Only a comma, quote, CR or LF forces quotes: say "hi" becomes "say ""hi""" with the outer
    // quotes added.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        AppendWellFormed(out, text);
        return;
    }
    out += '"';
    // A quote is never part of a multibyte character, so the text may be cut at each.
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
        AppendWellFormed(out, text.substr(0, quote));
        out += "\"\"";
        text.remove_prefix(quote + 1);
    }
    AppendWellFormed(out, text);
    out += '"';
}

}  // namespace korvan::cli
