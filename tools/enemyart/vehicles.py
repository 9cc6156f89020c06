"""Wheeled vehicles: the Suv and BuggyA to BuggyI.

Nine buggies that differ in outline before colour: wheel count and size, open frame or closed body,
and what rides on top.
  BuggyA  sand dune buggy: open tube cage, big bare wheels, nothing mounted
  BuggyB  red raider buggy with a machine gun on a post behind the driver
  BuggyC  olive open jeep: windscreen frame, bonnet star, spare wheel at the back
  BuggyD  blue rocket buggy: a six-tube launcher box on the back
  BuggyE  orange monster truck: huge tyres, a short high cab
  BuggyF  grey six-wheeled armoured car with a small round turret
  BuggyG  black-and-white pickup with a heavy gun in the bed
  BuggyH  yellow quad bike with its rider, the smallest of them
  BuggyI  rust half-track: wheels in front, tracks behind, an open armoured box
  Suv     a big silver estate with tinted windows, a roof rack and a bull bar
Wheels turn by their tread marks and hub bolts; the body rocks half a pixel on alternate frames.
"""
import math

from scene import Decal, rot_x
from sprites import TypeArt
from svgout import INK, shade

TYRE = '#2c3035'
RIM = '#a7b0ba'
GLASS = '#5d88a8'
GLASS_DARK = '#2e3f52'
LAMP = '#fff3b0'
BACK, RIGHT, FRONT, LEFT = 0, 1, 2, 3          # faces of a box
H_BACK, H_RIGHT, H_NOSE, H_LEFT = 0, 1, 3, 5    # faces of a six-sided hull with a pointed nose
SKIN = '#f0c29a'


def wheel(m, x, y, r, hw, k, n, tyre=TYRE, rim=RIM, treads=6, bias=0.0):
    """A wheel on an axle along x, rolling forward. One cycle of frames turns it by one tread spacing;
    the hub has as many bolts as the tyre has treads, so frame n-1 leads back into frame 0 seamlessly."""
    m.cylinder((x, y, r), (1, 0, 0), r, hw, tyre, cap=shade(tyre, 1.2), hub=rim, bolts=treads, treads=treads,
               phase=-2 * math.pi / treads * k / n, bias=bias)
    m.blob((x, y, r * 0.6), (hw * 1.2, r, r * 0.6))


def wheels4(m, wx, y0, y1, r, hw, k, n, **kw):
    for x in (-wx, wx):
        for y in (y0, y1):
            wheel(m, x, y, r, hw, k, n, **kw)


def bob(k):
    return 0.004 if k % 2 else 0.0


def driver(m, x, y, z, helmet='#d0d6dc', shirt='#6b7a48', goggles=True):
    m.ellipsoid((x, y, z + 0.05), (0.05, 0.04, 0.06), shirt, bias=0.002)
    m.sphere((x, y + 0.005, z + 0.14), 0.045, SKIN, gloss=0.8, bias=0.003)
    m.ellipsoid((x, y - 0.002, z + 0.158), (0.05, 0.052, 0.038), helmet, bias=0.0035, gloss=1.2)
    if goggles:
        m.ellipsoid((x, y + 0.035, z + 0.16), (0.04, 0.014, 0.012), '#2a3038', bias=0.004, gloss=0.4)
    m.blob((x, y, z + 0.08), (0.05, 0.045, 0.08))


def mg(m, x, y, z, length=0.17, color='#3e454c', bias=0.01, gunner=None):
    """A machine gun on a post, pointing forward; optionally a gunner standing behind it."""
    m.line3((x, y, z - 0.09), (x, y, z - 0.005), 2.4, '#2a3036', bias=bias - 0.001)
    m.box((x, y + length * 0.2, z), (0.018, length * 0.35, 0.02), color, round_px=0.8, bias=bias)
    m.cylinder((x, y + length * 0.75, z + 0.004), (0, 1, 0), 0.01, length * 0.28, '#22272c', bias=bias)
    m.box((x + 0.025, y + length * 0.15, z - 0.01), (0.012, 0.03, 0.022), '#6a7238', round_px=0.6, bias=bias + 0.001)
    if gunner:
        driver(m, x, y - 0.1, z - 0.12, helmet=gunner[0], shirt=gunner[1], goggles=False)
        for sx in (-1, 1):
            m.capsule((x + sx * 0.045, y - 0.1, z - 0.05), (x + sx * 0.02, y - 0.02, z - 0.01), 0.016, gunner[1],
                      bias=bias + 0.002)


