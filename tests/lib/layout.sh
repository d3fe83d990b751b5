# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The window's layout as the end-to-end tests expect it, written out here once for every test
# that reads a screenshot, and on purpose not taken from the program's own tables. Places and
# sizes are in twips, in frame coordinates; Frame1's inside begins at 16,16 in the window.

# The grid: horizontal lines from x 240 to 19080, vertical lines from their bottom up to y 360.
layout_hline_names=(Line1 Line3 Line4 Line5 Line14 Line15 Line16 Line17 Line18 Line19 Line20
    Line21 Line22 Line23 Line24 Line25 Line26 Line27 Line28)
layout_hline_y=(360 750 1150 1550 1950 2350 2750 3150 3550 3950 4350 4750 5150 5550 5950 6350
    6750 7150 7550)
layout_vline_names=(Line2 Line6 Line7 Line8 Line9 Line10 Line11 Line12 Line13)
layout_vline_x=(240 1900 3000 4100 5160 6120 9360 12600 15840)
layout_vline_bottom=(7550 7550 7550 7550 7500 7550 7550 7550 7550)
layout_line_left=240 layout_line_right=19080 layout_line_top=360

# The state indicators, 255 twips square: Shape1 to Shape4's lefts, and their tops row by row.
layout_indicator_lefts=(6240 9480 12720 15960)
layout_indicator_tops=(840 1245 1645 2045 2400 2800 3200 3600 4005 4400 4800 5200 5600 6000
    6400 6800 7200)

# The header labels: name, caption, left, top, width and height.
layout_header_labels=(
    "Label1 功能 360 450 420 210" "Label3 控制指令 2040 480 840 210"
    "Label4 状态步数 3120 480 840 210" "Label5 过程时间 4200 480 840 210"
    "Label6 蜂鸣器 5300 480 630 210" "Label7 状态1 7680 480 525 210"
    "Label14 状态2 10800 480 525 210" "Label18 状态3 14040 480 525 210"
    "Label22 状态4 17280 480 525 210")

# The function captions Label2(row): caption, top and width; all at left 360, 210 high.
layout_function_captions=(
    "上电 840 420" "服务 1245 420" "取消服务 1650 840" "门牌灯熄灭 2040 1050"
    "门牌灯红色常亮 2400 1470" "门牌灯红色闪烁 2800 1470" "门牌灯绿色常亮 3195 1470"
    "门牌灯绿色闪烁 3600 1470" "门牌灯蓝色常亮 4005 1470" "门牌灯蓝色闪烁 4400 1470"
    "门牌灯黄色常亮 4800 1470" "门牌灯紫色常亮 5205 1470" "门牌灯紫色闪烁 5595 1470"
    "门牌灯青色常亮 6000 1470" "门牌灯青色闪烁 6405 1470" "门牌灯白色常亮 6795 1470"
    "门牌灯白色闪烁 7200 1470")
