"""Makes icons from the rows of an icon table: one drawing, in the colours of a style, once for each state."""

import re
import tomllib
from pathlib import Path

from palette import ResourceError

GRID = 16
SIZE = re.compile(r"(\d+)(?:x(\d+))?(?:/(\d+))?")
SVG = re.compile(r'<svg[^>]*viewBox="0 0 (\d+ \d+)"[^>]*>(.*)</svg>', re.DOTALL)
USE = re.compile(r'<use href="([\w/-]+)\.svg"/>')


def stroke_pixels(glyph_size):
    """Glyphs that appear side by side have one stroke; only tiny and huge ones would clog or fade with it."""
    return 1.25 if glyph_size < 14 else max(1.5, glyph_size / GRID)


def glyph(body, width, height, size, ink):
    scale = size / GRID
    return (
        f'<g transform="translate({(width - size) / 2:g} {(height - size) / 2:g}) scale({scale:g})" fill="none" '
        f'stroke="{ink}" stroke-width="{stroke_pixels(size) / scale:.4g}" stroke-linecap="round" '
        f'stroke-linejoin="round">{body.replace("currentColor", ink)}</g>'
    )


def plate(look, width, height):
    if "plate" not in look and "edge" not in look:
        return ""
    inset = look.get("inset", 0) + (0.5 if "edge" in look else 0)
    radius = min(look.get("radius", height), height / 2 - inset)
    return (
        f'<rect x="{inset:g}" y="{inset:g}" width="{width - 2 * inset:g}" height="{height - 2 * inset:g}" '
        f'rx="{radius:g}" fill="{look.get("plate", "none")}" fill-opacity="{look.get("opacity", 1):g}" '
        f'stroke="{look.get("edge", "none")}"/>'
    )


class IconMaker:
    def __init__(self, drawings):
        self.drawings = drawings
        self.styles = tomllib.loads((drawings / "styles.toml").read_text("utf-8"))

    def table(self, path):
        """Yields (file name relative to the table, SVG text) for every file that the table lists."""
        folder = Path()
        for number, line in enumerate(path.read_text("utf-8").splitlines(), 1):
            words = line.partition("#")[0].split()
            if len(words) == 1 and words[0].startswith("["):
                folder = Path(words[0].strip("[]"))
            elif words:
                try:
                    drawing, size, style, *files = words
                    for file in files:
                        state, _, name = file.rpartition("=")
                        yield folder / name, self.icon(drawing, size, self.look(style, state))
                except (OSError, KeyError, ValueError) as error:
                    raise ResourceError(f"{path}:{number}: {error!r}") from error

    def look(self, style, state):
        """A style is a name in styles.toml, a bare @colour, or "-" for a picture that has its own colours."""
        if style == "-":
            return None
        rules = {"ink": style} if style.startswith("@") else self.styles[style]
        return rules | rules[state] if state else rules

    def drawing(self, name):
        """Returns its view box and its content, with the other drawings that it uses written out."""
        source = SVG.search((self.drawings / f"{name}.svg").read_text("utf-8"))
        if not source:
            raise ValueError(f"{name}.svg has no viewBox")
        return source[1], USE.sub(lambda use: self.drawing(use[1])[1], source[2])

    def icon(self, drawing, size, look):
        box, content = self.drawing(drawing)
        measures = SIZE.fullmatch(size)
        if not measures:
            raise ValueError(f"{size} is not a size like 24, 24x12 or 24/16")
        width = int(measures[1])
        height = int(measures[2] or width)
        if look is not None:
            glyph_size = int(measures[3] or min(width, height))
            box = f"{width} {height}"
            content = plate(look, width, height) + glyph(content, width, height, glyph_size, look["ink"])
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {box}">'
            f"{content}</svg>\n"
        )
