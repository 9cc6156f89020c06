#!/usr/bin/env python3
"""Drafts the battlefields of the 100 levels: assets/levels/level_001.json ... level_100.json.

The drafts are deterministic: every level has its own seed made from its number, so the same
script always writes the same files, and changing the rules for one level leaves the others alone.
The files are what the game reads; once drafted a level may be edited by hand (the game's loader
checks every file it reads, see src/battlefield/LevelFile.h for the format).

    tools/levelgen/levelgen.py                 write all 100 files into assets/levels/
    tools/levelgen/levelgen.py --show 1 37 90  print those levels as ASCII maps (nothing written)
    tools/levelgen/levelgen.py --verify        report committed files that differ from a fresh draft

Rules every draft keeps:
  - a 16 x 10 grid (it fills the 2048 x 1280 view at 128 px a unit); row 0, under the weapon bar,
    is blocked;
  - 1 to 4 ways, at least one on the ground; air ways from about the tenth level on;
  - each way is 18 to 32 units long, so the way speed multiplier (length / 25, held to 0.85..1.2)
    runs over its whole range;
  - ground ways enter and leave through the left, right or top edge, their first and last point one
    parcel beyond it; they are straight runs of at least two parcels between turns;
  - no way enters or leaves on a parcel that the level screen covers during play (the counters, the
    play buttons, the next-wave panel, the weapon bar): screen_cover.json beside this script maps
    them, and the players see every entry, every base and every flyer coming in;
  - ways share no parcel and never touch: a way parcel's only way neighbours are the parcels before
    and after it on its own way, and two ways keep at least one free parcel between them, diagonals
    included. So the way tiles can be chosen from the neighbours alone and no road looks like a
    junction;
  - every way has free parcels beside it to defend it from;
  - variety grows with the level number: more and longer ways, more blocked ground.
Level 1 is one ground way from left to right with wide space to build.

Python 3 standard library only.
"""

import argparse
import json
import math
import os
import sys

COLS = 16
ROWS = 10
LEVEL_COUNT = 100
FORMAT = 1
WAY_MIN = 18
WAY_MAX = 32
SEED = 0x4272696E646C65  # the studio's seed for the whole set
COVER_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "screen_cover.json")

# Levels whose wave parameters give extra lives and coins to spread (the larger battles): they get
# one more way than their neighbours.
BIG_LEVELS = {8, 11, 12, 16, 30, 34, 54, 56, 57, 64, 69}

# Levels whose first drafts the reference autoplayer could not win on Normal (the balance tables,
# the level parameters and the waves stay as they are; only the battlefield changes): level n
# skips its first REDRAFT[n] drafts and keeps the next one that fits. docs/balance/layouts.md says
# why each one changed.
REDRAFT = {
    17: 29, 18: 35, 19: 3, 21: 1, 22: 9, 24: 1, 27: 2, 41: 1, 44: 2, 51: 5, 52: 5, 62: 1, 64: 1,
    65: 10, 68: 1, 71: 4, 80: 1, 84: 2, 88: 1, 89: 1, 90: 16,
}
# Levels that lose ground ways for the same reason: level n gets FEWER_WAYS[n] ground ways fewer
# than its plan draws (at least one stays); its way lengths and the rest of the plan are kept.
FEWER_WAYS = {
    19: 1, 20: 1, 21: 1, 24: 1, 25: 1, 30: 1, 32: 1, 34: 1, 36: 1, 37: 1, 38: 1, 40: 1, 44: 1,
    46: 1, 49: 1, 51: 1, 52: 1, 54: 1, 56: 1, 57: 1, 60: 1, 61: 1, 62: 2, 63: 1, 64: 1, 65: 1,
    66: 1, 68: 1, 69: 1, 70: 2, 71: 2, 72: 1, 73: 2, 74: 2, 75: 2, 76: 1, 77: 1, 78: 1, 79: 1,
    80: 2, 81: 1, 84: 2, 85: 1, 86: 1, 87: 1, 88: 1, 89: 1, 90: 1, 92: 1, 97: 1, 98: 2,
}

