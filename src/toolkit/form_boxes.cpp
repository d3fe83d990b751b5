// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "toolkit/form_boxes.h"

#include "toolkit/box.h"

namespace toolkit {

const ControlArray& FormBoxes::array(std::string_view name) {
    const auto place = reinterpret_cast<std::uintptr_t>(name.data());
    Found& found = found_[(place ^ (place >> 6)) % kRemembered];
    if (found.array && found.name == name.data() && found.array->key() == name) return *found.array;
    // Raises the run-time error of an array that does not exist.
    const ControlArray& array = form_.array(name);
    found = {name.data(), &array};
    return array;
}

void FormBoxes::appendEntry(std::string_view array, int row, const QString& text) {
    this->array(array).box(row).appendEntry(text);
}

void FormBoxes::setEditText(std::string_view array, int row, const QString& text) {
    this->array(array).box(row).setEditText(text);
}

}  // namespace toolkit
