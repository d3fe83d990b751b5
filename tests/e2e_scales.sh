#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The real program at the display scales people use, 100 % to 200 %, in a real X server at
# 96 dpi: from each screenshot, every grid line's thickness and place, every disc's size and
# place, and boxes that were tabbed through against their untouched twins in the next row.
# Then a screen too small for the scaled window: the window fits it and the table scrolls.
# Usage: e2e_scales.sh PROGRAM SCREENSHOT-PROBE
set -euo pipefail

program=$1
probe=$2

source "$(dirname "$0")/lib/session.sh"
session_stops app xvfb
# Reports each line an awk check prints ("ok: ..." or "FAIL: ...").
report() {
    local line
    while IFS= read -r line; do
        case $line in
            FAIL:*) fail "${line#FAIL: }" ;;
            *) echo "$line" ;;
        esac
    done
}

source "$(dirname "$0")/../scripts/xvfb.sh"
source "$(dirname "$0")/lib/layout.sh"

# Starts the program at a scale and sets window to its window, focused, the pointer off it.
start_program() {
    xdotool mousemove 0 0
    QT_SCALE_FACTOR=$1 "$program" >"$work/out-$1.log" 2>&1 &
    app=$!
    window=$(wait_for_form1)
    [ -n "$window" ] || { echo "FAIL: no window titled Form1 at scale $1"; exit 1; }
    xdotool windowfocus --sync "$window"
    sleep 0.5
}

# The X server lets the window go a moment after the program: the next search must not find it.
stop_program() {
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=
    for _ in $(seq 100); do
        xdotool search --name '^Form1$' >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    echo "FAIL: the window outlived its program"
    exit 1
}

# Twips to the window's pixels at 100 %: the frame sits at 16,16, 15 twips a pixel.
layout_awk='function px(twips) { return 16 + int((twips + 7) / 15) }
function near(measured, wanted) { return measured - wanted <= 1 && wanted - measured <= 1 }
function check(ok, what) { print (ok ? "ok: " : "FAIL: ") what }'

# The grid: 19 horizontal and 9 vertical lines, each `thickness` device pixels, each within one
# device pixel of the scale times its place.
check_grid() {  # SCALE THICKNESS
    "$probe" "$work/shot-$1.png" | awk -v s="$1" -v t="$2" \
        -v hnames="${layout_hline_names[*]}" -v hys="${layout_hline_y[*]}" \
        -v vnames="${layout_vline_names[*]}" -v vxs="${layout_vline_x[*]}" \
        -v vbottoms="${layout_vline_bottom[*]}" -v left="$layout_line_left" \
        -v right="$layout_line_right" -v top="$layout_line_top" "$layout_awk"'
    BEGIN {
        split(hnames, hname, " "); split(hys, hy, " ")
        split(vnames, vname, " "); split(vxs, vx, " "); split(vbottoms, vbottom, " ")
    }
    $1 == "hline" { h++; htop[h] = $2; hthick[h] = $3; hfrom[h] = $4; hto[h] = $5 }
    $1 == "vline" { v++; vleft[v] = $2; vthick[v] = $3; vfrom[v] = $4; vto[v] = $5 }
    END {
        check(h == 19 && v == 9, "scale " s ": " h " horizontal and " v " vertical lines")
        for (i = 1; i <= 19 && i <= h; i++)
            check(hthick[i] == t && near(htop[i], s * px(hy[i])) && near(hfrom[i], s * px(left)) &&
                  near(hto[i] + 1, s * px(right)),
                  "scale " s ": " hname[i] " at y " htop[i] " (" s * px(hy[i]) "), " hthick[i] \
                  " px thick, x " hfrom[i] ".." hto[i])
        # A vertical line runs from the top edge to the bottom edge (Line9 stops short).
        for (i = 1; i <= 9 && i <= v; i++)
            check(vthick[i] == t && near(vleft[i], s * px(vx[i])) && near(vfrom[i], s * px(top)) &&
                  near(vto[i] + 1, s * (px(vbottom[i]) + 1)),
                  "scale " s ": " vname[i] " at x " vleft[i] " (" s * px(vx[i]) "), " vthick[i] \
                  " px thick, y " vfrom[i] ".." vto[i])
    }'
}

