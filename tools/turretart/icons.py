"""Weapon bar buttons (assets/ui/weapons/): one per turret type, the bomb, the slowing gas, the
ground mine, the three main-target buttons, a lock overlay and the cool-down bar.

Every button is the house's dark steel face (as assets/ui/btn_menu.svg), 128 x 128, with its
picture. The game dims a disabled button by its alpha, so the face is fully opaque. A turret button
keeps its right column free for the two damage-type badges (assets/ui/badges, 32 x 32): centres
(100, 30) and (100, 62) in the button's own pixels. Bomb, gas and mine keep a strip at the bottom
free for their price label: y 92..118.
"""
import math

from draw import INK, Cyl, Glow, Model, Svg, Top, f, path, rbox
import projectiles
import turrets

OUT = 'ui/weapons'
S = 128
BADGE_SLOTS = [(100, 30), (100, 62)]
PRICE_STRIP = (92, 118)


def face(svg, colour_top='#41576f', colour_bottom='#2a3a4d'):
    """The steel button face of the house (soft shadow, ink rim, lit top, gloss)."""
    g = svg.linear([(0, colour_top), (1, colour_bottom)], 0, 6, 0, 114)
    for x, y, w, h, rx, op in ((2, 13, 124, 120, 32, 0.05), (5, 14.5, 118, 114, 29, 0.09), (8, 16, 112, 108, 26, 0.19)):
        svg.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{INK}" opacity="{op}"/>')
    svg.add(f'<rect x="5" y="3" width="118" height="120" rx="29" fill="{INK}"/>')
    svg.add('<rect x="8" y="12" width="112" height="108" rx="26" fill="#1a2634"/>')
    svg.add(f'<rect x="8" y="6" width="112" height="108" rx="26" fill="{g}"/>')
    svg.add('<rect x="11" y="9" width="106" height="102" rx="23" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.18"/>')


def gloss(svg):
    svg.add('<rect x="18" y="12" width="92" height="30" rx="15" fill="#ffffff" opacity="0.10"/>')


def turret_button(name, stem):
    """The type's level-0 head pointing up on a round plinth: the head alone reads at bar size, where
    the whole turret on its plate would be mostly plate."""
    svg = Svg(S, S, f'weapon bar button: {name} turret; damage badges go centred at {BADGE_SLOTS[0]} and '
                    f'{BADGE_SLOTS[1]}; pivot centre')
    face(svg)
    for bx, by in BADGE_SLOTS:
        svg.add(f'<circle cx="{bx}" cy="{by}" r="15" fill="{INK}" opacity="0.25"/>')
    cx, cy, sc = 50, 76, 0.9
    plinth = svg.linear([(0, '#6b7785'), (1, '#39424d')], cx - 30, cy - 30, cx + 30, cy + 30)
    svg.add(f'<circle cx="{cx + 3}" cy="{cy + 5}" r="{f(37 * sc)}" fill="{INK}" opacity="0.35"/>')
    svg.add(f'<circle cx="{cx}" cy="{cy}" r="{f(37 * sc)}" fill="{plinth}" stroke="{INK}" stroke-width="2.5"/>')
    hm, _, _ = turrets.head(name, 0)
    hm.emit(svg, 90.0, cx, cy, scale=turrets.HEAD_SCALE * sc)
    gloss(svg)
    return svg.save(f'{OUT}/weapon_{stem}.svg')


