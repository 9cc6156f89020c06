"""The foot soldiers: Gunner, Scout, Sniper, SoldierRed, SoldierYellow, and the walking RobotA with
its flying twin for the air ways.

One body plan for the five people (chibi proportions: a big head reads at 40 px), told apart by
silhouette first and colour second: the Gunner is broad with a drum-fed gun, the Scout slim with a
radio pack and whip antenna, the Sniper hooded with a very long scoped rifle, SoldierRed in a steel
helmet with a bayonet, SoldierYellow in a wide-brimmed hat with a bedroll.
"""
import math

from scene import Xf, rot_x, rot_y, rot_z, add, mul
from sprites import TypeArt, fall_xf, facing_xf, TWIST
from svgout import INK, mix

SKIN = '#f0c29a'
SKIN_DARK = '#c98f62'
BOOT = '#4a3628'
METAL = '#5d6873'
WOOD = '#8a5a32'
GHILLIE = '#6f6c3e'   # the sniper's mottled cape: browner than the Gunner's olive


def walk_phase(k, frames):
    """Frame 0 and 2: feet apart (contact), 1 and 3: passing. Left foot forward at frame 0."""
    return 2 * math.pi * k / frames


class Body:
    """Proportions and colours of one person."""

    def __init__(self, **kw):
        self.s = 1.45            # overall scale
        self.stride = 0.075      # foot reach forward/back at contact, model units before scale
        self.torso = (0.085, 0.062, 0.1)
        self.hip_w = 0.045
        self.leg_r = 0.032
        self.arm_r = 0.027
        self.head_r = 0.075
        self.shirt = '#6b8a3c'
        self.trousers = '#56702f'
        self.boots = BOOT
        self.skin = SKIN
        self.gloves = None
        self.arm_sleeve = None
        self.__dict__.update(kw)

    @property
    def cycle(self):
        """World units per full walk cycle: each foot travels 4 × reach in a cycle of two steps."""
        return 4 * self.stride * self.s


def person(m, b, k, frames, gear, dead=False):
    """Builds one person into model m. gear(m, b, P, pose) adds hat, weapon, pack.
    P(x, y, z) scales model units. pose: dict with phase, bob, dead."""
    s = b.s
    P = lambda x, y, z: (x * s, y * s, z * s)
    ph = walk_phase(k, frames) if not dead else 0.0
    reach = b.stride
    bob = 0.008 * abs(math.sin(ph)) if not dead else 0.0
    pose = {'phase': ph, 'bob': bob, 'dead': dead}
    # legs and boots: left foot forward at phase 0; the foot swinging forward is lifted
    for side, sgn in ((-1, 1), (1, -1)):
        fy = sgn * reach * math.cos(ph)
        lift = max(0.0, -sgn * math.sin(ph)) * 0.035
        if dead:
            fy, lift = 0.0, 0.0
        fx = side * (b.hip_w + 0.006 + (0.02 if dead else 0))
        hip = P(side * b.hip_w, 0, 0.17 + bob)
        ankle = P(fx, fy, 0.04 + lift)
        m.capsule(hip, ankle, b.leg_r * s, b.trousers)
        m.ellipsoid(P(fx, fy + 0.014, 0.027 + lift), (0.034 * s, 0.05 * s, 0.027 * s), b.boots, gloss=0.6,
                    bias=-0.001)
        m.blob(P(fx, fy + 0.01, 0.02 + lift * 0.5), (0.045 * s, 0.06 * s, 0.02 * s))
    z = bob
    # torso and head
    tx, ty, tz = b.torso
    m.ellipsoid(P(0, 0, 0.265 + z), (tx * s, ty * s, tz * s), b.shirt)
    m.blob(P(0, 0, 0.3 + z), ((tx + 0.02) * s, (ty + 0.015) * s, 0.22 * s))
    pose['z'] = z
    gear(m, b, P, pose)
    hz = 0.43 + z
    head_c = P(0, 0.005, hz)
    r = b.head_r * s

    m.ellipsoid(head_c, (r, r, r), b.skin, gloss=0.8)
    # eyes: two dots on the front of the head, shown only when the face is towards the camera
    for sx in (-1, 1):
        n = (sx * 0.36, 0.93, 0.02)
        pt = add(head_c, mul(n, r * 0.94))
        m.dot(pt, 1.35, '#1b1f2a', normal=n, bias=0.002)


def arms_to(m, b, P, z, hands, sleeve, glove=None):
    """Both arms from the shoulders to the given hand points (model units before scale)."""
    for side, hp in zip((-1, 1), hands):
        sh = P(side * (b.torso[0] + 0.004), 0, 0.325 + z)
        hand = P(*hp)
        m.capsule(sh, hand, b.arm_r * b.s, sleeve, bias=0.0)
        m.sphere(hand, 0.026 * b.s, glove or b.gloves or b.skin, gloss=0.5, bias=-0.002)


