"""Upgrade screen art: the big panel, row plates and covers, row emblems, level badge, buy and video
buttons, the stored-experience chip, the lock mark of the selector and the locked-turret cover.
Writes assets/ui/upgrades/."""
import math
from lib import *
from ui import INK, GLYPH, STEEL, AMBER, GREEN, BLUE, RED, GREY, soft_shadow, panel, padlock, gem_shape

OUT = 'ui/upgrades'


def save(svg, name):
    return svg.save(f'{OUT}/{name}.svg')


# ---- panel, rows, covers ------------------------------------------------------------------------

def upg_panel():
    W, H = 1960, 1220
    svg, (x, y, w, h, r) = panel('upg_panel', W, H, 120, BLUE,
                                 f'upgrade screen panel {W}x{H}: header y 10..130; selector well x 28..712 y 162..676, '
                                 f'rows well x 740..1920 y 246..1094 (canvas centre = native centre)')
    # two recessed wells: the selector on the left, the rows on the right
    for wx, wy, ww, wh in ((x + 12, y + 152, 684, 514), (x + 724, y + 236, 1180, 848)):
        svg.add(rect(wx, wy, ww, wh, 24, fill='#0f1722', op=0.75))
        svg.add(rect(wx, wy, ww, wh, 24, stroke=svg.lin([(0, '#070b10'), (1, '#5a7190')]), sw=3))
        svg.add(rect(wx + 3, wy + 3, ww - 6, 16, 8, fill=INK, op=0.35))
    return save(svg, 'upg_panel')


def upg_row():
    W, H = 1160, 128
    svg = Svg(W, H, f'upgrade row plate {W}x{H}: emblem at x 72, name from x 146, level badge at x 520, '
                    f'cost icon at x 630, buy button at x 990, all centred at y 64')
    x, y, w, h, r = 4, 6, W - 8, H - 14, 22
    svg.add(rect(x, y + 5, w, h, r, fill=INK, op=0.35))
    svg.add(rect(x, y, w, h, r, fill=svg.lin([(0, '#2f4159'), (1, '#18222f')])))
    svg.add(rect(x + 1.5, y + 1.5, w - 3, h - 3, r - 1.5, stroke=svg.lin([(0, '#7f98b8'), (1, '#141c26')]), sw=3))
    svg.add(rect(x + 20, y + 6, w - 40, 14, 7, fill='#ffffff', op=0.07))
    # sockets: emblem, level badge, cost
    svg.add(circle(72, 64, 56, fill='#0c121a', op=0.85))
    svg.add(circle(520, 64, 56, fill='#0c121a', op=0.85))
    svg.add(rect(596, 32, 230, 64, 32, fill='#0c121a', op=0.7))
    # divider notches between the parts
    for dx in (450, 840):
        svg.add(line(dx, 24, dx, H - 30, stroke=INK, sw=4, op=0.5, cap='round'))
        svg.add(line(dx + 3, 24, dx + 3, H - 30, stroke='#6f88a8', sw=1.5, op=0.35, cap='round'))
    return save(svg, 'upg_row')


def hatch_path(x0, y0, x1, y1, step, width):
    """Diagonal stripes clipped by hand to a rectangle, as one path (no clip paths in the game)."""
    d = ''
    H = y1 - y0
    k = x0 - H
    while k < x1:
        a = (max(k, x0), y0 + (max(k, x0) - k))
        b = (min(k + H, x1), y0 + (min(k + H, x1) - k))
        k2 = k + width
        c = (min(k2 + H, x1), y0 + (min(k2 + H, x1) - k2))
        e = (max(k2, x0), y0 + (max(k2, x0) - k2))
        if b[0] > a[0] and c[0] > e[0]:
            d += f'M{f(a[0])} {f(a[1])} L{f(b[0])} {f(b[1])} L{f(c[0])} {f(c[1])} L{f(e[0])} {f(e[1])} Z '
        k += step
    return d.strip()


