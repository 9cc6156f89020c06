"""Blocked parcels, decorations, way markers, parcel highlights and way arrows."""
import math
import random
from lib import *
from battlefield import T, G_BASE, G_DARK, G_DEEP, G_LIGHT, G_HI, SHADOW, grass_base, tuft, scatter

ROCK = ['#524f49', '#7c776d', '#a39e91', '#cdc8bb']   # deep, mid, light, highlight


def boulder(svg, rng, cx, cy, r, squash=0.8, moss=True, shadow=True):
    body = blob(cx, cy, r, 9, 0.16, rng, squash=squash, rot=rng.uniform(0, 1))
    if shadow:
        svg.add(path(blob(cx + r * 0.22, cy + r * 0.3, r * 1.02, 9, 0.1, rng, squash=squash), fill=SHADOW, op=0.38))
    svg.add(path(body, fill=svg.rad([(0, ROCK[2]), (0.55, ROCK[1]), (1, ROCK[0])], cx=0.35, cy=0.3, r=0.75),
                 stroke='#3e3b36', sw=max(1.2, r * 0.05), join='round'))
    # lit top face
    svg.add(path(blob(cx - r * 0.18, cy - r * 0.22, r * 0.55, 7, 0.2, rng, squash=squash), fill=ROCK[3], op=0.45))
    # a crack and a darker lower facet
    a = rng.uniform(0, math.pi)
    svg.add(path(f'M{f(cx + r * 0.1)} {f(cy - r * 0.1 * squash)} l{f(r * 0.25 * math.cos(a))} {f(r * 0.25 * math.sin(a))} '
                 f'l{f(r * 0.2)} {f(r * 0.12)}', stroke=ROCK[0], sw=max(1.2, r * 0.05), cap='round', join='round', op=0.7))
    svg.add(path(f'M{f(cx - r * 0.6)} {f(cy + r * 0.35 * squash)} Q{f(cx)} {f(cy + r * 0.95 * squash)} {f(cx + r * 0.75)} {f(cy + r * 0.2 * squash)}',
                 stroke=ROCK[0], sw=max(1.5, r * 0.08), cap='round', op=0.35))
    if moss:
        for _ in range(3):
            mx = cx + rng.uniform(-0.5, 0.3) * r
            my = cy + rng.uniform(-0.6, -0.1) * r * squash
            svg.add(path(blob(mx, my, r * rng.uniform(0.1, 0.18), 6, 0.3, rng), fill='#6f9a3e', op=0.8))


def blocked_rocks():
    rng = random.Random(301)
    svg = Svg(T, T, 'blocked parcel: boulders')
    grass_base(svg, rng, tufts=4, patches=False)
    svg.add(''.join(f'<!-- stones -->' for _ in range(0)))
    boulder(svg, rng, 50, 56, 34)
    boulder(svg, rng, 88, 82, 26)
    boulder(svg, rng, 84, 36, 17)
    boulder(svg, rng, 38, 96, 12, moss=False)
    for x, y in ((106, 108), (20, 30), (62, 108)):
        boulder(svg, rng, x, y, 5, moss=False)
    svg.add(''.join(tuft(rng, 110, 56, 1.0)))
    svg.add(''.join(tuft(rng, 16, 58, 0.9)))
    return svg.save('battlefield/blocked_rocks.svg')


BUSH = ['#24561f', '#33712b', '#468f36', '#62ad48', '#86c95e']


