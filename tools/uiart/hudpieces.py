"""The damage-type badges, the next-wave panel and the scoring screen's rows and stars, drawn with
the kit's pixel shapes (tools/svgkit/shapes.py). Same steel, amber and ink as the level screen's UI.

    python3 tools/uiart/hudpieces.py      # rewrites assets/ui/badges, assets/ui/wave, assets/ui/score

Badges must read for colour-blind players, so each type has its own silhouette: Physical a steel
shield with a bullet, Fire a flame, Lightning a zigzag bolt, Poison a drop with a skull.
"""

import glob
import os

import lib  # noqa: F401  (puts the kit on the import path)
from shapes import INK, ROOT, save, rect, circle, ellipse, poly, seg, raw, lin_box, rad_box, star_points, rounded

# The folders this module owns: their old SVGs go before they are written again.
OWNED = ['ui/badges', 'ui/wave', 'ui/score']

STEEL = ('#41576f', '#2a3a4d', '#1a2634')
AMBER = ('#ffd66e', '#f29a22', '#b8620f')


def soft_shadow_rect(x, y, w, h, r, dy=6, strength=0.32):
    out = []
    for k, op in ((6, 0.25), (3, 0.45), (0, 1.0)):
        out.append(rect(x - k, y + dy - k * 0.5, w + 2 * k, h + 2 * k, r + k, fill=INK, op=strength * op * 0.6))
    return out


# ---- damage-type badges -------------------------------------------------------------------------

def badge_frame(shapes_fn):
    """A badge in three layers from one outline function: drop shadow, ink outline, lit face."""
    out = []
    out += shapes_fn(1.2, 1.6, 'shadow')
    out += shapes_fn(0, 0, 'ink')
    out += shapes_fn(0, 0, 'face')
    return out


def badge_physical():
    def fn(dx, dy, layer):
        shield = [(16 + dx, 2.5 + dy), (27.5 + dx, 6 + dy), (27 + dx, 16 + dy), (16 + dx, 29.5 + dy),
                  (5 + dx, 16 + dy), (4.5 + dx, 6 + dy)]
        sm = rounded(shield, 3)
        if layer == 'shadow':
            return [poly(sm, fill=INK, op=0.4)]
        if layer == 'ink':
            return [poly(sm, fill=INK, stroke=INK, sw=3.5)]
        out = [poly(sm, fill=lin_box([(0, '#d9e2ea'), (0.55, '#8c9aa8'), (1, '#56626e')], 0.2, 0, 0.8, 1))]
        # a bullet standing up the middle of the shield
        out.append(rect(13.2, 12, 5.6, 11, 1, fill=INK))
        out.append(raw('M13.2 12.6 Q13.2 6 16 5 Q18.8 6 18.8 12.6 Z', [(13, 5), (19, 13)], fill=INK))
        out.append(rect(14.2, 13, 3.6, 9, 0.5, fill=lin_box([(0, '#f6d27a'), (1, '#b07a22')], 0, 0, 1, 0)))
        out.append(raw('M14.2 12.6 Q14.3 7.2 16 6.3 Q17.7 7.2 17.8 12.6 Z', [(14, 6), (18, 13)],
                       fill=lin_box([(0, '#f7c9a0'), (1, '#b0652e')], 0, 0, 1, 0)))
        out.append(seg([(8, 7.6), (15, 5.2)], stroke='#ffffff', sw=1.4, op=0.7))
        return out
    return badge_frame(fn)


def flame_path(dx, dy, s=1.0, ox=16, oy=17):
    P = lambda x, y: f'{ox + (x - 16) * s + dx:.2f} {oy + (y - 17) * s + dy:.2f}'
    return (f'M{P(16, 30)} C{P(8.5, 30)} {P(4.5, 24)} {P(6.5, 18)} C{P(7.5, 15)} {P(9.5, 13.5)} {P(10, 11)} '
            f'C{P(12.5, 13)} {P(12.5, 15.5)} {P(12.5, 16.5)} C{P(13, 11)} {P(15, 6)} {P(19, 2.5)} '
            f'C{P(19, 7)} {P(22, 9)} {P(24, 13)} C{P(25, 11.5)} {P(25.5, 10)} {P(25.2, 8.5)} '
            f'C{P(28.5, 13)} {P(28.5, 20)} {P(26.5, 24)} C{P(24.5, 28)} {P(20.5, 30)} {P(16, 30)} Z')


