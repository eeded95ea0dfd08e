"""Turns one sprite's SVG into pixels."""
import subprocess

from .sources import ArtError


def render(sprite, cache):
    """The path of the sprite's PNG."""

    def convert():
        width, height = sprite.pixels
        result = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height)],
                                input=sprite.svg.encode(), capture_output=True)
        if result.returncode:
            raise ArtError(f"{sprite.name}: {result.stderr.decode().strip()}")
        return result.stdout

    return cache.fetch(sprite.key, convert)
