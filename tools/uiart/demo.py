"""Showcase sprites for the engine demo. Everything that turns faces +x (right), the game's 0 degrees."""
import math
from lib import *
from ui import coin_shape, INK

S = 128
SHADOW = '#0b1320'


def demo_turret():
    svg = Svg(S, S, 'demo turret facing +x; pivot centre (the turning axis)')
    c = 64
    plate = [(c - 44, c - 30), (c - 30, c - 44), (c + 30, c - 44), (c + 44, c - 30), (c + 44, c + 30), (c + 30, c + 44),
             (c - 30, c + 44), (c - 44, c + 30)]
    svg.add(path(rounded_poly([(x + 5, y + 7) for x, y in plate], 6), fill=SHADOW, op=0.4))
    svg.add(path(rounded_poly(plate, 6), fill='#3a424c', stroke=INK, sw=3, join='round'))
    inner = [(x * 0.86 + c * 0.14, y * 0.86 + c * 0.14) for x, y in plate]
    svg.add(path(rounded_poly(inner, 5), fill=svg.lin([(0, '#8e9aa6'), (1, '#56616d')], x1=0.2, y1=0, x2=0.8, y2=1)))
    for x, y in plate[1::2]:
        bx, by = x * 0.8 + c * 0.2, y * 0.8 + c * 0.2
        svg.add(circle(bx + 0.8, by + 1, 3, fill=INK, op=0.5))
        svg.add(circle(bx, by, 3, fill='#c8d2dc'))
    # barrels first, then the head over their roots
    for dy in (-9, 9):
        svg.add(rect(c + 6 + 2, c + dy - 5 + 3, 54, 10, 3, fill=SHADOW, op=0.35))
        svg.add(rect(c + 6, c + dy - 5, 54, 10, 3, fill=svg.lin([(0, '#b7c2cc'), (0.5, '#6c7884'), (1, '#3a434d')]), stroke=INK, sw=2))
        svg.add(rect(c + 50, c + dy - 6.5, 12, 13, 3, fill='#2b323a', stroke=INK, sw=2))
    svg.add(circle(c + 3, c + 5, 29, fill=SHADOW, op=0.35))
    svg.add(circle(c, c, 29, fill='#1e2730'))
    svg.add(circle(c, c, 26, fill=svg.rad([(0, '#ffd98a'), (0.5, '#f29a22'), (1, '#a85a0c')], cx=0.36, cy=0.32, r=0.75)))
    svg.add(path(f'M{c - 10} {c - 26} L{c + 16} {c - 21} L{c + 16} {c + 21} L{c - 10} {c + 26}', stroke='#3d2306', sw=2, op=0.35))
    svg.add(circle(c - 6, c, 9, fill='#3d2306', op=0.5))
    svg.add(circle(c - 6, c, 6, fill=svg.rad([(0, '#c8f8ff'), (1, '#2aa0e0')])))
    svg.add(path(f'M{c - 20} {c - 10} A22 22 0 0 1 {c - 8} {c - 21}', stroke='#ffffff', sw=3, cap='round', op=0.6))
    return svg.save('demo/demo_turret.svg')


