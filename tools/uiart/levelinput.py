"""Level input art: the weapon bar's strip and price pictures, the drag preview's guides and range
circles, the hover menus and their buttons, the settings panel, the turret info panel, the help
button and the help pages. Writes assets/ui/input/. Run: python3 tools/uiart/levelinput.py"""
import math
from lib import *

INK = '#0b1320'
STEEL = ('#41576f', '#2a3a4d', '#1a2634')
AMBER = ('#ffd66e', '#f29a22', '#b8620f')
GREEN = ('#8fe06a', '#3f9c30', '#2a6e20')
BLUE = ('#6cb4f7', '#2f6fc4', '#1f4c8c')
RED = ('#ff7a68', '#d3302c', '#8e1a1a')
TEAL = ('#6fe3d2', '#1f9a92', '#136660')
GLYPH = '#f4f7fb'
OUT = 'ui/input/'


class PpuSvg(Svg):
    """An Svg whose pixels-per-unit differs from the house 128 (circles drawn large, shown small)."""

    def __init__(self, w, h, title, ppu):
        super().__init__(w, h, title)
        self.ppu = ppu

    def text(self):
        t = super().text()
        return t.replace('viewBox=', f'data-ppu="{self.ppu}" viewBox=', 1)


def shadow_rect(svg, x, y, w, h, r, dy=6, strength=0.32):
    for k, op in ((6, 0.25), (3, 0.45), (0, 1.0)):
        svg.add(rect(x - k, y + dy - k * 0.5, w + 2 * k, h + 2 * k, r + k, fill=INK, op=strength * op * 0.6))


def shadow_circle(svg, cx, cy, r, dy=6, strength=0.32):
    for k, op in ((6, 0.25), (3, 0.45), (0, 1.0)):
        svg.add(circle(cx, cy + dy, r + k, fill=INK, op=strength * op * 0.6))


def steel_plate(svg, x, y, w, h, r, col=STEEL):
    top, bot, lip = col
    shadow_rect(svg, x, y, w, h, r, dy=10, strength=0.4)
    svg.add(rect(x - 3, y - 3, w + 6, h + 6, r + 3, fill=INK))
    svg.add(rect(x, y, w, h, r, fill=svg.lin([(0, top), (1, bot)])))
    svg.add(rect(x + 2, y + 2, w - 4, h - 4, max(r - 2, 0), stroke=svg.lin([(0, '#9db6d4'), (0.5, '#4b617c'), (1, '#16202b')], x2=0.3), sw=2.5, op=0.7))
    svg.add(rect(x + 10, y + 6, w - 20, min(h * 0.3, 40), max(r - 8, 2), fill='#ffffff', op=0.08))


def round_face(svg, S, col):
    top, bot, lip = col
    c = S / 2
    r = S / 2 - 12
    cy = c - 4
    shadow_circle(svg, c, cy + 4, r + 2, dy=7)
    svg.add(circle(c, cy + 3, r + 4, fill=INK))
    svg.add(circle(c, cy + 6, r, fill=lip))
    svg.add(circle(c, cy, r, fill=svg.rad([(0, top), (0.75, bot), (1, mix(bot, lip, 0.5))], cx=0.38, cy=0.3, r=0.8)))
    svg.add(circle(c, cy, r - 4, stroke='#ffffff', sw=2.5, op=0.25))
    svg.add(ellipse(c - r * 0.1, cy - r * 0.5, r * 0.62, r * 0.32, fill='#ffffff', op=0.2))
    return c, cy, r


def glyph(draw, cx, cy, col=GLYPH):
    """A glyph with its ink shadow down-right, as on the house's buttons."""
    draw(cx + 2, cy + 3, INK, 0.45)
    draw(cx, cy, col, 1)


# ---- digits for the price pictures (no text in our SVGs) ----------------------------------------