def covers():
    files = []
    W, H = 1160, 128
    svg = Svg(W, H, f'cover over an upgrade row the turret does not have, {W}x{H}')
    x, y, w, h, r = 4, 6, W - 8, H - 14, 22
    svg.add(rect(x, y, w, h, r, fill='#04070b', op=0.72))
    svg.add(path(hatch_path(x + 24, y + 8, x + w - 24, y + h - 8, 56, 18), fill='#000000', op=0.35))
    svg.add(rect(x + 1.5, y + 1.5, w - 3, h - 3, r - 1.5, stroke='#000000', sw=3, op=0.5))
    files.append(save(svg, 'upg_row_cover'))

    W, H = 1180, 850
    svg = Svg(W, H, f'cover over every row of a locked turret, {W}x{H}: padlock centred at (590, 300), '
                    f'the unlock notice below it')
    svg.add(rect(2, 2, W - 4, H - 4, 28, fill='#03060a', op=0.8))
    svg.add(path(hatch_path(30, 20, W - 30, H - 20, 80, 26), fill='#000000', op=0.3))
    svg.add(rect(3.5, 3.5, W - 7, H - 7, 27, stroke=AMBER[2], sw=3, op=0.45))
    svg.add(circle(590, 300, 130, fill='#0b1119', op=0.9))
    svg.add(circle(590, 300, 130, stroke=AMBER[1], sw=6, op=0.6))
    padlock(svg, 590, 300, 120)
    files.append(save(svg, 'upg_locked_cover'))
    return files


def tile_sel():
    S = 180
    svg = Svg(S, S, 'frame around the selected turret of the selector (over a 156 px picture, centred)')
    for k, op in ((10, 0.12), (6, 0.22), (3, 0.4)):
        svg.add(rect(12 - k, 12 - k, S - 24 + 2 * k, S - 24 + 2 * k, 30 + k, stroke=AMBER[0], sw=3, op=op))
    svg.add(rect(12, 12, S - 24, S - 24, 30, stroke=INK, sw=10))
    svg.add(rect(12, 12, S - 24, S - 24, 30, stroke=svg.lin([(0, AMBER[0]), (1, AMBER[2])]), sw=6))
    return save(svg, 'upg_tile_sel')


def lock_mark():
    S = 76
    svg = Svg(S, S, 'lock mark on a selector picture of a locked turret')
    svg.add(circle(S / 2 + 2, S / 2 + 3, 34, fill=INK, op=0.45))
    svg.add(circle(S / 2, S / 2, 34, fill='#141c27'))
    svg.add(circle(S / 2, S / 2, 32, stroke=AMBER[1], sw=3))
    padlock(svg, S / 2, S / 2 + 2, 30)
    return save(svg, 'upg_lock')


# ---- emblems of the six rows --------------------------------------------------------------------

def medallion(svg, c, r, col):
    top, bot, lip = col
    svg.add(circle(c + 2, c + 4, r, fill=INK, op=0.4))
    svg.add(circle(c, c, r, fill=lip))
    svg.add(circle(c, c - 2, r - 3, fill=svg.rad([(0, top), (0.7, bot), (1, lip)], cx=0.38, cy=0.3, r=0.8)))
    svg.add(circle(c, c - 2, r - 8, stroke='#ffffff', sw=2, op=0.25))
    svg.add(ellipse(c - r * 0.15, c - r * 0.5, r * 0.55, r * 0.26, fill='#ffffff', op=0.18))


def g_physical(svg, c):
    # a bullet in front of a shield
    shield = [(c - 30, c - 28), (c, c - 38), (c + 30, c - 28), (c + 26, c + 8), (c, c + 36), (c - 26, c + 8)]
    svg.add(path(rounded_poly([(px + 3, py + 4) for px, py in shield], 8), fill=INK, op=0.4))
    svg.add(path(rounded_poly(shield, 8), fill=svg.lin([(0, '#e4e9ef'), (1, '#8d99a6')]), stroke=INK, sw=3))
    svg.add(path(rounded_poly([(c - 20, c - 22), (c, c - 29), (c + 20, c - 22), (c + 17, c + 4), (c, c + 25), (c - 17, c + 4)], 6),
                 fill='#5b6774'))
    body = f'M{c - 8} {c + 18} L{c - 8} {c - 6} Q{c - 8} {c - 22} {c} {c - 28} Q{c + 8} {c - 22} {c + 8} {c - 6} L{c + 8} {c + 18} Z'
    svg.add(path(body, fill=svg.lin([(0, '#ffe39a'), (1, '#c0761a')], x1=0, y1=0, x2=1, y2=0), stroke=INK, sw=2.5))
    svg.add(rect(c - 9, c + 10, 18, 9, 2, fill='#9b5a12', stroke=INK, sw=2))


