#pragma once
// The command table: each command of a script and the window control it works.
//
//   enter V U        Enter with the two texts as typed
//   down, swap       the Down and Swap buttons
//   Plus or +, ...   the keypad buttons (names and aliases in commands.cpp)
//   fixed, general   the number format radio buttons
//   digits N         the digits spinner (1..18), only while Fixed is chosen
//   precision N      the precision spinner (1..15), only while General is chosen
//   degrees, radians the angle radio buttons
//   sto R, rcl R     STO and RCL of register A..E
//   mark C           the regional decimal symbol becomes the character C
//   show, dump       the display as the last refresh left it; the engine state
//
// Command names, operation names and register letters are matched ignoring ASCII
// case; entry texts and the mark are taken exactly.

#include <string>
#include <vector>

#include "cli/console_window.h"
#include "cli/events.h"

namespace korvan::cli {

struct CommandOutcome {
    std::string usageProblem;   // empty when the window could do the command
    bool displayShown = false;  // the command itself reported the display
};

// Runs the command in words (at least one word) on the window; show and dump report
// to events. A command the window cannot do at this moment changes nothing and
// returns its usage problem: `digits: only while Fixed is chosen`.
CommandOutcome RunCommand(ConsoleWindow& window, Events& events,
                          const std::vector<std::string>& words);

}  // namespace korvan::cli
