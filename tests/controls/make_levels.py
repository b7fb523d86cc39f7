#!/usr/bin/env python3
"""Writes the fixture levels of the controls tests (run it after changing one).

The pictures use the characters of tests/fixtures/levels/make_levels.py, whose level builder this
reuses (importing it also rewrites its own fixtures, unchanged). Every level is unscored, so the gold
in hand is exactly numChest.
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    "make_levels", os.path.join(HERE, "..", "fixtures", "levels", "make_levels.py"))
shared = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(shared)

# The placement yard: a closed cell under an open one at column 2, a key with an open cell above at
# column 5, a key with nothing open above at column 10, the exit door at the right edge.
YARD = """
#############
#############
#############
#####.#######
B....K....K.D
#############
#############
#############
#############
#############
"""

CORRIDOR = """
#############
#############
#############
#############
B............
#############
#############
#############
#############
#############
"""

# The pirate walks into the hole on his first run.
HOLE = """
#############
#############
#############
#############
B...H........
#############
#############
#############
#############
#############
"""

LEVELS = [
    shared.level(YARD, chest=3, column=2, world=(0, 0), ee=0),      # 1: pointer at GO
    shared.level(CORRIDOR, chest=1, world=(1, 0), ee=1),             # 2: gold button, cell, then GO
    shared.level(CORRIDOR, column=1, world=(2, 0), ee=2),            # 3: column button, cell, then GO
    shared.level(CORRIDOR, chest=1, world=(3, 0), ee=3),             # 4: the gold-count hint
    shared.level(HOLE, chest=1, column=1, world=(9, 9), ee=4),       # 5: no overlay; a death
]

out = os.path.join(HERE, "levels", "Levels")
os.makedirs(out, exist_ok=True)
with open(os.path.join(out, "Levels.xml"), "w") as f:
    f.write('<?xml version="1.0"?>\n<Levels>\n' + "\n".join(LEVELS) + "\n</Levels>\n")
with open(os.path.join(out, "LevelsOptions.xml"), "w") as f:
    f.write('<?xml version="1.0"?>\n<Levels>\n' +
            "".join('\t<Level open="1" scores="0" scoreLevel="No" />\n' for _ in LEVELS) + "</Levels>\n")
