"""The eleven turret types at their three levels: one drawing each, turned to sixteen angles.

Every turret is a base plate that never turns (drawn straight, lit from the top-left) and a head
drawn in its own frame, x forward along the barrels, in native pixels around the turning axis,
which is the centre of the parcel and of the picture. The head is turned by the generator, not by
a transform, so light and drop shadow stay put while the barrels go round (see draw.py).

Levels read at a glance: level 0 is a bare plate and a light head; level 1 adds barrels or
emitters, corner armour on the plate and two rank chevrons; level 2 is heavier again, with amber
trim, glowing parts and three chevrons. Each type keeps one colour on its head through its levels.

Each head also reports its muzzles: the barrel tips (px, head frame) where shots, flashes, sprays
and bolts start. The shoot point the game uses is their centre, which every design keeps on the
barrel axis (y = 0) so that mirroring the quarter table about the turning axis is exact. The
level-2 Rocket is the exception the game plans for: its two pods sit exactly 32 px (0.25 units)
either side of the axis and the game adds that offset itself.
"""
import math
import random

from draw import (GROUND_SHADOW, INK, Cyl, Dome, Glow, Model, Svg, Top, circle, f, inset, line, lit, ngon, path,
                  path_d, rbox, rounded_path)

SIZE = 160           # canvas of every turret picture, px; the parcel is the middle 128
C = SIZE / 2
ANGLES = 16
# heads are drawn a little small and scaled up when written (muzzles with them)
HEAD_SCALE = 1.12
# the level-2 Rocket's pods: the game launches 0.25 world units (32 px) either side of the axis
POD = 32 / HEAD_SCALE

# TurretTypes order: (enumeration name, file stem, head colour)
TYPES = [
    ('Gun', 'gun', '#6f8a3c'),
    ('Mach', 'mach', '#c8682c'),
    ('Gaus', 'gaus', '#3a6cc4'),
    ('Laser', 'laser', '#2a9a70'),
    ('Slow', 'slow', '#7cc6e6'),
    ('Canon', 'canon', '#8a7448'),
    ('Plasma', 'plasma', '#7a4cc4'),
    ('Flame', 'flame', '#c43a28'),
    ('Acid', 'acid', '#a3b82a'),
    ('Rocket', 'rocket', '#b49c5c'),
    ('Tesla', 'tesla', '#c47a38'),
]

STEEL = '#8d99a6'
GUNMETAL = '#5b6571'
DARK = '#2b333d'
AMBER = '#ffc23a'
ICE = '#bff0ff'
ST = 2.2             # ink outline of head parts


# ---- base plates --------------------------------------------------------------------------------

def octagon(h, ch):
    return [(-h + ch, -h), (h - ch, -h), (h, -h + ch), (h, h - ch), (h - ch, h), (-h + ch, h), (-h, h - ch), (-h, -h + ch)]


def base_model(level):
    """The plate under the head, in picture axes around the centre (y down; drawn unturned)."""
    m = Model()
    h = (50, 54, 57)[level]
    plate = octagon(h, 17 + level * 2)
    m.add(path(plate, 6, fill=Top('#46515e'), stroke=INK, sw=3))
    m.add(path(inset(plate, 5), 5, fill=Top('#76838f', 1.2), cast=False))
    if level >= 1:
        # corner armour: four wedges on the diagonals
        for sx in (-1, 1):
            for sy in (-1, 1):
                a = h - 3
                wedge = [(sx * (a - 20), sy * a), (sx * (a - 8), sy * a), (sx * a, sy * (a - 8)), (sx * a, sy * (a - 20))]
                if sx * sy < 0:
                    wedge.reverse()
                m.add(path(wedge, 3, fill=Top('#56616d' if level == 1 else '#5d5a4a'), stroke=INK, sw=2, cast=False))
                if level == 2:
                    cap = [(sx * (a - 13), sy * (a - 2)), (sx * (a - 8), sy * (a - 2)), (sx * (a - 2), sy * (a - 8)),
                           (sx * (a - 2), sy * (a - 13))]
                    if sx * sy < 0:
                        cap.reverse()
                    m.add(path(cap, 1.5, fill=AMBER, cast=False))
    if level == 2:
        # hazard trim along the four straight edges
        for k in range(4):
            ang = 90 * k
            for i in range(-2, 3):
                t = i * 9
                stripe = [(t - 3, h - 2), (t + 1, h - 2), (t + 4, h - 6.5), (t, h - 6.5)]
                c, s = math.cos(math.radians(ang)), math.sin(math.radians(ang))
                m.add(path([(x * c - y * s, x * s + y * c) for x, y in stripe], 0, fill=AMBER, op=0.9, cast=False))
    # the turntable well the head sits in
    well = (35, 37, 39)[level]
    m.add(circle(0, 0, well, fill=Top('#2c3440'), stroke=INK, sw=2, cast=False))
    m.add(circle(0, 0, well - 4, stroke='#5d6977', sw=2, cast=False))
    if level == 2:
        m.add(circle(0, 0, well + 3, stroke=AMBER, sw=1.6, op=0.9, cast=False))
    # bolts on the straight edges, between the armour
    for bx, by in ((0, -h + 6), (h - 6, 0), (0, h - 6), (-h + 6, 0)):
        m.add(circle(bx + 0.7, by + 0.9, 2.6, fill=INK, op=0.45, cast=False))
        m.add(circle(bx, by, 2.6, fill='#c9d3dc', stroke='#3a434d', sw=0.8, cast=False))
    return m, h


