// SPDX-License-Identifier: GPL-3.0-or-later
// korvan-cli [--json] [--strict] [FILE]: the calculator worked from a script of
// commands, or interactively from a terminal. Exit status 0; 1 when a command was a
// usage error; 2 when the script cannot be read or the output cannot be written;
// with --strict, 3 when a message box or a fault was shown (and neither 1 nor 2).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/formula_command.h"
#include "cli/json_events.h"
#ifdef KORVAN_LINE_EDITING
#include "cli/line_editor.h"
#endif
#include "cli/line_reader.h"
#include "cli/output_stream.h"
#include "cli/report_text.h"
#include "cli/script_runner.h"
#include "cli/sheet.h"
#include "cli/text_events.h"
#include "cli/version.h"

namespace {

// Status 1 is only for usage problems inside commands or the formula; mistakes on the command line
// itself go through fail and give 2.
constexpr int kStatusUsageErrors = 1;
constexpr int kStatusCannotReadOrWrite = 2;
constexpr int kStatusProblemsShown = 3;

// Each ± is written as its UTF-8 bytes, and the literal is closed right after them because a hex
// escape takes every hex digit that follows: "\xB10" would be read as one escape, not ± then 0.
// Where a space follows, no split is needed.
constexpr std::string_view kHelp =
    "usage: korvan-cli [--json] [--budget] [--report FORM] -e EXPR\n"
    "       korvan-cli [--json] [--report FORM] --sheet FILE.csv -e EXPR\n"
    "       korvan-cli [--json] [--strict] [FILE]\n"
    "       korvan-cli --version | --help\n"
    "A calculator in which every number carries an uncertainty. One line does it:\n"
    "  korvan-cli -e '25.31\xC2\xB1"
    "0.02 / (pi * sq(1.502\xC2\xB1"
    "0.005/2) * 2.010\xC2\xB1"
    "0.005)'\n"
    "  korvan> 25.31\xC2\xB1"
    "0.02 1.502\xC2\xB1"
    "0.005 2 / sq pi * 2.010\xC2\xB1"
    "0.005 * /\n"
    "Numbers: 3  3\xC2\xB1"
    "0.1  3+/-0.1  1.502(5) (= 1.502 \xC2\xB1 0.005)\n"
    "Formula: = EXPR at the prompt or in FILE; functions are the keys' words,\n"
    "         sqrt(x), sq(x), cbrt(x) the cube root; x*x is two inputs, not x^2.\n"
    "Commands, from FILE, standard input or a terminal (type help there):\n"
    "  enter V U   down  swap  fixed  general  digits N  precision N\n"
    "  degrees  radians  sto R  rcl R  mark C  show  dump  report  budget  undo  clear\n"
    "  operations: + - * / ^ 1/x chs sq sqrt cube cbrt pi exp ln 10^x log\n"
    "              sin cos tan asin acos atan sinh cosh tanh asinh acosh atanh\n"
    "  --json      one JSON object a line for each event\n"
    "  -e EXPR     print the formula's Result, or what went wrong\n"
    "  --report FORM  with -e: print X as report quotes it, FORM concise, latex,\n"
    "              up or plain (up may join another: 'latex up')\n"
    "  --sheet FILE.csv  run -e's formula once a row; the header names the columns\n"
    "  --budget    with -e: also which inputs the uncertainty comes from, and the range\n"
    "  --strict    exit status 3 when a message box or a fault was shown\n"
    "  --version   print the version and exit\n"
    "  --help      print this help and exit\n"
    "Exit status: 0; 1 usage error; 2 cannot read or write; 3 problems (-e, --strict)\n"
    "See korvan-cli(1).\n";

// Filled by main's argument loop; the combinations of sheet, formula, script file and --budget are
// checked only after the whole command line is read. form starts as a default ReportForm and each
// --report adds its words to it, so two --report options add up.
struct Options {
    bool json = false;
    bool strict = false;
    const char* file = nullptr;     // standard input when null
    const char* formula = nullptr;  // -e: one formula instead of a script
    const char* sheet = nullptr;    // --sheet: the table the formula runs over
    bool quoted = false;            // --report FORM given
    korvan::cli::ReportForm form;
    bool budget = false;  // --budget: -e also gives the result's budget
};

// "concise", "latex up", "concise,up": the words of --report; false for another word.
bool readReportForm(std::string_view words, korvan::cli::ReportForm& form) {
    // Words are split at spaces, commas and plus signs, and empty pieces such as in "latex,,up"
    // are skipped. The loop runs while start <= size so the text after the last separator is read
    // too: "latex up" gives "latex" (end 5, start 6), then "up" (end 8, start 9), then stops.
    std::size_t start = 0;
    bool any = false;
    while (start <= words.size()) {
        std::size_t end = words.find_first_of(" ,+", start);
        if (end == std::string_view::npos) end = words.size();
        const std::string_view word = words.substr(start, end - start);
        if (!word.empty()) {
            // plain is accepted but sets nothing, so "plain" alone leaves the default form; an
            // unknown word returns false at once, with any earlier words already added to form.
            if (word != "plain" && !korvan::cli::AddReportForm(word, form)) return false;
            any = true;
        }
        start = end + 1;
    }
    // False also when no word was found, as for "" or ", ".
    return any;
}

// Flushed every time, so a diagnostic shows at once instead of waiting in the buffer.
void writeDiagnostic(korvan::cli::OutputStream& err, std::string_view text) {
    err.write("korvan-cli: ");
    err.write(text);
    err.write('\n');
    err.flush();
}

int fail(korvan::cli::OutputStream& err, std::string_view text) {
    writeDiagnostic(err, text);
    return kStatusCannotReadOrWrite;
}

// What the session reports through: JSON lines, or text (with the compact view after
// each command when a person is at the terminal).
std::unique_ptr<korvan::cli::Events> makeEvents(const Options& options,
                                                korvan::cli::OutputStream& out,
                                                korvan::cli::OutputStream& err, bool interactive) {
    // JsonEvents gets neither err nor the interactive flag.
    if (options.json) return std::make_unique<korvan::cli::JsonEvents>(out);
    return std::make_unique<korvan::cli::TextEvents>(out, err, interactive);
}

// korvan-cli -e EXPR: the formula's keys on a fresh window, then the Result field's
// text; or, when a message box or a fault was shown, only what was shown.
int evaluate(const Options& options, korvan::cli::OutputStream& out,
             korvan::cli::OutputStream& err) {
    using namespace korvan::cli;
    // Not interactive: one formula gives one answer, without the compact view.
    const std::unique_ptr<Events> events = makeEvents(options, out, err, false);
    ConsoleSession session(*events);
    Formula formula;
    const CommandOutcome outcome =
        RunFormula(session, formula, FormulaBeforeComment(options.formula));
    int status = 0;
    // The cases are exclusive and checked in order: a usage problem is reported through
    // events->usage and gives 1; otherwise any message box or fault already shown gives 3 and
    // nothing more is printed; only a run with neither prints the Result.
    if (!outcome.usageProblem.empty()) {
        events->usage(outcome.usageProblem, 0);
        status = kStatusUsageErrors;
    } else if (session.window.problemsShown() != 0) {
        status = kStatusProblemsShown;
    } else {
        const ConsoleDisplay& display = session.window.display();
        // With --report, X and its uncertainty are rounded to kReportDigitsStart significant
        // digits with the window's decimal mark, and the form's words go along, e.g. "latex up"
        // for --report latex,up.
        if (options.quoted) {
            events->quotedResult(display.result,
                                 ReportText(display.x, display.sigmaX, kReportDigitsStart,
                                            session.window.decimalMark(), options.form),
                                 ReportFormWords(options.form), display.x, display.sigmaX);
        } else {
            events->result(display.result, display.x, display.sigmaX);
        }
        // The budget is printed only alongside a Result, never after a usage problem or a shown
        // problem.
        if (options.budget) {
            const korvan::Budget budget = session.window.budget();
            events->budget(budget, korvan::FormatBudget(
                                       budget, korvan::DecimalMark(session.window.decimalMark())));
        }
    }
    // Write failures show only when bytes reach the system, so both streams are flushed before
    // out.failed() is read; a failed write turns any status into 2.
    out.flush();
    err.flush();
    if (out.failed()) return fail(err, "cannot write the output");
    return status;
}

// korvan-cli --sheet FILE -e EXPR: the formula over every row of the table.
int runSheet(const Options& options, korvan::cli::OutputStream& out,
             korvan::cli::OutputStream& err) {
    using namespace korvan::cli;
    // A sheet named "-" is read from standard input, which is left open; any other name is opened
    // here and closed after RunSheet.
    const std::string_view name = options.sheet;
    int fd = STDIN_FILENO;
    if (name != "-") {
        fd = ::open(options.sheet, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return fail(err,
                        std::string("cannot open ") + options.sheet + ": " + std::strerror(errno));
        struct stat status {};
        // Opening a folder read-only succeeds on POSIX systems, so it is caught with fstat; if
        // fstat itself fails, the descriptor is used as it is.
        if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode))
            return fail(err, std::string("cannot open ") + options.sheet + ": it is a folder");
    }
    SheetOptions sheet;
    sheet.json = options.json;
    sheet.form = options.form;
    const int status = RunSheet(fd, name == "-" ? "standard input" : name,
                                FormulaBeforeComment(options.formula), sheet, out, err);
    if (fd != STDIN_FILENO) ::close(fd);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace korvan::cli;
    // A closed output is a failed write, seen and answered with status 2, not a
    // signal that some shells ignore for their children.
    std::signal(SIGPIPE, SIG_IGN);
    // Both streams flush in their destructors, so every return from main still hands over what was
    // written.
    OutputStream out(STDOUT_FILENO);
    OutputStream err(STDERR_FILENO);

