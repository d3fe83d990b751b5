// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The window's layout as the tests expect it, written out here once for every widget test and
// on purpose not taken from the program's own tables: a slip in either shows as a failure.
// Places and sizes are in twips, in frame coordinates.
#pragma once

#include <QRect>
#include <QString>

namespace expected_layout {

struct HeaderLabel {
    const char* name;
    const char* caption;
    int left, top, width, height;
};
inline const HeaderLabel kHeaderLabels[] = {
    {"Label1", "功能", 360, 450, 420, 210},      {"Label3", "控制指令", 2040, 480, 840, 210},
    {"Label4", "状态步数", 3120, 480, 840, 210}, {"Label5", "过程时间", 4200, 480, 840, 210},
    {"Label6", "蜂鸣器", 5300, 480, 630, 210},   {"Label7", "状态1", 7680, 480, 525, 210},
    {"Label14", "状态2", 10800, 480, 525, 210},  {"Label18", "状态3", 14040, 480, 525, 210},
    {"Label22", "状态4", 17280, 480, 525, 210},
};

// The function captions, Label2(row): all at left 360, 210 high.
struct FunctionCaption {
    const char* caption;
    int top, width;
};
inline const FunctionCaption kCaptions[] = {
    {"上电", 840, 420},
    {"服务", 1245, 420},
    {"取消服务", 1650, 840},
    {"门牌灯熄灭", 2040, 1050},
    {"门牌灯红色常亮", 2400, 1470},
    {"门牌灯红色闪烁", 2800, 1470},
    {"门牌灯绿色常亮", 3195, 1470},
    {"门牌灯绿色闪烁", 3600, 1470},
    {"门牌灯蓝色常亮", 4005, 1470},
    {"门牌灯蓝色闪烁", 4400, 1470},
    {"门牌灯黄色常亮", 4800, 1470},
    {"门牌灯紫色常亮", 5205, 1470},
    {"门牌灯紫色闪烁", 5595, 1470},
    {"门牌灯青色常亮", 6000, 1470},
    {"门牌灯青色闪烁", 6405, 1470},
    {"门牌灯白色常亮", 6795, 1470},
    {"门牌灯白色闪烁", 7200, 1470},
};

// The grid: horizontal lines from x 240 to 19080, vertical lines from their bottom up to y 360.
struct HorizontalLine {
    const char* name;
    int y;
};
inline const HorizontalLine kHorizontalLines[] = {
    {"Line1", 360},   {"Line3", 750},   {"Line4", 1150},  {"Line5", 1550},  {"Line14", 1950},
    {"Line15", 2350}, {"Line16", 2750}, {"Line17", 3150}, {"Line18", 3550}, {"Line19", 3950},
    {"Line20", 4350}, {"Line21", 4750}, {"Line22", 5150}, {"Line23", 5550}, {"Line24", 5950},
    {"Line25", 6350}, {"Line26", 6750}, {"Line27", 7150}, {"Line28", 7550}};
struct VerticalLine {
    const char* name;
    int x, bottom;
};
inline const VerticalLine kVerticalLines[] = {
    {"Line2", 240, 7550},   {"Line6", 1900, 7550},   {"Line7", 3000, 7550},
    {"Line8", 4100, 7550},  {"Line9", 5160, 7500},   {"Line10", 6120, 7550},
    {"Line11", 9360, 7550}, {"Line12", 12600, 7550}, {"Line13", 15840, 7550}};

inline constexpr int kRows = 17;

struct Column {
    const char* array;
    const char* spoken;
    int left, width;
    const char* initial;
};
inline const Column kColumns[16] = {
    {"Combo1", "控制指令", 2040, 735, "55"},   {"Combo2", "状态步数", 3120, 735, "55"},
    {"Combo3", "过程时间", 4155, 975, "55"},   {"Combo4", "蜂鸣器", 5220, 855, "55"},
    {"Combo5", "状态1 R", 6750, 700, "255"},   {"Combo6", "状态1 G", 7665, 700, "255"},
    {"Combo7", "状态1 B", 8595, 700, "255"},   {"Combo8", "状态2 R", 9975, 700, "255"},
    {"Combo9", "状态2 G", 10905, 700, "255"},  {"Combo10", "状态2 B", 11775, 700, "255"},
    {"Combo11", "状态3 R", 13275, 700, "255"}, {"Combo12", "状态3 G", 14145, 700, "255"},
    {"Combo13", "状态3 B", 15000, 700, "255"}, {"Combo14", "状态4 R", 16440, 700, "255"},
    {"Combo15", "状态4 G", 17385, 700, "255"}, {"Combo16", "状态4 B", 18255, 700, "255"},
};

// Letter tops, Label23's tops and indicator tops per row.
inline const int kLetterTop[kRows] = {825,  1230, 1630, 2030, 2400, 2800, 3200, 3600, 4005,
                                      4400, 4800, 5200, 5600, 6000, 6400, 6800, 7200};
inline const int kLabel23Top[kRows] = {840,  1245, 1630, 2030, 2400, 2800, 3200, 3600, 4005,
                                       4400, 4800, 5200, 5600, 6000, 6400, 6800, 7200};
inline const int kIndicatorTop[kRows] = {840,  1245, 1645, 2045, 2400, 2800, 3200, 3600, 4005,
                                         4400, 4800, 5200, 5600, 6000, 6400, 6800, 7200};

struct Group {
    const char* shape;
    int shapeLeft;
    const char* letters[3];
    int letterLefts[3];
};
inline const Group kGroups[4] = {
    {"Shape1", 6240, {"Label8", "Label9", "Label10"}, {6600, 7515, 8415}},
    {"Shape2", 9480, {"Label13", "Label12", "Label11"}, {9840, 10755, 11655}},
    {"Shape3", 12720, {"Label17", "Label16", "Label15"}, {13080, 13995, 14895}},
    {"Shape4", 15960, {"Label21", "Label20", "Label23"}, {16320, 17235, 18120}},
};

// A box's place: its column's left, 400 twips a row from 800, 330 high; row 0 has a few of
// its own.
inline QRect boxTwips(int row, int column) {
    int left = kColumns[column].left, top = 800 + 400 * row;
    const QString array = QString::fromLatin1(kColumns[column].array);
    if (row == 0) {
        if (array == "Combo8" || array == "Combo9" || array == "Combo12" || array == "Combo15")
            top = 795;
        if (array == "Combo3") left = 4150;
        if (array == "Combo15") left = 17400;
    }
    return {left, top, kColumns[column].width, 330};
}

}  // namespace expected_layout
