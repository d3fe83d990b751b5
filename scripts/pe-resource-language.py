#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Puts every resource of a PE file into one language, in place. NSIS makes an installer's
# dialogs, icons and manifest in English (1033) whatever language its pages speak, and looks
# its icons up in English while it builds, so the finished installer is changed here. Only the
# identifiers of the language entries change, so nothing moves in the file; an NSIS
# installer's checksum of itself is then made anew, after the old one is found to be right.
# Usage: pe-resource-language.py FILE LANGUAGE-ID
import struct
import sys
import zlib

import pefile

# NSIS's first header: flags, the signature 0xDEADBEEF and "NullsoftInst", the header's length
# and the length of everything from the first header on, the closing checksum included.
NSIS_SIGNATURE = struct.pack("<I", 0xDEADBEEF) + b"NullsoftInst"
NSIS_NO_CRC = 4
# NSIS looks for its first header at every 512 bytes and leaves the first 512 out of its
# checksum.
NSIS_BLOCK = 512


def set_language(data, language):
    pe = pefile.PE(data=bytes(data))
    changed = 0
    for resource_type in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for name in resource_type.directory.entries:
            languages = name.directory.entries
            # Two languages of one resource would end up with the same identifier.
            if len(languages) != 1:
                sys.exit(f"resource {resource_type.id}/{name.id} has {len(languages)} languages")
            languages[0].struct.Name = language
            changed += 1
    return bytearray(pe.write()), changed


def nsis_checksum_place(data):
    """The offset of an NSIS installer's checksum, or None where there is none."""
    for offset in range(0, len(data) - 28, NSIS_BLOCK):
        if data[offset + 4:offset + 20] == NSIS_SIGNATURE:
            flags, = struct.unpack_from("<I", data, offset)
            following, = struct.unpack_from("<I", data, offset + 24)
            return None if flags & NSIS_NO_CRC else offset + following - 4
    return None


def nsis_checksum(data, place):
    return zlib.crc32(data[NSIS_BLOCK:place]) & 0xFFFFFFFF


def main(path, language):
    with open(path, "rb") as file:
        data = bytearray(file.read())
    place = nsis_checksum_place(data)
    if place is not None and nsis_checksum(data, place) != struct.unpack_from("<I", data, place)[0]:
        sys.exit(f"{path}: the installer's checksum is not NSIS's as this script knows it")
    data, changed = set_language(data, language)
    if place is not None:
        struct.pack_into("<I", data, place, nsis_checksum(data, place))
    with open(path, "wb") as file:
        file.write(data)
    print(f"{path}: {changed} resources in language {language}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: pe-resource-language.py FILE LANGUAGE-ID")
    main(sys.argv[1], int(sys.argv[2], 0))