def cage(m, pts, r=0.011, color='#3a3f46', bias=0.0):
    for a, b in pts:
        m.capsule(a, b, r, color, bias=bias, highlight=False)


def seat(m, x, y, z, color='#3a2a22'):
    m.box((x, y, z), (0.04, 0.035, 0.012), color, round_px=1.5)
    m.box((x, y - 0.038, z + 0.05), (0.04, 0.008, 0.05), color, round_px=1.5)


def lamps(x0, x1, zc, rr=0.016):
    return [Decal('circle', (x0, zc, rr), LAMP, emissive=True, stroke=INK, sw=0.8),
            Decal('circle', (x1, zc, rr), LAMP, emissive=True, stroke=INK, sw=0.8)]


def tail_lamps(x0, x1, zc, rr=0.013):
    return [Decal('circle', (x0, zc, rr), '#ff5040', emissive=True, stroke=INK, sw=0.8),
            Decal('circle', (x1, zc, rr), '#ff5040', emissive=True, stroke=INK, sw=0.8)]


def star(cx, cy, r, color='#f2f0dc'):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.42
        a = math.radians(90 + 36 * i)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return Decal('poly', pts, color)


# ---- the buggies --------------------------------------------------------------------------------

def buggy_a(m, k, n):
    z = bob(k)
    sand = '#e0b65c'
    wheels4(m, 0.17, -0.17, 0.17, 0.085, 0.045, k, n)
    m.blob_round((0, 0, 0.12), (0.15, 0.25, 0.05), 0.06)
    # floor pan with a pointed nose and an engine at the back
    m.prism([(-0.11, -0.2), (0.11, -0.2), (0.11, 0.14), (0.05, 0.25), (-0.05, 0.25), (-0.11, 0.14)], 0.07 + z,
            0.12 + z, sand, top=[(-0.1, -0.19), (0.1, -0.19), (0.1, 0.13), (0.045, 0.23), (-0.045, 0.23), (-0.1, 0.13)],
            round_px=2.0, decals={H_NOSE: [Decal('line', (-0.03, 0, 0.03, 0, 2.0), '#9a6a2a')],
                                  'top': [Decal('line', (-0.06, 0.16, 0.06, 0.16, 2.4), '#c0392b')]})
    m.box((0, -0.17, 0.15 + z), (0.07, 0.045, 0.04), '#6a6f76', round_px=1.5,
          decals={'top': [Decal('line', (-0.05, -0.02, 0.05, -0.02, 1.4), '#3a3f46'),
                          Decal('line', (-0.05, 0.01, 0.05, 0.01, 1.4), '#3a3f46')]})
    for sx in (-1, 1):
        m.cylinder((sx * 0.04, -0.235, 0.16 + z), (0, 1, 0), 0.012, 0.03, '#8a8f96', cap='#22272c')
    seat(m, 0.0, -0.03, 0.14 + z)
    driver(m, 0.0, -0.02, 0.13 + z, helmet='#e8e0d0', shirt='#8a6a4a')
    top = 0.33 + z
    cage(m, [((-0.1, -0.12, 0.12 + z), (-0.08, -0.1, top)), ((0.1, -0.12, 0.12 + z), (0.08, -0.1, top)),
             ((-0.08, -0.1, top), (0.08, -0.1, top)),
             ((-0.08, -0.1, top), (-0.09, 0.08, 0.26 + z)), ((0.08, -0.1, top), (0.09, 0.08, 0.26 + z)),
             ((-0.09, 0.08, 0.26 + z), (-0.1, 0.12, 0.12 + z)), ((0.09, 0.08, 0.26 + z), (0.1, 0.12, 0.12 + z)),
             ((-0.09, 0.08, 0.26 + z), (0.09, 0.08, 0.26 + z))], bias=0.003)