def bomb_button():
    """The bomb: a strike rocket diving on a target."""
    svg = Svg(S, S, 'weapon bar button: bomb (air strike); price label strip y 92..118; pivot centre')
    face(svg, '#6a4a3a', '#3a2a24')
    svg.add(f'<circle cx="64" cy="52" r="26" fill="none" stroke="#ff5a3a" stroke-width="4" opacity="0.8"/>')
    for a in range(4):
        ang = math.radians(90 * a)
        x0, y0 = 64 + 18 * math.cos(ang), 52 + 18 * math.sin(ang)
        x1, y1 = 64 + 32 * math.cos(ang), 52 + 32 * math.sin(ang)
        svg.add(f'<line x1="{f(x0)}" y1="{f(y0)}" x2="{f(x1)}" y2="{f(y1)}" stroke="#ff5a3a" stroke-width="4" stroke-linecap="round" opacity="0.8"/>')
    m = Model()
    m.add(path([(-30, -6), (-30 - 22 * 0.45, -8), (-30 - 22, 0), (-30 - 22 * 0.45, 8), (-30, 6)], 3,
               fill=Glow([(0, '#fff6c0', 1), (0.4, '#ffb040', 0.9), (1, '#ff3a1a', 0)], centre=(-30, 0), radius=22), cast=False))
    for s in (-1, 1):
        m.add(path([(-28, s * 5), (-32, s * 15), (-20, s * 15), (-14, s * 5)], 1.5, fill=Top('#b03a2a'), stroke=INK, sw=2))
    m.add(rbox(-30, -7, 14, 7, 3.5, fill=Cyl('#d8dcd0'), stroke=INK, sw=2.2))
    m.add(path([(12, -7), (24, -4.5), (31, 0), (24, 4.5), (12, 7)], 2, fill=Cyl('#e0402a'), stroke=INK, sw=2.2))
    m.add(rbox(-6, -7, -2, 7, 0.6, fill=Cyl('#5a6470'), cast=False))
    m.emit(svg, -50, 62, 46, shadow=(4, 6), shadow_op=0.35, scale=0.9)
    gloss(svg)
    return svg.save(f'{OUT}/weapon_bomb.svg')