def badge_fire():
    def fn(dx, dy, layer):
        b = [(4, 2), (29, 31)]
        if layer == 'shadow':
            return [raw(flame_path(dx, dy), b, fill=INK, op=0.4)]
        if layer == 'ink':
            return [raw(flame_path(0, 0), b, fill=INK, stroke=INK, sw=3.2)]
        return [raw(flame_path(0, 0), b, fill=lin_box([(0, '#ffb23a'), (0.6, '#f0561e'), (1, '#b8200e')], 0.3, 0, 0.6, 1)),
                raw(flame_path(0, 1.5, 0.58, 16.5, 22), b, fill=lin_box([(0, '#fff7c0'), (1, '#ffc23a')])),
                seg([(9, 19), (10.5, 14)], stroke='#ffffff', sw=1.3, op=0.6)]
    return badge_frame(fn)


def badge_lightning():
    bolt = [(19.5, 2), (7, 18), (14.5, 18), (11, 30), (25, 12.5), (17.2, 12.5), (22, 2)]

    def fn(dx, dy, layer):
        p = [(x + dx, y + dy) for x, y in bolt]
        if layer == 'shadow':
            return [poly(p, fill=INK, op=0.4)]
        if layer == 'ink':
            return [poly(p, fill=INK, stroke=INK, sw=3.4)]
        return [poly(p, fill=lin_box([(0, '#fff6a0'), (0.5, '#ffd23a'), (1, '#e0961a')], 0.2, 0, 0.8, 1)),
                seg([(18.6, 4), (10.5, 15.5)], stroke='#ffffff', sw=1.3, op=0.75)]
    return badge_frame(fn)


def drop_path(dx, dy):
    return (f'M{16 + dx} {2 + dy} C{20 + dx} {9 + dy} {27 + dx} {14 + dy} {27 + dx} {20 + dy} '
            f'C{27 + dx} {26.5 + dy} {22 + dx} {30.5 + dy} {16 + dx} {30.5 + dy} '
            f'C{10 + dx} {30.5 + dy} {5 + dx} {26.5 + dy} {5 + dx} {20 + dy} '
            f'C{5 + dx} {14 + dy} {12 + dx} {9 + dy} {16 + dx} {2 + dy} Z')


def badge_poison():
    def fn(dx, dy, layer):
        b = [(4, 1), (28, 31)]
        if layer == 'shadow':
            return [raw(drop_path(dx, dy), b, fill=INK, op=0.4)]
        if layer == 'ink':
            return [raw(drop_path(0, 0), b, fill=INK, stroke=INK, sw=3.2)]
        out = [raw(drop_path(0, 0), b, fill=lin_box([(0, '#b8f26a'), (0.55, '#5fbf2a'), (1, '#2f7a1a')], 0.2, 0, 0.8, 1))]
        # skull: cranium, jaw, eye sockets, nose
        out.append(ellipse(16, 19, 6.3, 5.6, fill='#f4f7ea', stroke=INK, sw=1.2))
        out.append(rect(12.6, 22.6, 6.8, 4.2, 1.4, fill='#f4f7ea', stroke=INK, sw=1.2))
        out.append(rect(13.2, 21.6, 5.6, 2.6, 0.5, fill='#f4f7ea'))
        out.append(ellipse(13.7, 19.2, 1.8, 2.0, fill=INK))
        out.append(ellipse(18.3, 19.2, 1.8, 2.0, fill=INK))
        out.append(poly([(16, 21.3), (15.1, 23), (16.9, 23)], fill=INK))
        for x in (14.6, 16, 17.4):
            out.append(seg([(x, 24.6), (x, 26.6)], stroke=INK, sw=0.8))
        out.append(seg([(9, 17), (12.5, 10.5)], stroke='#ffffff', sw=1.4, op=0.65))
        return out
    return badge_frame(fn)


