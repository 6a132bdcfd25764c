// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/budget_lines.h"

#include <algorithm>
#include <cmath>

#include "cli/utf8.h"

namespace korvan::cli {

namespace {

// The characters of text as a terminal shows them: one column each.
std::size_t columns(std::string_view text) {
    // Counts one column per UTF-8 character that FirstCharacter finds. Each step advances by at
    // least one byte, so the loop always ends, even when a step reports a length of zero.
    std::size_t count = 0;
    while (!text.empty()) {
        const Utf8Step step = FirstCharacter(text);
        text.remove_prefix(std::max<std::size_t>(step.length, 1));
        ++count;
    }
    return count;
}

// Pads text with spaces to width columns, before it when right is set and after it otherwise. Text
// that is already wider is appended whole and never cut, so it pushes the later fields to the
// right.
void padTo(std::string& out, std::string_view text, std::size_t width, bool right) {
    const std::size_t used = columns(text);
    if (right && used < width) out.append(width - used, ' ');
    out += text;
    if (!right && used < width) out.append(width - used, ' ');
}

}  // namespace

std::string BudgetBar(double fraction, int cells) {
    // U+2588 FULL BLOCK, then the left eighths U+2589 (7/8) down to U+258F (1/8).
    static constexpr const char* kEighths[] = {"",       "\u258F", "\u258E", "\u258D",
                                               "\u258C", "\u258B", "\u258A", "\u2589"};
    // The bar is counted in eighths of a cell. For example, 0.67 × 20 cells × 8 = 107.2 rounds to
    // 107, which gives 13 full blocks and kEighths[3] for the last 3/8 of a cell. The clamp keeps
    // a fraction outside 0..1 from making an empty or overlong bar.
    const long eighths = std::lround(std::clamp(fraction, 0.0, 1.0) * cells * 8);
    std::string bar;
    for (long i = 0; i < eighths / 8; ++i) bar += "\u2588";
    bar += kEighths[eighths % 8];
    return bar;
}

std::string BudgetLines(const BudgetText& text) {
    // When the budget cannot be given, only the missing text is printed, with no lines, sum, range
    // or verdict.
    if (!text.missing.empty()) return text.missing + '\n';
    std::size_t inputWidth = 0;
    std::size_t shareWidth = 0;
    std::size_t percentWidth = 0;
    // The widths come from every line before any line is written, so the input, share and percent
    // columns line up across all lines.
    for (const BudgetLine& line : text.lines) {
        inputWidth = std::max(inputWidth, columns(line.input));
        shareWidth = std::max(shareWidth, columns(line.share));
        percentWidth = std::max(percentWidth, columns(line.percent));
    }
    std::string out;
    for (const BudgetLine& line : text.lines) {
        padTo(out, line.input, inputWidth, false);
        out += "  ";
        padTo(out, line.share, shareWidth, true);
        out += "  ";
        padTo(out, line.percent, percentWidth, true);
        out += "  ";
        out += BudgetBar(line.fraction);
        out += '\n';
    }
    // The sum line appears only when there is one, but the range and the verdict are always
    // written.
    if (!text.sum.empty()) out += text.sum + '\n';
    out += text.range + '\n';
    out += text.verdict + '\n';
    return out;
}

}  // namespace korvan::cli
