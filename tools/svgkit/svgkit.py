"""The SVG kit every art generator shares: number format, colours, gradient stops, the file itself.

The three generators (tools/enemyart, tools/turretart, tools/uiart) draw in very different ways (a
3D sketcher, turned and lit turret models, flat UI pieces), but what they write is the same small
dialect: plain coordinates with at most two decimals, `#rrggbb` colours, gradients in <defs>, one
comment with the picture's title. Those pieces live here once, so every file the game loads is
written the same way. Only what SDL2_image's built-in rasteriser draws is ever emitted (see
assets/ART.md).

A generator reaches this module by putting tools/svgkit on its import path (see the top of
tools/uiart/lib.py, tools/enemyart/svgout.py, tools/turretart/draw.py).
"""
import math
import os

# The repository's assets/ folder: every generator writes relative to it.
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets'))
# The house ink: outlines, glyph shadows, drop shadows.
INK = '#0b1320'


def f(v):
    """A number as the files write it: at most two decimals, no trailing zeros, never "-0"."""
    s = f'{v:.2f}'.rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def pts(points, ox=0, oy=0):
    """A points attribute ("x,y x,y ..."), optionally offset."""
    return ' '.join(f'{f(x + ox)},{f(y + oy)}' for x, y in points)


# ---- colours ------------------------------------------------------------------------------------

def rgb(c):
    return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))


def hexc(t):
    return '#' + ''.join(f'{max(0, min(255, round(v))):02x}' for v in t)


def mix(c1, c2, t):
    """c1 at t = 0, c2 at t = 1, linear in sRGB."""
    a, b = rgb(c1), rgb(c2)
    return hexc([a[i] + (b[i] - a[i]) * t for i in range(3)])


# ---- geometry -----------------------------------------------------------------------------------

def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    """The corners of an n-pointed star, the first point at rot degrees (screen axes)."""
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180 * i / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


# ---- the file -----------------------------------------------------------------------------------

def stops(stop_list):
    """<stop> elements of a gradient: (offset 0..1, colour[, opacity])."""
    out = ''
    for s in stop_list:
        off, col = s[0], s[1]
        op = s[2] if len(s) > 2 else 1
        out += f'<stop offset="{f(off * 100)}%" stop-color="{col}"'
        out += f' stop-opacity="{f(op)}"/>' if op != 1 else '/>'
    return out


def document(w, h, body, defs=(), title=None, extra='', xlink=False):
    """The text of one file: the <svg> element (extra: further attributes, each with a leading
    space), the title as a comment, the gradients in <defs>, the body, one element a line."""
    ns = ' xmlns:xlink="http://www.w3.org/1999/xlink"' if xlink else ''
    out = [f'<svg xmlns="http://www.w3.org/2000/svg"{ns} width="{w}" height="{h}" '
           f'viewBox="0 0 {w} {h}"{extra}>']
    if title:
        out.append(f'<!-- {title} -->')
    if defs:
        out.append('<defs>')
        out += ['  ' + d for d in defs]
        out.append('</defs>')
    out += body
    out.append('</svg>')
    return '\n'.join(out) + '\n'


def write(rel, text):
    """Writes text to assets/<rel>, making its folder; returns the full path."""
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as fh:
        fh.write(text)
    return path