def ground_shadow(svg, level, cx, cy, sc):
    h = (50, 54, 57)[level]
    plate = octagon(h + 1, 17 + level * 2)
    d = path_d(rounded_path(plate, 6), lambda p: (cx + (p[0] + GROUND_SHADOW[0]) * sc, cy + (p[1] + GROUND_SHADOW[1]) * sc))
    svg.add(f'<path d="{d}" fill="{INK}" opacity="0.38"/>')


def rank_marks(svg, level, h, cx, cy, sc):
    """Rank chevrons on the plate's bottom-left corner, stacked upwards: two at level 1, three at
    level 2 (level 0 has none)."""
    if level == 0:
        return
    for i in range(level + 1):
        x0, y0 = -h + 15, h - 12 - i * 5.5
        pts = [(-6, 2.5), (0, -3), (6, 2.5), (6, 6), (0, 0.5), (-6, 6)]
        d = 'M' + ' L'.join(f'{f(cx + (x0 + x) * sc)} {f(cy + (y0 + y) * sc)}' for x, y in pts) + ' Z'
        svg.add(f'<path d="{d}" fill="{AMBER}" stroke="{INK}" stroke-width="{f(1.3 * sc)}" stroke-linejoin="round"/>')


def draw_turret(svg, name, level, angle, cx=C, cy=C, sc=1.0):
    """Base, rank marks and the head turned to angle (degrees, counter-clockwise), centred on
    (cx, cy) at scale sc."""
    ground_shadow(svg, level, cx, cy, sc)
    m, h = base_model(level)
    m.emit(svg, 0, cx, cy, shadow=None, scale=sc)
    rank_marks(svg, level, h, cx, cy, sc)
    hm, _, _ = head(name, level)
    hm.emit(svg, angle, cx, cy, scale=HEAD_SCALE * sc)


# ---- head pieces --------------------------------------------------------------------------------

def collar(m, r, colour=DARK):
    """The turning ring under the head."""
    m.add(circle(0, 0, r, fill=Top(colour), stroke=INK, sw=ST))


def body(m, poly, colour, r=5, trim=None):
    """A head hull: outline in the darker shade, its top face inset and lit."""
    m.add(path(poly, r, fill=Top(lit(colour, 0.72)), stroke=INK, sw=ST))
    m.add(path(inset(poly, 3.2), max(1, r - 2), fill=Top(colour, 1.3), cast=False))
    if trim:
        m.add(path(inset(poly, 6.5), max(1, r - 3), stroke=trim, sw=1.4, op=0.85, cast=False))


def barrel(m, x0, x1, y, w, colour=STEEL, r=None, sw=ST):
    r = w * 0.35 if r is None else r
    m.add(rbox(x0, y - w / 2, x1, y + w / 2, r, fill=Cyl(colour), stroke=INK, sw=sw))


def band(m, x, y, w, length=4.0, colour=GUNMETAL):
    m.add(rbox(x - length / 2, y - w / 2, x + length / 2, y + w / 2, 1.2, fill=Cyl(colour), stroke=INK, sw=1.4, cast=False))


def hatch(m, x, y, r, colour):
    m.add(circle(x, y, r, fill=Dome(lit(colour, 0.8), 0.5), stroke=INK, sw=1.6, cast=False))
    m.add(circle(x, y, r * 0.45, fill=lit(colour, 0.55), cast=False))


def rivets(m, pts, r=1.4):
    for x, y in pts:
        m.add(circle(x, y, r, fill='#d5dde4', stroke='#3a434d', sw=0.6, cast=False))


def glow_dot(m, x, y, r, colour, core='#ffffff', op=1.0):
    m.add(circle(x, y, r, fill=Glow([(0, core, op), (0.35, colour, 0.85 * op), (1, colour, 0)]), cast=False))


def armour_side(m, x0, x1, y, w, colour, trim=None):
    """A bolted armour slab along the side of a head."""
    m.add(rbox(x0, y - w / 2, x1, y + w / 2, 2.5, fill=Top(lit(colour, 0.8)), stroke=INK, sw=1.8))
    if trim:
        m.add(rbox(x0 + 2.5, y - w / 2 + 2.5, x1 - 2.5, y + w / 2 - 2.5, 1.5, stroke=trim, sw=1.2, op=0.9, cast=False))
    rivets(m, [(x0 + 3.5, y), (x1 - 3.5, y)], 1.2)


# ---- the eleven heads ---------------------------------------------------------------------------
# Each returns (model, muzzles, extra); muzzles in px, head frame, for the sprite pointing at 0°.

