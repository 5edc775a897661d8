#!/usr/bin/env python3
"""Measures every level of the bundled catalogue with the release build's solver and prints a Markdown table.

Per level: the shortest solution's moves, the game time it takes played through the pointer, the clock the
catalogue gives it and the one the clock rule of assets/levels/README.md gives, the share of the clock the
best play leaves, the states the breadth-first search explored and its time, and the moves that leave the
level lost on the clock shown (first moves, and moves from the states along the solution): after them it can
no longer be won, or no longer inside the clock (too slow).

    scripts/levels-table.py [--binary build/release/curbside] [--max-states N] [--set-clocks]

--max-states bounds each search, the proofs that a move loses included (those past it count as undecided).

--set-clocks writes the rule's clocks into the catalogue of assets/remote/default_config.json.
"""
import argparse
import json
import math
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONFIG = ROOT / "assets" / "remote" / "default_config.json"
LABELS = ["normal", "hard", "impossible"]
MARGINS = [2.0, 1.5, 1.25]  # of the clock over the best play, by label
SECONDS_PER_MOVE = 3.0      # for a player to see a move and make it


def rule_clock(replayed, moves, difficulty):
    return max(30, 5 * math.ceil(MARGINS[difficulty] * (replayed + SECONDS_PER_MOVE * moves) / 5 - 1e-9))


def catalogue():
    config = json.loads(CONFIG.read_text())
    data = config["level_data"]
    data = json.loads(data) if isinstance(data, str) else data
    by_id = {entry["id"]: entry for entry in data["levelDatas"]}
    order = [int(part) for part in data["LevelOrder"].split(",") if part.strip()]
    return [by_id[level_id] for level_id in order]


def measure(binary, entry, max_states, *extra):
    run = subprocess.run([binary, "solve", entry["level"], "--json", "--max-states", str(max_states), *extra],
                         capture_output=True, text=True, cwd=ROOT)
    try:
        return json.loads(run.stdout)
    except json.JSONDecodeError:
        sys.exit(f"{entry['level']}: solve gave no report (exit {run.returncode}): {run.stderr.strip()}")


def set_clocks(clocks):
    text = CONFIG.read_text()
    for level_id, seconds in clocks.items():
        text, found = re.subn(r'(\{"id": %d, "level": "[^"]+", "time": )\d+' % level_id,
                              lambda match: match.group(1) + str(seconds), text)
        if found != 1:
            sys.exit(f"{CONFIG}: no single catalogue entry with id {level_id}")
    CONFIG.write_text(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=str(ROOT / "build" / "release" / "curbside"))
    parser.add_argument("--max-states", type=int, default=100000)
    parser.add_argument("--set-clocks", action="store_true")
    options = parser.parse_args()

    print("| level | layout | label | moves | replayed s | clock s | rule's clock s | clock left % "
          "| states explored | solver s | losing first moves | losing moves along the solution "
          "| of those too slow |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    clocks = {}
    for number, entry in enumerate(catalogue(), start=1):
        report = measure(options.binary, entry, options.max_states, "--check")
        if report["outcome"] != "solved" or not report.get("replay", {}).get("won"):
            sys.exit(f"{entry['level']}: {report['outcome']}, replay {report.get('replay')}")
        moves = len(report["moves"])
        replayed = report["replay"]["game_seconds"]
        clock = rule_clock(replayed, moves, entry["difficulty"])
        clocks[entry["id"]] = clock
        shown = clock if options.set_clocks else entry["time"]
        losing = measure(options.binary, entry, options.max_states, "--losing-moves", "--clock", str(shown))
        first = losing["first_moves"]
        along = losing["moves_along_solution"]
        print(f"| {number} | {entry['level']} | {LABELS[entry['difficulty']]} | {moves} | {replayed:.1f} "
              f"| {shown} | {clock} | {100 * (1 - replayed / shown):.0f} | {report['states_explored']} "
              f"| {report['solver_seconds']:.3f} | {first['losing']} of {first['moves']} "
              f"| {along['losing']} of {along['moves']} | {first['too_slow']} and {along['too_slow']} |",
              flush=True)
    if options.set_clocks:
        set_clocks(clocks)


if __name__ == "__main__":
    main()
