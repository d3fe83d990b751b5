// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "toolkit/form_boxes.h"

namespace toolkit {

namespace {

// The very characters of the array's own name.
bool standsAt(const ControlArray& array, std::string_view name) {
    return array.key().data() == name.data() && array.key().size() == name.size();
}

}  // namespace

const ControlArray& FormBoxes::arrayElsewhere(std::string_view name) {
    // Open addressing: a table that holds only the arrays found by their own names, a few dozen
    // at most, never fills.
    std::size_t slot = slotOf(name);
    for (std::size_t probe = 0; probe < found_.size(); ++probe) {
        const ControlArray* remembered = found_[slot];
        if (!remembered) break;
        if (standsAt(*remembered, name)) return *remembered;
        slot = (slot + 1) % found_.size();
    }
    // Raises the run-time error of an array that does not exist.
    const ControlArray& found = form_.array(name);
    if (standsAt(found, name) && !found_[slot]) found_[slot] = &found;
    return found;
}

}  // namespace toolkit
