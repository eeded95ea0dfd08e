#!/usr/bin/python3
"""Checks the built pieces: check.py ART_DIR fails if a board piece is cut off by the edge of its sprite.

Pieces stand within their cells, so the outermost pixels of each may hold at most a soft shadow.
"""
import json
import sys
from pathlib import Path

from PIL import Image

SHEET = "pieces/"
SHADOW_ALPHA = 160  # Shadows and glows fade out below this; a drawing's own edge is opaque.
STRAY_PIXELS = 2  # Antialiasing may let a corner touch.


def cut_off(art_dir):
    """The pieces whose drawing reaches the edge of their sprite, with the number of such edge pixels."""
    sprites = json.loads((art_dir / "index.json").read_text())["sprites"]
    pages, found = {}, {}
    for name, entry in sorted(sprites.items()):
        if not name.startswith(SHEET):
            continue
        if entry["page"] not in pages:
            pages[entry["page"]] = Image.open(art_dir / entry["page"]).getchannel("A")
        x, y, width, height = entry["rect"]
        alpha = pages[entry["page"]].crop((x, y, x + width, y + height)).load()
        edge = [alpha[i, j] for i in range(width) for j in (0, height - 1)]
        edge += [alpha[i, j] for j in range(height) for i in (0, width - 1)]
        if (count := sum(value > SHADOW_ALPHA for value in edge)) > STRAY_PIXELS:
            found[name] = count
    return found


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    if found := cut_off(Path(sys.argv[1])):
        sys.exit("\n".join(f"{name}: {count} pixels of its edge are drawn on" for name, count in found.items()))
    print("No piece is cut off")
