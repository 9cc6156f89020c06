"""Explosions (effects/) and the way arrows that run along the roads before a wave (ways/).

An explosion is seven frames: flash, fireball growing and rising, fire breaking into smoke, smoke
thinning out. The small one (humanoids, ponies) is a quick pop with a grey puff; the big one
(vehicles, tanks) adds a ground shock ring, flying debris, black smoke and a scorch that fades last.
Pivot: the centre of the image, which is where the blast touches the ground.
"""
import math
import random

from svgout import (INK, save, union_bounds, circle, ellipse, poly, seg, raw, rad, lin, shade, star_points,
                    orient)
from scene import _SE, _LSN

FRAMES = 7


def smooth_blob(cx, cy, r, n, jitter, rng, squash=1.0, rot=0.0):
    """A closed lumpy outline through n points (quadratic curves through the midpoints)."""
    p = []
    for i in range(n):
        a = rot + 2 * math.pi * i / n
        rr = r * (1 + rng.uniform(-jitter, jitter))
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * squash))
    mids = [((p[i][0] + p[(i + 1) % n][0]) / 2, (p[i][1] + p[(i + 1) % n][1]) / 2) for i in range(n)]
    fmt = lambda v: f'{v:.2f}'
    d = f'M{fmt(mids[-1][0])} {fmt(mids[-1][1])}'
    for i in range(n):
        d += f' Q{fmt(p[i][0])} {fmt(p[i][1])} {fmt(mids[i][0])} {fmt(mids[i][1])}'
    d += ' Z'
    # the curve stays inside the hull of its control points
    return d, [(min(x for x, _ in p), min(y for _, y in p)), (max(x for x, _ in p), max(y for _, y in p))]


def blob(cx, cy, r, n, jitter, rng, **k):
    d, b = smooth_blob(cx, cy, r, n, jitter, rng, k.pop('squash', 1.0), k.pop('rot', 0.0))
    return raw(d, b, **k)


def puff(cx, cy, r, base, op, rng):
    """A smoke puff lit from the top-left whose rim fades out, so overlapping puffs read as one cloud."""
    hx, hy = cx + _LSN[0] * r * 0.4, cy + _LSN[1] * r * 0.4
    return blob(cx, cy, r, 9, 0.1, rng,
                fill=rad([(0, shade(base, 1.3), op), (0.55, base, op * 0.9), (0.85, shade(base, 0.75), op * 0.55),
                          (1, shade(base, 0.7), 0)], hx, hy, r * 1.25))


