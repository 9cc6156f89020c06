"""UI art: icons, counters, control buttons, panels, round buttons, labels, loading screen, list tiles."""
import math
import random
from lib import *

GLYPH = '#f4f7fb'
STEEL = ('#41576f', '#2a3a4d', '#1a2634')   # top, bottom, lip
AMBER = ('#ffd66e', '#f29a22', '#b8620f')
GREEN = ('#8fe06a', '#3f9c30', '#2a6e20')
BLUE = ('#6cb4f7', '#2f6fc4', '#1f4c8c')
RED = ('#ff7a68', '#d3302c', '#8e1a1a')
TEAL = ('#6fe3d2', '#1f9a92', '#136660')
GREY = ('#9aa3ad', '#646d77', '#454c54')


def soft_shadow(svg, x, y, w, h, r, dy=8, strength=0.32):
    """Fake blur: a few growing, fading copies below the shape."""
    for k, op in ((6, 0.25), (3, 0.45), (0, 1.0)):
        svg.add(rect(x - k, y + dy - k * 0.5, w + 2 * k, h + 2 * k, r + k, fill=INK, op=strength * op * 0.6))


def soft_shadow_circle(svg, cx, cy, r, dy=7, strength=0.32):
    for k, op in ((6, 0.25), (3, 0.45), (0, 1.0)):
        svg.add(circle(cx, cy + dy, r + k, fill=INK, op=strength * op * 0.6))


# ---- icons --------------------------------------------------------------------------------------

def coin_shape(svg, cx, cy, r):
    svg.add(circle(cx + r * 0.06, cy + r * 0.1, r, fill=INK, op=0.3))
    svg.add(circle(cx, cy, r, fill='#9a5a06'))
    svg.add(circle(cx, cy, r * 0.92, fill=svg.lin([(0, '#fff0a0'), (0.45, '#ffc531'), (1, '#d98311')], x1=0.2, y1=0, x2=0.8, y2=1)))
    svg.add(circle(cx, cy, r * 0.7, fill=svg.lin([(0, '#e89a1c'), (1, '#ffd659')], x1=0.2, y1=0, x2=0.8, y2=1)))
    svg.add(circle(cx, cy, r * 0.7, stroke='#b46d0a', sw=r * 0.05))
    # embossed chevron-and-star crest
    st = star_points(cx + r * 0.03, cy + r * 0.05, r * 0.42, r * 0.18)
    svg.add(polygon(st, fill='#a8620a', op=0.8))
    st = star_points(cx - r * 0.02, cy, r * 0.42, r * 0.18)
    svg.add(polygon(st, fill=svg.lin([(0, '#fffbe0'), (1, '#ffd24a')])))
    svg.add(path(f'M{f(cx - r * 0.78)} {f(cy - r * 0.2)} A{f(r * 0.8)} {f(r * 0.8)} 0 0 1 {f(cx - r * 0.2)} {f(cy - r * 0.78)}',
                 stroke='#ffffff', sw=r * 0.09, cap='round', op=0.7))


def icon_coin():
    svg = Svg(64, 64, 'coin icon')
    coin_shape(svg, 31, 31, 27)
    return svg.save('ui/icon_coin.svg')


def gem_shape(svg, cx, cy, s):
    """A cut gem seen from the front: table, crown facets and a pointed pavilion."""
    P = lambda x, y: (cx + x * s, cy + y * s)
    outline = [P(-1, -0.35), P(-0.55, -0.9), P(0.55, -0.9), P(1, -0.35), P(0, 1)]
    svg.add(polygon([(x + s * 0.08, y + s * 0.12) for x, y in outline], fill=INK, op=0.3))
    svg.add(polygon(outline, fill='#0e3c66', stroke='#0e3c66', sw=s * 0.12, join='round'))
    svg.add(polygon([P(-1, -0.35), P(1, -0.35), P(0, 1)], fill='#1f7fc4'))
    svg.add(polygon([P(-1, -0.35), P(-0.35, -0.35), P(0, 1)], fill='#4fb8ee'))
    svg.add(polygon([P(0.35, -0.35), P(1, -0.35), P(0, 1)], fill='#17609e'))
    svg.add(polygon([P(-1, -0.35), P(-0.55, -0.9), P(-0.3, -0.35)], fill='#8fe0ff'))
    svg.add(polygon([P(-0.55, -0.9), P(0.55, -0.9), P(0.3, -0.35), P(-0.3, -0.35)], fill='#c8f3ff'))
    svg.add(polygon([P(0.55, -0.9), P(1, -0.35), P(0.3, -0.35)], fill='#4fb8ee'))
    svg.add(polygon([P(-0.3, -0.35), P(0.3, -0.35), P(0, 1)], fill='#36a0e0'))
    svg.add(polygon([P(-0.4, -0.78), P(-0.05, -0.78), P(-0.2, -0.5)], fill='#ffffff', op=0.8))


def icon_exp():
    svg = Svg(64, 64, 'experience icon: a cut gem')
    gem_shape(svg, 31, 33, 26)
    svg.add(polygon(star_points(50, 12, 7, 2.2, 4, -90), fill='#ffffff'))
    return svg.save('ui/icon_exp.svg')


