#!/usr/bin/python3
"""Measures the built sounds again: check.py SOUND_DIR ASSET_DIR.

Fails if a sound is silent, nearly so or clipping, or if a clip that the YAML under ASSET_DIR names was not built, and
prints the range of the sounds' levels.
"""
import os
import re
import sys
from pathlib import Path

from build import SoundError, check_levels

QUIET_DB = -40  # The least RMS level of a finished sound.


def measure(sound_dir):
    """The levels of each built sound by its clip's name, and what is wrong with them."""
    levels, problems = {}, []
    for path in sorted([*sound_dir.glob("effects/*.wav"), *sound_dir.glob("music/*.ogg")]):
        name = path.relative_to(sound_dir).with_suffix("").as_posix()
        try:
            levels[name] = check_levels(path)
            if levels[name].average < QUIET_DB:
                problems.append(f"{name}: is nearly silent ({levels[name].average} dB RMS)")
        except SoundError as error:
            problems.append(f"{name}: {error}")
    return levels, problems


def named_clips(asset_dir):
    """Each clip that the assets name, with the file that names it. Their folders are links, so the walk follows them."""
    for folder, _, names in sorted(os.walk(asset_dir, followlinks=True)):
        for name in sorted(names):
            if name.endswith(".yaml"):
                path = Path(folder, name)
                for clip in re.findall(r"\bclip: *((?:effects|music)/\w+)", path.read_text()):
                    yield clip, path.relative_to(asset_dir)


def check(sound_dir, asset_dir):
    levels, problems = measure(sound_dir)
    if not levels:
        return "no sounds were built"
    peaks, averages = [level.peak for level in levels.values()], [level.average for level in levels.values()]
    print(f"{len(levels)} sounds: peaks {min(peaks)} to {max(peaks)} dBFS, RMS {min(averages)} to {max(averages)} dB")
    problems += [f"{source}: no sound {clip}" for clip, source in named_clips(asset_dir) if clip not in levels]
    return "\n".join(dict.fromkeys(problems)) or None


if __name__ == "__main__":
    sys.exit(check(Path(sys.argv[1]), Path(sys.argv[2])) if len(sys.argv) == 3 else __doc__)
