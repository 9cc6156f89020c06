"""Battlefield tiles: grass, ways (two sets, 16 neighbour masks each), blocked parcels, decorations."""
import math
import random
from lib import *

T = 128
# Grass palette; every tile edge is the flat base colour so any two tiles meet without a seam.
G_BASE = '#5e9c44'
G_DARK = '#4a8536'
G_DEEP = '#3c722c'
G_LIGHT = '#78b655'
G_HI = '#96cc6c'
SHADOW = '#10240c'


def tuft(rng, x, y, s=1.0, dark=G_DARK, light=G_LIGHT):
    """A small clump of three blades, lit from the top-left."""
    out = []
    blades = []
    for k in (-1, 0, 1):
        bx = x + k * 3.2 * s
        tip = (bx + k * 2.6 * s + rng.uniform(-1, 1) * s, y - (7 + rng.uniform(0, 4) - abs(k) * 2) * s)
        blades.append([(bx - 1.8 * s, y), tip, (bx + 1.8 * s, y)])
    for b in blades:
        out.append(polygon([(p[0] + 1, p[1] + 1) for p in b], fill=dark, op=0.55))
    for b in blades:
        out.append(polygon(b, fill=light))
    return out


def speckles(rng, n, inside, colours, rmin=0.8, rmax=2.0, margin=5):
    out = []
    tries = 0
    while len(out) < n and tries < n * 20:
        tries += 1
        x, y = rng.uniform(margin, T - margin), rng.uniform(margin, T - margin)
        r = rng.uniform(rmin, rmax)
        if not inside(x, y, r):
            continue
        col, op = rng.choice(colours)
        out.append(circle(x, y, r, fill=col, op=op))
    return out


def scatter(rng, n, inside, make, margin=8, min_dist=14):
    placed = []
    out = []
    tries = 0
    while len(placed) < n and tries < n * 40:
        tries += 1
        x, y = rng.uniform(margin, T - margin), rng.uniform(margin, T - margin)
        if not inside(x, y, 6):
            continue
        if any(math.hypot(x - px, y - py) < min_dist for px, py in placed):
            continue
        placed.append((x, y))
        out += make(x, y)
    return out


def grass_base(svg, rng, inside=lambda x, y, r: True, tufts=9, patches=True, flowers=0, pebbles=0):
    # The base bleeds past the tile so a fractional rasterising size never leaves a faint edge.
    svg.add(rect(-4, -4, T + 8, T + 8, fill=G_BASE))
    if patches:
        # Soft mottling, kept clear of the edges so neighbours of any variant still meet flat.
        for _ in range(5):
            r = rng.uniform(10, 18)
            x, y = rng.uniform(r + 6, T - r - 6), rng.uniform(r + 6, T - r - 6)
            if inside(x, y, r):
                col = rng.choice([G_DARK, G_LIGHT])
                svg.add(path(blob(x, y, r, 7, 0.25, rng, squash=rng.uniform(0.6, 1.0)), fill=col, op=0.22))
    svg.add(''.join(speckles(rng, 60, inside, [(G_DARK, 0.7), (G_LIGHT, 0.7), (G_HI, 0.5)])))
    svg.add(''.join(scatter(rng, tufts, inside, lambda x, y: tuft(rng, x, y, rng.uniform(0.8, 1.15)))))
    for _ in range(flowers):
        def flower(x, y):
            col = rng.choice(['#eeeadb', '#e8cf6a', '#eeeadb', '#c4b6e6'])
            o = [circle(x + 0.8, y + 0.8, 2.6, fill=SHADOW, op=0.25)]
            for k in range(5):
                a = 2 * math.pi * k / 5
                o.append(circle(x + 1.9 * math.cos(a), y + 1.9 * math.sin(a), 1.5, fill=col))
            o.append(circle(x, y, 1.1, fill='#e8a52c'))
            return o
        svg.add(''.join(scatter(rng, 1, inside, flower, min_dist=20)))
    for _ in range(pebbles):
        def pebble(x, y):
            rx, ry = rng.uniform(2.5, 4), rng.uniform(2, 3)
            return [ellipse(x + 1, y + 1.2, rx, ry, fill=SHADOW, op=0.35),
                    ellipse(x, y, rx, ry, fill='#a7a293'),
                    ellipse(x - rx * 0.3, y - ry * 0.35, rx * 0.45, ry * 0.4, fill='#d2cec2')]
        svg.add(''.join(scatter(rng, 1, inside, pebble, min_dist=20)))


