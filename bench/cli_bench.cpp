// SPDX-License-Identifier: GPL-3.0-or-later
// Times korvan-cli, whole process included, on a script of mixed operations each
// followed by `show`, and checks that every `show` answered.
//
//   korvan_cli_bench [--text] [--runs N] [--operations N] [--script PATH] [CLI]
//   korvan_cli_bench --forms [--runs N] [--operations N] [--script PATH] [CLI]
//   korvan_cli_bench --inputs N [--text] [--runs N] [--operations N] [--script PATH] [CLI]
//
// --inputs N times keys on an X with N inputs behind it: N entries added up, then
// keys that keep X near 1 and add an input now and then, each followed by `show`.
// Run on a korvan-cli with its budget and on one without, it shows what following
// the inputs costs a key.
//
// --forms times one calculation written three ways: the keys one a line, the same
// keys several on a line (number words for the entries), and formulas (= EXPR)
// whose keys they are. Each figure is per key pressed, so the three compare the cost
// of reading each form.
//
// The script comes from a fixed seed, so every run and every machine times the same
// work. It is written to PATH (default: a file in the temporary folder) and kept
// there for timing it by other means; the output goes to PATH.out, which is read
// after each run to check it. The figure reported is the best and the median wall
// time of the runs divided by the number of operations.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cli/formula.h"
#include "engine/operation_table.h"

extern char** environ;

