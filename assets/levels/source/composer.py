"""Composes the levels that nobody drew: a mirrored shape, a cast of obstacles in patterns, and goals."""
import random

from designs import FIRST_FEED, pieces_met_by
from level import COMMON_COLOURS, MAX_GOALS, WIDTH, Level
from pieces import FAMILIES, Piece, gem

MIDDLE = WIDTH // 2

# Rows cut from the top or the bottom of each column, from the middle outwards.
EDGES = ["00000", "00001", "00001", "00012", "00012", "00123", "10001", "21001", "11000", "10000", "00011", "00022",
         "01010", "10012", "00100", "21000", "00112"]
# Cells left out, by distance from the middle column (d) and the middle row (m).
HOLES = [lambda d, m: False] * 7 + [
    lambda d, m: d == 4 and m < 1,
    lambda d, m: d == 4 and m < 2,
    lambda d, m: d - m > 2,
    lambda d, m: d == 0 and m < 1,
    lambda d, m: d == 0 and m < 2,
    lambda d, m: d + m < 2,
    lambda d, m: d == 2 and m < 1,
    lambda d, m: d == 2 and 1 < m <= 2,
    lambda d, m: d < 2 and m < 1,
    lambda d, m: d == 4,
]

# How deep a cell lies in a pattern (0 or less: outside), by d, m, the row from the bottom (u) and a size of 0 to 2 (k).
HEAPS = [
    lambda d, m, u, k: 3 + k - u,                                      # floor
    lambda d, m, u, k: 5 + k - u - d,                                  # hill
    lambda d, m, u, k: 1 + k + d - u,                                  # valley
    lambda d, m, u, k: 4 + k - u - abs(d - 2),                         # twin peaks
    lambda d, m, u, k: 2 + k + abs(d - 2) - u,                         # crown
    lambda d, m, u, k: 2 + k + 2 * (d % 2) - u,                        # battlements
    lambda d, m, u, k: (d - 2) * (u < 5 + 2 * k),                      # towers
    lambda d, m, u, k: max(d - 3 + (u < 3 + k), 2 - u) * (u < 8),      # cup
    lambda d, m, u, k: max(2 - d if u < 5 + k else 0, 2 - u),          # monument
    lambda d, m, u, k: 3 + (k > 0) - d - m,                            # diamond
    lambda d, m, u, k: 3 - max(d, m + (k == 0)),                       # keep
    lambda d, m, u, k: d + m - 5 + (k > 0),                            # corners
    lambda d, m, u, k: d - m - (k < 2),                                # wings
]
LATTICES = [
    lambda d, m, u, k: ((d + u) % 2 == 0) * (4 + k - u),               # chequers
    lambda d, m, u, k: (d % 2 == k % 2) * (5 - u),                     # pillars
    lambda d, m, u, k: 2.5 <= d + m <= 3 + (k == 2),                   # ring
    lambda d, m, u, k: (abs(d - m) < 1) * (3 + k - d),                 # saltire
    lambda d, m, u, k: u - d in (k - 1, k + 2) and u < 7,              # chevrons
    lambda d, m, u, k: u + d in (3 + k, 6),                            # arches
    lambda d, m, u, k: u in (k, k + 3) and d != 2,                     # shelves
    lambda d, m, u, k: (d == 4) * (u < 6 + k) + (u == 0),              # rim
]
CARPETS = HEAPS + [
    lambda d, m, u, k: 5 + k - d - m,                                  # large diamond
    lambda d, m, u, k: max(d, m) - 2 + (k > 0),                        # frame
    lambda d, m, u, k: 2 - min(d, m),                                  # cross
    lambda d, m, u, k: 2 - abs(d - m),                                 # broad saltire
    lambda d, m, u, k: 1 + (d + u) % 2 if u < 6 + k else 0,            # tiles
    lambda d, m, u, k: (u + d) % 3,                                    # waves
]
# Single pieces stand where these columns (d) and rows (u) cross.
SPOT_COLUMNS = [(0, 2, 4), (1, 3), (0, 3), (2,), (0, 2), (1, 4), (2, 4)]
SPOT_ROWS = [(0,), (1,), (2,), (4,), (0, 2), (1, 3), (1, 4), (0, 3)]

# The part that each obstacle can play. A level has one lead, and the others join it.
GRASS = ["Grass"]
BULK = ["Box", "Bottle", "Cover", "Bad Box", "Mystery Box"]
SCATTERED = ["Vine", "Wall", "Chest", "Closed Card Box", "Open Iron Chest", "Closed Iron Chest", "Flyer Cover",
             "Dragon Egg"]
