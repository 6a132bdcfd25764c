// korvan-cli [--json] [FILE]: the calculator worked from a script of commands, or
// interactively from a terminal. Exit status 0, 1 when a command was a usage error,
// 2 when the script cannot be read.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "cli/console_window.h"
#include "cli/json_events.h"
#include "cli/output_stream.h"
#include "cli/script_runner.h"
#include "cli/text_events.h"
#include "cli/version.h"

namespace {

constexpr int kStatusUsageErrors = 1;
constexpr int kStatusCannotRead = 2;

constexpr std::string_view kHelp =
    "usage: korvan-cli [--json] [FILE]\n"
    "       korvan-cli --version | --help\n"
    "Runs calculator commands, one a line, from FILE or standard input.\n"
    "  enter V U   down  swap  fixed  general  digits N  precision N\n"
    "  degrees  radians  sto R  rcl R  mark C  show  dump\n"
    "  operations: + - * / ^ 1/x chs sq sqrt cube cbrt pi exp ln 10^x log\n"
    "              sin cos tan asin acos atan sinh cosh tanh asinh acosh atanh\n"
    "  --json      one JSON object a line for each event\n"
    "  --version   print the version and exit\n"
    "  --help      print this help and exit\n"
    "See korvan-cli(1).\n";

struct Options {
    bool json = false;
    const char* file = nullptr;  // standard input when null
};

int fail(korvan::cli::OutputStream& err, std::string_view text) {
    err.write("korvan-cli: ");
    err.write(text);
    err.write('\n');
    err.flush();
    return kStatusCannotRead;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace korvan::cli;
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
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            out.write(kHelp);
            return 0;
        } else if (!optionsEnded && argument == "--version") {
            out.write("korvan-cli ");
            out.write(kVersion);
            out.write('\n');
            return 0;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            return fail(err, "unknown option " + std::string(argument) + " (try --help)");
        } else if (options.file != nullptr) {
            return fail(err, "only one script file can be given (try --help)");
        } else {
            options.file = argv[i];
        }
    }

    int fd = STDIN_FILENO;
    const bool fromStandardInput = options.file == nullptr || std::string_view(options.file) == "-";
    if (!fromStandardInput) {
        fd = ::open(options.file, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return fail(err, std::string("cannot open ") + options.file + ": " + std::strerror(errno));
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode))
            return fail(err, std::string("cannot open ") + options.file + ": it is a folder");
    }

    const bool interactive = !options.json && fromStandardInput && ::isatty(STDIN_FILENO) == 1;
    std::unique_ptr<Events> events;
    if (options.json) {
        events = std::make_unique<JsonEvents>(out);
    } else {
        events = std::make_unique<TextEvents>(out, err, interactive);
    }

    ConsoleWindow window(*events);
    if (interactive) events->display(window.display());

    LineReader reader(fd);
    reader.beforeEachRead([&out] { out.flush(); });
    const std::uint64_t usageErrors = RunScript(reader, window, *events);
    out.flush();

    if (reader.readError() != 0) {
        const std::string name = fromStandardInput ? "standard input" : options.file;
        return fail(err, "cannot read " + name + ": " + std::strerror(reader.readError()));
    }
    if (out.failed()) return fail(err, "cannot write the output");
    return usageErrors == 0 ? 0 : kStatusUsageErrors;
}
