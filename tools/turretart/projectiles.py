"""Projectiles (assets/projectiles/): the ice shot, the plasma ball, the canon ball, the rocket and
the ground mine.

A projectile turns to face its target every frame, so each is drawn pointing +x with its pivot on
its middle (the point that homes on the enemy); trails and flames hang behind it along -x. Sizes
are small on purpose: one world unit is a whole parcel.
"""
import math
import random

from draw import INK, Cyl, Dome, Glow, Model, Svg, Top, circle, line, path, rbox

OUT = 'projectiles'


def ice_shot():
    """A spinning ice shard with a frosty trail (two frames: the shard's facets swap)."""
    files = []
    W, H = 56, 32
    for fr in range(2):
        svg = Svg(W, H, f'ice shot, frame {fr} of 2; pivot on the shard, pointing +x', pivot=(38 / W, 0.5))
        m = Model()
        # trail: three fading puffs of frost behind the shard
        for i, (x, r, op) in enumerate(((-10, 7, 0.45), (-20, 5.5, 0.3), (-29, 4, 0.18))):
            m.add(circle(x, (1.5 if (i + fr) % 2 else -1.5), r, fill=Glow([(0, '#ffffff', op), (1, '#8fe6ff', 0)]), cast=False))
        m.add(circle(0, 0, 13, fill=Glow([(0, '#ffffff', 0.6), (0.5, '#8fe6ff', 0.35), (1, '#4ac0ff', 0)]), cast=False))
        shard = [(-9, 0), (-2, 6.5 if fr == 0 else 5), (14, 0), (-2, -6.5 if fr == 0 else -5)]
        m.add(path(shard, 1, fill=Dome('#a8e8ff', 1.3), stroke=INK, sw=1.5, cast=False))
        m.add(line([(-7, 0), (12, 0)], stroke='#ffffff', sw=1, op=0.8))
        m.add(line([(-2, 5 if fr == 0 else -4), (12, 0)], stroke='#ffffff', sw=0.8, op=0.6))
        m.emit(svg, 0, 38, H / 2, shadow=None)
        files.append(svg.save(f'{OUT}/ice_shot_{fr}.svg'))
    return files


def plasma_ball():
    """A ball of violet plasma with a swirl that turns through four frames."""
    files = []
    S = 48
    for fr in range(4):
        svg = Svg(S, S, f'plasma ball, frame {fr} of 4; pivot centre, pointing +x')
        m = Model()
        m.add(circle(-6, 0, 15, fill=Glow([(0, '#e6a8ff', 0.45), (1, '#9a3aff', 0)]), cast=False))
        m.add(circle(0, 0, 22, fill=Glow([(0, '#ffffff', 0.9), (0.25, '#f0c8ff', 0.85), (0.5, '#b050ff', 0.5),
                                          (1, '#6a1ab8', 0)]), cast=False))
        m.add(circle(0, 0, 8.5, fill=Glow([(0, '#ffffff', 1), (0.6, '#f4dcff', 1), (1, '#c87aff', 1)]), stroke='#6a2ab8',
                     sw=1.2, cast=False))
        for k in range(3):
            a0 = fr * 30 + k * 120
            pts = []
            for i in range(7):
                a = math.radians(a0 + i * 22)
                r = 9 + i * 1.3
                pts.append((r * math.cos(a), r * math.sin(a)))
            m.add(line(pts, stroke='#f4dcff', sw=1.6, op=0.85))
        m.emit(svg, 0, S / 2, S / 2, shadow=None)
        files.append(svg.save(f'{OUT}/plasma_{fr}.svg'))
    return files


def canon_ball():
    """An iron shell with a short motion streak."""
    W, H = 44, 28
    svg = Svg(W, H, 'canon ball; pivot on the ball, pointing +x', pivot=(30 / W, 0.5))
    m = Model()
    m.add(path([(-26, -3), (0, -8), (0, 8), (-26, 3)], 2, fill=Glow([(0, '#ffffff', 0.5), (1, '#c8ccd2', 0)], centre=(0, 0),
                                                                   radius=26), cast=False))
    m.add(circle(0, 0, 9, fill=Dome('#4a5058', 1.2), stroke=INK, sw=2, cast=False))
    m.add(circle(-2.5, 2.5, 2.2, fill='#ffffff', op=0.65, cast=False))
    m.emit(svg, 0, 30, H / 2, shadow=None)
    return [svg.save(f'{OUT}/canon_ball.svg')]