DECO_BY_BLOCK = {
    "blocked_bushes": ["deco_tree_round", "deco_tree_pine", "deco_bush"],
    "blocked_rocks": ["deco_rock_small", "deco_rock_large"],
    "blocked_logs": ["deco_stump"],
    "blocked_crater": ["deco_sandbags", "deco_barrel", "deco_crate"],
    "blocked_water": [],
}

LEFT, RIGHT, TOP = "L", "R", "T"
INWARD = {LEFT: (1, 0), RIGHT: (-1, 0), TOP: (0, -1)}


class Rng:
    """splitmix64: small, fast and the same on every Python."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def below(self, n):
        """An integer in [0, n)."""
        return self.next64() % n

    def between(self, a, b):
        """An integer in [a, b]."""
        return a + self.below(b - a + 1)

    def chance(self, p):
        return (self.next64() >> 11) * (1.0 / (1 << 53)) < p

    def real(self, a, b):
        return a + (b - a) * ((self.next64() >> 11) * (1.0 / (1 << 53)))

    def pick(self, items):
        return items[self.below(len(items))]

    def weighted(self, pairs):
        total = sum(w for _, w in pairs)
        r = self.real(0.0, total)
        for item, w in pairs:
            if r < w:
                return item
            r -= w
        return pairs[-1][0]


def load_cover(path, cols, rows):
    """The parcels the level screen covers for a grid of cols x rows (the map's top row first)."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    for grid in data["grids"]:
        if grid["cols"] == cols and grid["rows"] == rows:
            lines = grid["cells"]
            if len(lines) != rows or any(len(line) != cols for line in lines):
                raise ValueError("%s: the %d x %d map has the wrong shape" % (path, cols, rows))
            return {(x, rows - 1 - i) for i, line in enumerate(lines) for x, ch in enumerate(line) if ch != "."}
    raise ValueError("%s: no map for a %d x %d grid" % (path, cols, rows))


COVERED = load_cover(COVER_FILE, COLS, ROWS)


def usable(x, y):
    return 0 <= x < COLS and 1 <= y < ROWS


def open_edge_cells(side):
    """The parcels just inside an edge where a ground way may begin or end: usable and not covered."""
    if side == LEFT:
        cells = [(0, y) for y in range(1, ROWS)]
    elif side == RIGHT:
        cells = [(COLS - 1, y) for y in range(1, ROWS)]
    else:
        cells = [(x, ROWS - 1) for x in range(1, COLS - 1)]
    return [c for c in cells if c not in COVERED]


EDGE_CELLS = {side: open_edge_cells(side) for side in (LEFT, RIGHT, TOP)}


def edge_cells(side):
    return EDGE_CELLS[side]


def world(x, y):
    """Centre of parcel (x, y) in world units (also for the parcels just beyond the edge)."""
    return (x + 0.5 - COLS * 0.5, y + 0.5 - ROWS * 0.5)


def neighbours4(x, y):
    return ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))


def neighbours8(x, y):
    return [(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1) if dx or dy]


# ----------------------------------------------------------------------------------------------
# Level parameters by number