namespace {

#ifndef KORVAN_CLI_PATH
#define KORVAN_CLI_PATH "korvan-cli"
#endif

constexpr std::uint32_t kSeed = 20261217;

// Uniform in [0, n) from the generator's raw output, so that the script is the same
// with every standard library (the distributions are not specified bit for bit).
std::uint32_t below(std::mt19937& random, std::uint32_t n) { return random() % n; }

std::string randomNumberText(std::mt19937& random) {
    std::string text = below(random, 4) == 0 ? "-" : "";
    text += std::to_string(below(random, 1000));
    text += '.';
    text += std::to_string(below(random, 100000));
    if (below(random, 3) == 0)
        text += "e" + std::to_string(static_cast<int>(below(random, 21)) - 10);
    return text;
}

// About half entries (an RPN session enters as often as it operates), the rest the
// keypad, the stack buttons, memory and the display settings.
std::string makeScript(int operations) {
    std::mt19937 random(kSeed);
    std::string script = "# korvan-cli benchmark, seed " + std::to_string(kSeed) + "\n";
    bool general = false;
    for (int i = 0; i < operations; ++i) {
        const std::uint32_t kind = below(random, 100);
        if (kind < 45) {
            script += "enter " + randomNumberText(random) + " 0." +
                      std::to_string(below(random, 1000)) + "\n";
        } else if (kind < 85) {
            const std::uint32_t key =
                below(random, static_cast<std::uint32_t>(korvan::kOperationCount));
            script += std::string(korvan::kOperationTable[key].word) + "\n";
        } else if (kind < 89) {
            script += below(random, 2) == 0 ? "down\n" : "swap\n";
        } else if (kind < 93) {
            const char letter = static_cast<char>('A' + below(random, 5));
            script += (below(random, 2) == 0 ? "sto " : "rcl ") + std::string(1, letter) + "\n";
        } else if (kind < 96) {
            general = !general;
            script += general ? "general\n" : "fixed\n";
        } else if (kind < 98) {
            script += general ? "precision " + std::to_string(1 + below(random, 15)) + "\n"
                              : "digits " + std::to_string(1 + below(random, 18)) + "\n";
        } else {
            script += below(random, 2) == 0 ? "degrees\n" : "radians\n";
        }
        script += "show\n";
    }
    return script;
}

std::string makeDeepScript(int operations, int inputs) {
    std::string script =
        "# korvan-cli benchmark: keys with " + std::to_string(inputs) + " inputs behind X\n";
    for (int i = 0; i < inputs; ++i)
        script += i == 0 ? "enter 0.001 0.000001\n" : "enter 0.001 0.000001\n+\n";
    // Pairs that undo each other, so X stays near 1 whatever the number of keys.
    static const char* const kCycle[] = {
        "chs",  "chs",   "sq",   "sqrt", "exp",          "ln", "1/x",          "1/x",
        "sinh", "asinh", "atan", "tan",  "enter 2 0.01", "*",  "enter 2 0.01", "/"};
    for (int i = 0; i < operations; ++i) {
        script += kCycle[static_cast<std::size_t>(i) % std::size(kCycle)];
        script += "\nshow\n";
    }
    return script;
}

// A random formula of positive measured values, the keys of the four arithmetic
// operations and a few functions, within the stack's levels.
std::string randomFormula(std::mt19937& random, int depth) {
    if (depth == 0 || below(random, 4) == 0) {
        std::string value =
            std::to_string(1 + below(random, 9)) + "." + std::to_string(below(random, 1000));
        return value +
               "\xC2\xB1"
               "0." +
               std::to_string(1 + below(random, 99));
    }
    static const char* const kFunctions[] = {"sq",  "sqrt", "ln",  "exp",
                                             "sin", "cos",  "inv", "cbrt"};
    static const char* const kOperators[] = {" + ", " - ", " * ", " / "};
    if (below(random, 4) == 0)
        return std::string(kFunctions[below(random, 8)]) + "(" + randomFormula(random, depth - 1) +
               ")";
    return "(" + randomFormula(random, depth - 1) + kOperators[below(random, 4)] +
           randomFormula(random, depth - 1) + ")";
}

struct Forms {
    std::string keysApart;   // one key a line
    std::string keysInLine;  // each formula's keys on one line
    std::string formulas;    // = EXPR
    std::size_t keys = 0;
};

Forms makeForms(int keysWanted) {
    std::mt19937 random(kSeed);
    Forms forms;
    korvan::cli::Formula formula;
    while (forms.keys < static_cast<std::size_t>(keysWanted)) {
        const std::string text = randomFormula(random, 4);
        if (!formula.compile(text)) continue;
        forms.formulas += "= " + text + "\n";
        std::string line;
        for (const korvan::cli::FormulaKey& key : formula.keys()) {
            std::string word;
            switch (key.kind) {
                case korvan::cli::FormulaKey::Kind::Enter:
                    word = std::string(formula.value(key)) + "\xC2\xB1" +
                           std::string(formula.uncertainty(key));
                    break;
                case korvan::cli::FormulaKey::Kind::Operation: word = key.operation->word; break;
                case korvan::cli::FormulaKey::Kind::Swap: word = "swap"; break;
            }
            forms.keysApart += word + "\n";
            line += (line.empty() ? "" : " ") + word;
            ++forms.keys;
        }
        forms.keysInLine += line + "\n";
    }
    return forms;
}

struct Run {
    double seconds;
    double cpuSeconds;  // user and system time of the process: steadier on a busy machine
    int status;
    std::size_t displays;  // answers to `show` seen in the output
};

std::size_t countDisplays(const std::string& outputPath, bool json) {
    std::ifstream output(outputPath, std::ios::binary);
    const std::string_view marker = json ? "{\"display\"" : "Result  ";
    std::size_t displays = 0;
    for (std::string line; std::getline(output, line);)
        if (std::string_view(line).substr(0, marker.size()) == marker) ++displays;
    return displays;
}

// Runs the program on the script with its output going to a file, as a script run
// from a shell would, and checks the output after the clock has stopped.
Run runOnce(const std::string& cli, const std::string& scriptPath, const std::string& outputPath,
            bool json) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> arguments{cli};
    if (json) arguments.push_back("--json");
    arguments.push_back(scriptPath);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, cli.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot run %s\n", cli.c_str());
        std::exit(3);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    const auto stop = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    const auto cpu = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6;
    };
    return {std::chrono::duration<double>(stop - start).count(),
            cpu(usage.ru_utime) + cpu(usage.ru_stime),
            WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
            countDisplays(outputPath, json)};
}

