"""TankA to TankE: five tanks on one plan, each heavier than the last.

Length, width, turret and gun grow from A to E, and each step adds something a player can see:
  TankA  small olive scout tank, short gun, commander in the open hatch
  TankB  desert-tan medium tank, longer gun, stowage bins on the rear deck
  TankC  green-grey tank with a cupola machine gun and a barrel with a bore evacuator
  TankD  dark steel heavy tank with side skirts, a muzzle brake and smoke dischargers
  TankE  black super-heavy tank with twin guns, red bands, skirts and two aerials
Track links run along the top of the tracks and the road wheels' hubs turn; 4 frames per cycle.
"""
import math

from scene import Decal, add
from sprites import TypeArt
from svgout import INK, shade

TRACK = '#33373b'
WHEEL = '#5b6168'
BACK, RIGHT, FRONT, LEFT = 0, 1, 2, 3


class Tank:
    def __init__(self, **kw):
        self.L, self.W, self.tw, self.th, self.hh = 0.56, 0.42, 0.09, 0.08, 0.06
        self.color = '#7d9a4a'
        self.turret_r = 0.12
        self.turret_h = 0.1
        self.gun = 0.2
        self.gun_r = 0.016
        self.twin = False
        self.skirts = False
        self.commander = False
        self.cupola_mg = False
        self.brake = False
        self.evacuator = False
        self.bins = False
        self.smoke = False
        self.bands = None
        self.aerials = 1
        self.wheels = 5
        self.camo = None        # colour of camouflage patches on the deck and turret
        self.__dict__.update(kw)


def patches(color, w, l, seed, n=5, size=0.05):
    """Camouflage: lumpy patches scattered over a face of half-size w x l."""
    import random
    rng = random.Random(seed)
    out = []
    for i in range(n):
        cx, cy = rng.uniform(-w * 0.7, w * 0.7), rng.uniform(-l * 0.75, l * 0.75)
        r = size * rng.uniform(0.7, 1.2)
        pts = []
        for k in range(7):
            a = 2 * math.pi * k / 7
            rr = r * rng.uniform(0.6, 1.0)
            pts.append((cx + rr * math.cos(a), cy + rr * 0.7 * math.sin(a)))
        out.append(Decal('poly', pts, color))
    return out


def track(m, t, sx, k, n):
    L, tw, th = t.L, t.tw, t.th
    x = sx * (t.W / 2 - tw / 2)
    pitch = 0.045
    ph = k / n
    links = []
    y = -L / 2 + (ph % 1.0) * pitch
    while y < L / 2 - 0.005:
        if y > -L / 2 + 0.005:
            links.append(Decal('line', (-tw / 2 + 0.008, y, tw / 2 - 0.008, y, 1.6), '#1e2124'))
        y += pitch
    side = []
    nw = t.wheels
    for i in range(nw):
        u = -L / 2 + 0.06 + i * (L - 0.12) / (nw - 1)
        side.append(Decal('circle', (u, -th * 0.08, th * 0.36), WHEEL, stroke=INK, sw=0.9))
        a = math.pi * (k / n) * (1 if sx > 0 else -1)     # a spoke repeats every half turn: one per cycle
        side.append(Decal('line', (u - th * 0.2 * math.cos(a), -th * 0.08 - th * 0.2 * math.sin(a),
                                   u + th * 0.2 * math.cos(a), -th * 0.08 + th * 0.2 * math.sin(a), 1.4), '#2a2e32'))
    ends = [Decal('line', (-tw / 2 + 0.01, dz, tw / 2 - 0.01, dz, 1.4), '#1e2124') for dz in (-0.02, 0.0, 0.02)]
    m.box((x, 0, th / 2), (tw / 2, L / 2, th / 2), TRACK, round_px=3.5,
          decals={'top': links, (RIGHT if sx > 0 else LEFT): side, FRONT: ends, BACK: ends})
    if t.skirts:
        m.box((sx * (t.W / 2 + 0.004), 0.0, th * 0.72), (0.008, L / 2 * 0.88, th * 0.32), shade(t.color, 0.9),
              round_px=1.5, bias=0.001,
              decals={(RIGHT if sx > 0 else LEFT): [Decal('circle', (u, 0.0, 0.006), shade(t.color, 0.6))
                                                    for u in (-L * 0.35, -L * 0.12, L * 0.12, L * 0.35)]})