# ---- gear ---------------------------------------------------------------------------------------

def helmet(m, b, P, z, color, rim=True, band=None):
    s = b.s
    hz = 0.43 + z
    m.ellipsoid(P(0, -0.004, hz + 0.028), (0.086 * s, 0.088 * s, 0.058 * s), color, bias=-0.004, gloss=1.1)
    if band:
        # a band round the rim: drawn under the shell and a little wider, so only its edge shows
        m.ellipsoid(P(0, -0.004, hz + 0.012), (0.094 * s, 0.096 * s, 0.016 * s), band, bias=-0.0045, gloss=0.5)


def rifle(m, b, P, z, length=0.26, color=METAL, stock=WOOD, y0=-0.05, x=0.035, zz=0.235, tilt=4, scope=False,
          bayonet=False, bulk=1.0):
    """A long gun held at the hip pointing forward: stock behind, barrel ahead."""
    s = b.s
    r = rot_x(tilt)
    cy = y0 + length / 2
    m.box(P(x, cy, zz + z), (0.011 * s * bulk, length / 2 * s, 0.014 * s * bulk), color, r=r, round_px=0.6,
          bias=0.003)
    m.box(P(x, y0 + 0.02, zz - 0.006 + z), (0.014 * s * bulk, 0.045 * s, 0.02 * s * bulk), stock, r=r, round_px=0.6,
          bias=0.003)
    if scope:
        m.cylinder(P(x, cy - 0.02, zz + 0.03 + z), (0, 1, 0), 0.012 * s, 0.05 * s, '#2b3036', cap='#8fd3ff',
                   r=r, bias=0.004)
    if bayonet:
        tip = y0 + length
        m.box(P(x, tip + 0.035, zz + 0.004 + z + length * math.sin(math.radians(tilt)) * 0.5),
              (0.004 * s, 0.035 * s, 0.007 * s), '#dfe6ec', r=r, round_px=0.3, bias=0.003)


def backpack(m, b, P, z, color, w=0.065, h=0.075, d=0.03):
    s = b.s
    m.box(P(0, -0.062 - d / 2, 0.285 + z), (w * s, d * s, h * s), color, round_px=1.5, bias=0.0)


def gear_gunner(m, b, P, pose):
    z = pose['z']
    dead = pose['dead']
    helmet(m, b, P, z, '#5c7a34', band='#3d5222')
    # bandolier across the chest
    s = b.s
    m.ellipsoid(P(0.0, 0.02, 0.3 + z), (0.05 * s, 0.05 * s, 0.02 * s), '#b08a3a', r=rot_y(30), bias=-0.001, gloss=0.6)
    backpack(m, b, P, z, '#4b5e2c', w=0.06, h=0.06)
    if not dead:
        # heavy machine gun with a drum, held low in both hands
        m.box(P(0.03, 0.1, 0.215 + z), (0.016 * s, 0.15 * s, 0.02 * s), '#454d55', round_px=0.8, bias=0.004)
        m.cylinder(P(0.03, 0.29, 0.22 + z), (0, 1, 0), 0.012 * s, 0.05 * s, '#30363c', bias=0.004)
        m.cylinder(P(0.03, 0.09, 0.185 + z), (1, 0, 0), 0.034 * s, 0.018 * s, '#6e7780', cap='#8a949e', bias=0.0045)
        m.box(P(0.03, -0.035, 0.205 + z), (0.02 * s, 0.04 * s, 0.026 * s), WOOD, round_px=0.8, bias=0.004)
        arms_to(m, b, P, z, [(-0.0, 0.16, 0.225 + z), (0.07, 0.02, 0.215 + z)], b.shirt)


def gear_scout(m, b, P, pose):
    z = pose['z']
    dead = pose['dead']
    s = b.s
    hz = 0.43 + z
    # soft cap with a peak
    m.ellipsoid(P(0, -0.01, hz + 0.035), (0.078 * s, 0.08 * s, 0.045 * s), '#c8a45a', bias=-0.004)
    m.ellipsoid(P(0, 0.07, hz + 0.02), (0.05 * s, 0.04 * s, 0.008 * s), '#a88840', bias=-0.0045, gloss=0.4)
    # goggles on the cap
    m.ellipsoid(P(0, 0.045, hz + 0.05), (0.05 * s, 0.02 * s, 0.014 * s), '#3a3f46', bias=-0.005, gloss=0.4)
    # radio pack with a whip antenna
    backpack(m, b, P, z, '#6d6a3c', w=0.055, h=0.085, d=0.035)
    if not dead:
        m.line3(P(0.04, -0.1, 0.34 + z), P(0.05, -0.13, 0.72 + z), 1.2, '#22272e', bias=0.0)
        m.dot(P(0.05, -0.13, 0.72 + z), 1.8, '#ff5a3c', ring=INK, bias=-0.01)
    if not dead:
        # short carbine across the body, arms swinging a little
        sw = 0.03 * math.cos(pose['phase'])
        m.box(P(0.02, 0.09, 0.24 + z), (0.01 * s, 0.08 * s, 0.013 * s), '#3c4249', round_px=0.5, bias=0.004)
        arms_to(m, b, P, z, [(-0.02, 0.13 + sw * 0.3, 0.25 + z), (0.06, 0.04, 0.235 + z)], b.shirt)