def bush_cluster(svg, rng, blobs, berries=0):
    svg.add(path(circles_path(shift_circles(blobs, 6, 8, 1)), fill=SHADOW, op=0.35))
    svg.add(path(circles_path(blobs), fill=BUSH[0]))
    svg.add(path(circles_path(shift_circles(blobs, -2, -2, -3)), fill=BUSH[1]))
    for x, y, r in blobs:
        svg.add(path(circles_path([(x - r * 0.22, y - r * 0.25, r * 0.62)]), fill=BUSH[2]))
        svg.add(path(circles_path([(x - r * 0.35, y - r * 0.4, r * 0.3)]), fill=BUSH[3]))
        # leaf notches along the lit rim
        for k in range(5):
            a = math.radians(190 + k * 22 + rng.uniform(-6, 6))
            svg.add(ellipse(x + r * 0.62 * math.cos(a), y + r * 0.62 * math.sin(a), r * 0.16, r * 0.1,
                            fill=BUSH[4], op=0.55, extra=f' transform="rotate({f(math.degrees(a) + 90)} '
                            f'{f(x + r * 0.62 * math.cos(a))} {f(y + r * 0.62 * math.sin(a))})"'))
    for _ in range(berries):
        x, y, r = rng.choice(blobs)
        a, d = rng.uniform(0, 2 * math.pi), rng.uniform(0.2, 0.7) * r
        bx, by = x + d * math.cos(a), y + d * math.sin(a)
        svg.add(circle(bx + 0.6, by + 0.6, 2.2, fill=SHADOW, op=0.4))
        svg.add(circle(bx, by, 2.2, fill='#d8443a'))
        svg.add(circle(bx - 0.6, by - 0.7, 0.8, fill='#ffb3a0'))


def blocked_bushes():
    rng = random.Random(302)
    svg = Svg(T, T, 'blocked parcel: dense bushes')
    grass_base(svg, rng, tufts=3, patches=False)
    blobs = [(40, 44, 26), (80, 38, 24), (96, 74, 22), (62, 76, 28), (30, 86, 20), (88, 104, 14), (58, 106, 14)]
    bush_cluster(svg, rng, blobs, berries=7)
    return svg.save('battlefield/blocked_bushes.svg')


def blocked_water():
    rng = random.Random(303)
    svg = Svg(T, T, 'blocked parcel: pond')
    grass_base(svg, rng, tufts=3, patches=False)
    shore = blob(64, 64, 56, 11, 0.06, rng, squash=0.9)
    svg.add(path(blob(64, 64, 59, 11, 0.05, rng, squash=0.92), fill=G_DEEP, op=0.6))
    svg.add(path(shore, fill='#9c8457'))
    svg.add(path(blob(65, 65, 50, 11, 0.05, rng, squash=0.9), fill='#6f5b3a'))
    water = blob(66, 66, 47, 11, 0.05, rng, squash=0.9)
    svg.add(path(water, fill=svg.rad([(0, '#7fd0ea'), (0.45, '#3f97c4'), (1, '#22618f')], cx=0.62, cy=0.62, r=0.65)))
    # The bank shades the top-left of the water; the far bank lights it.
    svg.add(path('M24 70 Q26 30 66 24 Q40 36 34 70 Z', fill='#173f5e', op=0.45))
    for x, y, w in ((60, 54, 16), (80, 80, 12), (48, 86, 9)):
        svg.add(path(f'M{x - w} {y} Q{x} {y - 4} {x + w} {y}', stroke='#e9fbff', sw=2, cap='round', op=0.55))
    # lily pads
    for x, y, r in ((86, 50, 8), (96, 62, 5.5), (42, 60, 6)):
        svg.add(circle(x + 1, y + 1.5, r, fill='#0d2c44', op=0.35))
        svg.add(path(f'M{f(x)} {f(y)} L{f(x + r)} {f(y - r * 0.35)} A{f(r)} {f(r)} 0 1 1 {f(x + r * 0.7)} {f(y - r * 0.8)} Z',
                     fill='#4f9b3c'))
        svg.add(circle(x - r * 0.3, y - r * 0.2, r * 0.35, fill='#7cc45c', op=0.6))
    svg.add(circle(91, 48, 2.4, fill='#f6d3e6'))
    svg.add(circle(91, 48, 1, fill='#f2c23c'))
    # reeds on the shore
    for bx, by in ((18, 96), (24, 104), (104, 28), (110, 36)):
        for k in range(4):
            x = bx + k * 2.5
            svg.add(line(x, by, x + rng.uniform(-3, 3), by - rng.uniform(10, 16), stroke=G_DEEP, sw=2, cap='round'))
        svg.add(ellipse(bx + 4, by - 14, 1.8, 4, fill='#7a5230'))
    return svg.save('battlefield/blocked_water.svg')