def buggy_b(m, k, n):
    z = bob(k)
    red = '#d8463a'
    wheels4(m, 0.165, -0.16, 0.16, 0.075, 0.04, k, n, rim='#d0d4d8')
    m.blob_round((0, 0, 0.12), (0.16, 0.25, 0.05), 0.06)
    m.prism([(-0.12, -0.22), (0.12, -0.22), (0.13, 0.1), (0.06, 0.25), (-0.06, 0.25), (-0.13, 0.1)], 0.07 + z,
            0.15 + z, red, top=[(-0.11, -0.21), (0.11, -0.21), (0.11, 0.08), (0.05, 0.2), (-0.05, 0.2), (-0.11, 0.08)],
            round_px=2.0, decals={'top': [Decal('poly', [(-0.02, 0.06), (0.02, 0.06), (0.02, 0.18), (-0.02, 0.18)],
                                                '#f2f0dc')],
                                  H_NOSE: lamps(-0.03, 0.03, 0.0, 0.012)})
    # side fenders over the wheels
    for sx in (-1, 1):
        for y in (-0.16, 0.16):
            m.box((sx * 0.165, y, 0.165 + z), (0.05, 0.06, 0.008), shade(red, 0.85), round_px=1.5, bias=0.002)
    seat(m, 0.0, 0.02, 0.16 + z)
    driver(m, 0.0, 0.03, 0.15 + z, helmet='#2a2f36', shirt='#5a4a3a')
    mg(m, 0.0, -0.13, 0.33 + z, gunner=('#2a2f36', '#6a3a32'))


def buggy_c(m, k, n):
    z = bob(k)
    olive = '#8a9a4a'
    wheels4(m, 0.155, -0.17, 0.17, 0.075, 0.04, k, n, rim='#6a7a3a')
    m.blob_round((0, 0, 0.14), (0.16, 0.27, 0.07), 0.05)
    # body tub with a bonnet, fenders
    m.box((0, -0.04, 0.14 + z), (0.13, 0.17, 0.055), olive, round_px=2.0,
          decals={BACK: tail_lamps(-0.09, 0.09, 0.02), RIGHT: [Decal('line', (-0.15, 0.0, 0.15, 0.0, 1.4), '#5a6a2a')],
                  LEFT: [Decal('line', (-0.15, 0.0, 0.15, 0.0, 1.4), '#5a6a2a')]})
    m.box((0, 0.19, 0.13 + z), (0.115, 0.07, 0.045), olive, round_px=2.5,
          decals={'top': [star(0, -0.005, 0.035)],
                  FRONT: lamps(-0.07, 0.07, 0.01, 0.014) + [Decal('poly', [(-0.04, 0.025), (0.04, 0.025), (0.04, -0.02),
                                                                           (-0.04, -0.02)], '#3a4420')]})
    # windscreen frame folded up
    m.sheet([(-0.12, 0.115, 0.19 + z), (0.12, 0.115, 0.19 + z), (0.12, 0.1, 0.29 + z), (-0.12, 0.1, 0.29 + z)],
            GLASS, bias=0.004)
    cage(m, [((-0.12, 0.115, 0.19 + z), (-0.12, 0.1, 0.29 + z)), ((0.12, 0.115, 0.19 + z), (0.12, 0.1, 0.29 + z)),
             ((-0.12, 0.1, 0.29 + z), (0.12, 0.1, 0.29 + z))], r=0.008, color='#5a6a2a', bias=0.005)
    seat(m, -0.05, 0.0, 0.18 + z, '#4a3a2a')
    seat(m, 0.05, 0.0, 0.18 + z, '#4a3a2a')
    driver(m, -0.05, 0.01, 0.17 + z, helmet='#6a7a3a', shirt='#6b7a48', goggles=False)
    # spare wheel on the back
    m.cylinder((0, -0.225, 0.17 + z), (0, 1, 0), 0.06, 0.02, TYRE, cap='#3a3f44', hub='#6a7a3a', bias=0.002)


