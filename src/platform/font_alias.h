// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// Names an installed font by a family name it does not carry, in fontconfig, so that Qt's font
// database finds the font under that name as it finds any of the font's own names. Linux only.
#pragma once

#include <initializer_list>
#include <string_view>

namespace platform {

// Call before Qt's font database is first used (the first QFont that is matched or
// QFontDatabase call). Gives fontconfig a copy of the installed font whose first family name
// is `family`, with `aliases` among its family names; false (and nothing done) when no font is
// named `family`.
bool nameFontAlso(std::string_view family, std::initializer_list<std::string_view> aliases);

}  // namespace platform