def heart_path(cx, cy, s, dx=0, dy=0):
    cx, cy = cx + dx, cy + dy
    return (f'M{f(cx)} {f(cy + 0.85 * s)} C{f(cx - 0.2 * s)} {f(cy + 0.65 * s)} {f(cx - 1.0 * s)} {f(cy + 0.15 * s)} '
            f'{f(cx - 1.0 * s)} {f(cy - 0.35 * s)} C{f(cx - 1.0 * s)} {f(cy - 0.85 * s)} {f(cx - 0.45 * s)} {f(cy - 1.0 * s)} '
            f'{f(cx)} {f(cy - 0.55 * s)} C{f(cx + 0.45 * s)} {f(cy - 1.0 * s)} {f(cx + 1.0 * s)} {f(cy - 0.85 * s)} '
            f'{f(cx + 1.0 * s)} {f(cy - 0.35 * s)} C{f(cx + 1.0 * s)} {f(cy + 0.15 * s)} {f(cx + 0.2 * s)} {f(cy + 0.65 * s)} '
            f'{f(cx)} {f(cy + 0.85 * s)} Z')


def icon_life():
    svg = Svg(64, 64, 'life icon: a heart')
    svg.add(path(heart_path(31, 33, 26, 2, 3), fill=INK, op=0.3))
    svg.add(path(heart_path(31, 33, 26), fill='#7a1016', stroke='#7a1016', sw=4, join='round'))
    svg.add(path(heart_path(31, 33, 26), fill=svg.lin([(0, '#ff8a78'), (0.5, '#ee3b34'), (1, '#b41e24')], x1=0.2, y1=0, x2=0.6, y2=1)))
    svg.add(path(heart_path(31, 33, 15, 0, 3), fill='#ff6c5c', op=0.45))
    svg.add(ellipse(19, 21, 6, 4, fill='#ffffff', op=0.75, extra=' transform="rotate(-35 19 21)"'))
    return svg.save('ui/icon_life.svg')


def stars():
    files = []
    S = 56
    svg = Svg(S, S, 'score star, earned')
    svg.add(polygon(star_points(29.5, 31, 25, 11.5), fill=INK, op=0.35, join='round', stroke=INK, sw=3))
    svg.add(polygon(star_points(28, 29, 25, 11.5), fill='#8a4a06', stroke='#8a4a06', sw=5, join='round'))
    svg.add(polygon(star_points(28, 29, 25, 11.5), fill=svg.lin([(0, '#fff6b0'), (0.45, '#ffd23c'), (1, '#f08c16')], x1=0.3, y1=0, x2=0.7, y2=1)))
    svg.add(polygon(star_points(28, 30, 12, 5.5), fill='#ffe98a', op=0.6))
    svg.add(polygon([(28, 6), (22.5, 19), (9, 20.5), (20, 25)], fill='#ffffff', op=0.45))
    files.append(svg.save('ui/star_filled.svg'))
    svg = Svg(S, S, 'score star, not earned (an empty socket)')
    svg.add(polygon(star_points(28, 30, 25, 11.5), fill='#ffffff', op=0.12, join='round', stroke='#ffffff', sw=4))
    svg.add(polygon(star_points(28, 29, 25, 11.5), fill='#121a24', stroke='#121a24', sw=5, join='round'))
    svg.add(polygon(star_points(28, 29, 23, 10.5), fill=svg.lin([(0, '#0d131b'), (1, '#2a3848')])))
    files.append(svg.save('ui/star_empty.svg'))
    return files


# ---- counters and labels ------------------------------------------------------------------------

def counter_bg(name, W):
    H = 80
    svg = Svg(W, H, f'counter background {W}x{H}: icon socket centred at (40, 40), text area x 88..{W - 20}')
    svg.add(rect(4, 10, W - 8, H - 14, (H - 14) / 2, fill=INK, op=0.25))
    svg.add(rect(4, 6, W - 8, H - 14, (H - 14) / 2, fill='#0d141d', op=0.8))
    svg.add(rect(5.5, 7.5, W - 11, H - 17, (H - 17) / 2, stroke=svg.lin([(0, '#8aa3c2'), (1, '#2d3d50')]), sw=3))
    svg.add(rect(24, 10, W - 60, 10, 5, fill='#ffffff', op=0.06))
    # icon socket
    svg.add(circle(40, 40, 36, fill='#0d141d'))
    svg.add(circle(40, 40, 34, fill=svg.rad([(0, '#2a3a4e'), (1, '#111a25')], cx=0.4, cy=0.35, r=0.7)))
    svg.add(circle(40, 40, 34, stroke=svg.lin([(0, '#a7bdd8'), (1, '#2b3a4c')]), sw=3))
    return svg.save(f'ui/{name}.svg')