def buggy_d(m, k, n):
    z = bob(k)
    blue = '#3f7ad0'
    wheels4(m, 0.165, -0.16, 0.17, 0.078, 0.042, k, n)
    m.blob_round((0, 0, 0.14), (0.16, 0.26, 0.08), 0.06)
    m.prism([(-0.12, -0.22), (0.12, -0.22), (0.12, 0.14), (0.07, 0.25), (-0.07, 0.25), (-0.12, 0.14)], 0.07 + z,
            0.14 + z, blue, top=[(-0.11, -0.21), (0.11, -0.21), (0.11, 0.12), (0.06, 0.21), (-0.06, 0.21), (-0.11, 0.12)],
            round_px=2.0, decals={'top': [Decal('line', (-0.1, 0.1, 0.1, 0.1, 2.0), '#f2f0dc')],
                                  H_NOSE: lamps(-0.035, 0.035, 0.0, 0.012)})
    seat(m, 0.0, 0.07, 0.15 + z)
    driver(m, 0.0, 0.08, 0.14 + z, helmet='#f2f0dc', shirt='#3a4a6a')
    # six-tube rocket launcher raised at the back
    tubes = []
    for i in range(3):
        for j in range(2):
            x, y = -0.05 + i * 0.05, -0.025 + j * 0.05
            tubes.append(Decal('circle', (x, y, 0.019), '#22272c', stroke=INK, sw=0.8))
            tubes.append(Decal('circle', (x, y, 0.011), '#e84a2a', emissive=True))
    tilt = rot_x(14)
    m.box((0, -0.1, 0.26 + z), (0.085, 0.09, 0.055), '#5a6470', r=tilt, round_px=1.5,
          decals={FRONT: tubes, 'top': [Decal('line', (-0.07, -0.06, 0.07, -0.06, 1.6), '#f0c030'),
                                        Decal('line', (-0.07, 0.06, 0.07, 0.06, 1.6), '#f0c030')]}, bias=0.004)
    m.box((0, -0.12, 0.17 + z), (0.03, 0.03, 0.04), '#3a3f46', round_px=1.0, bias=0.003)


def buggy_e(m, k, n):
    z = bob(k) * 1.5
    orange = '#f0862a'
    for x in (-0.17, 0.17):
        for y in (-0.15, 0.15):
            wheel(m, x, y, 0.12, 0.06, k, n, treads=8, rim='#d8dde2')
    m.blob_round((0, 0, 0.2), (0.23, 0.28, 0.08), 0.1)
    # raised chassis rails and a short tall cab
    m.box((0, 0, 0.2 + z), (0.1, 0.22, 0.03), '#3a3f46', round_px=1.0)
    m.prism([(-0.13, -0.2), (0.13, -0.2), (0.13, 0.22), (-0.13, 0.22)], 0.22 + z, 0.29 + z, orange,
            top=[(-0.125, -0.19), (0.125, -0.19), (0.125, 0.2), (-0.125, 0.2)], round_px=2.0,
            decals={FRONT: lamps(-0.08, 0.08, 0.0, 0.018),
                    'top': [Decal('poly', [(-0.09, 0.08), (-0.05, 0.16), (-0.01, 0.09), (0.03, 0.17), (0.07, 0.08)],
                                  '#ffd04a')]})
    m.prism([(-0.11, -0.1), (0.11, -0.1), (0.11, 0.06), (-0.11, 0.06)], 0.29 + z, 0.39 + z, orange,
            top=[(-0.1, -0.09), (0.1, -0.09), (0.1, 0.0), (-0.1, 0.0)], round_px=2.5,
            decals={FRONT: [Decal('poly', [(-0.09, 0.04), (0.09, 0.04), (0.08, -0.035), (-0.08, -0.035)], GLASS,
                                  stroke=INK, sw=0.8)],
                    RIGHT: [Decal('poly', [(-0.06, 0.03), (0.05, 0.03), (0.05, -0.03), (-0.06, -0.03)], GLASS,
                                  stroke=INK, sw=0.8)],
                    LEFT: [Decal('poly', [(-0.05, 0.03), (0.06, 0.03), (0.06, -0.03), (-0.05, -0.03)], GLASS,
                                 stroke=INK, sw=0.8)],
                    BACK: [Decal('poly', [(-0.07, 0.03), (0.07, 0.03), (0.07, -0.02), (-0.07, -0.02)], GLASS_DARK,
                                 stroke=INK, sw=0.8)]}, bias=0.002)
    # roof light bar
    m.box((0, -0.02, 0.4 + z), (0.08, 0.012, 0.01), '#2a2f36', round_px=0.8, bias=0.003,
          decals={FRONT: [Decal('circle', (x, 0, 0.008), LAMP, emissive=True) for x in (-0.05, -0.017, 0.017, 0.05)]})


