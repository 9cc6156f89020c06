"""Writes svgcheck compose files that mock up a level screen from the real assets."""
import random
import sys

import os
A = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets') + '/'
T = 128

# 16 x 10 parcels; row 0 at the top here (screen order). '.' grass, '#' way, 'r' 'b' 'w' 'c' blocked.
LAYOUT = [
    "....r.....b.....",
    "###########.....",
    "..........#..t..",
    ".w..####..#.....",
    "....#..#..#####.",
    "..c.#..#......#.",
    "....#..####...#.",
    ".####.....#...#.",
    ".#..b.....######",
    ".#....r.........",
]


def way_at(x, y):
    if 0 <= y < len(LAYOUT) and 0 <= x < 16:
        return LAYOUT[y][x] == '#'
    # The ways run off the screen at their ends.
    return (x < 0 and y == 1) or (x >= 16 and y == 8) or (y >= 10 and x == 1)


def scene(style='dirt', ui=False, out='/tmp/mock.txt'):
    rng = random.Random(5)
    lines = [f'canvas 2048 1280 30 30 30']
    deco = []
    for y in range(10):
        for x in range(16):
            c = LAYOUT[y][x]
            px, py = x * T, y * T
            if c == '#':
                m = ''.join('1' if way_at(*p) else '0' for p in ((x, y - 1), (x + 1, y), (x, y + 1), (x - 1, y)))
                lines.append(f'{A}battlefield/way_{style}/way_{m}.svg {px} {py}')
            elif c in 'rbwc':
                name = {'r': 'blocked_rocks', 'b': 'blocked_bushes', 'w': 'blocked_water', 'c': 'blocked_crater'}[c]
                lines.append(f'{A}battlefield/{name}.svg {px} {py}')
            else:
                lines.append(f'{A}battlefield/grass_{rng.choice([1, 1, 2, 3, 4])}.svg {px} {py}')
                if c == 't':
                    deco.append(f'{A}battlefield/deco_tree_round.svg {px - 16} {py - 16}')
    lines += deco
    with open(out, 'w') as fh:
        fh.write('\n'.join(lines) + '\n')
    return out


if __name__ == '__main__':
    scene(sys.argv[1] if len(sys.argv) > 1 else 'dirt', out=sys.argv[2] if len(sys.argv) > 2 else '/tmp/mock.txt')
