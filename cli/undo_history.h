// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's undo: snapshots of the window and the let names from before each
// command that changed them, the newest last, up to a fixed depth (the oldest is
// forgotten).

#include <cstddef>
#include <vector>

#include "cli/console_window.h"
#include "cli/name_bindings.h"

namespace korvan::cli {

inline constexpr std::size_t kUndoLevels = 1000;

class UndoHistory {
public:
    // One slot more than the levels: the next snapshot never overwrites a live one.
    // Slots are made as the history first grows into them.
    explicit UndoHistory(std::size_t levels = kUndoLevels) : capacity_(levels + 1) {}

    // Saves the window into the next slot, which becomes an undo level only when
    // commitIfChanged then finds the window changed. The slots are kept and reused,
    // so that a snapshot costs no allocation once the history has gone round.
    void saveBefore(const ConsoleWindow& window, const NameBindings& names);
    void commitIfChanged(const ConsoleWindow& window, const NameBindings& names);

    // Puts the window and the names back as they were before the newest level and
    // forgets that level; false when there is none.
    bool undo(ConsoleWindow& window, NameBindings& names);

    std::size_t levels() const { return count_; }

private:
    std::size_t nextSlot() const { return count_ == 0 ? 0 : (newest_ + 1) % capacity_; }

    std::size_t capacity_;
    struct Snapshot {
        PanelSnapshot panel;
        NameBindings names;
    };
    std::vector<Snapshot> slots_;
    std::size_t newest_ = 0;  // meaningful while count_ > 0
    std::size_t count_ = 0;
};

}  // namespace korvan::cli
