#!/usr/bin/env python3
"""Draws random maze levels for measuring the level check: corridors with loops, a key in a dead end,
holes and enemy pirates, and counters like those of the last chapters (gold 3, columns 3).

  make_hard_levels.py OUT_DIR COUNT SEED

writes OUT_DIR/levelNN.txt as a chain of worlds (0, 0), (1, 0), ... with doors leading right and a
goal in the last; without solution lines (find_solutions.py adds them).
"""
import os
import random
import sys


def maze(rnd):
    grid = [["~"] * 13 for _ in range(10)]  # [row from the top][column]
    nodes = [(x, y) for x in range(1, 12, 2) for y in range(1, 9, 2)]

    def open_cell(x, y):
        grid[9 - y][x] = "."

    seen = {nodes[0]}
    stack = [nodes[0]]
    open_cell(*nodes[0])
    while stack:
        x, y = stack[-1]
        around = [(x + dx, y + dy) for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)) if (x + dx, y + dy) in nodes
                  and (x + dx, y + dy) not in seen]
        if not around:
            stack.pop()
            continue
        nx, ny = rnd.choice(around)
        open_cell((x + nx) // 2, (y + ny) // 2)
        open_cell(nx, ny)
        seen.add((nx, ny))
        stack.append((nx, ny))
    # A few loops, so that more than one way leads on.
    for _ in range(rnd.randint(2, 5)):
        x, y = rnd.choice(nodes)
        dx, dy = rnd.choice(((1, 0), (0, 1)))
        if (x + 2 * dx, y + 2 * dy) in nodes:
            open_cell(x + dx, y + dy)
    return grid


def level(rnd, index, count):
    grid = maze(rnd)
    ys = [1, 3, 5, 7]
    start_y = rnd.choice(ys)
    grid[9 - start_y][0] = "S"
    exit_y = rnd.choice(ys)
    last = index == count
    grid[9 - exit_y][12] = "G" if last else "D"
    grid[9 - exit_y][11] = "."
    cells = [(x, y) for y in range(10) for x in range(13) if grid[9 - y][x] == "." and x not in (1, 11)]

    def dead_end(x, y):
        return sum(1 for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                   if 0 <= x + dx < 13 and 0 <= y + dy < 10 and grid[9 - y - dy][x + dx] != "~") == 1

    ends = [c for c in cells if dead_end(*c)] or cells
    kx, ky = rnd.choice(ends)
    grid[9 - ky][kx] = "K"
    cells.remove((kx, ky)) if (kx, ky) in cells else None
    legend = ["G = goal cup" if last else "D = door exit right"]
    for _ in range(rnd.randint(1, 3)):
        x, y = cells.pop(rnd.randrange(len(cells)))
        grid[9 - y][x] = "O"
    for n in range(rnd.randint(1, 2)):
        x, y = cells.pop(rnd.randrange(len(cells)))
        symbol = "E" if n == 0 else "F"
        grid[9 - y][x] = symbol
        legend.append("%s = enemy %s" % (symbol, rnd.choice(["up", "right", "down", "left"])))
    if rnd.random() < 0.5:
        x, y = cells.pop(rnd.randrange(len(cells)))
        grid[9 - y][x] = "/"
    head = ["title: Maze %d" % index, "gold: 3", "columns: 3", "world: %d 0" % (index - 1),
            "scored: %s" % ("yes" if index % 2 else "no")]
    return "\n".join(head) + "\n\nmap:\n" + "\n".join("".join(r) for r in grid) + "\n\n" + "\n".join(legend) + "\n"


def main():
    out, count, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rnd = random.Random(seed)
    os.makedirs(out, exist_ok=True)
    for i in range(1, count + 1):
        with open(os.path.join(out, "level%02d.txt" % i), "w") as f:
            f.write("# A random maze for measuring the level check.\n\n" + level(rnd, i, count))


if __name__ == "__main__":
    main()