def wave_label_bg():
    W, H = 480, 88
    svg = Svg(W, H, 'wave label background: text area x 78..450, centred at y 41')
    shape = [(22, 8), (W - 8, 8), (W - 30, H - 14), (8, H - 14)]
    svg.add(path(rounded_poly([(x, y + 6) for x, y in shape], 10), fill=INK, op=0.3))
    svg.add(path(rounded_poly(shape, 10), fill=svg.lin([(0, '#2f4159'), (1, '#141d29')]), stroke='#0b1119', sw=3))
    svg.add(path(rounded_poly([(26, 13), (W - 16, 13), (W - 20, 22), (24, 22)], 4), fill='#ffffff', op=0.08))
    # amber hazard block on the left
    block = [(22, 8), (74, 8), (58, H - 14), (8, H - 14)]
    svg.add(path(rounded_poly(block, 8), fill=AMBER[1]))
    for k in range(3):
        x = 20 + k * 18
        svg.add(polygon([(x + 8, 10), (x + 16, 10), (x + 2, H - 16), (x - 6, H - 16)], fill='#2a1a06', op=0.75))
    svg.add(path(rounded_poly(shape, 10), stroke='#6f88a8', sw=2, op=0.5))
    svg.add(line(70, H - 16, W - 34, H - 16, stroke=AMBER[1], sw=3, op=0.8))
    return svg.save('ui/wave_label_bg.svg')


# ---- square control buttons ---------------------------------------------------------------------

def square_button(svg, col, S=128):
    top, bot, lip = col
    x, y, w, h, r = 8, 6, S - 16, S - 20, 26
    soft_shadow(svg, x, y + 4, w, h, r, dy=6)
    svg.add(rect(x - 3, y - 3, w + 6, h + 12, r + 3, fill=INK))
    svg.add(rect(x, y + 6, w, h, r, fill=lip))
    svg.add(rect(x, y, w, h, r, fill=svg.lin([(0, top), (1, bot)])))
    svg.add(rect(x + 3, y + 3, w - 6, h - 6, r - 3, stroke='#ffffff', sw=2, op=0.18))
    svg.add(rect(x + 10, y + 6, w - 20, h * 0.34, r - 10, fill='#ffffff', op=0.12))
    return (x + w / 2, y + h / 2)


def glyph(svg, shape_fn, cx, cy, fill, shadow=True):
    if shadow:
        shape_fn(cx + 2, cy + 3, INK, 0.45)
    shape_fn(cx, cy, fill, 1)


def g_pause(svg):
    def fn(cx, cy, col, op):
        svg.add(rect(cx - 20, cy - 24, 14, 48, 4, fill=col, op=op))
        svg.add(rect(cx + 6, cy - 24, 14, 48, 4, fill=col, op=op))
    return fn


def tri(cx, cy, s):
    return [(cx - s * 0.75, cy - s), (cx + s, cy), (cx - s * 0.75, cy + s)]


def g_play(svg):
    def fn(cx, cy, col, op):
        svg.add(path(rounded_poly(tri(cx + 3, cy, 25), 5), fill=col, op=op))
    return fn


def g_forward(svg):
    def fn(cx, cy, col, op):
        svg.add(path(rounded_poly(tri(cx - 10, cy, 21), 4), fill=col, op=op))
        svg.add(path(rounded_poly(tri(cx + 17, cy, 21), 4), fill=col, op=op))
    return fn


def g_menu(svg):
    def fn(cx, cy, col, op):
        for dy in (-17, 0, 17):
            svg.add(rect(cx - 25, cy + dy - 5.5, 50, 11, 5.5, fill=col, op=op))
    return fn


def speaker(svg, cx, cy, col, op):
    body = [(cx - 26, cy - 9), (cx - 14, cy - 9), (cx + 2, cy - 23), (cx + 2, cy + 23), (cx - 14, cy + 9), (cx - 26, cy + 9)]
    svg.add(path(rounded_poly(body, 3), fill=col, op=op))


def g_sound_on(svg):
    def fn(cx, cy, col, op):
        speaker(svg, cx - 4, cy, col, op)
        for r in (12, 24):
            svg.add(path(f'M{f(cx + 4 + r * 0.62)} {f(cy - r * 0.78)} A{r} {r} 0 0 1 {f(cx + 4 + r * 0.62)} {f(cy + r * 0.78)}',
                         stroke=col, sw=6, cap='round', op=op))
    return fn


def g_sound_off(svg):
    def fn(cx, cy, col, op):
        speaker(svg, cx - 8, cy, col, op)
    return fn


def control_buttons():
    files = []
    specs = [('btn_pause', g_pause), ('btn_play', g_play), ('btn_forward', g_forward)]
    for name, g in specs:
        for state in ('on', 'off'):
            svg = Svg(128, 128, f'{name[4:]} control, {"selected" if state == "on" else "not selected"} face')
            if state == 'on':
                # outer glow ring marks the active speed
                svg.add(rect(1, -1, 126, 128, 32, fill=AMBER[0], op=0.22))
                c = square_button(svg, AMBER)
                glyph(svg, g(svg), *c, '#3d2306', shadow=False)
                # etched highlight under the dark glyph
                g(svg)(c[0] + 1, c[1] + 2, '#fff3c4', 0.0)
            else:
                c = square_button(svg, STEEL)
                glyph(svg, g(svg), *c, '#dfe7f0')
            files.append(svg.save(f'ui/{name}_{state}.svg'))
    for name, g, title in (('btn_menu', g_menu, 'menu button'), ('btn_sound_on', g_sound_on, 'sound button, sound on'),
                           ('btn_sound_off', g_sound_off, 'sound button, sound off')):
        svg = Svg(128, 128, title)
        c = square_button(svg, STEEL)
        glyph(svg, g(svg), *c, '#dfe7f0')
        if name == 'btn_sound_off':
            cx, cy = c[0] + 18, c[1]
            for col, dx, dy, op in ((INK, 2, 3, 0.45), ('#ff5a4a', 0, 0, 1)):
                svg.add(line(cx - 10 + dx, cy - 10 + dy, cx + 10 + dx, cy + 10 + dy, stroke=col, sw=7, cap='round', op=op))
                svg.add(line(cx + 10 + dx, cy - 10 + dy, cx - 10 + dx, cy + 10 + dy, stroke=col, sw=7, cap='round', op=op))
        files.append(svg.save(f'ui/{name}.svg'))
    return files