def badges():
    files = []
    for name, fn, what in (('physical', badge_physical, 'Physical: a steel shield with a bullet'),
                           ('fire', badge_fire, 'Fire: a flame'),
                           ('lightning', badge_lightning, 'Lightning: a zigzag bolt'),
                           ('poison', badge_poison, 'Poison: a green drop with a skull')):
        files.append(save(f'ui/badges/badge_{name}.svg', 32, 32, fn(), f'resistance badge, {what}; pivot centre'))
    return files


# ---- next wave panel ----------------------------------------------------------------------------

def panel_body(x, y, w, h, r, header, accent):
    out = soft_shadow_rect(x, y, w, h, r, dy=10, strength=0.45)
    out.append(rect(x - 4, y - 4, w + 8, h + 8, r + 4, fill=INK))
    out.append(rect(x, y, w, h, r, fill=lin_box([(0, '#33465c'), (0.5, '#253447'), (1, '#1a2533')])))
    top, bot, lip = accent
    hp = (f'M{x} {y + header} L{x} {y + r} A{r} {r} 0 0 1 {x + r} {y} L{x + w - r} {y} '
          f'A{r} {r} 0 0 1 {x + w} {y + r} L{x + w} {y + header} Z')
    out.append(raw(hp, [(x, y), (x + w, y + header)], fill=lin_box([(0, top), (1, bot)])))
    out.append(rect(x, y + header, w, 5, fill=lip))
    out.append(rect(x, y + header + 5, w, 8, fill=INK, op=0.25))
    out.append(seg([(x + r, y + 8), (x + w - r, y + 8)], stroke='#ffffff', sw=3, op=0.3))
    out.append(rect(x + 2, y + 2, w - 4, h - 4, r - 2,
                    stroke=lin_box([(0, '#9db6d4'), (0.5, '#4b617c'), (1, '#16202b')], 0, 0, 0.3, 1), sw=3, op=0.8))
    return out


def next_wave():
    files = []
    W, H = 460, 560
    x, y, w, h, r = 14, 10, W - 28, H - 30, 28
    hdr = 72
    sh = panel_body(x, y, w, h, r, hdr, AMBER)
    # hazard stripes at the left of the header: this panel announces what is coming
    for k in range(4):
        bx = x + 22 + k * 16
        sh.append(poly([(bx + 8, y + 12), (bx + 16, y + 12), (bx + 4, y + hdr - 10), (bx - 4, y + hdr - 10)],
                       fill='#2a1a06', op=0.55))
    # a "coming next" double chevron at the right of the header
    cx, cy = x + w - 46, y + hdr / 2
    sh.append(circle(cx, cy, 20, fill=INK, op=0.35))
    sh.append(poly([(cx - 12, cy - 10), (cx + 2, cy), (cx - 12, cy + 10)], fill='#2a1a06', op=0.7))
    sh.append(poly([(cx - 2, cy - 10), (cx + 12, cy), (cx - 2, cy + 10)], fill='#2a1a06', op=0.7))
    files.append(save('ui/wave/nextwave_panel.svg', W, H, sh,
                      'next wave panel: title area x 112..372 y 12..80 (centre 242, 46); rows go at x 30, '
                      'y 102 + 110 k (k = 0..3), each 400x100'))
    # one row: an icon socket on the left, two text lines on the right
    RW, RH = 400, 100
    row = []
    row.append(rect(2, 4, RW - 4, RH - 8, 18, fill=INK, op=0.55))
    row.append(rect(4, 6, RW - 8, RH - 12, 16, fill=lin_box([(0, '#2e4057'), (1, '#1c2838')])))
    row.append(rect(5, 7, RW - 10, RH - 14, 15, stroke='#6f88a8', sw=1.5, op=0.45))
    # socket for the enemy icon (the type's first left-facing walk frame)
    row.append(rect(12, 10, 80, 80, 14, fill=INK))
    row.append(rect(14, 12, 76, 76, 12, fill=rad_box([(0, '#5a7a46'), (1, '#2f4a26')], 0.4, 0.35, 0.7)))
    row.append(ellipse(52, 66, 26, 9, fill=INK, op=0.25))
    row.append(rect(15, 13, 74, 74, 11, stroke='#9ad07a', sw=1.5, op=0.4))
    # two text wells with a divider
    for ty in (16, 54):
        row.append(rect(104, ty, RW - 118, 30, 10, fill='#0f1722', op=0.6))
    row.append(seg([(110, 50), (RW - 20, 50)], stroke=AMBER[1], sw=2, op=0.55))
    files.append(save('ui/wave/nextwave_row.svg', RW, RH, row,
                      'next wave row (one enemy type): icon socket x 14..90 y 12..88 (fit the sprite in 72x72, '
                      'centred at (52, 50)); count text x 112..380 centred y 31; health text x 112..380 centred y 69'))
    return files


