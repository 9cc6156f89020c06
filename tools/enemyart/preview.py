"""Mock-ups for judging the enemy art as the game will show it: sprites standing on the battlefield's
own tiles, each with its shadow frame under it, pivots on the parcel centres. Writes a scene file
for `svgcheck --compose` and runs it.

    python3 tools/enemyart/preview.py OUT.png [--scale S] [--cols N] [--cell PX] STEM...

STEM is a file stem under assets/enemies (e.g. gunner_bottom_0) or a path to any SVG; the shadow
frame of a walk frame is laid under it automatically.
"""
import argparse
import os
import re
import subprocess
import tempfile

import svgout

TILES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets'))  # real tiles


def size_and_pivot(path):
    with open(path) as fh:
        head = fh.read(400)
    w = float(re.search(r'width="([\d.]+)"', head).group(1))
    h = float(re.search(r'height="([\d.]+)"', head).group(1))
    m = re.search(r'data-pivot="([\d.]+) ([\d.]+)"', head)
    px, py = (float(m.group(1)), float(m.group(2))) if m else (0.5, 0.5)
    return w, h, px, py


def resolve(stem):
    if stem.endswith('.svg'):
        return os.path.abspath(stem)
    return os.path.join(svgout.ROOT, 'enemies', stem + '.svg')


def compose(out, stems, scale=1.0, cols=4, cell=192, ground='grass', checker=None, tool='/tmp/svgcheck'):
    rows = (len(stems) + cols - 1) // cols
    W, H = cols * cell, rows * cell
    lines = [f'canvas {W} {H} 94 156 68']
    tile = os.path.join(TILES, 'battlefield', 'grass_1.svg')
    road = os.path.join(TILES, 'battlefield', 'way_dirt', 'way_0101.svg')
    for r in range(rows):
        for c in range(cols):
            x0, y0 = c * cell, r * cell
            # one road parcel in the middle of each cell, grass around
            for ty in range(-1, 2):
                for tx in range(-1, 2):
                    t = road if (ty == 0 and ground == 'road') else tile
                    lines.append(f'{t} {x0 + cell / 2 - 64 + tx * 128} {y0 + cell / 2 - 64 + ty * 128}')
    for i, stem in enumerate(stems):
        c, r = i % cols, i // cols
        cx, cy = c * cell + cell / 2, r * cell + cell / 2
        path = resolve(stem)
        layers = []
        sh = path[:-4] + '_shadow.svg'
        if os.path.exists(sh):
            layers.append(sh)
        layers.append(path)
        for p in layers:
            w, h, px, py = size_and_pivot(p)
            lines.append(f'{p} {cx - px * w:.1f} {cy - (1 - py) * h:.1f}')
    fd, scene = tempfile.mkstemp(suffix='.txt')
    with os.fdopen(fd, 'w') as fh:
        fh.write('\n'.join(lines) + '\n')
    subprocess.run([tool, '--compose', scene, out, '--scale', str(scale)], check=True,
                   stdout=subprocess.DEVNULL)
    os.unlink(scene)
    return out


if __name__ == '__main__':
    ap = argparse.ArgumentParser()
    ap.add_argument('out')
    ap.add_argument('stems', nargs='+')
    ap.add_argument('--scale', type=float, default=1.0)
    ap.add_argument('--cols', type=int, default=4)
    ap.add_argument('--cell', type=int, default=192)
    ap.add_argument('--ground', default='road')
    ap.add_argument('--root')
    a = ap.parse_args()
    if a.root:
        svgout.ROOT = os.path.abspath(a.root)
    compose(a.out, a.stems, a.scale, a.cols, a.cell, a.ground)