def plan(n, rng):
    """How many ground and air ways level n gets, and the length range of each kind."""
    t = (n - 1) / (LEVEL_COUNT - 1)
    if n < 10:
        ground, air = (2 if n in (7, 8) else 1), 0
    elif n < 25:
        ground = 2 if rng.chance(0.5) else 1
        air = 1 if n == 10 or ground == 1 or rng.chance(0.35) else 0
    elif n < 50:
        ground = rng.weighted([(2, 0.8), (3, 0.2)])
        air = rng.weighted([(0, 0.4), (1, 0.6)])
    else:
        ground = rng.weighted([(2, 0.6), (3, 0.4)])
        air = rng.weighted([(0, 0.2), (1, 0.55), (2, 0.25)])
    if n in BIG_LEVELS and n >= 10:
        if ground < 3:
            ground += 1
        else:
            air += 1
    ground = max(1, ground - FEWER_WAYS.get(n, 0))
    while ground + air > 4:
        air -= 1
    # Three ground ways share the field, so they stay shorter; a lone way may wind further.
    ground_lo = WAY_MIN + int(round(4 * t))
    ground_hi = min(WAY_MAX, {1: 24 + 8 * t, 2: 23 + 9 * t, 3: 21 + 5 * t}[ground])
    air_lo = WAY_MIN + int(round(4 * t))
    air_hi = min(WAY_MAX, 24 + 8 * t)
    # Each way aims at one length of its range, drawn here once: drawing it again at every try of
    # the layout would favour the short ways, which fit more easily.
    ground_aims = [rng.between(ground_lo, int(round(ground_hi))) for _ in range(ground)]
    air_aims = [rng.between(air_lo, int(round(air_hi))) for _ in range(air)]
    return ground_aims, air_aims


# ----------------------------------------------------------------------------------------------
# Ground ways


class Layout:
    def __init__(self):
        self.owner = {}  # (x, y) -> index of the ground way on that parcel
        self.blocked = set((x, 0) for x in range(COLS))
        self.ways = []  # each: {"type": "ground"/"air", "cells": [...] or None, "points": [...]}

    def free(self, x, y):
        return usable(x, y) and (x, y) not in self.owner and (x, y) not in self.blocked


def cell_ok(layout, own, own_set, cur, cell):
    """May the way being drawn step from cur onto cell?"""
    x, y = cell
    if not usable(x, y) or cell in layout.owner or cell in own_set:
        return False
    for nb in neighbours4(x, y):
        if nb != cur and nb in own_set:
            return False
    for nb in neighbours8(x, y):
        if nb in layout.owner:
            return False
    return True


def side_beyond(x, y):
    if x == -1 and 1 <= y < ROWS:
        return LEFT
    if x == COLS and 1 <= y < ROWS:
        return RIGHT
    if y == ROWS and 0 <= x < COLS:
        return TOP
    return None


def exit_distance(cell, exits):
    """Parcels still to walk from cell to an open end parcel of one of the exit edges (at least)."""
    x, y = cell
    return min((abs(x - ex) + abs(y - ey) for e in exits for ex, ey in edge_cells(e)), default=COLS * ROWS)


def try_ground_way(rng, layout, entry, exits, lo, hi, straightness, max_turns):
    # The entry parcel, just inside the chosen edge where the screen leaves it open, and the first
    # direction (inwards).
    starts = edge_cells(entry)
    if not starts or not any(edge_cells(e) for e in exits):
        return None
    cur, d = rng.pick(starts), INWARD[entry]
    own = [cur]
    own_set = {cur}
    if not cell_ok(layout, [], set(), None, cur):
        return None
    run = 1
    turns = 0
    for _ in range(200):
        length = len(own) + 1  # units from the outside entry point to the outside exit point
        ahead = (cur[0] + d[0], cur[1] + d[1])
        side = side_beyond(*ahead)
        if side is not None and side in exits and lo <= length <= hi and run >= 2 and cur not in COVERED:
            return own, d
        options = []
        if side is None and run < 12 and cell_ok(layout, own, own_set, cur, ahead):
            options.append((d, straightness))
        if run >= 2 and turns < max_turns:
            for t in ((d[1], d[0]), (-d[1], -d[0])):
                nxt = (cur[0] + t[0], cur[1] + t[1])
                if cell_ok(layout, own, own_set, cur, nxt):
                    options.append((t, 1.0))
        if not options or length > hi:
            return None
        # Once the way is nearly as long as aimed, lean towards the nearest edge it may leave by, and
        # never take a step after which that edge is out of reach.
        reach = exit_distance(cur, exits)
        weighted = []
        for nd, w in options:
            nxt = (cur[0] + nd[0], cur[1] + nd[1])
            dist = exit_distance(nxt, exits)
            if length + 1 + dist + 1 > hi:
                continue
            if length + reach + 1 >= lo and dist < reach:
                w *= 4.0
            weighted.append((nd, w))
        if not weighted:
            return None
        nd = rng.weighted(weighted)
        if nd == d:
            run += 1
        else:
            run = 1
            turns += 1
        d = nd
        cur = (cur[0] + d[0], cur[1] + d[1])
        own.append(cur)
        own_set.add(cur)
    return None