def demo_vehicle():
    svg = Svg(S, S, 'demo vehicle (light tank) facing +x; pivot centre')
    c = 64
    svg.add(rect(18 + 5, 26 + 7, 92, 76, 12, fill=SHADOW, op=0.4))
    # tracks
    for y in (26, 82):
        svg.add(rect(16, y, 96, 20, 8, fill='#23282d', stroke=INK, sw=2))
        for k in range(11):
            x = 22 + k * 8.4
            svg.add(rect(x, y + 3, 4, 14, 1.5, fill='#4a525a'))
    # hull
    hull = [(24, 38), (100, 38), (112, 50), (112, 78), (100, 90), (24, 90), (18, 80), (18, 48)]
    svg.add(path(rounded_poly(hull, 6), fill='#43542c', stroke=INK, sw=3, join='round'))
    svg.add(path(rounded_poly([(x * 0.9 + c * 0.1, y * 0.86 + c * 0.14) for x, y in hull], 5),
                 fill=svg.lin([(0, '#9bb269'), (1, '#5b7038')], x1=0.2, y1=0, x2=0.7, y2=1)))
    svg.add(rect(26, 46, 14, 36, 3, fill='#3a4826', op=0.6))
    for y in (44, 84):
        svg.add(circle(96, y, 2.2, fill='#2a3319'))
    # turret and gun
    svg.add(rect(c + 6 + 2, c - 4 + 3, 56, 8, 3, fill=SHADOW, op=0.35))
    svg.add(rect(c + 6, c - 4, 56, 8, 3, fill=svg.lin([(0, '#b0bb8c'), (1, '#3e4a26')]), stroke=INK, sw=2))
    svg.add(rect(c + 54, c - 6, 10, 12, 2, fill='#2f3a1d', stroke=INK, sw=2))
    svg.add(path(rounded_poly([(c - 22 + 3, c - 18 + 4), (c + 14 + 3, c - 18 + 4), (c + 24 + 3, c + 4), (c + 14 + 3, c + 18 + 4), (c - 22 + 3, c + 18 + 4)], 8), fill=SHADOW, op=0.35))
    tur = [(c - 22, c - 18), (c + 14, c - 18), (c + 24, c), (c + 14, c + 18), (c - 22, c + 18)]
    svg.add(path(rounded_poly(tur, 8), fill='#34421f', stroke=INK, sw=2.5, join='round'))
    svg.add(path(rounded_poly([(x * 0.85 + (c - 2) * 0.15, y * 0.8 + c * 0.2) for x, y in tur], 6),
                 fill=svg.lin([(0, '#b4c97c'), (1, '#63793b')], x1=0.2, y1=0, x2=0.7, y2=1)))
    svg.add(circle(c - 8, c - 6, 5, fill='#2a3319'))
    svg.add(circle(c - 8, c - 6, 3, fill='#7b8a5a'))
    svg.add(polygon(star_points(c - 6, c + 8, 5, 2), fill='#f2f0dc', op=0.8))
    return svg.save('demo/demo_vehicle.svg')


def demo_coin():
    svg = Svg(S, S, 'demo coin; pivot centre')
    coin_shape(svg, 62, 62, 54)
    return svg.save('demo/demo_coin.svg')


def demo_orb():
    svg = Svg(S, S, 'demo glowing orb (draw it additively for extra glow); pivot centre')
    c = 64
    svg.add(circle(c, c, 62, fill=svg.rad([(0, '#7ff0ff', 0.7), (0.45, '#3cc8ff', 0.3), (1, '#1a6cff', 0)])))
    svg.add(circle(c, c, 34, fill=svg.rad([(0, '#ffffff'), (0.35, '#b8f6ff'), (0.75, '#38b8f0'), (1, '#1e64c8')], cx=0.4, cy=0.38, r=0.68)))
    svg.add(circle(c, c, 34, stroke='#e0fcff', sw=2, op=0.6))
    for k in range(3):
        a = math.radians(k * 120 + 20)
        svg.add(ellipse(c, c, 46, 14, stroke='#b8f6ff', sw=2, op=0.35, extra=f' transform="rotate({f(math.degrees(a))} {c} {c})"'))
    svg.add(ellipse(c - 11, c - 13, 11, 7, fill='#ffffff', op=0.75, extra=f' transform="rotate(-35 {c - 11} {c - 13})"'))
    svg.add(polygon(star_points(c + 30, c - 30, 9, 2, 4, -90), fill='#ffffff', op=0.9))
    return svg.save('demo/demo_orb.svg')


def demo_arrow():
    svg = Svg(S, S, 'demo arrow pointing +x; pivot centre')
    shape = [(14, 50), (66, 50), (66, 26), (116, 64), (66, 102), (66, 78), (14, 78)]
    svg.add(path(rounded_poly([(x + 4, y + 6) for x, y in shape], 6), fill=SHADOW, op=0.4))
    svg.add(path(rounded_poly(shape, 6), fill='#0f3f22', stroke='#0f3f22', sw=8, join='round'))
    svg.add(path(rounded_poly(shape, 6), fill=svg.lin([(0, '#b6f57a'), (0.5, '#52c23a'), (1, '#23862a')])))
    svg.add(path(rounded_poly([(20, 55), (70, 55), (70, 38), (100, 60), (20, 60)], 3), fill='#ffffff', op=0.35))
    return svg.save('demo/demo_arrow.svg')


if __name__ == '__main__':
    print('\n'.join(fn() for fn in (demo_turret, demo_vehicle, demo_coin, demo_orb, demo_arrow)))