def buggy_f(m, k, n):
    z = bob(k)
    grey = '#8c969e'
    for y in (-0.19, 0.0, 0.19):
        for x in (-0.17, 0.17):
            wheel(m, x, y, 0.07, 0.04, k, n, rim='#6a737c')
    m.blob_round((0, 0, 0.15), (0.19, 0.3, 0.08), 0.06)
    # sloped armoured hull
    m.prism([(-0.15, -0.27), (0.15, -0.27), (0.15, 0.22), (0.08, 0.3), (-0.08, 0.3), (-0.15, 0.22)], 0.08 + z,
            0.24 + z, grey, top=[(-0.11, -0.24), (0.11, -0.24), (0.11, 0.15), (0.06, 0.2), (-0.06, 0.2), (-0.11, 0.15)],
            round_px=2.0,
            decals={'top': [Decal('poly', [(-0.04, 0.14), (0.04, 0.14), (0.04, 0.12), (-0.04, 0.12)], '#22272c'),
                            Decal('line', (-0.08, -0.18, 0.08, -0.18, 1.4), '#5a636c'),
                            Decal('line', (-0.08, -0.2, 0.08, -0.2, 1.4), '#5a636c')],
                    H_NOSE: lamps(-0.04, 0.04, 0.0, 0.012),
                    H_RIGHT: [Decal('poly', [(-0.2, 0.02), (0.2, 0.02), (0.2, 0.0), (-0.2, 0.0)], '#c8a038')],
                    H_LEFT: [Decal('poly', [(-0.2, 0.02), (0.2, 0.02), (0.2, 0.0), (-0.2, 0.0)], '#c8a038')]})
    # small round turret with a gun
    m.cylinder((0, -0.03, 0.27 + z), (0, 0, 1), 0.075, 0.03, grey, cap=grey, bias=0.004)
    m.cylinder((0, 0.1, 0.28 + z), (0, 1, 0), 0.014, 0.09, '#3a4048', cap='#1a1f24', bias=0.005)
    m.cylinder((0.02, -0.05, 0.31 + z), (0, 0, 1), 0.025, 0.012, '#5a636c', cap='#6e7881', bias=0.006)


