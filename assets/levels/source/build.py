#!/usr/bin/python3
"""Makes the game's levels from designs.yaml and the composer, keeping what lumara-levels passes."""
import argparse
import itertools
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import textwrap
from dataclasses import dataclass
from pathlib import Path

import composer
import curve
import designs
import plot
from pieces import ROOT

LEVELS = ROOT / "assets/levels"
COLLECTION_SIZE = 100
TRIAL_RUNS, FINAL_RUNS = 5, 20
# Dynamic difficulty aims to leave a player this reserve, so the average score includes its bonus.
MOVES_LEFT = 6
MAX_ATTEMPTS = 2000
DESIGN_COLOURS = [4, 4.25, 4.5, 4.75, 5]
# (colours, toughness) of a composed level. Each step takes about STEP_RATIO times the moves of the one before.
LADDER = [(4, 0), (4, 1), (4.5, 0), (4.5, 1), (5, 0), (5, 1), (5, 2)]
STEP_RATIO = 1.2
PAR_TOLERANCE = 1.2
MAX_SHUFFLES_PER_RUN = 0.3


@dataclass
class Trial:
    """A level to be played. Afterwards `record` has the analysis in it, and `measures` is None if it broke a rule."""
    record: dict
    runs: int
    measures: dict | None = None

    @property
    def par(self):
        return self.measures["medianMovesUsed"]

    @property
    def is_sound(self):
        return (self.measures is not None and self.measures["numRunsFailed"] == 0
                and self.measures["leastMovesUsed"] >= 1 and self.measures["numShuffles"] <= MAX_SHUFFLES_PER_RUN)

    def win_rate(self, moves):
        return sum(used <= moves for used in self.measures["movesPerRun"]) / self.runs

    def miss(self, target):
        """The ratio between its par and the target, whichever is larger."""
        return max(self.par / target, target / self.par)


class Analyser:
    """Plays many trials in one call of lumara-levels."""

    def __init__(self, program, jobs):
        self.program, self.jobs = program, jobs

    def call(self, arguments, paths):
        if not paths:
            return {}
        output = subprocess.run([self.program, *map(str, arguments), "--json", *paths], stdout=subprocess.PIPE).stdout
        lines = {line["level"]: line for line in map(json.loads, output.splitlines())}
        if not lines:
            sys.exit(f"{self.program} gave no answer")
        return {path: lines[path.stem] for path in paths if lines.get(path.stem, {}).get("passed")}

    def play(self, trials):
        with tempfile.TemporaryDirectory() as folder:
            files = {Path(folder, f"{index}.json"): trial for index, trial in enumerate(trials)}
            for path, trial in files.items():
                path.write_text(json.dumps(trial.record))
            valid = self.call(["quick"], list(files))
            for runs, options in ((TRIAL_RUNS, []), (FINAL_RUNS, ["--write", "--moves-left", MOVES_LEFT])):
                paths = [path for path in valid if files[path].runs == runs]
                for path, measures in self.call(["analyse", "--runs", runs, "--jobs", self.jobs, *options], paths).items():
                    files[path].measures = measures
                    files[path].record = json.loads(path.read_text())


def record_of(level, number, name):
    return {"FILENAME": name, **level.record(), "IS_CHALLENGE_LEVEL": curve.is_challenge(number),
            "MAX_LEVEL_CAP": max((piece.introduced for piece in designs.pieces_met_by(number)), default=0)}


def budget(trial, number):
    return curve.new_player_moves(number, trial.par, trial.record["INSTRUCTION_PROMPT_TYPE"] != 0)


def is_fair(trial, number):
    least_win_rate = 0.9 if number <= curve.FIRST_CHALLENGE else 0.65 if curve.is_challenge(number) else 0.8
    return trial.is_sound and trial.win_rate(budget(trial, number)) >= least_win_rate


# A search yields lists of trials, finds them played when it resumes, and returns the one to keep.

def fit_design(design, number, name):
    trials = [Trial(record_of(designs.read(design, colours), number, name), FINAL_RUNS)
              for colours in ([design["colours"]] if "colours" in design else DESIGN_COLOURS)]
    yield trials
    target = curve.target_par(number, "teaches" in design)
    fair = [trial for trial in trials if is_fair(trial, number)]
    return min(fair, key=lambda trial: trial.miss(target), default=None)