# The 68 discs: one size, round, pixel for pixel alike, each where the scale puts its square.
check_discs() {  # SCALE
    "$probe" "$work/shot-$1.png" | awk -v s="$1" -v topList="${layout_indicator_tops[*]}" \
        -v leftList="${layout_indicator_lefts[*]}" "$layout_awk"'
    BEGIN {
        split(topList, tops, " ")
        split(leftList, lefts, " ")
        diameter = int(17 * s + 1e-6)
    }
    $1 == "circle" {
        n++
        row = int((n - 1) / 4) + 1; group = (n - 1) % 4 + 1
        if (!near($2, s * px(lefts[group])) || !near($3, s * px(tops[row])))
            misplaced = misplaced " " $2 "," $3
        if ($4 != diameter || $5 != diameter) sizes = sizes " " $4 "x" $5
        looks[$6] = 1
    }
    END {
        for (look in looks) kinds++
        check(n == 68, "scale " s ": " n " discs")
        check(sizes == "", "scale " s ": every disc " diameter " x " diameter sizes)
        check(kinds == 1, "scale " s ": every disc pixel for pixel the same (" kinds " kinds)")
        check(misplaced == "", "scale " s ": every disc in its place" misplaced)
    }'
}

# Captions and letters: name left top width height (twips). Four header labels and three
# function captions from the layout, and letters, whose places only this test reads.
labels=$(
    for i in 0 1 5 8; do
        read -r name _ geometry <<<"${layout_header_labels[i]}"
        echo "$name $geometry"
    done
    for row in 0 8 16; do
        read -r _ top width <<<"${layout_function_captions[row]}"
        echo "Label2($row) 360 $top $width 210"
    done
    echo "Label8(0) 6600 825 120 240
Label23(0) 18120 840 120 240
Label13(9) 9840 4400 120 240
Label23(16) 18120 7200 120 240"
)

# The text of each caption and letter, where it lies in the screenshot at a scale (its label's
# own pixels searched): "name left top right bottom", the right and bottom edges exclusive.
text_places() {  # SCALE
    local areas
    areas=$(awk -v s="$1" "$layout_awk"'
        function r(v) { return int(v + 0.5) }
        { x = r(s * px($2)); y = r(s * px($3))
          printf "%d,%d,%d,%d ", x, y, r(s * (px($2) + int(($4 + 7) / 15))) - x,
                 r(s * (px($3) + int(($5 + 7) / 15))) - y }' <<<"$labels")
    # shellcheck disable=SC2086
    "$probe" "$work/shot-$1.png" $areas | awk '$1 == "text"' |
        paste -d ' ' <(cut -d ' ' -f 1 <<<"$labels") - |
        awk '{ if ($3 == "none") print $1, "none"; else print $1, $3, $4, $3 + $5, $4 + $6 }'
}

# Every caption and letter where it is at 100 %, times the scale, give or take the two pixels
# that the font's own rounding at another size may move an edge.
check_text() {  # SCALE
    text_places "$1" | awk -v s="$1" "$layout_awk"'
    NR == FNR { at100[$1] = $0; next }
    {
        split(at100[$1], was, " ")
        ok = $2 != "none" && was[2] != "none"
        for (i = 2; ok && i <= 5; i++) ok = $i - s * was[i] <= 2 && s * was[i] - $i <= 2
        if (!ok) moved = moved " " $1 " (" $2 "," $3 ".." $4 "," $5 ")"
        n++
    }
    END { check(n == 11 && moved == "", "scale " s ": captions and letters in their places" moved) }
    ' "$work/text-1.txt" -
}

# A box's rectangle in the screenshot at a scale: LEFT-TWIPS TOP-TWIPS WIDTH-TWIPS.
box_rect() {
    awk -v s="$1" -v left="$2" -v top="$3" -v width="$4" "$layout_awk"'
    function r(v) { return int(v + 0.5) }
    BEGIN {
        x = r(s * px(left)); y = r(s * px(top))
        printf "%dx%d+%d+%d\n", r(s * (px(left) + int((width + 7) / 15))) - x,
               r(s * (px(top) + 22)) - y, x, y
    }'
}

# Row 4 tabbed through (Tab walks rows 0 to 3, then row 4 from Combo16 to Combo1): each box of
# it, real now and left again, against itself before and against its twin in row 7, which is
# still as it started. Row 7 lies 80 pixels lower, a whole number of device pixels at each of
# these scales; a box in the next row falls on another fraction of a pixel at 125 %, 150 % and
# 175 %, and a real box there differs from this one just as much.
check_twins() {  # SCALE
    xdotool key --window "$window" --delay 15 --repeat 80 Tab
    xdotool mousemove 0 0
    sleep 0.5
    import -window "$window" "$work/tabbed-$1.png"
    local column=1 left width changed="" unlike=""
    for box in 2040:735 3120:735 4155:975 5220:855 6750:700 7665:700 8595:700 9975:700 \
        10905:700 11775:700 13275:700 14145:700 15000:700 16440:700 17385:700 18255:700; do
        left=${box%:*} width=${box#*:}
        crop_box "$1" tabbed "$left" 2400 "$width" tabbed
        crop_box "$1" shot "$left" 2400 "$width" before
        crop_box "$1" tabbed "$left" 3600 "$width" twin
        same tabbed before || changed="$changed Combo$column"
        same tabbed twin || unlike="$unlike Combo$column"
        column=$((column + 1))
    done
    [ -z "$changed" ] && pass "scale $1: tabbing through row 4 changed no pixel of its boxes" ||
        fail "scale $1: tabbing through changed the look of row 4's$changed"
    [ -z "$unlike" ] && pass "scale $1: row 4's boxes look exactly like their untouched twins" ||
        fail "scale $1: tabbed through and untouched twins differ:$unlike"
}

# crop_box SCALE SHOT LEFT-TWIPS TOP-TWIPS WIDTH-TWIPS NAME: a box cut out of a screenshot.
crop_box() {
    convert "$work/$2-$1.png" -crop "$(box_rect "$1" "$3" "$4" "$5")" +repage "$work/$6.png"
}
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = 0 ]; }