def rocket():
    """A rocket with red nose, fins and a flickering exhaust flame (three frames)."""
    files = []
    W, H = 96, 32
    px = 56                      # the rocket's middle, picture px from the left
    for fr in range(3):
        rng = random.Random(fr * 5 + 2)
        svg = Svg(W, H, f'rocket, frame {fr} of 3; pivot on the middle of the rocket, pointing +x', pivot=(px / W, 0.5))
        m = Model()
        fl = (34, 26, 30)[fr]
        m.add(path([(-18, -5), (-18 - fl * 0.45, -7), (-18 - fl, 0), (-18 - fl * 0.45, 7), (-18, 5)], 3,
                   fill=Glow([(0, '#fff6c0', 1), (0.35, '#ffb040', 0.9), (0.8, '#ff5a1a', 0.5), (1, '#ff3a1a', 0)],
                             centre=(-18, 0), radius=fl), cast=False))
        m.add(path([(-18, -2.5), (-18 - fl * 0.5, 0), (-18, 2.5)], 1, fill='#ffffff', op=0.9, cast=False))
        for s in (-1, 1):
            m.add(path([(-16, s * 4), (-19, s * 11), (-11, s * 11), (-6, s * 4)], 1, fill=Top('#b03a2a'), stroke=INK, sw=1.3,
                       cast=False))
        m.add(rbox(-18, -5, 16, 5, 2.5, fill=Cyl('#d8dcd0'), stroke=INK, sw=1.6, cast=False))
        m.add(path([(14, -5), (22, -3.2), (27, 0), (22, 3.2), (14, 5)], 1.5, fill=Cyl('#e0402a'), stroke=INK, sw=1.6,
                   cast=False))
        m.add(rbox(0, -5, 3, 5, 0.5, fill=Cyl('#5a6470'), cast=False))
        # a puff of smoke left behind
        for i in range(2):
            x = -18 - fl - 4 - i * 6 + rng.uniform(-1, 1)
            m.add(circle(x, rng.uniform(-2, 2), 3.5 - i, fill=Glow([(0, '#d8d8d8', 0.5), (1, '#a0a0a0', 0)]), cast=False))
        m.emit(svg, 0, px, H / 2, shadow=None)
        files.append(svg.save(f'{OUT}/rocket_{fr}.svg'))
    return files


def mine_model(lit_light=True):
    """The mine on the road: a flat round charge with a pressure plate and an arming light."""
    m = Model()
    m.add(circle(0, 0, 24, fill=Top('#4d5a3a'), stroke=INK, sw=2.5))
    m.add(circle(0, 0, 20, fill=Top('#6b7a4e', 1.3), cast=False))
    for i in range(6):
        a = math.radians(30 + 60 * i)
        m.add(circle(20.5 * math.cos(a), 20.5 * math.sin(a), 2, fill='#c9d3dc', stroke='#3a434d', sw=0.7, cast=False))
    # hazard ticks between the bolts
    for i in range(4):
        a = math.radians(90 * i)
        m.add(line([(15 * math.cos(a), 15 * math.sin(a)), (19 * math.cos(a), 19 * math.sin(a))], stroke='#ffc23a', sw=3))
    m.add(circle(0, 0, 12, fill=Dome('#8a9276', 0.8), stroke=INK, sw=1.8, cast=False))
    for i in range(3):
        a = math.radians(90 + 120 * i)
        m.add(line([(4 * math.cos(a), 4 * math.sin(a)), (10 * math.cos(a), 10 * math.sin(a))], stroke='#3e4632', sw=2))
    m.add(circle(0, 0, 3.5, fill='#3e4632', cast=False))
    lx, ly = 11, 11
    if lit_light:
        m.add(circle(lx, ly, 8, fill=Glow([(0, '#ffffff', 1), (0.3, '#ff5a3a', 0.9), (1, '#ff3a2a', 0)]), cast=False))
        m.add(circle(lx, ly, 2.8, fill='#fff0e0', stroke=INK, sw=1, cast=False))
    else:
        m.add(circle(lx, ly, 2.8, fill='#6a2a22', stroke=INK, sw=1, cast=False))
    return m


def ground_mine():
    """Two frames: the arming light on, then off (the game may blink them)."""
    files = []
    S = 72
    for fr in range(2):
        svg = Svg(S, S, f'ground mine, frame {fr} of 2 (arming light {"on" if fr == 0 else "off"}); pivot centre')
        mine_model(fr == 0).emit(svg, 0, S / 2, S / 2, shadow=(2.5, 3.5), shadow_op=0.4)
        files.append(svg.save(f'{OUT}/ground_mine_{fr}.svg'))
    return files


def write():
    return ice_shot() + plasma_ball() + canon_ball() + rocket() + ground_mine()
