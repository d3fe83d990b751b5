// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The window described as data: every control with its name, kind, place, size, text, font and
// focus position, in twips.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace toolkit {

// Every position and size of the window description is in twips (1/1440 inch).
using Twips = int;

// The one place where twips become pixels: 15 twips a pixel at 96 dpi, rounded to the nearest
// pixel. Qt's high-DPI scaling takes it from there on denser screens.
constexpr int toPixels(Twips twips) {
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}

// A font's size in the same pixels: a point is 20 twips. The table and its fonts are measured
// in one logical inch, so that whatever a desktop sets for the font DPI (Xft.dpi) and Qt's
// scale, each scales the text exactly as it scales the table, and no caption outgrows its label.
constexpr int fontPixels(double points) {
    return toPixels(static_cast<Twips>(points * 20 + 0.5));
}

inline constexpr int kNoRow = -1;
inline constexpr int kNoFocus = -1;

// A letter is a label that only shows its one line of text: drawn over its frame's other
// controls, no widget of its own.
enum class Kind { Label, Letter, Box, Shape };

// A control's font: a family at a point size, or, with no family, the window's own font.
struct FontSpec {
    std::string_view family;
    double pointSize = 0;

    constexpr bool isWindowDefault() const { return family.empty(); }
};
inline constexpr FontSpec kWindowDefaultFont{};

// One control: a label, a letter, a box or a state indicator, placed in frame coordinates.
struct ControlSpec {
    Kind kind;
    std::string_view name;  // a control array's name when row != kNoRow
    int row;
    Twips left, top, width, height;
    std::string_view text;  // caption of a label, initial text of a box
    FontSpec font;
    int tabIndex;  // position in the focus order, or kNoFocus
    // What a screen reader says of the control: its row's caption and its column.
    std::string_view accessibleRow{};
    std::string_view accessibleColumn{};
};

// A straight line in the default pen, from (x1, y1) to (x2, y2). Like a GDI line, the start
// point is drawn and the end point is not.
struct LineSpec {
    std::string_view name;
    Twips x1, y1, x2, y2;
};

struct WindowSpec {
    std::string_view name;
    std::string_view caption;
    Twips clientWidth, clientHeight;
};

struct FrameSpec {
    std::string_view name;
    std::string_view caption;
    Twips left, top, width, height;
};

// A column of the frame's table as a screen reader is told of it: its header, which a box's
// accessibleColumn names, and the label under which that header stands.
struct TableColumnSpec {
    std::string_view header;
    std::string_view shownAt;
};

// The frame as a table of its boxes: a row per member of the row header array, a column per
// entry of columns. Whatever else the frame shows but the corner caption is left out of what a
// screen reader is told: the boxes' places say it.
struct TableSpec {
    int rowCount = 0;
    std::string_view rowHeaders;     // a label array, one member per row
    std::string_view cornerCaption;  // the header of the row headers
    std::span<const TableColumnSpec> columns;
};

struct FormDescription {
    WindowSpec window;
    FrameSpec frame;
    std::vector<std::span<const ControlSpec>> controls;
    std::vector<std::span<const LineSpec>> lines;
    TableSpec table{};
};

}  // namespace toolkit
