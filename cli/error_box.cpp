#include "cli/error_box.h"

namespace korvan::cli {

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // The last byte decides: a multi-byte UTF-8 character ends in a byte above 0x7F,
    // as its code lies above the full stop's.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

}  // namespace korvan::cli