def explosion(size, big):
    """Frames of one explosion in pixels around the ground point of the blast."""
    out = []
    R = size * (0.3 if big else 0.32)
    for t in range(FRAMES):
        rng = random.Random(7 + t * 31 + (1000 if big else 0))
        sh = []
        cx, cy = 0.0, 0.0
        u = t / (FRAMES - 1)
        rise = -R * 0.4 * u                     # the fire and smoke climb as they burn
        if big and t >= 1:
            # scorch on the ground, fading with the last frames
            op = 0.3 * (1.0 if t < 5 else (0.65 if t == 5 else 0.35))
            sh.append(blob(cx, cy + R * 0.08, R * 0.75, 11, 0.16, rng, squash=_SE, fill=INK, op=op))
        if big and t in (1, 2):
            rr = R * (0.85 if t == 1 else 1.25)
            sh.append(ellipse(cx, cy + R * 0.08, rr, rr * _SE, stroke='#fff4d0', sw=5 if t == 1 else 3,
                              op=0.75 if t == 1 else 0.35))
        if t == 0:
            sh.append(poly(star_points(cx, cy - R * 0.15, R * 1.0, R * 0.32, 8, -90 + 11), fill='#fff3a0', op=0.85))
            sh.append(poly(star_points(cx, cy - R * 0.15, R * 0.7, R * 0.24, 8, -90 - 11), fill='#ffffff', op=0.9))
            sh.append(circle(cx, cy - R * 0.15, R * 0.45,
                             fill=rad([(0, '#ffffff'), (0.5, '#fff6c4'), (1, '#ffc23a', 0.0)], cx, cy - R * 0.15,
                                      R * 0.5)))
        # smoke behind the fire from the second frame on: a ring of puffs that widens, rises and thins
        if t >= 2:
            n = 8 if big else 6
            col = '#4e5056' if big else '#8e9298'
            fade = (1.0, 1.0, 0.9, 0.7, 0.45)[t - 2]
            for i in range(n):
                a = 2 * math.pi * i / n + rng.uniform(-0.25, 0.25)
                dist = R * (0.3 + 0.075 * t) * rng.uniform(0.75, 1.0)
                px = cx + dist * math.cos(a)
                py = cy + rise + dist * math.sin(a) * 0.7 - R * 0.05 * t
                pr = R * (0.3 + 0.045 * t) * rng.uniform(0.85, 1.05)
                sh.append(puff(px, py, pr, col, 0.9 * fade, rng))
            sh.append(puff(cx, cy + rise - R * 0.06 * t, R * (0.35 + 0.05 * t), col, 0.8 * fade, rng))
        # the fireball
        if 1 <= t <= 4:
            fr = R * (0.55, 0.85, 0.92, 0.7)[t - 1]
            fy = cy + rise - R * 0.1
            sh.append(blob(cx, fy, fr, 12, 0.18, rng, fill=rad([(0, '#ffb03a'), (0.7, '#f0601e'), (1, '#c8321c')], cx, fy, fr),
                           stroke='#8a1e10', sw=2.0, op=1.0 if t < 4 else 0.85))
            sh.append(blob(cx - fr * 0.06, fy - fr * 0.06, fr * 0.72, 10, 0.18, rng,
                           fill=rad([(0, '#fff3b0'), (0.6, '#ffd050'), (1, '#ff9a2a')], cx - fr * 0.15, fy - fr * 0.15, fr * 0.75)))
            core = (0.55, 0.45, 0.3, 0.15)[t - 1]
            sh.append(blob(cx - fr * 0.12, fy - fr * 0.12, fr * core, 8, 0.2, rng, fill='#fffbe0', op=0.95))
        # small flames licking in the smoke
        if t == 5:
            for i in range(3 if big else 2):
                a = rng.uniform(0, 2 * math.pi)
                px, py = cx + R * 0.3 * math.cos(a), cy + rise + R * 0.2 * math.sin(a)
                sh.append(blob(px, py, R * 0.14, 7, 0.25, rng, fill='#ff9a2a', op=0.8))
                sh.append(blob(px, py, R * 0.07, 6, 0.25, rng, fill='#ffe680', op=0.9))
        # debris chunks and sparks flying out and falling back
        if 1 <= t <= 4:
            n = 9 if big else 6
            for i in range(n):
                a = 2 * math.pi * (i + 0.5) / n + rng.uniform(-0.25, 0.25)
                d = R * (0.5 + 0.3 * t) * rng.uniform(0.85, 1.05)
                px = cx + d * math.cos(a)
                py = cy + d * math.sin(a) * 0.6 - R * 0.55 * math.sin(math.pi * t / 5)
                if big and i % 2 == 0:
                    s = R * 0.07 * rng.uniform(0.8, 1.2)
                    rot = rng.uniform(0, math.pi) + t * 0.9
                    pts = [(px + s * math.cos(rot + k * math.pi / 2 + (0.3 if k % 2 else 0)),
                            py + s * 0.8 * math.sin(rot + k * math.pi / 2 + (0.3 if k % 2 else 0))) for k in range(4)]
                    sh.append(poly(pts, fill='#3a3430', stroke=INK, sw=1.4))
                else:
                    ln = R * 0.16
                    sh.append(seg([(px, py), (px - ln * math.cos(a), py - ln * math.sin(a) * 0.6)], stroke='#ffd04a',
                                  sw=2.6 if big else 2.0, op=max(0.0, 1.0 - t / 4.5)))
        out.append(sh)
    return out


