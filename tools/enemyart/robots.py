"""RobotA, the walking robot, and its flying twin that the air ways use.

Both share one upper body (a boxy steel torso with an orange stripe and a glowing core, a head with
a cyan visor, a cannon arm and a claw arm) so a player who has met one knows the other. The walker
has box legs that swing like a soldier's; the flyer hovers on a belly jet between two ducted fans,
high above a shadow of its own that lies detached on the ground below.
"""
import math

from scene import Decal, Xf, rot_y, rot_z, PX, add, _CE
from sprites import TypeArt, fall_xf, facing_xf, TWIST
from svgout import INK, shade, ellipse, rad, seg

STEEL = '#8ea3b8'
DARK = '#46525f'
ORANGE = '#ee7d2b'
VISOR = '#6ff4ff'
CORE = '#9ffcff'

S = 1.45
STRIDE = 0.07
HOVER = 0.34      # world units between the flyer's belly and the ground
FRONT, RIGHT, BACK, LEFT = 2, 1, 0, 3


def P(x, y, z):
    return (x * S, y * S, z * S)


def upper_body(m, z, arm_swing=0.0, dead=False):
    visor = '#3a4651' if dead else VISOR
    core = '#51606c' if dead else CORE
    # torso: a frustum, wider at the shoulders
    m.prism([(-0.085, -0.06), (0.085, -0.06), (0.085, 0.06), (-0.085, 0.06)], 0.2 * S + z * S, 0.36 * S + z * S,
            STEEL, top=[(-0.1, -0.068), (0.1, -0.068), (0.1, 0.068), (-0.1, 0.068)],
            r=((S, 0, 0), (0, S, 0), (0, 0, 1)),
            decals={FRONT: [Decal('poly', [(-0.1 * S, 0.035 * S), (0.1 * S, 0.035 * S), (0.1 * S, 0.01 * S),
                                           (-0.1 * S, 0.01 * S)], ORANGE),
                            Decal('circle', (0, -0.03 * S, 0.026 * S), core, emissive=True, stroke=INK, sw=1.0)],
                    'top': [Decal('poly', [(-0.1 * S, -0.02 * S), (0.1 * S, -0.02 * S), (0.1 * S, 0.012 * S),
                                           (-0.1 * S, 0.012 * S)], ORANGE)],
                    BACK: [Decal('line', (-0.05 * S, 0.0, 0.05 * S, 0.0, 2.0), DARK),
                           Decal('line', (-0.05 * S, -0.03 * S, 0.05 * S, -0.03 * S, 2.0), DARK)]},
            round_px=2.0)
    # head with its visor
    hz = 0.425 + z
    m.box(P(0, 0.004, hz), (0.062 * S, 0.056 * S, 0.048 * S), STEEL, round_px=2.0,
          decals={FRONT: [Decal('poly', [(-0.05 * S, 0.015 * S), (0.05 * S, 0.015 * S), (0.045 * S, -0.012 * S),
                                         (-0.045 * S, -0.012 * S)], visor, emissive=True, stroke=INK, sw=1.0)],
                  'top': [Decal('line', (-0.04 * S, -0.03 * S, 0.04 * S, -0.03 * S, 1.6), DARK)]})
    m.box(P(0, 0, hz - 0.055), (0.03 * S, 0.03 * S, 0.012 * S), DARK, round_px=1.0, bias=0.001)
    # antenna
    m.line3(P(-0.035, -0.02, hz + 0.045), P(-0.045, -0.03, hz + 0.13), 1.3, '#2a323a', bias=-0.001)
    m.dot(P(-0.045, -0.03, hz + 0.135), 2.0, '#6a2a24' if dead else '#ff4a3a', ring=INK, bias=-0.01,
          glow=None if dead else '#ff6a4a')
    m.blob(P(0, 0, 0.33 + z), (0.12 * S, 0.08 * S, 0.12 * S))
    # shoulders, cannon arm (right) and claw arm (left)
    for sx in (-1, 1):
        m.sphere(P(sx * 0.112, 0, 0.33 + z), 0.036 * S, ORANGE, bias=-0.0005)
    m.beam(P(0.125, 0.0, 0.31 + z), P(0.13, 0.04, 0.25 + z), 0.02 * S, 0.02 * S, DARK, round_px=1.0)
    m.cylinder(P(0.13, 0.1, 0.25 + z), (0, 1, 0), 0.028 * S, 0.075 * S, STEEL, cap='#2a323a', hub='#1a2026',
               bias=0.002)
    m.beam(P(-0.125, 0.0, 0.31 + z), P(-0.13, 0.05 + arm_swing, 0.23 + z), 0.02 * S, 0.02 * S, DARK, round_px=1.0)
    m.box(P(-0.13, 0.07 + arm_swing, 0.22 + z), (0.022 * S, 0.03 * S, 0.02 * S), ORANGE, round_px=1.0, bias=0.001)


