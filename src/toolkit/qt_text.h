// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The description's texts are UTF-8 views; Qt wants QStrings.
#pragma once

#include <QString>
#include <string_view>

namespace toolkit {

inline QString qstr(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace toolkit
