// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// Fontconfig's side of the table's font, Linux only: reading the system's font configuration
// early, and naming an installed font by a family name it does not carry, so that Qt's font
// database finds the font under that name as it finds any of the font's own names.
#pragma once

#include <initializer_list>
#include <string_view>

namespace platform {

// Reads fontconfig's configuration and font caches (some 29 M instructions, more than a fifth of
// the start). Safe beside another thread that reads them too, which reads them again and keeps
// the first configuration made; any other use of fontconfig must wait until this is done.
void readFontConfiguration();

// Call before Qt's font database is first used (the first QFont that is matched or
// QFontDatabase call). Gives fontconfig a copy of the installed font whose first family name
// is `family`, with `aliases` among its family names; false (and nothing done) when no font is
// named `family`.
bool nameFontAlso(std::string_view family, std::initializer_list<std::string_view> aliases);

}  // namespace platform
