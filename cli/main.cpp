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
#include "cli/script_runner.h"
#include "cli/text_events.h"
#include "cli/version.h"

namespace {

constexpr int kStatusUsageErrors = 1;
constexpr int kStatusCannotReadOrWrite = 2;
constexpr int kStatusProblemsShown = 3;

constexpr std::string_view kHelp =
    "usage: korvan-cli [--json] [--budget] -e EXPR\n"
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
    "  --budget    with -e: also which inputs the uncertainty comes from, and the range\n"
    "  --strict    exit status 3 when a message box or a fault was shown\n"
    "  --version   print the version and exit\n"
    "  --help      print this help and exit\n"
    "Exit status: 0; 1 usage error; 2 cannot read or write; 3 problems (-e, --strict)\n"
    "See korvan-cli(1).\n";

struct Options {
    bool json = false;
    bool strict = false;
    const char* file = nullptr;     // standard input when null
    const char* formula = nullptr;  // -e: one formula instead of a script
    bool budget = false;            // --budget: -e also gives the result's budget
};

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
    if (options.json) return std::make_unique<korvan::cli::JsonEvents>(out);
    return std::make_unique<korvan::cli::TextEvents>(out, err, interactive);
}

// korvan-cli -e EXPR: the formula's keys on a fresh window, then the Result field's
// text; or, when a message box or a fault was shown, only what was shown.
int evaluate(const Options& options, korvan::cli::OutputStream& out,
             korvan::cli::OutputStream& err) {
    using namespace korvan::cli;
    const std::unique_ptr<Events> events = makeEvents(options, out, err, false);
    ConsoleSession session(*events);
    Formula formula;
    const CommandOutcome outcome = RunFormula(session, formula, options.formula);
    int status = 0;
    if (!outcome.usageProblem.empty()) {
        events->usage(outcome.usageProblem, 0);
        status = kStatusUsageErrors;
    } else if (session.window.problemsShown() != 0) {
        status = kStatusProblemsShown;
    } else {
        const ConsoleDisplay& display = session.window.display();
        events->result(display.result, display.x, display.sigmaX);
        if (options.budget) {
            const korvan::Budget budget = session.window.budget();
            events->budget(budget, korvan::FormatBudget(
                                       budget, korvan::DecimalMark(session.window.decimalMark())));
        }
    }
    out.flush();
    err.flush();
    if (out.failed()) return fail(err, "cannot write the output");
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace korvan::cli;
    // A closed output is a failed write, seen and answered with status 2, not a
    // signal that some shells ignore for their children.
    std::signal(SIGPIPE, SIG_IGN);
    OutputStream out(STDOUT_FILENO);
    OutputStream err(STDERR_FILENO);

    Options options;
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
            out.write(kHelp);
            out.flush();
            return out.failed() ? kStatusCannotReadOrWrite : 0;
        } else if (!optionsEnded && (argument == "-e" || argument == "--eval")) {
            if (i + 1 == argc) return fail(err, "-e needs a formula after it (try --help)");
            if (options.formula != nullptr)
                return fail(err, "only one formula can be given (try --help)");
            options.formula = argv[++i];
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
        if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode))
            return fail(err, std::string("cannot open ") + options.file + ": it is a folder");
    }

    // A person at a terminal: the prompt, line editing, history and, in text, the
    // compact view after every command.
    const bool interactive =
        fromStandardInput && ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
    if (interactive) std::signal(SIGINT, SIG_IGN);  // Ctrl-C abandons a line, never the session

    const std::unique_ptr<Events> events = makeEvents(options, out, err, interactive);
    ConsoleSession session(*events);

    ScriptOutcome outcome;
    LineReader reader(fd);
    if (interactive && !options.json) {
        out.write("korvan-cli ");
        out.write(kVersion);
        out.write(": type help for the commands, quit or Ctrl-D to end.\n");
        events->commandDone(session.window.display(), false);
    }
#ifdef KORVAN_LINE_EDITING
    if (interactive) {
        LineEditor editor("korvan-cli", HistoryPath(), [&err](std::string_view warning) {
            writeDiagnostic(err, "warning: " + std::string(warning));
        });
        editor.beforeEachRead([&out] { out.flush(); });
        outcome = RunScript(editor, session);
    } else
#endif
    {
        reader.beforeEachRead([&out] { out.flush(); });
        outcome = RunScript(reader, session);
    }
    out.flush();

    if (outcome.outputFailed || out.failed()) return fail(err, "cannot write the output");
    if (reader.readError() != 0) {
        const std::string name = fromStandardInput ? "standard input" : options.file;
        return fail(err, "cannot read " + name + ": " + std::strerror(reader.readError()));
    }
    if (outcome.usageErrors != 0) return kStatusUsageErrors;
    if (options.strict && session.window.problemsShown() != 0) return kStatusProblemsShown;
    return 0;
}
