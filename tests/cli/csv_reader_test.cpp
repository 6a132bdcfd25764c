// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV reader and writer on what spreadsheet programs write: a byte order mark,
// the three kinds of line end, line breaks inside quotes, bytes that are no UTF-8.
#include "cli/csv_reader.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace korvan::cli {
namespace {

using Records = std::vector<std::vector<std::string>>;

// The input held by a file, read from the start.
class InputFile {
public:
    // Writes the bytes into a temporary file and flushes them so they reach the descriptor. It
    // then seeks the descriptor back to offset 0, because the reader is given the raw descriptor
    // rather than the stdio stream; without the flush, the bytes could stay in the stdio buffer
    // and the reader would see an empty file.
    explicit InputFile(const std::string& bytes) : file_(std::tmpfile()) {
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        std::fflush(file_);
        ::lseek(fd(), 0, SEEK_SET);
    }
    // Closing a tmpfile stream also deletes the file; copying is deleted so the stream is closed
    // exactly once.
    ~InputFile() { std::fclose(file_); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    int fd() const { return ::fileno(file_); }

private:
    std::FILE* file_;
};

// What one whole read of a file gave, with records and lines kept index for index.
struct Read {
    Records records;
    std::vector<std::uint64_t> lines;  // where each record began
};

// Calls next until it returns false, copying the fields and recordLine after each record; the same
// fields vector is reused between calls. The final check makes a case that stops on a reader
// problem fail, instead of passing with fewer records.
Read readAll(const std::string& bytes) {
    InputFile input(bytes);
    CsvReader reader(input.fd());
    Read read;
    std::vector<std::string> fields;
    while (reader.next(fields)) {
        read.records.push_back(fields);
        read.lines.push_back(reader.recordLine());
    }
    EXPECT_EQ(reader.problem(), "");
    return read;
}

struct RecordsCase {
    const char* why;
    std::string bytes;
    Records records;
    std::vector<std::uint64_t> lines;
};

// The byte order mark that the case names refer to; only at the very start of the file is it
// dropped.
const std::string kMark = "\xEF\xBB\xBF";

TEST(CsvReaderTest, ReadsWhatSpreadsheetsWrite) {
    const RecordsCase kCases[] = {
        {"a byte order mark before a quoted header",
         kMark + "\"m\",\"d\"\r\n1,2\r\n",
         {{"m", "d"}, {"1", "2"}},
         {1, 2}},
        {"a byte order mark before a plain header",
         kMark + "m,d\n1,2\n",
         {{"m", "d"}, {"1", "2"}},
         {1, 2}},
        {"a byte order mark alone", kMark, {}, {}},
        {"a byte order mark after the start is a cell's own",
         "m\n" + kMark + "1\n",
         {{"m"}, {kMark + "1"}},
         {1, 2}},
        {"CR alone ends a line", "m,d\r1,2\r3,4", {{"m", "d"}, {"1", "2"}, {"3", "4"}}, {1, 2, 3}},
        {"CR, LF and CRLF in one file", "a\r\nb\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}, {1, 2, 3, 4}},
        {"two CRs are a blank line between", "a\r\rb", {{"a"}, {""}, {"b"}}, {1, 2, 3}},
        {"CRLF after a closing quote", "\"a\"\r\n\"b\"\r\n", {{"a"}, {"b"}}, {1, 2}},
        {"CR after a closing quote", "\"a\"\r\"b\"\r", {{"a"}, {"b"}}, {1, 2}},
        {"line breaks inside quotes are kept and counted",
         "\"x\ry\",\"p\r\nq\"\r3,\"4\n\"\rz",
         {{"x\ry", "p\r\nq"}, {"3", "4\n"}, {"z"}},
         {1, 4, 6}},
    };
    for (const RecordsCase& c : kCases) {
        SCOPED_TRACE(c.why);
        const Read read = readAll(c.bytes);
        EXPECT_EQ(read.records, c.records);
        EXPECT_EQ(read.lines, c.lines);
    }
}

// A CRLF whose CR ends one read of the file and whose LF begins the next is one
// line end, inside quotes as outside.
TEST(CsvReaderTest, ACrLfAcrossTwoReadsIsOneLineEnd) {
    // The test takes 65536 bytes as the size of one read. In the first file the 65535 x's put the
    // CR at the last byte of the first read and the LF at the first byte of the second.
    constexpr std::size_t kReadBytes = std::size_t{1} << 16;
    const std::string plain(kReadBytes - 1, 'x');
    Read read = readAll(plain + "\r\ny\n");
    EXPECT_EQ(read.records, (Records{{plain}, {"y"}}));
    EXPECT_EQ(read.lines, (std::vector<std::uint64_t>{1, 2}));

    const std::string inside(kReadBytes - 2, 'x');
    read = readAll("\"" + inside + "\r\n\"\nz\n");
    EXPECT_EQ(read.records, (Records{{inside + "\r\n"}, {"z"}}));
    EXPECT_EQ(read.lines, (std::vector<std::uint64_t>{1, 3}));
}

// peekFirstLine gives the first line without the byte order mark or its line end, and it does not
// consume it: next still returns the header afterwards.
TEST(CsvReaderTest, TheFirstLineShowsTheSeparatorWhateverEndsItOrComesBefore) {
    const struct {
        std::string bytes;
        std::string line;
        char separator;
    } kCases[] = {
        {kMark + "\"m\";\"d\"\r\n1;2\r\n", "\"m\";\"d\"", ';'},
        {"m\td\r1\t2\r", "m\td", '\t'},
        {kMark + "m,d", "m,d", ','},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line);
        InputFile input(c.bytes);
        CsvReader reader(input.fd());
        const std::string_view line = reader.peekFirstLine();
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(SeparatorOfHeader(line), c.separator);
        // The separator must be set before the first next call, or the semicolon and tab headers
        // would come back as one field.
        reader.setSeparator(c.separator);
        std::vector<std::string> header;
        ASSERT_TRUE(reader.next(header));
        EXPECT_EQ(header, (std::vector<std::string>{"m", "d"}));
    }
}

// Quoting is needed for a separator, a quote or a line break, and inner quotes are doubled. Bytes
// that are no UTF-8 are replaced whether or not the field is quoted.
TEST(CsvReaderTest, AFieldIsWrittenQuotedWhereNeededAndAlwaysWellFormed) {
    const struct {
        std::string_view text;
        std::string_view field;
    } kCases[] = {
        {"25.31\xC2\xB1"
         "0.02",
         "25.31\xC2\xB1"
         "0.02"},
        {"a, \"b\"", "\"a, \"\"b\"\"\""},
        {"line\r\nbreak", "\"line\r\nbreak\""},
        {"caf\xE9", "caf\xEF\xBF\xBD"},
        {"\xE2\x82,", "\"\xEF\xBF\xBD,\""},
        {"\"\xFF\"\xFE", "\"\"\"\xEF\xBF\xBD\"\"\xEF\xBF\xBD\""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        // The leading ">" checks that the field is appended to the existing text rather than
        // replacing it.
        std::string out = ">";
        AppendCsvField(out, c.text);
        EXPECT_EQ(out, ">" + std::string(c.field));
    }
}

// What the writer writes, the reader reads back, but for the bytes that are no UTF-8.
TEST(CsvReaderTest, AWrittenRecordReadsBack) {
    // Only valid UTF-8 is used here, since other bytes would read back replaced. The empty field
    // and the CR-only break check that the round trip keeps them too.
    const std::vector<std::string> fields = {"plain", "a, \"b\"", "x\ry", "p\r\nq", "", "\xC2\xB1"};
    std::string line;
    for (const std::string& field : fields) {
        if (!line.empty()) line += ',';
        AppendCsvField(line, field);
    }
    EXPECT_EQ(readAll(line + "\r\n").records, Records{fields});
}

}  // namespace
}  // namespace korvan::cli