def g_fire(svg, c):
    outer = (f'M{c} {c + 34} C{c - 30} {c + 32} {c - 32} {c + 4} {c - 20} {c - 12} C{c - 18} {c - 2} {c - 12} {c + 2} {c - 8} {c}'
             f' C{c - 14} {c - 16} {c - 4} {c - 30} {c + 4} {c - 38} C{c + 4} {c - 22} {c + 30} {c - 12} {c + 26} {c + 12}'
             f' C{c + 24} {c + 28} {c + 12} {c + 34} {c} {c + 34} Z')
    svg.add(path(outer, fill=INK, op=0.4, extra=' transform="translate(3 4)"'))
    svg.add(path(outer, fill=svg.lin([(0, '#ffd36b'), (0.5, '#ff7a1f'), (1, '#c8260f')]), stroke=INK, sw=3, join='round'))
    inner = (f'M{c} {c + 28} C{c - 14} {c + 26} {c - 14} {c + 10} {c - 6} {c + 2} C{c - 4} {c + 8} {c} {c + 10} {c + 2} {c + 8}'
             f' C{c} {c - 2} {c + 6} {c - 10} {c + 8} {c - 14} C{c + 10} {c - 2} {c + 16} {c + 6} {c + 14} {c + 16}'
             f' C{c + 12} {c + 24} {c + 6} {c + 28} {c} {c + 28} Z')
    svg.add(path(inner, fill=svg.lin([(0, '#fffbe0'), (1, '#ffc531')])))


def g_lightning(svg, c):
    bolt = [(c + 6, c - 38), (c - 22, c + 4), (c - 2, c + 4), (c - 10, c + 38), (c + 22, c - 8), (c + 2, c - 8)]
    svg.add(polygon([(px + 3, py + 4) for px, py in bolt], fill=INK, op=0.4))
    svg.add(path(rounded_poly(bolt, 2), fill=svg.lin([(0, '#fff7b0'), (0.5, '#ffd83a'), (1, '#e58a0c')]), stroke=INK, sw=3,
                 join='round'))
    svg.add(polygon([(c + 2, c - 30), (c - 14, c - 2), (c - 6, c - 2)], fill='#ffffff', op=0.5))


def g_poison(svg, c):
    drop = (f'M{c} {c - 38} C{c + 10} {c - 22} {c + 28} {c - 4} {c + 28} {c + 12} A28 28 0 0 1 {c - 28} {c + 12}'
            f' C{c - 28} {c - 4} {c - 10} {c - 22} {c} {c - 38} Z')
    svg.add(path(drop, fill=INK, op=0.4, extra=' transform="translate(3 4)"'))
    svg.add(path(drop, fill=svg.lin([(0, '#c6f56a'), (0.55, '#5fbf2a'), (1, '#2c7a16')]), stroke=INK, sw=3))
    # skull
    svg.add(circle(c, c + 8, 13, fill='#f3f6e8'))
    svg.add(rect(c - 7, c + 16, 14, 10, 3, fill='#f3f6e8'))
    svg.add(circle(c - 5, c + 7, 4, fill='#1c3410'))
    svg.add(circle(c + 5, c + 7, 4, fill='#1c3410'))
    svg.add(rect(c - 1.5, c + 18, 3, 7, 1, fill='#1c3410'))
    svg.add(ellipse(c - 12, c - 14, 5, 9, fill='#ffffff', op=0.5, extra=f' transform="rotate(30 {c - 12} {c - 14})"'))