def blocked_crater():
    rng = random.Random(304)
    svg = Svg(T, T, 'blocked parcel: shell crater')
    grass_base(svg, rng, tufts=3, patches=False)
    svg.add(path(blob(64, 64, 58, 12, 0.12, rng), fill=svg.rad([(0, '#2d2218', 0.85), (0.6, '#3d3020', 0.55), (1, '#3d3020', 0)])))
    # scorch streaks
    for k in range(9):
        a = 2 * math.pi * k / 9 + rng.uniform(-0.2, 0.2)
        r0, r1 = 40, rng.uniform(50, 58)
        svg.add(line(64 + r0 * math.cos(a), 64 + r0 * math.sin(a), 64 + r1 * math.cos(a), 64 + r1 * math.sin(a),
                     stroke='#2a1f15', sw=rng.uniform(3, 5), cap='round', op=0.5))
    svg.add(path(blob(64, 64, 42, 11, 0.1, rng), fill='#8a6a45'))
    svg.add(path(blob(62, 62, 40, 11, 0.08, rng), fill='#a7845a', op=0.7))
    bowl = blob(66, 66, 31, 10, 0.08, rng)
    svg.add(path(bowl, fill=svg.rad([(0, '#4a3826'), (0.7, '#33261a'), (1, '#241a11')], cx=0.55, cy=0.55, r=0.6)))
    # the far (bottom-right) wall catches the light
    svg.add(path('M96 62 Q96 96 62 97 Q88 86 92 62 Z', fill='#8d6d49', op=0.8))
    for _ in range(9):
        x, y = 64 + rng.uniform(-44, 44), 64 + rng.uniform(-44, 44)
        if 28 < math.hypot(x - 64, y - 64) < 50:
            r = rng.uniform(2.5, 5)
            svg.add(path(blob(x + 1, y + 1.5, r, 5, 0.3, rng), fill=SHADOW, op=0.4))
            svg.add(path(blob(x, y, r, 5, 0.3, rng), fill=rng.choice(['#7a6a58', '#6b4e32', '#8c7c68'])))
    svg.add(path(blob(70, 72, 5, 6, 0.3, rng), fill='#6a6257'))
    svg.add(circle(60, 60, 2, fill='#e0742a', op=0.7))
    svg.add(circle(75, 66, 1.5, fill='#f0a040', op=0.6))
    return svg.save('battlefield/blocked_crater.svg')


def blocked_logs():
    rng = random.Random(305)
    svg = Svg(T, T, 'blocked parcel: felled logs and stumps')
    grass_base(svg, rng, tufts=4, patches=False)

    def log(x1, y1, x2, y2, r):
        a = math.atan2(y2 - y1, x2 - x1)
        nx, ny = -math.sin(a) * r, math.cos(a) * r
        body = [(x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny), (x1 - nx, y1 - ny)]
        svg.add(polygon([(x + 5, y + 6) for x, y in body], fill=SHADOW, op=0.35))
        svg.add(polygon(body, fill=svg.lin([(0, '#9a6b3e'), (0.5, '#7a522d'), (1, '#573819')],
                                           x1=0.5 - math.sin(a) * 0.5, y1=0.5 + math.cos(a) * -0.5,
                                           x2=0.5 + math.sin(a) * 0.5, y2=0.5 + math.cos(a) * 0.5)))
        for t in (0.2, 0.45, 0.7):
            px, py = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
            svg.add(line(px + nx * 0.6, py + ny * 0.6, px + (x2 - x1) * 0.12 + nx * 0.2,
                         py + (y2 - y1) * 0.12 + ny * 0.2, stroke='#4a2f15', sw=1.5, cap='round', op=0.6))
        svg.add(ellipse(x2, y2, r * 0.45, r, fill='#c9a06a', extra=f' transform="rotate({f(math.degrees(a))} {f(x2)} {f(y2)})"'))
        svg.add(ellipse(x2, y2, r * 0.25, r * 0.6, stroke='#8c6536', sw=1.5,
                        extra=f' transform="rotate({f(math.degrees(a))} {f(x2)} {f(y2)})"'))
    log(16, 40, 96, 30, 11)
    log(20, 64, 104, 62, 12)
    log(30, 88, 92, 96, 10)
    svg.add(''.join(tuft(rng, 110, 100, 1.0)))
    svg.add(''.join(tuft(rng, 18, 112, 0.9)))
    return svg.save('battlefield/blocked_logs.svg')


