"""The named colours. Run with the palette file, it prints them as a C++ header."""

import re
import sys
from pathlib import Path


class ResourceError(Exception):
    """A mistake in a resource file; the message says where."""


class Palette:
    def __init__(self, path):
        self.colours = dict(re.findall(r"^(\w+)\s+(#[0-9a-f]{6})\b", Path(path).read_text("utf-8"), re.MULTILINE))

    def apply(self, text, origin):
        """Replaces every @name in the text by its colour."""

        def colour(match):
            if match[1] not in self.colours:
                raise ResourceError(f"{origin}: the palette has no colour {match[0]}")
            return self.colours[match[1]]

        return re.sub(r"(?<!\w)@([A-Za-z]\w*)", colour, text)

    def header(self):
        constants = "".join(
            f"inline constexpr QColor {name}{{0x{colour[1:3]}, 0x{colour[3:5]}, 0x{colour[5:]}}};\n"
            for name, colour in self.colours.items()
        )
        return f"// Made from palette.txt.\n#pragma once\n\n#include <QColor>\n\nnamespace Palette {{\n{constants}}}\n"


if __name__ == "__main__":
    print(Palette(sys.argv[1]).header(), end="")
