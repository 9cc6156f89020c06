"""The mounted troops, PonyA to PonyG: seven ponies and mounts on one body plan.

Told apart at a glance by build and what they carry more than by coat colour:
  PonyA  small chestnut pony, bare saddle with a red blanket
  PonyB  palomino pack pony, cream mane, saddlebags on both flanks
  PonyC  dapple grey ridden by a scout in a sand-coloured cap
  PonyD  dark bay in a red-and-white chequered caparison, white socks
  PonyE  long-eared grey-brown mule, loaded high with packs and a rolled tent
  PonyF  pinto (white with brown patches) in blue armour plates
  PonyG  large warhorse in steel barding, an armoured rider with a lance and pennant
The gait is a trot: diagonal pairs of legs swing together, 4 frames per cycle.
"""
import math

from scene import Decal, rot_x, rot_y, add, mul, norm, dot, VIEW
from sprites import TypeArt
from svgout import shade

HOOF = '#3a2c24'
SKIN = '#f0c29a'


class Pony:
    def __init__(self, **kw):
        self.s = 1.0
        self.coat = '#b0683a'
        self.mane = '#4a2a18'
        self.muzzle = None
        self.socks = None
        self.ears = 1.0
        self.build = 1.0        # girth
        self.reach = 0.055      # hoof reach forward/back at the ends of the swing
        self.spots = None       # colour of pinto patches
        self.dapple = None
        self.blaze = None
        self.__dict__.update(kw)

    @property
    def cycle(self):
        return 4 * self.reach * self.s


def _surface_spots(m, c, radii, spots, color):
    """Patches painted on an ellipsoid's skin: small discs on the surface, drawn only where the skin
    faces the camera. spots: (azimuth°, elevation°, size)."""
    for az, el, sz in spots:
        a, e = math.radians(az), math.radians(el)
        n = (math.cos(e) * math.sin(a), math.cos(e) * math.cos(a), math.sin(e))
        p = (c[0] + radii[0] * n[0] * 0.97, c[1] + radii[1] * n[1] * 0.97, c[2] + radii[2] * n[2] * 0.97)
        nw = m.xf.vec(n)
        if dot(norm(nw), VIEW) < 0.2:
            continue
        # a flat disc in the tangent plane
        t1 = norm((n[1], -n[0], 0)) if abs(n[2]) < 0.95 else (1, 0, 0)
        t2 = (n[1] * t1[2] - n[2] * t1[1], n[2] * t1[0] - n[0] * t1[2], n[0] * t1[1] - n[1] * t1[0])
        r = ((t1[0], t2[0], n[0]), (t1[1], t2[1], n[1]), (t1[2], t2[2], n[2]))
        m.ellipsoid(p, (sz, sz * 0.8, 0.004), color, r=r, outline=False, bias=0.02, flat=True)