# ---- decorations (transparent, stand on blocked parcels) ------------------------------------

def deco_tree_round():
    rng = random.Random(401)
    S = 160
    svg = Svg(S, S, 'round-crowned tree seen from above; pivot at the trunk (centre)')
    blobs = [(80, 52, 34), (50, 78, 32), (108, 82, 32), (78, 106, 30), (80, 80, 36)]
    svg.add(path(circles_path(shift_circles(blobs, 10, 12, 2)), fill=SHADOW, op=0.35))
    svg.add(path(circles_path(blobs), fill='#1f4f1d'))
    svg.add(path(circles_path(shift_circles(blobs, -3, -3, -4)), fill='#2f6b27'))
    for x, y, r in blobs:
        svg.add(path(circles_path([(x - r * 0.2, y - r * 0.22, r * 0.66)]), fill='#3f8632'))
        svg.add(path(circles_path([(x - r * 0.34, y - r * 0.36, r * 0.36)]), fill='#58a243'))
        svg.add(path(circles_path([(x - r * 0.44, y - r * 0.46, r * 0.14)]), fill='#7cc15a', op=0.8))
    for _ in range(26):
        x, y, r = rng.choice(blobs)
        a, d = rng.uniform(0, 2 * math.pi), rng.uniform(0.3, 0.85) * r
        svg.add(circle(x + d * math.cos(a), y + d * math.sin(a), rng.uniform(1.5, 3), fill='#1a4418', op=0.5))
    return svg.save('battlefield/deco_tree_round.svg')


def deco_tree_pine():
    rng = random.Random(402)
    S = 144
    svg = Svg(S, S, 'conifer seen from above; pivot at the trunk (centre)')
    c = S / 2
    svg.add(polygon([(x + 9, y + 11) for x, y in star_points(c, c, 64, 44, 9, -90)], fill=SHADOW, op=0.35))
    layers = [(64, 44, '#1d4a26'), (52, 34, '#27603a'), (40, 26, '#31774a'), (28, 18, '#3f8f59'), (15, 9, '#58a96f')]
    for i, (ro, ri, col) in enumerate(layers):
        rot = -90 + i * 20
        pts_ = star_points(c - i * 1.5, c - i * 1.5, ro, ri, 9, rot)
        svg.add(polygon(pts_, fill=col, join='round', stroke=col, sw=2))
        # the lit upper-left flank of each tier
        lit = [p for k, p in enumerate(pts_) if k < 8 or k > 15]
        for k in range(0, len(pts_), 2):
            px, py = pts_[k]
            if px + py < 2 * c:
                svg.add(line(c - i * 1.5, c - i * 1.5, px * 0.85 + (c - i * 1.5) * 0.15, py * 0.85 + (c - i * 1.5) * 0.15,
                             stroke='#9ad7a0', sw=1.2, op=0.25, cap='round'))
    svg.add(circle(c - 7, c - 7, 4, fill='#7fc58c'))
    return svg.save('battlefield/deco_tree_pine.svg')


def deco_bush():
    rng = random.Random(403)
    svg = Svg(96, 96, 'round bush; pivot centre')
    bush_cluster(svg, rng, [(40, 42, 22), (62, 50, 18), (46, 64, 18)], berries=3)
    return svg.save('battlefield/deco_bush.svg')


