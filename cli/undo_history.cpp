// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/undo_history.h"

namespace korvan::cli {

void UndoHistory::saveBefore(const ConsoleWindow& window, const NameBindings& names) {
    const std::size_t slot = nextSlot();
    // nextSlot never passes slots_.size(), so a slot is only appended while the history is still
    // growing into new slots.
    if (slot == slots_.size()) slots_.emplace_back();
    window.save(slots_[slot].panel);
    // Names are copied only when they differ, so the slot's storage is reused.
    if (!(slots_[slot].names == names)) slots_[slot].names = names;
}

void UndoHistory::commitIfChanged(const ConsoleWindow& window, const NameBindings& names) {
    const std::size_t slot = nextSlot();
    // An unchanged command leaves the slot uncommitted, and the next saveBefore overwrites it.
    if (window.unchangedSince(slots_[slot].panel) && slots_[slot].names == names) return;
    newest_ = slot;
    // Once count_ reaches the level count, newest_ moves onto the oldest level's slot, and that
    // level is forgotten.
    if (count_ < capacity_ - 1) ++count_;
}

bool UndoHistory::undo(ConsoleWindow& window, NameBindings& names) {
    if (count_ == 0) return false;
    window.restore(slots_[newest_].panel);
    names = slots_[newest_].names;
    // Steps back round the ring, from slot 0 to the last slot.
    newest_ = newest_ == 0 ? capacity_ - 1 : newest_ - 1;
    --count_;
    return true;
}

}  // namespace korvan::cli