DIGITS = {
    '0': [[(0, 0), (10, 0), (10, 16), (0, 16), (0, 0)]],
    '1': [[(2, 3), (6, 0), (6, 16)]],
    '2': [[(0, 0), (10, 0), (10, 8), (0, 8), (0, 16), (10, 16)]],
    '3': [[(0, 0), (10, 0), (10, 16), (0, 16)], [(3, 8), (10, 8)]],
    '4': [[(0, 0), (0, 9), (11, 9)], [(8, 3), (8, 16)]],
    '5': [[(10, 0), (0, 0), (0, 7.5), (10, 7.5), (10, 16), (0, 16)]],
    '6': [[(10, 0), (0, 0), (0, 16), (10, 16), (10, 8), (0, 8)]],
    '7': [[(0, 0), (10, 0), (4, 16)]],
    '8': [[(0, 0), (10, 0), (10, 16), (0, 16), (0, 0)], [(0, 8), (10, 8)]],
    '9': [[(10, 8), (0, 8), (0, 0), (10, 0), (10, 16), (0, 16)]],
}


def digits(svg, s, cx, cy, h, col, sw):
    sc = h / 16
    adv = 15 * sc
    x0 = cx - (adv * len(s) - 5 * sc) / 2
    for dx, dy, c, op, extra in ((1.5, 2, INK, 0.55, 2), (0, 0, col, 1, 0)):
        for i, ch in enumerate(s):
            for poly in DIGITS[ch]:
                p = [(x0 + i * adv + x * sc + dx, cy - h / 2 + y * sc + dy) for x, y in poly]
                svg.add(polyline(p, stroke=c, sw=sw + extra, cap='round', join='round', op=op))


def pill(svg, W, H):
    svg.add(rect(1, 2, W - 2, H - 2, (H - 2) / 2, fill=INK, op=0.9))
    svg.add(rect(2, 1, W - 4, H - 4, (H - 4) / 2, fill=svg.lin([(0, '#2c3c50'), (1, '#151f2b')])))
    svg.add(rect(3, 2, W - 6, H - 6, (H - 6) / 2, stroke='#6f88a8', sw=1.5, op=0.55))


def prices():
    files = []
    W, H = 112, 28
    svg = Svg(W, H, 'price pill 112x28: a label centred on it')
    pill(svg, W, H)
    files.append(svg.save(OUT + 'price_pill.svg'))
    for p in (75, 150, 300, 600, 1200, 2400, 4800, 9600):
        svg = Svg(W, H, f'experience price {p}, for the bar\'s price strip (y 92..118 of a button)')
        pill(svg, W, H)
        # a small gem before the figures, as on the experience counter
        gx, gy = 16, H / 2
        svg.add(polygon([(gx, gy - 8), (gx + 7, gy - 3), (gx + 5, gy + 7), (gx - 5, gy + 7), (gx - 7, gy - 3)], fill=TEAL[0], stroke=INK, sw=1.5))
        svg.add(polygon([(gx, gy - 8), (gx + 7, gy - 3), (gx, gy)], fill='#ffffff', op=0.4))
        digits(svg, str(p), W / 2 + 9, H / 2, 15, AMBER[0], 2.6)
        files.append(svg.save(OUT + f'price_{p}.svg'))
    return files


# ---- the bar ------------------------------------------------------------------------------------

def bar_bg():
    W, H = 2048, 136
    svg = Svg(W, H, 'weapon bar strip 2048x136 under the bottom row of buttons (world: 16 x 1.06 units)')
    svg.add(rect(0, 0, W, H, fill=INK, op=0.55))
    svg.add(rect(0, 6, W, H - 6, fill=svg.lin([(0, '#33465c'), (0.6, '#223042'), (1, '#162030')]), op=0.92))
    svg.add(rect(0, 4, W, 4, fill='#9db6d4', op=0.45))
    svg.add(rect(0, 8, W, 3, fill=INK, op=0.4))
    for x in range(64, W, 128):
        svg.add(circle(x, 20, 3, fill='#8ba3bf', op=0.35))
    return [svg.save(OUT + 'bar_bg.svg')]


