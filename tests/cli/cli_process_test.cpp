// SPDX-License-Identifier: GPL-3.0-or-later
// korvan-cli as a process: whatever a script holds, it finishes with a status of
// 0 or 1 and writes one well-formed JSON object a line.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/csv_reader.h"
#include "cli/utf8.h"
#include "engine/operation_table.h"
#include "formula_generator.h"

// environ is passed to posix_spawn so that each child gets the test's own environment, TMPDIR
// included.
extern char** environ;

namespace korvan::cli {
namespace {

// status stays −1 when the child could not be spawned, so no expected status of 0 to 3 can match
// then.
struct Finished {
    int status = -1;  // exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// TMPDIR, or /tmp when unset, with the test's pid in the name, so test processes running side by
// side use different files. Within one process the same name gives the same path, so each test
// removes its file before another writes it.
std::string temporaryPath(const std::string& name) {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr ? folder : "/tmp") + "/korvan_cli_test_" +
           std::to_string(::getpid()) + "_" + name;
}

// A file that cannot be opened inserts no characters, so the result is an empty string rather than
// an exception.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs korvan-cli with the arguments, standard input from inputPath (or /dev/null).
Finished runCli(std::vector<std::string> arguments, const std::string& inputPath = "/dev/null") {
    // Output goes to files that are read after the child has exited, so the test never reads a
    // pipe while the child is still writing.
    const std::string outPath = temporaryPath("out");
    const std::string errPath = temporaryPath("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions run in the child before exec: standard input opens inputPath read-only, and
    // standard output and error each open a fresh, truncated file readable by the owner alone.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // argv[0] is the binary's own path. The char pointers point into the strings of arguments,
    // which outlives argv and is not resized after this point.
    arguments.insert(arguments.begin(), KORVAN_CLI_PATH);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    Finished finished;
    pid_t pid = 0;
    // If the spawn fails, no child is waited for and status keeps −1, but the files are still
    // read, and an absent file reads as empty.
    if (posix_spawn(&pid, KORVAN_CLI_PATH, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A normal exit gives its exit code; a death by a signal gives 128 plus the signal, as a
        // shell reports it, so a crash on signal 11 gives 139.
        finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // The two files are removed once read, so a later run cannot see stale output under the same
    // name.
    posix_spawn_file_actions_destroy(&actions);
    finished.out = readFile(outPath);
    finished.err = readFile(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return finished;
}

// Writes the bytes unchanged (binary mode) and returns the path; the caller removes the file.
std::string writeScript(const std::string& name, const std::string& bytes) {
    const std::string path = temporaryPath(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Splits on '\n' and drops the newline from each line; text after the last newline is not returned
// but fails the expectation, so "a\nb" gives {"a"} and a failure.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t feed; (feed = text.find('\n', start)) != std::string::npos; start = feed + 1)
        result.push_back(text.substr(start, feed - start));
    EXPECT_EQ(start, text.size()) << "the output ends inside a line";
    return result;
}

// Each line one JSON object of well-formed UTF-8 with no raw control character.
void expectJsonLines(const std::string& out) {
    // This checks the shape only, without a full JSON parse: braces at both ends, every character
    // well-formed UTF-8, and no first byte of a character below 0x20, so control characters must
    // have been escaped.
    for (const std::string& line : lines(out)) {
        ASSERT_GE(line.size(), 2u);
        EXPECT_EQ(line.front(), '{');
        EXPECT_EQ(line.back(), '}');
        for (std::size_t i = 0; i < line.size();) {
            const Utf8Step step = FirstCharacter(std::string_view(line).substr(i));
            ASSERT_TRUE(step.wellFormed) << line;
            ASSERT_GE(static_cast<unsigned char>(line[i]), 0x20) << line;
            i += step.length;
        }
    }
}

// The fixed seed makes the same twelve scripts of 3000 pieces each on every run. A status of 0 or
// 1 excludes a crash (128 plus a signal) and status 2 or 3, since --strict is not given.
TEST(CliProcessTest, ArbitraryBytesNeverCrashIt) {
    // Command words and fragments of the protocol mixed with random bytes, so that
    // the garbage reaches the command table and the entry, not only the splitter.
    const char* kPieces[] = {"enter ",   "\"",          "\\",
                             " ",        "\t",          "\n",
                             "\r\n",     "#",           "1e400",
                             "1e6000",   "-",           "0",
                             ".",        "show\n",      "dump\n",
                             "digits ",  "precision ",  "general\n",
                             "sto ",     "rcl ",        "mark ",
                             "/\n",      "ln\n",        "undo\n",
                             "clear\n",  "report\n",    "report digits ",
                             "help ",    "\xC2\xB1",    "+/-",
                             "\xC2\x9B", "\xE2\x80\xAE"};
    std::mt19937 random(424242);
    for (int round = 0; round < 12; ++round) {
        std::string script;
        for (int i = 0; i < 3000; ++i) {
            // About one piece in three is a single random byte, which may be a NUL, a newline or
            // part of a broken UTF-8 sequence.
            if (random() % 3 == 0) {
                script += static_cast<char>(random() % 256);
            } else {
                script += kPieces[random() % std::size(kPieces)];
            }
        }
        const std::string path = writeScript("bytes.kv", script);
        const Finished finished = runCli({"--json", path});
        std::remove(path.c_str());
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_TRUE(finished.status == 0 || finished.status == 1) << finished.status;
        expectJsonLines(finished.out);
    }
}

TEST(CliProcessTest, AVeryLongLineIsOneUsageErrorAndReadingGoesOn) {
    const std::string path =
        writeScript("long.kv", "enter 1 0\nenter " + std::string(3'000'000, '7') + " 0\nshow");
    const Finished finished = runCli({"--json", path});
    std::remove(path.c_str());
    EXPECT_EQ(finished.status, 1);
    const std::vector<std::string> output = lines(finished.out);
    ASSERT_EQ(output.size(), 2u);
    EXPECT_EQ(output[0], R"({"usage": "line longer than 1048576 bytes", "line": 2})");
    EXPECT_NE(output[1].find(R"("result": "1.0000 ± 0.0000")"), std::string::npos) << output[1];
}

TEST(CliProcessTest, ReadsStandardInputWhenNoFileIsNamed) {
    const std::string path = writeScript("stdin.kv", "enter 2 0\nsq\nshow\n");
    // No file is named, so the script reaches the program through the standard input that runCli
    // opens from path.
    const Finished finished = runCli({"--json"}, path);
    std::remove(path.c_str());
    EXPECT_EQ(finished.status, 0);
    EXPECT_NE(finished.out.find(R"("result": "4.0000 ± 0.0000")"), std::string::npos);
}

TEST(CliProcessTest, AScriptThatCannotBeOpenedIsStatusTwo) {
    struct OpenCase {
        const char* why;
        std::vector<std::string> arguments;
        const char* message;
    };
    // Each case fails before any script line runs: status 2, nothing on standard output, and the
    // reason on standard error.
    const OpenCase kCases[] = {
        {"a missing file", {temporaryPath("missing.kv")}, "No such file or directory"},
        {"a folder", {"/"}, "cannot open /: it is a folder"},
        {"an unknown option", {"--jsn"}, "unknown option --jsn"},
        {"two files", {"a.kv", "b.kv"}, "only one script file"},
    };
    for (const OpenCase& c : kCases) {
        SCOPED_TRACE(c.why);
        const Finished finished = runCli(c.arguments);
        EXPECT_EQ(finished.status, 2);
        EXPECT_EQ(finished.out, "");
        EXPECT_NE(finished.err.find(c.message), std::string::npos) << finished.err;
    }
}

TEST(CliProcessTest, StrictMakesMessagesAndFaultsStatusThree) {
    struct StrictCase {
        const char* why;
        const char* script;
        int status;
        int strictStatus;
    };
    // Without --strict, message boxes and faults leave status 0; with it they give 3. A usage
    // error gives 1 either way, so 1 outranks 3. Each case runs three times, and --json does not
    // change the status.
    const StrictCase kCases[] = {
        {"a clean script", "enter 3 0.1\nsq\nshow\n", 0, 0},
        {"a plain message box", "enter 1 0\nenter 0 0\n/\n", 0, 3},
        {"an error message box", "enter x 0\n", 0, 3},
        {"a fault", "1e400\n", 0, 3},
        {"a usage error comes first", "enter x 0\nfrobnicate\n", 1, 1},
    };
    for (const StrictCase& c : kCases) {
        SCOPED_TRACE(c.why);
        const std::string path = writeScript("strict.kv", c.script);
        EXPECT_EQ(runCli({path}).status, c.status);
        EXPECT_EQ(runCli({"--strict", path}).status, c.strictStatus);
        EXPECT_EQ(runCli({"--json", "--strict", path}).status, c.strictStatus);
        std::remove(path.c_str());
    }
}

// `yes show | korvan-cli | head -c1` must end, with status 2, whether the shell
// leaves SIGPIPE to kill it or ignores it.
TEST(CliProcessTest, AClosedOutputStopsItWithStatusTwo) {
    // Inside sh -c, $0 is the binary, $1 the status file and $2 the mode. $2 is unquoted, so an
    // empty mode passes no argument at all. head -c1 closes the pipe after one byte, the status
    // the program left is echoed into the file, and timeout ends a hang with its own status. trap
    // '' PIPE makes the child inherit an ignored SIGPIPE. With the default, a death by that signal
    // would read 141, so "2\n" in both cases means the program ends on its own.
    const std::string statusPath = temporaryPath("status");
    for (const bool ignored : {true, false}) {
        SCOPED_TRACE(ignored ? "SIGPIPE ignored" : "SIGPIPE default");
        std::remove(statusPath.c_str());
        const std::string command =
            std::string(ignored ? "trap '' PIPE; " : "") +
            "yes show | { timeout 60 \"$0\" $2; echo $? > \"$1\"; } | head -c1 >/dev/null";
        for (const char* mode : {"", "--json"}) {
            std::vector<std::string> arguments{"/bin/sh",       "-c",       command,
                                               KORVAN_CLI_PATH, statusPath, mode};
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            pid_t pid = 0;
            // sh waits for its pipeline, so after waitpid the status file has been written.
            ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ), 0);
            int status = 0;
            ::waitpid(pid, &status, 0);
            EXPECT_EQ(readFile(statusPath), "2\n") << mode;
        }
    }
    std::remove(statusPath.c_str());
}

TEST(CliProcessTest, ACrlfLineOfExactlyTheLimitIsNotTooLong) {
    const std::string command = "enter 1 0";
    const std::string atLimit = command + std::string((std::size_t{1} << 20) - command.size(), ' ');
    const std::string path = writeScript("crlf.kv", atLimit + "\r\n" + atLimit + " \r\nshow\r\n");
    const Finished finished = runCli({"--json", path});
    std::remove(path.c_str());
    EXPECT_EQ(finished.status, 1);
    const std::vector<std::string> output = lines(finished.out);
    ASSERT_EQ(output.size(), 2u);
    EXPECT_EQ(output[0], R"({"usage": "line longer than 1048576 bytes", "line": 2})");
    EXPECT_NE(output[1].find(R"("result": "1.0000 ± 0.0000")"), std::string::npos) << output[1];
}

TEST(CliProcessTest, VersionAndHelpAnswerAndExit) {
    // The version line is the program's name and the build's KORVAN_VERSION, with nothing on
    // standard error.
    const Finished version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "korvan-cli " KORVAN_VERSION "\n");
    EXPECT_EQ(version.err, "");

    const Finished help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
}

// The usage's list of operations names every word of the operation table.
TEST(CliProcessTest, HelpListsEveryOperationWord) {
    // The list runs from just after "  operations: " (14 characters) to the next line that begins
    // with "  --". Its words must match the words of kOperationTable one for one, in the table's
    // order, with none missing or added.
    const Finished help = runCli({"--help"});
    const std::size_t listed = help.out.find("  operations: ");
    ASSERT_NE(listed, std::string::npos) << help.out;
    std::istringstream words(
        help.out.substr(listed + 14, help.out.find("\n  --", listed) - listed - 14));
    std::vector<std::string> shown;
    for (std::string word; words >> word;) shown.push_back(word);
    std::vector<std::string> table;
    for (const OperationEntry& entry : kOperationTable) table.emplace_back(entry.word);
    EXPECT_EQ(shown, table) << help.out;
}

// cli/README.md's synopsis holds every option the usage lists, and its tables every
// command help all lists: a new option or command is documented where a reader looks.
TEST(CliProcessTest, TheReadmeNamesEveryOptionAndCommand) {
    // Synopsis lines begin with four spaces and "korvan-cli"; table rows begin with "| `".
    // KORVAN_SOURCE_DIR points at the source tree, so the test reads the README itself rather than
    // a copy.
    std::ifstream file(KORVAN_SOURCE_DIR "/cli/README.md");
    ASSERT_TRUE(file) << KORVAN_SOURCE_DIR "/cli/README.md";
    std::string synopsis;
    std::string tableRows;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("    korvan-cli ", 0) == 0) synopsis += line + "\n";
        if (line.rfind("| `", 0) == 0) tableRows += line + "\n";
    }
    std::istringstream usage(runCli({"--help"}).out);
    int options = 0;
    for (std::string word; usage >> word;) {
        // An option is a usage word that starts with "--" and a letter, cut at the first character
        // that is neither a lowercase letter nor '-', so "--report," counts as "--report".
        // Requiring at least 7 options stops the test from passing on a usage it fails to parse.
        if (word.rfind("--", 0) != 0 || word.size() < 3 || !std::isalpha(word[2])) continue;
        word = word.substr(0, word.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"));
        ++options;
        EXPECT_NE(synopsis.find(word), std::string::npos) << word << " in\n" << synopsis;
    }
    EXPECT_GE(options, 7);

    const std::string script = writeScript("all.kv", "help all\n");
    const std::string all = runCli({script}).out;
    std::remove(script.c_str());
    // A command is a line of "help all", before the Operations section, that starts with two
    // spaces and a lowercase letter. Its first word must follow a backtick in some table row, and
    // at least 20 commands must be found.
    std::istringstream help(all.substr(0, all.find("\nOperations")));
    int commands = 0;
    for (std::string line; std::getline(help, line);) {
        if (line.size() < 3 || line.rfind("  ", 0) != 0 || !std::islower(line[2])) continue;
        const std::string command = line.substr(2, line.find(' ', 2) - 2);
        ++commands;
        EXPECT_NE(tableRows.find("`" + command), std::string::npos) << command;
    }
    EXPECT_GE(commands, 20);
}

// korvan-cli -e against the same keys one a line in a script: the messages, errors
// and faults the keys show (without the script's line numbers) and nothing else, or
// else the Result line the keys leave, byte for byte.
TEST(CliProcessTest, AFormulaPrintsWhatItsKeysShowOneALine) {
    // The generator's fixed seed gives the same 120 formulas on every run. Each runs once as keys,
    // one per script line followed by show, and once through -e. Requiring between 25 and 109
    // results out of 120 makes both outcomes, a result and a problem, occur often enough to be
    // tested.
    testing::FormulaGenerator generator(1217);
    int results = 0;
    // Two processes a formula: the in-process table (formula_test.cpp) takes more.
    for (int i = 0; i < 120; ++i) {
        // Formulas take sizes 1 to 5 in turn.
        const testing::GeneratedFormula generated = generator.next(1 + i % 5);
        SCOPED_TRACE(generated.text);
        std::string script;
        for (const std::string& key : generated.keys) script += key + "\n";
        const std::string path = writeScript("keys.kv", script + "show\n");
        const Finished keys = runCli({path});
        std::remove(path.c_str());
        const Finished formula = runCli({"-e", generated.text});

        // What the first key with a problem showed, line numbers taken off: the
        // formula ends there.
        std::string shown;
        std::string shownBy;  // "line N: " of that key
        std::string result;
        for (const std::string& line : lines(keys.out)) {
            // "Result  " is 8 characters; the text after it, with a newline added, is what -e must
            // print when no key shows a problem.
            if (line.rfind("Result  ", 0) == 0) result = line.substr(8) + "\n";
            if (line.rfind("line ", 0) != 0) continue;
            const std::size_t colon = line.find(": ") + 2;
            // The first "line N: " prefix found marks the key with the first problem. Only lines
            // with that same prefix are kept, since -e stops at that key while the script goes on.
            if (shownBy.empty()) shownBy = line.substr(0, colon);
            if (line.compare(0, colon, shownBy) == 0) shown += line.substr(colon) + "\n";
        }
        if (shown.empty()) {
            ++results;
            EXPECT_EQ(formula.out, result);
            EXPECT_EQ(formula.status, 0);
        } else {
            EXPECT_EQ(formula.out, shown);
            EXPECT_EQ(formula.status, 3);
        }
        EXPECT_EQ(formula.err, "");
    }
    EXPECT_GT(results, 24);
    EXPECT_LT(results, 110);
}

TEST(CliProcessTest, AFormulaThatDoesNotReadIsAUsageError) {
    // A formula that cannot be read is a usage error: status 1, with columns counted from 1 within
    // the formula. In plain mode the message goes to standard error; with --json it is a usage
    // object on standard output. -e with no formula, or together with a script, gives status 2
    // instead.
    const Finished text = runCli({"-e", "sqrt(2"});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, "korvan-cli: column 7: the ( at column 5 is never closed\n");
    const Finished json = runCli({"--json", "-e", "2 ++"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out,
              "{\"usage\": \"column 5: a number, a function or ( is missing at the end\"}\n");
    const Finished answer = runCli({"--json", "-e",
                                    "sq(3\xC2\xB1"
                                    "0.1)"});
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.out,
              "{\"result\": \"9.0000 \xC2\xB1 0.6000\", \"x\": {\"value\": 9, \"uncertainty\": "
              "0.6000000000000001}}\n");
    EXPECT_EQ(runCli({"-e"}).status, 2);
    EXPECT_EQ(runCli({"-e", "1", "script.kv"}).status, 2);
}

// A # begins a comment in -e's formula as in a formula line, also over a sheet.
TEST(CliProcessTest, AHashInMinusEBeginsAComment) {
    // Everything from # to the end is dropped before parsing, with or without a space before it,
    // so the unclosed ( is still reported at the same columns. Over a sheet, the comment does not
    // reach the output columns.
    const Finished sum = runCli({"-e", "2+3 # the sum"});
    EXPECT_EQ(sum.status, 0) << sum.err;
    EXPECT_EQ(sum.out, "5.0000 \xC2\xB1 0.0000\n");
    EXPECT_EQ(runCli({"-e", "2+3#c"}).out, "5.0000 \xC2\xB1 0.0000\n");
    const Finished open = runCli({"-e", "sqrt(2 # the diagonal"});
    EXPECT_EQ(open.status, 1);
    EXPECT_EQ(open.err, "korvan-cli: column 7: the ( at column 5 is never closed\n");
    const std::string path = writeScript("hash.csv", "a\n2\n");
    EXPECT_EQ(runCli({"--sheet", path, "-e", "a*3 # tripled"}).out,
              "a,result,report,value,uncertainty,share(a),problem\r\n"
              "2,6.0000 \xC2\xB1 0.0000,6 \xC2\xB1 0,6,0,0,\r\n");
    std::remove(path.c_str());
}

// --budget goes with -e and --report, as the synopsis has it.
TEST(CliProcessTest, BudgetGoesWithMinusEAndAReport) {
    // The first line is the concise report; the budget that follows has one share, which is the
    // whole uncertainty, 0.300 = 0.300.
    const Finished budget = runCli({"--budget", "--report", "concise", "-e",
                                    "2\xC2\xB1"
                                    "0.1 * 3"});
    EXPECT_EQ(budget.status, 0) << budget.err;
    EXPECT_EQ(budget.out.substr(0, budget.out.find('\n')), "6.00(30)");
    EXPECT_NE(budget.out.find("\n0.300 = 0.300\n"), std::string::npos) << budget.out;
}

// In a script, = EXPR is a formula; its problems name the line and the column in it.
TEST(CliProcessTest, AFormulaLineInAScript) {
    const std::string path = writeScript("formula.kv",
                                         "  = (25.31\xC2\xB1"
                                         "0.02) / (pi * (1.502(5)/2)^2 * 2.010\xC2\xB1"
                                         "0.005)  # g/cm3\n"
                                         "report\n"
                                         "=1 +\n"
                                         "= 1/0\n");
    const Finished finished = runCli({path});
    std::remove(path.c_str());
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(finished.out, "7.107 \xC2\xB1 0.071\nline 4: divide by zero\n");
    EXPECT_EQ(finished.err,
              "korvan-cli: line 3: column 5: a number, a function or ( is missing at the end\n");
}

// --budget's range at the edges of a key's domain, in the default unit, degrees: a box
// that ends on an edge has a range; yˣ, which refuses a base below 0 whatever its
// exponent, has none over bases that reach below 0, and says so.
TEST(CliProcessTest, TheBudgetsRangeFollowsTheKeysDomainToItsEdge) {
    // Each formula's expected line is the last output line that starts with "range " or "no
    // range". A domain edge such as asin's 90 degrees bounds a range, while yˣ gives none once its
    // bases reach below 0, whatever the exponent.
    struct Case {
        const char* formula;
        const char* range;
    };
    const Case cases[] = {
        {"asin(0.9±0.1)", "range 53.1 … 90.0"},
        {"acos(-0.91(9))", "range 145.0 … 180.0"},
        {"(0.1±0.2)^2", "no range: yˣ of a range of bases that reaches below 0"},
        {"5(13)^3", "no range: yˣ of a range of bases that reaches below 0"},
        {"(0.1±0.2)^0.5", "no range: yˣ of a range of bases that reaches below 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const Finished finished = runCli({"--budget", "-e", c.formula});
        EXPECT_EQ(finished.status, 0);
        std::string range;
        for (const std::string& line : lines(finished.out))
            if (line.starts_with("range ") || line.starts_with("no range")) range = line;
        EXPECT_EQ(range, c.range) << finished.out;
    }
}

}  // namespace
}  // namespace korvan::cli

namespace korvan::cli {
namespace {

// The fields of each record of a CSV text.
std::vector<std::vector<std::string>> csvRecords(const std::string& text) {
    // The CSV output is read back through the program's own CsvReader, from a file descriptor;
    // fields is refilled on each call to next, and each record is copied out.
    const std::string path = writeScript("records.csv", text);
    const int fd = ::open(path.c_str(), O_RDONLY);
    CsvReader reader(fd);
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> fields;
    while (reader.next(fields)) records.push_back(fields);
    ::close(fd);
    std::remove(path.c_str());
    return records;
}

// A thousand trials of a density, in every form a cell may take, some of them
// faulting: each row's result, or its problem, is byte for byte what -e prints for
// the same numbers written into the formula.
TEST(CliSheetTest, EachRowIsWhatMinusEGivesForItsNumbers) {
    // The fixed seed makes the same table every run. row % 4 picks the form of m's uncertainty,
    // and row % 3 == 0 leaves u(h) empty, so h then goes into the formula without one. The d = 0
    // rows are 0, 97, …, 970, which is 11 rows and the 11 problems expected below. The 12 rows
    // with row % 89 == 0 have a negative h, which gives a negative density, not a problem.
    std::mt19937 random(20261217);
    const auto digits = [&](int low, int high) {
        return std::to_string(std::uniform_int_distribution<int>(low, high)(random));
    };
    std::string table = "m,d,h,u(h)\n";
    std::vector<std::string> formulas;
    for (int row = 0; row < 1000; ++row) {
        std::string m = digits(20, 30) + "." + digits(10, 99);
        switch (row % 4) {
            case 0:
                m += "\xC2\xB1"
                     "0.02";
                break;
            case 1: m += "(3)"; break;
            case 2: m += "+/-0.5%"; break;
            default: break;
        }
        // Now and then a diameter of 0 (a division by zero) or a negative height
        // (nothing wrong with the keys, a negative density).
        std::string d = row % 97 == 0 ? "0" : "1." + digits(400, 600) + "(5)";
        const std::string h = (row % 89 == 0 ? "-" : "") + std::string("2.0") + digits(0, 20);
        const std::string uh = row % 3 == 0 ? "" : "0.00" + digits(1, 9);
        table += m + "," + d + "," + h + "," + uh + "\n";
        const std::string hWord = uh.empty() ? h : h + "\xC2\xB1" + uh;
        formulas.push_back("(" + m + ") / (pi * sq((" + d + ")/2) * (" + hWord + "))");
    }
    const std::string path = writeScript("trials.csv", table);
    const Finished sheet = runCli({"--sheet", path, "-e", "m / (pi * sq(d/2) * h)"});
    std::remove(path.c_str());
    // Any row with a problem makes the whole run status 3, while the other rows are still written.
    EXPECT_EQ(sheet.status, 3);  // the rows with a diameter of 0
    const std::vector<std::vector<std::string>> records = csvRecords(sheet.out);
    // One header record and then one record for each of the 1000 rows.
    ASSERT_EQ(records.size(), 1001u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"m", "d", "h", "u(h)", "result", "report",
                                                    "value", "uncertainty", "share(m)", "share(d)",
                                                    "share(h)", "problem"}));
    // Under an emulator every korvan-cli started costs a second or so: there every
    // problem row and every tenth row is checked against -e, natively every row.
#ifdef KORVAN_TESTS_EMULATED
    constexpr std::size_t kEveryRow = 10;
#else
    constexpr std::size_t kEveryRow = 1;
#endif
    int problems = 0;
    for (std::size_t row = 0; row < formulas.size(); ++row) {
        SCOPED_TRACE(formulas[row]);
        const std::vector<std::string>& record = records[row + 1];
        ASSERT_EQ(record.size(), 12u);
        // Column 4 is the result, 5 the report and 11 the problem. When kEveryRow is above 1, a
        // skipped row is checked anyway if it has a problem.
        if (row % kEveryRow != 0 && record[11].empty()) continue;
        const Finished alone = runCli({"-e", formulas[row]});
        if (alone.status == 3) {
            ++problems;
            EXPECT_EQ(record[11] + "\n", alone.out);
            EXPECT_EQ(record[4], "");
        } else {
            ASSERT_EQ(alone.status, 0);
            EXPECT_EQ(record[4] + "\n", alone.out);
            EXPECT_EQ(record[11], "");
            if (row % 50 == 0) {
                // Only every 50th row also checks the report column against -e with --report
                // plain, to keep down the number of processes started.
                EXPECT_EQ(record[5] + "\n", runCli({"--report", "plain", "-e", formulas[row]}).out);
            }
        }
    }
    EXPECT_EQ(problems, 11);
    // Each problem row writes exactly one line to standard error.
    EXPECT_EQ(std::count(sheet.err.begin(), sheet.err.end(), '\n'), problems);
}

TEST(CliSheetTest, ARowWithABadCellOrAFaultHasItsProblemAndTheOthersRun) {
    const std::string path = writeScript("bad.csv",
                                         "x,y,note\r\n"
                                         "2,3,fine\r\n"
                                         "2,x3,\"a bad cell, quoted\"\r\n"
                                         "-1,3,\"ln of a negative\"\r\n"
                                         "2,,empty\r\n"
                                         "4,5\r\n"
                                         "\r\n"
                                         "8,9,fine again\r\n");
    // Rows are counted with the header as row 1. The blank line yields no output row, and the
    // short row gets its own problem while the others still run. A cell is quoted on output only
    // when it holds a comma or a quote, so the quoted "ln of a negative" is written bare.
    const Finished sheet = runCli({"--sheet", path, "-e", "ln(x) * y"});
    EXPECT_EQ(sheet.status, 3);
    EXPECT_EQ(
        sheet.out,
        "x,y,note,result,report,value,uncertainty,share(x),share(y),problem\r\n"
        "2,3,fine,2.0794 \xC2\xB1 0.0000,2.0794415416798357 \xC2\xB1 0,2.0794415416798357,0,0,"
        "0,\r\n"
        "2,x3,\"a bad cell, quoted\",,,,,,,\"column y: \"\"x3\"\" is not a number word\"\r\n"
        "-1,3,ln of a negative,,,,,,,Fault: Invalid floating point operation. "
        "(ln of X \xE2\x89\xA4 0)\r\n"
        "2,,empty,,,,,,,column y: the cell is empty\r\n"
        "4,5,,,,,,,,\"the row has 2 cells, the header 3\"\r\n"
        "8,9,fine again,18.7150 \xC2\xB1 0.0000,18.71497387511852 \xC2\xB1 0,"
        "18.71497387511852,0,0,0,\r\n");
    EXPECT_EQ(sheet.err,
              "korvan-cli: " + path + ": row 3: column y: \"x3\" is not a number word\n" +
                  "korvan-cli: " + path +
                  ": row 4: column 1 of the formula: Fault: Invalid floating point operation. "
                  "(ln of X \xE2\x89\xA4 0)\n" +
                  "korvan-cli: " + path + ": row 5: column y: the cell is empty\n" +
                  "korvan-cli: " + path + ": row 6: the row has 2 cells, the header 3\n");
    std::remove(path.c_str());
}

// ; and tab separate the way European spreadsheets export, with a decimal comma;
// u(NAME) gives the uncertainty of plain cells; JSON gives one object a row.
TEST(CliSheetTest, ReadsSeparatorsDecimalCommasAndUncertaintyColumns) {
    // Either separator is read as such, so the comma inside 2,5 and 0,1 can be a decimal mark. a
    // is 2.5 ± 0.1 and b is 4 ± 1%, so a · b is 10 ± 0.5, with shares of 80 for a and 20 for b.
    for (const char* separator : {";", "\t"}) {
        SCOPED_TRACE(separator);
        const std::string s = separator;
        const std::string path =
            writeScript("europe.csv", "a" + s + "u(a)" + s + "b\n2,5" + s + "0,1" + s +
                                          "4\xC2\xB1"
                                          "1%\n");
        const Finished sheet = runCli({"--json", "--sheet", path, "-e", "a*b"});
        std::remove(path.c_str());
        EXPECT_EQ(sheet.status, 0) << sheet.err;
        EXPECT_EQ(
            sheet.out,
            "{\"row\": 2, \"cells\": {\"a\": \"2,5\", \"u(a)\": \"0,1\", \"b\": \"4\xC2\xB1"
            "1%\"}, \"result\": \"10.0000 \xC2\xB1 0.5000\", \"report\": \"10.00 \xC2\xB1 0.50\", "
            "\"x\": {\"value\": 10, \"uncertainty\": 0.5}, \"shares\": {\"a\": 80, \"b\": 20}}\n");
    }
    const std::string path = writeScript("standard.csv", "a,u(a)\n2.5,0.1\n");
    // "-" as the sheet makes the table come from standard input. 2.5 ± 0.1 times 2 is 5 ± 0.2, and
    // a holds the whole share, 100.
    const Finished sheet = runCli({"--report", "concise", "--sheet", "-", "-e", "a*2"}, path);
    EXPECT_EQ(sheet.out,
              "a,u(a),result,report,value,uncertainty,share(a),problem\r\n"
              "2.5,0.1,5.0000 \xC2\xB1 0.2000,5.00(20),5,0.2,100,\r\n");
    // The byte order mark a spreadsheet may begin its UTF-8 with is no part of a name.
    const std::string marked = writeScript("marked.csv",
                                           "\xEF\xBB\xBF"
                                           "a;b\n1,5;2\n");
    // The output always separates with commas, so the read cell 1,5 is written quoted.
    EXPECT_EQ(runCli({"--sheet", marked, "-e", "a*b"}).out,
              "a,b,result,report,value,uncertainty,share(a),share(b),problem\r\n"
              "\"1,5\",2,3.0000 \xC2\xB1 0.0000,3 \xC2\xB1 0,3,0,0,0,\r\n");
    std::remove(marked.c_str());
    // A comma cannot be a decimal mark where it separates.
    const std::string commas = writeScript("commas.csv", "a,b\n\"2,5\",1\n");
    // With comma as the separator, the quoted "2,5" is a cell whose comma is not a decimal mark,
    // so the row has a problem and the run ends with status 3.
    EXPECT_EQ(runCli({"--sheet", commas, "-e", "a*b"}).status, 3);
    std::remove(commas.c_str());
    std::remove(path.c_str());
}

// However a spreadsheet program wrote the table (a byte order mark before quoted
// names, lines ended by CR alone, blanks around the names, ';' or a tab between
// cells), the sheet reads the same table and writes the same output.
TEST(CliSheetTest, ReadsTheSameTableWhicheverWayASpreadsheetWroteIt) {
    const std::string kMark = "\xEF\xBB\xBF";
    // Each writing below is a different way of writing the same two-column table. Every writing
    // must give the same two CRLF output lines.
    const std::string kWritings[] = {
        "m,d\n2(1),4\n",
        kMark + "\"m\",\"d\"\r\n2(1),4\r\n",
        kMark + "m,d\n2(1),4\n",
        "m,d\r2(1),4\r",
        "\"m\",\"d\"\r2(1),4",
        " m , d \n2(1),4\n",
        "\" m\",\"d \"\r\n2(1),4\r\n",
        kMark + "\"m\";\"d\"\r2(1);4\r",
        "m\t d\r2(1)\t4\r",
    };
    for (const std::string& writing : kWritings) {
        SCOPED_TRACE(writing);
        const std::string path = writeScript("written.csv", writing);
        const Finished sheet = runCli({"--sheet", path, "-e", "m*d"});
        std::remove(path.c_str());
        EXPECT_EQ(sheet.status, 0) << sheet.err;
        EXPECT_EQ(sheet.out,
                  "m,d,result,report,value,uncertainty,share(m),share(d),problem\r\n"
                  "2(1),4,8.0000 \xC2\xB1 4.0000,8.0 \xC2\xB1 4.0,8,4,100,0,\r\n");
    }
    // Two columns of one name are carried along while the formula does not use it.
    const std::string twice = writeScript("twice.csv", "m,note,note\n2,a,b\n");
    // Duplicate names are refused only when the formula uses them (see the duplicate "m" cases
    // below).
    const Finished sheet = runCli({"--sheet", twice, "-e", "m*2"});
    std::remove(twice.c_str());
    EXPECT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_EQ(sheet.out,
              "m,note,note,result,report,value,uncertainty,share(m),problem\r\n"
              "2,a,b,4.0000 \xC2\xB1 0.0000,4 \xC2\xB1 0,4,0,0,\r\n");
}

// Bytes that are no UTF-8, in a name or a cell, are written as U+FFFD (each bad part
// once) alike in the CSV, the JSON and the messages.
TEST(CliSheetTest, WritesBytesThatAreNoUtf8AsTheReplacementCharacterEverywhere) {
    const std::string path = writeScript("latin1.csv", "m,n\xF6te\n2,caf\xE9\n2\xC3,x\n");
    // Both modes read the same file: the bad name and cell are written with the replacement, and
    // row 3's m cell is no number word, so that row is the only problem, status 3, and the same
    // single standard-error line in both modes.
    const Finished csv = runCli({"--sheet", path, "-e", "m"});
    const Finished json = runCli({"--json", "--sheet", path, "-e", "m"});
    std::remove(path.c_str());
    const std::string kBad = "\xEF\xBF\xBD";
    EXPECT_EQ(csv.status, 3);
    EXPECT_EQ(csv.out, "m,n" + kBad + "te,result,report,value,uncertainty,share(m),problem\r\n" +
                           "2,caf" + kBad + ",2.0000 \xC2\xB1 0.0000,2 \xC2\xB1 0,2,0,0,\r\n" +
                           "2" + kBad + ",x,,,,,,\"column m: \"\"2" + kBad +
                           "\"\" is not a number word\"\r\n");
    EXPECT_EQ(json.out,
              "{\"row\": 2, \"cells\": {\"m\": \"2\", \"n" + kBad + "te\": \"caf" + kBad +
                  "\"}, \"result\": \"2.0000 \xC2\xB1 0.0000\", \"report\": \"2 \xC2\xB1 "
                  "0\", \"x\": {\"value\": 2, \"uncertainty\": 0}, \"shares\": {\"m\": 0}}\n"
                  "{\"row\": 3, \"cells\": {\"m\": \"2" +
                  kBad + "\", \"n" + kBad + "te\": \"x\"}, \"problem\": \"column m: \\\"2" + kBad +
                  "\\\" is not a number word\"}\n");
    const std::string message =
        "korvan-cli: " + path + ": row 3: column m: \"2" + kBad + "\" is not a number word\n";
    EXPECT_EQ(csv.err, message);
    EXPECT_EQ(json.err, message);
}

TEST(CliSheetTest, RefusesAFormulaOrAHeaderItCannotRun) {
    struct Case {
        std::string table;
        const char* formula;
        const char* err;
    };
    // 27 columns: the last is AA, as a spreadsheet heads it.
    std::string wide = "m";
    for (int column = 2; column <= 26; ++column) wide += ",c" + std::to_string(column);
    wide += ",m\n";
    // Names are trimmed of blanks, outside quotes and inside u(…), before they are compared, so "m
    // " and " m", or u(m) and u( m ), collide. The checks only require a nonzero status, but the
    // standard-error text must match exactly.
    const Case kCases[] = {
        {"a,b\n1,2\n", "a*c", "column 3 of the formula: unknown name \"c\""},
        {"m,d,m\n1,2,3\n", "m*d",
         "row 1: columns A and C are both named \"m\", which the formula uses; rename one"},
        {"d,m ,\" m\"\n1,2,3\n", "m*d",
         "row 1: columns B and C are both named \"m\", which the formula uses; rename one"},
        {wide, "m",
         "row 1: columns A and AA are both named \"m\", which the formula uses; rename one"},
        {"m,u(m),u( m )\n1,2,3\n", "m",
         "row 1: columns B and C both give the uncertainty of \"m\", which the formula uses; keep "
         "one"},
        {"a,u(c)\n1,2\n", "a", "the column \"u(c)\" is the uncertainty of no column"},
        {"log,b\n1,2\n", "b", "the column \"log\" has the word of a key for its name; rename it"},
        {"", "1", "has no header line"},
        {"a\n\"1\n", "a", "a quote opened on line 2 is never closed"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.table);
        const std::string path = writeScript("refused.csv", c.table);
        const Finished sheet = runCli({"--sheet", path, "-e", c.formula});
        std::remove(path.c_str());
        EXPECT_NE(sheet.status, 0);
        EXPECT_EQ(sheet.err, "korvan-cli: " + path + ": " + c.err + "\n");
    }
    // --sheet without -e is refused before the file is opened, so x.csv need not exist.
    EXPECT_EQ(runCli({"--sheet", "x.csv"}).err,
              "korvan-cli: --sheet needs the formula as -e EXPR (try --help)\n");
}

TEST(CliSheetTest, QuotesWithMinusEInEachForm) {
    // Each form rounds the same value and uncertainty by its own rule; an unknown form name is
    // refused with status 2.
    const char* const kFormula = "2.99967958+/-0.04252716";
    EXPECT_EQ(runCli({"--report", "concise", "-e", kFormula}).out, "3.000(43)\n");
    EXPECT_EQ(runCli({"--report", "latex up", "-e", kFormula}).out, "\\num{3.000 +- 0.043}\n");
    EXPECT_EQ(runCli({"--json", "--report", "concise,up", "-e", kFormula}).out,
              "{\"result\": \"2.9997 \xC2\xB1 0.0425\", \"report\": \"3.000(43)\", \"form\": "
              "\"concise up\", \"x\": {\"value\": 2.99967958, \"uncertainty\": 0.04252716}}\n");
    EXPECT_EQ(runCli({"--report", "sideways", "-e", kFormula}).status, 2);
}

}  // namespace
}  // namespace korvan::cli