def pony(m, p, k, n, extras=None, dead=False):
    s = p.s
    g = p.build
    P = lambda x, y, z: (x * s, y * s, z * s)
    ph = 2 * math.pi * k / n
    bob = 0.012 * abs(math.cos(ph))
    z = bob
    # legs: front-left with hind-right, front-right with hind-left
    for fx, fy, pair in ((-1, 1, 0), (1, -1, 0), (1, 1, 1), (-1, -1, 1)):
        t = ph + (math.pi if pair else 0.0)
        swing = p.reach * math.cos(t)
        lift = max(0.0, math.sin(t)) * 0.05
        hip = P(fx * 0.05 * g, fy * 0.11, 0.24 + z)
        hoof = P(fx * 0.052 * g, fy * 0.11 + swing, 0.03 + lift)
        knee = P(fx * 0.052 * g, fy * 0.11 + swing * 0.5 + (0.03 if fy > 0 else -0.02) * (lift / 0.05),
                 0.12 + lift * 0.7)
        leg = p.coat
        m.capsule(hip, knee, 0.026 * s * g, leg)
        m.capsule(knee, hoof, 0.019 * s, p.socks or leg)
        m.ellipsoid(add(hoof, (0, 0.004 * s, -0.01 * s)), (0.022 * s, 0.026 * s, 0.016 * s), HOOF, gloss=0.5,
                    bias=-0.001)
        m.blob(hoof, (0.03 * s, 0.035 * s, 0.01 * s))
    # tail
    sw = 0.02 * math.sin(ph)
    m.capsule(P(0, -0.17, 0.32 + z), P(sw * 0.5, -0.235, 0.27 + z), 0.024 * s, p.mane, bias=-0.001)
    m.ellipsoid(P(sw, -0.25, 0.22 + z), (0.026 * s, 0.03 * s, 0.05 * s), p.mane, r=rot_x(-20), bias=-0.0012,
                gloss=0.6)
    # body: barrel, chest and rump
    body_c, body_r = P(0, -0.005, 0.275 + z), (0.085 * s * g, 0.175 * s, 0.085 * s * g)
    m.ellipsoid(body_c, body_r, p.coat)
    m.blob(P(0, 0, 0.3), (0.1 * s * g, 0.22 * s, 0.12 * s))
    if p.spots:
        _surface_spots(m, body_c, body_r, [(-60, 30, 0.04 * s), (50, 10, 0.05 * s), (-120, -10, 0.045 * s),
                                           (140, 40, 0.04 * s), (0, 70, 0.035 * s), (-20, 20, 0.03 * s)],
                       p.spots)
    if p.dapple:
        _surface_spots(m, body_c, body_r, [(az, el, 0.015 * s) for az, el in
                                           ((-150, 30), (-120, 50), (-90, 20), (-60, 55), (150, 30), (120, 50),
                                            (90, 20), (60, 55), (180, 60), (-170, 10), (170, 10), (0, 80))],
                       p.dapple)
    # neck, head, ears, mane
    neck0, neck1 = P(0, 0.13, 0.31 + z), P(0, 0.2, 0.43 + z)
    m.capsule(neck0, neck1, 0.046 * s * g, p.coat, bias=0.001)
    head_c = P(0, 0.245, 0.44 + z)
    hr = rot_x(-38)
    m.ellipsoid(head_c, (0.04 * s, 0.078 * s, 0.044 * s), p.coat, r=hr, bias=0.002)
    m.ellipsoid(P(0, 0.295, 0.405 + z), (0.033 * s, 0.034 * s, 0.03 * s), p.muzzle or shade(p.coat, 0.8), bias=0.0025)
    if p.blaze:
        m.ellipsoid(P(0, 0.27, 0.448 + z), (0.012 * s, 0.045 * s, 0.01 * s), p.blaze, r=hr, bias=0.0027,
                    outline=False, flat=True)
    for sx in (-1, 1):
        m.dot(P(sx * 0.036, 0.25, 0.46 + z), 1.5, '#1b1f2a', normal=(sx, 0.3, 0.3), bias=0.003)
        el = p.ears
        m.ellipsoid(P(sx * 0.022, 0.205, 0.49 + z + 0.02 * (el - 1)), (0.012 * s, 0.014 * s, 0.03 * s * el),
                    p.coat, r=rot_y(sx * 14), bias=0.0015)
    m.capsule(P(0, 0.11, 0.37 + z), P(0, 0.2, 0.48 + z), 0.024 * s, p.mane, bias=0.0015)
    m.ellipsoid(P(0, 0.215, 0.495 + z), (0.02 * s, 0.02 * s, 0.015 * s), p.mane, bias=0.003)
    if extras:
        extras(m, p, P, z, ph)


# ---- tack and loads -----------------------------------------------------------------------------

def saddle(m, p, P, z, color='#6a3a1e', blanket=None):
    s = p.s
    g = p.build
    if blanket:
        m.box(P(0, 0.0, 0.345 + z), (0.095 * s * g, 0.07 * s, 0.012 * s), blanket, round_px=2, bias=0.0)
    m.ellipsoid(P(0, 0.0, 0.36 + z), (0.06 * s, 0.065 * s, 0.02 * s), color, bias=0.001, gloss=0.7)


