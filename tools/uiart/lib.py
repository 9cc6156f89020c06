"""The UI art's SVG writer: flat shapes as element strings, an Svg that collects them with its
gradients. The number format, colours and the file itself come from the shared kit
(tools/svgkit); every module here does `from lib import *` and gets both."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'svgkit'))
from svgkit import ROOT, INK, f, pts, rgb, hexc, mix, star_points, stops, document, write  # noqa: E402,F401


class Svg:
    def __init__(self, w, h, title=None):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0
        self.title = title

    def _id(self, prefix):
        self.n += 1
        return f'{prefix}{self.n}'

    @staticmethod
    def _stops(stop_list):
        return stops(stop_list)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """Linear gradient. Bounding-box coordinates are fractions (written as %), user ones pixels."""
        gid = self._id('l')
        if user:
            a = (f'gradientUnits="userSpaceOnUse" x1="{f(x1)}" y1="{f(y1)}" '
                 f'x2="{f(x2)}" y2="{f(y2)}"')
        else:
            a = (f'x1="{f(x1 * 100)}%" y1="{f(y1 * 100)}%" x2="{f(x2 * 100)}%" y2="{f(y2 * 100)}%"')
        self.defs.append(f'<linearGradient id="{gid}" {a}>{self._stops(stops)}</linearGradient>')
        return f'url(#{gid})'

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, user=False, transform=None):
        gid = self._id('r')
        if user:
            a = f'gradientUnits="userSpaceOnUse" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"'
        else:
            a = f'cx="{f(cx * 100)}%" cy="{f(cy * 100)}%" r="{f(r * 100)}%"'
        if transform:
            a += f' gradientTransform="{transform}"'
        self.defs.append(f'<radialGradient id="{gid}" {a}>{self._stops(stops)}</radialGradient>')
        return f'url(#{gid})'

    def add(self, s):
        self.body.append(s)

    def comment(self, text):
        self.body.append(f'<!-- {text} -->')

    def open(self, transform=None, opacity=None):
        a = ''
        if transform:
            a += f' transform="{transform}"'
        if opacity is not None:
            a += f' opacity="{f(opacity)}"'
        self.body.append(f'<g{a}>')

    def close(self):
        self.body.append('</g>')

    def text(self):
        return document(self.w, self.h, self.body, self.defs, self.title)

    def save(self, rel):
        return write(rel, self.text())


def attrs(fill=None, stroke=None, sw=None, op=None, fop=None, sop=None, join=None, cap=None, extra=''):
    a = ''
    a += f' fill="{fill}"' if fill is not None else ' fill="none"'
    if stroke is not None:
        a += f' stroke="{stroke}"'
    if sw is not None:
        a += f' stroke-width="{f(sw)}"'
    if join:
        a += f' stroke-linejoin="{join}"'
    if cap:
        a += f' stroke-linecap="{cap}"'
    if op is not None:
        a += f' opacity="{f(op)}"'
    if fop is not None:
        a += f' fill-opacity="{f(fop)}"'
    if sop is not None:
        a += f' stroke-opacity="{f(sop)}"'
    return a + extra


def rect(x, y, w, h, rx=0, **k):
    r = f' rx="{f(rx)}"' if rx else ''
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r}{attrs(**k)}/>'


def circle(cx, cy, r, **k):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{attrs(**k)}/>'


def ellipse(cx, cy, rx, ry, **k):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"{attrs(**k)}/>'


def polygon(points, **k):
    return f'<polygon points="{pts(points)}"{attrs(**k)}/>'


def polyline(points, **k):
    return f'<polyline points="{pts(points)}"{attrs(**k)}/>'


def line(x1, y1, x2, y2, **k):
    return f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}"{attrs(**k)}/>'


def path(d, **k):
    return f'<path d="{d}"{attrs(**k)}/>'


def blob(cx, cy, r, n, jitter, rng, squash=1.0, rot=0.0):
    """Closed smooth irregular blob as a path (quadratic curves through midpoints)."""
    p = []
    for i in range(n):
        a = rot + 2 * math.pi * i / n
        rr = r * (1 + rng.uniform(-jitter, jitter))
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * squash))
    return smooth_closed(p)


def smooth_closed(p):
    n = len(p)
    mids = [((p[i][0] + p[(i + 1) % n][0]) / 2, (p[i][1] + p[(i + 1) % n][1]) / 2) for i in range(n)]
    d = f'M{f(mids[-1][0])} {f(mids[-1][1])}'
    for i in range(n):
        d += f' Q{f(p[i][0])} {f(p[i][1])} {f(mids[i][0])} {f(mids[i][1])}'
    return d + ' Z'


def rounded_poly(p, r):
    """Closed polygon with every corner rounded by r (clamped to half the shorter edge)."""
    n = len(p)
    d = ''
    for i in range(n):
        a, b, c = p[i - 1], p[i], p[(i + 1) % n]
        v1 = (a[0] - b[0], a[1] - b[1])
        v2 = (c[0] - b[0], c[1] - b[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        rr = min(r, l1 / 2, l2 / 2)
        s = (b[0] + v1[0] / l1 * rr, b[1] + v1[1] / l1 * rr)
        e = (b[0] + v2[0] / l2 * rr, b[1] + v2[1] / l2 * rr)
        d += ('M' if i == 0 else ' L') + f'{f(s[0])} {f(s[1])} Q{f(b[0])} {f(b[1])} {f(e[0])} {f(e[1])}'
    return d + ' Z'



def circles_path(circles):
    """Union of circles as one path (nonzero fill): one coverage, so opacity never doubles up."""
    d = ''
    for cx, cy, r in circles:
        d += (f'M{f(cx - r)} {f(cy)} A{f(r)} {f(r)} 0 1 1 {f(cx + r)} {f(cy)} '
              f'A{f(r)} {f(r)} 0 1 1 {f(cx - r)} {f(cy)} Z ')
    return d.strip()


def shift_circles(circles, dx, dy, dr=0.0):
    return [(x + dx, y + dy, r + dr) for x, y, r in circles]
