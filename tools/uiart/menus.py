"""Menus and world map art: the main menu pages, slot cards, level start panel pieces, the daily
reward panel, the map's ground strip, level markers, chests, digits, path dots, and assets/map.json
(the map's layout, written with the pictures so the two always agree)."""
import json
import math
import os
import random
from lib import *
from ui import INK, GLYPH, STEEL, AMBER, GREEN, BLUE, RED, TEAL, GREY, soft_shadow, soft_shadow_circle, \
    round_button, panel, padlock, gem_shape, g_play_big, tri
from battlefield import G_BASE, G_DARK, G_DEEP, G_LIGHT, G_HI, SHADOW, tuft

PURPLE = ('#c59af2', '#7a3fc0', '#4e2486')


class PpuSvg(Svg):
    """An SVG whose sprite has its own pixels per world unit (big map pieces drawn at half density)."""

    def __init__(self, w, h, title, ppu):
        super().__init__(w, h, title)
        self.ppu = ppu

    def text(self):
        return super().text().replace('<svg ', f'<svg data-ppu="{self.ppu}" ', 1)


# ---- the map strip ------------------------------------------------------------------------------

PARCELS = 10
PARCEL_W = 16.0          # world units
STRIP_X0 = -6.5          # left edge of the strip
GROUND_PPU = 64
GROUND_H = 11.0          # world units: a little more than the view's 10
LEVELS = 100


def parcel_centre(i):
    return STRIP_X0 + PARCEL_W * (i + 0.5)


def level_pos(L):
    x = -3.3 + 1.55 * L
    y = -0.55 + 2.55 * math.sin(2 * math.pi * L / 7.3 + 0.4)
    return x, y


def chest_pos(k):
    """Chest k (1..19) between levels 5k-1 and 5k, pushed off the path towards the strip's middle."""
    (x1, y1), (x2, y2) = level_pos(5 * k - 1), level_pos(5 * k)
    mx, my = (x1 + x2) / 2, (y1 + y2) / 2
    dx, dy = x2 - x1, y2 - y1
    n = math.hypot(dx, dy)
    px, py = -dy / n, dx / n
    side = -1 if my > -0.55 else 1
    if py * side < 0:
        px, py = -px, -py
    return mx + px * 1.25, my + py * 1.25


BIOMES = [  # interior tints per parcel; every edge stays the flat grass base
    dict(dark=G_DARK, light=G_LIGHT, fields=2, ponds=1, stream=False, rocks=0),
    dict(dark=G_DARK, light=G_LIGHT, fields=3, ponds=0, stream=True, rocks=0),
    dict(dark=G_DARK, light=G_HI, fields=4, ponds=1, stream=False, rocks=0),
    dict(dark=G_DEEP, light=G_LIGHT, fields=1, ponds=2, stream=False, rocks=1),
    dict(dark=G_DEEP, light=G_LIGHT, fields=0, ponds=1, stream=True, rocks=2),
    dict(dark=G_DEEP, light=G_DARK, fields=1, ponds=0, stream=False, rocks=3),
    dict(dark='#6a7c3a', light='#a0a85a', fields=3, ponds=0, stream=False, rocks=2),
    dict(dark='#6a7c3a', light='#b6a866', fields=2, ponds=1, stream=True, rocks=3),
    dict(dark='#5d6b46', light='#9a9a7a', fields=0, ponds=1, stream=False, rocks=5),
    dict(dark='#5d6b46', light='#b0b4a4', fields=0, ponds=2, stream=False, rocks=6),
]