def head_gun(L, col):
    m = Model()
    collar(m, (25, 28, 31)[L])
    if L == 0:
        barrel(m, 14, 56, 0, 9)
        m.add(rbox(52, -6.5, 62, 6.5, 2, fill=Cyl(GUNMETAL), stroke=INK, sw=ST))
        body(m, [(-24, -19), (12, -19), (21, -10), (21, 10), (12, 19), (-24, 19)], col)
        hatch(m, -7, 0, 7.5, col)
        rivets(m, [(-19, -14), (-19, 14), (13, -13), (13, 13)])
        return m, [(62, 0)], {}
    if L == 1:
        for y in (-8, 8):
            barrel(m, 16, 60, y, 8)
            m.add(rbox(56, y - 5.5, 66, y + 5.5, 2, fill=Cyl(GUNMETAL), stroke=INK, sw=ST))
        armour_side(m, -22, 12, -25, 9, col)
        armour_side(m, -22, 12, 25, 9, col)
        body(m, [(-27, -22), (14, -22), (24, -12), (24, 12), (14, 22), (-27, 22)], col)
        hatch(m, -9, 0, 8, col)
        m.add(rbox(4, -4, 14, 4, 2, fill=Top('#2e3a44'), stroke=INK, sw=1.2, cast=False))
        return m, [(66, -8), (66, 8)], {}
    for y in (-12, 0, 12):
        barrel(m, 18, 60, y, 8.5)
        band(m, 36, y, 10.5, 4)
        m.add(rbox(56, y - 5.8, 66, y + 5.8, 2, fill=Cyl(GUNMETAL), stroke=INK, sw=ST))
    armour_side(m, -26, 14, -29, 10, col, AMBER)
    armour_side(m, -26, 14, 29, 10, col, AMBER)
    body(m, [(-31, -25), (12, -25), (27, -13), (27, 13), (12, 25), (-31, 25)], col, trim=AMBER)
    m.add(rbox(-36, -12, -26, 12, 2, fill=Top('#4a5330'), stroke=INK, sw=1.8))        # ammo box
    hatch(m, -11, 0, 9, col)
    m.add(rbox(5, -5, 17, 5, 2, fill=Top('#2e3a44'), stroke=INK, sw=1.2, cast=False))
    glow_dot(m, 11, 0, 5, '#ff5a3a')
    return m, [(66, -12), (66, 0), (66, 12)], {}


def gatling(m, x0, x1, y, n, spread, hub_w, col, hot=False):
    """A rotary gun seen from above: n thin barrels in a clamped bundle, a drive housing behind."""
    ys = [y + spread * (i - (n - 1) / 2) for i in range(n)]
    for yy in ys:
        barrel(m, x0 + 8, x1, yy, spread * 0.92, STEEL, 1.2, 1.2)
    for bx in (x0 + (x1 - x0) * 0.45, x1 - 5):
        band(m, bx, y, spread * (n - 1) + 7.5, 3.5)
    m.add(rbox(x0, y - hub_w / 2, x0 + 14, y + hub_w / 2, 3, fill=Cyl(GUNMETAL), stroke=INK, sw=ST))
    if hot:
        for yy in ys:
            m.add(circle(x1 - 1, yy, 2.6, fill=Glow([(0, '#fff2b0', 1), (0.5, '#ff8a2a', 0.8), (1, '#ff5a1a', 0)]), cast=False))


def head_mach(L, col):
    m = Model()
    collar(m, (25, 28, 31)[L])
    if L == 0:
        gatling(m, 12, 58, 0, 3, 5.2, 17, col)
        body(m, [(-22, -17), (10, -19), (18, -10), (18, 10), (10, 19), (-22, 17)], col, r=7)
        m.add(rbox(-20, -6, -4, 6, 3, fill=Top(lit(col, 0.6)), stroke=INK, sw=1.4, cast=False))
        rivets(m, [(8, -13), (8, 13)])
        return m, [(58, 0)], {}
    if L == 1:
        for y in (-11, 11):
            gatling(m, 14, 62, y, 3, 5, 16, col)
        body(m, [(-26, -21), (12, -23), (22, -12), (22, 12), (12, 23), (-26, 21)], col, r=7)
        m.add(rbox(-34, -13, -24, 13, 2.5, fill=Top('#4e4a3a'), stroke=INK, sw=1.8))   # ammo drum
        hatch(m, -8, 0, 7.5, col)
        return m, [(62, -11), (62, 11)], {}
    for y in (-14, 14):
        gatling(m, 16, 66, y, 4, 4.4, 20, col, hot=True)
    for y in (-31, 31):
        m.add(rbox(-24, y - 7, 8, y + 7, 3.5, fill=Cyl('#5c5840'), stroke=INK, sw=1.8))   # ammo drums
        band(m, -8, y, 15, 3, '#8a8462')
    body(m, [(-30, -24), (12, -26), (25, -14), (25, 14), (12, 26), (-30, 24)], col, r=7, trim=AMBER)
    hatch(m, -10, 0, 9, col)
    glow_dot(m, 8, 0, 5.5, '#ff7a2a')
    return m, [(66, -14), (66, 14)], {}


def coilgun(m, x0, x1, y, gap, coils, coil_w, col, glow=0.6):
    """Two rails with magnetic coils round them; the slug rides in the glowing slot between."""
    m.add(rbox(x0, y - gap / 2 - 1, x1 - 4, y + gap / 2 + 1, 1, fill=Glow([(0, '#e8fbff', glow), (1, '#5ab8ff', glow * 0.4)]),
               cast=False))
    for s in (-1, 1):
        barrel(m, x0, x1, y + s * (gap / 2 + 1.8), 3.6, '#9fb0c4', 1, 1.3)
    for i in range(coils):
        cx = x0 + 6 + i * (x1 - x0 - 14) / max(1, coils - 1)
        m.add(rbox(cx - 2.8, y - coil_w / 2, cx + 2.8, y + coil_w / 2, 2, fill=Cyl('#c07a30'), stroke=INK, sw=1.4))
        m.add(rbox(cx - 1, y - coil_w / 2 + 1.5, cx + 1, y + coil_w / 2 - 1.5, 1, fill='#7fd8ff', op=0.85 * glow + 0.1,
                   cast=False))


