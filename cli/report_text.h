// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// X as results are quoted in a report or a lab notebook.

#include <string>
#include <string_view>

namespace korvan::cli {

inline constexpr int kReportDigitsLow = 1;
inline constexpr int kReportDigitsHigh = 4;
inline constexpr int kReportDigitsStart = 2;

// The uncertainty rounded to significantDigits significant digits, the value rounded
// at the same decimal place, both from the exact doubles with ties away from zero,
// written with mark as the decimal mark. When the rounded value's magnitude is below
// 1e-3 or at least 1e6, its power of ten is factored out of both:
//   2.99967958, 0.04252716, 2  -> "3.000 ± 0.043"
//   5.8934e-7, 5.2e-10, 2      -> "(5.8934 ± 0.0052)e-7"
//   2.5, 3, 1                  -> "3 ± 3"
// An uncertainty of 0 gives the value's shortest decimal that reads back to the same
// double ("2.54 ± 0", "(1.5 ± 0)e-7"); an infinite value or uncertainty gives both
// numbers that way, infinities as "inf" and "-inf" ("inf ± 0.1"). A zero value is
// written without a sign.
std::string ReportText(double value, double uncertainty, int significantDigits,
                       std::string_view mark);

// The other ways a report quotes the same rounded numbers; they may be combined.
struct ReportForm {
    bool concise = false;  // "3.000(43)", "5.8934(52)e-7": the uncertainty in units of
                           // the value's last digit
    bool latex = false;    // "\num{3.000 +- 0.043}", "\num{5.8934 +- 0.0052 e-7}" for
                           // siunitx's \num, always with a point
    bool up = false;       // the uncertainty rounded up, not to nearest, from its
                           // shortest decimal: a bound stays a bound (0.0421 -> 0.043,
                           // 0.042 -> 0.042); the value as ever
    bool operator==(const ReportForm&) const = default;
};

// Adds the form word ("concise", "latex", "up", in any case) to form; false for any
// other word.
bool AddReportForm(std::string_view word, ReportForm& form);

// The form's words, "concise up"; "" for the plain form.
std::string ReportFormWords(const ReportForm& form);

// X quoted in form. The plain form is ReportText's. An infinite value or uncertainty
// is written as ReportText writes it, in every form.
std::string ReportText(double value, double uncertainty, int significantDigits,
                       std::string_view mark, const ReportForm& form);

}  // namespace korvan::cli