# ---- round buttons ------------------------------------------------------------------------------

def round_button(svg, col, S):
    top, bot, lip = col
    c = S / 2
    r = S / 2 - 12
    cy = c - 4
    soft_shadow_circle(svg, c, cy + 4, r + 2, dy=7)
    svg.add(circle(c, cy + 3, r + 4, fill=INK))
    svg.add(circle(c, cy + 6, r, fill=lip))
    svg.add(circle(c, cy, r, fill=svg.rad([(0, top), (0.75, bot), (1, mix(bot, lip, 0.5))], cx=0.38, cy=0.3, r=0.8)))
    svg.add(circle(c, cy, r - 4, stroke='#ffffff', sw=2.5, op=0.25))
    svg.add(ellipse(c - r * 0.1, cy - r * 0.5, r * 0.62, r * 0.32, fill='#ffffff', op=0.2))
    return c, cy, r


def g_replay(svg, cx, cy, s, col, op):
    """A clockwise circular arrow with its head at the upper right."""
    r = s * 0.6
    a0, a1 = math.radians(25), math.radians(292)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    svg.add(path(f'M{f(x0)} {f(y0)} A{f(r)} {f(r)} 0 1 1 {f(x1)} {f(y1)}', stroke=col, sw=s * 0.22, cap='round', op=op))
    tx, ty = -math.sin(a1), math.cos(a1)       # direction of travel at the end
    nx, ny = math.cos(a1), math.sin(a1)
    h = s * 0.4
    head = [(x1 + tx * h, y1 + ty * h), (x1 - nx * h * 0.8 - tx * h * 0.15, y1 - ny * h * 0.8 - ty * h * 0.15),
            (x1 + nx * h * 0.8 - tx * h * 0.15, y1 + ny * h * 0.8 - ty * h * 0.15)]
    svg.add(path(rounded_poly(head, 3), fill=col, op=op))


def g_home(svg, cx, cy, s, col, op):
    roof = [(cx, cy - s * 0.78), (cx + s * 0.8, cy - s * 0.05), (cx - s * 0.8, cy - s * 0.05)]
    svg.add(path(rounded_poly(roof, 4), fill=col, op=op))
    body = [(cx - s * 0.55, cy - s * 0.15), (cx + s * 0.55, cy - s * 0.15), (cx + s * 0.55, cy + s * 0.7), (cx + s * 0.15, cy + s * 0.7),
            (cx + s * 0.15, cy + s * 0.25), (cx - s * 0.15, cy + s * 0.25), (cx - s * 0.15, cy + s * 0.7), (cx - s * 0.55, cy + s * 0.7)]
    svg.add(path(rounded_poly(body, 3), fill=col, op=op))


def g_next(svg, cx, cy, s, col, op):
    for dx in (-s * 0.32, s * 0.32):
        svg.add(polyline([(cx + dx - s * 0.28, cy - s * 0.55), (cx + dx + s * 0.28, cy), (cx + dx - s * 0.28, cy + s * 0.55)],
                         stroke=col, sw=s * 0.24, cap='round', join='round', op=op))


def g_close(svg, cx, cy, s, col, op):
    d = s * 0.42
    svg.add(line(cx - d, cy - d, cx + d, cy + d, stroke=col, sw=s * 0.26, cap='round', op=op))
    svg.add(line(cx + d, cy - d, cx - d, cy + d, stroke=col, sw=s * 0.26, cap='round', op=op))


def g_play_big(svg, cx, cy, s, col, op):
    svg.add(path(rounded_poly(tri(cx + s * 0.12, cy, s * 0.62), s * 0.12), fill=col, op=op))


def round_buttons():
    files = []
    S = 176
    for name, col, g, title in (('btn_round_play', GREEN, g_play_big, 'big round play button'),
                                ('btn_round_replay', AMBER, g_replay, 'big round replay button'),
                                ('btn_round_home', BLUE, g_home, 'big round main-menu (home) button'),
                                ('btn_round_next', TEAL, g_next, 'big round next button')):
        svg = Svg(S, S, title)
        cx, cy, r = round_button(svg, col, S)
        s = r * 0.72
        g(svg, cx + 3, cy + 4, s, INK, 0.4)
        g(svg, cx, cy, s, GLYPH, 1)
        files.append(svg.save(f'ui/{name}.svg'))
    S = 96
    svg = Svg(S, S, 'small round close button')
    cx, cy, r = round_button(svg, RED, S)
    g_close(svg, cx + 2, cy + 3, r * 0.75, INK, 0.4)
    g_close(svg, cx, cy, r * 0.75, GLYPH, 1)
    files.append(svg.save('ui/btn_close.svg'))
    return files