def head_gaus(L, col):
    m = Model()
    collar(m, (25, 28, 31)[L])
    if L == 0:
        coilgun(m, 10, 62, 0, 4, 3, 15, col, 0.5)
        body(m, [(-24, -17), (6, -19), (18, -8), (18, 8), (6, 19), (-24, 17)], col, r=4)
        m.add(rbox(-18, -8, -6, 8, 2, fill=Top('#223044'), stroke=INK, sw=1.4, cast=False))
        glow_dot(m, -12, 0, 4, '#5ab8ff')
        return m, [(62, 0)], {}
    if L == 1:
        for y in (-10, 10):
            coilgun(m, 12, 66, y, 3.5, 3, 13, col, 0.65)
        body(m, [(-27, -22), (8, -24), (21, -10), (21, 10), (8, 24), (-27, 22)], col, r=4)
        for y in (-12, 12):
            m.add(rbox(-22, y - 5, -6, y + 5, 2, fill=Cyl('#2a3a54'), stroke=INK, sw=1.4, cast=False))
            glow_dot(m, -14, y, 3.5, '#5ab8ff')
        return m, [(66, -10), (66, 10)], {}
    for y in (-12, 12):
        coilgun(m, 12, 66, y, 4, 4, 15, col, 0.95)
    for y in (-30, 30):          # capacitor banks
        m.add(rbox(-26, y - 6, 6, y + 6, 3, fill=Cyl('#2a3a54'), stroke=INK, sw=1.8))
        for i in range(3):
            glow_dot(m, -19 + i * 9, y, 3.2, '#5ab8ff')
    body(m, [(-31, -25), (10, -27), (24, -12), (24, 12), (10, 27), (-31, 25)], col, r=4, trim=AMBER)
    m.add(circle(-9, 0, 10, fill=Dome('#2a4a7a'), stroke=INK, sw=1.6, cast=False))
    glow_dot(m, -9, 0, 8, '#8fdcff')
    return m, [(66, -12), (66, 12)], {}


def emitter(m, x0, x1, y, w, col, lens_r, power=0.7):
    """A laser tube with cooling fins and a green lens at the tip."""
    barrel(m, x0, x1, y, w, '#8fa0a8', w * 0.3)
    for i in range(3):
        fx = x0 + 6 + i * 5
        m.add(rbox(fx - 1.3, y - w / 2 - 2.5, fx + 1.3, y + w / 2 + 2.5, 0.8, fill=Cyl(GUNMETAL), stroke=INK, sw=1, cast=False))
    m.add(rbox(x1 - 5, y - w / 2 - 1.5, x1 + 1, y + w / 2 + 1.5, 2, fill=Cyl('#3c4a50'), stroke=INK, sw=1.6))
    m.add(circle(x1 + 1.5, y, lens_r, fill=Dome('#38e08a', 1.2), stroke=INK, sw=1.3, cast=False))
    m.add(circle(x1 + 1.5, y, lens_r * 2.1, fill=Glow([(0, '#eaffd0', power), (0.4, '#5af07a', power * 0.5), (1, '#2ad06a', 0)]),
                 cast=False))


def head_laser(L, col):
    m = Model()
    collar(m, (25, 28, 31)[L])
    if L == 0:
        emitter(m, 10, 52, 0, 10, col, 4.5, 0.5)
        body(m, [(-22, -18), (8, -18), (17, -6), (17, 6), (8, 18), (-22, 18)], col, r=8)
        m.add(circle(-6, 0, 8, fill=Dome('#1d5a44'), stroke=INK, sw=1.5, cast=False))
        glow_dot(m, -6, 0, 4.5, '#5af07a')
        return m, [(56, 0)], {}
    if L == 1:
        for y in (-10, 10):
            emitter(m, 12, 56, y, 9, col, 4.2, 0.6)
        body(m, [(-26, -22), (10, -22), (20, -8), (20, 8), (10, 22), (-26, 22)], col, r=8)
        m.add(rbox(-24, -9, -14, 9, 2, fill=Top('#1d5a44'), stroke=INK, sw=1.4, cast=False))
        m.add(circle(-3, 0, 8.5, fill=Dome('#1d5a44'), stroke=INK, sw=1.5, cast=False))
        glow_dot(m, -3, 0, 5, '#5af07a')
        return m, [(60, -10), (60, 10)], {}
    for y, x1 in ((-14, 56), (14, 56), (0, 62)):
        emitter(m, 12, x1, y, 9, col, 4.4 if y else 5.2, 0.85)
    m.add(path([(30, -22), (40, -22), (40, 22), (30, 22)], 2, fill=Cyl('#3c4a50', 90), stroke=INK, sw=1.8))  # focus ring
    rivets(m, [(35, -17), (35, 17)])
    body(m, [(-30, -25), (12, -25), (23, -9), (23, 9), (12, 25), (-30, 25)], col, r=8, trim=AMBER)
    m.add(circle(-6, 0, 10, fill=Dome('#1d5a44'), stroke=INK, sw=1.6, cast=False))
    glow_dot(m, -6, 0, 8, '#7aff9a')
    return m, [(60, -14), (66, 0), (60, 14)], {}


def crystal(m, r, shards, glow=0.6):
    """The cryo crystal at the top of the Slow turret: a faceted gem ringed by ice shards, with a
    cold halo."""
    m.add(circle(0, 0, r * 2.4, fill=Glow([(0, '#ffffff', glow), (0.45, '#8fe6ff', glow * 0.45), (1, '#4ac0ff', 0)]),
                 cast=False))
    for i in range(shards):
        a = 360 * i / shards + 180 / shards
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        sh = [(r * 0.6, 0), (r * 1.45, -r * 0.5), (r * 2.7, 0), (r * 1.45, r * 0.5)]
        m.add(path([(x * c - y * s, x * s + y * c) for x, y in sh], 0.8, fill=Dome('#a8e8ff', 1.1), stroke=INK, sw=1.3))
        m.add(line([(r * 0.7 * c, r * 0.7 * s), (r * 1.9 * c, r * 1.9 * s)], stroke='#ffffff', sw=0.9, op=0.6))
    outer = ngon(0, 0, r, 6, 30)
    m.add(path(outer, 1, fill=Dome('#b8ecff', 1.3), stroke=INK, sw=1.6))
    for p in outer:
        m.add(line([(0, 0), p], stroke='#ffffff', sw=0.9, op=0.55))
    m.add(path(ngon(0, 0, r * 0.45, 6, 30), 0.5, fill='#f2fdff', op=0.85, cast=False))


