// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "toolkit/form_boxes.h"

#include "toolkit/box.h"

namespace toolkit {

void FormBoxes::appendEntry(std::string_view array, int row, const QString& text) {
    form_.box(array, row).appendEntry(text);
}

void FormBoxes::setEditText(std::string_view array, int row, const QString& text) {
    form_.box(array, row).setEditText(text);
}

}  // namespace toolkit