def deco_rock_large():
    rng = random.Random(404)
    svg = Svg(112, 112, 'large boulder; pivot centre')
    boulder(svg, rng, 52, 54, 38)
    boulder(svg, rng, 84, 84, 12, moss=False)
    return svg.save('battlefield/deco_rock_large.svg')


def deco_rock_small():
    rng = random.Random(405)
    svg = Svg(64, 64, 'small rocks; pivot centre')
    boulder(svg, rng, 28, 30, 17, moss=False)
    boulder(svg, rng, 46, 44, 8, moss=False)
    return svg.save('battlefield/deco_rock_small.svg')


def deco_crate():
    S = 80
    svg = Svg(S, S, 'wooden supply crate seen from above; pivot centre')
    x0, y0, w = 12, 10, 56
    svg.add(rect(x0 + 6, y0 + 8, w, w, 4, fill=SHADOW, op=0.38))
    svg.add(rect(x0, y0, w, w, 4, fill='#6b4520'))
    svg.add(rect(x0 + 3, y0 + 3, w - 6, w - 6, 2, fill=svg.lin([(0, '#c48b4c'), (1, '#9c6a35')], x1=0, y1=0, x2=1, y2=1)))
    for k in range(1, 4):
        y = y0 + 3 + k * (w - 6) / 4
        svg.add(line(x0 + 4, y, x0 + w - 4, y, stroke='#6b4520', sw=1.5, op=0.7))
    # diagonal brace and frame
    svg.add(rect(x0 + 3, y0 + 3, w - 6, w - 6, 2, stroke='#7a4f26', sw=6))
    svg.add(line(x0 + 8, y0 + w - 8, x0 + w - 8, y0 + 8, stroke='#7a4f26', sw=8, cap='round'))
    svg.add(line(x0 + 8, y0 + w - 8, x0 + w - 8, y0 + 8, stroke='#b27a40', sw=4, cap='round'))
    svg.add(rect(x0 + 1, y0 + 1, w - 2, w - 2, 3, stroke='#e3b277', sw=1.5, op=0.5))
    for cx, cy in ((x0 + 5, y0 + 5), (x0 + w - 5, y0 + 5), (x0 + 5, y0 + w - 5), (x0 + w - 5, y0 + w - 5)):
        svg.add(rect(cx - 5, cy - 5, 10, 10, 2, fill='#7d8790'))
        svg.add(circle(cx, cy, 1.6, fill='#d7dde2'))
    # stencil mark
    svg.add(polygon(star_points(x0 + w * 0.7, y0 + w * 0.7, 6, 2.6), fill='#3b2a14', op=0.45))
    return svg.save('battlefield/deco_crate.svg')


def deco_barrel():
    S = 64
    svg = Svg(S, S, 'fuel barrel seen from above; pivot centre')
    c = 30
    svg.add(circle(c + 5, c + 6, 24, fill=SHADOW, op=0.38))
    svg.add(circle(c, c, 24, fill='#2d5a3a'))
    svg.add(circle(c, c, 21, fill=svg.rad([(0, '#6fa37a'), (0.7, '#3f7a50'), (1, '#2d5a3a')], cx=0.38, cy=0.36, r=0.7)))
    svg.add(circle(c, c, 15, stroke='#2a4f33', sw=2, op=0.7))
    svg.add(circle(c, c, 15.8, stroke='#9fd0aa', sw=1, op=0.35, extra=''))
    svg.add(circle(c + 7, c - 6, 4, fill='#2a4f33'))
    svg.add(circle(c + 7, c - 6, 2.4, fill='#8fb398'))
    svg.add(circle(c - 8, c + 8, 2.2, fill='#2a4f33'))
    svg.add(path(f'M{c - 19} {c - 6} A20 20 0 0 1 {c - 6} {c - 19}', stroke='#e4ffe9', sw=2.5, cap='round', op=0.45))
    return svg.save('battlefield/deco_barrel.svg')