def head_slow(L, col):
    m = Model()
    collar(m, (27, 30, 33)[L], '#35506a')
    fins = (3, 4, 6)[L]
    fr = (27, 30, 34)[L]
    for i in range(fins):
        a = 360 * i / fins
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        fin = [(12, -5), (fr, -3.5), (fr, 3.5), (12, 5)]
        m.add(path([(x * c - y * s, x * s + y * c) for x, y in fin], 1.5, fill=Cyl('#c8e6f2', a), stroke=INK, sw=1.6))
        if L == 2:
            px, py = (fr - 4) * c, (fr - 4) * s
            m.add(circle(px, py, 2.4, fill=AMBER, stroke=INK, sw=0.8, cast=False))
    hull = ngon(0, 0, (17, 19, 21)[L], 6, 0)
    m.add(path(hull, 3, fill=Top('#3c5a78'), stroke=INK, sw=ST))
    m.add(path(inset(hull, 3), 2, fill=Top('#4f7698', 1.2), cast=False))
    if L >= 1:
        m.add(circle(0, 0, (14, 15.5, 17)[L], stroke='#e8fbff', sw=1.5, op=0.8, cast=False))
    r = (6.5, 7.5, 8)[L]
    crystal(m, r, fins, (0.45, 0.65, 0.9)[L])
    return m, [(0, 0)], {'ring': r}


def head_canon(L, col):
    m = Model()
    collar(m, (26, 29, 32)[L])
    if L == 0:
        barrel(m, 12, 48, 0, 15, '#7d858c')
        m.add(rbox(45, -9.5, 55, 9.5, 3, fill=Cyl('#4e555c'), stroke=INK, sw=ST))
        m.add(circle(55.5, 0, 4.2, fill='#141a22', cast=False))
        body(m, [(-25, -20), (6, -22), (18, -12), (18, 12), (6, 22), (-25, 20)], col, r=6)
        hatch(m, -9, -6, 6.5, col)
        rivets(m, [(-20, 14), (-12, 16), (10, -14), (10, 14)])
        return m, [(56, 0)], {}
    if L == 1:
        barrel(m, 12, 54, 0, 17, '#7d858c')
        band(m, 30, 0, 20, 5, '#5a6168')
        m.add(rbox(51, -11, 63, 11, 3, fill=Cyl('#4e555c'), stroke=INK, sw=ST))          # muzzle brake
        for yy in (-7, 7):
            m.add(rbox(55, yy - 1.6, 59, yy + 1.6, 0.8, fill='#141a22', cast=False))
        m.add(circle(63.5, 0, 4.8, fill='#141a22', cast=False))
        body(m, [(-28, -23), (4, -25), (21, -14), (21, 14), (4, 25), (-28, 23)], col, r=6)
        m.add(path([(-24, -18), (-4, -20), (-4, 20), (-24, 18)], 3, fill=Top(lit(col, 1.1)), stroke=INK, sw=1.5, cast=False))
        hatch(m, -14, 0, 7, col)
        rivets(m, [(0, -16), (0, 16), (14, -10), (14, 10)])
        return m, [(64, 0)], {}
    for yy in (-14, 14):          # recoil cylinders
        barrel(m, 10, 40, yy, 7, '#9aa3ab', 3, 1.6)
    barrel(m, 12, 56, 0, 20, '#7d858c')
    band(m, 28, 0, 23, 5, '#5a6168')
    band(m, 40, 0, 23, 4, '#5a6168')
    m.add(rbox(53, -14, 66, 14, 3.5, fill=Cyl('#4e555c'), stroke=INK, sw=ST))
    for yy in (-9, 9):
        m.add(rbox(56.5, yy - 2, 62.5, yy + 2, 0.8, fill='#141a22', cast=False))
    m.add(circle(66.5, 0, 5.8, fill='#141a22', cast=False))
    body(m, [(-32, -26), (4, -28), (24, -15), (24, 15), (4, 28), (-32, 26)], col, r=6, trim=AMBER)
    m.add(path([(-28, -21), (-6, -23), (-6, 23), (-28, 21)], 3, fill=Top(lit(col, 1.1)), stroke=INK, sw=1.5, cast=False))
    hatch(m, -17, 0, 8, col)
    rivets(m, [(0, -19), (0, 19), (16, -11), (16, 11)])
    return m, [(67, 0)], {}