LARGE = ["Large Box", "Large Bottle", "Large Cover", "Large Wall", "Large Chest", "Large Geode", "Tall Bar",
         "Wide Bar", "Tall Vine"]
SPOTTED = ["Arrow Bottle", "Bomb Bottle", "Flyer Bottle", "Rainbow Bottle", "Arrow Wall", "Crystal Ball", "Bomb Box",
           "Arrow Stone", "Arrow Amber", "Bomb Amber", "Flyer Amber", "Good Box", "Mini Card Pack",
           "Spawning Machine 1"]
COINS = [name for name in FAMILIES if name.endswith("Coin")]
# Earlier ones are placed first, and later ones fill in around them.
CAST = ["Lock", "Castle Gate"] + COINS + LARGE + SPOTTED + SCATTERED + BULK + GRASS
LEADS = GRASS + BULK + SCATTERED + LARGE
WEIGHTS = {"Grass": 9, "Box": 7, "Bottle": 4, "Cover": 3, "Vine": 3, "Coin": 3, "Lock": 3, "Castle Gate": 2, "Wall": 2,
           "Spawning Machine 1": 0.2}
# Each would stand in the way of another for good.
RIVALS = {"Lock", "Mini Card Pack", "Spawning Machine 1", *COINS}
# Every hit on these takes a special or one colour.
STUBBORN = {"Wall", "Large Wall", "Arrow Wall", "Chest"}
PERMANENT = {"Lock", "Key", "Mini Card Pack", "Spawning Machine 1", "Drawbar"}
# How often a cast without grass gets some.
GRASS_SHARE = 0.45
# Drawbars lie across these columns (d), in one row.
SHELVES = [(1,), (2,), (3,), (1, 3), (0, 2), (2, 3), (2, 4)]
SHELF_SHARE = 0.2
# How often the hopper brings coins to collect, once players have met that.
FEED_SHARE = 0.3
FEED_COLUMNS = [(0,), (1,), (0, 2), (1, 3), (2, 4), (0, 1, 2, 3, 4)]

# A new obstacle stars in this many levels after its lesson.
PRACTICE_LEVELS = 3
MIN_COLUMN_CELLS = 4
MIN_DEALT_CELLS = 30
MAX_EMPTY_CELLS = 10


def compose(number, attempt, colours, toughness):
    """The same number and attempt give the same layout at any toughness (0 to 2). None when it is not worth playing."""
    composer = _Composer(number, random.Random(f"{number}/{attempt}"), colours, toughness)
    return composer.level if composer.compose() else None