def rider(m, p, P, z, ph, shirt, trousers, head, body_w=1.0, arms='reins', lance=None):
    """A seated rider: legs astride the flanks, hands on the reins or on a lance."""
    s = p.s
    g = p.build
    bob = 0.006 * math.cos(ph * 2)
    rz = 0.38 + z + bob
    for sx in (-1, 1):
        m.capsule(P(sx * 0.05, 0.0, rz + 0.02), P(sx * 0.1 * g, 0.05, rz - 0.06), 0.028 * s, trousers, bias=0.002)
        m.capsule(P(sx * 0.1 * g, 0.05, rz - 0.06), P(sx * 0.1 * g, 0.02, rz - 0.16), 0.024 * s, trousers, bias=0.002)
        m.ellipsoid(P(sx * 0.1 * g, 0.035, rz - 0.175), (0.025 * s, 0.04 * s, 0.02 * s), '#3a2c24', bias=0.002)
    m.ellipsoid(P(0, -0.01, rz + 0.1), (0.075 * s * body_w, 0.055 * s, 0.09 * s), shirt, bias=0.003)
    hc = P(0, 0.0, rz + 0.25)
    m.sphere(hc, 0.066 * s, SKIN, gloss=0.8, bias=0.004)
    for sx in (-1, 1):
        nrm = (sx * 0.36, 0.93, 0.02)
        m.dot(add(hc, mul(nrm, 0.066 * s * 0.94)), 1.3, '#1b1f2a', normal=nrm, bias=0.0041)
    head(m, p, P, rz)
    if arms == 'reins':
        for sx in (-1, 1):
            m.capsule(P(sx * 0.078, 0.0, rz + 0.15), P(sx * 0.04, 0.1, rz + 0.05), 0.022 * s, shirt, bias=0.0045)
            m.sphere(P(sx * 0.04, 0.1, rz + 0.05), 0.022 * s, SKIN, bias=0.0046)
    else:
        m.capsule(P(-0.078, 0.0, rz + 0.15), P(-0.04, 0.1, rz + 0.05), 0.022 * s, shirt, bias=0.0045)
        m.capsule(P(0.078, 0.0, rz + 0.15), P(0.1, 0.06, rz + 0.08), 0.022 * s, shirt, bias=0.0045)
        if lance:
            lance(m, P(0.1, 0.06, rz + 0.08))
    m.blob(P(0, 0, rz + 0.1), (0.08 * s, 0.06 * s, 0.15 * s))


def cap_head(color, peak):
    def fn(m, p, P, rz):
        s = p.s
        m.ellipsoid(P(0, -0.01, rz + 0.285), (0.068 * s, 0.07 * s, 0.04 * s), color, bias=0.005)
        m.ellipsoid(P(0, 0.06, rz + 0.27), (0.045 * s, 0.035 * s, 0.008 * s), peak, bias=0.0052, gloss=0.4)
    return fn


def helm_head(color, plume=None):
    def fn(m, p, P, rz):
        s = p.s
        m.ellipsoid(P(0, -0.004, rz + 0.275), (0.075 * s, 0.077 * s, 0.07 * s), color, bias=0.005, gloss=1.3)
        m.box(P(0, 0.066, rz + 0.25), (0.04 * s, 0.006 * s, 0.008 * s), '#1b1f2a', bias=0.0052, outline=False)
        if plume:
            m.capsule(P(0, -0.02, rz + 0.35), P(0, -0.09, rz + 0.33), 0.02 * s, plume, bias=0.0055)
    return fn


def extras_a(m, p, P, z, ph):
    saddle(m, p, P, z, blanket='#c0392b')


def extras_b(m, p, P, z, ph):
    s = p.s
    g = p.build
    saddle(m, p, P, z, '#7a4a26')
    for sx in (-1, 1):
        m.box(P(sx * 0.1 * g, -0.06, 0.28 + z), (0.025 * s, 0.05 * s, 0.045 * s), '#8a5a30', round_px=2.5,
              bias=0.001 * sx + 0.001)
        m.box(P(sx * 0.1 * g, -0.06, 0.315 + z), (0.027 * s, 0.052 * s, 0.012 * s), '#6a4020', round_px=1.5,
              bias=0.0012 + 0.001 * sx)
    m.cylinder(P(0, -0.09, 0.385 + z), (1, 0, 0), 0.024 * s, 0.08 * s, '#3f7a9a', cap='#6aa0c0', bias=0.002)


def extras_c(m, p, P, z, ph):
    saddle(m, p, P, z, '#5a3420', blanket='#2f5a7a')
    rider(m, p, P, z, ph, '#c9b27a', '#8f7a4a', cap_head('#c8a45a', '#a88840'))


