"""Reads the hand-made levels of designs.yaml."""
import functools
import random
from pathlib import Path

import yaml

from level import WIDTH, Level
from pieces import COLOURS, Piece, gem

SYMBOLS = {**{name[0]: [gem(colour)] for colour, name in enumerate(COLOURS)},
           ".": [], "f": [Piece("Flyer")], "=": [Piece("Horizontal Arrow")], "!": [Piece("Vertical Arrow")],
           "o": [Piece("Bomb")], "@": [Piece("Rainbow")]}
# On these the drawn gems hold the one swap that the lesson is about.
OPENING_LESSONS = {"Match", "Arrow", "Bomb", "Flyer", "Rainbow"}

_FILE = yaml.safe_load(Path(__file__).with_name("designs.yaml").read_text())
DESIGNS, ALTERNATES = _FILE["levels"], _FILE["alternates"]


def read(design, colours):
    rows = [row if len(row) == WIDTH else row + row[-2::-1] for row in design["board"].split()]
    if any(len(row) != WIDTH for row in rows):
        raise ValueError(f"A row has {WIDTH} cells, or the left {WIDTH // 2 + 1}: {design['board']}")
    legend = SYMBOLS | {letter: [Piece.parse(name) for name in stack.split("+")]
                        for letter, stack in zip("ABCDEFGH", design.get("pieces", []))}
    drawn = {(x, y): symbol for y, row in enumerate(rows) for x, symbol in enumerate(row) if symbol != "-"}
    level = Level(set(drawn), colours, design.get("teaches", "None"))
    for (x, y), symbol in drawn.items():
        for piece in legend[symbol]:
            # A large piece is drawn on all of its cells.
            if not level.at((x, y), piece.layer):
                level.place(piece, x, y)
    level.wanted = {gem(COLOURS.index(name)) if name in COLOURS else Piece(name): count
                    for name, count in design.get("collect", {}).items()}
    for name, count in design.get("feed", {}).items():
        level.feed = Piece(name)
        level.feed_columns = tuple(sorted({x for x, _ in level.cells}))
        level.wanted[level.feed] = count
    if level.lesson in OPENING_LESSONS:
        _deal_quietly(level)
    return level


# The first level on which the hopper brings something to collect.
FIRST_FEED = min(number for number, design in DESIGNS.items() if "feed" in design)


@functools.cache
def pieces_met_by(number):
    """The pieces of the designs up to a level, each with the level that first has it."""
    met = {}
    for design_number in sorted(n for n in DESIGNS if n <= number):
        for stack in DESIGNS[design_number].get("pieces", []):
            for piece in map(Piece.parse, stack.split("+")):
                met.setdefault(Piece(piece.name, tint=None if piece.tint is None else 0), design_number)
    return met


def _deal_quietly(level):
    """Fills the board with gems that offer no special, so that the hint points at the drawn swap."""
    drawn = {(x, y): piece.key for piece, x, y in level.placed if piece.name.endswith("Gem")}
    empty = sorted(cell for cell in level.cells if not level.at(cell))
    rng = random.Random(level.lesson)
    expected = _special_swaps(drawn)
    gems = dict(drawn)
    while waiting := [cell for cell in empty if cell not in gems]:
        cell = waiting[0]
        for gems[cell] in rng.sample(range(int(level.colours)), int(level.colours)):
            if not _matched(gems, cell) and _special_swaps(gems) == expected:
                break
        else:
            # A dead end: take back the gems around it.
            gems = {other: colour for other, colour in gems.items()
                    if other in drawn or max(abs(other[0] - cell[0]), abs(other[1] - cell[1])) > 2}
    for cell in empty:
        level.place(gem(gems[cell]), *cell)


def _special_swaps(gems):
    """Each swap that matches more than three, with the cells that it matches."""
    swaps = {}
    for x, y in gems:
        for other in ((x + 1, y), (x, y + 1)):
            if other in gems:
                swapped = {**gems, (x, y): gems[other], other: gems[x, y]}
                for cell in ((x, y), other):
                    if len(match := _matched(swapped, cell)) > 3:
                        swaps[(x, y), other, cell] = match
    return swaps


def _matched(gems, cell):
    """The cells of the lines and squares through a cell."""
    x, y = cell
    shapes = [[(x + start + i, y) for i in range(3)] for start in (-2, -1, 0)]
    shapes += [[(x, y + start + i) for i in range(3)] for start in (-2, -1, 0)]
    shapes += [[cell, (x + i, y), (x, y + j), (x + i, y + j)] for i in (-1, 1) for j in (-1, 1)]
    return {part for shape in shapes if all(gems.get(other) == gems[cell] for other in shape) for part in shape}
