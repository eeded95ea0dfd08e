#!/usr/bin/python3
"""Renders the scores in music/ and the recipes in effects.yaml: build.py OUTPUT_DIR.

Only sounds whose source changed are rendered again. When LUMARA_ASSET_CACHE names a directory, results are also kept
there by the hash of their source. A sound that comes out silent or clipping fails the build.
"""
import hashlib
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from fractions import Fraction
from pathlib import Path
from typing import Callable

import yaml

SOURCES = Path(__file__).resolve().parent
SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
RATE = "44100"
FLOAT = ["-e", "float", "-b", "32"]
HEADROOM_DB = -12  # Room for filters and mixing; levels are set last.
PEAK_CEILING_DB = -2
EFFECT_LOUDNESS_DB = -13  # Of the loudest 50 ms.
MUSIC_LOUDNESS_DB = -19  # Of the whole tune.
SILENT_DB = -60
CLIPPING_DB = -0.1
SHORTEST_TUNE_SECONDS = 45
INSTRUMENTS = {  # General MIDI programs
    "celesta": 8, "glockenspiel": 9, "music box": 10, "vibraphone": 11, "marimba": 12, "xylophone": 13, "bell": 14,
    "pizzicato": 45, "harp": 46, "timpani": 47, "strings": 48, "choir": 52, "horn": 60, "brass": 61, "clarinet": 71,
    "flute": 73, "kalimba": 108, "woodblock": 115, "drum": 116,
}


class SoundError(Exception):
    pass


def run(*command):
    result = subprocess.run([str(word) for word in command], capture_output=True, text=True)
    output = result.stdout + result.stderr
    if result.returncode:
        raise SoundError(f"{command[0]} failed: {output.strip()}")
    return output


def sox(*arguments):
    output = run("sox", "-R", *arguments)  # -R makes noise and dither the same in every build.
    if "clipped" in output:
        raise SoundError(output.strip())
    return output


@dataclass
class Levels:
    peak: float
    average: float
    loudest: float


def measure(path, *effects):
    stats = sox(path, "-n", *effects, "stats")
    names = ("Pk lev dB", "RMS lev dB", "RMS Pk dB")
    return Levels(*(float(re.search(rf"^{name} +(\S+)", stats, re.M)[1]) for name in names))


def check_levels(path):
    levels = measure(path)
    if levels.peak < SILENT_DB:
        raise SoundError("is silent")
    if levels.peak > CLIPPING_DB:
        raise SoundError("clips")
    return levels


def perform(score, wave):
    """Plays an ABC score into `wave`, dry, and returns the MIDI file made on the way."""
    abc, midi = wave.with_suffix(".abc"), wave.with_suffix(".mid")
    abc.write_text(score)
    complaints = re.findall(r"^(?:Error|Warning).*", run("abc2midi", abc, "-o", midi), re.M)
    if complaints:
        raise SoundError("; ".join(complaints))
    run("fluidsynth", "-niq", "-R0", "-C0", "-g", 0.3, "-r", RATE, "-O", "float", "-F", wave, SOUND_FONT, midi)
    return midi


def fold_into_loop(wave, seconds, looped):
    """Mixes what rings on after `seconds` into the start, so that the result repeats without a seam."""
    tail = wave.with_name("tail.wav")
    sox(wave, tail, "trim", seconds)
    sox("-m", "-v", 1, wave, "-v", 1, tail, *FLOAT, looped, "trim", 0, seconds)


def set_loudness(wave, gain, output, *output_options):
    gain = min(gain, PEAK_CEILING_DB - measure(wave).peak)
    sox(wave, *output_options, output, "gain", f"{gain:.2f}")


def whole_bar_seconds(score, midi):
    beats_per_bar = 4 * Fraction(re.search(r"^M:(\S+)", score, re.M)[1])
    beats_per_minute = int(re.search(r"^Q:1/4=(\d+)", score, re.M)[1])
    header, *notes = (line.split() for line in run("midi2abc", midi, "-midigram").splitlines())
    last_onset = max(int(note[0]) for note in notes if len(note) == 6) / int(header[-1])
    return float((math.floor(last_onset / beats_per_bar) + 1) * beats_per_bar * 60 / beats_per_minute)


def render_tune(score, output):
    dry, wet, looped = (output.with_name(name) for name in ("dry.wav", "wet.wav", "looped.wav"))
    seconds = whole_bar_seconds(score, perform(score, dry))
    if seconds < SHORTEST_TUNE_SECONDS:
        raise SoundError(f"lasts only {seconds:.0f} s")
    sox(dry, wet, "pad", 0, 3, "highpass", 45, "reverb", 55, 60, 90, 90, 15, -3)
    fold_into_loop(wet, seconds, looped)
    set_loudness(looped, MUSIC_LOUDNESS_DB - check_levels(looped).average, output, "-C", 4)