def deco_sandbags():
    W, H = 144, 80
    svg = Svg(W, H, 'curved sandbag wall; pivot centre')
    cx, cy = 72, 90
    rows = [(64, 6, 0.0, '#a58d5c', '#cdb584'), (47, 5, 0.5, '#98804f', '#bfa674')]
    bags = []
    for r, n, off, lo, hi in rows:
        for k in range(n):
            a = math.radians(210 + 120 * (k + off) / 5)
            bags.append((cx + r * math.cos(a), cy + r * math.sin(a), math.degrees(a) + 90, lo, hi))
    for x, y, a, lo, hi in bags:
        svg.add(rect(x - 13 + 4, y - 8 + 5, 26, 16, 7, fill=SHADOW, op=0.22, extra=f' transform="rotate({f(a)} {f(x)} {f(y)})"'))
    for x, y, a, lo, hi in reversed(bags):
        tr = f' transform="rotate({f(a)} {f(x)} {f(y)})"'
        svg.add(rect(x - 13, y - 8, 26, 16, 7, fill=lo, stroke='#5e4d2c', sw=1.2, extra=tr))
        svg.add(rect(x - 10, y - 6.5, 20, 8, 4, fill=hi, op=0.9, extra=tr))
        svg.add(line(x - 13, y, x - 9, y, stroke='#5e4d2c', sw=1.2, extra=tr))
        svg.add(line(x + 9, y, x + 13, y, stroke='#5e4d2c', sw=1.2, extra=tr))
    return svg.save('battlefield/deco_sandbags.svg')


def deco_stump():
    rng = random.Random(406)
    svg = Svg(72, 72, 'tree stump; pivot centre')
    svg.add(circle(38, 40, 22, fill=SHADOW, op=0.35))
    for k in range(5):
        a = math.radians(30 + k * 72 + rng.uniform(-10, 10))
        ca, sa = math.cos(a), math.sin(a)
        # a tapering root: wide at the trunk, a rounded tip
        root = [(34 - sa * 8, 34 + ca * 8), (34 + ca * 29 - sa * 2.5, 34 + sa * 29 + ca * 2.5),
                (34 + ca * 31, 34 + sa * 31), (34 + ca * 29 + sa * 2.5, 34 + sa * 29 - ca * 2.5),
                (34 + sa * 8, 34 - ca * 8)]
        svg.add(path(rounded_poly(root, 3), fill='#5e4021', stroke='#3f2a14', sw=1.2, join='round'))
        svg.add(line(34 + ca * 12, 34 + sa * 12, 34 + ca * 26, 34 + sa * 26, stroke='#8a623a', sw=1.5, cap='round', op=0.7))
    svg.add(circle(34, 34, 20, fill='#6b4824', stroke='#3f2a14', sw=1.5))
    svg.add(circle(34, 34, 17, fill='#d2a86d'))
    for r in (13, 9, 5):
        svg.add(circle(34.5, 34.5, r, stroke='#a67a44', sw=1.2))
    svg.add(line(34, 34, 46, 24, stroke='#7a5430', sw=1.5, cap='round'))
    svg.add(path('M18 28 A17 17 0 0 1 28 18', stroke='#f3d7a8', sw=2, cap='round', op=0.6))
    return svg.save('battlefield/deco_stump.svg')


# ---- way markers ------------------------------------------------------------------------------