def gas_button():
    """The slowing gas: a frosty canister venting a cold cloud."""
    svg = Svg(S, S, 'weapon bar button: slowing gas; price label strip y 92..118; pivot centre')
    face(svg, '#3a6a8a', '#23405a')
    for cx, cy, r, op in ((72, 38, 19, 0.55), (88, 52, 15, 0.5), (64, 52, 17, 0.6), (84, 30, 12, 0.45)):
        g = svg.radial([(0, '#ffffff', op + 0.3), (0.6, '#bff0ff', op), (1, '#8fe6ff', 0)], cx - 4, cy - 4, r * 1.2)
        svg.add(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{g}"/>')
    m = Model()
    m.add(rbox(-24, -10, 14, 10, 9, fill=Cyl('#6fa8c8'), stroke=INK, sw=2.4))
    m.add(rbox(-12, -10.5, -8, 10.5, 1, fill=Cyl('#2a4a64'), cast=False))
    m.add(rbox(14, -5, 22, 5, 1.5, fill=Cyl('#5a6470'), stroke=INK, sw=2))
    m.add(rbox(22, -3, 27, 3, 1, fill=Cyl('#3a434d'), stroke=INK, sw=1.6))
    m.emit(svg, 40, 48, 62, shadow=(4, 6), shadow_op=0.35)
    # a snowflake on the cloud
    cx, cy = 80, 40
    for a in range(3):
        ang = math.radians(60 * a + 90)
        dx, dy = 10 * math.cos(ang), 10 * math.sin(ang)
        svg.add(f'<line x1="{f(cx - dx)}" y1="{f(cy - dy)}" x2="{f(cx + dx)}" y2="{f(cy + dy)}" stroke="#2a5a7a" '
                f'stroke-width="5" stroke-linecap="round"/>')
        svg.add(f'<line x1="{f(cx - dx)}" y1="{f(cy - dy)}" x2="{f(cx + dx)}" y2="{f(cy + dy)}" stroke="#ffffff" '
                f'stroke-width="2.5" stroke-linecap="round"/>')
    gloss(svg)
    return svg.save(f'{OUT}/weapon_gas_slow.svg')


def mine_button():
    svg = Svg(S, S, 'weapon bar button: ground mine; price label strip y 92..118; pivot centre')
    face(svg, '#5a6a3a', '#33401f')
    m = projectiles.mine_model(lit_light=True)
    m.emit(svg, 0, 64, 52, shadow=(3, 5), shadow_op=0.4, scale=1.4)
    gloss(svg)
    return svg.save(f'{OUT}/weapon_ground_mine.svg')


def target_button(which):
    """Main-target buttons: set (a sight), previous and next (the sight with an arrow)."""
    svg = Svg(S, S, f'weapon bar button: main target, {which}; pivot centre')
    face(svg)
    cx = {'set': 64, 'prev': 74, 'next': 54}[which]
    cy = 60
    svg.add(f'<circle cx="{cx}" cy="{cy}" r="22" fill="none" stroke="{INK}" stroke-width="9"/>')
    svg.add(f'<circle cx="{cx}" cy="{cy}" r="22" fill="none" stroke="#ff4a3a" stroke-width="5"/>')
    for a in range(4):
        ang = math.radians(90 * a)
        x0, y0 = cx + 14 * math.cos(ang), cy + 14 * math.sin(ang)
        x1, y1 = cx + 31 * math.cos(ang), cy + 31 * math.sin(ang)
        svg.add(f'<line x1="{f(x0)}" y1="{f(y0)}" x2="{f(x1)}" y2="{f(y1)}" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>')
        svg.add(f'<line x1="{f(x0)}" y1="{f(y0)}" x2="{f(x1)}" y2="{f(y1)}" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>')
    svg.add(f'<circle cx="{cx}" cy="{cy}" r="5" fill="#ff4a3a" stroke="{INK}" stroke-width="2"/>')
    if which != 'set':
        s = -1 if which == 'prev' else 1
        ax = 64 + s * 38
        pts = [(ax + s * 12, cy), (ax - s * 4, cy - 16), (ax - s * 4, cy + 16)]
        d = 'M' + ' L'.join(f'{f(x)} {f(y)}' for x, y in pts) + ' Z'
        svg.add(f'<path d="{d}" fill="#ffd66e" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    gloss(svg)
    return svg.save(f'{OUT}/weapon_target_{which}.svg')


def locked_overlay():
    """Laid over a locked turret's button: a dark veil and a padlock."""
    svg = Svg(S, S, 'lock over a locked turret button (same size and place as the button); pivot centre')
    svg.add(f'<rect x="8" y="6" width="112" height="108" rx="26" fill="{INK}" opacity="0.55"/>')
    body = svg.linear([(0, '#ffd66e'), (1, '#f29a22')], 0, 58, 0, 92)
    svg.add(f'<path d="M50 60 L50 48 A14 14 0 0 1 78 48 L78 60" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>')
    svg.add(f'<path d="M50 60 L50 48 A14 14 0 0 1 78 48 L78 60" fill="none" stroke="#c8d2dc" stroke-width="6" stroke-linecap="round"/>')
    svg.add(f'<rect x="40" y="56" width="48" height="38" rx="8" fill="{body}" stroke="{INK}" stroke-width="4"/>')
    svg.add(f'<circle cx="64" cy="71" r="5" fill="#3d2306"/>')
    svg.add(f'<rect x="62" y="72" width="4" height="11" rx="2" fill="#3d2306"/>')
    svg.add('<rect x="44" y="59" width="40" height="8" rx="4" fill="#ffffff" opacity="0.3"/>')
    return svg.save(f'{OUT}/weapon_locked.svg')


def cooldown_bar():
    """The bomb's and the gas's cool-down bar: pivot on its left end, so scaling x from 0 to 1 fills
    it rightwards."""
    svg = Svg(112, 12, 'weapon cool-down bar 112x12: pivot on the left end, the game scales x from 0 to 1', pivot=(0, 0.5))
    g = svg.linear([(0, '#ffe6a0'), (0.5, '#ffc23a'), (1, '#d07a12')], 0, 1, 0, 11)
    svg.add(f'<rect x="0.5" y="0.5" width="111" height="11" rx="5.5" fill="{g}" stroke="{INK}" stroke-width="1.5"/>')
    svg.add('<rect x="3" y="2" width="106" height="3" rx="1.5" fill="#ffffff" opacity="0.45"/>')
    return svg.save(f'{OUT}/weapon_cooldown_bar.svg')


def write():
    files = [turret_button(name, stem) for name, stem, _ in turrets.TYPES]
    files += [bomb_button(), gas_button(), mine_button()]
    files += [target_button(w) for w in ('prev', 'set', 'next')]
    files += [locked_overlay(), cooldown_bar()]
    return files