def grass_tiles():
    specs = [dict(seed=11), dict(seed=23, flowers=2), dict(seed=37, pebbles=3, tufts=7),
             dict(seed=41, tufts=12, flowers=1)]
    files = []
    for i, sp in enumerate(specs, 1):
        rng = random.Random(sp.pop('seed'))
        svg = Svg(T, T, f'grass tile {i}: seamless with every other grass, way and blocked tile')
        grass_base(svg, rng, **sp)
        files.append(svg.save(f'battlefield/grass_{i}.svg'))
    return files


# ---- ways -------------------------------------------------------------------------------------

def way_outline(mask, m, rc, rv, dx=0, dy=0):
    """Path of the union of the centre square [m, T-m]^2 and an arm to each joined side.

    mask = (N, E, S, W). Convex corners get radius rc, concave ones rv. Arms run past the tile so
    a shifted copy (dx, dy) still meets the neighbour's arm exactly at the tile edge.
    """
    N, E, S, W = mask
    a, b, lo, hi = m, T - m, -20, T + 20
    v = []
    v.append((a, a))
    if N:
        v += [(a, lo), (b, lo)]
    v.append((b, a))
    if E:
        v += [(hi, a), (hi, b)]
    v.append((b, b))
    if S:
        v += [(b, hi), (a, hi)]
    v.append((a, b))
    if W:
        v += [(lo, b), (lo, a)]
    # drop collinear points
    clean = []
    n = len(v)
    for i in range(n):
        p0, p1, p2 = v[i - 1], v[i], v[(i + 1) % n]
        cr = (p1[0] - p0[0]) * (p2[1] - p1[1]) - (p1[1] - p0[1]) * (p2[0] - p1[0])
        if abs(cr) > 1e-9:
            clean.append((p1, cr))
    d = ''
    for i, (p, cr) in enumerate(clean):
        inside_tile = 0 < p[0] < T and 0 < p[1] < T
        r = (rc if cr > 0 else rv) if inside_tile else 0
        prev = clean[i - 1][0]
        nxt = clean[(i + 1) % len(clean)][0]
        if r <= 0:
            d += ('M' if i == 0 else ' L') + f'{f(p[0] + dx)} {f(p[1] + dy)}'
            continue
        l1 = math.hypot(prev[0] - p[0], prev[1] - p[1])
        l2 = math.hypot(nxt[0] - p[0], nxt[1] - p[1])
        s = (p[0] + (prev[0] - p[0]) / l1 * r, p[1] + (prev[1] - p[1]) / l1 * r)
        e = (p[0] + (nxt[0] - p[0]) / l2 * r, p[1] + (nxt[1] - p[1]) / l2 * r)
        sweep = 1 if cr > 0 else 0
        d += ('M' if i == 0 else ' L') + f'{f(s[0] + dx)} {f(s[1] + dy)}'
        d += f' A{f(r)} {f(r)} 0 0 {sweep} {f(e[0] + dx)} {f(e[1] + dy)}'
    return d + ' Z'


def way_inside(mask, m, rc):
    """Point test for the rounded union (convex corners only; concave fillets only add area)."""
    N, E, S, W = mask
    a, b = m, T - m

    def inside(x, y, r=0.0):
        x0, x1, y0, y1 = a + r, b - r, a + r, b - r
        inc = x0 <= x <= x1 and y0 <= y <= y1
        inn = N and x0 <= x <= x1 and y <= y1
        ins = S and x0 <= x <= x1 and y >= y0
        ine = E and y0 <= y <= y1 and x >= x0
        inw = W and y0 <= y <= y1 and x <= x1
        if not (inc or inn or ins or ine or inw):
            return False
        if inn or ins or ine or inw:
            return True
        # Only the centre square: cut its free convex corners.
        rr = rc - 0
        for cx, cy, sx, sy, free in ((a + rr, a + rr, -1, -1, not N and not W),
                                     (b - rr, a + rr, 1, -1, not N and not E),
                                     (b - rr, b - rr, 1, 1, not S and not E),
                                     (a + rr, b - rr, -1, 1, not S and not W)):
            if free and (x - cx) * sx > 0 and (y - cy) * sy > 0 and math.hypot(x - cx, y - cy) > rr - r:
                return False
        return True
    return inside


