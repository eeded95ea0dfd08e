"""Lays sprites out side by side, with their names, for review."""
from PIL import Image, ImageDraw

from .raster import render

WIDTH = 1920
LABEL_HEIGHT = 16
BOARD_COLOUR = "#332B73"


def draw(sprites, cache, cell):
    columns = min(len(sprites), max(1, WIDTH // cell))
    rows = -(-len(sprites) // columns)
    sheet = Image.new("RGB", (columns * cell, rows * (cell + LABEL_HEIGHT)), BOARD_COLOUR)
    pen = ImageDraw.Draw(sheet)
    for number, sprite in enumerate(sprites):
        x, y = number % columns * cell, number // columns * (cell + LABEL_HEIGHT)
        image = Image.open(render(sprite, cache)).convert("RGBA")
        image.thumbnail((cell - 4, cell - 4), Image.LANCZOS)
        sheet.paste(image, (x + (cell - image.width) // 2, y + (cell - image.height) // 2), image)
        pen.text((x + 4, y + cell), sprite.name.partition("/")[2], fill="#C9C0F0")
    return sheet
