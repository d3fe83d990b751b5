// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The settings window, its frame, the header row, the function captions and the grid lines.
#pragma once

#include <array>
#include <string_view>

#include "table/table_font.h"
#include "toolkit/form_description.h"

namespace table {

using toolkit::ControlSpec;
using toolkit::LineSpec;
using toolkit::Twips;

inline constexpr int kRows = 17;

inline constexpr toolkit::WindowSpec kForm1{"Form1", "Form1", 19800, 9495};
inline constexpr toolkit::FrameSpec kFrame1{"Frame1", "设置", 240, 240, 19455, 7935};

struct HeaderLabel {
    std::string_view name;
    std::string_view caption;
    Twips left, top, width, height;
};

// clang-format off
inline constexpr std::array<HeaderLabel, 9> kHeaderLabels{{
    // name       caption       left   top  width height
    {"Label1",  "功能",        360, 450,  420, 210},
    {"Label3",  "控制指令",   2040, 480,  840, 210},
    {"Label4",  "状态步数",   3120, 480,  840, 210},
    {"Label5",  "过程时间",   4200, 480,  840, 210},
    {"Label6",  "蜂鸣器",     5300, 480,  630, 210},
    {"Label7",  "状态1",      7680, 480,  525, 210},
    {"Label14", "状态2",     10800, 480,  525, 210},
    {"Label18", "状态3",     14040, 480,  525, 210},
    {"Label22", "状态4",     17280, 480,  525, 210},
}};

struct FunctionCaption {
    std::string_view caption;
    Twips top, width;
};

// The captions of the control array Label2, one per function row; the row is the function.
inline constexpr std::string_view kFunctionCaptionArray = "Label2";
inline constexpr Twips kFunctionCaptionLeft = 360;
inline constexpr Twips kFunctionCaptionHeight = 210;
inline constexpr std::array<FunctionCaption, kRows> kFunctionCaptions{{
    // caption            top  width       row
    {"上电",              840,  420},   //  0
    {"服务",             1245,  420},   //  1
    {"取消服务",         1650,  840},   //  2
    {"门牌灯熄灭",       2040, 1050},   //  3
    {"门牌灯红色常亮",   2400, 1470},   //  4
    {"门牌灯红色闪烁",   2800, 1470},   //  5
    {"门牌灯绿色常亮",   3195, 1470},   //  6
    {"门牌灯绿色闪烁",   3600, 1470},   //  7
    {"门牌灯蓝色常亮",   4005, 1470},   //  8
    {"门牌灯蓝色闪烁",   4400, 1470},   //  9
    {"门牌灯黄色常亮",   4800, 1470},   // 10
    {"门牌灯紫色常亮",   5205, 1470},   // 11
    {"门牌灯紫色闪烁",   5595, 1470},   // 12
    {"门牌灯青色常亮",   6000, 1470},   // 13
    {"门牌灯青色闪烁",   6405, 1470},   // 14
    {"门牌灯白色常亮",   6795, 1470},   // 15
    {"门牌灯白色闪烁",   7200, 1470},   // 16
}};

// The table's left and right ends, and its top and bottom edges.
inline constexpr Twips kTableLeft = 240, kTableRight = 19080;
inline constexpr Twips kTableTop = 360, kTableBottom = 7550;

inline constexpr std::array<LineSpec, 19> kHorizontalLines{{
    {"Line1",  kTableLeft,  360, kTableRight,  360},   // top edge of the table
    {"Line3",  kTableLeft,  750, kTableRight,  750},   // bottom of the header band
    {"Line4",  kTableLeft, 1150, kTableRight, 1150},
    {"Line5",  kTableLeft, 1550, kTableRight, 1550},
    {"Line14", kTableLeft, 1950, kTableRight, 1950},
    {"Line15", kTableLeft, 2350, kTableRight, 2350},
    {"Line16", kTableLeft, 2750, kTableRight, 2750},
    {"Line17", kTableLeft, 3150, kTableRight, 3150},
    {"Line18", kTableLeft, 3550, kTableRight, 3550},
    {"Line19", kTableLeft, 3950, kTableRight, 3950},
    {"Line20", kTableLeft, 4350, kTableRight, 4350},
    {"Line21", kTableLeft, 4750, kTableRight, 4750},
    {"Line22", kTableLeft, 5150, kTableRight, 5150},
    {"Line23", kTableLeft, 5550, kTableRight, 5550},
    {"Line24", kTableLeft, 5950, kTableRight, 5950},
    {"Line25", kTableLeft, 6350, kTableRight, 6350},
    {"Line26", kTableLeft, 6750, kTableRight, 6750},
    {"Line27", kTableLeft, 7150, kTableRight, 7150},
    {"Line28", kTableLeft, 7550, kTableRight, 7550},   // bottom edge of the table
}};

// Drawn upwards from the bottom edge. The table stays open on its right: no line at 19080.
inline constexpr std::array<LineSpec, 9> kVerticalLines{{
    {"Line2",   240, kTableBottom,   240, kTableTop},  // left edge of the table
    {"Line6",  1900, kTableBottom,  1900, kTableTop},
    {"Line7",  3000, kTableBottom,  3000, kTableTop},
    {"Line8",  4100, kTableBottom,  4100, kTableTop},
    {"Line9",  5160, 7500,          5160, kTableTop},  // stops short of the bottom line
    {"Line10", 6120, kTableBottom,  6120, kTableTop},
    {"Line11", 9360, kTableBottom,  9360, kTableTop},
    {"Line12",12600, kTableBottom, 12600, kTableTop},
    {"Line13",15840, kTableBottom, 15840, kTableTop},
}};
// clang-format on

// The header labels and the function captions as controls for the builder.
inline constexpr auto kFrameLabels = [] {
    std::array<ControlSpec, kHeaderLabels.size() + kFunctionCaptions.size()> controls{};
    std::size_t i = 0;
    for (const HeaderLabel& label : kHeaderLabels)
        controls[i++] = {
            toolkit::Kind::Label, label.name,   toolkit::kNoRow, label.left, label.top,
            label.width,          label.height, label.caption,   kSong10_5,  toolkit::kNoFocus};
    for (int row = 0; row < kRows; ++row) {
        const FunctionCaption& caption = kFunctionCaptions[static_cast<std::size_t>(row)];
        controls[i++] = {toolkit::Kind::Label,   kFunctionCaptionArray, row,
                         kFunctionCaptionLeft,   caption.top,           caption.width,
                         kFunctionCaptionHeight, caption.caption,       kSong10_5,
                         toolkit::kNoFocus};
    }
    return controls;
}();

static_assert(kFrameLabels.size() == 26);
static_assert(kHorizontalLines.size() + kVerticalLines.size() == 28);

}  // namespace table