def gear_sniper(m, b, P, pose):
    z = pose['z']
    dead = pose['dead']
    s = b.s
    hz = 0.43 + z
    # hooded camouflage cape: hood over the head, cape over the shoulders with leafy tufts
    m.ellipsoid(P(0, -0.02, 0.3 + z), (0.1 * s, 0.08 * s, 0.07 * s), GHILLIE, bias=-0.001)
    m.ellipsoid(P(0, -0.012, hz + 0.012), (0.088 * s, 0.09 * s, 0.075 * s), mix(GHILLIE, '#8a7a48', 0.3), bias=-0.004)
    # the hood opening shows the face from the front
    for (x, y, zz, c) in ((-0.07, -0.06, 0.33, '#8a8a4a'), (0.075, -0.05, 0.31, '#4a5a2e'), (0.0, -0.1, 0.35, '#7a6a3a'),
                          (-0.05, -0.03, hz + 0.06, '#8a8a4a'), (0.05, -0.05, hz + 0.05, '#5a4a2a'),
                          (-0.085, 0.02, 0.29, '#5a4a2a'), (0.03, -0.08, hz - 0.02, '#4a5a2e')):
        m.sphere(P(x, y, zz + (z if zz < 0.4 else 0)), 0.03 * s, c, bias=-0.0042, gloss=0.5)
    if not dead:
        rifle(m, b, P, z, length=0.42, color='#3b4248', stock='#5a4a36', y0=-0.07, x=0.03, zz=0.25, tilt=2,
              scope=True)
        arms_to(m, b, P, z, [(-0.005, 0.15, 0.26 + z), (0.06, 0.01, 0.245 + z)], GHILLIE)


def gear_soldier_red(m, b, P, pose):
    z = pose['z']
    dead = pose['dead']
    s = b.s
    helmet(m, b, P, z, '#8c959c', band='#c0302a')
    # shoulder pads
    for sx in (-1, 1):
        m.ellipsoid(P(sx * 0.082, 0, 0.335 + z), (0.035 * s, 0.04 * s, 0.018 * s), '#a82a24', bias=-0.0012, gloss=0.7)
    backpack(m, b, P, z, '#5a4636', w=0.05, h=0.06)
    if not dead:
        rifle(m, b, P, z, length=0.3, bayonet=True)
        arms_to(m, b, P, z, [(-0.0, 0.14, 0.25 + z), (0.065, 0.0, 0.235 + z)], b.shirt)


def gear_soldier_yellow(m, b, P, pose):
    z = pose['z']
    dead = pose['dead']
    s = b.s
    hz = 0.43 + z
    if not dead:
        hat(m, P(0, 0, hz), s)
    # bedroll on top of the pack
    backpack(m, b, P, z, '#7a6a3a', w=0.055, h=0.06)
    m.cylinder(P(0, -0.095, 0.375 + z), (1, 0, 0), 0.028 * s, 0.075 * s, '#3d6f8c', cap='#5a8fb0', bias=-0.001)
    if not dead:
        rifle(m, b, P, z, length=0.28, color='#4a5058')
        arms_to(m, b, P, z, [(-0.0, 0.14, 0.25 + z), (0.065, 0.0, 0.235 + z)], b.shirt)


def hat(m, c, s, bias=-0.004):
    """The wide-brimmed hat: a broad thin brim, a crown and its band; c is the head's centre."""
    x, y, z = c
    m.ellipsoid((x, y, z + 0.03 * s), (0.135 * s, 0.135 * s, 0.012 * s), '#9a7a3a', bias=bias, gloss=0.6)
    m.ellipsoid((x, y - 0.005 * s, z + 0.052 * s), (0.07 * s, 0.07 * s, 0.035 * s), '#b08c44', bias=bias - 0.0005)
    m.ellipsoid((x, y - 0.005 * s, z + 0.04 * s), (0.072 * s, 0.072 * s, 0.01 * s), '#5a3f22', bias=bias - 0.0006,
                gloss=0.3)


# ---- dead bodies --------------------------------------------------------------------------------