# ---- scoring screen -----------------------------------------------------------------------------

def big_star(filled):
    S = 160
    c = S / 2
    out = []
    pts = star_points(c, c + 4, 70, 32)
    if filled:
        out.append(poly(star_points(c + 4, c + 10, 70, 32), fill=INK, op=0.35, stroke=INK, sw=8))
        out.append(poly(pts, fill='#8a4a06', stroke='#8a4a06', sw=12))
        out.append(poly(pts, fill=lin_box([(0, '#fff6b0'), (0.45, '#ffd23c'), (1, '#f08c16')], 0.3, 0, 0.7, 1)))
        # facets: each arm split into a lit and a shaded half from the centre
        inner = star_points(c, c + 4, 70, 32)
        for i in range(0, 10, 2):
            tip = inner[i]
            left = inner[i - 1]
            out.append(poly([(c, c + 4), tip, left], fill='#ffffff', op=0.16 if i in (0, 8) else 0.06))
        out.append(poly(star_points(c, c + 8, 30, 14), fill='#ffe98a', op=0.55))
        # the shine: a soft glint on the upper-left arm and a sparkle
        out.append(seg([(c - 40, c - 12), (c - 14, c - 14)], stroke='#ffffff', sw=6, op=0.55))
        out.append(seg([(c - 8, c - 44), (c - 2, c - 60)], stroke='#ffffff', sw=5, op=0.6))
        out.append(poly(star_points(c - 34, c - 36, 13, 2.6, 4, -90), fill='#ffffff', op=0.95))
        out.append(circle(c - 34, c - 36, 4, fill='#ffffff'))
    else:
        out.append(poly(star_points(c, c + 6, 70, 32), fill='#ffffff', op=0.1, stroke='#ffffff', sw=8))
        out.append(poly(pts, fill='#121a24', stroke='#121a24', sw=12))
        out.append(poly(star_points(c, c + 4, 63, 28.5), fill=lin_box([(0, '#0d131b'), (1, '#2a3848')])))
        out.append(poly(star_points(c, c + 4, 63, 28.5), stroke='#4a5f78', sw=2, op=0.6))
        out.append(seg([(c - 36, c - 10), (c - 16, c - 12)], stroke='#ffffff', sw=3, op=0.12))
    return out


