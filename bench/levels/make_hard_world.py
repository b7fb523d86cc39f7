#!/usr/bin/env python3
"""Builds the synthetic world of the level-check benchmark from random mazes (make_hard_levels.py).

  make_hard_world.py QUELVARO_LEVELS QUELVARO_SOLVE OUT_DIR POOL_DIR:POOL_SOLVED... 

Each pool is a folder of maze sources and a file of `quelvaro-solve --json` lines for them. The mazes
that need 1 to 4 units are chained into one world, fewest units first, the hardest repeated up to 59
levels, each entered where the door before it leads, with a goal level at the end; each gets as its
intended solution a smallest one that works at every cell size and speed, found by the solver in the
chained world itself (a maze that moved start leaves it unsolved, or solved by GO alone, is dropped).
"""
import json
import os
import re
import subprocess
import sys
import tempfile

def goal_level(x, row):
    """The last level: a skeleton bars the corridor on `row` (from the bottom) to the goal; gold above
    the corridor lures the pirate over the saber."""
    rows = [["~"] * 13 for _ in range(10)]
    for c in range(13):
        rows[9 - row][c] = "."
    rows[9 - row][0] = "S"
    rows[9 - row][5] = "X"
    rows[9 - row][12] = "G"
    up = 1 if row < 8 else -1
    rows[9 - row - up][3] = "/"
    rows[9 - row - 2 * up][3] = "."
    return ("title: The last corridor\ngold: 1\ncolumns: 0\nworld: %d 0\nscored: no\n"
            "solution: gold 3 %d\nreaches: goal cup\n\nmap:\n%s\n\nG = goal cup\n"
            % (x, row + 2 * up, "\n".join("".join(r) for r in rows)))


def start_row(text):
    lines = text.split("map:\n", 1)[1].split("\n")[:10]
    return next(9 - r for r, line in enumerate(lines) if line.startswith("S"))


def exit_row(text):
    lines = text.split("map:\n", 1)[1].split("\n")[:10]
    return next(9 - r for r, line in enumerate(lines) if line.endswith("D") or line.endswith("G"))


def with_start(text, row):
    """The maze with its start cell moved, on the left edge, to `row` (a maze row is open at x = 1)."""
    head, rest = text.split("map:\n", 1)
    lines = rest.split("\n")
    for r in range(10):
        line = lines[r]
        if line.startswith("S"):
            lines[r] = "~" + line[1:]
    lines[9 - row] = "S" + lines[9 - row][1:]
    return head + "map:\n" + "\n".join(lines)


def main():
    levels_exe, solve_exe, out = sys.argv[1], sys.argv[2], sys.argv[3]
    found = []
    for pool in sys.argv[4:]:
        folder, solved = pool.split(":")
        for line in open(solved):
            if not line.startswith("{"):
                continue
            r = json.loads(line)
            if r["solvable"] and 1 <= r["min_units"] <= 4:
                found.append((r["min_units"], r["runs"], os.path.join(folder, "level%02d.txt" % r["level"])))
    found.sort()
    while True:
        bad = build(levels_exe, solve_exe, out, found)
        if bad is None:
            return
        print("dropped %s" % found[bad][2], flush=True)
        del found[bad]


SOLVED = {}


def build(levels_exe, solve_exe, out, found):
    """Writes the world into `out`; the index in `found` of a maze that failed, or None."""
    # 59 mazes and the goal level: a world of 61 would need all eight chapters.
    chosen = list(found)
    while len(chosen) < 59:
        chosen.append(found[-1 - (len(chosen) % 8)])
    chosen = sorted(chosen[:59])
    sources = []
    for i, (_, _, path) in enumerate(chosen):
        text = open(path).read()
        text = re.sub(r"^title: .*$", "title: Maze %d" % (i + 1), text, flags=re.M)
        text = re.sub(r"^world: .*$", "world: %d 0" % i, text, flags=re.M)
        # Unscored, so that every way out earns its three stars.
        text = re.sub(r"^scored: .*$", "scored: no", text, flags=re.M)
        # The pirate comes in where the door of the level before lets him out.
        if sources:
            text = with_start(text, exit_row(sources[-1]))
        sources.append(text)
    sources.append(goal_level(len(sources), exit_row(sources[-1])))

    scratch = tempfile.mkdtemp()
    for i, text in enumerate(sources):
        open(os.path.join(scratch, "level%02d.txt" % (i + 1)), "w").write(text)
    subprocess.run([levels_exe, "--src", scratch, "--out", scratch + "/out"], check=True, stdout=subprocess.DEVNULL)
    for i in range(len(sources) - 1):
        # A maze answers the same wherever the chain puts it, so long as it starts where it did.
        key = sources[i].split("map:", 1)[1]
        if key not in SOLVED:
            r = subprocess.run([solve_exe, "--resources", scratch + "/out", "--level", str(i + 1), "--json",
                                "--max-units", "4"], capture_output=True, text=True)
            SOLVED[key] = json.loads(r.stdout.strip().splitlines()[-1])
        report = json.loads(json.dumps(SOLVED[key]))
        for o in report["outcomes"]:
            if o["outcome"] == "door" and o["next_level"] is not None:
                o["next_level"] = o["next_level"] - (report["level"] + 1) + (i + 2)
        door = [o for o in report["outcomes"] if o["outcome"] == "door" and o["next_level"] == i + 2]
        if not report["solvable"] or not door or len(door[0]["placed"]) != report["min_units"]:
            return found.index(chosen[i])
        if report["min_units"] == 0:
            return found.index(chosen[i])
        units = ", ".join("%s %d %d" % (u["kind"], u["cell"][0], u["cell"][1]) for u in door[0]["placed"])
        header = "solution: %s\nreaches: door %d\n" % (units, i + 2)
        sources[i] = sources[i].replace("scored: no\n", "scored: no\n" + header, 1)
        print("maze %d: %d units, %s" % (i + 1, len(door[0]["placed"]), units), flush=True)
    os.makedirs(out, exist_ok=True)
    for i, text in enumerate(sources):
        open(os.path.join(out, "level%02d.txt" % (i + 1)), "w").write(text)
    return None


if __name__ == "__main__":
    main()