start_xvfb "$work" 2800x1400
for scale in 1 1.25 1.5 1.75 2; do
    start_program "$scale"
    size=$(awk -v s="$scale" 'BEGIN { printf "%dx%d", int(1320 * s + 0.5), int(633 * s + 0.5) }')
    geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
    [ "$geometry" = "$size" ] && pass "scale $scale: window $geometry" ||
        fail "scale $scale: window $geometry, not $size"
    import -window "$window" "$work/shot-$scale.png"
    thickness=$(awk -v s="$scale" 'BEGIN { t = int(s + 0.5); print t < 1 ? 1 : t }')
    report < <(check_grid "$scale" "$thickness")
    report < <(check_discs "$scale")
    [ "$scale" != 1 ] || text_places 1 >"$work/text-1.txt"
    report < <(check_text "$scale")
    check_twins "$scale"
    stop_program
done
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true

# At 150 % the window (1980 x 950) does not fit a 1600 x 900 screen: it fits, and tabbing to
# the last box of the last row scrolls the table to it, until its open right end is in view.
start_xvfb "$work" 1600x900
start_program 1.5
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
[ "${geometry%x*}" -le 1600 ] && [ "${geometry#*x}" -le 900 ] &&
    pass "scale 1.5 on 1600x900: window $geometry fits" ||
    fail "scale 1.5 on 1600x900: window $geometry does not fit"
import -window "$window" "$work/small-top.png"
# Combo16 of row 16 is 256 Tabs on from Combo1 of row 0.
xdotool key --window "$window" --delay 5 --repeat 256 Tab
sleep 0.5
import -window "$window" "$work/small-end.png"
report < <({ "$probe" "$work/small-top.png" | sed 's/^/top /'
    "$probe" "$work/small-end.png" | sed 's/^/end /'; } | awk "$layout_awk"'
    # Line9, the one vertical line that stops short, tells how far the table moved.
    $2 == "vline" && (!($1 in shortest) || $6 - $5 < shortest[$1]) {
        shortest[$1] = $6 - $5; line9[$1] = $3
    }
    $1 == "end" && $2 == "hline" { n++; right[n] = $6 + 1; thick[n] = $4 }
    END {
        shift = line9["top"] - line9["end"]
        check(shift > 0, "scale 1.5 on 1600x900: the table scrolled " shift " pixels to the left")
        for (i = 1; i <= n; i++)
            if (thick[i] != 2 || !near(right[i], 1.5 * px(19080) - shift)) bad = bad " " i
        check(n == 19 && bad == "", "scale 1.5 on 1600x900: " n " lines, 2 px thick, ending " \
              "at the table'"'"'s open right end" bad)
    }')
stop_program

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    for log in "$work"/out-*.log; do echo "== $log"; cat "$log"; done
    exit 1
fi
echo "all checks at every scale passed"