def head_plasma(L, col):
    m = Model()
    collar(m, (25, 28, 31)[L])
    tip = (50, 56, 61)[L]
    if L >= 1:
        prong_y = (0, 11, 14)[L]
        for s in (-1, 1):
            pr = [(18, s * (prong_y + 4)), (tip - 6, s * (prong_y - 1)), (tip, s * (prong_y - 5)), (tip - 2, s * (prong_y - 8)),
                  (tip - 9, s * (prong_y - 4)), (18, s * (prong_y - 3))]
            if s < 0:
                pr.reverse()
            m.add(path(pr, 2, fill=Top('#9aa4b8'), stroke=INK, sw=1.8))
    barrel(m, 12, tip - 4, 0, (11, 12, 13)[L], '#9aa4b8')
    for i in range(2 + L):
        band(m, 22 + i * 8, 0, (14, 15, 16)[L], 3.2, '#5a4a7a')
    m.add(circle(tip - 2, 0, (4.5, 5, 6)[L], fill=Dome('#e0b0ff', 1.4), stroke=INK, sw=1.2, cast=False))
    glow_dot(m, tip - 2, 0, (8, 10, 13)[L], '#c87aff', op=(0.6, 0.75, 0.95)[L])
    hull = [(-24 - L * 3, -18 - L * 3), (6, -20 - L * 3), (16 + L * 3, -9), (16 + L * 3, 9), (6, 20 + L * 3), (-24 - L * 3, 18 + L * 3)]
    body(m, hull, col, r=9, trim=AMBER if L == 2 else None)
    cr = (10, 12, 14)[L]
    m.add(circle(-5, 0, cr, fill='#241840', stroke=INK, sw=1.8, cast=False))
    m.add(circle(-5, 0, cr - 2, fill=Glow([(0, '#ffffff', 1), (0.3, '#e6a8ff', 0.95), (0.75, '#9a3aff', 0.8), (1, '#4a1a8a', 0.9)]),
                 cast=False))
    m.add(circle(-5, 0, cr - 2, stroke='#f0d8ff', sw=0.8, op=0.6, cast=False))
    return m, [(tip, 0)], {}


def tank(m, x, y, length, w, colour, axis=90, bands=2):
    """A fuel or chemical cylinder (axis 90 = across the head)."""
    a = math.radians(axis)
    c, s = math.cos(a), math.sin(a)
    pts = [(-length / 2, -w / 2), (length / 2, -w / 2), (length / 2, w / 2), (-length / 2, w / 2)]
    m.add(path([(x + px * c - py * s, y + px * s + py * c) for px, py in pts], w * 0.45, fill=Cyl(colour, axis), stroke=INK,
               sw=1.8))
    for i in range(bands):
        t = -length / 2 + length * (i + 1) / (bands + 1)
        bp = [(t - 1.3, -w / 2), (t + 1.3, -w / 2), (t + 1.3, w / 2), (t - 1.3, w / 2)]
        m.add(path([(x + px * c - py * s, y + px * s + py * c) for px, py in bp], 0.6, fill=Cyl(GUNMETAL, axis), cast=False))


def nozzle(m, x0, x1, w, flare, colour='#8a939c'):
    barrel(m, x0, x1 - 8, 0, w, colour)
    m.add(path([(x1 - 9, -w / 2 - 0.5), (x1, -flare / 2), (x1, flare / 2), (x1 - 9, w / 2 + 0.5)], 1.2, fill=Cyl('#4e555c'),
               stroke=INK, sw=1.8))
    m.add(rbox(x1 - 1.5, -flare / 2 + 2, x1 + 0.5, flare / 2 - 2, 0.5, fill='#141a22', cast=False))


def head_flame(L, col):
    m = Model()
    collar(m, (25, 28, 31)[L])
    tip = (54, 59, 64)[L]
    nozzle(m, 10, tip, (8, 9, 10)[L], (13, 15, 18)[L])
    if L >= 1:
        for i in range(L + 1):
            band(m, 24 + i * 9, 0, (9, 10, 11)[L] + 4, 3, '#6a3a2a')
    if L == 2:
        m.add(path([(8, -12), (22, -10), (22, 10), (8, 12)], 2, fill=Top('#5a5f66'), stroke=INK, sw=1.6))   # heat shield
    glow_dot(m, tip + 1, 0, (5, 6, 7)[L], '#ff9a2a')
    hull = [(-14, -16 - L * 3), (6, -16 - L * 3), (14 + L * 2, -8), (14 + L * 2, 8), (6, 16 + L * 3), (-14, 16 + L * 3)]
    body(m, hull, col, r=5, trim=AMBER if L == 2 else None)
    hatch(m, 0, 0, 5.5 + L, col)
    xs = [(-22,), (-19, -31), (-18, -30, -42)][L]
    w = (13, 12, 12)[L]
    for x in xs:
        tank(m, x, 0, (38, 44, 50)[L], w, '#d8452e')
    if L == 2:
        for y in (-26, 26):
            m.add(rbox(-48, y - 3, -14, y + 3, 1.5, fill=Top('#5d5a4a'), stroke=INK, sw=1.3))
            m.add(rbox(-44, y - 1.2, -18, y + 1.2, 0.5, fill=AMBER, cast=False))
    return m, [(tip, 0)], {}


def canister(m, x, y, length, w):
    """A glass canister of glowing acid along the head's axis."""
    m.add(rbox(x - length / 2, y - w / 2, x + length / 2, y + w / 2, w * 0.45, fill=Cyl('#3a5a3a'), stroke=INK, sw=1.8))
    m.add(rbox(x - length / 2 + 3, y - w / 2 + 2, x + length / 2 - 3, y + w / 2 - 2, w * 0.3,
               fill=Cyl('#9cff3a', 0, 1.2), op=0.9, cast=False))
    m.add(line([(x - length / 2 + 5, y + w * 0.2), (x + length / 2 - 6, y + w * 0.2)], stroke='#f4ffd0', sw=1.3, op=0.7))
    for t in (-length / 2 + 1.5, length / 2 - 1.5):
        m.add(rbox(x + t - 1.8, y - w / 2 - 0.8, x + t + 1.8, y + w / 2 + 0.8, 1, fill=Cyl(GUNMETAL), stroke=INK, sw=1, cast=False))