def g_radius(svg, c):
    # range rings around a turret's foot, with an arrow pushing them out
    for rr, op in ((36, 0.7), (24, 1.0)):
        svg.add(circle(c, c, rr, stroke=INK, sw=8, op=0.7 * op))
        svg.add(circle(c, c, rr, stroke='#eafcff', sw=4, op=op))
    svg.add(circle(c + 1.5, c + 2.5, 11, fill=INK, op=0.45))
    svg.add(circle(c, c, 11, fill=svg.rad([(0, '#e6edf4'), (1, '#6d7b8a')], cx=0.35, cy=0.3, r=0.7), stroke=INK, sw=2.5))
    ax = c + 26
    arrow = [(c + 8, c - 4), (ax, c - 4), (ax, c - 12), (ax + 14, c), (ax, c + 12), (ax, c + 4), (c + 8, c + 4)]
    svg.add(polygon([(px + 2, py + 3) for px, py in arrow], fill=INK, op=0.45))
    svg.add(polygon(arrow, fill='#ffd66e', stroke=INK, sw=2.5, join='round'))


def g_time(svg, c):
    # an hourglass
    top = c - 32
    bot = c + 32
    glass = (f'M{c - 20} {top} L{c + 20} {top} C{c + 20} {c - 12} {c + 5} {c - 6} {c + 5} {c} '
             f'C{c + 5} {c + 6} {c + 20} {c + 12} {c + 20} {bot} L{c - 20} {bot} '
             f'C{c - 20} {c + 12} {c - 5} {c + 6} {c - 5} {c} C{c - 5} {c - 6} {c - 20} {c - 12} {c - 20} {top} Z')
    svg.add(path(glass, fill=INK, op=0.4, extra=' transform="translate(3 4)"'))
    svg.add(path(glass, fill='#d9f2ff', fop=0.85, stroke=INK, sw=3))
    svg.add(path(f'M{c - 13} {c - 18} L{c + 13} {c - 18} C{c + 9} {c - 8} {c + 2} {c - 6} {c} {c} C{c - 2} {c - 6} {c - 9} {c - 8} {c - 13} {c - 18} Z',
                 fill='#f2b33a'))
    svg.add(path(f'M{c} {c + 4} L{c + 16} {bot - 2} L{c - 16} {bot - 2} Z', fill='#f2b33a'))
    for yy in (top, bot):
        svg.add(rect(c - 28, yy - 6, 56, 12, 6, fill=svg.lin([(0, '#c9935a'), (1, '#7a4a1c')]), stroke=INK, sw=2.5))
    svg.add(line(c - 13, c - 24, c - 9, c - 12, stroke='#ffffff', sw=3, op=0.6, cap='round'))


def emblems():
    files = []
    S = 108
    c = S / 2
    for name, col, g, what in (('physical', STEEL, g_physical, 'physical damage'), ('fire', RED, g_fire, 'fire damage'),
                               ('lightning', BLUE, g_lightning, 'lightning damage'),
                               ('poison', GREEN, g_poison, 'poison damage'),
                               ('radius', ('#3fa9c4', '#17607a', '#0e3c4c'), g_radius, 'range radius'),
                               ('time', AMBER, g_time, 'effect time')):
        svg = Svg(S, S, f'upgrade row emblem: {what}')
        medallion(svg, c, c - 4, col)
        g(svg, c)
        files.append(save(svg, f'upg_row_{name}'))
    return files


def level_badge():
    S = 108
    c = S / 2
    svg = Svg(S, S, 'upgrade level badge: the level number centred on it; it pops when a level is bought')
    pts_ = star_points(c, c, 50, 42, 12, -90)
    svg.add(polygon([(px + 2, py + 4) for px, py in pts_], fill=INK, op=0.4))
    svg.add(path(rounded_poly(pts_, 3), fill=AMBER[2], stroke=INK, sw=3))
    svg.add(circle(c, c, 38, fill=svg.rad([(0, AMBER[0]), (0.75, AMBER[1]), (1, AMBER[2])], cx=0.38, cy=0.3, r=0.8)))
    svg.add(circle(c, c, 31, fill='#3d2306', op=0.55))
    svg.add(circle(c, c, 38, stroke='#ffffff', sw=2, op=0.35))
    return save(svg, 'upg_level_badge')


