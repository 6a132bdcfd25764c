// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/line_editor.h"

#include <histedit.h>
#include <langinfo.h>
#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace korvan::cli {

namespace {

constexpr int kHistoryEntries = 1000;

const char* prompt(EditLine*) { return "korvan> "; }

// mkdir -p of the folder that holds path, private to the user.
bool makeFoldersFor(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool isUtf8CharacterType() { return std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0; }

// libedit turns the typed bytes into characters, and back, through the C library's
// character type, and a program starts in the "C" one, where a ± is no character at
// all and is dropped. Terminals send UTF-8, so the character type becomes UTF-8
// whatever the user's locale says. Only the character type changes: numbers are read
// and written by the engine's own rules, never through the locale.
void useUtf8CharacterType() {
    for (const char* name : {"C.UTF-8", "C.utf8"})
        if (std::setlocale(LC_CTYPE, name) != nullptr && isUtf8CharacterType()) return;
    if (std::setlocale(LC_CTYPE, "") != nullptr && isUtf8CharacterType()) return;
    std::setlocale(LC_CTYPE, "C");
}

bool isBlankLine(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::string HistoryPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return std::string(state) + "/korvan/cli_history";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/state/korvan/cli_history";
    return "";
}

LineEditor::LineEditor(const char* programName, std::string historyPath,
                       std::function<void(std::string_view)> warn)
    : historyPath_(std::move(historyPath)), warn_(std::move(warn)) {
    HistEvent event;
    history_ = ::history_init();
    ::history(history_, &event, H_SETSIZE, kHistoryEntries);
    ::history(history_, &event, H_SETUNIQUE, 1);
    if (!historyPath_.empty()) ::history(history_, &event, H_LOAD, historyPath_.c_str());

    useUtf8CharacterType();
    editor_ = ::el_init(programName, stdin, stdout, stderr);
    ::el_set(editor_, EL_CLIENTDATA, this);
    ::el_set(editor_, EL_EDITOR, "emacs");
    ::el_set(editor_, EL_PROMPT, &prompt);
    ::el_set(editor_, EL_HIST, ::history, history_);
    ::el_set(editor_, EL_SIGNAL, 1);  // the terminal's size and mode across signals
    // Ctrl-C reaches the editor as a key while a line is edited, and abandons it.
    ::el_set(editor_, EL_SETTY, "-d", "-isig", nullptr);
    // The wide form: libedit keeps these pointers, where the narrow form hands it
    // copies that it never frees.
    ::el_wset(editor_, EL_ADDFN, L"korvan-abandon-line", L"abandon the line",
              &LineEditor::abandonLine);
    ::el_set(editor_, EL_BIND, "^C", "korvan-abandon-line", nullptr);
    ::el_source(editor_, nullptr);  // the user's ~/.editrc, as other libedit programs
}

LineEditor::~LineEditor() {
    ::el_end(editor_);
    ::history_end(history_);
}

unsigned char LineEditor::abandonLine(EditLine* editor, int) {
    void* data = nullptr;
    ::el_get(editor, EL_CLIENTDATA, &data);
    static_cast<LineEditor*>(data)->abandoned_ = true;
    // Leave the abandoned text on the screen, marked, and end the line as Enter
    // would: the line feed pushed back comes after the redisplay.
    const LineInfo* line = ::el_line(editor);
    ::el_cursor(editor, static_cast<int>(line->lastchar - line->cursor));
    ::el_insertstr(editor, "^C");
    ::el_push(editor, "\n");
    return CC_REFRESH;
}

bool LineEditor::next(ScriptLine& line) {
    for (;;) {
        if (beforeRead_) beforeRead_();
        abandoned_ = false;
        int count = 0;
        errno = 0;
        const char* typed = ::el_gets(editor_, &count);
        if (typed == nullptr && errno == EINTR) {
            // Ctrl-C typed before the editor had the terminal: the signal, which this
            // program ignores, interrupted the read. The line is abandoned all the same.
            std::fputs("^C\n", stdout);
            continue;
        }
        if (typed == nullptr || count <= 0) {
            std::fputc('\n', stdout);  // the shell's prompt starts on a line of its own
            std::fflush(stdout);
            return false;
        }
        if (abandoned_) continue;
        // count is characters in some libedit releases: the line's bytes are its length.
        text_.assign(typed, std::strlen(typed));
        while (!text_.empty() && (text_.back() == '\n' || text_.back() == '\r')) text_.pop_back();
        line.number = ++lineNumber_;
        line.tooLong = text_.size() > kMaxLineBytes;
        line.text = line.tooLong ? std::string_view() : std::string_view(text_);
        if (!line.tooLong && !isBlankLine(text_)) remember(text_);
        return true;
    }
}

void LineEditor::remember(std::string_view text) {
    HistEvent event;
    const std::string entry(text);
    ::history(history_, &event, H_ENTER, entry.c_str());
    if (historyPath_.empty() || historyWarned_) return;
    errno = 0;
    if (makeFoldersFor(historyPath_) &&
        ::history(history_, &event, H_SAVE, historyPath_.c_str()) >= 0)
        return;
    historyWarned_ = true;
    const int error = errno;
    std::string warning = "cannot keep the history in " + historyPath_;
    if (error != 0) warning += std::string(": ") + std::strerror(error);
    warn_(warning);
}

}  // namespace korvan::cli