# ---- preview ------------------------------------------------------------------------------------

def preview():
    files = []
    for name, col, edge in (('green', '#6fe05a', '#b8ffa0'), ('red', '#ff4a3a', '#ffb0a0')):
        svg = Svg(128, 128, f'placement guide, {name}: a translucent strip tile, stretched along a row or a column')
        svg.add(rect(0, 0, 128, 128, fill=col, op=0.22))
        svg.add(rect(0, 0, 128, 6, fill=edge, op=0.35))
        svg.add(rect(0, 122, 128, 6, fill=edge, op=0.35))
        files.append(svg.save(OUT + f'guide_{name}.svg'))
        svg = PpuSvg(512, 512, f'range circle, {name}: one world unit across at scale 1 (data-ppu 512)', 512)
        svg.add(circle(256, 256, 250, fill=col, op=0.14))
        svg.add(circle(256, 256, 250, stroke=INK, sw=8, op=0.25))
        svg.add(circle(256, 256, 250, stroke=edge, sw=4.5, op=0.85))
        for a in range(0, 360, 30):
            c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
            svg.add(line(256 + 236 * c, 256 + 236 * s, 256 + 250 * c, 256 + 250 * s, stroke=edge, sw=4, op=0.8))
        files.append(svg.save(OUT + f'radius_{name}.svg'))
    return files


# ---- hover menus ----------------------------------------------------------------------------------

def hover():
    files = []
    svg = Svg(384, 384, 'hover menu ring 384x384 around the chosen parcel (its centre)')
    svg.add(circle(192, 192, 150, stroke=INK, sw=30, op=0.35))
    svg.add(circle(192, 192, 150, stroke='#9db6d4', sw=3, op=0.5))
    svg.add(rect(128, 128, 128, 128, 14, stroke='#ffd66e', sw=4, op=0.8))
    files.append(svg.save(OUT + 'hover_ring.svg'))

    def up(cx, cy, col, op):
        for k in (0, 1):
            y = cy + 10 - k * 22
            svg.add(polyline([(cx - 22, y + 10), (cx, y - 10), (cx + 22, y + 10)], stroke=col, sw=9, cap='round', join='round', op=op))

    def sell(cx, cy, col, op):
        svg.add(circle(cx - 2, cy - 2, 22, stroke=col, sw=6, op=op))
        svg.add(line(cx - 12, cy - 2, cx + 8, cy - 2, stroke=col, sw=7, cap='round', op=op))

    def cog(cx, cy, col, op):
        pts_ = []
        for i in range(16):
            a = math.radians(i * 22.5 + 11.25)
            r = 26 if i % 2 == 0 else 18
            pts_.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        svg.add(path(rounded_poly(pts_, 2.5), fill=col, op=op))
        svg.add(circle(cx, cy, 8, fill=BLUE[1] if col != INK else INK, op=op))

    def check(cx, cy, col, op):
        svg.add(polyline([(cx - 22, cy), (cx - 6, cy + 16), (cx + 24, cy - 16)], stroke=col, sw=10, cap='round', join='round', op=op))

    for name, col, draw, title in (('hover_btn_upgrade', GREEN, up, 'raise the turret one level'),
                                   ('hover_btn_sell', RED, sell, 'sell the turret'),
                                   ('hover_btn_settings', BLUE, cog, 'the turret\'s settings (shoot priority)'),
                                   ('hover_btn_confirm', GREEN, check, 'confirm the previewed turret')):
        svg = Svg(128, 128, f'hover menu button: {title}')
        cx, cy, r = round_face(svg, 128, col)
        glyph(draw, cx, cy)
        files.append(svg.save(OUT + name + '.svg'))
    return files


# ---- settings panel -------------------------------------------------------------------------------