# ---- panels -------------------------------------------------------------------------------------

def panel(name, W, H, header, accent, title):
    svg = Svg(W, H, title)
    x, y, w, h, r = 16, 10, W - 32, H - 36, 34
    soft_shadow(svg, x, y, w, h, r, dy=14, strength=0.45)
    svg.add(rect(x - 4, y - 4, w + 8, h + 8, r + 4, fill=INK))
    svg.add(rect(x, y, w, h, r, fill=svg.lin([(0, '#33465c'), (0.5, '#253447'), (1, '#1a2533')])))
    # header band with its own rounded top, a bright edge and a shadow line
    top, bot, lip = accent
    hp = (f'M{x} {y + header} L{x} {y + r} A{r} {r} 0 0 1 {x + r} {y} L{x + w - r} {y} '
          f'A{r} {r} 0 0 1 {x + w} {y + r} L{x + w} {y + header} Z')
    svg.add(path(hp, fill=svg.lin([(0, top), (1, bot)])))
    svg.add(rect(x, y + header, w, 6, fill=lip))
    svg.add(rect(x, y + header + 6, w, 10, fill=INK, op=0.25))
    svg.add(path(f'M{x + r} {y + 10} L{x + w - r} {y + 10}', stroke='#ffffff', sw=3, op=0.3, cap='round'))
    svg.add(rect(x + 22, y + 14, w - 44, header * 0.36, header * 0.18, fill='#ffffff', op=0.1))
    # chevron notches at both ends of the header
    for side in (1, -1):
        bx = x + 44 if side == 1 else x + w - 44
        for k in range(3):
            cx = bx + side * k * 18
            svg.add(polyline([(cx - side * 6, y + header / 2 - 12), (cx + side * 6, y + header / 2), (cx - side * 6, y + header / 2 + 12)],
                             stroke=INK, sw=6, cap='round', join='round', op=0.35))
    # body rim: lit top-left, dark bottom-right
    svg.add(rect(x + 2, y + 2, w - 4, h - 4, r - 2, stroke=svg.lin([(0, '#9db6d4'), (0.5, '#4b617c'), (1, '#16202b')], x1=0, y1=0, x2=0.3, y2=1), sw=3, op=0.8))
    # corner bolts
    for bx, by in ((x + 26, y + h - 26), (x + w - 26, y + h - 26)):
        svg.add(circle(bx + 1, by + 1.5, 7, fill=INK, op=0.6))
        svg.add(circle(bx, by, 7, fill=svg.rad([(0, '#c3d0de'), (1, '#5d6f84')], cx=0.35, cy=0.3, r=0.7)))
        svg.add(line(bx - 4, by + 4, bx + 4, by - 4, stroke='#2b3848', sw=2, cap='round'))
    return svg, (x, y, w, h, r)


def panels():
    files = []
    svg, (x, y, w, h, r) = panel('panel_large', 960, 720, 104, BLUE,
                                 'large panel 960x720: header x 16..944 y 10..114, content well x 48..912 y 146..630')
    # recessed content well
    wx, wy, ww, wh = x + 32, y + 136, w - 64, h - 200
    svg.add(rect(wx, wy, ww, wh, 22, fill='#0f1722', op=0.75))
    svg.add(rect(wx, wy, ww, wh, 22, stroke=svg.lin([(0, '#070b10'), (1, '#5a7190')]), sw=3))
    svg.add(rect(wx + 3, wy + 3, ww - 6, 14, 8, fill=INK, op=0.35))
    files.append(svg.save('ui/panel_large.svg'))
    for name, acc, what in (('panel_small', BLUE, 'pause menu'), ('panel_small_red', RED, 'failure menu'),
                            ('panel_small_gold', AMBER, 'upgrade notice')):
        svg, _ = panel(name, 640, 420, 88, acc, f'small panel 640x420 ({what}): header x 16..624 y 10..98, body to y 394')
        files.append(svg.save(f'ui/{name}.svg'))
    # A smooth gradient survives stretching, so the dimmer is small: 1/8 of the screen each way.
    svg = Svg(256, 160, 'dimmer behind the level menus: stretch it over the whole screen (2048x1280)')
    svg.add(rect(0, 0, 256, 160, fill='#0a0f16', op=0.5))
    svg.add(rect(0, 0, 256, 160, fill=svg.rad([(0, '#05080c', 0), (0.55, '#05080c', 0), (1, '#05080c', 0.55)],
                                              cx=128, cy=80, r=137.5, user=True,
                                              transform='translate(128 80) scale(1 0.72) translate(-128 -80)')))
    files.append(svg.save('ui/menu_dim.svg'))
    return files


# ---- text buttons and level tiles ---------------------------------------------------------------

