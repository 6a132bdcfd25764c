// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/messages.h"

namespace korvan {

std::string ErrorBoxText(std::string_view faultMessage) {
    std::string text(faultMessage);
    // The cast keeps a byte of 0x80 or more from reading as negative where char is signed.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

}  // namespace korvan