def ground(i):
    rng = random.Random(900 + i)
    b = BIOMES[i]
    W, H = int(PARCEL_W * GROUND_PPU) + 8, int(GROUND_H * GROUND_PPU)
    svg = PpuSvg(W, H, f'map ground, parcel {i + 1}: {W}x{H} at {GROUND_PPU} px per unit; flat grass on both edges', GROUND_PPU)
    svg.add(rect(-4, -4, W + 8, H + 8, fill=G_BASE))
    m = 70  # features stay clear of the left and right edges so neighbours meet flat
    inside = lambda x, y, r: m + r < x < W - m - r
    for _ in range(22):
        r = rng.uniform(30, 90)
        x, y = rng.uniform(m + r, W - m - r), rng.uniform(r, H - r)
        svg.add(path(blob(x, y, r, 9, 0.3, rng, squash=rng.uniform(0.5, 0.9)), fill=rng.choice([b['dark'], b['light']]), op=0.3))
    for _ in range(b['fields']):
        fw, fh = rng.uniform(150, 240), rng.uniform(90, 150)
        fx, fy = rng.uniform(m + 10, W - m - fw - 10), rng.uniform(20, H - fh - 20)
        rot = rng.uniform(-12, 12)
        svg.open(transform=f'rotate({f(rot)} {f(fx + fw / 2)} {f(fy + fh / 2)})')
        svg.add(rect(fx + 4, fy + 6, fw, fh, 10, fill=SHADOW, op=0.2))
        col = rng.choice(['#c9a862', '#8fb454', '#b88f52', '#a3c46a'])
        svg.add(rect(fx, fy, fw, fh, 10, fill=col))
        for k in range(int(fh // 14)):
            svg.add(line(fx + 8, fy + 10 + k * 14, fx + fw - 8, fy + 10 + k * 14, stroke=mix(col, '#4a3010', 0.3), sw=3, op=0.55, cap='round'))
        svg.add(rect(fx, fy, fw, fh, 10, stroke='#5a4420', sw=3, op=0.5))
        svg.close()
    for _ in range(b['ponds']):
        r = rng.uniform(40, 70)
        x, y = rng.uniform(m + r + 20, W - m - r - 20), rng.uniform(r + 30, H - r - 30)
        svg.add(path(blob(x + 4, y + 6, r + 8, 9, 0.2, rng, squash=0.7), fill=SHADOW, op=0.25))
        svg.add(path(blob(x, y, r + 8, 9, 0.2, rng, squash=0.7), fill='#c29563'))
        svg.add(path(blob(x, y, r, 9, 0.2, rng, squash=0.7), fill=svg.rad([(0, '#6fc3e8'), (1, '#2d76a8')], cx=0.4, cy=0.35, r=0.7)))
        svg.add(ellipse(x - r * 0.3, y - r * 0.25, r * 0.35, r * 0.12, fill='#ffffff', op=0.35))
    if b['stream']:
        x = rng.uniform(W * 0.35, W * 0.65)
        pts_ = [(x + 40 * math.sin(k * 0.9 + i), k * H / 8) for k in range(-1, 10)]
        d = 'M' + ' L'.join(f'{f(px)} {f(py)}' for px, py in pts_)
        svg.add(path(d, stroke='#c29563', sw=34, cap='round', join='round'))
        svg.add(path(d, stroke='#3d8cc0', sw=22, cap='round', join='round'))
        svg.add(path(d, stroke='#8fd0ee', sw=5, cap='round', join='round', op=0.6))
    for _ in range(b['rocks'] * 3):
        x, y = rng.uniform(m + 20, W - m - 20), rng.uniform(20, H - 20)
        rx, ry = rng.uniform(8, 18), rng.uniform(6, 12)
        svg.add(ellipse(x + 3, y + 4, rx, ry, fill=SHADOW, op=0.3))
        svg.add(ellipse(x, y, rx, ry, fill='#a39e92'))
        svg.add(ellipse(x - rx * 0.3, y - ry * 0.3, rx * 0.45, ry * 0.4, fill='#d2cec2'))
    for _ in range(70):
        x, y = rng.uniform(m, W - m), rng.uniform(8, H - 8)
        svg.add(''.join(tuft(rng, x, y, rng.uniform(1.2, 1.8), dark=b['dark'], light=b['light'])))
    return svg.save(f'map/ground_{i + 1:02d}.svg')


def medallion(svg, col, cx, cy, r, glow=False):
    top, bot, lip = col
    if glow:
        svg.add(circle(cx, cy, r + 12, fill=svg.rad([(0, '#ffe68a', 0.9), (0.7, '#ffd66e', 0.5), (1, '#ffd66e', 0)])))
    soft_shadow_circle(svg, cx, cy, r, dy=6)
    svg.add(circle(cx, cy + 2, r + 4, fill=INK))
    svg.add(circle(cx, cy + 5, r, fill=lip))
    svg.add(circle(cx, cy, r, fill=svg.rad([(0, top), (0.75, bot), (1, mix(bot, lip, 0.5))], cx=0.38, cy=0.3, r=0.8)))
    svg.add(circle(cx, cy, r - 9, fill=INK, op=0.28))
    svg.add(circle(cx, cy, r - 4, stroke='#ffffff', sw=2.5, op=0.3))
    svg.add(ellipse(cx - r * 0.15, cy - r * 0.55, r * 0.55, r * 0.25, fill='#ffffff', op=0.22))


def star(svg, cx, cy, s, earned):
    if earned:
        svg.add(polygon(star_points(cx + 1.5, cy + 2.5, s, s * 0.46), fill=INK, op=0.45, stroke=INK, sw=4, join='round'))
        svg.add(polygon(star_points(cx, cy, s, s * 0.46), fill='#8a4a06', stroke='#8a4a06', sw=4, join='round'))
        svg.add(polygon(star_points(cx, cy, s, s * 0.46), fill=svg.lin([(0, '#fff6b0'), (0.45, '#ffd23c'), (1, '#f08c16')], x1=0.3, y1=0, x2=0.7, y2=1)))
    else:
        svg.add(polygon(star_points(cx, cy, s, s * 0.46), fill='#121a24', stroke='#121a24', sw=4, join='round'))
        svg.add(polygon(star_points(cx, cy, s * 0.86, s * 0.4), fill=svg.lin([(0, '#0d131b'), (1, '#33445a')])))


def map_markers():
    files = []
    W, H = 128, 152
    # The disc's centre sits 12.8 px (0.1 units) above the image centre, where the digits go.
    svg = Svg(W, H, 'map level marker, the next level to play: digits centred 0.1 units above the centre')
    medallion(svg, AMBER, 64, 63, 50, glow=True)
    svg.add(polygon([(64, 118), (52, 134), (76, 134)], fill=INK, op=0.5))
    svg.add(polygon([(64, 114), (54, 130), (74, 130)], fill='#ffd66e', stroke=INK, sw=3, join='round'))
    files.append(svg.save('map/lvl_next.svg'))
    for n in range(4):
        svg = Svg(W, H, f'map level marker, won with {n} star(s): digits centred 0.1 units above the centre')
        medallion(svg, BLUE, 64, 63, 50)
        for k, (cx, cy, s) in enumerate(((30, 128, 16), (64, 134, 20), (98, 128, 16))):
            star(svg, cx, cy, s, k < n)
        files.append(svg.save(f'map/lvl_star{n}.svg'))
    svg = Svg(96, 96, 'map marker of a level not reached yet: a grey stone with a padlock')
    svg.add(ellipse(50, 58, 38, 30, fill=SHADOW, op=0.3))
    svg.add(ellipse(48, 52, 38, 30, fill='#646d77', stroke=INK, sw=3))
    svg.add(ellipse(48, 48, 34, 25, fill=svg.lin([(0, '#b3bcc6'), (1, '#7a838d')])))
    padlock(svg, 48, 48, 20, )
    files.append(svg.save('map/lvl_locked.svg'))
    svg = Svg(28, 28, 'map path dot')
    svg.add(circle(15, 16, 9, fill=SHADOW, op=0.35))
    svg.add(circle(14, 14, 9, fill='#6b4a22'))
    svg.add(circle(14, 14, 6.5, fill='#f1dca8'))
    svg.add(circle(12, 12, 2.5, fill='#ffffff', op=0.6))
    files.append(svg.save('map/path_dot.svg'))
    return files


def chest(svg, opened):
    # A wooden chest with iron bands, seen from the front, slightly from above.
    svg.add(ellipse(66, 100, 52, 10, fill=SHADOW, op=0.35))
    body = (14, 50, 100, 50)
    x, y, w, h = body
    svg.add(rect(x - 3, y - 3, w + 6, h + 6, 8, fill=INK))
    svg.add(rect(x, y, w, h, 6, fill=svg.lin([(0, '#b8733a'), (1, '#7a4218')])))
    for k in range(1, 4):
        svg.add(line(x + 4, y + k * h / 4, x + w - 4, y + k * h / 4, stroke='#5a2e10', sw=2, op=0.6))
    if opened:
        # lid thrown back, gold heaped inside
        svg.add(path('M12 50 L20 14 L108 14 L116 50 Z', fill=INK))
        svg.add(path('M16 48 L23 18 L105 18 L112 48 Z', fill=svg.lin([(0, '#5a2e10'), (1, '#8a4f22')])))
        svg.add(path(blob(64, 50, 40, 9, 0.15, random.Random(3), squash=0.35), fill='#f2a922', stroke='#8a4a06', sw=3))
        for cx, cy in ((44, 46), (62, 42), (80, 46), (54, 50), (72, 50)):
            svg.add(circle(cx, cy, 7, fill='#ffd23c', stroke='#b46d0a', sw=2))
        svg.add(polygon(star_points(92, 34, 8, 3, 4, -90), fill='#ffffff'))
    else:
        svg.add(path('M11 52 Q11 20 64 18 Q117 20 117 52 Z', fill=INK))
        svg.add(path('M14 50 Q15 24 64 22 Q113 24 114 50 Z', fill=svg.lin([(0, '#d08a48'), (1, '#8a4f22')])))
        svg.add(path('M26 30 Q64 22 102 30', stroke='#ffffff', sw=4, op=0.25, cap='round'))
    for bx in (30, 98):
        svg.add(rect(bx - 6, 20 if not opened else 50, 12, 80 if not opened else 50, 3, fill=svg.lin([(0, '#c3ccd6'), (1, '#5d6f84')]), stroke=INK, sw=2))
    svg.add(rect(54, 44, 20, 24, 4, fill=svg.lin([(0, '#ffe27a'), (1, '#c9780f')]), stroke=INK, sw=3))
    svg.add(circle(64, 54, 3.5, fill='#3d2306'))


def chests():
    files = []
    svg = Svg(128, 112, 'treasure chest, closed')
    chest(svg, False)
    files.append(svg.save('map/chest_closed.svg'))
    svg = Svg(128, 112, 'treasure chest, opened')
    chest(svg, True)
    files.append(svg.save('map/chest_open.svg'))
    return files


# Seven strokes on a 2 x 4 grid, drawn as round-capped lines: readable at any size.
SEG = {'a': ((0, 0), (2, 0)), 'b': ((2, 0), (2, 2)), 'c': ((2, 2), (2, 4)), 'd': ((0, 4), (2, 4)),
       'e': ((0, 2), (0, 4)), 'f': ((0, 0), (0, 2)), 'g': ((0, 2), (2, 2))}
DIGITS = {'0': 'abcdef', '1': 'bc', '2': 'abged', '3': 'abgcd', '4': 'fgbc', '5': 'afgcd', '6': 'afgedc',
          '7': 'abc', '8': 'abcdefg', '9': 'abcdfg'}


def digits():
    files = []
    W, H = 36, 52
    for ch, segs in DIGITS.items():
        svg = Svg(W, H, f'map digit {ch}: 36x52, advance 33 px')
        P = lambda p: (8 + p[0] * 10, 8 + p[1] * 9)
        d = ''
        for s in segs:
            (x1, y1), (x2, y2) = P(SEG[s][0]), P(SEG[s][1])
            if ch == '1':
                x1 += -4
                x2 += -4
            d += f'M{f(x1)} {f(y1)} L{f(x2)} {f(y2)} '
        if ch == '1':
            d += f'M{f(P((0.7, 0.9))[0])} {f(P((0.7, 0.9))[1])} L{f(P((2, 0))[0] - 4)} {f(P((2, 0))[1])} '
        svg.add(path(d.strip(), stroke=INK, sw=12, cap='round', join='round', op=0.5, extra=' transform="translate(1.5 2)"'))
        svg.add(path(d.strip(), stroke=INK, sw=12, cap='round', join='round'))
        svg.add(path(d.strip(), stroke=GLYPH, sw=6.5, cap='round', join='round'))
        files.append(svg.save(f'map/digit_{ch}.svg'))
    return files


def map_layout():
    parcels = []
    for i in range(PARCELS):
        parcels.append({'x': round(parcel_centre(i), 3), 'ground': f'map/ground_{i + 1:02d}', 'path': [],
                        'decoration': [], 'buttons': []})

    def parcel_of(x):
        return max(0, min(PARCELS - 1, int((x - STRIP_X0) // PARCEL_W)))

    def rel(i, x, y):
        return [round(x - parcel_centre(i), 3), round(y, 3)]

    marks = []  # everything the decoration keeps away from
    items = []
    for L in range(LEVELS):
        x, y = level_pos(L)
        items.append((x, 0, {'type': 'Level', 'level': L}, (x, y)))
        marks.append((x, y))
    for k in range(1, 20):
        x, y = chest_pos(k)
        items.append((x, -1, {'type': 'Treasure', 'level': 5 * k}, (x, y)))
        marks.append((x, y))
    # Buttons in each parcel from left to right: a parcel's last button is its last level.
    for gx, _, data, (x, y) in sorted(items, key=lambda t: (parcel_of(level_pos(t[2]['level'])[0]) if t[2]['type'] == 'Level'
                                                           else parcel_of(level_pos(t[2]['level'])[0]), t[0])):
        owner = parcel_of(level_pos(data['level'])[0]) if data['type'] == 'Level' else parcel_of(level_pos(data['level'])[0])
        data = dict(data)
        data['pos'] = rel(owner, x, y)
        parcels[owner]['buttons'].append(data)

    # Dots along the path between consecutive levels, clear of the markers.
    for L in range(LEVELS - 1):
        (x1, y1), (x2, y2) = level_pos(L), level_pos(L + 1)
        n = max(2, int(math.hypot(x2 - x1, y2 - y1) / 0.3))
        for s in range(1, n):
            t = s / n
            x, y = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
            if min(math.hypot(x - a, y - b) for a, b in ((x1, y1), (x2, y2))) < 0.62:
                continue
            p = parcel_of(x)
            parcels[p]['path'].append(rel(p, x, y))
            marks.append((x, y))

    rng = random.Random(4242)
    kinds = ['battlefield/deco_tree_round', 'battlefield/deco_tree_pine', 'battlefield/deco_bush',
             'battlefield/deco_rock_large', 'battlefield/deco_rock_small', 'battlefield/deco_stump']
    weights = [[4, 3, 3, 1, 1, 1], [3, 4, 3, 1, 1, 1], [3, 3, 4, 1, 1, 1], [2, 5, 3, 1, 1, 1], [2, 5, 2, 2, 1, 1],
               [1, 5, 2, 2, 2, 2], [2, 2, 3, 2, 2, 2], [1, 2, 2, 3, 3, 2], [1, 2, 1, 4, 4, 1], [0, 2, 1, 5, 4, 1]]
    for i in range(PARCELS):
        placed = 0
        tries = 0
        while placed < 16 and tries < 600:
            tries += 1
            x = rng.uniform(parcel_centre(i) - PARCEL_W / 2 + 0.4, parcel_centre(i) + PARCEL_W / 2 - 0.4)
            y = rng.uniform(-4.6, 4.3)
            if min(math.hypot(x - a, y - b) for a, b in marks) < 1.15:
                continue
            kind = rng.choices(kinds, weights[i])[0]
            parcels[i]['decoration'].append({'sprite': kind, 'pos': rel(i, x, y)})
            marks.append((x, y))
            placed += 1
        parcels[i]['decoration'].sort(key=lambda d: -d['pos'][1])

    doc = {'format': 1, 'camera': {'halfHeight': 5.0, 'xMin': 3.5, 'xMax': 143.5}, 'parcels': parcels}
    out = os.path.join(ROOT, 'map.json')
    with open(out, 'w') as fh:
        json.dump(doc, fh, indent=1)
        fh.write('\n')
    return out


# ---- main menu ----------------------------------------------------------------------------------

def welcome_bg():
    rng = random.Random(11)
    W, H = 2048, 1280
    svg = Svg(W, H, 'main menu background: the moor at dawn, title area y 120..470')
    svg.add(rect(0, 0, W, H, fill=svg.lin([(0, '#16305a'), (0.45, '#4f7fb0'), (0.7, '#f0b070'), (0.78, '#f6cf8c')])))
    svg.add(circle(1520, 760, 150, fill=svg.rad([(0, '#fff3c4'), (0.6, '#ffd27a'), (1, '#ffd27a', 0)])))
    for _ in range(7):
        cx, cy = rng.uniform(100, 1950), rng.uniform(120, 520)
        circles = [(cx + rng.uniform(-120, 120), cy + rng.uniform(-20, 20), rng.uniform(40, 80)) for _ in range(5)]
        svg.add(path(circles_path(circles), fill='#ffffff', op=0.18))
    # hills, far to near
    for k, (base, col) in enumerate(((760, '#5f7f8f'), (840, '#4f7a52'), (930, '#3f7136'), (1040, '#4a8536'), (1150, '#5e9c44'))):
        p = [(0, H)]
        for s in range(0, 21):
            x = s * W / 20
            p.append((x, base + 50 * math.sin(s * 0.7 + k * 1.7) + 30 * math.sin(s * 1.9 + k)))
        p.append((W, H))
        d = f'M{f(p[0][0])} {f(p[0][1])} ' + ' '.join(f'L{f(x)} {f(y)}' for x, y in p[1:]) + ' Z'
        svg.add(path(d, fill=col))
        # tree lines on the middle hills
        if k in (1, 2):
            for _ in range(26):
                x = rng.uniform(0, W)
                y = base + 50 * math.sin(x / W * 20 * 0.7 + k * 1.7) + 30 * math.sin(x / W * 20 * 1.9 + k) + 6
                h = rng.uniform(30, 60) * (0.7 if k == 1 else 1.0)
                svg.add(polygon([(x, y - h), (x - h * 0.3, y + 4), (x + h * 0.3, y + 4)], fill=mix(col, '#0b1320', 0.35)))
    # the near moor: a dirt road winding towards the viewer
    svg.add(path('M860 1280 C900 1180 1100 1160 1060 1090 C1030 1040 1130 1010 1180 990 L1200 994 C1160 1016 1080 1046 1104 1092 '
                 'C1150 1170 980 1200 1010 1280 Z', fill='#c29563'))
    for _ in range(60):
        x, y = rng.uniform(0, W), rng.uniform(1100, 1270)
        svg.add(''.join(tuft(rng, x, y, rng.uniform(2.5, 4))))
    svg.add(rect(0, 0, W, H, fill=svg.rad([(0, '#000000', 0), (0.7, '#000000', 0), (1, '#000000', 0.45)], cx=1024, cy=640, r=1250, user=True)))
    return svg.save('ui/menus/welcome_bg.svg')


def title_plate():
    W, H = 1300, 340
    svg = Svg(W, H, 'title plate 1300x340: title centred at (650, 146), subtitle at (650, 270)')
    x, y, w, h, r = 20, 16, W - 40, H - 44, 48
    soft_shadow(svg, x, y, w, h, r, dy=14, strength=0.45)
    svg.add(rect(x - 5, y - 5, w + 10, h + 10, r + 5, fill=INK))
    svg.add(rect(x, y, w, h, r, fill=svg.lin([(0, '#34495f'), (1, '#1a2533')])))
    svg.add(rect(x + 6, y + 6, w - 12, h - 12, r - 6, stroke=svg.lin([(0, AMBER[0]), (1, AMBER[2])]), sw=6))
    svg.add(rect(x + 30, y + 18, w - 60, 60, 30, fill='#ffffff', op=0.07))
    for side in (1, -1):
        cx = W / 2 + side * (w / 2 - 70)
        svg.add(polygon(star_points(cx, H / 2 - 8, 34, 15), fill=svg.lin([(0, '#fff6b0'), (1, '#f08c16')]), stroke=INK, sw=4, join='round'))
    svg.add(rect(W / 2 - 300, 236, 600, 4, 2, fill=AMBER[1], op=0.7))
    return svg.save('ui/menus/title_plate.svg')


def big_play():
    S = 300
    svg = Svg(S, S, 'big round play button of the welcome page')
    cx, cy, r = round_button(svg, GREEN, S)
    g_play_big(svg, cx + 5, cy + 6, r * 0.72, INK, 0.4)
    g_play_big(svg, cx, cy, r * 0.72, GLYPH, 1)
    return svg.save('ui/menus/btn_play_big.svg')


def emblem(svg, kind, cx, cy, s, col):
    top, bot, lip = col
    shield = [(cx - s, cy - s * 0.9), (cx + s, cy - s * 0.9), (cx + s, cy + s * 0.1), (cx, cy + s * 1.1), (cx - s, cy + s * 0.1)]
    svg.add(path(rounded_poly([(x + 6, y + 8) for x, y in shield], 18), fill=INK, op=0.4))
    svg.add(path(rounded_poly(shield, 18), fill=INK))
    inner = [(cx - s * 0.86, cy - s * 0.78), (cx + s * 0.86, cy - s * 0.78), (cx + s * 0.86, cy + s * 0.05), (cx, cy + s * 0.94), (cx - s * 0.86, cy + s * 0.05)]
    svg.add(path(rounded_poly(inner, 14), fill=svg.lin([(0, top), (1, bot)])))
    svg.add(path(rounded_poly(inner, 14), stroke='#ffffff', sw=3, op=0.3))
    n = {'casual': 1, 'normal': 2, 'veteran': 3, 'hell': 4}[kind]
    for k in range(n):
        yy = cy - s * 0.45 + k * s * 0.32
        pl = [(cx - s * 0.55, yy), (cx, yy + s * 0.24), (cx + s * 0.55, yy)]
        svg.add(polyline([(x + 3, y + 4) for x, y in pl], stroke=INK, sw=s * 0.16, cap='round', join='round', op=0.5))
        svg.add(polyline(pl, stroke=GLYPH, sw=s * 0.13, cap='round', join='round'))


def slot_cards():
    files = []
    W, H = 420, 640
    for kind, col in (('casual', GREEN), ('normal', BLUE), ('veteran', AMBER), ('hell', RED)):
        svg = Svg(W, H, f'save slot card ({kind}) 420x640: slot number at y 60, emblem at y 200, difficulty at y 410, caption at y 544')
        top, bot, lip = col
        x, y, w, h, r = 16, 10, W - 32, H - 36, 34
        soft_shadow(svg, x, y, w, h, r, dy=14, strength=0.45)
        svg.add(rect(x - 4, y - 4, w + 8, h + 8, r + 4, fill=INK))
        svg.add(rect(x, y, w, h, r, fill=svg.lin([(0, '#33465c'), (0.5, '#253447'), (1, '#1a2533')])))
        hp = f'M{x} {y + 96} L{x} {y + r} A{r} {r} 0 0 1 {x + r} {y} L{x + w - r} {y} A{r} {r} 0 0 1 {x + w} {y + r} L{x + w} {y + 96} Z'
        svg.add(path(hp, fill=svg.lin([(0, top), (1, bot)])))
        svg.add(rect(x, y + 96, w, 6, fill=lip))
        svg.add(rect(x + 2, y + 2, w - 4, h - 4, r - 2, stroke=svg.lin([(0, '#9db6d4'), (1, '#16202b')]), sw=3, op=0.8))
        svg.add(circle(W / 2, 210, 120, fill=svg.rad([(0, top, 0.35), (1, top, 0)])))
        emblem(svg, kind, W / 2, 205, 92, col)
        svg.add(rect(40, 500, W - 80, 88, 30, fill='#0f1722', op=0.75))
        svg.add(rect(40, 500, W - 80, 88, 30, stroke=svg.lin([(0, '#070b10'), (1, '#5a7190')]), sw=3))
        files.append(svg.save(f'ui/menus/slot_{kind}.svg'))
    return files


def arrow_buttons():
    files = []
    S = 128
    for side in ('left', 'right'):
        svg = Svg(S, S, f'round arrow button pointing {side}')
        cx, cy, r = round_button(svg, BLUE, S)
        sgn = -1 if side == 'left' else 1
        pl = [(cx - sgn * r * 0.18, cy - r * 0.42), (cx + sgn * r * 0.3, cy), (cx - sgn * r * 0.18, cy + r * 0.42)]
        svg.add(polyline([(x + 3, y + 4) for x, y in pl], stroke=INK, sw=r * 0.26, cap='round', join='round', op=0.4))
        svg.add(polyline(pl, stroke=GLYPH, sw=r * 0.24, cap='round', join='round'))
        files.append(svg.save(f'ui/menus/btn_arrow_{side}.svg'))
    S = 160
    svg = Svg(S, S, 'daily reward button: a gift box')
    cx, cy, r = round_button(svg, AMBER, S)
    bw, bh = r * 1.0, r * 0.7
    for dx, dy, colr, op in ((4, 5, INK, 0.4), (0, 0, None, 1)):
        if colr:
            svg.add(rect(cx - bw / 2 + dx, cy - bh * 0.2 + dy, bw, bh, 6, fill=colr, op=op))
            continue
        svg.add(rect(cx - bw / 2, cy - bh * 0.2, bw, bh, 6, fill='#d3302c', stroke=INK, sw=3))
        svg.add(rect(cx - bw * 0.58, cy - bh * 0.48, bw * 1.16, bh * 0.32, 5, fill='#ff7a68', stroke=INK, sw=3))
        svg.add(rect(cx - bw * 0.09, cy - bh * 0.48, bw * 0.18, bh * 1.28, 2, fill='#ffd66e', stroke=INK, sw=2))
        for sgn in (-1, 1):
            svg.add(ellipse(cx + sgn * bw * 0.2, cy - bh * 0.62, bw * 0.2, bh * 0.16, fill='#ffd66e', stroke=INK, sw=3,
                            extra=f' transform="rotate({sgn * 25} {f(cx + sgn * bw * 0.2)} {f(cy - bh * 0.62)})"'))
    files.append(svg.save('ui/menus/btn_daily.svg'))
    return files


# ---- level start panel --------------------------------------------------------------------------

def level_panel_parts():
    files = []
    svg, (x, y, w, h, r) = panel('level_panel', 1600, 1040, 120, BLUE,
                                 'level start panel 1600x1040: header y 10..130, level rows at y 315 and 505, '
                                 'difficulties at y 670, play row at y 890')
    wx, wy, ww, wh = x + 40, y + 150, w - 80, 430
    svg.add(rect(wx, wy, ww, wh, 22, fill='#0f1722', op=0.75))
    svg.add(rect(wx, wy, ww, wh, 22, stroke=svg.lin([(0, '#070b10'), (1, '#5a7190')]), sw=3))
    files.append(svg.save('ui/menus/level_panel.svg'))

    W, H = 168, 176
    svg = Svg(W, H, 'stage level tile 168x176: number centred at (84, 66), stars at (84, 138)')
    tx, ty, tw, th, tr = 10, 6, 148, 148, 28
    soft_shadow(svg, tx, ty + 6, tw, th, tr, dy=6)
    svg.add(rect(tx - 3, ty - 3, tw + 6, th + 14, tr + 3, fill=INK))
    svg.add(rect(tx, ty + 8, tw, th, tr, fill=BLUE[2]))
    svg.add(rect(tx, ty, tw, th, tr, fill=svg.lin([(0, BLUE[0]), (1, BLUE[1])])))
    svg.add(rect(tx + 3, ty + 3, tw - 6, th - 6, tr - 3, stroke='#ffffff', sw=2, op=0.25))
    svg.add(rect(tx + 12, ty + 7, tw - 24, 40, 16, fill='#ffffff', op=0.14))
    files.append(svg.save('ui/menus/lvl_tile.svg'))

    svg = Svg(192, 200, 'frame round the stage tile of the chosen level')
    svg.add(rect(6, 4, 180, 188, 36, stroke=AMBER[2], sw=12))
    svg.add(rect(6, 4, 180, 188, 36, stroke=svg.lin([(0, '#fff2b0'), (1, AMBER[1])]), sw=7))
    files.append(svg.save('ui/menus/lvl_tile_selected.svg'))

    for n in range(4):
        svg = Svg(144, 48, f'three stars, {n} earned')
        for k, (cx, cy, s) in enumerate(((26, 26, 17), (72, 22, 21), (118, 26, 17))):
            star(svg, cx, cy, s, k < n)
        files.append(svg.save(f'ui/menus/lvl_stars_{n}.svg'))
    svg = Svg(88, 88, 'padlock of a locked stage tile')
    padlock(svg, 44, 48, 30)
    files.append(svg.save('ui/menus/lvl_lock.svg'))

    for kind, col in (('casual', GREEN), ('normal', BLUE), ('veteran', AMBER), ('hell', RED)):
        for state in ('on', 'off'):
            W, H = 300, 100
            svg = Svg(W, H, f'difficulty button {kind}, {"selected" if state == "on" else "not selected"}: label centred')
            top, bot, lip = col if state == 'on' else (mix(col[1], '#2a3a4d', 0.55), mix(col[2], '#1a2634', 0.6), '#111a24')
            bx, by, bw, bh, br = 8, 6, W - 16, H - 24, 24
            if state == 'on':
                svg.add(rect(bx - 6, by - 5, bw + 12, bh + 22, br + 6, fill='#ffe27a', op=0.7))
            svg.add(rect(bx - 3, by - 3, bw + 6, bh + 14, br + 3, fill=INK))
            svg.add(rect(bx, by + 8, bw, bh, br, fill=lip))
            svg.add(rect(bx, by, bw, bh, br, fill=svg.lin([(0, top), (1, bot)])))
            svg.add(rect(bx + 14, by + 6, bw - 28, bh * 0.34, 12, fill='#ffffff', op=0.16 if state == 'on' else 0.06))
            files.append(svg.save(f'ui/menus/diff_{kind}_{state}.svg'))

    svg = Svg(56, 56, 'wave marker beside the wave count')
    svg.add(circle(29, 30, 22, fill=INK, op=0.4))
    svg.add(circle(28, 28, 22, fill=svg.lin([(0, TEAL[0]), (1, TEAL[1])]), stroke=INK, sw=3))
    svg.add(path('M14 30 Q21 20 28 30 T42 30', stroke=GLYPH, sw=5, cap='round'))
    files.append(svg.save('ui/menus/wave_pip.svg'))

    svg = Svg(420, 420, 'glow behind the unlocked turret')
    for k in range(12):
        a = math.radians(k * 30)
        a2 = math.radians(k * 30 + 12)
        svg.add(polygon([(210, 210), (210 + 210 * math.cos(a), 210 + 210 * math.sin(a)), (210 + 210 * math.cos(a2), 210 + 210 * math.sin(a2))],
                        fill='#ffd66e', op=0.22))
    svg.add(circle(210, 210, 160, fill=svg.rad([(0, '#fff2b0', 0.8), (1, '#ffd66e', 0)])))
    files.append(svg.save('ui/menus/unlock_glow.svg'))
    return files


# ---- daily reward -------------------------------------------------------------------------------

def daily_parts():
    files = []
    svg, _ = panel('daily_panel', 1600, 900, 120, AMBER,
                   'daily reward panel 1600x900: header y 10..130, day cards centred at y 430, experience at y 800')
    files.append(svg.save('ui/menus/daily_panel.svg'))
    W, H = 260, 400
    svg = Svg(W, H, 'daily reward day card 260x400: day title at y 48, gem at y 160, amount at y 256, button at y 342')
    x, y, w, h, r = 8, 6, W - 16, H - 18, 26
    soft_shadow(svg, x, y, w, h, r, dy=8)
    svg.add(rect(x - 3, y - 3, w + 6, h + 6, r + 3, fill=INK))
    svg.add(rect(x, y, w, h, r, fill=svg.lin([(0, '#3c5673'), (1, '#223246')])))
    svg.add(rect(x, y, w, 78, r, fill=svg.lin([(0, TEAL[0]), (1, TEAL[1])])))
    svg.add(rect(x, y + 60, w, 18, fill=TEAL[1]))
    svg.add(rect(x, y + 78, w, 5, fill=TEAL[2]))
    svg.add(circle(W / 2, 160, 78, fill=svg.rad([(0, '#8fe0ff', 0.45), (1, '#8fe0ff', 0)])))
    svg.add(rect(x + 2, y + 2, w - 4, h - 4, r - 2, stroke='#9db6d4', sw=2.5, op=0.5))
    files.append(svg.save('ui/menus/daily_day.svg'))
    svg = Svg(W, H, 'cover over a day that is not today')
    svg.add(rect(x, y, w, h, r, fill='#05080c', op=0.62))
    files.append(svg.save('ui/menus/daily_day_cover.svg'))
    for name, col, title in (('btn_collect', GREEN, 'collect button 232x84: label centred'),
                             ('btn_collect_wait', GREY, 'collect button while counting down 232x84: label centred')):
        W2, H2 = 232, 84
        svg = Svg(W2, H2, title)
        top, bot, lip = col
        bx, by, bw, bh, br = 6, 4, W2 - 12, H2 - 20, 22
        svg.add(rect(bx - 3, by - 3, bw + 6, bh + 14, br + 3, fill=INK))
        svg.add(rect(bx, by + 8, bw, bh, br, fill=lip))
        svg.add(rect(bx, by, bw, bh, br, fill=svg.lin([(0, top), (1, bot)])))
        svg.add(rect(bx + 12, by + 5, bw - 24, bh * 0.34, 10, fill='#ffffff', op=0.16))
        files.append(svg.save(f'ui/menus/{name}.svg'))
    return files


ALL = [welcome_bg, title_plate, big_play, map_layout]

if __name__ == '__main__':
    files = [fn() for fn in ALL]
    files += [ground(i) for i in range(PARCELS)]
    files += map_markers() + chests() + digits() + slot_cards() + arrow_buttons() + level_panel_parts() + daily_parts()
    print('\n'.join(files))