# ---- buttons and the experience chip ------------------------------------------------------------

def button_face(svg, W, H, col, drop, dull=False):
    top, bot, lip = col
    x, y, w, h, r = 10, 6, W - 20, H - 28, 26
    if not drop:
        soft_shadow(svg, x, y + 6, w, h, r, dy=6)
    svg.add(rect(x - 3, y - 3 + drop, w + 6, h + 14 - drop, r + 3, fill=INK))
    svg.add(rect(x, y + 8, w, h, r, fill=lip))
    svg.add(rect(x, y + drop, w, h, r, fill=svg.lin([(0, top), (1, bot)])))
    svg.add(rect(x + 3, y + 3 + drop, w - 6, h - 6, r - 3, stroke='#ffffff', sw=2, op=0.1 if dull else 0.25))
    if not drop:
        svg.add(rect(x + 14, y + 6, w - 28, h * 0.34, 12, fill='#ffffff', op=0.07 if dull else 0.18))
    return x, y + drop, w, h


def buy_buttons():
    files = []
    W, H = 336, 108
    for state, col, drop in (('', GREEN, 0), ('_pressed', (mix(GREEN[0], GREEN[1], 0.45), GREEN[1], GREEN[2]), 8),
                             ('_disabled', GREY, 0)):
        svg = Svg(W, H, f'buy button of an upgrade row{state.replace("_", ", ")}: label centred at ({W // 2}, {46 + drop})')
        button_face(svg, W, H, col, drop, dull=state == '_disabled')
        files.append(save(svg, f'upg_btn_buy{state}'))
    return files


def video_button():
    W, H = 320, 108
    svg = Svg(W, H, 'rewarded video button: film glyph at x 70, reward text from x 136, centred at y 46')
    x, y, w, h = button_face(svg, W, H, AMBER, 0)
    cy = y + h / 2
    # a film frame with a play triangle
    svg.add(rect(34 + 2, cy - 24 + 3, 72, 48, 8, fill=INK, op=0.4))
    svg.add(rect(34, cy - 24, 72, 48, 8, fill='#2a1a06', stroke=INK, sw=2.5))
    for k in range(4):
        svg.add(rect(40 + k * 17, cy - 20, 9, 6, 1.5, fill='#ffd66e'))
        svg.add(rect(40 + k * 17, cy + 14, 9, 6, 1.5, fill='#ffd66e'))
    svg.add(polygon([(62, cy - 10), (62, cy + 10), (80, cy)], fill=GLYPH))
    # small gem: the reward is experience
    gem_shape(svg, 118, cy - 2, 13)
    return save(svg, 'upg_btn_video')


def exp_chip():
    W, H = 320, 100
    svg = Svg(W, H, 'stored experience chip: gem icon at x 54, number from x 110, centred at y 48')
    svg.add(rect(4, 12, W - 8, H - 16, (H - 16) / 2, fill=INK, op=0.3))
    svg.add(rect(4, 6, W - 8, H - 16, (H - 16) / 2, fill='#0d141d', op=0.85))
    svg.add(rect(5.5, 7.5, W - 11, H - 19, (H - 19) / 2, stroke=svg.lin([(0, '#8fc6f7'), (1, '#2d3d50')]), sw=3))
    svg.add(circle(54, 48, 40, fill='#0d141d'))
    svg.add(circle(54, 48, 38, fill=svg.rad([(0, '#24496e'), (1, '#0f1a27')], cx=0.4, cy=0.35, r=0.7)))
    svg.add(circle(54, 48, 38, stroke=svg.lin([(0, '#a7d3f8'), (1, '#2b3a4c')]), sw=3))
    return save(svg, 'upg_exp_chip')


if __name__ == '__main__':
    files = [upg_panel(), upg_row(), tile_sel(), lock_mark(), level_badge(), video_button(), exp_chip()]
    files += covers() + emblems() + buy_buttons()
    print('\n'.join(files))
