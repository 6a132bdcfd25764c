// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records of a CSV file (RFC 4180) from a file descriptor, one at a time, so that a
// table of any length costs the memory of one record:
//
//   m,d,h                      fields separated by the separator
//   "25,31",1.502,"a ""b"""    a quoted field may hold separators, quotes ("")
//                              and line breaks
//
// Records end with CRLF, LF or a CR alone (as older spreadsheets end their lines); a
// final record without a line break counts. A UTF-8 byte order mark at the start of
// the input is skipped, so that a quote after it still opens the first field. The
// separator is ',' unless set otherwise (SeparatorOfHeader picks it).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::cli {

// The separator a header line shows: tab, ';' or ',' (the one that stands most often
// outside quotes there; ',' for a single column). "m;d;h" -> ';'.
char SeparatorOfHeader(std::string_view headerLine);

class CsvReader {
public:
    explicit CsvReader(int fd) : fd_(fd) {}

    void setSeparator(char separator) { separator_ = separator; }

    // The first line as it stands, for SeparatorOfHeader, without consuming it.
    std::string_view peekFirstLine();

    // The next record's fields, reusing their storage; false at the end of the
    // input, after a read error (readError()) or at a quote never closed (problem()).
    bool next(std::vector<std::string>& fields);

    // The line of the file on which the last record began (1 for the first); a line
    // break inside quotes counts.
    std::uint64_t recordLine() const { return recordLine_; }
    int readError() const { return readError_; }
    const std::string& problem() const { return problem_; }

private:
    bool fill();              // more bytes into buffer_; false at the end or on an error
    bool nextByteIs(char c);  // the byte at at_, filling the buffer when it is used up
    void skipByteOrderMark();

    int fd_;
    char separator_ = ',';
    std::string buffer_;
    std::size_t at_ = 0;
    bool atEnd_ = false;
    bool begun_ = false;  // the byte order mark was looked for
    int readError_ = 0;
    std::string problem_;
    std::uint64_t line_ = 1;
    std::uint64_t recordLine_ = 0;
};

// Appends text as one CSV field: quoted, with its quotes doubled, when it holds a
// comma, a quote, CR or LF; each ill-formed part of its UTF-8 written as U+FFFD, as
// JSON and the messages write it. "a\xFF,b" -> "\"a\uFFFD,b\"".
void AppendCsvField(std::string& out, std::string_view text);

}  // namespace korvan::cli
