// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The table's fonts: the whole window is laid out for "宋体" (SimSun).
#pragma once

#include <string_view>

#include "toolkit/form_description.h"

namespace table {

inline constexpr std::string_view kTableFamily = "宋体";

// The window's own font, which the frame's caption is drawn in. The caption is Chinese, so
// another family would only fall back to the same glyphs, and keep a second font file open for
// nothing.
inline constexpr toolkit::FontSpec kWindowFont{kTableFamily, 9};
// Captions and boxes; the R/G/B letters.
inline constexpr toolkit::FontSpec kSong10_5{kTableFamily, 10.5};
inline constexpr toolkit::FontSpec kSong12{kTableFamily, 12};

// Makes kWindowFont the application's font; call once after QApplication exists.
void useWindowFont();

}  // namespace table
