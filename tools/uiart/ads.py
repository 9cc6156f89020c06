"""Advertising art: the house advertisements' banner, card, buttons and the three game scenes they
show, and the cards of the rewarded video's "finished" and "failed" panels. Writes assets/ads/."""
import math
import random
from lib import *

INK = '#1b120a'
CREAM = '#fff3d6'
GOLD = ('#ffe08a', '#f0a928', '#9c5a0c')
WOOD = ('#8a5a32', '#5e3a1e', '#3b2412')
PLUM = ('#8d5bb4', '#5a2f82', '#371a52')
RUST = ('#e88a6a', '#b2442f', '#6e2418')


def frame(svg, w, h, r, face, rim, lip):
    svg.add(rect(6, 14, w - 12, h - 16, r, fill=INK, op=0.35))
    svg.add(rect(4, 4, w - 8, h - 14, r, fill=lip))
    svg.add(rect(10, 8, w - 20, h - 24, r - 4, fill=svg.lin([(0, face[0]), (1, face[1])])))
    svg.add(rect(10, 8, w - 20, h - 24, r - 4, stroke=rim, sw=5))
    svg.add(rect(22, 16, w - 44, min(24, h * 0.12), 10, fill='#ffffff', op=0.16))


def button(name, w, h, colours):
    svg = Svg(w, h, name)
    frame(svg, w, h, h * 0.32, colours[:2], colours[0], colours[2])
    return svg.save(f'ads/{name}.svg')


def banner():
    w, h = 1180, 140
    svg = Svg(w, h, 'house banner strip: icon on the left, the text runs from x=180 to x=1000, the play pill after it')
    frame(svg, w, h, 34, PLUM[:2], '#c9a6e6', PLUM[2])
    # a small crest: a shield with a star
    svg.add(path('M60 30 L124 30 L124 74 Q124 104 92 118 Q60 104 60 74 Z', fill=GOLD[2]))
    svg.add(path('M66 36 L118 36 L118 73 Q118 98 92 110 Q66 98 66 73 Z', fill=svg.lin([(0, GOLD[0]), (1, GOLD[1])])))
    svg.add(polygon(star_points(92, 70, 24, 10), fill=CREAM))
    svg.add(rect(w - 150, 46, 96, 40, 20, fill=GOLD[1]))
    svg.add(polygon([(w - 116, 56), (w - 116, 76), (w - 94, 66)], fill=INK))
    return svg.save('ads/house_banner.svg')


def shade():
    svg = Svg(64, 64, 'full-screen shade behind the house advertisement')
    svg.add(rect(0, 0, 64, 64, 0, fill='#0a0710', op=0.82))
    return svg.save('ads/house_shade.svg')


def card():
    w, h = 1500, 1000
    svg = Svg(w, h, 'house advertisement card: two tabs on top, art at (80, 110) 1340x640, text below')
    frame(svg, w, h, 48, ('#fbe9c6', '#e8cf9c'), '#a77a43', WOOD[1])
    svg.add(rect(72, 102, w - 144, 656, 26, fill=WOOD[2]))
    svg.add(rect(50, 28, 380, 60, 22, fill=PLUM[1]))
    svg.add(rect(w - 560, 28, 520, 60, 22, fill=INK, op=0.55))
    return svg.save('ads/house_card.svg')


def hills(svg, w, h, base, amp, colour, seed, step=60):
    rng = random.Random(seed)
    p = [(0, h)]
    for x in range(0, w + step, step):
        p.append((x, base - amp * (0.5 + 0.5 * math.sin(x / 170.0 + seed)) - rng.uniform(0, amp * 0.3)))
    p.append((w, h))
    svg.add(polygon(p, fill=colour))


def art_harbour():
    w, h = 1340, 640
    svg = Svg(w, h, 'house ad art 1: a harbour at dusk')
    svg.add(rect(0, 0, w, h, 24, fill=svg.lin([(0, '#f7b267'), (0.55, '#f4845f'), (1, '#5b3a6e')])))
    svg.add(circle(980, 300, 90, fill='#ffe3a3', op=0.9))
    hills(svg, w, h, 380, 70, '#6b4a7a', 1)
    svg.add(rect(0, 400, w, 240, 0, fill=svg.lin([(0, '#3d5a80'), (1, '#1d3557')])))
    for k in range(14):
        y = 420 + k * 16
        svg.add(rect(900 - k * 9, y, 160 + k * 18, 3, 1.5, fill='#ffe3a3', op=0.35 - k * 0.02))
    for i, x in enumerate((180, 470, 720)):
        s = 1.0 - i * 0.2
        hull = [(x - 110 * s, 430), (x + 120 * s, 430), (x + 90 * s, 470), (x - 80 * s, 470)]
        svg.add(polygon(hull, fill=WOOD[2]))
        svg.add(rect(x - 4 * s, 250 + i * 40, 8 * s, 180 - i * 40, 2, fill=WOOD[1]))
        svg.add(polygon([(x + 6 * s, 260 + i * 40), (x + 100 * s, 410), (x + 6 * s, 410)], fill=CREAM))
        svg.add(polygon([(x - 6 * s, 290 + i * 40), (x - 80 * s, 410), (x - 6 * s, 410)], fill='#e9d8b4'))
    # a lighthouse on the right
    svg.add(polygon([(1160, 400), (1240, 400), (1222, 170), (1178, 170)], fill=CREAM))
    for y in (220, 300):
        svg.add(polygon([(1172 - (y - 170) * 0.07, y), (1228 + (y - 170) * 0.07, y), (1232 + (y - 170) * 0.07, y + 30), (1168 - (y - 170) * 0.07, y + 30)], fill=RUST[1]))
    svg.add(rect(1170, 140, 60, 34, 6, fill='#ffe08a'))
    svg.add(polygon([(1160, 140), (1240, 140), (1200, 105)], fill=RUST[2]))
    return svg.save('ads/house_art_1.svg')