def head_acid(L, col):
    m = Model()
    collar(m, (25, 28, 31)[L])
    tip = (52, 57, 62)[L]
    nozzle(m, 10, tip, (8, 9, 10)[L], (12, 14, 17)[L], '#7c8a6a')
    glow_dot(m, tip + 1, 0, (5, 6, 7)[L], '#9cff3a')
    if L == 0:
        canister(m, -4, -21, 26, 10)
    elif L == 1:
        canister(m, -4, -23, 30, 10)
        canister(m, -4, 23, 30, 10)
    else:
        canister(m, -2, -27, 34, 11)
        canister(m, -2, 27, 34, 11)
    hull = [(-20 - L * 3, -15 - L * 2), (6, -15 - L * 2), (15 + L * 2, -7), (15 + L * 2, 7), (6, 15 + L * 2), (-20 - L * 3, 15 + L * 2)]
    body(m, hull, col, r=5, trim='#2a2a1a' if L < 2 else AMBER)
    # hazard chevrons on the hull
    for i in range(2 + L):
        x = -14 - L * 3 + i * 6
        m.add(path([(x, -6), (x + 3, -6), (x + 6, 0), (x + 3, 6), (x, 6), (x + 3, 0)], 0.3, fill='#1e2418', op=0.8, cast=False))
    if L == 2:
        m.add(circle(-36, 0, 13, fill=Dome('#6a8a3a'), stroke=INK, sw=1.8))
        m.add(circle(-36, 0, 6, fill=Glow([(0, '#f4ffd0', 1), (0.5, '#9cff3a', 0.8), (1, '#5acf1a', 0.2)]), cast=False))
    return m, [(tip, 0)], {}


def launcher(m, x0, x1, y, w, col, tube_r, tubes=(0.0,)):
    """A rocket tube box or pod; the next rocket's red nose shows in the mouth of each tube (tubes:
    their offsets across the box)."""
    m.add(rbox(x0, y - w / 2, x1, y + w / 2, 3, fill=Top(lit(col, 0.85)), stroke=INK, sw=ST))
    m.add(rbox(x0 + 3, y - w / 2 + 3, x1 - 3, y + w / 2 - 3, 2, fill=Top(col, 1.3), cast=False))
    for i in range(2):
        bx = x0 + (x1 - x0) * (0.3 + 0.3 * i)
        m.add(rbox(bx - 1.5, y - w / 2, bx + 1.5, y + w / 2, 0.6, fill=lit(col, 0.6), cast=False))
    for t in tubes:
        ty = y + t
        m.add(rbox(x1 - 6, ty - tube_r - 2, x1 + 1, ty + tube_r + 2, 2.5, fill=Cyl('#4e555c'), stroke=INK, sw=1.6))
    for t in tubes:
        ty = y + t
        m.add(circle(x1 - 1, ty, tube_r, fill='#141a22', cast=False))
        m.add(path([(x1 - 5, ty - tube_r * 0.7), (x1 + 1, ty), (x1 - 5, ty + tube_r * 0.7)], 1.5, fill=Dome('#e0402a', 1.2),
                   cast=False))


def head_rocket(L, col):
    m = Model()
    collar(m, (25, 28, 31)[L])
    if L == 0:
        body(m, [(-26, -19), (4, -19), (14, -10), (14, 10), (4, 19), (-26, 19)], '#6b6f5c', r=5)
        launcher(m, -16, 46, 0, 18, col, 6)
        m.add(rbox(-22, -14, -8, -6, 2, fill=Top(DARK), stroke=INK, sw=1.4, cast=False))
        glow_dot(m, -15, -10, 2.6, '#ff4a3a')
        return m, [(47, 0)], {}
    if L == 1:
        body(m, [(-28, -22), (6, -22), (16, -12), (16, 12), (6, 22), (-28, 22)], '#6b6f5c', r=5)
        armour_side(m, -24, 20, -21, 7, col)
        armour_side(m, -24, 20, 21, 7, col)
        launcher(m, -20, 50, 0, 30, col, 5.5, (-7.5, 7.5))
        m.add(rbox(-32, -8, -22, 8, 2, fill=Top(DARK), stroke=INK, sw=1.4))
        glow_dot(m, -27, 0, 3, '#ff4a3a')
        return m, [(51, -7.5), (51, 7.5)], {}
    for y in (-POD, POD):
        m.add(rbox(-8, y * 0.5 - 4, 10, y * 0.5 + 4, 1.5, fill=Cyl(GUNMETAL), stroke=INK, sw=1.6))    # pod arms
    body(m, [(-26, -20), (8, -20), (18, -10), (18, 10), (8, 20), (-26, 20)], '#6b6f5c', r=5, trim=AMBER)
    for y in (-POD, POD):
        launcher(m, -22, 50, y, 22, col, 7)
        m.add(rbox(-18, y - 1.2, 40, y + 1.2, 0.6, fill=AMBER, op=0.9, cast=False))
    m.add(circle(-6, 0, 11, fill=Dome('#c8cdd2'), stroke=INK, sw=1.6, cast=False))                     # radar dish
    m.add(line([(-6, 0), (2, 0)], stroke=INK, sw=2))
    glow_dot(m, 3, 0, 3.2, '#ff4a3a')
    return m, [(51, -POD), (51, POD)], {}