def settings():
    files = []
    W, H = 256, 880
    svg = Svg(W, H, 'turret settings panel 256x880: title at y 52, six rows 224x100 from y 190 every 118')
    steel_plate(svg, 10, 8, W - 20, H - 30, 26)
    svg.add(rect(10, 8, W - 20, 88, 26, fill=svg.lin([(0, BLUE[0]), (1, BLUE[1])]), op=0.85))
    svg.add(rect(10, 90, W - 20, 6, fill=BLUE[2]))
    files.append(svg.save(OUT + 'settings_panel.svg'))
    svg = Svg(224, 100, 'settings row 224x100: radio mark centred at (38, 50), label from x 76')
    svg.add(rect(4, 8, 216, 84, 20, fill=INK, op=0.45))
    svg.add(rect(4, 4, 216, 84, 20, fill=svg.lin([(0, '#3a4f67'), (1, '#26354a')])))
    svg.add(rect(6, 6, 212, 80, 18, stroke='#9db6d4', sw=2, op=0.35))
    files.append(svg.save(OUT + 'settings_row.svg'))
    svg = Svg(48, 48, 'radio mark, not chosen')
    svg.add(circle(25, 26, 19, fill=INK, op=0.5))
    svg.add(circle(24, 24, 19, fill='#1a2634'))
    svg.add(circle(24, 24, 17, stroke='#9db6d4', sw=3))
    files.append(svg.save(OUT + 'radio_off.svg'))
    svg = Svg(48, 48, 'radio mark, chosen (laid over radio_off)')
    svg.add(circle(24, 24, 11, fill=svg.rad([(0, '#ffb0a0'), (1, RED[1])], cx=0.35, cy=0.3)))
    svg.add(circle(21, 20, 4, fill='#ffffff', op=0.6))
    files.append(svg.save(OUT + 'radio_on.svg'))
    return files


# ---- info panel and help -------------------------------------------------------------------------

def info_panel():
    W, H = 900, 150
    svg = Svg(W, H, 'turret info panel 900x150: picture centred at (80, 75), text from x 150')
    steel_plate(svg, 8, 6, W - 16, H - 22, 24)
    svg.add(circle(80, 70, 54, fill=INK, op=0.35))
    svg.add(circle(80, 70, 54, stroke=AMBER[1], sw=3, op=0.8))
    return [svg.save(OUT + 'info_panel.svg')]


