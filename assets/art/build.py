#!/usr/bin/env python3
"""Renders the art sources and packs them into atlas pages with an index."""
import argparse
import json
import os
import sys
from concurrent.futures import ThreadPoolExecutor
from fnmatch import fnmatch
from pathlib import Path

from studio import atlas, contact_sheet, sources
from studio.cache import Cache
from studio.raster import render


def write_if_changed(path, data):
    if not path.exists() or path.read_bytes() != data:
        draft = path.with_suffix(".draft")
        draft.write_bytes(data)
        draft.replace(path)


def write_atlas(sprites, output, cache, pool):
    pages = atlas.lay_out(sprites)
    for page, png in zip(pages, pool.map(lambda page: page.png(cache), pages)):
        write_if_changed(output / page.name, png)
    for stale in set(output.glob("*.png")) - {output / page.name for page in pages}:
        stale.unlink()
    index = {name: entry for page in pages for name, entry in page.index()}
    write_if_changed(output / "index.json", json.dumps({"sprites": index}, sort_keys=True).encode())
    megabytes = sum(page.width * page.height for page in pages) * 4 / 2**20
    print(f"{len(sprites)} sprites on {len(pages)} pages, {megabytes:.0f} MB decoded")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path, help="the folder that receives the pages and index.json")
    parser.add_argument("--contact-sheet", nargs="+", metavar="PATTERN",
                        help="write OUTPUT/contact.png of the sprites that match, such as 'pieces/gem*', instead")
    parser.add_argument("--cell", type=int, default=160, help="the side of a contact sheet's cells in pixels")
    arguments = parser.parse_args()

    arguments.output.mkdir(parents=True, exist_ok=True)
    cache = Cache(Path(os.environ.get("LUMARA_ASSET_CACHE") or arguments.output / ".cache") / "art")
    sprites = sources.load(Path(__file__).resolve().parent)
    if patterns := arguments.contact_sheet:
        sprites = [sprite for sprite in sprites if any(fnmatch(sprite.name, pattern) for pattern in patterns)]
        if not sprites:
            raise sources.ArtError("no sprite matches")
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        list(pool.map(lambda sprite: render(sprite, cache), sprites))
        if patterns:
            contact_sheet.draw(sprites, cache, arguments.cell).save(arguments.output / "contact.png")
        else:
            write_atlas(sprites, arguments.output, cache, pool)


if __name__ == "__main__":
    try:
        main()
    except sources.ArtError as error:
        sys.exit(f"art: {error}")