def find_composition(number, name):
    target = curve.target_par(number)
    for attempt in range(MAX_ATTEMPTS):
        step, tried = 3, set()
        while step not in tried and len(tried) < 3 and (level := composer.compose(number, attempt, *LADDER[step])):
            tried.add(step)
            trial = Trial(record_of(level, number, name), TRIAL_RUNS)
            yield [trial]
            if trial.is_sound and trial.miss(target) <= PAR_TOLERANCE:
                trial = Trial(trial.record, FINAL_RUNS)
                yield [trial]
                if is_fair(trial, number) and trial.miss(target) <= PAR_TOLERANCE:
                    return trial
            if not trial.measures:
                break
            step += round(math.log(target / trial.par, STEP_RATIO))
            if not -1 <= step <= len(LADDER):
                break
            step = min(max(step, 0), len(LADDER) - 1)
    return None


def searches_for(number):
    """The searches of a level and of its alternate, by the file that each is for."""
    name = f"level_{number:04}"
    first = (number - 1) // COLLECTION_SIZE * COLLECTION_SIZE + 1
    path = LEVELS / f"{first:04}-{first + COLLECTION_SIZE - 1:04}" / f"{name}.json"
    design = designs.DESIGNS.get(number)
    yield path, fit_design(design, number, name) if design else find_composition(number, name)
    if alternate := designs.ALTERNATES.get(number):
        yield LEVELS / f"alternates/Replace_{name}.json", fit_design(alternate, number, f"Replace_{name}")


def make(numbers, analyser):
    """Advances all the searches in step. Answers the files for which nothing was found."""
    searches = {path: (number, search) for number in numbers for path, search in searches_for(number)}
    failures = []
    while searches:
        trials = []
        for path, (number, search) in list(searches.items()):
            try:
                trials += next(search)
            except StopIteration as end:
                del searches[path]
                if end.value:
                    write_level(path, number, end.value)
                else:
                    failures.append(path)
        print(f"{len(searches)} levels to go", file=sys.stderr)
        analyser.play(trials)
    return failures


def write_level(path, number, trial):
    path.parent.mkdir(exist_ok=True)
    record = {**trial.record, "LEVEL_START_MOVE_COUNT": budget(trial, number)}
    path.write_text(json.dumps(record, separators=(",", ":")) + "\n")


def flow_list(prefix, values):
    indent = " " * (len(prefix) - len(prefix.lstrip()) + 2)
    return textwrap.fill(f"{prefix}: [{', '.join(map(str, values))}]", 120, subsequent_indent=indent)


def write_lists():
    """Brings everything that lists the levels into line with the files."""
    paths = sorted(LEVELS.glob("[0-9]*/*.json"))
    records = [json.loads(path.read_text()) for path in paths]
    lessons = [index for index, record in enumerate(records) if record["INSTRUCTION_PROMPT_TYPE"]]
    lines = ["# The levels, in the order they are played. Indexes count from 0. Written by source/build.py.",
             "type: LumLevelCollectionLibrary", "levelCollections:"]
    for folder, group in itertools.groupby(range(len(paths)), lambda index: paths[index].parent.name):
        indexes = list(group)
        lines.append(f"  - {{pathToLevelCollection: levels/{folder}, "
                     f"startLevelIndex: {indexes[0]}, endLevelIndex: {indexes[-1]}}}")
    lines += [flow_list("challengeLevels", [i for i, record in enumerate(records) if record["IS_CHALLENGE_LEVEL"]]),
              flow_list("ftueLevels", lessons), flow_list("filenames", [path.stem for path in paths])]
    (LEVELS / "catalogue.yaml").write_text("\n".join(lines) + "\n")

    scene = ROOT / "assets/templates/scenes/main.yaml"
    scene.write_text(re.sub(r"( +(?:forceStartMoveCountOnLevel|excludeLevelFromHandicapCalculation)): \[[^]]*]",
                            lambda match: flow_list(match[1], [index + 1 for index in lessons]), scene.read_text()))
    (ROOT / "docs/difficulty.svg").write_text(plot.difficulty(records))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("levels", nargs="*", default=[f"1-{curve.LEVEL_COUNT}"], help="numbers or ranges such as 1-60")
    parser.add_argument("--analyser", default=ROOT / "build/release/bin/lumara-levels")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    arguments = parser.parse_args()
    ranges = [[int(end) for end in text.split("-")] for text in arguments.levels]
    failures = make([number for ends in ranges for number in range(ends[0], ends[-1] + 1)],
                    Analyser(arguments.analyser, arguments.jobs))
    if failures:
        sys.exit("No fair level was found for " + ", ".join(path.stem for path in failures))
    write_lists()


if __name__ == "__main__":
    main()
