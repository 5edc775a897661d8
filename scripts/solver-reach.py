#!/usr/bin/env python3
"""Measures how large a lot the release build's breadth-first solver handles within a time budget.

Over growing lots (size, and buses in proportion), draws a few random layouts (buses of the given kinds, a
padlock now and then, three colours, the passengers of every seat in the main queues, shuffled in loads of
twelve) and solves each with `curbside solve --json`: breadth first, a shortest solution or a proof that
none exists, which explores every reachable state. Prints per lot its size and buses, the outcome and
moves, the states explored and stored, the memory the search held and its time. A series stops growing once
a lot takes longer than the budget. Pin it to one core and give the load average with the figures.

    scripts/solver-reach.py [--binary build/release/curbside[,OTHER]] [--cpu N] [--budget 10] [--seeds 3]
                            [--kinds Short,Long,VeryLong] [--fill 60] [--sizes 4x5,5x6,...]
"""
import argparse
import json
import os
import random
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
SIZES = "4x5,5x5,5x6,6x6,6x7,7x7,7x8,8x8"


def run(command, cpu, timeout):
    if cpu is not None:
        command = ["taskset", "-c", str(cpu), *command]
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None
    return done if done.returncode == 0 else None


CELLS = {"Short": 1, "Long": 2, "VeryLong": 3}
CAPACITY = {"Short": 12, "Long": 24, "VeryLong": 36}
COLORS = ["Blue", "Yellow", "Red"]


def covered(kind, direction, x, y):
    step = (1, 0) if direction == "Horizontal" else (0, 1)
    first = -1 if CELLS[kind] == 3 else 0
    return [(x + step[0] * i, y + step[1] * i) for i in range(first, first + CELLS[kind])]


def draw(width, height, fill, kinds, rng):
    """A random lot: buses until `fill` percent of the cells are taken, the queue's head cell left free."""
    taken = {(width - 1, height - 1)}
    items, seats = [], []
    for _ in range(2000):
        if len(taken) - 1 >= fill * width * height / 100:
            break
        kind, direction = rng.choice(kinds), rng.choice(["Horizontal", "Vertical"])
        x, y = rng.randrange(width), rng.randrange(height)
        cells = covered(kind, direction, x, y)
        if any(c in taken or not (0 <= c[0] < width and 0 <= c[1] < height) for c in cells):
            continue
        taken.update(cells)
        color = rng.choice(COLORS)
        lock = "Lock" if rng.random() < 0.15 else "None"
        items.append({"position": [x, y], "direction": direction, "busType": kind, "BusLockType": lock,
                      "numberOfPassanger": 0, "ColorList": [color]})
        seats += [color] * (CAPACITY[kind] // 12)
    rng.shuffle(seats)
    return {"graphWidth": width, "graphHeight": height, "Items": items, "Spawners": [], "Obstacles": [],
            "PeopleAreas": [], "queues": [], "passangers": [{"color": c, "count": 12} for c in seats]}


def measure(args, binary, size, seed, folder):
    width, height = (int(part) for part in size.split("x"))
    layout = draw(width, height, args.fill, args.kinds.split(","), random.Random(seed * 1000 + width * height))
    draft = folder / f"{size}-{seed}.json"
    draft.write_text(json.dumps(layout))
    limit = args.budget * 3
    solved = run([binary, "solve", str(draft), "--json", "--max-states", str(args.max_states)], args.cpu, limit)
    row = {"size": size, "seed": seed, "buses": len(layout["Items"])}
    if solved is None:
        row.update(outcome=f"over {limit:g} s", seconds=limit)
        return row
    report = json.loads(solved.stdout)
    row.update(outcome=report["outcome"], moves=len(report.get("moves", [])), explored=report["states_explored"],
               stored=report["states_stored"], mib=report["bytes_used"] / 2**20, seconds=report["solver_seconds"])
    return row


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=str(ROOT / "build" / "release" / "curbside"),
                        help="the curbside to measure; several, comma-separated, are run in turn on each lot")
    parser.add_argument("--cpu", type=int, default=None, help="pin every run to this core")
    parser.add_argument("--budget", type=float, default=10.0, help="seconds a lot may take")
    parser.add_argument("--seeds", type=int, default=3, help="layouts drawn per size")
    parser.add_argument("--kinds", default="Short,Long,VeryLong", help="bus kinds to draw from")
    parser.add_argument("--fill", type=int, default=60, help="percent of the cells the buses take")
    parser.add_argument("--sizes", default=SIZES)
    parser.add_argument("--max-states", type=int, default=100_000_000)
    args = parser.parse_args()

    print(f"load before: {os.getloadavg()[0]:.2f} {os.getloadavg()[1]:.2f} {os.getloadavg()[2]:.2f}")
    print(f"kinds {args.kinds}, fill {args.fill} %, budget {args.budget:g} s, core {args.cpu}")
    binaries = args.binary.split(",")
    print("| binary | size | seed | buses | outcome | moves | states explored | states stored | MiB | s |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    with tempfile.TemporaryDirectory() as scratch:
        for size in args.sizes.split(","):
            fastest = float("inf")  # of the binaries, on the slowest lot of the size
            slowest = {binary: 0.0 for binary in binaries}
            for seed in range(1, args.seeds + 1):
                for binary in binaries:  # in turn on each lot, so that the machine's load falls on each alike
                    row = measure(args, binary, size, seed, pathlib.Path(scratch))
                    slowest[binary] = max(slowest[binary], row["seconds"])
                    print(f"| {pathlib.Path(binary).name} | {row['size']} | {row['seed']} | {row['buses']} "
                          f"| {row['outcome']} | {row.get('moves', '')} | {row.get('explored', '')} "
                          f"| {row.get('stored', '')} | {row.get('mib', 0):.1f} | {row['seconds']:.2f} |", flush=True)
            fastest = min(slowest.values())
            if fastest > args.budget:
                break
    print(f"load after: {os.getloadavg()[0]:.2f} {os.getloadavg()[1]:.2f} {os.getloadavg()[2]:.2f}")


if __name__ == "__main__":
    sys.exit(main())