def way_entry():
    S = 128
    svg = Svg(S, S, 'entry marker laid over the first way parcel: enemies emerge here; pivot centre')
    c = 64
    svg.add(circle(c + 3, c + 4, 50, fill=SHADOW, op=0.35))
    svg.add(circle(c, c, 50, fill='#2b2f36'))
    # hazard ring: alternating amber and black segments
    n = 16
    for k in range(n):
        if k % 2:
            continue
        a0, a1 = 2 * math.pi * k / n, 2 * math.pi * (k + 1) / n
        p = [(c + 48 * math.cos(a0), c + 48 * math.sin(a0)), (c + 48 * math.cos(a1), c + 48 * math.sin(a1)),
             (c + 38 * math.cos(a1), c + 38 * math.sin(a1)), (c + 38 * math.cos(a0), c + 38 * math.sin(a0))]
        svg.add(polygon(p, fill='#f2b632'))
    svg.add(circle(c, c, 38, fill='#1b1e23'))
    svg.add(circle(c, c, 34, fill=svg.rad([(0, '#ff8a5c'), (0.35, '#d8342a'), (0.8, '#5a1216'), (1, '#1b1e23')])))
    # inward chevrons from four sides
    for k in range(4):
        a = k * 90
        svg.add(polyline([(c - 9, c - 26), (c, c - 17), (c + 9, c - 26)], stroke='#ffe0c0', sw=4, cap='round', join='round',
                         op=0.85, extra=f' transform="rotate({a} {c} {c})"'))
    svg.add(circle(c, c, 7, fill='#fff1df', op=0.9))
    svg.add(circle(c, c, 49, stroke='#59606b', sw=2))
    svg.add(path(f'M{c - 44} {c - 12} A46 46 0 0 1 {c - 12} {c - 44}', stroke='#ffffff', sw=2, cap='round', op=0.3))
    return svg.save('battlefield/way_entry.svg')


def way_exit_base():
    S = 160
    svg = Svg(S, S, "the player's base at the exit of the ways; pivot centre")
    c = 80
    oct_ = [(c + 62 * math.cos(math.radians(22.5 + 45 * k)), c + 62 * math.sin(math.radians(22.5 + 45 * k))) for k in range(8)]
    svg.add(path(rounded_poly([(x + 8, y + 10) for x, y in oct_], 8), fill=SHADOW, op=0.4))
    svg.add(path(rounded_poly(oct_, 8), fill='#545b63'))
    inner = [(c + 56 * math.cos(math.radians(22.5 + 45 * k)), c + 56 * math.sin(math.radians(22.5 + 45 * k))) for k in range(8)]
    svg.add(path(rounded_poly(inner, 6), fill=svg.lin([(0, '#a9b2ba'), (1, '#6c757e')], x1=0.2, y1=0, x2=0.8, y2=1)))
    # hazard-striped landing ring
    svg.add(circle(c, c, 44, fill='#3b4148'))
    for k in range(20):
        if k % 2:
            continue
        a0, a1 = 2 * math.pi * k / 20, 2 * math.pi * (k + 1) / 20
        p = [(c + 44 * math.cos(a0), c + 44 * math.sin(a0)), (c + 44 * math.cos(a1), c + 44 * math.sin(a1)),
             (c + 38 * math.cos(a1), c + 38 * math.sin(a1)), (c + 38 * math.cos(a0), c + 38 * math.sin(a0))]
        svg.add(polygon(p, fill='#f2b632'))
    # armoured dome
    svg.add(circle(c + 4, c + 5, 34, fill=SHADOW, op=0.35))
    svg.add(circle(c, c, 34, fill=svg.rad([(0, '#e6f2ff'), (0.3, '#7fb1e0'), (0.8, '#2f5f99'), (1, '#1c3b66')], cx=0.36, cy=0.34, r=0.72)))
    for k in range(6):
        a = math.radians(k * 60 + 15)
        svg.add(line(c + 12 * math.cos(a), c + 12 * math.sin(a), c + 33 * math.cos(a), c + 33 * math.sin(a),
                     stroke='#17345c', sw=1.5, op=0.5))
    svg.add(circle(c, c, 12, fill='#1f4477'))
    svg.add(circle(c, c, 9, fill=svg.rad([(0, '#d9fbff'), (1, '#49c0ff')])))
    svg.add(path(f'M{c - 26} {c - 10} A28 28 0 0 1 {c - 10} {c - 26}', stroke='#ffffff', sw=3, cap='round', op=0.55))
    # corner bolts and a pennant on a mast
    for x, y in inner:
        svg.add(circle(x * 0.9 + c * 0.1, y * 0.9 + c * 0.1, 2.6, fill='#3b4148'))
        svg.add(circle(x * 0.9 + c * 0.1 - 0.7, y * 0.9 + c * 0.1 - 0.7, 1.1, fill='#dfe6ec'))
    svg.add(line(c + 42, c - 42, c + 42, c - 70, stroke='#2a2f35', sw=3, cap='round'))
    svg.add(polygon([(c + 43, c - 70), (c + 66, c - 64), (c + 43, c - 57)], fill='#2f7fd8'))
    svg.add(polygon([(c + 43, c - 70), (c + 66, c - 64), (c + 43, c - 64)], fill='#5aa8f5'))
    return svg.save('battlefield/way_exit_base.svg')