def buggy_g(m, k, n):
    z = bob(k)
    black = '#3a3f48'
    white = '#eceae4'
    wheels4(m, 0.16, -0.18, 0.17, 0.078, 0.042, k, n, rim='#c8ccd0')
    m.blob_round((0, 0, 0.15), (0.17, 0.3, 0.07), 0.05)
    # cab
    m.prism([(-0.135, -0.02), (0.135, -0.02), (0.135, 0.28), (-0.135, 0.28)], 0.08 + z, 0.18 + z, white,
            round_px=2.0, decals={FRONT: lamps(-0.09, 0.09, 0.01, 0.015) + [Decal('poly', [(-0.05, 0.02), (0.05, 0.02),
                                                                                        (0.05, -0.02), (-0.05, -0.02)],
                                                                               '#3a3f44')]})
    m.prism([(-0.12, -0.01), (0.12, -0.01), (0.12, 0.12), (-0.12, 0.12)], 0.18 + z, 0.3 + z, black,
            top=[(-0.11, -0.005), (0.11, -0.005), (0.11, 0.07), (-0.11, 0.07)], round_px=2.0,
            decals={FRONT: [Decal('poly', [(-0.1, 0.05), (0.1, 0.05), (0.09, -0.04), (-0.09, -0.04)], GLASS,
                                  stroke=INK, sw=0.8)],
                    RIGHT: [Decal('poly', [(-0.05, 0.04), (0.05, 0.04), (0.05, -0.04), (-0.05, -0.04)], GLASS,
                                  stroke=INK, sw=0.8)],
                    LEFT: [Decal('poly', [(-0.05, 0.04), (0.05, 0.04), (0.05, -0.04), (-0.05, -0.04)], GLASS,
                                 stroke=INK, sw=0.8)],
                    BACK: [Decal('poly', [(-0.08, 0.04), (0.08, 0.04), (0.08, -0.03), (-0.08, -0.03)], GLASS_DARK,
                                 stroke=INK, sw=0.8)]}, bias=0.002)
    # bed: floor and low walls
    m.box((0, -0.14, 0.1 + z), (0.135, 0.12, 0.02), black, round_px=1.5)
    for sx in (-1, 1):
        m.box((sx * 0.125, -0.14, 0.15 + z), (0.01, 0.12, 0.03), white, round_px=1.0, bias=0.001)
    m.box((0, -0.255, 0.15 + z), (0.135, 0.01, 0.03), white, round_px=1.0, bias=0.001,
          decals={BACK: tail_lamps(-0.1, 0.1, 0.0, 0.011)})
    mg(m, 0.0, -0.09, 0.3 + z, length=0.22, gunner=('#3a3f48', '#5a5248'), bias=0.012)


def buggy_h(m, k, n):
    z = bob(k)
    yellow = '#f2c230'
    for x in (-0.11, 0.11):
        for y in (-0.12, 0.13):
            wheel(m, x, y, 0.062, 0.04, k, n, treads=8, rim='#3a3f46')
    m.blob_round((0, 0, 0.1), (0.14, 0.2, 0.06), 0.05)
    m.box((0, 0, 0.09 + z), (0.06, 0.16, 0.025), '#3a3f46', round_px=1.0)
    # front and rear plastic fenders, seat, handlebar
    m.prism([(-0.14, 0.06), (0.14, 0.06), (0.12, 0.2), (-0.12, 0.2)], 0.11 + z, 0.14 + z, yellow,
            top=[(-0.13, 0.07), (0.13, 0.07), (0.11, 0.18), (-0.11, 0.18)], round_px=2.5,
            decals={FRONT: lamps(-0.05, 0.05, 0.0, 0.011)})
    m.prism([(-0.14, -0.19), (0.14, -0.19), (0.14, -0.06), (-0.14, -0.06)], 0.11 + z, 0.14 + z, yellow,
            top=[(-0.13, -0.18), (0.13, -0.18), (0.13, -0.07), (-0.13, -0.07)], round_px=2.5,
            decals={'top': [Decal('line', (-0.1, 0.0, 0.1, 0.0, 1.6), '#3a3f46')]})
    m.box((0, -0.01, 0.15 + z), (0.045, 0.07, 0.02), '#2a2f36', round_px=2.0, bias=0.001)
    m.line3((-0.09, 0.1, 0.22 + z), (0.09, 0.1, 0.22 + z), 2.2, '#2a2f36', bias=0.004)
    m.line3((0, 0.06, 0.15 + z), (0, 0.1, 0.22 + z), 2.2, '#2a2f36', bias=0.003)
    # the rider, leaning in, with a yellow helmet
    rz = 0.17 + z
    for sx in (-1, 1):
        m.capsule((sx * 0.04, -0.02, rz), (sx * 0.07, 0.05, rz - 0.03), 0.022, '#3a4a6a', bias=0.002)
        m.capsule((sx * 0.07, 0.05, rz - 0.03), (sx * 0.075, 0.04, rz - 0.1), 0.018, '#3a4a6a', bias=0.002)
    m.ellipsoid((0, -0.01, rz + 0.07), (0.055, 0.045, 0.065), '#e8e4dc', bias=0.003)
    for sx in (-1, 1):
        m.capsule((sx * 0.055, 0.0, rz + 0.1), (sx * 0.085, 0.1, rz + 0.05), 0.017, '#e8e4dc', bias=0.0045)
    m.sphere((0, 0.015, rz + 0.17), 0.048, yellow, gloss=1.3, bias=0.005)
    m.ellipsoid((0, 0.05, rz + 0.165), (0.035, 0.018, 0.018), '#2a3038', bias=0.0055, gloss=0.4)
    m.blob((0, 0, rz + 0.08), (0.06, 0.05, 0.1))