def rect_buttons():
    files = []
    W, H = 360, 112
    for state, col, drop, title in (('normal', BLUE, 0, 'text button, normal: text centred at (180, 48)'),
                                    ('pressed', (mix(BLUE[0], BLUE[1], 0.45), mix(BLUE[1], BLUE[2], 0.4), BLUE[2]), 8,
                                     'text button, pressed: face 8 px lower, text centred at (180, 56)'),
                                    ('disabled', GREY, 0, 'text button, disabled: text centred at (180, 48)')):
        svg = Svg(W, H, title)
        top, bot, lip = col
        x, y, w, h, r = 10, 6, W - 20, H - 28, 24
        if not drop:
            soft_shadow(svg, x, y + 6, w, h, r, dy=6)
        svg.add(rect(x - 3, y - 3 + drop, w + 6, h + 14 - drop, r + 3, fill=INK))
        svg.add(rect(x, y + 8, w, h, r, fill=lip))
        svg.add(rect(x, y + drop, w, h, r, fill=svg.lin([(0, top), (1, bot)])))
        svg.add(rect(x + 3, y + 3 + drop, w - 6, h - 6, r - 3, stroke='#ffffff', sw=2, op=0.1 if state == 'disabled' else 0.22))
        if state != 'pressed':
            svg.add(rect(x + 14, y + 6, w - 28, h * 0.34, 12, fill='#ffffff', op=0.08 if state == 'disabled' else 0.16))
        files.append(svg.save(f'ui/btn_rect_{state}.svg'))
    return files


def padlock(svg, cx, cy, s, body_col='#c7ced6'):
    svg.add(path(f'M{f(cx - s * 0.42)} {f(cy)} L{f(cx - s * 0.42)} {f(cy - s * 0.35)} A{f(s * 0.42)} {f(s * 0.42)} 0 0 1 '
                 f'{f(cx + s * 0.42)} {f(cy - s * 0.35)} L{f(cx + s * 0.42)} {f(cy)}', stroke=INK, sw=s * 0.26, cap='round'))
    svg.add(path(f'M{f(cx - s * 0.42)} {f(cy)} L{f(cx - s * 0.42)} {f(cy - s * 0.35)} A{f(s * 0.42)} {f(s * 0.42)} 0 0 1 '
                 f'{f(cx + s * 0.42)} {f(cy - s * 0.35)} L{f(cx + s * 0.42)} {f(cy)}', stroke='#9aa4ae', sw=s * 0.15, cap='round'))
    svg.add(rect(cx - s * 0.7 + 2, cy - s * 0.1 + 3, s * 1.4, s * 1.05, s * 0.18, fill=INK, op=0.45))
    svg.add(rect(cx - s * 0.7, cy - s * 0.1, s * 1.4, s * 1.05, s * 0.18, fill=svg.lin([(0, '#ffd66e'), (1, '#c9780f')]), stroke=INK, sw=3))
    svg.add(circle(cx, cy + s * 0.3, s * 0.14, fill='#3d2306'))
    svg.add(rect(cx - s * 0.05, cy + s * 0.3, s * 0.1, s * 0.3, s * 0.04, fill='#3d2306'))
    svg.add(rect(cx - s * 0.58, cy - s * 0.02, s * 1.16, s * 0.18, s * 0.09, fill='#ffffff', op=0.3))


def level_tiles():
    files = []
    W, H = 160, 184

    def body(svg, col, dim=False):
        top, bot, lip = col
        x, y, w, h, r = 10, 6, 140, 140, 28
        soft_shadow(svg, x, y + 6, w, h, r, dy=6)
        svg.add(rect(x - 3, y - 3, w + 6, h + 14, r + 3, fill=INK))
        svg.add(rect(x, y + 8, w, h, r, fill=lip))
        svg.add(rect(x, y, w, h, r, fill=svg.lin([(0, top), (1, bot)])))
        svg.add(rect(x + 3, y + 3, w - 6, h - 6, r - 3, stroke='#ffffff', sw=2, op=0.12 if dim else 0.25))
        svg.add(rect(x + 12, y + 7, w - 24, 40, 16, fill='#ffffff', op=0.06 if dim else 0.14))

    def star_row(svg, n):
        # three stars riding over the tile's lower edge; the middle one sits higher and larger
        for i, (cx, cy, s) in enumerate(((42, 150, 20), (80, 143, 25), (118, 150, 20))):
            earned = i < n
            if earned:
                svg.add(polygon(star_points(cx + 1.5, cy + 2.5, s, s * 0.46), fill=INK, op=0.45, stroke=INK, sw=4, join='round'))
                svg.add(polygon(star_points(cx, cy, s, s * 0.46), fill='#8a4a06', stroke='#8a4a06', sw=4, join='round'))
                svg.add(polygon(star_points(cx, cy, s, s * 0.46), fill=svg.lin([(0, '#fff6b0'), (0.45, '#ffd23c'), (1, '#f08c16')], x1=0.3, y1=0, x2=0.7, y2=1)))
            else:
                svg.add(polygon(star_points(cx, cy, s, s * 0.46), fill='#121a24', stroke='#121a24', sw=4, join='round'))
                svg.add(polygon(star_points(cx, cy, s * 0.86, s * 0.4), fill=svg.lin([(0, '#0d131b'), (1, '#33445a')])))

    svg = Svg(W, H, 'level list tile, unlocked and not yet won: number centred at (80, 76)')
    body(svg, AMBER)
    files.append(svg.save('ui/level_tile_unlocked.svg'))
    for n in range(4):
        svg = Svg(W, H, f'level list tile, won with {n} star(s): number centred at (80, 62)')
        body(svg, BLUE)
        star_row(svg, n)
        files.append(svg.save(f'ui/level_tile_stars_{n}.svg'))
    svg = Svg(W, H, 'level list tile, locked: no number')
    body(svg, GREY, dim=True)
    padlock(svg, 80, 80, 40)
    files.append(svg.save('ui/level_tile_locked.svg'))
    return files


