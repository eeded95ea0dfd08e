"""Packs sprites into pages."""
import io
from collections import defaultdict
from pathlib import Path

from PIL import Image, ImageFilter

from .cache import digest
from .raster import render
from .sources import ArtError

PAGE_SIDE = 2048
# Each sprite's edge is repeated this far, so that filtering and the first mipmaps never reach a neighbour.
PADDING = 4
PACKER = digest(Path(__file__).read_text())


def padded(length):
    return -(-length // PADDING) * PADDING + 2 * PADDING


def bleed(image):
    """Gives clear pixels the colour of their surroundings, or filtering would draw dark fringes."""
    alpha = image.getchannel("A")
    bands = [band.filter(ImageFilter.BoxBlur(3)) for band in image.convert("RGBa").split()]
    result = Image.merge("RGBa", bands).convert("RGBA")
    result.paste(image, mask=alpha.point(lambda value: 255 if value else 0))
    result.putalpha(alpha)
    return result


def extrude(image):
    """Adds the padding to the left and right, then turns the image to do the same above and below."""
    for _ in range(2):
        width, height = image.size
        wider = Image.new("RGBA", (width + 2 * PADDING, height))
        wider.paste(image, (PADDING, 0))
        for column, x in ((0, 0), (width - 1, width + PADDING)):
            wider.paste(image.crop((column, 0, column + 1, height)).resize((PADDING, height), Image.NEAREST), (x, 0))
        image = wider.transpose(Image.TRANSPOSE)
    return image


class Page:
    """One atlas page, filled from the top along a skyline."""

    def __init__(self, name, room=PAGE_SIDE):
        self.name = name
        self.places = []
        self.width = self.height = 0
        self.skyline = [0] * (room // PADDING)

    def add(self, sprite):
        """Places the sprite as high as it fits; false if the page has no room."""
        width, height = map(padded, sprite.pixels)
        line, span = self.skyline, width // PADDING
        steps = [i for i in range(len(line) - span + 1) if i == 0 or line[i] != line[i - 1]]
        y, start = min(((max(line[i:i + span]), i) for i in steps), default=(PAGE_SIDE, 0))
        if y + height > PAGE_SIDE:
            return False
        line[start:start + span] = [y + height] * span
        x = start * PADDING
        self.places.append((sprite, x, y))
        self.width, self.height = max(self.width, x + width), max(self.height, y + height)
        return True

    def tightened(self):
        """The same sprites on a page of whichever width wastes least."""
        narrower = [Page(self.name, room) for room in range(PAGE_SIDE // 4, PAGE_SIDE, 64)]
        complete = [page for page in narrower if all(page.add(sprite) for sprite, _, _ in self.places)]
        return min([self, *complete], key=lambda page: page.width * page.height)

    def index(self):
        for sprite, x, y in self.places:
            yield sprite.name, {"page": self.name, "rect": [x + PADDING, y + PADDING, *sprite.pixels],
                                "density": sprite.density, "border": sprite.border, "pivot": sprite.pivot,
                                "pixelsPerUnit": sprite.pixels_per_unit}

    def png(self, cache):
        def compose():
            page = Image.new("RGBA", (self.width, self.height))
            for sprite, x, y in self.places:
                page.paste(extrude(bleed(Image.open(render(sprite, cache)).convert("RGBA"))), (x, y))
            data = io.BytesIO()
            page.save(data, "PNG", compress_level=3)
            return data.getvalue()

        key = digest(PACKER, [(sprite.key, x, y) for sprite, x, y in self.places])
        return cache.fetch(key, compose).read_bytes()


def lay_out(sprites):
    """The pages that hold the sprites. Sheets, and groups within a sheet, never share a page."""
    groups = defaultdict(list)
    for sprite in sorted(sprites, key=lambda sprite: (-sprite.pixels[1], -sprite.pixels[0], sprite.name)):
        prefix = "_".join(filter(None, (sprite.sheet, sprite.group)))
        pages = groups[prefix]
        if not any(page.add(sprite) for page in pages):
            pages.append(Page(f"{prefix}_{len(pages)}.png"))
            if not pages[-1].add(sprite):
                raise ArtError(f"{sprite.name} is larger than a page; lower its density")
    return [page.tightened() for pages in groups.values() for page in pages]