def tank(m, t, k, n):
    z = 0.003 if k % 2 else 0.0
    L, W = t.L, t.W
    m.blob_round((0, 0, t.th), (W / 2 + 0.01, L / 2 + 0.01, t.th), 0.05)
    for sx in (-1, 1):
        track(m, t, sx, k, n)
    # hull: lower box between the tracks and a deck that overhangs them a little
    inner = W / 2 - t.tw + 0.012
    z0, z1 = t.th * 0.55, t.th + t.hh
    deck_w = W / 2 - t.tw * 0.55
    c = t.color
    rear = []
    for i in range(4):
        yy = -L * 0.36 + i * 0.022
        rear.append(Decal('line', (-deck_w * 0.5, yy, deck_w * 0.5, yy, 1.4), shade(c, 0.55)))
    if t.camo:
        rear = patches(t.camo, deck_w, L / 2, 11) + rear
    # a tow cable across the glacis
    rear.append(Decal('line', (-deck_w * 0.7, L / 2 - 0.1, deck_w * 0.7, L / 2 - 0.1, 1.6), shade(c, 0.5)))
    deck_decals = {'top': rear, FRONT: [Decal('circle', (-deck_w * 0.65, 0.0, 0.012), '#fff3b0', emissive=True,
                                              stroke=INK, sw=0.8),
                                       Decal('circle', (deck_w * 0.65, 0.0, 0.012), '#fff3b0', emissive=True,
                                             stroke=INK, sw=0.8)],
                   BACK: [Decal('circle', (-deck_w * 0.6, 0.0, 0.01), '#ff5040', emissive=True),
                          Decal('circle', (deck_w * 0.6, 0.0, 0.01), '#ff5040', emissive=True)]}
    if t.bands:
        for side in (RIGHT, LEFT):
            deck_decals[side] = [Decal('line', (-L * 0.45, 0.0, L * 0.45, 0.0, 2.4), t.bands)]
    m.prism([(-inner, -L / 2 + 0.02), (inner, -L / 2 + 0.02), (inner, L / 2 - 0.02), (-inner, L / 2 - 0.02)],
            0.01, z0 + z, shade(c, 0.8), round_px=2.0)
    m.prism([(-deck_w, -L / 2 + 0.01), (deck_w, -L / 2 + 0.01), (deck_w, L / 2 - 0.005), (-deck_w, L / 2 - 0.005)],
            z0 + z, z1 + z, c,
            top=[(-deck_w + 0.01, -L / 2 + 0.025), (deck_w - 0.01, -L / 2 + 0.025), (deck_w - 0.01, L / 2 - 0.07),
                 (-deck_w + 0.01, L / 2 - 0.07)], round_px=2.5, decals=deck_decals, bias=0.001)
    top = z1 + z
    if t.bins:
        for sx in (-1, 1):
            m.box((sx * deck_w * 0.55, -L * 0.33, top + 0.02), (deck_w * 0.3, 0.04, 0.02), shade(c, 0.85),
                  round_px=1.5, bias=0.002,
                  decals={'top': [Decal('line', (-deck_w * 0.2, 0.0, deck_w * 0.2, 0.0, 1.2), shade(c, 0.6))]})
    # turret: a rounded hexagon, set a little back
    R = t.turret_r
    ty = -L * 0.06
    hexa = [(-R * 0.75, -R * 0.85), (R * 0.75, -R * 0.85), (R, -R * 0.2), (R * 0.8, R * 0.7), (-R * 0.8, R * 0.7),
            (-R, -R * 0.2)]
    tz0, tz1 = top, top + t.turret_h
    tdec = {'top': [Decal('circle', (R * 0.35, -R * 0.35, R * 0.2), shade(c, 0.8), stroke=INK, sw=0.8)]}
    if t.camo:
        tdec['top'] = patches(t.camo, R * 0.7, R * 0.6, 5, 3, R * 0.3) + tdec['top']
    if t.bands:
        tdec['top'].append(Decal('line', (-R * 0.9, -R * 0.1, R * 0.9, -R * 0.1, 3.0), t.bands))
    else:
        star = []
        for i in range(10):
            rr = R * 0.22 if i % 2 == 0 else R * 0.09
            a = math.radians(90 + 36 * i)
            star.append((-R * 0.35 + rr * math.cos(a), -R * 0.25 + rr * math.sin(a)))
        tdec['top'].append(Decal('poly', star, '#f2f0dc'))
    m.prism(hexa, tz0, tz1, shade(c, 1.06), top=[(x * 0.8, y * 0.8 - R * 0.03) for x, y in hexa], c=(0, ty, 0),
            round_px=3.0,
            decals=tdec, bias=0.003)
    tc = (0, ty, (tz0 + tz1) / 2)
    # gun(s) and mantlet
    gy0 = ty + R * 0.7
    m.box((0, gy0 + 0.01, tc[2]), (R * 0.45 if t.twin else R * 0.32, 0.025, t.turret_h * 0.4), shade(c, 0.85),
          round_px=1.5, bias=0.004)
    for gx in ((-R * 0.22, R * 0.22) if t.twin else (0.0,)):
        glen = t.gun
        m.cylinder((gx, gy0 + glen / 2 + 0.02, tc[2]), (0, 1, 0), t.gun_r, glen / 2, shade(c, 0.95),
                   cap='#1a1d20', bias=0.005)
        if t.evacuator:
            m.cylinder((gx, gy0 + glen * 0.55, tc[2]), (0, 1, 0), t.gun_r * 1.45, glen * 0.07, shade(c, 0.9),
                       cap=shade(c, 0.7), bias=0.0052)
        if t.brake:
            m.box((gx, gy0 + glen + 0.02, tc[2]), (t.gun_r * 1.7, t.gun_r * 1.6, t.gun_r * 1.25), shade(c, 0.7),
                  round_px=1.0, bias=0.0055, decals={FRONT: [Decal('circle', (0, 0, t.gun_r * 0.6), '#1a1d20')]})
    # cupola, commander, machine gun
    cx, cy = -R * 0.3, ty - R * 0.3
    m.cylinder((cx, cy, tz1 + 0.012), (0, 0, 1), R * 0.26, 0.012, shade(c, 0.9), cap=shade(c, 0.75), bias=0.006)
    if t.commander:
        m.ellipsoid((cx, cy, tz1 + 0.04), (0.04, 0.035, 0.03), '#5a6a3a', bias=0.0065)
        m.sphere((cx, cy + 0.004, tz1 + 0.07), 0.034, '#f0c29a', gloss=0.8, bias=0.007)
        m.ellipsoid((cx, cy - 0.004, tz1 + 0.084), (0.038, 0.04, 0.022), '#4a3a2a', bias=0.0072, gloss=0.6)
    if t.cupola_mg:
        m.line3((cx, cy, tz1 + 0.03), (cx + 0.01, cy + 0.12, tz1 + 0.035), 2.4, '#2a2e32', bias=0.0075)
    if t.smoke:
        for sx in (-1, 1):
            for i in range(3):
                m.cylinder((sx * R * 0.95, ty + R * 0.2 + i * 0.018, tc[2] + 0.01), (sx * 0.6, 0.3, 0.7), 0.009,
                           0.015, '#3a3f44', cap='#1a1d20', bias=0.0045)
    for i in range(t.aerials):
        ax = R * 0.6 * (1 if i == 0 else -1)
        base = (ax, ty - R * 0.6, tz1)
        m.line3(base, add(base, (0.0, -0.06, 0.28)), 1.1, '#1e2124', bias=0.008, outline=False)


