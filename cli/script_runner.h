#pragma once

#include <cstdint>

#include "cli/console_window.h"
#include "cli/events.h"
#include "cli/line_reader.h"

namespace korvan::cli {

// Runs every line the reader gives as a command on the window, skipping blank lines
// and comments. A line the window cannot do is reported to events with its line
// number and reading goes on. Returns the number of such usage errors.
std::uint64_t RunScript(LineReader& reader, ConsoleWindow& window, Events& events);

}  // namespace korvan::cli