def art_forest():
    w, h = 1340, 640
    svg = Svg(w, h, 'house ad art 2: lanterns in a night forest')
    svg.add(rect(0, 0, w, h, 24, fill=svg.lin([(0, '#10233a'), (1, '#24464f')])))
    rng = random.Random(7)
    for _ in range(40):
        svg.add(circle(rng.uniform(20, w - 20), rng.uniform(20, 250), rng.uniform(1.5, 3.5), fill=CREAM, op=0.7))
    hills(svg, w, h, 460, 60, '#1b3a3a', 3)
    for i in range(11):
        x = 60 + i * 125 + rng.uniform(-20, 20)
        top = 160 + rng.uniform(0, 120)
        for k in range(3):
            y0 = top + k * 70
            svg.add(polygon([(x, y0), (x + 90 - k * 8, y0 + 140), (x - 90 + k * 8, y0 + 140)], fill=mix('#0f2a25', '#2f6b4f', k / 3)))
        svg.add(rect(x - 10, top + 280, 20, 60, 3, fill=WOOD[2]))
    for x, y in ((300, 430), (640, 470), (960, 420)):
        svg.add(circle(x, y, 60, fill='#ffd66e', op=0.18))
        svg.add(line(x, y - 60, x, y - 22, stroke=INK, sw=4))
        svg.add(rect(x - 18, y - 22, 36, 46, 8, fill='#ffcf5a'))
        svg.add(rect(x - 18, y - 22, 36, 46, 8, stroke=WOOD[2], sw=4))
    svg.add(rect(0, 560, w, 80, 0, fill='#0d1f1f'))
    return svg.save('ads/house_art_2.svg')


def art_castle():
    w, h = 1340, 640
    svg = Svg(w, h, 'house ad art 3: a bell tower keep on a cliff')
    svg.add(rect(0, 0, w, h, 24, fill=svg.lin([(0, '#8ecae6'), (1, '#e0f2f1')])))
    for cx, cy in ((220, 130), (520, 90), (1080, 150)):
        for dx, r in ((-40, 34), (0, 48), (44, 36)):
            svg.add(circle(cx + dx, cy, r, fill='#ffffff', op=0.85))
    hills(svg, w, h, 470, 90, '#7fa37a', 5)
    svg.add(polygon([(520, 640), (560, 390), (900, 380), (960, 640)], fill='#7b7268'))
    svg.add(polygon([(560, 390), (900, 380), (890, 410), (570, 420)], fill='#5f574f'))
    for x in (600, 700, 800):
        svg.add(rect(x, 250, 80, 150, 4, fill='#cfc6b8'))
        for b in range(3):
            svg.add(rect(x + b * 28, 234, 20, 20, 2, fill='#cfc6b8'))
        svg.add(rect(x + 28, 300, 24, 40, 12, fill=INK, op=0.7))
    svg.add(rect(710, 120, 60, 140, 4, fill='#e2d9cb'))
    svg.add(polygon([(700, 120), (780, 120), (740, 60)], fill=RUST[1]))
    svg.add(circle(740, 170, 18, fill=GOLD[1]))
    svg.add(rect(736, 30, 8, 34, 2, fill=WOOD[2]))
    svg.add(polygon([(744, 32), (790, 42), (744, 54)], fill=PLUM[1]))
    return svg.save('ads/house_art_3.svg')


def reward_cards():
    files = []
    w, h = 1100, 640
    svg = Svg(w, h, 'rewarded video "finished" card')
    frame(svg, w, h, 48, ('#fff1c4', '#f5d27a'), GOLD[2], GOLD[2])
    for k in range(12):
        a = k * math.pi / 6
        svg.add(polygon([(550, 330), (550 + 520 * math.cos(a - 0.08), 330 + 280 * math.sin(a - 0.08)),
                         (550 + 520 * math.cos(a + 0.08), 330 + 280 * math.sin(a + 0.08))], fill='#ffffff', op=0.18))
    svg.add(polygon(star_points(120, 120, 46, 20), fill=GOLD[1]))
    svg.add(polygon(star_points(w - 120, 120, 46, 20), fill=GOLD[1]))
    files.append(svg.save('ads/reward_card.svg'))
    svg = Svg(w, h, 'rewarded video "failed" card')
    frame(svg, w, h, 48, ('#f6e0d6', '#e0b3a3'), RUST[2], RUST[2])
    svg.add(circle(120, 120, 42, fill=RUST[1]))
    svg.add(rect(113, 90, 14, 40, 6, fill=CREAM))
    svg.add(circle(120, 146, 8, fill=CREAM))
    files.append(svg.save('ads/reward_card_failed.svg'))
    return files


def notice():
    svg = Svg(560, 110, 'background of the short notice ("Copied")')
    svg.add(rect(6, 12, 548, 94, 40, fill=INK, op=0.35))
    svg.add(rect(4, 4, 552, 96, 42, fill='#2b2233'))
    svg.add(rect(4, 4, 552, 96, 42, stroke='#c9a6e6', sw=4))
    return svg.save('ads/notice_bg.svg')


if __name__ == '__main__':
    files = [banner(), shade(), card(), art_harbour(), art_forest(), art_castle(),
             button('house_btn', 320, 110, PLUM), button('house_btn_get', 380, 120, ('#8fe06a', '#3f9c30', '#2a6e20'))]
    files += reward_cards()
    files.append(notice())
    print('\n'.join(files))