def explosions():
    files = []
    for name, size, big, what in (('small', 128, False, 'small explosion (humanoids, ponies)'),
                                  ('big', 224, True, 'big explosion (vehicles, tanks)')):
        for t, shapes in enumerate(explosion(size, big)):
            x0, y0, x1, y1 = union_bounds(shapes)
            assert -size / 2 <= x0 and x1 <= size / 2 and -size * 0.58 <= y0 and y1 <= size * 0.42, (name, t)
            files.append(save(f'effects/explosion_{name}_{t}.svg', size, size, shapes,
                              f'{what}: frame {t} of {FRAMES}; pivot centre', size / 2, size * 0.58,
                              (0.5, 0.42)))
    return files


# ---- way arrows ---------------------------------------------------------------------------------

ARROW_FRAMES = 4
ARROW_SIZE = 96


def chevron(L, w, t):
    """A chevron pointing +x: tip at L, arms back to 0, stroke thickness t, half height w."""
    return [(0, -w), (t, -w), (L, 0), (t, w), (0, w), (L - t, 0)]


def way_arrow(d, frame):
    S = ARROW_SIZE
    c = S / 2
    ang = {'right': 0, 'bottom': 90, 'left': 180, 'top': 270}[d]
    a = math.radians(ang)
    ca, sa = math.cos(a), math.sin(a)

    def P(x, y):
        return (c + x * ca - y * sa, c + x * sa + y * ca)
    shapes = []
    # the ribbon on the road under the chevrons, fading towards the tail
    rib = [P(-40, -9), P(30, -9), P(30, 9), P(-40, 9)]
    shapes.append(poly(orient(rib), fill=lin([(0, '#ffd66e', 0), (1, '#ffd66e', 0.35)], *P(-40, 0), *P(30, 0))))
    # three chevrons, the leading one largest; a glint runs forward through them frame by frame
    chevs = [(-30, 0.62), (-8, 0.8), (16, 1.0)]
    lead = frame % ARROW_FRAMES
    for i, (x0, sc) in enumerate(chevs):
        L, w, t = 26 * sc, 26 * sc, 11 * sc
        pts = [P(x0 + x, y) for x, y in chevron(L, w, t)]
        shd = [(x + 3, y + 4.5) for x, y in pts]
        shapes.append(poly(orient(shd), fill=INK, op=0.35))
        lit_now = (i == lead) or (lead == 3 and i == 2)
        top = '#fff2b0' if lit_now else '#ffd66e'
        bot = '#f7a62a' if lit_now else '#e08a1c'
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        shapes.append(poly(orient(pts), fill=lin([(0, top), (1, bot)], min(xs), min(ys), max(xs), max(ys)),
                           stroke=INK, sw=3))
        # highlight along the upper-left arm (light stays top-left whatever the facing)
        inner = [P(x0 + x, y) for x, y in chevron(L, w, t)]
        arms = [(inner[0], inner[2]), (inner[4], inner[2])]
        best = min(arms, key=lambda e: (e[0][0] + e[1][0]) + (e[0][1] + e[1][1]))
        (x1, y1), (x2, y2) = best
        mx, my = (x1 * 0.75 + x2 * 0.25), (y1 * 0.75 + y2 * 0.25)
        nx, ny = (x1 * 0.2 + x2 * 0.8), (y1 * 0.2 + y2 * 0.8)
        shapes.append(seg([(mx + 2.5, my + 2.5), (nx + 2.5, ny + 2.5)], stroke='#ffffff', sw=2.2,
                          op=0.75 if lit_now else 0.45))
    return save(f'ways/arrow_{d}_{frame}.svg', S, S, shapes,
                f'way arrow facing {d}, frame {frame} of {ARROW_FRAMES} (a glint runs towards the tip); pivot centre')


def way_arrows():
    return [way_arrow(d, k) for d in ('bottom', 'left', 'right', 'top') for k in range(ARROW_FRAMES)]
