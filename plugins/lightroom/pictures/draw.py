"""Draws the plug-in's pictures: draw.py PLUGIN_FOLDER LOGO.png OUTPUT_FOLDER"""
import base64
import html
import io
import pathlib
import re
import subprocess
import sys

from PIL import Image

ENGLISH = {
    "Intro/Title": "The plug-in is ready",
    "Intro/Select": "Select your RAW photos, then choose from",
    "Intro/Choose": "File › Plug-in Extras:",
    "Menu/Preview": "Preview and Process with Arvo Brisa 4",
    "Menu/Instant": "Process instantly with Arvo Brisa 4",
}


def draw(template, texts, target):
    svg = (pathlib.Path(__file__).parent / template).read_text("utf-8")
    svg = re.sub(r"\{(.+?)\}", lambda field: html.escape(texts[field[1]]), svg)
    png = subprocess.run(["rsvg-convert"], input=svg.encode(), stdout=subprocess.PIPE, check=True).stdout
    Image.open(io.BytesIO(png)).convert("RGB").save(target, quality=92, subsampling=0)


def main(plugin, logo, output):
    output.mkdir(parents=True, exist_ok=True)
    shared = {"logo": "data:image/png;base64," + base64.b64encode(logo.read_bytes()).decode()}
    draw("absent.svg", shared, output / "absentDlg_en.png")
    draw("intro.svg", shared | ENGLISH, output / "intro_en.jpg")
    for translation in plugin.glob("TranslatedStrings_*.txt"):
        texts = dict(re.findall(r'"\$\$\$/Brisa/(.+?)=(.*)"', translation.read_text("utf-8")))
        draw("intro.svg", shared | texts, output / texts["Intro/Picture"])


if __name__ == "__main__":
    main(*map(pathlib.Path, sys.argv[1:]))