def walker(m, k, n, dead=False):
    ph = 2 * math.pi * k / n
    bob = 0.01 * abs(math.sin(ph))
    # hip joint
    m.cylinder(P(0, 0, 0.195 + bob), (1, 0, 0), 0.032 * S, 0.075 * S, DARK, cap='#2a323a', cast=True)
    for side, sgn in ((-1, 1), (1, -1)):
        fy = sgn * STRIDE * math.cos(ph) if not dead else 0.0
        lift = max(0.0, -sgn * math.sin(ph)) * 0.035 if not dead else 0.0
        fx = side * 0.06
        knee = P(fx, fy * 0.5 + 0.012, 0.115 + lift * 0.6 + bob * 0.5)
        m.beam(P(side * 0.058, 0, 0.19 + bob), knee, 0.024 * S, 0.026 * S, STEEL, round_px=1.2)
        m.beam(knee, P(fx, fy, 0.04 + lift), 0.02 * S, 0.022 * S, shade(STEEL, 0.9), round_px=1.2)
        m.sphere(knee, 0.024 * S, ORANGE, bias=0.001)
        m.box(P(fx, fy + 0.012, 0.018 + lift), (0.03 * S, 0.045 * S, 0.018 * S), DARK, round_px=1.5, bias=-0.001)
        m.blob(P(fx, fy + 0.015, 0.02 + lift), (0.05 * S, 0.07 * S, 0.02 * S))
        m.blob(P(side * 0.058, fy * 0.5, 0.12), (0.035 * S, 0.05 * S, 0.07 * S))
    upper_body(m, bob, arm_swing=-0.02 * math.cos(ph), dead=dead)


def walker_dead(m, d):
    """Toppled backwards, visor dark, a loose panel beside it."""
    m.xf = fall_xf(d, 0.1 * S, 0.47 * S, roll=90)
    walker(m, 0, 1, dead=True)
    m.xf = Xf(rot_z(TWIST[d])).then(facing_xf(d))
    m.box(P(0.17, -0.12, 0.008), (0.03 * S, 0.04 * S, 0.006 * S), ORANGE, r=rot_z(30), round_px=1.0)
    m.box(P(-0.16, 0.1, 0.01), (0.02 * S, 0.02 * S, 0.01 * S), DARK, r=rot_z(-20), round_px=1.0)


# ---- the flyer ----------------------------------------------------------------------------------