    Options options;
    // After "--" every argument is a script file name, even one that starts with -.
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--json") {
            options.json = true;
        } else if (!optionsEnded && argument == "--budget") {
            options.budget = true;
        } else if (!optionsEnded && argument == "--strict") {
            options.strict = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            // --help and --version end the program at once: arguments before them have already
            // been checked, and those after are never looked at.
            out.write(kHelp);
            out.flush();
            return out.failed() ? kStatusCannotReadOrWrite : 0;
        } else if (!optionsEnded && (argument == "-e" || argument == "--eval")) {
            // -e needs a following argument and may appear only once; the formula is taken as
            // given, even when it starts with -.
            if (i + 1 == argc) return fail(err, "-e needs a formula after it (try --help)");
            if (options.formula != nullptr)
                return fail(err, "only one formula can be given (try --help)");
            options.formula = argv[++i];
        } else if (!optionsEnded && argument == "--sheet") {
            if (i + 1 == argc) return fail(err, "--sheet needs a CSV file after it (try --help)");
            // A second --sheet replaces the first without complaint.
            options.sheet = argv[++i];
        } else if (!optionsEnded && argument == "--report") {
            // The next argument is consumed as the form; an unreadable form, or --report as the
            // last argument, fails with 2.
            if (i + 1 == argc || !readReportForm(argv[i + 1], options.form))
                return fail(err, "--report needs a form: plain, concise, latex, up (try --help)");
            options.quoted = true;
            ++i;
        } else if (!optionsEnded && argument == "--version") {
            out.write("korvan-cli ");
            out.write(kVersion);
            out.write('\n');
            out.flush();
            return out.failed() ? kStatusCannotReadOrWrite : 0;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            return fail(err, "unknown option " + std::string(argument) + " (try --help)");
        } else if (options.file != nullptr) {
            return fail(err, "only one script file can be given (try --help)");
        } else {
            options.file = argv[i];
        }
    }

    // The modes are checked in order: a sheet needs -e and excludes --budget and a script file;
    // then --budget needs -e; then -e excludes a script file; otherwise the script runs. So
    // --sheet --budget gives the --budget message even when -e is missing.
    if (options.sheet != nullptr) {
        if (options.budget)
            return fail(err, "--budget goes with -e alone; a sheet has its share(NAME) columns");
        if (options.formula == nullptr)
            return fail(err, "--sheet needs the formula as -e EXPR (try --help)");
        if (options.file != nullptr)
            return fail(err, "a sheet and a script cannot both be given (try --help)");
        return runSheet(options, out, err);
    }
    if (options.budget && options.formula == nullptr)
        return fail(err, "--budget goes with -e EXPR; in a script, use the budget command");
    if (options.formula != nullptr) {
        if (options.file != nullptr)
            return fail(err, "a formula and a script cannot both be given (try --help)");
        return evaluate(options, out, err);
    }

    int fd = STDIN_FILENO;
    const bool fromStandardInput = options.file == nullptr || std::string_view(options.file) == "-";
    if (!fromStandardInput) {
        fd = ::open(options.file, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return fail(err,
                        std::string("cannot open ") + options.file + ": " + std::strerror(errno));
        struct stat status {};
        // As for a sheet, a folder opens without error and is turned away here.
        if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode))
            return fail(err, std::string("cannot open ") + options.file + ": it is a folder");
    }

    // A person at a terminal: the prompt, line editing, history and, in text, the
    // compact view after every command.
    const bool interactive =
        fromStandardInput && ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
    if (interactive) std::signal(SIGINT, SIG_IGN);  // Ctrl-C abandons a line, never the session

    // interactive is false when output is piped or redirected, or when a script file is named,
    // even if typed at a terminal, so text events then get no compact view.
    const std::unique_ptr<Events> events = makeEvents(options, out, err, interactive);
    ConsoleSession session(*events);

    ScriptOutcome outcome;
    // reader is made outside the line-editing block so the readError check after the run compiles
    // in every build and on both paths.
    LineReader reader(fd);
    // Only in text mode at a terminal: a banner, then commandDone on the fresh window's display
    // before any command is read.
    if (interactive && !options.json) {
        out.write("korvan-cli ");
        out.write(kVersion);
        out.write(": type help for the commands, quit or Ctrl-D to end.\n");
        events->commandDone(session.window.display(), false);
    }