// The per-key figures of the three forms of one calculation, in text.
int timeForms(const std::string& cli, const std::string& scriptPath, int runs, int keysWanted) {
    const Forms forms = makeForms(keysWanted);
    const std::pair<const char*, const std::string*> kForms[] = {
        {"keys one a line", &forms.keysApart},
        {"keys several on a line", &forms.keysInLine},
        {"formulas (= EXPR)", &forms.formulas},
    };
    std::string firstOutput;
    for (const auto& [name, script] : kForms) {
        std::ofstream(scriptPath, std::ios::binary) << *script;
        std::vector<double> seconds;
        std::vector<double> cpuSeconds;
        for (int i = 0; i < runs; ++i) {
            const Run run = runOnce(cli, scriptPath, scriptPath + ".out", false);
            if (run.status != 0) {
                std::fprintf(stderr, "%s: status %d\n", name, run.status);
                return 1;
            }
            seconds.push_back(run.seconds);
            cpuSeconds.push_back(run.cpuSeconds);
        }
        // The three forms must do the same: the same messages and faults, but for the
        // line numbers that say where they came from.
        std::ifstream outputFile(scriptPath + ".out", std::ios::binary);
        std::string output;
        for (std::string line; std::getline(outputFile, line);)
            output += line.substr(line.rfind("line ", 0) == 0 ? line.find(": ") + 2 : 0) + "\n";
        if (firstOutput.empty()) firstOutput = output.empty() ? "\n" : output;
        if ((output.empty() ? "\n" : output) != firstOutput) {
            std::fprintf(stderr, "%s: the output differs from that of the keys one a line\n", name);
            return 1;
        }
        std::sort(seconds.begin(), seconds.end());
        std::sort(cpuSeconds.begin(), cpuSeconds.end());
        std::printf(
            "korvan-cli, %-24s %zu keys, %d runs: wall best %.3f, median %.3f; "
            "cpu best %.3f, median %.3f us/key\n",
            name, forms.keys, runs, seconds.front() / forms.keys * 1e6,
            seconds[seconds.size() / 2] / forms.keys * 1e6, cpuSeconds.front() / forms.keys * 1e6,
            cpuSeconds[cpuSeconds.size() / 2] / forms.keys * 1e6);
    }
    std::remove((scriptPath + ".out").c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string cli = KORVAN_CLI_PATH;
    std::string scriptPath;
    int runs = 15;
    int operations = 20000;
    bool json = true;
    bool forms = false;
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--text") {
            json = false;
        } else if (argument == "--forms") {
            forms = true;
        } else if (argument == "--inputs" && i + 1 < argc) {
            inputs = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--operations" && i + 1 < argc) {
            operations = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--script" && i + 1 < argc) {
            scriptPath = argv[++i];
        } else if (!argument.empty() && argument[0] != '-') {
            cli = argument;
        } else {
            std::fprintf(stderr,
                         "usage: korvan_cli_bench [--text] [--forms | --inputs N] [--runs N] "
                         "[--operations N] [--script PATH] [CLI]\n");
            return 2;
        }
    }
    if (scriptPath.empty()) {
        const char* folder = std::getenv("TMPDIR");
        scriptPath = std::string(folder != nullptr ? folder : "/tmp") + "/korvan_cli_bench.kv";
    }
    if (forms) return timeForms(cli, scriptPath, runs, operations);
    {
        std::ofstream script(scriptPath, std::ios::binary);
        script << (inputs > 0 ? makeDeepScript(operations, inputs) : makeScript(operations));
        if (!script) {
            std::fprintf(stderr, "cannot write %s\n", scriptPath.c_str());
            return 3;
        }
    }

    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        const Run run = runOnce(cli, scriptPath, scriptPath + ".out", json);
        if (run.status != 0 || run.displays != static_cast<std::size_t>(operations)) {
            std::fprintf(stderr, "run %d: status %d, %zu displays for %d shows\n", i, run.status,
                         run.displays, operations);
            return 1;
        }
        seconds.push_back(run.seconds);
    }
    std::remove((scriptPath + ".out").c_str());
    std::sort(seconds.begin(), seconds.end());
    const double best = seconds.front() / operations * 1e6;
    const double median = seconds[seconds.size() / 2] / operations * 1e6;
    if (inputs > 0)
        std::printf(
            "korvan-cli%s, %d keys on an X of %d inputs, each with show, %d runs: "
            "best %.3f us/op, median %.3f us/op\n",
            json ? " --json" : "", operations, inputs, runs, best, median);
    else
        std::printf(
            "korvan-cli%s, %d operations each with show, %d runs: "
            "best %.3f us/op, median %.3f us/op (target 2 us/op)\n",
            json ? " --json" : "", operations, runs, best, median);
    return 0;
}