def flyer(m, k, n, dead=False):
    ph = 2 * math.pi * k / n
    bob = 0.008 * math.sin(ph)
    z = bob - 0.14         # the upper body sits lower in the frame: no legs under it
    # belly pod and jet nozzle
    m.cylinder(P(0, 0, 0.19 + z + 0.14 - 0.09), (0, 0, 1), 0.07 * S, 0.04 * S, DARK, cap=STEEL, hub='#2a323a')
    m.cylinder(P(0, 0, 0.1 + z + 0.14 - 0.09), (0, 0, 1), 0.045 * S, 0.03 * S, '#2a323a', cap='#2a323a')
    if not dead:
        flame_len = (0.11 + 0.025 * math.sin(ph * 2 + 0.6)) * S * PX * _CE

        def jet(c, pw):
            x, y = c
            r = 0.04 * S * PX
            return [ellipse(x, y + flame_len * 0.55, r * 1.6, flame_len * 0.95,
                            fill=rad([(0, '#fff6c0', 0.95), (0.5, '#ffb13a', 0.7), (1, '#ff6a1a', 0)],
                                     x, y + flame_len * 0.3, flame_len)),
                    ellipse(x, y + flame_len * 0.3, r * 0.7, flame_len * 0.45, fill='#fffbe6', op=0.9)]
        m.custom(P(0, 0, 0.03 + z + 0.14 - 0.09), jet, bias=-0.5)
    m.blob(P(0, 0, 0.2 + z), (0.16 * S, 0.09 * S, 0.06 * S))
    m.blob(P(-0.235, 0, 0.27 + z), (0.08 * S, 0.075 * S, 0.02 * S))
    m.blob(P(0.235, 0, 0.27 + z), (0.08 * S, 0.075 * S, 0.02 * S))
    # ducted fans on stub wings
    for sx in (-1, 1):
        m.beam(P(sx * 0.1, 0, 0.27 + z), P(sx * 0.17, 0, 0.27 + z), 0.02 * S, 0.025 * S, DARK, side=(0, 1, 0),
               round_px=1.0)
        c = P(sx * 0.235, -0.005, 0.27 + z)
        m.cylinder(c, (0, 0, 1), 0.075 * S, 0.022 * S, STEEL, cap='#1f262d', bias=0.0)
        if not dead:
            spin = ph / 3 * sx + (0.3 if sx > 0 else 0)    # a third of a turn per cycle: three blades

            def blades(cc, pw, spin=spin):
                x, y = cc
                r = 0.066 * S * PX
                out = [ellipse(x, y, r, r * 0.71, fill='#c9e6ff', op=0.28)]
                for b in range(3):
                    a = spin + 2 * math.pi * b / 3
                    tip = (x + r * math.cos(a), y + r * math.sin(a) * 0.71)
                    out.append(_seg(x, y, tip, '#dfeeff', 2.6))
                out.append(ellipse(x, y, 2.6, 2.0, fill='#2a323a'))
                return out
            m.custom(add(c, (0, 0, 0.024 * S)), blades, bias=0.05)
    upper_body(m, z, arm_swing=0.0, dead=dead)


def _seg(x, y, tip, col, w):
    return seg([(x, y), tip], stroke=col, sw=w, op=0.85)


def flyer_dead(m, d):
    """Crashed where its shadow was: tipped over on the ground, a fan torn off."""
    c = P(0, 0, 0.16)
    m.xf = Xf.about(rot_y(78), c).then(Xf(((1, 0, 0), (0, 1, 0), (0, 0, 1)), (0.0, 0.0, -c[2] + 0.1 * S)))
    m.xf = m.xf.then(facing_xf(d))
    flyer(m, 0, 1, dead=True)
    m.xf = facing_xf(d)
    m.cylinder(P(-0.2, -0.18, 0.02), (0.3, 0.1, 1), 0.075 * S, 0.02 * S, STEEL, cap='#1f262d')
    m.blob(P(0, 0, 0.05), (0.16 * S, 0.2 * S, 0.05 * S))
    m.box(P(0.2, 0.15, 0.008), (0.025 * S, 0.035 * S, 0.006 * S), ORANGE, r=rot_z(-35), round_px=1.0)


def types():
    walk = TypeArt('robota', 'RobotA, walking robot', 4, walker, walker_dead, ow=1.6)
    walk.cycle = 4 * STRIDE * S
    air = TypeArt('robota_air', 'RobotA on the flying template, hovering', 4, flyer, flyer_dead, ow=1.6,
                  lift=(0, 0, HOVER), pivot3=(0, 0, HOVER + 0.13 * S), pivot_label='body centre; the shadow lies '
                  'detached below it')
    air.cycle = 1.0
    return [walk, air]