def parcel_highlights():
    files = []
    for name, col, hi in (('parcel_free', '#3fe06a', '#b6ffc8'), ('parcel_blocked', '#ff4a3d', '#ffc2bb')):
        svg = Svg(T, T, f'{name.split("_")[1]} parcel preview, drawn over the parcel')
        svg.add(rect(4, 4, 120, 120, 14, fill=col, op=0.26))
        svg.add(rect(5, 5, 118, 118, 13, stroke=col, sw=4, op=0.85))
        # corner brackets
        for sx, sy in ((0, 0), (1, 0), (1, 1), (0, 1)):
            x = 10 if sx == 0 else 118
            y = 10 if sy == 0 else 118
            dx = 22 if sx == 0 else -22
            dy = 22 if sy == 0 else -22
            svg.add(polyline([(x, y + dy), (x, y), (x + dx, y)], stroke=hi, sw=5, cap='round', join='round'))
        if name == 'parcel_blocked':
            svg.add(line(46, 46, 82, 82, stroke=hi, sw=9, cap='round', op=0.9))
            svg.add(line(82, 46, 46, 82, stroke=hi, sw=9, cap='round', op=0.9))
        else:
            svg.add(circle(64, 64, 6, fill=hi, op=0.8))
        files.append(svg.save(f'battlefield/{name}.svg'))
    return files


def way_arrows():
    files = []
    S = 80
    for name, rot in (('right', 0), ('bottom', 90), ('left', 180), ('top', 270)):
        svg = Svg(S, S, f'way arrow facing {name}; pivot centre')
        # Geometry is turned, the light is not: shadow and gloss stay top-left on every face.
        ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        turn = lambda ps: [(40 + (x - 40) * ca - (y - 40) * sa, 40 + (x - 40) * sa + (y - 40) * ca) for x, y in ps]
        shape = turn([(14, 26), (38, 26), (38, 12), (68, 40), (38, 68), (38, 54), (14, 54)])
        svg.add(path(rounded_poly([(x + 3, y + 4) for x, y in shape], 4), fill=SHADOW, op=0.4))
        svg.add(path(rounded_poly(shape, 4), fill='#5a2a08', stroke='#5a2a08', sw=6, join='round'))
        svg.add(path(rounded_poly(shape, 4), fill=svg.lin([(0, '#fff2a8'), (0.5, '#ffc83a'), (1, '#f08a1c')], x1=0, y1=0, x2=0.3, y2=1)))
        inner = turn([(40, 16), (62, 40), (40, 64)])
        svg.add(polyline(inner, stroke='#ffffff', sw=2.5, cap='round', join='round', op=0.35))
        files.append(svg.save(f'battlefield/way_arrow_{name}.svg'))
    return files


ALL = [blocked_rocks, blocked_bushes, blocked_water, blocked_crater, blocked_logs, deco_tree_round, deco_tree_pine,
       deco_bush, deco_rock_large, deco_rock_small, deco_crate, deco_barrel, deco_sandbags, deco_stump, way_entry,
       way_exit_base]

if __name__ == '__main__':
    files = [fn() for fn in ALL] + parcel_highlights() + way_arrows()
    print('\n'.join(files))
