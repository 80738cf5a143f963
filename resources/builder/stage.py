"""Lays out the files that get compiled into the programs, and lists them in a Qt resource collection.

usage: stage.py SOURCE_FOLDER STAGING_FOLDER QRC_FILE SVG_RASTERISER
"""

import shutil
import subprocess
import sys
from pathlib import Path
from xml.sax.saxutils import escape, quoteattr

from icons import IconMaker
from palette import Palette, ResourceError

NOT_SHIPPED = {"builder", "drawings"}


def shipped_files(source):
    for folder in sorted(path for path in source.iterdir() if path.is_dir()):
        if folder.name not in NOT_SHIPPED and not (folder / "CMakeLists.txt").exists():
            yield from sorted(path for path in folder.rglob("*") if path.is_file() and not path.name.startswith("."))


def rasterise(svg, rasteriser):
    return subprocess.run([rasteriser, "--format=png"], input=svg, stdout=subprocess.PIPE, check=True).stdout


def make_resources(source, rasteriser):
    """Returns the content of every resource by its path."""
    palette = Palette(source / "palette.txt")
    icons = IconMaker(source / "drawings")
    resources = {}

    def add(name, content):
        if name in resources:
            raise ResourceError(f"{name} is made twice")
        resources[name] = content

    def coloured(path):
        return palette.apply(path.read_text("utf-8"), path).encode()

    for path in shipped_files(source):
        name = path.relative_to(source)
        if name.parent.parent == Path("qss"):
            sheet = name.parent.with_suffix(".qss")
            resources[sheet] = resources.get(sheet, b"") + coloured(path) + b"\n"
        elif path.suffix == ".icons":
            for icon, text in icons.table(path):
                svg = palette.apply(text, f"{path}: {icon}").encode()
                add(name.parent / icon, rasterise(svg, rasteriser) if icon.suffix == ".png" else svg)
        else:
            add(name, coloured(path) if path.suffix == ".svg" else path.read_bytes())
    return resources


def stage(resources, staging, qrc):
    shutil.rmtree(staging, ignore_errors=True)
    entries = ""
    for name, content in resources.items():
        file = staging / name
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(content)
        entries += f"<file alias={quoteattr(str(name))}>{escape(str(file))}</file>\n"
    qrc.write_text(f"<RCC><qresource>\n{entries}</qresource></RCC>\n", "utf-8")


def main(source, staging, qrc, rasteriser):
    try:
        stage(make_resources(Path(source), rasteriser), Path(staging), Path(qrc))
    except ResourceError as error:
        sys.exit(f"error: {error}")


if __name__ == "__main__":
    main(*sys.argv[1:])