#ifdef KORVAN_LINE_EDITING
    if (interactive) {
        // Warnings from the line editor go to standard error with the program's prefix and
        // "warning: ".
        LineEditor editor("korvan-cli", HistoryPath(), [&err](std::string_view warning) {
            writeDiagnostic(err, "warning: " + std::string(warning));
        });
        // Output waits in the buffer until 64 KiB or a flush, so it is flushed before each read;
        // otherwise the answers to earlier commands would stay unseen while the program waits for
        // input.
        editor.beforeEachRead([&out] { out.flush(); });
        outcome = RunScript(editor, session);
    } else
#endif
    {
        reader.beforeEachRead([&out] { out.flush(); });
        outcome = RunScript(reader, session);
    }
    out.flush();

    // The order sets precedence: a write failure, then a read failure (both 2), then usage errors
    // (1), then shown problems (3), and the last only with --strict.
    if (outcome.outputFailed || out.failed()) return fail(err, "cannot write the output");
    if (reader.readError() != 0) {
        const std::string name = fromStandardInput ? "standard input" : options.file;
        return fail(err, "cannot read " + name + ": " + std::strerror(reader.readError()));
    }
    if (outcome.usageErrors != 0) return kStatusUsageErrors;
    if (options.strict && session.window.problemsShown() != 0) return kStatusProblemsShown;
    return 0;
}