def buggy_i(m, k, n):
    z = bob(k)
    rust = '#b0643a'
    # front wheels, rear track units
    for x in (-0.15, 0.15):
        wheel(m, x, 0.2, 0.07, 0.035, k, n, rim='#7a5030')
    phase = (k / n)
    for sx in (-1, 1):
        links = [Decal('line', (-0.035, -0.15 + (i + phase) * 0.05, 0.035, -0.15 + (i + phase) * 0.05, 1.5), '#5a5048')
                 for i in range(6) if -0.15 + (i + phase) * 0.05 < 0.15]
        wl = [Decal('circle', (-0.09 + i * 0.09 if sx < 0 else 0.09 - i * 0.09, -0.005, 0.033), '#4a4440', stroke=INK,
                    sw=0.8) for i in range(3)]
        m.box((sx * 0.15, -0.1, 0.055), (0.04, 0.15, 0.05), '#2e2b29', round_px=3.0,
              decals={'top': links, (RIGHT if sx > 0 else LEFT): wl})
    m.blob_round((0, -0.03, 0.12), (0.19, 0.3, 0.08), 0.05)
    # bonnet and the open armoured box
    m.prism([(-0.1, 0.1), (0.1, 0.1), (0.09, 0.3), (-0.09, 0.3)], 0.1 + z, 0.19 + z, rust,
            top=[(-0.09, 0.1), (0.09, 0.1), (0.07, 0.28), (-0.07, 0.28)], round_px=2.0,
            decals={FRONT: [Decal('line', (-0.05, 0.0 + d, 0.05, 0.0 + d, 1.2), '#5a3018') for d in (-0.02, 0.0, 0.02)],
                    'top': [Decal('line', (-0.05, 0.1, 0.05, 0.1, 1.2), '#7a4020')]})
    m.prism([(-0.14, -0.26), (0.14, -0.26), (0.14, 0.11), (-0.14, 0.11)], 0.1 + z, 0.25 + z, rust,
            top=[(-0.13, -0.25), (0.13, -0.25), (0.13, 0.1), (-0.13, 0.1)], round_px=2.0,
            decals={'top': [Decal('poly', [(-0.11, -0.23), (0.11, -0.23), (0.11, 0.08), (-0.11, 0.08)], '#5a3420')],
                    RIGHT: [star(0.0, 0.0, 0.035)], LEFT: [star(0.0, 0.0, 0.035)]})
    driver(m, -0.05, 0.03, 0.14 + z, helmet='#7a6040', shirt='#6a5a3a', goggles=False)
    mg(m, 0.04, 0.05, 0.33 + z, length=0.16, bias=0.012)


