// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the console front end shows of the engine: the controls a refresh and
// Memory_Show write, as the last of them left them.

#include <array>
#include <string>

#include "engine/calc_state.h"
#include "engine/front_end.h"

namespace korvan::cli {

struct ConsoleDisplay {
    StackLines lines;  // line 0 shows level 0, line 9 shows X
    std::string result;
    int bar = 0;
    std::string percent;
    std::array<std::string, kRegisters> memory;  // "" for a field never written
    double x = 0;  // X and its uncertainty as the last refresh of the stack found them
    double sigmaX = 0;
};

}  // namespace korvan::cli