def mask_name(mask):
    return ''.join('1' if k else '0' for k in mask)


def all_masks():
    for i in range(16):
        yield ((i >> 3) & 1, (i >> 2) & 1, (i >> 1) & 1, i & 1)


def way_grass(svg, rng, mask, road_m, rc):
    road = way_inside(mask, road_m - 6, rc + 6)
    grass_base(svg, rng, inside=lambda x, y, r: not road(x, y, -r - 2), tufts=6, patches=False)


def edge_tufts(svg, rng, mask, m, rc):
    """Grass blades leaning over the road edge soften the border; none within 10 px of a tile edge."""
    on_road = way_inside(mask, m, rc)
    near = way_inside(mask, m - 5, rc + 5)
    placed = []
    for _ in range(400):
        x, y = rng.uniform(10, T - 10), rng.uniform(10, T - 10)
        if near(x, y) and not on_road(x, y):
            if all(math.hypot(x - px, y - py) > 13 for px, py in placed):
                placed.append((x, y))
                svg.add(''.join(tuft(rng, x, y + 3, rng.uniform(0.75, 1.0), dark=G_DEEP, light=G_LIGHT)))
        if len(placed) >= 7:
            break


DIRT = dict(rim='#4a7c34', edge='#7b5833', shade='#a47b4b', fill='#c29563', worn='#d2aa78',
            dark='#8d6a43', pebble='#9a8d78', pebble_hi='#cfc6b4')


def way_dirt(mask):
    rng = random.Random(1000 + int(mask_name(mask), 2))
    svg = Svg(T, T, f'dirt way, joined N/E/S/W = {mask_name(mask)}')
    M = 28                     # road surface margin: the road is 72 px wide, centred
    RC, RV = 36, 12            # convex (caps, outer bends) and concave (inner bends) radii
    way_grass(svg, rng, mask, M, RC)
    c = DIRT
    svg.add(path(way_outline(mask, M - 8, RC + 8, RV - 8 if RV > 8 else 0), fill=c['rim'], op=0.55))
    svg.add(path(way_outline(mask, M - 4, RC + 4, RV - 4, 1, 1), fill=c['edge']))
    svg.add(path(way_outline(mask, M, RC, RV), fill=c['shade']))
    # The lit surface sits 3 px down-right of the shaded one: the grass bank shades the top-left side.
    svg.add(path(way_outline(mask, M + 2, RC - 2, RV + 2, 3, 3), fill=c['fill']))
    svg.add(path(way_outline(mask, M + 16, RC - 16, RV + 16, 3, 3), fill=c['worn'], op=0.55))
    inside = way_inside(mask, M + 4, RC - 4)
    # Ruts, pits and pebbles stay off the tile edges so neighbouring tiles meet cleanly.
    for _ in range(5):
        def pit(x, y):
            rx, ry = rng.uniform(3, 6), rng.uniform(2, 3.5)
            return [ellipse(x, y, rx, ry, fill=c['dark'], op=0.45),
                    ellipse(x + 0.8, y + 0.8, rx * 0.7, ry * 0.6, fill=c['worn'], op=0.5)]
        svg.add(''.join(scatter(rng, 1, lambda x, y, r: inside(x, y, 6), pit, margin=10, min_dist=18)))
    svg.add(''.join(speckles(rng, 40, lambda x, y, r: inside(x, y, r + 1),
                             [(c['dark'], 0.55), (c['worn'], 0.8), ('#e4c497', 0.6)])))

    def pebble(x, y):
        rx, ry = rng.uniform(1.8, 3.4), rng.uniform(1.4, 2.6)
        return [ellipse(x + 1, y + 1, rx, ry, fill='#3b2a16', op=0.35),
                ellipse(x, y, rx, ry, fill=c['pebble']),
                ellipse(x - rx * 0.3, y - ry * 0.3, rx * 0.45, ry * 0.4, fill=c['pebble_hi'])]
    svg.add(''.join(scatter(rng, 8, lambda x, y, r: inside(x, y, 3), pebble, margin=6, min_dist=12)))
    edge_tufts(svg, rng, mask, M - 4, RC + 4)
    return svg.save(f'battlefield/way_dirt/way_{mask_name(mask)}.svg')