def extras_d(m, p, P, z, ph):
    s = p.s
    g = p.build
    # a chequered caparison over the back, hanging down the flanks
    red, white = '#c8322c', '#f2efe6'
    top = [Decal('poly', [(-0.1 * s * g + i * 0.05 * s * g, -0.1 * s + j * 0.05 * s),
                          (-0.05 * s * g + i * 0.05 * s * g, -0.1 * s + j * 0.05 * s),
                          (-0.05 * s * g + i * 0.05 * s * g, -0.05 * s + j * 0.05 * s),
                          (-0.1 * s * g + i * 0.05 * s * g, -0.05 * s + j * 0.05 * s)], white)
           for i in range(4) for j in range(4) if (i + j) % 2 == 0]
    side = [Decal('poly', [(-0.1 * s + i * 0.05 * s, -0.05 * s + j * 0.05 * s),
                           (-0.05 * s + i * 0.05 * s, -0.05 * s + j * 0.05 * s),
                           (-0.05 * s + i * 0.05 * s, 0.0 + j * 0.05 * s),
                           (-0.1 * s + i * 0.05 * s, 0.0 + j * 0.05 * s)], white)
            for i in range(4) for j in range(2) if (i + j) % 2 == 1]
    m.prism([(-0.1 * g, -0.1), (0.1 * g, -0.1), (0.1 * g, 0.1), (-0.1 * g, 0.1)], 0.26 * s + z * s, 0.36 * s + z * s,
            red, top=[(-0.07 * g, -0.1), (0.07 * g, -0.1), (0.07 * g, 0.1), (-0.07 * g, 0.1)],
            r=((s, 0, 0), (0, s, 0), (0, 0, 1)), decals={'top': top, 1: side, 3: side}, round_px=2.0, bias=0.001)
    m.ellipsoid(P(0, 0.0, 0.375 + z), (0.05 * s, 0.055 * s, 0.018 * s), '#5a3420', bias=0.002)


def extras_e(m, p, P, z, ph):
    s = p.s
    g = p.build
    m.box(P(0, 0.0, 0.35 + z), (0.08 * s * g, 0.09 * s, 0.014 * s), '#7a6a4a', round_px=1.5)
    for sx in (-1, 1):
        m.box(P(sx * 0.105 * g, 0.0, 0.3 + z), (0.03 * s, 0.065 * s, 0.06 * s), '#9a7040', round_px=2.0,
              bias=0.001 + 0.001 * sx)
    m.box(P(0, -0.01, 0.41 + z), (0.06 * s, 0.06 * s, 0.05 * s), '#b08850', round_px=2.0, bias=0.002,
          decals={'top': [Decal('line', (-0.06 * s, 0, 0.06 * s, 0, 1.6), '#5a3a1a'),
                          Decal('line', (0, -0.06 * s, 0, 0.06 * s, 1.6), '#5a3a1a')]})
    m.cylinder(P(0, -0.01, 0.49 + z), (1, 0, 0), 0.03 * s, 0.085 * s, '#5a7a3a', cap='#7a9a50', bias=0.003)


def extras_f(m, p, P, z, ph):
    s = p.s
    g = p.build
    blue = '#3f6fb8'
    saddle(m, p, P, z, '#5a3420', blanket='#2a4a80')
    # chanfron down the face, crinet along the neck, a plate on the chest
    m.ellipsoid(P(0, 0.255, 0.455 + z), (0.03 * s, 0.07 * s, 0.012 * s), blue, r=rot_x(-38), bias=0.0026, gloss=1.4)
    m.capsule(P(0, 0.12, 0.385 + z), P(0, 0.19, 0.47 + z), 0.02 * s, '#9aa6b4', bias=0.0016)
    m.ellipsoid(P(0, 0.15, 0.26 + z), (0.075 * s * g, 0.03 * s, 0.06 * s), blue, bias=0.0012, gloss=1.4)
    for sx in (-1, 1):
        m.ellipsoid(P(sx * 0.075 * g, -0.09, 0.3 + z), (0.02 * s, 0.07 * s, 0.05 * s), blue, bias=0.001 + 0.001 * sx,
                    gloss=1.4)