def score():
    files = []
    files.append(save('ui/score/score_star_filled.svg', 160, 160, big_star(True),
                      'scoring screen star, earned (goImg...Star); pivot centre'))
    files.append(save('ui/score/score_star_empty.svg', 160, 160, big_star(False),
                      'scoring screen star, not earned (goImg...StarDis): an empty socket of the same size'))
    # a row of the score sheet: icon socket on the left, one line of text
    W, H = 820, 104

    def row(accent, title, name, glow=False):
        sh = soft_shadow_rect(12, 10, W - 24, H - 26, 22, dy=6)
        sh.append(rect(8, 6, W - 16, H - 22, 26, fill=INK))
        sh.append(rect(12, 10, W - 24, H - 30, 22, fill=lin_box([(0, '#33465c'), (1, '#1d2a3a')])))
        sh.append(rect(12, 10, 120, H - 30, 22, fill=lin_box([(0, accent[0]), (1, accent[1])])))
        sh.append(rect(110, 10, 22, H - 30, 0, fill=lin_box([(0, accent[0]), (1, accent[1])])))
        sh.append(rect(132, 10, 5, H - 30, 0, fill=accent[2]))
        sh.append(circle(72, 10 + (H - 30) / 2, 31, fill=INK, op=0.45))
        sh.append(rect(154, 22, W - 190, H - 54, 14, fill='#0f1722', op=0.55))
        sh.append(rect(14, 12, W - 28, H - 34, 20, stroke='#9db6d4', sw=2, op=0.35))
        sh.append(seg([(40, 18), (W - 40, 18)], stroke='#ffffff', sw=2.5, op=0.25))
        if glow:
            sh.append(rect(154, 22, W - 190, H - 54, 14, stroke=AMBER[0], sw=2.5, op=0.7))
        files.append(save(f'ui/score/{name}.svg', W, H, sh, title))
    row(STEEL[:1] + ('#2f4159', '#141d29'), 'score row (life or experience line): icon socket centred at (72, 47) for '
        'a 64 px icon; text x 170..790 centred at y 47', 'score_row')
    row(('#ffd66e', '#f29a22', '#b8620f'), 'score total row: accent socket centred at (72, 47); text x 170..790 '
        'centred at y 47', 'score_row_total', glow=True)
    # plate under each star for its threshold number
    PW, PH = 176, 60
    plate = soft_shadow_rect(8, 6, PW - 16, PH - 18, 18, dy=4)
    plate.append(rect(6, 4, PW - 12, PH - 14, 20, fill=INK))
    plate.append(rect(9, 7, PW - 18, PH - 20, 17, fill=lin_box([(0, '#2f4159'), (1, '#141d29')])))
    plate.append(rect(10, 8, PW - 20, PH - 22, 16, stroke='#6f88a8', sw=1.5, op=0.5))
    plate.append(poly(star_points(28, 26, 10, 4.4), fill=AMBER[1], stroke=INK, sw=1.5))
    files.append(save('ui/score/score_star_plate.svg', PW, PH, plate,
                      'plate under a star for its threshold (txStarPoint...): text x 46..162 centred at y 26'))
    # a ribbon behind the three stars
    RW, RH = 760, 220
    rib = []
    band = [(40, 70), (RW - 40, 70), (RW - 10, 120), (RW - 40, 170), (40, 170), (10, 120)]
    rib.append(poly([(x + 4, y + 8) for x, y in band], fill=INK, op=0.35))
    rib.append(poly(band, fill=INK, stroke=INK, sw=8))
    rib.append(poly(band, fill=lin_box([(0, '#3c5470'), (1, '#1c2838')])))
    rib.append(seg([(50, 80), (RW - 50, 80)], stroke='#9db6d4', sw=2, op=0.45))
    rib.append(ellipse(RW / 2, 120, 330, 90, fill=rad_box([(0, '#ffe38a', 0.35), (1, '#ffe38a', 0)])))
    files.append(save('ui/score/score_star_band.svg', RW, RH, rib,
                      'band behind the three big stars: stars centred at (190, 110), (380, 96) and (570, 110)'))
    return files


if __name__ == '__main__':
    for folder in OWNED:
        for old in glob.glob(os.path.join(ROOT, folder, '*.svg')):
            os.remove(old)
    print('\n'.join(badges() + next_wave() + score()))
