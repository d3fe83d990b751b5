// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "toolkit/form_boxes.h"

#include "toolkit/box.h"

namespace toolkit {

namespace {

// Array names differ most in their length and last two characters ("Combo7", "Combo16").
std::size_t slotOf(std::string_view name) {
    if (name.size() < 2) return name.size();
    const auto last = static_cast<unsigned char>(name.back());
    const auto secondLast = static_cast<unsigned char>(name[name.size() - 2]);
    return name.size() * 31 + last * 7 + secondLast;
}

// The same characters as the array's own name, or an equal name elsewhere.
bool names(const ControlArray& array, std::string_view name) {
    const std::string_view key = array.key();
    return (key.data() == name.data() && key.size() == name.size()) || key == name;
}

}  // namespace

const ControlArray& FormBoxes::array(std::string_view name) {
    const ControlArray*& found = found_[slotOf(name) % kRemembered];
    if (found && names(*found, name)) return *found;
    // Raises the run-time error of an array that does not exist.
    found = &form_.array(name);
    return *found;
}

void FormBoxes::appendEntry(std::string_view array, int row, const QString& text) {
    this->array(array).box(row).appendEntry(text);
}

void FormBoxes::setEditText(std::string_view array, int row, const QString& text) {
    this->array(array).box(row).setEditText(text);
}

}  // namespace toolkit
