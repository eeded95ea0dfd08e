"""A level in the making, and the record that the game reads."""
from collections import Counter
from dataclasses import dataclass, field

from pieces import LESSONS, Piece

WIDTH, HEIGHT = 9, 11
MAX_GOALS = 4
# The guide stands in the rows below these.
LESSON_HEIGHT = 8
# Purple can be rare, so no obstacle asks for it.
COMMON_COLOURS = 4
GATE_COLOURS = [0, 3, 1, 2]
RAIN_WEIGHT = 0.2
# Of an object that only the hopper brings, against a weight of one for each colour of gem.
FEED_WEIGHT = 0.3


@dataclass
class Level:
    """Rows count from the level's own top; the record centres it in the grid."""
    cells: set
    colours: float = 4
    lesson: str = "None"
    placed: list = field(default_factory=list)
    # Goals other than the obstacles on the board: piece -> count.
    wanted: dict = field(default_factory=dict)
    # A special that now and then falls into the middle column.
    rain: Piece | None = None
    # An object that the hopper brings into these columns, now and then. Give it a goal in `wanted`.
    feed: Piece | None = None
    feed_columns: tuple = ()
    _taken: dict = field(default_factory=dict)

    @property
    def height(self):
        return max(y for _, y in self.cells) + 1

    def at(self, cell, layer="Base"):
        return self._taken.get((cell, layer))

    def fits(self, piece, x, y):
        return all(cell in self.cells and not self.at(cell, piece.layer) for cell in piece.cells(x, y))

    def place(self, piece, x, y):
        if not self.fits(piece, x, y):
            raise ValueError(f"{piece.name} does not fit at column {x}, row {y}")
        self.placed.append((piece, x, y))
        self._taken.update({(cell, piece.layer): piece for cell in piece.cells(x, y)})

    def is_locked(self, cell):
        return any(piece and piece.is_locked for piece in (self.at(cell, layer) for layer in ("Base", "Overlay", "Cover")))

    def dealt_cells(self):
        """The cells that gems reach by falling and sliding before anything is broken."""
        reached = set()
        is_fed = [True] * WIDTH
        for x, y in sorted(self.cells, key=lambda cell: cell[::-1]):
            is_fed[x] = not self.is_locked((x, y)) and (is_fed[x] or bool({(x - 1, y - 1), (x + 1, y - 1)} & reached))
            if is_fed[x]:
                reached.add((x, y))
        return reached

    def goals(self):
        counts = Counter()
        for piece, _, _ in self.placed:
            if piece.goal:
                counts[piece.goal[0]] += piece.goal[1]
        return {**counts, **{piece.key: count for piece, count in self.wanted.items()}}

    def record(self):
        top = (LESSON_HEIGHT - self.height + 1) // 2 if self.lesson != "None" else (HEIGHT - self.height) // 2
        if top < 0 or self.lesson != "None" and self.height > LESSON_HEIGHT or not 1 <= len(self.goals()) <= MAX_GOALS:
            raise ValueError("The level is too tall, or has no goal or too many")
        gate_colours = iter(GATE_COLOURS)
        record = {
            "WIDTH": WIDTH,
            "HEIGHT": HEIGHT,
            "GRID_SPOTS_PLAYABLE": "".join("01"[(x, y - top) in self.cells] for y in range(HEIGHT) for x in range(WIDTH)),
            "LEVEL_OBJECTS": [{"$3": [x, y + top], "$4": piece.key, **_details(piece, x, y, gate_colours)}
                              for piece, x, y in self.placed],
            "LEVEL_OBJECTIVES": [_goal(key, count) for key, count in self.goals().items()],
            "GEM_COLOR_DISTRIBUTION": self.colours,
            "INSTRUCTION_PROMPT_TYPE": LESSONS[self.lesson],
        }
        if self.rain or self.feed:
            columns = [{"HOPPER_SPAWN_DEFAULT_GEMS": True, "HOPPER_COLUMN_ENTRIES": []} for _ in range(WIDTH)]
            if self.rain:
                columns[WIDTH // 2]["HOPPER_COLUMN_ENTRIES"].append(_entry(self.rain, RAIN_WEIGHT))
            for x in self.feed_columns:
                columns[x]["HOPPER_COLUMN_ENTRIES"].append(_entry(self.feed, FEED_WEIGHT))
            record["HOPPER"] = {"HOPPER_COLUMNS": columns}
        return record


def _entry(piece, weight):
    return {"HOPPER_COLUMN_ENTRY_KEY": piece.key, "HOPPER_COLUMN_ENTRY_WEIGHT": weight}


def _goal(key, count):
    return {"OBJECT_TO_CLEAR_DEFINITION_KEY": key, "NUM_CLEARS_REQUIRED": count}


def _details(piece, x, y, gate_colours):
    """Settles what the game would otherwise draw at random, so that both halves of a board look alike."""
    details = {}
    first_colour = min(x, WIDTH - x - piece.size[0]) + y
    if piece.tint is not None:
        details["COLOR_CONSTRAINTS"] = [piece.tint]
    elif piece.name.endswith("Chest"):
        count = piece.keys.index(piece.key) + 1
        details["COLOR_CONSTRAINTS"] = [(first_colour + i) % COMMON_COLOURS for i in range(count)]
    if piece.name == "Closed Card Box":
        details["ON_DESTROYED_REPLACE_WITH_OBJECT_UNIQUE_KEY"] = Piece("Card Box", piece.strength, piece.tint).key
    if piece.name == "Castle Gate":
        details["SUB_GOAL_KEY"] = _goal(next(gate_colours), 10 * piece.strength)
    return details