STONE = dict(rim='#4a7c34', curb='#b7b0a1', curb_hi='#d6d0c3', curb_lo='#857e70', grout='#5d584f',
             stones=['#9a958a', '#a39e92', '#938e83', '#aaa498', '#9e998d'])


def way_stone(mask):
    rng = random.Random(2000 + int(mask_name(mask), 2))
    svg = Svg(T, T, f'cobbled way, joined N/E/S/W = {mask_name(mask)}')
    M = 28                     # inner edge of the curb; stones fill [28, 100]
    RC, RV = 18, 8
    way_grass(svg, rng, mask, M - 6, RC + 6)
    c = STONE
    svg.add(path(way_outline(mask, M - 10, RC + 10, 0), fill=c['rim'], op=0.55))
    svg.add(path(way_outline(mask, M - 7, RC + 7, RV, 1.5, 1.5), fill='#3e3a33', op=0.6))
    svg.add(path(way_outline(mask, M - 7, RC + 7, RV), fill=c['curb']))
    svg.add(path(way_outline(mask, M - 5, RC + 5, RV + 2, -1, -1), fill=c['curb_hi'], op=0.35))
    svg.add(path(way_outline(mask, M, RC, RV + 7), fill=c['curb_lo']))
    svg.add(path(way_outline(mask, M + 1, RC - 1, RV + 8), fill=c['grout']))
    N, E, S, W = mask
    a, b = M, T - M
    inside = way_inside(mask, M + 1, RC - 1)
    cells = []
    # A 4 x 4 square of 18 px setts in the middle, and two rows of 14 px setts along each arm.
    for i in range(4):
        for j in range(4):
            cells.append((a + 18 * i, a + 18 * j, 18, 18))
    for k in range(4):
        for s in range(2):
            if N:
                cells.append((a + 18 * k, 14 * s, 18, 14))
            if S:
                cells.append((a + 18 * k, b + 14 * s, 18, 14))
            if W:
                cells.append((14 * s, a + 18 * k, 14, 18))
            if E:
                cells.append((b + 14 * s, a + 18 * k, 14, 18))
    for (x, y, w, h) in cells:
        ins = 1.3
        x0, y0, x1, y1 = x + ins, y + ins, x + w - ins, y + h - ins
        # A sett's shadow falls down-right; keep it off the east and south tile edges so the last
        # pixel row is grout on every tile, as the first one is.
        x0, y0, x1, y1 = max(x0, 2.5), max(y0, 2.5), min(x1, T - 3), min(y1, T - 3)
        corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
        if not all(inside(px, py) for px, py in corners):
            # Setts cut by a rounded cap are shrunk rather than dropped, so caps read as paved.
            cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
            if not inside(cx, cy, 4):
                continue
            x0, y0, x1, y1 = cx - 5, cy - 5, cx + 5, cy + 5
        col = rng.choice(c['stones'])
        w2, h2 = x1 - x0, y1 - y0
        svg.add(rect(x0 + 1, y0 + 1.2, w2, h2, 3.5, fill='#2f2b25', op=0.5))
        svg.add(rect(x0, y0, w2, h2, 3.5, fill=col))
        svg.add(rect(x0 + 1.5, y0 + 1.2, w2 - 4, h2 * 0.42, 2.5, fill='#ffffff', op=0.15))
        svg.add(circle(x0 + w2 * rng.uniform(0.3, 0.7), y0 + h2 * rng.uniform(0.55, 0.75), 1.1, fill='#4d4840', op=0.5))
    edge_tufts(svg, rng, mask, M - 9, RC + 9)
    return svg.save(f'battlefield/way_stone/way_{mask_name(mask)}.svg')


if __name__ == '__main__':
    files = grass_tiles()
    for m in all_masks():
        files.append(way_dirt(m))
        files.append(way_stone(m))
    print('\n'.join(files))
