// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/line_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace korvan::cli {
namespace {

// A snapshot of one line the reader gave, built with its own std::string copy of the text. The
// defaulted == compares all three fields, so whole vectors can be compared with EXPECT_EQ.
struct ReadLine {
    std::string text;
    std::uint64_t number;
    bool tooLong;
    bool operator==(const ReadLine&) const = default;
};

// Prints the size rather than the text, so a failure involving a 200000-byte line stays readable.
std::ostream& operator<<(std::ostream& out, const ReadLine& line) {
    return out << line.number << (line.tooLong ? " too long " : " ") << line.text.size()
               << " bytes";
}

// Everything a reader gives for the bytes of a file.
std::vector<ReadLine> readAll(const std::string& bytes, std::size_t maxLineBytes = kMaxLineBytes) {
    // The reader is given only the descriptor. The fflush is needed so the bytes reach the file
    // before the descriptor reads them, and the rewind puts the shared offset back at the start.
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fflush(file);
    std::rewind(file);
    LineReader reader(fileno(file), maxLineBytes);
    std::vector<ReadLine> lines;
    ScriptLine line;
    while (reader.next(line)) lines.push_back({std::string(line.text), line.number, line.tooLong});
    // Reaching the end of the input is not a read error; readError stays 0.
    EXPECT_EQ(reader.readError(), 0);
    std::fclose(file);
    return lines;
}

TEST(LineReaderTest, EmptyInputHasNoLines) { EXPECT_TRUE(readAll("").empty()); }

// Both inputs give the same two lines: a missing final line feed still ends the last line, and a
// final line feed adds no empty line.
TEST(LineReaderTest, TheLastLineNeedsNoLineFeed) {
    const std::vector<ReadLine> expected{{"show", 1, false}, {"dump", 2, false}};
    EXPECT_EQ(readAll("show\ndump"), expected);
    EXPECT_EQ(readAll("show\ndump\n"), expected);
}

TEST(LineReaderTest, EmptyLinesAndCarriageReturnsBeforeLineFeeds) {
    const std::vector<ReadLine> expected{
        {"a", 1, false}, {"", 2, false}, {"b\rc", 3, false}, {"", 4, false}};
    EXPECT_EQ(readAll("a\r\n\nb\rc\n\r\n"), expected);
}

// A NUL byte neither ends the line nor cuts its text.
TEST(LineReaderTest, NulBytesStayInTheLine) {
    const std::vector<ReadLine> expected{{std::string("a\0b", 3), 1, false}};
    EXPECT_EQ(readAll(std::string("a\0b\n", 4)), expected);
}

// The 200000-byte line comes back as one line, and the numbering carries on to 3 after it.
TEST(LineReaderTest, LinesCrossingReadBlocksComeWhole) {
    const std::string longLine(200000, 'x');
    const std::vector<ReadLine> expected{{"a", 1, false}, {longLine, 2, false}, {"b", 3, false}};
    EXPECT_EQ(readAll("a\n" + longLine + "\nb"), expected);
}

TEST(LineReaderTest, ATooLongLineIsReportedAndSkipped) {
    const std::vector<ReadLine> expected{
        {"12345678", 1, false}, {"", 2, true}, {"ok", 3, false}, {"", 4, true}};
    EXPECT_EQ(readAll("12345678\n123456789\nok\n" + std::string(300000, 'y'), 8), expected);
}

// The carriage return of a CRLF line is not part of its text and does not count
// against the limit, also where the limit falls at a read block's edge.
TEST(LineReaderTest, TheLimitMeasuresACrlfLineWithoutItsCarriageReturn) {
    const std::string atLimit(8, 'x');
    const std::vector<ReadLine> expected{{atLimit, 1, false},
                                         {"", 2, true},
                                         {atLimit, 3, false},
                                         {"", 4, true},
                                         {atLimit, 5, false}};
    EXPECT_EQ(readAll(atLimit + "\r\n" + atLimit + "x\r\n" + atLimit + "\r\n" + atLimit + "\r\r\n" +
                          atLimit + "\r",
                      8),
              expected);

    // A line of exactly kMaxLineBytes followed by CRLF, checked at the reader's default limit.
    const std::string mebibyte(kMaxLineBytes, '7');
    const std::vector<ReadLine> full{{mebibyte, 1, false}, {"b", 2, false}};
    EXPECT_EQ(readAll(mebibyte + "\r\nb"), full);
}

TEST(LineReaderTest, RunsTheHookBeforeEachRead) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The write end is closed after the 4 bytes, so a later read sees end of input instead of
    // blocking.
    ASSERT_EQ(::write(fds[1], "a\nb\n", 4), 4);
    ::close(fds[1]);
    LineReader reader(fds[0]);
    int reads = 0;
    // The hook runs once before each read call, so reads counts read calls, not lines.
    reader.beforeEachRead([&reads] { ++reads; });
    ScriptLine line;
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(reads, 1);
    ASSERT_TRUE(reader.next(line));  // already read with the first line
    EXPECT_EQ(reads, 1);
    // The third next needs a second read, which finds end of input; the hook still runs before it.
    EXPECT_FALSE(reader.next(line));
    EXPECT_EQ(reads, 2);
    ::close(fds[0]);
}

}  // namespace
}  // namespace korvan::cli