# ---- loading screen ---------------------------------------------------------------------------

def loading_screen():
    rng = random.Random(77)
    W, H = 2048, 1280
    svg = Svg(W, H, 'loading screen background: title area y 120..360, progress bar centred at (1024, 1150)')
    svg.add(rect(0, 0, W, H, fill=svg.lin([(0, '#0b1530'), (0.38, '#243d6e'), (0.62, '#c8704a'), (0.72, '#f2a95a')])))
    # stars in the upper sky
    for _ in range(90):
        x, y = rng.uniform(0, W), rng.uniform(0, 480)
        svg.add(circle(x, y, rng.uniform(0.8, 2.4), fill='#ffffff', op=rng.uniform(0.25, 0.8) * (1 - y / 600)))
    # low sun
    svg.add(circle(1480, 800, 420, fill=svg.rad([(0, '#ffe2a0', 0.85), (0.25, '#ffb86a', 0.45), (1, '#ff9a50', 0)])))
    svg.add(circle(1480, 812, 92, fill='#ffe9b8'))

    def ridge(base, amp, n, seed, col, op=1.0, rough=0.5):
        r = random.Random(seed)
        ps = [(-20, H)]
        for i in range(n + 1):
            x = -20 + (W + 40) * i / n
            y = base - amp * (0.5 + 0.5 * math.sin(i * 0.9 + seed)) - r.uniform(0, amp * rough)
            ps.append((x, y))
        ps.append((W + 20, H))
        return ps

    far = ridge(800, 170, 26, 3, '#4d4a78')
    svg.add(polygon(far, fill='#574c7a'))
    mid = ridge(880, 110, 14, 7, '#2c3458')
    svg.add(path(smooth_closed(mid[1:-1] + [(W + 20, H), (-20, H)]), fill='#2f3a5e'))
    # pine silhouettes along the middle hills
    mids = [((mid[1 + i][0] + mid[2 + i][0]) / 2, (mid[1 + i][1] + mid[2 + i][1]) / 2) for i in range(len(mid) - 3)]

    def mid_y(x):
        for (xa, ya), (xb, yb) in zip(mids, mids[1:]):
            if xa <= x <= xb:
                return ya + (yb - ya) * (x - xa) / (xb - xa)
        return mids[-1][1]
    for i in range(46):
        x = rng.uniform(40, W - 40)
        y = mid_y(x) + 34
        h = rng.uniform(40, 90)
        svg.add(polygon([(x, y - h), (x + h * 0.28, y), (x - h * 0.28, y)], fill='#222b49'))
    # near ground with a road winding into the distance
    near = [(-20, 980), (300, 940), (700, 965), (1100, 925), (1500, 950), (1900, 915), (W + 20, 930), (W + 20, H), (-20, H)]
    svg.add(path(smooth_closed(near), fill='#141c30'))
    svg.add(rect(0, 1000, W, 280, fill='#121a2c'))
    road = 'M720 1280 C800 1150 1000 1080 1060 1010 C1100 965 1080 945 1120 930 L1134 930 C1110 950 1140 975 1110 1015 C1050 1090 980 1170 940 1280 Z'
    svg.add(path(road, fill='#2a3452'))
    svg.add(path('M830 1280 C880 1170 1020 1090 1080 1015 C1110 980 1100 955 1127 931', stroke='#e0a060', sw=4, op=0.35))

    # silhouettes of the defence on the ridge: two turrets and a radar mast
    def turret(x, y, s, angle):
        svg.add(path(rounded_poly([(x - 60 * s, y), (x - 44 * s, y - 40 * s), (x + 44 * s, y - 40 * s), (x + 60 * s, y)], 8 * s), fill='#0b1120'))
        svg.add(circle(x, y - 52 * s, 30 * s, fill='#0b1120'))
        a = math.radians(angle)
        bx, by = x + 20 * s * math.cos(a), y - 52 * s + 20 * s * math.sin(a)
        ex, ey = x + 96 * s * math.cos(a), y - 52 * s + 96 * s * math.sin(a)
        svg.add(line(bx, by - 8 * s, ex, ey - 8 * s, stroke='#0b1120', sw=11 * s, cap='round'))
        svg.add(line(bx, by + 8 * s, ex, ey + 8 * s, stroke='#0b1120', sw=11 * s, cap='round'))
        svg.add(path(f'M{f(x - 26 * s)} {f(y - 60 * s)} A{f(30 * s)} {f(30 * s)} 0 0 1 {f(x + 4 * s)} {f(y - 81 * s)}',
                     stroke='#f2a95a', sw=4 * s, cap='round', op=0.5))
    turret(420, 960, 1.5, -28)
    turret(1650, 932, 1.2, -150)
    svg.add(line(1870, 925, 1870, 760, stroke='#0b1120', sw=10))
    svg.add(path('M1820 760 Q1870 800 1920 760 Q1870 736 1820 760 Z', fill='#0b1120'))
    svg.add(circle(1870, 752, 6, fill='#ff5040'))
    svg.add(circle(1870, 752, 16, fill='#ff5040', op=0.25))
    # flag on the left ridge
    svg.add(line(180, 975, 180, 830, stroke='#0b1120', sw=7))
    svg.add(path('M183 832 Q230 820 276 842 Q230 856 183 864 Z', fill='#0b1120'))
    # incoming drones in the sky, tiny red lights
    for x, y, s in ((900, 430, 1.0), (1010, 470, 0.8), (1150, 410, 0.9), (620, 520, 0.6)):
        svg.add(path(rounded_poly([(x - 30 * s, y), (x, y - 9 * s), (x + 30 * s, y), (x, y + 7 * s)], 4), fill='#101830', op=0.9))
        svg.add(line(x - 40 * s, y - 6 * s, x + 40 * s, y - 6 * s, stroke='#101830', sw=4 * s, cap='round', op=0.9))
        svg.add(circle(x, y + 2 * s, 3.5 * s, fill='#ff4a3a'))
        svg.add(circle(x, y + 2 * s, 10 * s, fill='#ff4a3a', op=0.25))
    # dark band for the progress bar, edged with a hazard strip
    svg.add(rect(0, 1080, W, 200, fill='#0a0f19', op=0.85))
    svg.add(rect(0, 1070, W, 12, fill='#f2b632'))
    for k in range(0, W + 40, 40):
        svg.add(polygon([(k, 1070), (k + 20, 1070), (k + 8, 1082), (k - 12, 1082)], fill='#1a1206'))
    # title plate: a faint darker band behind where the engine writes the title
    svg.add(rect(0, 110, W, 280, fill=svg.lin([(0, '#050a18', 0), (0.5, '#050a18', 0.4), (1, '#050a18', 0)])))
    return svg.save('ui/loading_bg.svg')