def suv(m, k, n):
    z = bob(k)
    silver = '#c9d0d8'
    wheels4(m, 0.16, -0.18, 0.19, 0.08, 0.042, k, n, rim='#e0e4e8', bias=-0.02)
    m.blob_round((0, 0, 0.18), (0.18, 0.31, 0.1), 0.06)
    # lower body
    m.prism([(-0.165, -0.29), (0.165, -0.29), (0.165, 0.27), (0.14, 0.3), (-0.14, 0.3), (-0.165, 0.27)], 0.06 + z,
            0.2 + z, silver, top=[(-0.16, -0.28), (0.16, -0.28), (0.16, 0.26), (0.135, 0.29), (-0.135, 0.29),
                                  (-0.16, 0.26)],
            round_px=2.5, decals={H_NOSE: lamps(-0.08, 0.08, 0.01, 0.016) + [
                Decal('poly', [(-0.05, 0.025), (0.05, 0.025), (0.05, -0.015), (-0.05, -0.015)], '#3a3f44')],
                H_BACK: tail_lamps(-0.13, 0.13, 0.02, 0.014),
                H_RIGHT: [Decal('line', (-0.25, -0.02, 0.25, -0.02, 1.4), '#8a949e')],
                H_LEFT: [Decal('line', (-0.25, -0.02, 0.25, -0.02, 1.4), '#8a949e')]})
    # glasshouse: tinted windows all round, roof on top
    win = lambda w, h: [Decal('poly', [(-w, h), (w, h), (w, -h), (-w, -h)], GLASS_DARK, stroke=INK, sw=0.8)]
    m.prism([(-0.155, -0.27), (0.155, -0.27), (0.155, 0.1), (-0.155, 0.1)], 0.2 + z, 0.33 + z, silver,
            top=[(-0.135, -0.25), (0.135, -0.25), (0.135, 0.04), (-0.135, 0.04)], round_px=2.5,
            decals={FRONT: win(0.12, 0.045), BACK: win(0.11, 0.04),
                    RIGHT: [Decal('poly', [(-0.17, 0.04), (-0.02, 0.04), (-0.02, -0.05), (-0.17, -0.05)], GLASS_DARK,
                                  stroke=INK, sw=0.8),
                            Decal('poly', [(0.0, 0.04), (0.16, 0.04), (0.16, -0.05), (0.0, -0.05)], GLASS_DARK,
                                  stroke=INK, sw=0.8)],
                    LEFT: [Decal('poly', [(-0.16, 0.04), (0.0, 0.04), (0.0, -0.05), (-0.16, -0.05)], GLASS_DARK,
                                 stroke=INK, sw=0.8),
                           Decal('poly', [(0.02, 0.04), (0.17, 0.04), (0.17, -0.05), (0.02, -0.05)], GLASS_DARK,
                                 stroke=INK, sw=0.8)]}, bias=0.002)
    # roof rack with a cargo box, bull bar
    for sx in (-1, 1):
        m.line3((sx * 0.12, -0.22, 0.345 + z), (sx * 0.12, 0.02, 0.345 + z), 1.8, '#3a3f46', bias=0.004)
    m.box((0, -0.1, 0.37 + z), (0.09, 0.1, 0.03), '#3a4250', round_px=3.0, bias=0.005)
    m.box((0, 0.315, 0.12 + z), (0.13, 0.012, 0.04), '#3a3f46', round_px=1.5, bias=0.003,
          decals={FRONT: [Decal('line', (-0.1, 0.0, 0.1, 0.0, 1.6), '#8a949e')]})


VEHICLES = [
    ('suv', 'Suv, silver estate car', suv),
    ('buggy_a', 'BuggyA, dune buggy', buggy_a),
    ('buggy_b', 'BuggyB, raider buggy with a machine gun', buggy_b),
    ('buggy_c', 'BuggyC, open jeep', buggy_c),
    ('buggy_d', 'BuggyD, rocket buggy', buggy_d),
    ('buggy_e', 'BuggyE, monster truck', buggy_e),
    ('buggy_f', 'BuggyF, six-wheeled armoured car', buggy_f),
    ('buggy_g', 'BuggyG, pickup with a heavy gun', buggy_g),
    ('buggy_h', 'BuggyH, quad bike and rider', buggy_h),
    ('buggy_i', 'BuggyI, half-track', buggy_i),
]

SCALE = 1.3    # the models are drawn in a compact unit; this brings them to 0.6-0.85 parcels long
CYCLE = 0.36   # world units per 4-frame cycle: a frame every 0.09 units, slow enough to read


def types():
    out = []
    for name, title, fn in VEHICLES:
        t = TypeArt(name, title, 4, fn, None, ow=1.8, pivot_label='centre of the footprint (ground)', scale=SCALE)
        t.cycle = CYCLE
        out.append(t)
    return out