TANKS = [
    ('tank_a', 'TankA, small scout tank', Tank(L=0.56, W=0.42, color='#7f9a4a', turret_r=0.11, gun=0.2, gun_r=0.014,
                                               commander=True, wheels=4)),
    ('tank_b', 'TankB, medium tank', Tank(L=0.62, W=0.46, color='#c9a866', camo='#9a7a44', turret_r=0.125, gun=0.27, gun_r=0.016,
                                          bins=True, hh=0.065, turret_h=0.105)),
    ('tank_c', 'TankC, medium-heavy tank', Tank(L=0.68, W=0.5, color='#7c9482', camo='#5a6e50', turret_r=0.14, gun=0.31, gun_r=0.018,
                                                cupola_mg=True, evacuator=True, hh=0.07, th=0.085, turret_h=0.11,
                                                wheels=6)),
    ('tank_d', 'TankD, heavy tank', Tank(L=0.76, W=0.56, color='#7a858f', turret_r=0.16, gun=0.34, gun_r=0.021,
                                         skirts=True, brake=True, smoke=True, cupola_mg=True, hh=0.075, th=0.09,
                                         turret_h=0.12, tw=0.1, wheels=6)),
    ('tank_e', 'TankE, super-heavy twin-gun tank', Tank(L=0.86, W=0.64, color='#6c6d76', turret_r=0.19, gun=0.36,
                                                        gun_r=0.02, twin=True, skirts=True, brake=True,
                                                        bands='#c83a2e', aerials=2, hh=0.085, th=0.1, turret_h=0.13,
                                                        tw=0.11, wheels=7, cupola_mg=True)),
]

CYCLE = 0.3


def types():
    out = []
    for name, title, t in TANKS:
        def build(m, k, n, t=t):
            tank(m, t, k, n)
        a = TypeArt(name, title, 4, build, None, ow=2.0, pivot_label='centre of the footprint (ground)', scale=1.08)
        a.cycle = CYCLE
        out.append(a)
    return out
