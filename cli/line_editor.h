// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Command lines typed by a person at a terminal: a prompt, line editing and a
// history kept between sessions, through libedit (BSD-licensed, in Debian as
// libedit2/libedit-dev; GNU readline's GPL would bind the whole program).
//
// Ctrl-C abandons the line being typed and gives a fresh prompt; Ctrl-D on an
// empty line ends the input.

#include <functional>
#include <string>
#include <string_view>

#include "cli/line_source.h"

struct editline;
struct history;

namespace korvan::cli {

// Where the history is kept: $XDG_STATE_HOME/korvan/cli_history, or
// ~/.local/state/korvan/cli_history when XDG_STATE_HOME is unset, empty or not an
// absolute path; "" when neither can be found.
std::string HistoryPath();

class LineEditor : public LineSource {
public:
    // Edits on standard input and output. History comes from historyPath (when it
    // exists) and every line entered is written back to it, its folders made when
    // missing; a failure to write it is reported once through warn and never stops
    // the session. An empty historyPath keeps the history for this session only.
    LineEditor(const char* programName, std::string historyPath,
               std::function<void(std::string_view)> warn);
    ~LineEditor() override;
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // Runs before the prompt is shown: the output so far must be on the screen.
    void beforeEachRead(std::function<void()> hook) { beforeRead_ = std::move(hook); }

    bool next(ScriptLine& line) override;

private:
    static unsigned char abandonLine(editline* editor, int key);
    void remember(std::string_view text);

    editline* editor_ = nullptr;
    history* history_ = nullptr;
    std::string historyPath_;
    std::function<void(std::string_view)> warn_;
    std::function<void()> beforeRead_;
    bool historyWarned_ = false;
    bool abandoned_ = false;
    std::string text_;
    std::uint64_t lineNumber_ = 0;
};

}  // namespace korvan::cli
