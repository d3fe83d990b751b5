# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sourced by the tests that read screenshots of the real window, built for Linux or for Windows:
# the table's grid lines, state indicators and captions at the pixels where they belong.
# The sourcing test defines pass and fail, each taking a description.

source "$(dirname "${BASH_SOURCE[0]}")/layout.sh"

# Frame1's inside begins at 16,16 in the window; everything below is in frame pixels.
frame_x=16 frame_y=16

# Twips to pixels, as the program rounds them.
px() { echo $((($1 + 7) / 15)); }

# The colour of one pixel of a screenshot, as RRGGBB: PNG X Y (window pixels).
pixel_colour() { convert "$1" -format "%[hex:p{$2,$3}]" info:; }

# How many pixels of a rectangle are ink (text or lines, darker than the paper of any style):
# PNG LEFT TOP WIDTH HEIGHT (frame pixels).
ink_count() {
    convert "$1" -crop "$4x$5+$((frame_x + $2))+$((frame_y + $3))" +repage -colorspace gray \
        -threshold 78% -negate -format "%[fx:round(mean*w*h)]" info:
}

# The ink of a rectangle of frame pixels, LEFT TOP RIGHT BOTTOM (the last two past its end), at
# caption_scale: PNG outer|inner LEFT TOP RIGHT BOTTOM.
scaled_ink_count() {
    local geometry
    geometry=$(awk -v s="$caption_scale" -v how="$2" -v fx="$frame_x" -v fy="$frame_y" \
        -v l="$3" -v t="$4" -v r="$5" -v b="$6" 'function fl(v) { return int(v) }
        function ce(v) { return int(v) == v ? v : int(v) + 1 }
        BEGIN {
            if (how == "outer") { x0 = fl((fx + l) * s); y0 = fl((fy + t) * s); x1 = ce((fx + r) * s); y1 = ce((fy + b) * s) }
            else { x0 = ce((fx + l) * s) + 1; y0 = ce((fy + t) * s) + 1; x1 = fl((fx + r) * s) - 1; y1 = fl((fy + b) * s) - 1 }
            printf "%dx%d+%d+%d", x1 - x0, y1 - y0, x0, y0 }')
    convert "$1" -crop "$geometry" +repage -colorspace gray -threshold 78% -negate \
        -format "%[fx:round(mean*w*h)]" info:
}

# Whether two screenshots have the same pixels in a label's box (at caption_scale):
# PNG OTHER-PNG LEFT TOP WIDTH HEIGHT (frame pixels).
same_box() {
    local geometry
    geometry=$(awk -v s="${caption_scale:-1}" -v fx="$frame_x" -v fy="$frame_y" \
        -v l="$3" -v t="$4" -v r="$(($3 + $5))" -v b="$(($4 + $6))" 'function ce(v) {
            return int(v) == v ? v : int(v) + 1 }
        BEGIN { x0 = int((fx + l) * s); y0 = int((fy + t) * s)
                printf "%dx%d+%d+%d", ce((fx + r) * s) - x0, ce((fy + b) * s) - y0, x0, y0 }')
    [ "$(convert "$1" "$2" -crop "$geometry" +repage -compose difference -composite \
        -colorspace gray -format "%[fx:maxima]" info:)" = 0 ]
}

# A grid line's pixel: NAME X Y ink|paper. Lines are one pixel of pure black.
check_line_pixel() {
    local value
    value=$(pixel_colour "$png" $((frame_x + $2)) $((frame_y + $3)))
    if [ "$4" = ink ]; then
        [ "$value" = 000000 ] && pass "$1 drawn at $2,$3" || fail "$1: $value at $2,$3, not ink"
    else
        [ "$value" != 000000 ] && pass "$1 clear at $2,$3" || fail "$1: ink at $2,$3"
    fi
}

# A state indicator: NAME LEFT TOP. The red disc inside its 17-pixel square, pixel for pixel.
indicator_mask="......#####......
....#########....
..#############..
..#############..
.###############.
.###############.
#################
#################
#################
#################
#################
.###############.
.###############.
..#############..
..#############..
....#########....
......#####......"
check_indicator() {
    local mask
    mask=$(convert "$png" -crop "17x17+$((frame_x + $2))+$((frame_y + $3))" +repage txt:- |
        awk -F'[,: ]+' 'NR > 1 { line[$2] = line[$2] ($0 ~ /#FF0000/ ? "#" : ".") }
                        END { for (y = 0; y < 17; y++) print line[y] }')
    [ "$mask" = "$indicator_mask" ] && pass "$1 is its red disc at $2,$3" ||
        fail "$1 at $2,$3 is not the red disc:"$'\n'"$mask"
}

# A caption: NAME TEXT, its label's box LEFT TOP WIDTH HEIGHT, and the grid cell around it
# (the pixels between its lines) CELL-LEFT CELL-TOP CELL-RIGHT CELL-BOTTOM. All of the cell's
# ink lies in the label's box, and there is some.
# At a scale (caption_scale, 1 unless set) the box is every device pixel it touches, and the cell
# the device pixels wholly inside it, one short of each of its lines.
check_caption() {
    local in_box in_cell
    if [ "${caption_scale:-1}" = 1 ]; then
        in_box=$(ink_count "$png" "$3" "$4" "$5" "$6")
        in_cell=$(ink_count "$png" "$7" "$8" $(($9 - $7 + 1)) $((${10} - $8 + 1)))
    else
        in_box=$(scaled_ink_count "$png" outer "$3" "$4" $(($3 + $5)) $(($4 + $6)))
        in_cell=$(scaled_ink_count "$png" inner "$7" "$8" $(($9 + 1)) $((${10} + 1)))
    fi
    if [ -n "${caption_reference:-}" ] && ! same_box "$png" "$caption_reference" "$3" "$4" "$5" "$6"; then
        fail "$1 \"$2\": not the pixels of $(basename "$caption_reference") in its box at $3,$4"
    elif [ "$in_box" -gt 0 ] && [ "$in_box" = "$in_cell" ]; then
        pass "$1 \"$2\" drawn in its box at $3,$4${caption_reference:+, as in $(basename "$caption_reference")}"
    else
        fail "$1 \"$2\": $in_box ink pixels in its box at $3,$4, $in_cell in its cell"
    fi
}

# The grid lines of the table, in frame pixels: rows between these tops...
row_lines=()
for y in "${layout_hline_y[@]}"; do row_lines+=("$(px "$y")"); done
# ...and columns between these lefts, the last column open to the lines' right end.
column_lines=()
for x in "${layout_vline_x[@]}"; do column_lines+=("$(px "$x")"); done
table_right=$(($(px "$layout_line_right") - 1))

# check_table_pixels PNG: the table in one screenshot of the whole window.
check_table_pixels() {
    local png=$1 row column
    check_line_pixel "Line1, top edge" 100 24 ink
    check_line_pixel "Line1 is one pixel" 100 25 paper
    check_line_pixel "Line3, header band" 100 50 ink
    check_line_pixel "Line28, bottom edge" 100 503 ink
    check_line_pixel "Line1's last pixel" 1271 24 ink
    check_line_pixel "no pixel past the right end" 1272 24 paper
    check_line_pixel "Line2, left edge" 16 300 ink
    check_line_pixel "Line9" 344 300 ink
    check_line_pixel "Line9's start" 344 500 ink
    check_line_pixel "Line9 stops short" 344 502 paper
    check_line_pixel "Line13" 1056 300 ink
    check_line_pixel "no closing right line" 1271 300 paper

    # Shape1 to Shape4 of the first, a middle and the last row.
    for row in 0 6 16; do
        for column in 0 1 2 3; do
            check_indicator "Shape$((column + 1))($row)" "$(px "${layout_indicator_lefts[column]}")" \
                "$(px "${layout_indicator_tops[row]}")"
        done
    done

    check_captions "$png"
}

# check_captions PNG: every caption of the table inside its label's box (at caption_scale).
check_captions() {
    local png=$1 column row
    # The header labels, each in the header band of its column.
    local header=("${layout_header_labels[@]}")
    for column in "${!header[@]}"; do
        local label
        read -ra label <<<"${header[column]}"
        local right=$table_right
        [ "$column" -eq 8 ] || right=$((column_lines[column + 1] - 1))
        check_caption "${label[0]}" "${label[1]}" "$(px "${label[2]}")" "$(px "${label[3]}")" \
            "$(px "${label[4]}")" "$(px "${label[5]}")" $((column_lines[column] + 1)) 25 "$right" 49
    done

    # The function captions in the first column, row by row.
    local captions=("${layout_function_captions[@]}")
    for row in "${!captions[@]}"; do
        local caption
        read -ra caption <<<"${captions[row]}"
        check_caption "Label2($row)" "${caption[0]}" "$(px 360)" "$(px "${caption[1]}")" \
            "$(px "${caption[2]}")" "$(px 210)" \
            17 $((row_lines[row + 1] + 1)) $((column_lines[1] - 1)) $((row_lines[row + 2] - 1))
    done
}