def arc(r, a0, a1, n=10):
    return [(r * math.cos(math.radians(a0 + (a1 - a0) * i / n)), r * math.sin(math.radians(a0 + (a1 - a0) * i / n)))
            for i in range(n + 1)]


def head_tesla(L, col):
    """A coil tower seen from above: insulated pylons, the copper winding, the discharge torus on top
    (bolts leap from it: its radius is the shoot-point ring) and the sphere in the middle."""
    m = Model()
    ring = (18, 21, 24)[L]
    collar(m, (26, 29, 33)[L], '#3a3040')
    pylons = (0, 4, 6)[L]
    for i in range(pylons):
        a = math.radians(360 * i / pylons + 45)
        px, py = (ring + 10) * math.cos(a), (ring + 10) * math.sin(a)
        m.add(line([(px * 0.55, py * 0.55), (px, py)], stroke=GUNMETAL, sw=3))
        m.add(circle(px, py, 4.6, fill=Dome('#c8ced6'), stroke=INK, sw=1.2))
        m.add(circle(px, py, 2.6, fill='#e8f6ff', stroke='#5a6a80', sw=0.8, cast=False))
        m.add(circle(px, py, 6, fill=Glow([(0, '#ffffff', 0.8), (0.4, '#7fd8ff', 0.5), (1, '#3a9aff', 0)]), cast=False))
    # the copper winding: a wide drum with radial turns of wire
    m.add(circle(0, 0, ring + 6, fill=Top(lit(col, 0.75)), stroke=INK, sw=1.8))
    for i in range(36):
        a = 10 * i
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        m.add(line([((ring - 5) * c, (ring - 5) * s), ((ring + 5) * c, (ring + 5) * s)], stroke=lit(col, 1.3), sw=1.1, op=0.8))
    # the torus: a thick ring, bright along its crest, lit on the top-left
    tw = (6, 7, 8)[L]
    m.add(circle(0, 0, ring, stroke=INK, sw=tw + 2.6, cast=False))
    m.add(circle(0, 0, ring, stroke=Glow([(0, '#4a2a14'), ((ring - tw / 2) / (ring + tw / 2), '#7a4a24'),
                                          (ring / (ring + tw / 2), '#ffd0a0'), (1, '#6a3a1c')], radius=ring + tw / 2),
                 sw=tw, cast=False))
    m.add(line(arc(ring, 100, 170), stroke='#ffffff', sw=tw * 0.35, op=0.75))
    if L == 2:
        for i in range(8):
            a = math.radians(22.5 + 45 * i)
            m.add(circle(ring * math.cos(a), ring * math.sin(a), 1.8, fill=AMBER, stroke=INK, sw=0.6, cast=False))
    # the sphere
    sr = ring - tw / 2 - 3
    m.add(circle(0, 0, sr, fill=Dome('#aeb6c2', 1.3), stroke=INK, sw=1.4, cast=False))
    m.add(circle(0, 0, ring + tw, fill=Glow([(0, '#ffffff', 0), (0.62, '#7fd8ff', 0), (0.8, '#7fd8ff', 0.18 + 0.12 * L),
                                            (1, '#3a9aff', 0)]), cast=False))
    # standing arcs from the torus to the pylons (level 0: short sparks off the torus)
    rng = random.Random(5 + L)
    targets = [360 * i / pylons + 45 for i in range(pylons)][::2] if pylons else [60, 200, 320]
    for a0 in targets:
        r1 = ring + 10 if pylons else ring + tw / 2 + 6
        pts = []
        for k in range(5):
            t = k / 4
            rr = ring + tw / 2 + (r1 - 4.5 - ring - tw / 2) * t if pylons else ring + tw / 2 + (r1 - ring - tw / 2) * t
            aa = a0 + (rng.uniform(4, 9) * (1 if k % 2 else -1)) * (1 - abs(2 * t - 1)) * 1.4
            pts.append((rr * math.cos(math.radians(aa)), rr * math.sin(math.radians(aa))))
        m.add(line(pts, stroke='#7fd8ff', sw=2.6, op=0.6))
        m.add(line(pts, stroke='#ffffff', sw=1.1))
    return m, [(ring, 0)], {'ring': ring}


HEADS = {
    'Gun': head_gun, 'Mach': head_mach, 'Gaus': head_gaus, 'Laser': head_laser, 'Slow': head_slow, 'Canon': head_canon,
    'Plasma': head_plasma, 'Flame': head_flame, 'Acid': head_acid, 'Rocket': head_rocket, 'Tesla': head_tesla,
}


def head(name, level):
    colour = dict((t[0], t[2]) for t in TYPES)[name]
    return HEADS[name](level, colour)


# ---- files --------------------------------------------------------------------------------------

def sprite(name, level, index):
    """One turret picture: base straight, head turned to index x 22.5 degrees."""
    angle = 360.0 * index / ANGLES
    svg = Svg(SIZE, SIZE, f'{name} turret, level {level}, pointing {angle:g} degrees; pivot centre (the turning axis)')
    draw_turret(svg, name, level, angle)
    return svg


def muzzles(name, level):
    """The barrel tips of the sprite pointing at 0 degrees, picture px from the centre (y up)."""
    _, mz, extra = head(name, level)
    return [(x * HEAD_SCALE, y * HEAD_SCALE) for x, y in mz], {k: v * HEAD_SCALE for k, v in extra.items()}


def write():
    files = []
    for name, stem, _ in TYPES:
        for level in range(3):
            for i in range(ANGLES):
                files.append(sprite(name, level, i).save(f'turrets/{stem}_l{level}_{i:02d}.svg'))
    return files
