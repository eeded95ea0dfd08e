"""The pieces of tuning/objects.yaml, by the names that designs use."""
import re
from dataclasses import dataclass
from pathlib import Path

import yaml

ROOT = Path(__file__).resolve().parents[3]
COLOURS = ["red", "yellow", "green", "blue", "purple"]
FAMILIES = {family["name"]: family
            for family in yaml.safe_load((ROOT / "assets/tuning/objects.yaml").read_text())["families"]}


@dataclass(frozen=True)
class Piece:
    """`strength` is the hit points; of a closed card box its cards, of a gate its tens of gems."""
    name: str
    strength: int = 1
    tint: int | None = None

    @staticmethod
    def parse(text):
        """Reads "Box", "Box x2" or "red Box x2"."""
        tint, name, strength = re.fullmatch(rf"(?:({'|'.join(COLOURS)}) )?(.+?)(?: x(\d))?", text.strip()).groups()
        return Piece(name, int(strength or 1), COLOURS.index(tint) if tint else None)

    @property
    def family(self):
        return FAMILIES[self.name]

    @property
    def keys(self):
        return self.family["keys" if self.tint is None else "tintedKeys"]

    @property
    def key(self):
        return self.keys[min(self.strength, len(self.keys)) - 1]

    @property
    def layer(self):
        return self.family.get("layer", "Base")

    @property
    def is_locked(self):
        return self.family.get("locked", False)

    @property
    def introduced(self):
        return self.family.get("introduced" if self.tint is None else "tintedIntroduced", 0)

    @property
    def goal(self):
        """The key of the goal that it counts towards and by how much, or None."""
        tracking = self.family.get("goalTracking")
        if "category" in self.family or tracking == "DontCount":
            return None
        key = self.family.get("objective") or self.family.get("nextTier") or self.family["keys"][0]
        return key, self.strength if tracking == "UseTotalHP" else 1

    @property
    def size(self):
        return size_of(self.family)

    def cells(self, x, y):
        width, height = self.size
        return [(x + i, y + j) for j in range(height) for i in range(width)]


def size_of(family):
    width, height = family.get("size", "_1x1")[1:].split("x")
    return int(width), int(height)


def gem(colour):
    return Piece(f"{COLOURS[colour].title()} Gem")


def _read_lessons():
    header = (ROOT / "src/engine/level/InstructionPromptType.h").read_text()
    return {name: int(value) for name, value in re.findall(r"(\w+) = (\d+),", header)}


LESSONS = _read_lessons()
