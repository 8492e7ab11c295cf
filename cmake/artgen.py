#!/usr/bin/python3
"""Generates a gauge module's bitmap resources from its text description.

Usage: artgen.py ART_FILE OUT_DIR   (writes OUT_DIR/*.bmp and OUT_DIR/art.rc)

Each line of the description names one bitmap resource, or one per picture of an icon:

    <id> <width>x<height> <style> [<pictures>] ["label" ...]

id        resource id (decimal or 0x hex); an icon's picture k gets id + k
style     panel    dark panel face with its label
          needle   light pointer bar
          lamp     annunciator: picture 0 dim, the others bright, all carrying the label
          switch   one picture per position, each labelled by its own label
          overlay  lighting overlay (warm tint) with the label
          drum     digit drum strip 0-9 (then 0 again) from top to bottom
          tape     vertical scale tape with tick marks
          plain    flat face with the label
pictures  number of pictures (icons); default 1
Blank lines and lines starting with # are ignored.
"""
import os
import re
import shlex
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = ImageFont.load_default()

STYLES = {
    "panel": ((58, 62, 66), (210, 210, 200)),
    "needle": ((240, 240, 230), (20, 20, 20)),
    "lamp": ((70, 60, 30), (255, 200, 60)),
    "switch": ((40, 40, 44), (235, 235, 235)),
    "overlay": ((120, 90, 40), (255, 230, 170)),
    "drum": ((15, 15, 15), (240, 240, 240)),
    "tape": ((25, 25, 25), (230, 230, 230)),
    "plain": ((90, 90, 96), (250, 250, 250)),
}


def centred_text(draw, size, label, colour):
    if not label:
        return
    w, h = size
    box = draw.textbbox((0, 0), label, font=FONT)
    tw, th = box[2] - box[0], box[3] - box[1]
    draw.text(((w - tw) // 2, (h - th) // 2), label, fill=colour, font=FONT)


def picture(style, size, label, index, pictures):
    back, fore = STYLES[style]
    if style == "lamp" and index == 0:
        back, fore = (50, 46, 38), (120, 110, 90)  # dim picture
    img = Image.new("RGB", size, back)
    draw = ImageDraw.Draw(img)
    w, h = size
    if style in ("panel", "switch", "lamp", "plain", "overlay") and w > 2 and h > 2:
        draw.rectangle([0, 0, w - 1, h - 1], outline=fore)
    if style == "drum":
        step = max(1, h // 11)
        for d in range(11):
            draw.text((max(0, w // 2 - 3), d * step), str(d % 10), fill=fore, font=FONT)
        return img
    if style == "tape":
        for y in range(0, h, 10):
            draw.line([0, y, w // (2 if y % 50 else 1) - 1, y], fill=fore)
        return img
    centred_text(draw, size, label, fore)
    return img


def parse(line, lineno):
    parts = shlex.split(line)
    if len(parts) < 3:
        raise ValueError(f"line {lineno}: expected <id> <w>x<h> <style>")
    rid = int(parts[0], 0)
    m = re.fullmatch(r"(\d+)x(\d+)", parts[1])
    if not m:
        raise ValueError(f"line {lineno}: bad size {parts[1]!r}")
    size = (max(1, int(m.group(1))), max(1, int(m.group(2))))
    style = parts[2]
    if style not in STYLES:
        raise ValueError(f"line {lineno}: unknown style {style!r}")
    rest = parts[3:]
    pictures = 1
    if rest and rest[0].isdigit():
        pictures = int(rest[0])
        rest = rest[1:]
    return rid, size, style, pictures, rest


def main():
    art, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    rc_lines = []
    seen = set()
    with open(art, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            rid, size, style, pictures, labels = parse(line, lineno)
            for k in range(pictures):
                if rid + k in seen:
                    raise ValueError(f"line {lineno}: resource id {rid + k:#x} given twice")
                seen.add(rid + k)
                if style == "switch" and labels:
                    label = labels[k] if k < len(labels) else labels[-1]
                else:
                    label = labels[0] if labels else ""
                name = f"bmp_{rid + k:05x}.bmp"
                picture(style, size, label, k, pictures).save(os.path.join(out, name), "BMP")
                rc_lines.append(f'{rid + k} BITMAP "{name}"')
    tmp = os.path.join(out, "art.rc.tmp")
    with open(tmp, "w", encoding="ascii") as f:
        f.write("\n".join(rc_lines) + "\n")
    os.replace(tmp, os.path.join(out, "art.rc"))


if __name__ == "__main__":
    try:
        main()
    except ValueError as e:
        sys.exit(f"artgen: {sys.argv[1]}: {e}")