def extras_g(m, p, P, z, ph):
    s = p.s
    g = p.build
    steel = '#9aa6b4'
    # full barding: a steel shell over the body, crinet and chanfron, a red trim
    m.prism([(-0.1 * g, -0.16), (0.1 * g, -0.16), (0.11 * g, 0.12), (-0.11 * g, 0.12)], 0.22 * s + z * s,
            0.35 * s + z * s, steel, top=[(-0.075 * g, -0.15), (0.075 * g, -0.15), (0.08 * g, 0.1), (-0.08 * g, 0.1)],
            r=((s, 0, 0), (0, s, 0), (0, 0, 1)), round_px=3.0,
            decals={1: [Decal('line', (-0.13 * s, -0.035 * s, 0.13 * s, -0.035 * s, 2.6), '#b83228')],
                    3: [Decal('line', (-0.13 * s, -0.035 * s, 0.13 * s, -0.035 * s, 2.6), '#b83228')],
                    2: [Decal('line', (-0.09 * s, -0.035 * s, 0.09 * s, -0.035 * s, 2.6), '#b83228')],
                    0: [Decal('line', (-0.09 * s, -0.035 * s, 0.09 * s, -0.035 * s, 2.6), '#b83228')]},
            bias=0.0008)
    m.ellipsoid(P(0, 0.255, 0.455 + z), (0.032 * s, 0.072 * s, 0.014 * s), steel, r=rot_x(-38), bias=0.0026,
                gloss=1.4)
    m.capsule(P(0, 0.12, 0.38 + z), P(0, 0.19, 0.47 + z), 0.03 * s, steel, bias=0.0016)

    def lance(m, hand):
        tip = add(hand, (0.02 * s, 0.42 * s, 0.02 * s))
        butt = add(hand, (-0.005 * s, -0.16 * s, -0.01 * s))
        m.line3(butt, tip, 2.6, '#c8a060', bias=0.01)
        m.ellipsoid(add(tip, (0, 0.02 * s, 0)), (0.008 * s, 0.03 * s, 0.008 * s), '#dfe6ec', bias=0.01)
        f0 = add(hand, (0.015 * s, 0.3 * s, 0.015 * s))
        m.sheet([f0, add(f0, (0.0, -0.12 * s, 0.0)), add(f0, (0.0, -0.07 * s, 0.05 * s)),
                 add(f0, (0.0, -0.12 * s, 0.1 * s)), add(f0, (0.0, 0.0, 0.1 * s))][::1], '#e8c23a', bias=0.011)
    rider(m, p, P, z, ph, '#7a8896', '#5a6672', helm_head(steel, plume='#c8322c'), body_w=1.15, arms='lance',
          lance=lance)


PONIES = [
    ('pony_a', 'PonyA, small chestnut pony', Pony(s=1.29, coat='#b8703e', mane='#4a2a18', blaze='#f4ede2',
                                                   reach=0.06), extras_a),
    ('pony_b', 'PonyB, palomino pack pony', Pony(s=1.40, coat='#e2b860', mane='#f6ecc8', muzzle='#c89a4a',
                                                  reach=0.055), extras_b),
    ('pony_c', 'PonyC, dapple grey with a scout rider', Pony(s=1.43, coat='#b9c0c8', mane='#4a4f58',
                                                             dapple='#8e96a0', reach=0.06), extras_c),
    ('pony_d', 'PonyD, dark bay in a chequered caparison', Pony(s=1.47, coat='#7a4a30', mane='#221a18',
                                                                socks='#efe8dc', muzzle='#4a2c1e', reach=0.06),
     extras_d),
    ('pony_e', 'PonyE, pack mule with long ears', Pony(s=1.33, coat='#8e7e6c', mane='#3e342c', muzzle='#d8ccbc',
                                                       ears=1.9, reach=0.05), extras_e),
    ('pony_f', 'PonyF, armoured pinto', Pony(s=1.48, coat='#f0ebe2', mane='#5a3a24', spots='#9a5a32',
                                              muzzle='#d8c8b8', reach=0.06), extras_f),
    ('pony_g', 'PonyG, armoured warhorse with a lancer', Pony(s=1.68, coat='#5a4032', mane='#1e1612', build=1.15,
                                                              socks='#d8d0c4', reach=0.065), extras_g),
]


def types():
    out = []
    for name, title, p, ex in PONIES:
        def build(m, k, n, p=p, ex=ex):
            pony(m, p, k, n, ex)
        t = TypeArt(name, title, 4, build, None, ow=1.6)
        t.cycle = p.cycle
        out.append(t)
    return out
