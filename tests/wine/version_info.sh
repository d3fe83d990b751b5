# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sourced by the resource test. version_info FILE: the version resource in FILE (its raw data,
# as wrestool extracts it), walked as Windows reads it, one line per value:
#   FILEVERSION 1,0,0,0 and PRODUCTVERSION ... from the fixed part,
#   PATH/KEY VALUE for every string (UTF-8) and binary value (16-bit words, hexadecimal),
# where PATH is the keys of the blocks above it, e.g. StringFileInfo/080404B0/FileVersion 1.00.
version_info() {
    local hex
    hex=$(od -An -v -tx1 "$1" | tr -d ' \n')
    version_block "$hex" 0 ""
}

# The little-endian 16-bit word at byte OFFSET of HEX.
version_word() { echo $((16#${1:$(($2 * 2 + 2)):2}${1:$(($2 * 2)):2})); }

# Bytes of HEX from OFFSET, LENGTH long, as they are.
version_bytes() { printf '%b' "$(sed 's/../\\x&/g' <<<"${1:$(($2 * 2)):$(($3 * 2))}")"; }

# version_block HEX OFFSET PATH: one block (length, value length, type, key, value, children).
version_block() {
    local hex=$1 at=$2 path=$3
    local length value_length type key="" cursor end
    length=$(version_word "$hex" "$at")
    value_length=$(version_word "$hex" $((at + 2)))
    type=$(version_word "$hex" $((at + 4)))
    end=$((at + length))
    cursor=$((at + 6))
    while [ "$(version_word "$hex" "$cursor")" -ne 0 ]; do
        key+=$(printf "\\x$(printf %02x "$(version_word "$hex" "$cursor")")")
        cursor=$((cursor + 2))
    done
    cursor=$((((cursor + 2) + 3) / 4 * 4))
    local value_bytes=$value_length
    [ "$type" -eq 1 ] && value_bytes=$((value_length * 2))
    if [ "$key" = VS_VERSION_INFO ]; then
        version_fixed "$hex" "$cursor"
    elif [ "$value_bytes" -gt 0 ] && [ "$type" -eq 1 ]; then
        echo "$path$key $(version_bytes "$hex" "$cursor" "$value_bytes" |
            iconv -f UTF-16LE -t UTF-8 | tr -d '\0')"
    elif [ "$value_bytes" -gt 0 ]; then
        local words="" i
        for ((i = 0; i < value_bytes; i += 2)); do
            words+=$(printf ' 0x%04X' "$(version_word "$hex" $((cursor + i)))")
        done
        echo "$path$key$words"
    fi
    cursor=$((((cursor + value_bytes) + 3) / 4 * 4))
    [ "$key" = VS_VERSION_INFO ] && key="" || key="$key/"
    while [ "$cursor" -lt "$end" ]; do
        version_block "$hex" "$cursor" "$path$key"
        cursor=$((((cursor + $(version_word "$hex" "$cursor")) + 3) / 4 * 4))
    done
}

# The fixed part: its signature, then the file and product versions as four numbers each.
version_fixed() {
    local hex=$1 at=$2
    [ "$(version_word "$1" $((at + 2)))$(version_word "$1" "$at")" = "$((0xFEEF))$((0x04BD))" ] ||
        { echo "no fixed version information"; return; }
    local name offset
    for name in FILEVERSION:8 PRODUCTVERSION:16; do
        offset=$((at + ${name#*:}))
        echo "${name%:*} $(version_word "$hex" $((offset + 2))),$(version_word "$hex" "$offset"),$(
            version_word "$hex" $((offset + 6))),$(version_word "$hex" $((offset + 4)))"
    done
}