def spinner():
    S = 128
    svg = Svg(S, S, 'loading spinner: turn it in 30 degree steps about its centre')
    c = 64
    for k in range(12):
        a = math.radians(-90 + k * 30)
        op = 0.18 + 0.82 * (k / 11)
        x0, y0 = c + 30 * math.cos(a), c + 30 * math.sin(a)
        x1, y1 = c + 52 * math.cos(a), c + 52 * math.sin(a)
        svg.add(line(x0 + 1.5, y0 + 2, x1 + 1.5, y1 + 2, stroke=INK, sw=12, cap='round', op=op * 0.4))
        svg.add(line(x0, y0, x1, y1, stroke=AMBER[0] if k == 11 else AMBER[1], sw=12, cap='round', op=op))
    svg.add(circle(c, c, 14, fill='#1a2634', stroke='#6f88a8', sw=3))
    svg.add(circle(c - 3, c - 3, 4, fill='#ffffff', op=0.35))
    return svg.save('ui/spinner.svg')


def progress_bar():
    files = []
    W, H = 840, 64
    svg = Svg(W, H, 'progress bar frame: the fill goes at (10, 12), 820x36')
    svg.add(rect(2, 6, W - 4, H - 8, (H - 8) / 2, fill=INK, op=0.4))
    svg.add(rect(2, 2, W - 4, H - 8, (H - 8) / 2, fill='#0d141d'))
    svg.add(rect(6, 6, W - 12, H - 16, (H - 16) / 2, fill='#060a10'))
    svg.add(rect(7, 7, W - 14, 10, 5, fill=INK, op=0.6))
    svg.add(rect(3.5, 3.5, W - 7, H - 11, (H - 11) / 2, stroke=svg.lin([(0, '#2b3a4c'), (1, '#8aa3c2')]), sw=3))
    files.append(svg.save('ui/progress_frame.svg'))
    W, H = 820, 36
    svg = Svg(W, H, 'progress bar fill: reveal it with a source rectangle (crop), do not scale it')
    svg.add(rect(0, 0, W, H, H / 2, fill=svg.lin([(0, AMBER[0]), (0.55, AMBER[1]), (1, AMBER[2])])))
    for k in range(24, W - 40, 36):
        svg.add(polygon([(k + 12, 2), (k + 28, 2), (k + 16, H - 2), (k, H - 2)], fill='#ffffff', op=0.14))
    svg.add(rect(10, 4, W - 20, 9, 4.5, fill='#ffffff', op=0.35))
    files.append(svg.save('ui/progress_fill.svg'))
    return files


ALL = [icon_coin, icon_exp, icon_life, wave_label_bg, loading_screen, spinner]

if __name__ == '__main__':
    files = [fn() for fn in ALL]
    files += stars() + control_buttons() + round_buttons() + panels() + rect_buttons() + level_tiles() + progress_bar()
    files += [counter_bg('counter_bg', 300), counter_bg('counter_bg_wide', 420)]
    print('\n'.join(files))
