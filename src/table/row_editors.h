// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The editing strip of every function row: sixteen boxes, the R/G/B letters of the four state
// groups, the red state indicators, and the order in which Tab walks the boxes.
#pragma once

#include <array>
#include <string_view>

#include "table/table_frame.h"

namespace table {

inline constexpr int kColumns = 16;

struct BoxColumn {
    std::string_view array;
    std::string_view column;  // as a screen reader names it, after the header above it
    Twips left, width;
    std::string_view initialText;
};

// clang-format off
inline constexpr std::array<BoxColumn, kColumns> kBoxColumns{{
    // array       column         left  width  initial text
    {"Combo1",  "控制指令",     2040, 735, "55"},   // control command
    {"Combo2",  "状态步数",     3120, 735, "55"},   // state step count
    {"Combo3",  "过程时间",     4155, 975, "55"},   // process time
    {"Combo4",  "蜂鸣器",       5220, 855, "55"},   // buzzer
    {"Combo5",  "状态1 R",      6750, 700, "255"},
    {"Combo6",  "状态1 G",      7665, 700, "255"},
    {"Combo7",  "状态1 B",      8595, 700, "255"},
    {"Combo8",  "状态2 R",      9975, 700, "255"},
    {"Combo9",  "状态2 G",     10905, 700, "255"},
    {"Combo10", "状态2 B",     11775, 700, "255"},
    {"Combo11", "状态3 R",     13275, 700, "255"},
    {"Combo12", "状态3 G",     14145, 700, "255"},
    {"Combo13", "状态3 B",     15000, 700, "255"},
    {"Combo14", "状态4 R",     16440, 700, "255"},
    {"Combo15", "状态4 G",     17385, 700, "255"},
    {"Combo16", "状态4 B",     18255, 700, "255"},
}};
inline constexpr Twips kBoxHeight = 330;

// Boxes placed off the rule of their column, all in row 0.
struct BoxException {
    std::string_view array;
    int row;
    Twips left, top;
};
inline constexpr std::array<BoxException, 5> kBoxExceptions{{
    {"Combo3",  0,  4150, 800},
    {"Combo8",  0,  9975, 795},
    {"Combo9",  0, 10905, 795},
    {"Combo12", 0, 14145, 795},
    {"Combo15", 0, 17400, 795},
}};

struct Letter {
    std::string_view name;
    Twips left;
    std::string_view text;
};

struct StateGroup {
    std::string_view indicator;
    Twips indicatorLeft;
    std::array<Letter, 3> letters;  // R, G, B from left to right
};

inline constexpr std::array<StateGroup, 4> kStateGroups{{
    {"Shape1",  6240, {{{"Label8",  6600, "R"}, {"Label9",  7515, "G"}, {"Label10",  8415, "B"}}}},
    {"Shape2",  9480, {{{"Label13", 9840, "R"}, {"Label12", 10755, "G"}, {"Label11", 11655, "B"}}}},
    {"Shape3", 12720, {{{"Label17", 13080, "R"}, {"Label16", 13995, "G"}, {"Label15", 14895, "B"}}}},
    {"Shape4", 15960, {{{"Label21", 16320, "R"}, {"Label20", 17235, "G"}, {"Label23", 18120, "B"}}}},
}};
inline constexpr Twips kLetterWidth = 120, kLetterHeight = 240;
inline constexpr Twips kIndicatorSize = 255;
// The "B" letter of state 4 has tops of its own.
inline constexpr std::string_view kOwnColumnLetter = "Label23";

struct RowPlacement {
    Twips letters, label23, indicators;
};

inline constexpr std::array<RowPlacement, kRows> kRowPlacement{{
    // letters Label23 indicators  row
    { 825,   840,   840},   //  0
    {1230,  1245,  1245},   //  1
    {1630,  1630,  1645},   //  2
    {2030,  2030,  2045},   //  3
    {2400,  2400,  2400},   //  4
    {2800,  2800,  2800},   //  5
    {3200,  3200,  3200},   //  6
    {3600,  3600,  3600},   //  7
    {4005,  4005,  4005},   //  8
    {4400,  4400,  4400},   //  9
    {4800,  4800,  4800},   // 10
    {5200,  5200,  5200},   // 11
    {5600,  5600,  5600},   // 12
    {6000,  6000,  6000},   // 13
    {6400,  6400,  6400},   // 14
    {6800,  6800,  6800},   // 15
    {7200,  7200,  7200},   // 16
}};
// clang-format on

constexpr Twips rowTop(int row) {
    return 800 + 400 * row;
}

// Tab walks row 0 left to right, then every further row right to left.
constexpr int tabIndex(int row, int column) {
    return row == 0 ? column : kColumns + (row - 1) * kColumns + (kColumns - 1 - column);
}

namespace detail {

constexpr ControlSpec box(int row, int column) {
    const BoxColumn& spec = kBoxColumns[static_cast<std::size_t>(column)];
    Twips left = spec.left;
    Twips top = rowTop(row);
    for (const BoxException& exception : kBoxExceptions) {
        if (exception.array == spec.array && exception.row == row) {
            left = exception.left;
            top = exception.top;
        }
    }
    return {toolkit::Kind::Box,
            spec.array,
            row,
            left,
            top,
            spec.width,
            kBoxHeight,
            spec.initialText,
            kSong10_5,
            tabIndex(row, column),
            kFunctionCaptions[static_cast<std::size_t>(row)].caption,
            spec.column};
}

constexpr ControlSpec letter(int row, const Letter& letter) {
    const RowPlacement& placement = kRowPlacement[static_cast<std::size_t>(row)];
    const Twips top = letter.name == kOwnColumnLetter ? placement.label23 : placement.letters;
    return {toolkit::Kind::Letter, letter.name,   row,         letter.left, top,
            kLetterWidth,          kLetterHeight, letter.text, kSong12,     toolkit::kNoFocus};
}

constexpr ControlSpec indicator(int row, const StateGroup& group) {
    return {toolkit::Kind::Shape,
            group.indicator,
            row,
            group.indicatorLeft,
            kRowPlacement[static_cast<std::size_t>(row)].indicators,
            kIndicatorSize,
            kIndicatorSize,
            {},
            toolkit::kWindowDefaultFont,
            toolkit::kNoFocus};
}

}  // namespace detail

// The frame as a screen reader reads it: a table of the function rows by the box columns, each
// column's header as its boxes name it, shown under the header label above it ("状态1" over
// "状态1 R", "状态1 G" and "状态1 B").
inline constexpr auto kTableColumns = [] {
    std::array<toolkit::TableColumnSpec, kColumns> columns{};
    for (std::size_t i = 0; i < kBoxColumns.size(); ++i) {
        const std::string_view header = kBoxColumns[i].column;
        const std::string_view above = header.substr(0, header.find(' '));
        columns[i].header = header;
        for (const HeaderLabel& label : kHeaderLabels)
            if (label.caption == above) columns[i].shownAt = label.name;
    }
    return columns;
}();
inline constexpr toolkit::TableSpec kFrameTable{kRows, kFunctionCaptionArray,
                                                kHeaderLabels[0].name, kTableColumns};
static_assert(kTableColumns[7].header == "状态2 R" && kTableColumns[7].shownAt == "Label14");
static_assert(kTableColumns[0].shownAt == "Label3" && kFrameTable.cornerCaption == "Label1");

inline constexpr int kBoxCount = kRows * kColumns;
inline constexpr int kLetterCount = kRows * 4 * 3;
inline constexpr int kIndicatorCount = kRows * 4;

// Every control of every row; the boxes come first, in focus order.
inline constexpr auto kRowEditors = [] {
    std::array<ControlSpec, kBoxCount + kLetterCount + kIndicatorCount> controls{};
    std::size_t i = 0;
    for (int column = 0; column < kColumns; ++column) controls[i++] = detail::box(0, column);
    for (int row = 1; row < kRows; ++row)
        for (int column = kColumns - 1; column >= 0; --column)
            controls[i++] = detail::box(row, column);
    for (int row = 0; row < kRows; ++row) {
        for (const StateGroup& group : kStateGroups) {
            controls[i++] = detail::indicator(row, group);
            for (const Letter& letter : group.letters) controls[i++] = detail::letter(row, letter);
        }
    }
    return controls;
}();

static_assert(kRowEditors.size() == 544);
static_assert(kRowEditors[kColumns].name == "Combo16" && kRowEditors[kColumns].row == 1);

}  // namespace table
