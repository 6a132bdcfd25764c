// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The last line of a budget: how first order's value ± σ compares with the true range,
// on each side, in percent of σ.
//
//   7.1067 ± 0.0706, range 7.0365 … 7.1778:  "the range lies within ± to 1%"
//   0.01 ± 0.1 (0.1±0.5 squared), range 0 … 0.36:
//       "the range reaches 250% past + on the high side and stops 90% short of − on
//        the low side"
//   0 ± 3 (tanh of 0±3), range −0.995 … 0.995:
//       "the range stops 67% short of ± on both sides: first order overstates the
//        uncertainty"
//   0.1 ± 0, range 0.09999999999999999 … 0.1 (the decimal 0.1 between its doubles):
//       "the range is the value itself"
//
// A side within 1% of σ matches; a difference within the value's own rounding is no
// difference at all, however large against a tiny σ.

#include <string>

#include "engine/ledger.h"

namespace korvan {

std::string BudgetVerdict(const Budget& budget);

}  // namespace korvan