def phrase_score(layer):
    tempo = round(15 / layer.get("step", 0.06))
    return (f"X:1\nM:none\nL:1/16\nQ:1/4={tempo}\nK:C\n%%MIDI program {INSTRUMENTS[layer['play']]}\n"
            f"%%MIDI beat 100 100 100 4\n{layer['notes']} z8\n")


def render_layer(layer, wave):
    if "play" in layer:
        performance = wave.with_stem(wave.stem + "-performance")
        perform(phrase_score(layer), performance)
        source = [performance, *FLOAT, wave, "channels", 1]
    else:
        source = ["-r", RATE, "-c", 1, "-n", *FLOAT, wave, "synth", *layer["synth"].split()]
    sox(*source, "gain", HEADROOM_DB, *layer.get("sox", "").split(), "pad", layer.get("at", 0))
    return 10 ** ((HEADROOM_DB + layer.get("gain", 0) - check_levels(wave).peak) / 20)


def mix_layers(layers, mixed):
    inputs = []
    for index, layer in enumerate(layers):
        wave = mixed.with_name(f"layer{index}.wav")
        inputs += ["-v", render_layer(layer, wave), wave]
    sox(*(["-m"] if len(layers) > 1 else []), *inputs, *FLOAT, mixed)


def render_effect(source, output):
    recipe = json.loads(source)
    mixed, wet, shaped = (output.with_name(name) for name in ("mixed.wav", "wet.wav", "shaped.wav"))
    mix_layers(recipe["layers"], mixed)
    sox(mixed, wet, "pad", 0, 1.5, "highpass", 35, "reverb", recipe.get("room", 25), 60, 70, 0, 5, -4)
    if "loop" in recipe:
        fold_into_loop(wet, recipe["loop"], shaped)
    else:
        longest = ["trim", 0, recipe["length"]] if "length" in recipe else []
        release = recipe.get("length", 0.1) * 0.4
        sox(wet, shaped, "silence", 1, "1s", "-66d", *longest, "reverse", "silence", 1, "1s", "-58d",
            "fade", "q", release, "reverse")
    # SoX ignores the first quarter second when it looks for the loudest part.
    set_loudness(shaped, EFFECT_LOUDNESS_DB - measure(shaped, "pad", 0.3).loudest, output, "-e", "signed", "-b", 16)


@dataclass
class Sound:
    name: str
    source: str
    render: Callable[[str, Path], None]

    @property
    def digest(self):
        return hashlib.sha256(Path(__file__).read_bytes() + self.source.encode()).hexdigest()


def find_sounds():
    for score in sorted(SOURCES.glob("music/*.abc")):
        yield Sound(f"music/{score.stem}.ogg", score.read_text(), render_tune)
    for name, recipe in yaml.safe_load((SOURCES / "effects.yaml").read_text())["effects"].items():
        yield Sound(f"effects/{name}.wav", json.dumps(recipe, sort_keys=True), render_effect)


def copy_atomically(source, target):
    target.parent.mkdir(parents=True, exist_ok=True)
    partial = target.with_name(f"{target.name}.{os.getpid()}.partial")
    shutil.copyfile(source, partial)
    partial.replace(target)


def build(sound, output_dir):
    """Returns what went wrong, if anything did."""
    target = output_dir / sound.name
    cache = os.environ.get("LUMARA_ASSET_CACHE")
    cached = Path(cache, "sound", f"{sound.digest}-{target.name}") if cache else None
    if cached and cached.exists():
        copy_atomically(cached, target)
        return None
    with tempfile.TemporaryDirectory() as scratch:
        result = Path(scratch, "result" + target.suffix)
        try:
            sound.render(sound.source, result)
            check_levels(result)
        except SoundError as error:
            return f"{sound.name}: {error}"
        for path in filter(None, (cached, target)):
            copy_atomically(result, path)
    return None


def main(output_dir):
    output_dir.mkdir(parents=True, exist_ok=True)
    record = output_dir / "digests.json"
    built = json.loads(record.read_text()) if record.exists() else {}
    sounds = list(find_sounds())
    for name in built.keys() - {sound.name for sound in sounds}:
        (output_dir / name).unlink(missing_ok=True)
    stale = [sound for sound in sounds if built.get(sound.name) != sound.digest or not (output_dir / sound.name).exists()]
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        results = pool.map(lambda sound: build(sound, output_dir), stale)
        problems = {sound.name: problem for sound, problem in zip(stale, results) if problem}
    record.write_text(json.dumps({sound.name: sound.digest for sound in sounds if sound.name not in problems}))
    return "\n".join(problems.values()) or None


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1])) if len(sys.argv) == 2 else __doc__)
