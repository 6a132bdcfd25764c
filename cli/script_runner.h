// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "cli/commands.h"
#include "cli/line_source.h"

namespace korvan::cli {

struct ScriptOutcome {
    std::uint64_t usageErrors = 0;
    bool outputFailed = false;  // reading stopped because the output cannot be written
};

// Runs every line the source gives as a command on the session, skipping blank lines
// and comments, until the input ends, quit or exit, or the output fails. Events name
// the line of the command that caused them. A line the window cannot do is reported
// to events with its line number and reading goes on.
ScriptOutcome RunScript(LineSource& lines, ConsoleSession& session);

}  // namespace korvan::cli