def corner_points(cells, entry_dir, exit_dir):
    """The way points: one parcel beyond the entry edge, every turn, one parcel beyond the exit."""
    first = (cells[0][0] - entry_dir[0], cells[0][1] - entry_dir[1])
    last = (cells[-1][0] + exit_dir[0], cells[-1][1] + exit_dir[1])
    path = [first] + cells + [last]
    points = [first]
    for i in range(1, len(path) - 1):
        a, b, c = path[i - 1], path[i], path[i + 1]
        if (b[0] - a[0], b[1] - a[1]) != (c[0] - b[0], c[1] - b[1]):
            points.append(b)
    points.append(last)
    return [world(x, y) for x, y in points]


def polyline_length(points):
    return sum(math.dist(points[i - 1], points[i]) for i in range(1, len(points)))


def add_ground_way(rng, layout, n, aim, first_of_level_one):
    index = len(layout.ways)
    for _ in range(1500):
        if first_of_level_one:
            entry, exits = LEFT, (RIGHT,)
        else:
            entry = rng.pick([LEFT, RIGHT, TOP])
            others = [s for s in (LEFT, RIGHT, TOP) if s != entry]
            # Mostly across the field; a U back to the same edge now and then on later levels.
            exits = tuple(others + [entry]) if n >= 20 and rng.chance(0.15) else tuple(others)
            if entry == TOP and n < 15:
                exits = (LEFT, RIGHT)
        straightness = 2.6 if n <= 3 else 1.6 + rng.real(0.0, 1.2)
        max_turns = 2 if n == 1 else 4 if n <= 5 else 99
        found = try_ground_way(rng, layout, entry, exits, aim, min(WAY_MAX, aim + 2), straightness, max_turns)
        if not found:
            continue
        cells, exit_dir = found
        entry_dir = INWARD[entry]
        points = corner_points(cells, entry_dir, exit_dir)
        for c in cells:
            layout.owner[c] = index
        layout.ways.append({"type": "ground", "cells": cells, "points": points})
        return True
    return False


# ----------------------------------------------------------------------------------------------
# Air ways


def segment_distance(p, a, b):
    ax, ay = a
    bx, by = b
    px, py = p
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    s = 0.0 if l2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / l2))
    return math.dist(p, (ax + s * dx, ay + s * dy))


def near_way(points, cell, reach):
    p = world(*cell)
    return any(segment_distance(p, points[i - 1], points[i]) <= reach for i in range(1, len(points)))


def gentle_turns(points):
    """Flyers swing round, they do not double back: no turn sharper than about 110 degrees."""
    for i in range(1, len(points) - 1):
        ax, ay = points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1]
        bx, by = points[i + 1][0] - points[i][0], points[i + 1][1] - points[i][1]
        if (ax * bx + ay * by) / (math.hypot(ax, ay) * math.hypot(bx, by)) < -0.35:
            return False
    return True


def edge_point(rng, side):
    half_w, half_h = COLS * 0.5, ROWS * 0.5
    if side == LEFT:
        return (-half_w - 1.0, rng.between(-6, 8) * 0.5)
    if side == RIGHT:
        return (half_w + 1.0, rng.between(-6, 8) * 0.5)
    return (rng.between(-14, 14) * 0.5, half_h + 1.0)