class _Composer:
    def __init__(self, number, rng, colours, toughness):
        self.number, self.rng, self.toughness = number, rng, toughness
        self.met = pieces_met_by(number)
        self.height = rng.choice([8, 9, 9, 9, 10, 10, 11])
        self.level = Level(self.shape(), colours)

    def measures(self, x, y):
        return abs(x - MIDDLE), abs(y - (self.height - 1) / 2), self.height - 1 - y

    def shape(self):
        top, bottom, is_hole = self.rng.choice(EDGES), self.rng.choice(EDGES), self.rng.choice(HOLES)
        if self.rng.random() < 0.35:
            bottom = top

        def is_cell(x, y):
            d, m, u = self.measures(x, y)
            return y >= int(top[d]) and u >= int(bottom[d]) and not is_hole(d, m)

        return {(x, y) for x in range(WIDTH) for y in range(self.height) if is_cell(x, y)}

    def compose(self):
        if any(len(self.column(x)) < MIN_COLUMN_CELLS for x in range(1, MIDDLE + 1)):
            return False
        self.add_shelf()
        for piece in self.cast():
            before = len(self.level.placed)
            if self.arrange(piece) > len(self.level.placed) - before:
                return False
        self.add_extras()
        return self.is_inviting()

    def cast(self):
        known = [piece for piece in self.met if piece.name in CAST]

        def draw(pieces):
            weights = [WEIGHTS.get(piece.name, 1) if piece.tint is None else 0.7 for piece in pieces]
            return self.rng.choices(pieces, weights)[0]

        cast = [piece for piece in known if self.number - self.met[piece] <= PRACTICE_LEVELS][-1:]
        size = self.rng.choice([2, 2, 3, 3, 3] if self.number < 150 else [2, 3, 3, 3, 4])
        if self.is_feed_new():
            # Room for the coins' goal, and no coins on the board.
            known, size = [piece for piece in known if piece.name not in COINS], min(size, MAX_GOALS - 1)
        while len(cast) < size:
            has_lead = any(piece.name in LEADS for piece in cast)
            cast.append(draw([piece for piece in known
                              if (has_lead or piece.name in LEADS) and not any(_clash(piece, other) for other in cast)]))
        grass = Piece("Grass")
        if grass in self.met and len(cast) < MAX_GOALS and self.rng.random() < GRASS_SHARE and not any(
                _clash(grass, other) or other.name in GRASS for other in cast):
            cast.append(grass)
        return sorted(cast, key=lambda piece: CAST.index(piece.name))

    def arrange(self, piece):
        """Places one obstacle of the cast, and answers how many of it make a pattern."""
        self.palette = self.rng.sample(range(COMMON_COLOURS), self.rng.choice([1, 2, 2, 3]))
        name = piece.name
        if name == "Lock":
            return self.locks()
        if name == "Castle Gate":
            return self.gates()
        if name in COINS:
            return self.coins(piece)
        if name in LARGE:
            return self.blocks(piece)
        if name in SPOTTED:
            return self.spots(piece)
        if name in SCATTERED or piece.tint is not None:
            return self.pattern(piece, LATTICES, 6)
        return self.pattern(piece, CARPETS if name in GRASS else HEAPS, 14)

    def dressed(self, piece, is_deep, band):
        """The piece with the strength and the tint that its place calls for."""
        extra = self.toughness + is_deep
        if piece.tint is not None or piece.name in STUBBORN:
            extra //= 2
        elif piece.name in LARGE or piece.name == "Closed Card Box":
            extra += 1
        tint = None if piece.tint is None else self.palette[band % len(self.palette)]
        return Piece(piece.name, 1 + extra, tint)

    def may_place(self, piece, x, y):
        level = self.level

        def suits(cell):
            base = level.at(cell)
            if piece.layer == "Base":
                return not level.at(cell, "Overlay")
            if piece.layer == "Background":
                return not base or base.name not in PERMANENT
            if level.at(cell, "Overlay") or level.at(cell, "Cover"):
                return False
            return not base or piece.layer == "Cover" and base.name not in RIVALS | PERMANENT and base.size == (1, 1)

        return level.fits(piece, x, y) and all(map(suits, piece.cells(x, y)))

    def place_pair(self, piece, x, y):
        columns = sorted({x, WIDTH - x - piece.size[0]})
        if not all(self.may_place(piece, column, y) for column in columns):
            return False
        for column in columns:
            self.level.place(piece, column, y)
        return True

    def pattern(self, piece, patterns, least):
        depth_at, size = self.rng.choice(patterns), self.rng.randrange(3)
        for x, y in sorted(self.level.cells):
            d, m, u = self.measures(x, y)
            if x <= MIDDLE and (depth := depth_at(d, m, u, size)) > 0:
                self.place_pair(self.dressed(piece, depth >= 2, d), x, y)
        return least

    def spots(self, piece):
        columns, rows = self.rng.choice(SPOT_COLUMNS), self.rng.choice(SPOT_ROWS)
        if piece.name in PERMANENT or "54" in (piece.family.get("spawns"), piece.family.get("replacedBy")):
            rows = rows[:1]
        for d in columns:
            for u in rows:
                self.place_pair(self.dressed(piece, u == 0, d), MIDDLE - d, self.height - 1 - u)
        if piece.name == "Mini Card Pack":
            packs = sum(placed.name == piece.name for placed, _, _ in self.level.placed)
            self.level.wanted[piece] = 5 * packs * (2 + self.toughness)
        return 3

    def blocks(self, piece):
        width, height = piece.size
        # The columns of each course, from the bottom up.
        courses = self.rng.choice([[(0, 2)], [(0, 2), (0,)], [(0, 2), (2,)], [(0, 2), (1,)], [(2,), (0,)], [(1,), (1,)],
                                   [(0,), (0,), (0,)], [(0,), (2,), (0,)], [(2,), (2,)], [(0, 2), (0, 2)]]
                                  if width == 2 else
                                  [[(0, 2, 4), (1, 3)], [(0, 1, 2, 3, 4)], [(1, 3), (1, 3)], [(0, 1, 4), (0, 4), (0,)],
                                   [(2, 3, 4), (3, 4)], [(0, 1, 2, 3, 4), (0, 2, 4)]])
        y = self.height - height - self.rng.choice([0, 0, 1, 2])
        step = self.rng.choice([1, 2]) if height == 1 else height
        for course, columns in enumerate(courses):
            for x in columns:
                self.place_pair(self.dressed(piece, course == 0, course + x // 2), x, y - course * step)
        return 4

    def column(self, x):
        return sorted(y for column, y in self.level.cells if column == x)

    def coins(self, piece):
        drop = self.rng.choice([0, 1, 2])
        for d in self.rng.choice([(0, 2), (1, 3), (0, 1, 2), (0, 3), (1,), (0, 1), (0, 2, 3)]):
            self.place_pair(piece, MIDDLE - d, self.column(MIDDLE - d)[drop])
        return 2

    def locks(self):
        is_double = self.rng.random() < 0.3
        drop = self.rng.choice([1, 2, 3])
        for d in self.rng.choice([(2,), (3,)] if is_double else [(0, 2), (1, 3), (0, 3), (2,), (1,)]):
            x = MIDDLE - d
            if self.place_pair(Piece("Double Lock" if is_double else "Lock"), x, self.column(x)[-1]):
                for key_x in range(x, x + 1 + is_double):
                    self.place_pair(Piece("Key"), key_x, self.column(key_x)[drop])
        return 4

    def gates(self):
        gate = Piece("Castle Gate", 2 + self.toughness)
        x, y = self.rng.randrange(3), self.height - 2 - self.rng.randrange(3)
        if self.place_pair(gate, x, y):
            treasure = Piece(self.rng.choice(["Box", "Bottle"]), 2)
            for cell in gate.cells(x, y):
                self.place_pair(treasure, *cell)
        return 2

    def is_new(self, piece):
        return piece in self.met and self.number - self.met[piece] <= PRACTICE_LEVELS

    def is_feed_new(self):
        return 0 < self.number - FIRST_FEED <= PRACTICE_LEVELS

    def add_shelf(self):
        """A row of drawbars, below which cells fill only from the side."""
        drawbar = Piece("Drawbar")
        if not (self.is_new(drawbar) or drawbar in self.met and self.rng.random() < SHELF_SHARE):
            return
        y = self.rng.randint(3, self.height - 4)
        for d in self.rng.choice(SHELVES):
            x = MIDDLE - d
            if {(x, y - 1), (x, y + 1)} <= self.level.cells:
                self.place_pair(drawbar, x, y)

    def add_feed(self):
        """Coins that the hopper brings, as a goal."""
        if self.number < FIRST_FEED or not (self.is_feed_new() or self.rng.random() < FEED_SHARE):
            return
        if len(self.level.goals()) >= MAX_GOALS or any(placed.name in COINS for placed, _, _ in self.level.placed):
            return
        columns = {x for d in self.rng.choice(FEED_COLUMNS) for x in (MIDDLE - d, MIDDLE + d)}
        self.level.feed, self.level.feed_columns = Piece("Coin"), tuple(sorted(columns))
        self.level.wanted[self.level.feed] = 2 + 2 * len(columns) + 2 * self.toughness

    def add_extras(self):
        self.add_feed()
        spare_goals = MAX_GOALS - len(self.level.goals())
        if spare_goals > 0 and self.rng.random() < 0.25:
            for colour in self.rng.sample(range(COMMON_COLOURS), self.rng.randint(1, min(2, spare_goals))):
                self.level.wanted[gem(colour)] = 50 + 15 * self.toughness
        luck = self.rng.random()
        gift = Piece(self.rng.choice(["Flyer", "Horizontal Arrow", "Vertical Arrow", "Bomb"]))
        if luck < 0.05:
            self.level.rain = gift
        elif luck < 0.2:
            self.place_pair(gift, self.rng.randint(1, MIDDLE), self.rng.randint(2, 4))

    def is_inviting(self):
        level = self.level
        dealt = level.dealt_cells()
        empty = [cell for cell in level.cells - dealt if not level.is_locked(cell) and not level.at(cell)]
        busy = {cell for piece, x, y in level.placed for cell in piece.cells(x, y)}
        return (sum(not level.at(cell) for cell in dealt) >= MIN_DEALT_CELLS and len(empty) <= MAX_EMPTY_CELLS
                and len(busy) >= 0.3 * len(level.cells) and len(level.goals()) <= MAX_GOALS)


def _clash(piece, other):
    return (piece.name == other.name or None not in (piece.tint, other.tint)
            or any(piece.name in group and other.name in group for group in (RIVALS, LARGE, STUBBORN, SCATTERED)))
