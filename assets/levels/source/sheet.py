#!/usr/bin/python3
"""Draws levels side by side with the game's sprites, as they stand before the deal."""
import argparse
import functools
import json
from pathlib import Path

from PIL import Image, ImageDraw

from level import HEIGHT, WIDTH
from pieces import COLOURS, FAMILIES, ROOT, size_of

LAYERS = ["Background", "Base", "Overlay", "Cover"]
TILES = ["#27356e", "#2e3e7e"]
DRAWBAR = 5001
KINDS = {key: (family, hp, keys == "tintedKeys") for family in FAMILIES.values() for keys in ("keys", "tintedKeys")
         for hp, key in enumerate(family.get(keys, []), 1)}


class Art:
    def __init__(self, folder):
        self.sprites = json.loads((folder / "index.json").read_text())["sprites"]
        self.page = functools.cache(lambda name: Image.open(folder / name).convert("RGBA"))

    def picture(self, name, size):
        x, y, width, height = self.sprites[name]["rect"]
        return self.page(self.sprites[name]["page"]).crop((x, y, x + width, y + height)).resize(size, Image.LANCZOS)


def draw(record, art, cell):
    board = Image.new("RGBA", ((WIDTH + 1) * cell, (HEIGHT + 1) * cell), "#10152e")
    pen = ImageDraw.Draw(board)
    # A drawbar's cell shows no tile, as in the game.
    bars = {y * WIDTH + x for item in record["LEVEL_OBJECTS"] if item["$4"] == DRAWBAR for x, y in [item["$3"]]}
    for index, flag in enumerate(record["GRID_SPOTS_PLAYABLE"]):
        if flag == "1" and index not in bars:
            left, top = index % WIDTH * cell, (index // WIDTH + 1) * cell
            pen.rectangle((left, top, left + cell - 1, top + cell - 1), TILES[index % 2])
    for item in sorted(record["LEVEL_OBJECTS"], key=lambda item: LAYERS.index(KINDS[item["$4"]][0].get("layer", "Base"))):
        family, hp, is_tinted = KINDS[item["$4"]]
        name = family["sprite"].replace("%", str(hp)) + (f"_{COLOURS[item['COLOR_CONSTRAINTS'][0]]}" if is_tinted else "")
        x, y = item["$3"]
        board.alpha_composite(art.picture(name, [side * cell for side in size_of(family)]), (x * cell, (y + 1) * cell))
    pen.text((2, 3), f"{record['FILENAME']}  par {record['ANALYSIS_DATA']['medianMovesUsed']}",
             "#ff9d66" if record["IS_CHALLENGE_LEVEL"] else "white")
    return board


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path)
    parser.add_argument("levels", nargs="+", type=int)
    parser.add_argument("--art", type=Path, default=ROOT / "build/release/share/lumara/art")
    parser.add_argument("--columns", type=int, default=10)
    parser.add_argument("--cell", type=int, default=20, help="pixels")
    arguments = parser.parse_args()
    art, columns = Art(arguments.art), arguments.columns
    paths = sorted(ROOT.glob("assets/levels/[0-9]*/*.json"))
    boards = [draw(json.loads(paths[number - 1].read_text()), art, arguments.cell) for number in arguments.levels]
    width, height = boards[0].size
    sheet = Image.new("RGB", (width * columns, height * -(-len(boards) // columns)), "#10152e")
    for index, board in enumerate(boards):
        sheet.paste(board, (index % columns * width, index // columns * height))
    sheet.save(arguments.output)


if __name__ == "__main__":
    main()