def help_art():
    files = []

    def qmark(cx, cy, col, op):
        svg.add(path(f'M{f(cx - 14)} {f(cy - 12)} C{f(cx - 14)} {f(cy - 30)} {f(cx + 16)} {f(cy - 30)} {f(cx + 15)} {f(cy - 12)} '
                     f'C{f(cx + 14)} {f(cy - 2)} {f(cx)} {f(cy - 2)} {f(cx)} {f(cy + 8)}', stroke=col, sw=9, cap='round', op=op))
        svg.add(circle(cx, cy + 24, 5.5, fill=col, op=op))

    for state, col, gcol in (('off', STEEL, '#dfe7f0'), ('on', AMBER, '#3d2306')):
        svg = Svg(128, 128, f'help button, {"open" if state == "on" else "closed"} face')
        top, bot, lip = col
        x, y, w, h, r = 8, 6, 112, 108, 26
        shadow_rect(svg, x, y + 4, w, h, r)
        svg.add(rect(x - 3, y - 3, w + 6, h + 12, r + 3, fill=INK))
        svg.add(rect(x, y + 6, w, h, r, fill=lip))
        svg.add(rect(x, y, w, h, r, fill=svg.lin([(0, top), (1, bot)])))
        svg.add(rect(x + 3, y + 3, w - 6, h - 6, r - 3, stroke='#ffffff', sw=2, op=0.18))
        svg.add(rect(x + 10, y + 6, w - 20, h * 0.34, r - 10, fill='#ffffff', op=0.12))
        if state == 'on':
            qmark(64, 60, gcol, 1)
        else:
            glyph(qmark, 64, 60, gcol)
        files.append(svg.save(OUT + f'btn_help_{state}.svg'))

    W, H = 1440, 900
    svg = Svg(W, H, 'help page 1440x900: title band y 14..120, picture well left (x 100..620), text right (x 640..1400)')
    steel_plate(svg, 16, 12, W - 32, H - 40, 34)
    svg.add(rect(16, 12, W - 32, 112, 34, fill=svg.lin([(0, TEAL[0]), (1, TEAL[1])])))
    svg.add(rect(16, 118, W - 32, 6, fill=TEAL[2]))
    svg.add(rect(90, 170, 540, 600, 30, fill=INK, op=0.3))
    svg.add(rect(90, 170, 540, 600, 30, stroke='#9db6d4', sw=2, op=0.3))
    files.append(svg.save(OUT + 'help_page.svg'))

    def arrow(flip):
        def fn(cx, cy, col, op):
            s = -1 if flip else 1
            svg.add(polyline([(cx - s * 12, cy - 22), (cx + s * 12, cy), (cx - s * 12, cy + 22)], stroke=col, sw=11, cap='round', join='round', op=op))
        return fn

    def tick(cx, cy, col, op):
        svg.add(polyline([(cx - 22, cy), (cx - 6, cy + 16), (cx + 24, cy - 16)], stroke=col, sw=10, cap='round', join='round', op=op))

    for name, col, draw in (('help_next', TEAL, arrow(False)), ('help_prev', TEAL, arrow(True)), ('help_done', GREEN, tick)):
        svg = Svg(128, 128, f'help page button: {name[5:]}')
        cx, cy, r = round_face(svg, 128, col)
        glyph(draw, cx, cy)
        files.append(svg.save(OUT + name + '.svg'))

    # a finger dragging along a dashed path, for the first page
    svg = Svg(200, 200, 'help picture: a finger drags from the bar up to a parcel')
    for i in range(6):
        t0, t1 = i / 6, (i + 0.55) / 6
        svg.add(line(40 + 120 * t0, 170 - 130 * t0, 40 + 120 * t1, 170 - 130 * t1, stroke='#ffffff', sw=7, cap='round', op=0.8))
    svg.add(polygon([(164, 30), (150, 62), (134, 42)], fill='#ffffff'))
    hx, hy = 112, 118
    svg.add(path(rounded_poly([(hx - 12, hy - 46), (hx + 2, hy - 46), (hx + 2, hy - 8), (hx + 26, hy - 2), (hx + 26, hy + 34), (hx - 14, hy + 34), (hx - 24, hy + 4), (hx - 12, hy - 2)], 7),
                 fill='#ffd9b8', stroke=INK, sw=4))
    svg.add(line(hx - 5, hy - 40, hx - 5, hy - 24, stroke='#ffffff', sw=3, cap='round', op=0.5))
    files.append(svg.save(OUT + 'help_drag.svg'))

    svg = Svg(160, 160, 'help picture: a free parcel lit green under the preview')
    svg.add(rect(16, 16, 128, 128, 10, fill='#5e9c44'))
    svg.add(rect(16, 16, 128, 128, 10, fill='#6fe05a', op=0.35))
    svg.add(rect(16, 16, 128, 128, 10, stroke='#b8ffa0', sw=5))
    svg.add(circle(80, 80, 70, stroke='#b8ffa0', sw=4, op=0.8))
    svg.add(polyline([(56, 82), (74, 100), (106, 64)], stroke=INK, sw=14, cap='round', join='round', op=0.4))
    svg.add(polyline([(54, 78), (72, 96), (104, 60)], stroke='#ffffff', sw=11, cap='round', join='round'))
    files.append(svg.save(OUT + 'help_parcel_ok.svg'))
    return files


if __name__ == '__main__':
    out = prices() + bar_bg() + preview() + hover() + settings() + info_panel() + help_art()
    print('\n'.join(out))
