"""Finds the sprites that the sheets' folders define."""
import math
import re
from dataclasses import dataclass
from functools import cached_property
from xml.etree import ElementTree

import jinja2

from . import colour, paint, shapes
from .cache import digest

NOT_SHEETS = {"common", "studio"}


class ArtError(Exception):
    pass


@dataclass
class Sprite:
    """One picture. Its size and border are in design pixels."""
    name: str
    svg: str
    width: float
    height: float
    density: float = 0.5
    border: tuple = (0, 0, 0, 0)
    pivot: tuple = (0.5, 0.5)
    pixels_per_unit: float = 256
    group: str = ""

    @property
    def sheet(self):
        return self.name.partition("/")[0]

    @property
    def pixels(self):
        return max(1, round(self.width * self.density)), max(1, round(self.height * self.density))

    @cached_property
    def key(self):
        return digest(self.svg, self.pixels)


def plain_sprite(path):
    """A whole SVG file, whose root element carries the options as data- attributes."""
    text = path.read_text()
    root = ElementTree.fromstring(text)
    options = {}
    for option in ("density", "border", "pivot", "pixels-per-unit"):
        if numbers := [float(word) for word in root.get(f"data-{option}", "").split()]:
            options[option.replace("-", "_")] = numbers if len(numbers) > 1 else numbers[0]
    return Sprite(f"{path.parent.name}/{path.stem}", text, float(root.attrib["width"]), float(root.attrib["height"]),
                  **options)


def document(body, width, height):
    """A complete SVG with its origin in the middle and just those definitions that the body uses."""
    used = dict.fromkeys(re.findall(r"url\(#(\w+)\)", body))
    definitions = "".join(paint.DEFINITIONS.get(name, "") for name in used)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{-width / 2} {-height / 2} {width} {height}" '
            f'preserveAspectRatio="none" stroke-linejoin="round" stroke-linecap="round" '
            f'color-interpolation-filters="sRGB"><defs>{definitions}</defs>{body}</svg>')


def piece_kind(name):
    """The kind of board piece that a sprite shows: `box` for `box_2_red`, its glow and its goal, `large_box` for
    `large_box_1`."""
    words = name.removeprefix("goal_").split("_")
    return "_".join(words[:2]) if words[0] == "large" and len(words) > 1 else words[0]


def template_sprites(environment, path):
    """The sprites that a template declares by calling `sprite`."""
    sprites = []

    def sprite(name, width=256, height=None, body=None, caller=None, **options):
        height = height or width
        # Each kind of board piece but the gems and specials has pages of its own, its glows and goals too, so that a
        # level holds only the pictures of the pieces that it plays with.
        if path.parent.name == "pieces" and not name.startswith(("gem_", "special_")):
            group, kind = options.get("group", ""), piece_kind(name)
            # `large` pieces already have a group of that name.
            kind = kind.removeprefix(group.split("_")[0] + "_") if group else kind
            options["group"] = "_".join(filter(None, (group, kind)))
        svg = document(caller() if caller else body, width, height)
        sprites.append(Sprite(f"{path.parent.name}/{name}", svg, width, height, **options))
        return ""

    def goal(name, width=256, height=None, body=None, caller=None):
        """A piece's picture in a goal, as goal_NAME: fitted into one cell whatever its size."""
        body = caller() if caller else body
        sprite(f"goal_{name}", body=paint.put(body, scale=244 / max(width, height or width)), group="goals")
        return ""

    def obstacle(name, width=256, height=None, body=None, caller=None, goal_name=None, **options):
        """A board piece, and as NAME_glow the white halo round its outline that lights it up; and its goal if named."""
        body = caller() if caller else body
        height = height or width
        sprite(name, width, height, body, **options)
        sprite(f"{name}_glow", width + 64, height + 64, paint.aura(body, colour.WHITE, 10, 12), density=0.125,
               group="glows")
        return goal(goal_name, width, height, body) if goal_name else ""

    environment.get_template(f"{path.parent.name}/{path.name}").render(sprite=sprite, obstacle=obstacle)
    return sprites


def make_environment(root):
    environment = jinja2.Environment(loader=jinja2.FileSystemLoader(root), line_statement_prefix="%",
                                     extensions=["jinja2.ext.do"], undefined=jinja2.StrictUndefined, trim_blocks=True,
                                     lstrip_blocks=True)
    for module in (colour, paint, shapes):
        environment.globals.update({name: value for name, value in vars(module).items() if name[0] != "_"})
    environment.globals.update(zip=zip, sqrt=math.sqrt)
    return environment


def load(root):
    environment = make_environment(root)
    sprites = {}
    for path in sorted([*root.glob("*/*.svg"), *root.glob("*/*.svg.j2")]):
        if path.parent.name in NOT_SHEETS:
            continue
        try:
            found = [plain_sprite(path)] if path.suffix == ".svg" else template_sprites(environment, path)
        except jinja2.TemplateSyntaxError as error:
            raise ArtError(f"{error.filename}:{error.lineno}: {error.message}") from error
        except (jinja2.TemplateError, ElementTree.ParseError, KeyError, TypeError, ValueError) as error:
            raise ArtError(f"{path}: {error!r}") from error
        for sprite in found:
            if sprites.setdefault(sprite.name, sprite) is not sprite:
                raise ArtError(f"{path}: {sprite.name} is defined twice")
    return list(sprites.values())