def crossing_cell(a, b):
    """The parcel where the segment from a (outside the grid) to b first enters it, or None."""
    half_w, half_h = COLS * 0.5, ROWS * 0.5
    dx, dy = b[0] - a[0], b[1] - a[1]
    t0, t1 = 0.0, 1.0
    for p, q in ((-dx, a[0] + half_w), (dx, half_w - a[0]), (-dy, a[1] + half_h), (dy, half_h - a[1])):
        if p == 0:
            if q < 0:
                return None
        elif p < 0:
            t0 = max(t0, q / p)
        else:
            t1 = min(t1, q / p)
    if t0 > t1:
        return None
    # A hair past the edge, so a crossing on a parcel's border counts for the parcel inside.
    t = t0 + 0.01 / math.hypot(dx, dy)
    x, y = a[0] + t * dx, a[1] + t * dy
    return (math.floor(x) + COLS // 2, math.floor(y) + ROWS // 2)


def air_ends_open(points):
    """Flyers come in and leave where the player sees them: not under the screen's covers."""
    ends = (crossing_cell(points[0], points[1]), crossing_cell(points[-1], points[-2]))
    return all(c is not None and c not in COVERED for c in ends)


def add_air_way(rng, layout, aim):
    for _ in range(4000):
        entry = rng.pick([LEFT, RIGHT, TOP])
        exit_side = rng.pick([s for s in (LEFT, RIGHT, TOP) if s != entry])
        a = edge_point(rng, entry)
        b = edge_point(rng, exit_side)
        points = [a]
        for _ in range(rng.weighted([(0, 0.3), (1, 0.5), (2, 0.2)])):
            points.append((rng.between(-12, 12) * 0.5, rng.between(-6, 8) * 0.5))
        points.append(b)
        if any(points[i] == points[i - 1] for i in range(1, len(points))):
            continue
        if not gentle_turns(points):
            continue
        if not air_ends_open(points):
            continue
        length = polyline_length(points)
        if not (max(WAY_MIN, aim - 1.0) <= length <= min(WAY_MAX, aim + 2.0)):
            continue
        # Not along another air way's line: enemies would seem to come out of each other.
        if any(w["type"] == "air" and math.dist(w["points"][0], a) < 3.0 for w in layout.ways):
            continue
        layout.ways.append({"type": "air", "cells": None, "points": points})
        return True
    return False


# ----------------------------------------------------------------------------------------------
# Blocked ground and defence


def defence_ok(layout, need_ground, need_air):
    free = [(x, y) for x in range(COLS) for y in range(1, ROWS) if layout.free(x, y)]
    free_set = set(free)
    for w in layout.ways:
        if w["type"] == "ground":
            beside = set()
            for c in w["cells"]:
                for nb in neighbours8(*c):
                    if nb in free_set:
                        beside.add(nb)
            if len(beside) < need_ground:
                return False
        else:
            if sum(1 for c in free if near_way(w["points"], c, 2.0)) < need_air:
                return False
    return True


def block_ground(rng, layout, n, need_ground, need_air):
    t = (n - 1) / (LEVEL_COUNT - 1)
    free = [(x, y) for x in range(COLS) for y in range(1, ROWS) if layout.free(x, y)]
    target = int(round(len(free) * (0.04 + 0.16 * t)))
    kinds_by_theme = [
        ("blocked_bushes", 1.2 - 0.8 * t),
        ("blocked_water", 0.8 - 0.4 * t),
        ("blocked_rocks", 0.6 + 0.4 * t),
        ("blocked_logs", 0.4 + 0.2 * t),
        ("blocked_crater", 0.05 + 1.0 * t),
    ]
    clusters = []
    blocked = 0
    tries = 0
    while blocked < target and tries < 400:
        tries += 1
        free = [(x, y) for x in range(COLS) for y in range(1, ROWS) if layout.free(x, y)]
        seed = rng.pick(free)
        size = min(target - blocked, rng.between(1, 2 + int(3 * t) + 1))
        cluster = [seed]
        while len(cluster) < size:
            grow = [nb for c in cluster for nb in neighbours4(*c) if layout.free(*nb) and nb not in cluster]
            if not grow:
                break
            cluster.append(rng.pick(grow))
        if n <= 3 and any(nb in layout.owner for c in cluster for nb in neighbours8(*c)):
            continue  # the first levels keep the roadside free
        layout.blocked.update(cluster)
        if not defence_ok(layout, need_ground, need_air):
            layout.blocked.difference_update(cluster)
            continue
        clusters.append((rng.weighted(kinds_by_theme), cluster))
        blocked += len(cluster)
    return clusters


def decoration(rng, clusters):
    items = []
    for kind, cluster in clusters:
        for c in sorted(cluster, key=lambda c: (-c[1], c[0])):
            wx, wy = world(*c)
            items.append({"kind": kind, "pos": [wx, wy]})
            extras = DECO_BY_BLOCK[kind]
            if extras and rng.chance(0.45):
                items.append({
                    "kind": rng.pick(extras),
                    "pos": [round(wx + rng.real(-0.22, 0.22), 2), round(wy + rng.real(-0.22, 0.22), 2)],
                    "rot": rng.between(0, 35) * 10,
                })
    return items


def pools(ground, air, free_count):
    enemy = 16 + 8 * ground
    enemy_air = 8 * air if air else 1
    return {
        "poolerEnemy": enemy,
        "poolerEnemyAir": enemy_air,
        "poolerBulletIce": 12,
        "poolerRocket": enemy + (enemy_air if air else 0),
        "poolerPlasma": 16,
        "poolerFlame": 16,
        "poolerAcid": 16,
        "poolerGroundBomb": 8,
        "poolerWayArrow": 2 * ground,
        "poolerTurret": max(1, min(12, free_count)),
    }


# ----------------------------------------------------------------------------------------------
# One level


def draft(n):
    # The plan (how many ways, how long) comes from the level number alone; the layout then gets as
    # many tries as it needs. A plan that will not fit after many tries gets shorter ways, down to the
    # shortest of the level's length range, and only as a last resort one ground way fewer, so that
    # the set keeps its mix of way counts and every level its length range.
    ground_aims, air_aims = plan(n, Rng(SEED + n * 104729))
    shortest = WAY_MIN + int(round(4 * (n - 1) / (LEVEL_COUNT - 1)))
    need_ground = 16 if n <= 3 else int(round(12 - 4 * (n - 1) / (LEVEL_COUNT - 1)))
    need_air = 8 if n < 40 else 6
    for attempt in range(REDRAFT.get(n, 0), 6000):
        if attempt and attempt % 500 == 0:
            if max(ground_aims) > shortest:
                ground_aims = [max(shortest, a - 2) for a in ground_aims]
            elif attempt >= 5000 and len(ground_aims) > 1:
                ground_aims.pop()
        rng = Rng(SEED * 1000003 + n * 7919 + attempt)
        layout = Layout()
        # The longest way first: it needs the most room.
        ok = all(add_ground_way(rng, layout, n, aim, n == 1 and k == 0)
                 for k, aim in enumerate(sorted(ground_aims, reverse=True)))
        ok = ok and all(add_air_way(rng, layout, aim) for aim in air_aims)
        if not ok:
            continue
        clusters = block_ground(rng, layout, n, need_ground, need_air)
        if not defence_ok(layout, need_ground, need_air):
            continue
        free_count = sum(1 for x in range(COLS) for y in range(1, ROWS) if layout.free(x, y))
        stone = n > 10 and rng.chance(0.2 + 0.6 * (n - 1) / (LEVEL_COUNT - 1))
        return {
            "n": n,
            "layout": layout,
            "set": "stone" if stone else "dirt",
            "decoration": decoration(rng, clusters),
            "pools": pools(len(ground_aims), len(air_aims), free_count),
        }
    raise RuntimeError("level %d: no layout found" % n)


def parcel_rows(layout):
    rows = []
    for y in range(ROWS - 1, -1, -1):
        line = ""
        for x in range(COLS):
            if (x, y) in layout.owner:
                line += "="
            elif (x, y) in layout.blocked:
                line += "#"
            else:
                line += "."
        rows.append(line)
    return rows


def num(v):
    """Numbers as a person would write them: 2.5, -8.5, 3, 1.25."""
    if float(v).is_integer():
        return str(int(v)) if abs(v) >= 1 or v == 0 else "0"
    return repr(round(float(v), 4))


def to_json(level):
    layout = level["layout"]
    out = []
    out.append("{")
    out.append('  "format": %d,' % FORMAT)
    out.append('  "level": %d,' % level["n"])
    out.append('  "grid": { "cols": %d, "rows": %d },' % (COLS, ROWS))
    out.append('  "waySpriteSet": "%s",' % level["set"])
    out.append('  "parcels": [')
    rows = parcel_rows(layout)
    for i, r in enumerate(rows):
        out.append('    "%s"%s' % (r, "," if i + 1 < len(rows) else ""))
    out.append("  ],")
    out.append('  "ways": [')
    for i, w in enumerate(layout.ways):
        pts = ", ".join("[%s, %s]" % (num(x), num(y)) for x, y in w["points"])
        out.append('    { "type": "%s", "points": [%s] }%s' % (w["type"], pts, "," if i + 1 < len(layout.ways) else ""))
    out.append("  ],")
    p = level["pools"]
    out.append('  "pools": {')
    keys = list(p)
    for i, k in enumerate(keys):
        out.append('    "%s": %d%s' % (k, p[k], "," if i + 1 < len(keys) else ""))
    out.append("  },")
    out.append('  "decoration": [')
    deco = level["decoration"]
    for i, d in enumerate(deco):
        extra = ', "rot": %d' % d["rot"] if "rot" in d else ""
        out.append('    { "kind": "%s", "pos": [%s, %s]%s }%s' % (
            d["kind"], num(d["pos"][0]), num(d["pos"][1]), extra, "," if i + 1 < len(deco) else ""))
    out.append("  ]")
    out.append("}")
    text = "\n".join(out) + "\n"
    json.loads(text)  # never write what does not parse
    return text


def ascii_map(level):
    layout = level["layout"]
    grid = [["." for _ in range(COLS)] for _ in range(ROWS)]
    for (x, y) in layout.blocked:
        grid[y][x] = "#"
    for (x, y), k in layout.owner.items():
        grid[y][x] = "ABCD"[k]
    lines = ["level %d  (%s)" % (level["n"], level["set"])]
    for w_i, w in enumerate(layout.ways):
        lines.append("  %s %-6s length %5.2f  points %s" % (
            "ABCD"[w_i], w["type"], polyline_length(w["points"]),
            " ".join("(%s,%s)" % (num(x), num(y)) for x, y in w["points"])))
        if w["type"] == "air":
            for x in range(COLS):
                for y in range(1, ROWS):
                    if grid[y][x] == "." and near_way(w["points"], (x, y), 0.5):
                        grid[y][x] = "abcd"[w_i]
    for y in range(ROWS - 1, -1, -1):
        lines.append("  %d  %s" % (y, " ".join(grid[y])))
    lines.append("     " + " ".join("%d" % (x % 10) for x in range(COLS)))
    return "\n".join(lines)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets", "levels"))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=default_out, help="folder of the level files (default: assets/levels)")
    ap.add_argument("--show", type=int, nargs="+", metavar="N", help="print these levels as ASCII maps")
    ap.add_argument("--verify", action="store_true", help="compare the files in --out with fresh drafts")
    args = ap.parse_args()

    if args.show:
        for n in args.show:
            print(ascii_map(draft(n)))
            print()
        return 0

    differ = 0
    if not args.verify:
        os.makedirs(args.out, exist_ok=True)
    for n in range(1, LEVEL_COUNT + 1):
        text = to_json(draft(n))
        path = os.path.join(args.out, "level_%03d.json" % n)
        if args.verify:
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                print("differs from its draft: " + path)
                differ += 1
        else:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    if args.verify:
        print("%d of %d files differ" % (differ, LEVEL_COUNT))
        return 1 if differ else 0
    print("wrote %d levels to %s" % (LEVEL_COUNT, args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
