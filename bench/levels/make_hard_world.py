#!/usr/bin/env python3
"""Builds the synthetic world of the level-check benchmark from random mazes (make_hard_levels.py).

  make_hard_world.py QUELVARO_LEVELS QUELVARO_SOLVE OUT_DIR POOL_DIR:POOL_SOLVED... 

Each pool is a folder of maze sources and a file of `quelvaro-solve --json` lines for them. The mazes
that need 1 to 4 units are chained into one world, fewest units first, the hardest repeated up to 60
levels, with a goal level at the end; each gets as its intended solution a smallest one that works at
every cell size and speed, found by the solver in the chained world itself.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

GOAL_LEVEL = """title: The last corridor
gold: 1
columns: 0
world: {x} 0
scored: no
solution: gold 3 6
reaches: goal cup

map:
~~~~~~~~~~~~~
~~~~~~~~~~~~~
~~~/~~~~~~~~~
~~~.~~~~~~~~~
~~~.~~~~~~~~~
S....X......G
~~~~~~~~~~~~~
~~~~~~~~~~~~~
~~~~~~~~~~~~~
~~~~~~~~~~~~~

G = goal cup
"""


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


def build(levels_exe, solve_exe, out, found):
    """Writes the world into `out`; the index in `found` of a maze that failed, or None."""
    chosen = list(found)
    while len(chosen) < 60:
        chosen.append(found[-1 - (len(chosen) % 8)])
    chosen = sorted(chosen[:60])
    sources = []
    for i, (_, _, path) in enumerate(chosen):
        text = open(path).read()
        text = re.sub(r"^title: .*$", "title: Maze %d" % (i + 1), text, flags=re.M)
        text = re.sub(r"^world: .*$", "world: %d 0" % i, text, flags=re.M)
        # Unscored, so that every way out earns its three stars.
        text = re.sub(r"^scored: .*$", "scored: no", text, flags=re.M)
        sources.append(text)
    sources.append(GOAL_LEVEL.format(x=len(sources)))

    scratch = tempfile.mkdtemp()
    for i, text in enumerate(sources):
        open(os.path.join(scratch, "level%02d.txt" % (i + 1)), "w").write(text)
    subprocess.run([levels_exe, "--src", scratch, "--out", scratch + "/out"], check=True, stdout=subprocess.DEVNULL)
    for i in range(len(sources) - 1):
        r = subprocess.run([solve_exe, "--resources", scratch + "/out", "--level", str(i + 1), "--json",
                            "--max-units", str(chosen[i][0])], capture_output=True, text=True)
        report = json.loads(r.stdout.strip().splitlines()[-1])
        door = [o for o in report["outcomes"] if o["outcome"] == "door" and o["next_level"] == i + 2]
        if not report["solvable"] or not door or len(door[0]["placed"]) != report["min_units"]:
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
