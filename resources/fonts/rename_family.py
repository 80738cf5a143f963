"""Copies a TrueType font under a new family name: rename_family.py SOURCE FAMILY TARGET"""

import struct
import sys
from pathlib import Path

FAMILY, STYLE, UNIQUE_ID, FULL_NAME, POSTSCRIPT_NAME = 1, 2, 3, 4, 6
COPYRIGHT, LICENCE, LICENCE_URL = 0, 13, 14
WINDOWS_ENGLISH = (3, 1, 0x409)


def read_names(table):
    _, count, strings = struct.unpack_from(">3H", table)
    names = {}
    for index in range(count):
        *language, name_id, length, offset = struct.unpack_from(">6H", table, 6 + 12 * index)
        if tuple(language) == WINDOWS_ENGLISH:
            names[name_id] = table[strings + offset:][:length].decode("utf-16-be")
    return names


def name_table(names):
    records = strings = b""
    for name_id, text in sorted(names.items()):
        encoded = text.encode("utf-16-be")
        records += struct.pack(">6H", *WINDOWS_ENGLISH, name_id, len(encoded), len(strings))
        strings += encoded
    return struct.pack(">3H", 0, len(names), 6 + len(records)) + records + strings


def padded(data):
    return data + bytes(-len(data) % 4)


def renamed(font, family):
    (table_count,) = struct.unpack_from(">H", font, 4)
    entry = next(at for at in range(12, 12 + 16 * table_count, 16) if font[at:at + 4] == b"name")
    offset, length = struct.unpack_from(">2I", font, entry + 8)

    old = read_names(font[offset:offset + length])
    names = {name_id: old[name_id] for name_id in (COPYRIGHT, STYLE, LICENCE, LICENCE_URL) if name_id in old}
    names.update(dict.fromkeys((FAMILY, UNIQUE_ID, FULL_NAME, POSTSCRIPT_NAME), family))
    table = name_table(names)

    # The new table goes to the end, so that no other one moves.
    result = bytearray(padded(font))
    checksum = sum(word for (word,) in struct.iter_unpack(">I", padded(table))) % 2**32
    struct.pack_into(">3I", result, entry + 4, checksum, len(result), len(table))
    return result + padded(table)


if __name__ == "__main__":
    source, family, target = sys.argv[1:]
    Path(target).write_bytes(renamed(Path(source).read_bytes(), family))
