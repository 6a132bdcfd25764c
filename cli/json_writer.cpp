#include "cli/json_writer.h"

#include <charconv>

#include "cli/utf8.h"

namespace korvan::cli {

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t begin = 0;  // start of the run that needs no escaping, not yet copied
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            const Utf8Step step = FirstCharacter(text.substr(i));
            if (!step.wellFormed) {
                out.append(text.substr(begin, i - begin));
                out.append(kReplacementCharacter);
                begin = i + step.length;
            }
            i += step.length;
            continue;
        }
        if (byte >= 0x20 && byte != 0x7F && byte != '"' && byte != '\\') {
            ++i;
            continue;
        }
        out.append(text.substr(begin, i - begin));
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else {
            out += "\\u00";
            out += "0123456789abcdef"[byte >> 4];
            out += "0123456789abcdef"[byte & 0xF];
        }
        begin = ++i;
    }
    out.append(text.substr(begin));
    out += '"';
}

void AppendJsonInteger(std::string& out, std::int64_t number) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, end);
}

}  // namespace korvan::cli
