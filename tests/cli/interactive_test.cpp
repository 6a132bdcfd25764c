// SPDX-License-Identifier: GPL-3.0-or-later
// korvan-cli at a terminal, driven through a pseudo-terminal as a person would:
// the prompt, the compact view, help, Ctrl-C, Ctrl-D, quit and the history kept
// between sessions.

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::cli {
namespace {

constexpr int kPatienceMs = 20000;  // the machine may be busy; a pass is much faster
constexpr useconds_t kSettleUs = 200000;

class TerminalSession {
public:
    explicit TerminalSession(const std::vector<std::string>& environment) {
        std::vector<char*> envp;
        for (const std::string& variable : environment)
            envp.push_back(const_cast<char*>(variable.c_str()));
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>("korvan-cli"), nullptr};
        struct winsize size {};
        size.ws_row = 24;
        size.ws_col = 80;
        pid_ = ::forkpty(&terminal_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            ::execve(KORVAN_CLI_PATH, argv, envp.data());
            ::_exit(127);
        }
    }

    ~TerminalSession() {
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (terminal_ >= 0) ::close(terminal_);
    }

    bool started() const { return pid_ > 0; }

    // Types at the prompt: waits for it first, and a moment more for the editor to
    // take the terminal, because keys typed before that reach the terminal's own
    // line discipline (its echo, its Ctrl-C and Ctrl-D) instead.
    bool typeAtPrompt(std::string_view keys) {
        if (!waitFor("korvan> ")) return false;
        ::usleep(kSettleUs);
        type(keys);
        return true;
    }

    void type(std::string_view keys) {
        while (!keys.empty()) {
            const ssize_t written = ::write(terminal_, keys.data(), keys.size());
            if (written <= 0) return;
            keys.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    // Reads the terminal until text has appeared after what earlier waits consumed;
    // then only what follows it is left for the next wait.
    bool waitFor(std::string_view text) {
        for (;;) {
            const std::size_t found = screen_.find(text, consumed_);
            if (found != std::string::npos) {
                consumed_ = found + text.size();
                return true;
            }
            if (!readSome()) return false;
        }
    }

    // Waits for the program to end and gives its exit status; one that does not end
    // is killed (status 128 + 9).
    int finish() {
        while (readSome()) {
        }
        int status = 0;
        pid_t ended = 0;
        for (int waited = 0;
             (ended = ::waitpid(pid_, &status, WNOHANG)) == 0 && waited < kPatienceMs; waited += 10)
            ::usleep(10000);
        if (ended == 0) {
            ::kill(pid_, SIGKILL);
            ended = ::waitpid(pid_, &status, 0);
        }
        if (ended != pid_) return -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
    }

    const std::string& screen() const { return screen_; }

private:
    bool readSome() {
        struct pollfd ready {
            terminal_, POLLIN, 0
        };
        if (::poll(&ready, 1, kPatienceMs) <= 0) return false;
        char bytes[4096];
        const ssize_t count = ::read(terminal_, bytes, sizeof bytes);
        if (count <= 0) return false;  // EIO once the program has ended
        screen_.append(bytes, static_cast<std::size_t>(count));
        return true;
    }

    pid_t pid_ = -1;
    int terminal_ = -1;
    int status_ = -1;
    std::string screen_;
    std::size_t consumed_ = 0;
};

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class InteractiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/korvan_cli_terminal_XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        home_ = folder;
    }
    void TearDown() override {
        const std::string command = "rm -rf '" + home_ + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    std::vector<std::string> environment(const std::string& stateHome) const {
        return {"TERM=xterm", "HOME=" + home_, "XDG_STATE_HOME=" + stateHome, "PATH=/usr/bin:/bin"};
    }

    std::string home_;
};

TEST_F(InteractiveTest, APersonWorksTheCalculatorAtATerminal) {
    TerminalSession session(environment(home_ + "/state"));
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.waitFor("type help")) << session.screen();

    ASSERT_TRUE(session.typeAtPrompt("enter 3 0.1\r")) << session.screen();
    EXPECT_TRUE(session.waitFor("9  3.0000 \xC2\xB1 0.1000\r\nGauge   [")) << session.screen();
    ASSERT_TRUE(session.typeAtPrompt("2 +/- 0.2\r")) << session.screen();
    ASSERT_TRUE(session.typeAtPrompt("*\r")) << session.screen();
    // The compact view: four stack lines and the gauge, not the whole display.
    EXPECT_TRUE(
        session.waitFor("6  0.0000 \xC2\xB1 0.0000\r\n7  0.0000 \xC2\xB1 0.0000\r\n"
                        "8  0.0000 \xC2\xB1 0.0000\r\n9  6.0000 \xC2\xB1 0.8000\r\n"
                        "Gauge   [##                  ] 13%\r\n"))
        << session.screen();

    ASSERT_TRUE(session.typeAtPrompt("help sqrt\r")) << session.screen();
    EXPECT_TRUE(session.waitFor("square root of X")) << session.screen();
    ASSERT_TRUE(session.typeAtPrompt("sine\r")) << session.screen();
    EXPECT_TRUE(session.waitFor("unknown command \"sine\" (did you mean \"sin\"?)"))
        << session.screen();

    // Ctrl-C abandons the line being typed; the session and the stack stay.
    ASSERT_TRUE(session.typeAtPrompt("sq")) << session.screen();
    EXPECT_TRUE(session.waitFor("sq")) << session.screen();
    session.type("\x03");
    EXPECT_TRUE(session.waitFor("^C\r\n")) << session.screen();
    ASSERT_TRUE(session.typeAtPrompt("report\r")) << session.screen();
    EXPECT_TRUE(session.waitFor("6.00 \xC2\xB1 0.80")) << session.screen();

    ASSERT_TRUE(session.typeAtPrompt("show\r")) << session.screen();
    EXPECT_TRUE(session.waitFor("Result  6.0000 \xC2\xB1 0.8000")) << session.screen();
    ASSERT_TRUE(session.typeAtPrompt("quit\r")) << session.screen();
    EXPECT_EQ(session.finish(), 1) << "the usage error of sine\n" << session.screen();

    const std::string history = readFile(home_ + "/state/korvan/cli_history");
    EXPECT_NE(history.find("enter"), std::string::npos) << history;
    EXPECT_EQ(history.find("sq\n"), std::string::npos) << "the abandoned line is no history";

    // The next session finds the history: eight lines up is the first entry.
    TerminalSession next(environment(home_ + "/state"));
    ASSERT_TRUE(next.typeAtPrompt("")) << next.screen();
    for (int i = 0; i < 8; ++i) next.type("\x1b[A");
    next.type("\r");
    EXPECT_TRUE(next.waitFor("9  3.0000 \xC2\xB1 0.1000")) << next.screen();
    ASSERT_TRUE(next.typeAtPrompt("\x04")) << next.screen();  // Ctrl-D on an empty line ends it
    EXPECT_EQ(next.finish(), 0) << next.screen();
}

// The environment names no locale, so the program starts in the "C" one; the
// terminal still sends UTF-8, and a typed ± must reach the calculator whole.
TEST_F(InteractiveTest, APlusMinusSignTypedAtThePromptArrivesWhole) {
    for (const std::string locale : {"", "LC_ALL=C", "LANG=C.UTF-8"}) {
        SCOPED_TRACE(locale);
        std::vector<std::string> variables = environment(home_ + "/state");
        if (!locale.empty()) variables.push_back(locale);
        TerminalSession session(variables);
        ASSERT_TRUE(session.typeAtPrompt("3 \xC2\xB1 0.1\r")) << session.screen();
        EXPECT_TRUE(session.waitFor("9  3.0000 \xC2\xB1 0.1000\r\nGauge")) << session.screen();
        ASSERT_TRUE(
            session.typeAtPrompt("2\xC2\xB1"
                                 "0.2 *\r"))
            << session.screen();
        EXPECT_TRUE(session.waitFor("9  6.0000 \xC2\xB1 0.8000\r\nGauge")) << session.screen();
        ASSERT_TRUE(
            session.typeAtPrompt("= sqrt(2 \xC2\xB1 0.1)\xC3\x97"
                                 "3\r"))
            << session.screen();
        EXPECT_TRUE(
            session.waitFor("8  6.0000 \xC2\xB1 0.8000\r\n9  4.2426 \xC2\xB1 0.1061\r\nGauge"))
            << session.screen();
        ASSERT_TRUE(session.typeAtPrompt("quit\r")) << session.screen();
        EXPECT_EQ(session.finish(), 0) << session.screen();
        const std::string history = readFile(home_ + "/state/korvan/cli_history");
        // libedit keeps blanks in its history file as \040, and the ± as it came.
        EXPECT_NE(history.find("3\\040\xC2\xB1\\0400.1"), std::string::npos) << history;
    }
}

// help alone fits the screen; a longer help goes through $PAGER.
TEST_F(InteractiveTest, ALongHelpGoesThroughThePager) {
    std::vector<std::string> variables = environment(home_ + "/state");
    variables.push_back("PAGER=sed s/^/paged:/");
    TerminalSession session(variables);
    ASSERT_TRUE(session.typeAtPrompt("help\r")) << session.screen();
    EXPECT_TRUE(session.waitFor("\r\nNumbers and keys")) << session.screen();
    ASSERT_TRUE(session.typeAtPrompt("help all\r")) << session.screen();
    EXPECT_TRUE(session.waitFor("paged:Commands")) << session.screen();
    EXPECT_TRUE(session.waitFor("paged:  atanh, ATanhBtn")) << session.screen();
    ASSERT_TRUE(session.typeAtPrompt("quit\r")) << session.screen();
    EXPECT_EQ(session.finish(), 0) << session.screen();
}

TEST_F(InteractiveTest, AHistoryThatCannotBeWrittenIsOnlyAWarning) {
    TerminalSession session(environment("/dev/null/state"));
    ASSERT_TRUE(session.typeAtPrompt("enter 1 0\r")) << session.screen();
    EXPECT_TRUE(
        session.waitFor("warning: cannot keep the history in /dev/null/state/korvan/cli_history"))
        << session.screen();
    EXPECT_TRUE(session.waitFor("9  1.0000 \xC2\xB1 0.0000")) << session.screen();
    ASSERT_TRUE(session.typeAtPrompt("enter 2 0\r")) << session.screen();
    EXPECT_TRUE(session.waitFor("9  2.0000 \xC2\xB1 0.0000")) << session.screen();
    ASSERT_TRUE(session.typeAtPrompt("exit\r")) << session.screen();
    EXPECT_EQ(session.finish(), 0) << session.screen();
    EXPECT_EQ(session.screen().find("warning", session.screen().find("warning") + 1),
              std::string::npos)
        << "warned once";
}

}  // namespace
}  // namespace korvan::cli