def dropped_items(m, b, d, kind):
    """The weapon lying beside the body, in the facing's frame (x right of the walker, y forward)."""
    s = b.s
    m.xf = Xf(rot_z(TWIST[d])).then(facing_xf(d))
    if kind == 'gunner':
        m.box((0.16 * s, 0.02 * s, 0.02 * s), (0.016 * s, 0.16 * s, 0.018 * s), '#454d55', r=rot_z(-25), round_px=0.8)
        m.cylinder((0.165 * s, 0.0, 0.035 * s), (0, 0, 1), 0.034 * s, 0.018 * s, '#6e7780', cap='#8a949e')
    elif kind == 'sniper':
        m.box((0.15 * s, 0.05 * s, 0.015 * s), (0.011 * s, 0.22 * s, 0.013 * s), '#3b4248', r=rot_z(-15), round_px=0.6)
        m.cylinder((0.15 * s, 0.02 * s, 0.04 * s), (0, 1, 0), 0.012 * s, 0.05 * s, '#2b3036', cap='#8fd3ff', r=rot_z(-15))
    elif kind == 'scout':
        m.box((0.15 * s, 0.05 * s, 0.015 * s), (0.01 * s, 0.08 * s, 0.013 * s), '#3c4249', r=rot_z(35), round_px=0.5)
    else:
        m.box((0.16 * s, 0.02 * s, 0.015 * s), (0.011 * s, 0.15 * s, 0.014 * s), METAL, r=rot_z(-20), round_px=0.6)
        m.box((0.17 * s, -0.1 * s, 0.02 * s), (0.014 * s, 0.045 * s, 0.02 * s), WOOD, r=rot_z(-20), round_px=0.6)


def dead_person(m, b, d, gear, kind, hat_off=None):
    """On the back, arms out, head away from where it was walking; the weapon beside it."""
    s = b.s
    m.xf = fall_xf(d, b.torso[1] * s, 0.46 * s)
    # arms flung out
    P = lambda x, y, z: (x * s, y * s, z * s)
    person(m, b, 0, 1, lambda mm, bb, PP, pose: (gear(mm, bb, PP, pose),
                                                  _dead_arms(mm, bb, PP, pose)), dead=True)
    dropped_items(m, b, d, kind)
    if hat_off:
        m.xf = Xf(rot_z(TWIST[d])).then(facing_xf(d))
        hat_off(m, b)


def _dead_arms(m, b, P, pose):
    arms_to(m, b, P, pose['z'], [(-0.2, 0.04, 0.37), (0.19, 0.08, 0.3)], b.arm_sleeve or b.shirt)


# ---- the types ----------------------------------------------------------------------------------

GUNNER = Body(s=1.51, torso=(0.1, 0.07, 0.1), shirt='#6b8a3c', trousers='#53682f', stride=0.068, arm_r=0.03,
              leg_r=0.035)
SCOUT = Body(s=1.39, torso=(0.072, 0.055, 0.095), shirt='#c9b27a', trousers='#8f7a4a', stride=0.085,
             boots='#5a4230')
SNIPER = Body(s=1.45, torso=(0.082, 0.06, 0.1), shirt=GHILLIE, trousers='#5a5236', stride=0.075,
              boots='#3a3228', arm_sleeve=GHILLIE)
SOLDIER_RED = Body(s=1.45, shirt='#d2453a', trousers='#6a3a32', stride=0.075)
SOLDIER_YELLOW = Body(s=1.45, shirt='#e8b92e', trousers='#7a6432', stride=0.075, boots='#553a26')


def _hat_rolled_off(m, b):
    """SoldierYellow's hat, lying on the ground beside the head."""
    s = b.s
    hat(m, (-0.17 * s, -0.33 * s, -0.02 * s), s, bias=0.0)


def person_type(name, title, body, gear, kind, hat_off=None):
    def build(m, k, n):
        person(m, body, k, n, gear)

    def death(m, d):
        dead_person(m, body, d, gear, kind, hat_off)
    t = TypeArt(name, title, 4, build, death, ow=1.5)
    t.cycle = body.cycle
    return t


def types():
    return [
        person_type('gunner', 'Gunner, heavy machine gunner', GUNNER, gear_gunner, 'gunner'),
        person_type('scout', 'Scout, light infantry with a radio pack', SCOUT, gear_scout, 'scout'),
        person_type('sniper', 'Sniper, hooded marksman', SNIPER, gear_sniper, 'sniper'),
        person_type('soldier_red', 'SoldierRed, rifleman in red', SOLDIER_RED, gear_soldier_red, 'rifle'),
        person_type('soldier_yellow', 'SoldierYellow, rifleman in yellow', SOLDIER_YELLOW, gear_soldier_yellow,
                    'rifle', hat_off=_hat_rolled_off),
    ]
