// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_check.h"

#include <cctype>
#include <cstdint>

namespace korvan::fuzz {

// Reads one sequence per pass. The lead byte gives the length and its payload bits, and each
// following byte must match 10xxxxxx and adds six bits. The decoded code point must be at least
// the smallest that needs that length, at most 0x10FFFF, and outside the surrogates. For example,
// C0 80 decodes to 0, which is below 0x80, so it is rejected as an overlong form.
bool IsWellFormedUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t at = 0; at < size;) {
        const unsigned lead = bytes[at];
        std::size_t length;
        std::uint32_t code;
        // An ASCII byte is a whole sequence on its own.
        if (lead < 0x80) {
            ++at;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // This cannot underflow, because at < size. It rejects a sequence cut off by the end of
        // the text.
        if (size - at < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[at + k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (bytes[at + k] & 0x3F);
        }
        // This is indexed by length. Entries 0 and 1 are never read, because lengths run from 2 to
        // 4.
        constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
}

namespace {

// A recursive-descent reader of one JSON value; depth-bounded so that a hostile
// line cannot overflow the checker's own stack.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Insists that the first non-blank character is '{', so a bare array or scalar is refused.
    // After the value, only blanks may follow.
    bool object() {
        blanks();
        if (!peek('{')) return false;
        return value(0) && (blanks(), at_ == text_.size());
    }

private:
    bool peek(char c) const { return at_ < text_.size() && text_[at_] == c; }
    bool take(char c) {
        if (!peek(c)) return false;
        ++at_;
        return true;
    }
    void blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    bool digit() const { return at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; }
    bool literal(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    bool value(int depth) {
        // The top value has depth 0 and each container adds one, so nesting past depth 64 fails
        // instead of recursing further.
        if (depth > 64) return false;
        blanks();
        if (at_ >= text_.size()) return false;
        switch (text_[at_]) {
            case '{': return members(depth);
            case '[': return elements(depth);
            case '"': return string();
            case 't': return literal("true");
            case 'f': return literal("false");
            case 'n': return literal("null");
            // Any other character goes to number(), which fails unless a digit (after an optional
            // minus) is there.
            default: return number();
        }
    }

    bool members(int depth) {
        // Always succeeds, because value() dispatched on '{'.
        take('{');
        blanks();
        if (take('}')) return true;
        do {
            blanks();
            if (!string()) return false;
            blanks();
            if (!take(':') || !value(depth + 1)) return false;
            blanks();
        } while (take(','));
        return take('}');
    }

    bool elements(int depth) {
        take('[');
        blanks();
        if (take(']')) return true;
        do {
            // value() skips its own leading blanks, so none are skipped before it here.
            if (!value(depth + 1)) return false;
            blanks();
        } while (take(','));
        return take(']');
    }

    bool string() {
        if (!take('"')) return false;
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] != '"') {
            const unsigned char c = static_cast<unsigned char>(text_[at_]);
            // Raw control characters are refused. Bytes of 0x80 and above pass here and are judged
            // by the UTF-8 check after the loop.
            if (c < 0x20) return false;
            if (c == '\\') {
                // A backslash as the last character fails.
                if (++at_ >= text_.size()) return false;
                const char escape = text_[at_];
                if (escape == 'u') {
                    for (int k = 1; k <= 4; ++k) {
                        if (at_ + k >= text_.size() ||
                            !std::isxdigit(static_cast<unsigned char>(text_[at_ + k])))
                            return false;
                    }
                    // Lands on the fourth hex digit, and the ++at_ below steps past it. Escapes
                    // are checked only for form and are never decoded.
                    at_ += 4;
                } else if (std::string_view("\"\\/bfnrt").find(escape) == std::string_view::npos) {
                    return false;
                }
            }
            ++at_;
        }
        // Checks the raw span between the quotes, escapes included, so only literal non-ASCII
        // bytes can fail here.
        if (!IsWellFormedUtf8(text_.substr(start, at_ - start))) return false;
        return take('"');
    }

    bool number() {
        take('-');
        // A zero may not be followed by another digit, so "01" is refused while "0.5" and "0e3"
        // pass.
        if (take('0')) {
            if (digit()) return false;  // no leading zeros
        } else {
            if (!digit()) return false;
            while (digit()) ++at_;
        }
        if (take('.')) {
            if (!digit()) return false;
            while (digit()) ++at_;
        }
        if (take('e') || take('E')) {
            // The exponent sign is optional and may be either '+' or '-'.
            if (!take('+')) take('-');
            if (!digit()) return false;
            while (digit()) ++at_;
        }
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

bool IsJsonObject(std::string_view text) { return JsonReader(text).object(); }

}  // namespace korvan::fuzz
