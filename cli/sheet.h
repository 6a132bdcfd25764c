// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// korvan-cli --sheet FILE.csv -e EXPR: one formula over every row of a table of
// trials. The header names the columns and the formula uses those names; a column
// headed u(NAME) gives NAME's uncertainty where NAME's cells are plain numbers.
// Each row runs on a fresh calculator, as korvan-cli -e runs, so its result is
// the one -e gives for the same numbers.
//
//   m,d,h                         m,d,h,result,report,value,uncertainty,problem
//   25.31±0.02,1.502(5),2.010  -> 25.31±0.02,1.502(5),2.010,7.1...,...
//
// The output is CSV (RFC 4180, CRLF): each row's cells as read, then the Result
// line, the report, X and its uncertainty as shortest decimals, and the row's
// problem (a cell that is no number word, or the first message, error or fault of
// its keys). With json, one JSON object a row. Rows are read, run and written one
// at a time.

#include <string_view>

#include "cli/output_stream.h"
#include "cli/report_text.h"

namespace korvan::cli {

struct SheetOptions {
    bool json = false;
    ReportForm form;  // of the report column
    int reportDigits = kReportDigitsStart;
};

inline constexpr int kSheetStatusRefused = 1;      // the formula or the header
inline constexpr int kSheetStatusCannotRead = 2;   // the file, or the output
inline constexpr int kSheetStatusRowProblems = 3;  // a row had a problem; the others ran

// Runs formula over the rows read from fd (named inputName in messages); problems
// go to err as "korvan-cli: trials.csv: row 4, column d: ...". Returns 0 or one of
// the statuses above.
int RunSheet(int fd, std::string_view inputName, std::string_view formula,
             const SheetOptions& options, OutputStream& out, OutputStream& err);

}  // namespace korvan::cli
