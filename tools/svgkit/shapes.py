"""Shapes in pixel space, laid out when they are written: the kit's second layer.

Everything the enemy art (and the HUD pieces of tools/uiart/hudpieces.py) draws ends up as one of a handful of shapes (ellipse, polygon, stroked
line, multi-polygon path) kept in model pixels around the sprite's pivot. A sprite is laid out only
when it is written: the shapes are offset so the pivot lands where the canvas wants it. Gradients in
user space travel with their shape, so they are offset the same way.

Only what SDL2_image's built-in rasteriser draws is emitted: no text, filters, masks, clip paths,
CSS or <use>; bounding-box gradient coordinates are written as percentages.
"""
import math

from svgkit import ROOT, INK, f, pts, rgb, hexc, mix, star_points, stops, document, write  # noqa: F401


# ---- gradients ----------------------------------------------------------------------------------

class Grad:
    """A gradient. user=True: coordinates are model pixels (offset with the shape)."""

    def __init__(self, kind, stops, user=True, **coords):
        self.kind, self.stops, self.user, self.coords = kind, stops, user, coords

    def defn(self, gid, ox, oy):
        st = stops(self.stops)
        c = self.coords
        if self.kind == 'lin':
            if self.user:
                a = (f'gradientUnits="userSpaceOnUse" x1="{f(c["x1"] + ox)}" y1="{f(c["y1"] + oy)}" '
                     f'x2="{f(c["x2"] + ox)}" y2="{f(c["y2"] + oy)}"')
            else:
                a = ' '.join(f'{k}="{f(c[k] * 100)}%"' for k in ('x1', 'y1', 'x2', 'y2'))
            return f'<linearGradient id="{gid}" {a}>{st}</linearGradient>'
        if self.user:
            a = f'gradientUnits="userSpaceOnUse" cx="{f(c["cx"] + ox)}" cy="{f(c["cy"] + oy)}" r="{f(c["r"])}"'
        else:
            a = ' '.join(f'{k}="{f(c[k] * 100)}%"' for k in ('cx', 'cy', 'r'))
        return f'<radialGradient id="{gid}" {a}>{st}</radialGradient>'


def lin(stops, x1, y1, x2, y2):
    return Grad('lin', stops, True, x1=x1, y1=y1, x2=x2, y2=y2)


def rad(stops, cx, cy, r):
    return Grad('rad', stops, True, cx=cx, cy=cy, r=r)


def lin_box(stops, x1=0, y1=0, x2=0, y2=1):
    return Grad('lin', stops, False, x1=x1, y1=y1, x2=x2, y2=y2)


def rad_box(stops, cx=0.5, cy=0.5, r=0.5):
    return Grad('rad', stops, False, cx=cx, cy=cy, r=r)


# ---- shapes -------------------------------------------------------------------------------------

class Shape:
    """kind: 'ellipse' (cx, cy, rx, ry, angle°), 'poly' [(x, y)...], 'polyline' [(x, y)...],
    'polys' [[(x, y)...], ...] (one path, nonzero fill: a union drawn with one coverage),
    'path' raw path data with its bounds given."""

    def __init__(self, kind, geo, fill=None, stroke=None, sw=0, op=None, cap='round', join='round', bounds=None):
        self.kind, self.geo = kind, geo
        self.fill, self.stroke, self.sw, self.op = fill, stroke, sw, op
        self.cap, self.join = cap, join
        self._bounds = bounds

    def points(self):
        g = self.geo
        if self.kind == 'ellipse':
            cx, cy, rx, ry, ang = g
            a = math.radians(ang)
            hx = math.sqrt((rx * math.cos(a)) ** 2 + (ry * math.sin(a)) ** 2)
            hy = math.sqrt((rx * math.sin(a)) ** 2 + (ry * math.cos(a)) ** 2)
            return [(cx - hx, cy - hy), (cx + hx, cy + hy)]
        if self.kind in ('poly', 'polyline'):
            return g
        if self.kind == 'polys':
            return [p for poly in g for p in poly]
        if self.kind == 'rect':
            x, y, w, h, _ = g
            return [(x, y), (x + w, y + h)]
        return self._bounds

    def bounds(self):
        p = self.points()
        pad = (self.sw or 0) / 2 if self.stroke else 0
        return (min(x for x, _ in p) - pad, min(y for _, y in p) - pad,
                max(x for x, _ in p) + pad, max(y for _, y in p) + pad)

    def emit(self, w):
        """SVG text at the writer's offset."""
        ox, oy = w.ox, w.oy
        # a raw path is moved by a transform, which moves its user-space gradients with it
        gx, gy = (0, 0) if self.kind == 'path' else (ox, oy)
        a = ''
        fill = self.fill
        a += f' fill="{w.paint(fill, gx, gy)}"' if fill is not None else ' fill="none"'
        if self.stroke is not None and self.sw > 0:
            a += f' stroke="{w.paint(self.stroke, gx, gy)}" stroke-width="{f(self.sw)}"'
            if self.kind in ('polyline',) or self.kind == 'path':
                a += f' stroke-linecap="{self.cap}"'
            a += f' stroke-linejoin="{self.join}"'
        if self.op is not None and self.op < 1:
            a += f' opacity="{f(self.op)}"'
        g = self.geo
        if self.kind == 'ellipse':
            cx, cy, rx, ry, ang = g
            cx, cy = cx + ox, cy + oy
            if abs(rx - ry) < 0.05:
                return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f((rx + ry) / 2)}"{a}/>'
            t = f' transform="rotate({f(ang)} {f(cx)} {f(cy)})"' if abs(ang) > 0.05 else ''
            return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"{t}{a}/>'
        if self.kind == 'rect':
            x, y, w, h, rx = g
            r = f' rx="{f(rx)}"' if rx else ''
            return f'<rect x="{f(x + ox)}" y="{f(y + oy)}" width="{f(w)}" height="{f(h)}"{r}{a}/>'
        if self.kind == 'poly':
            return f'<polygon points="{pts(g, ox, oy)}"{a}/>'
        if self.kind == 'polyline':
            if len(g) == 2:
                (x1, y1), (x2, y2) = g
                return (f'<line x1="{f(x1 + ox)}" y1="{f(y1 + oy)}" x2="{f(x2 + ox)}" y2="{f(y2 + oy)}"'
                        f'{a} stroke-linecap="{self.cap}"/>')
            return f'<polyline points="{pts(g, ox, oy)}"{a} stroke-linecap="{self.cap}"/>'
        if self.kind == 'polys':
            d = ' '.join('M' + ' L'.join(f'{f(x + ox)} {f(y + oy)}' for x, y in poly) + ' Z' for poly in g)
            return f'<path d="{d}"{a}/>'
        return f'<path transform="translate({f(ox)} {f(oy)})" d="{g}"{a}/>'


def ellipse(cx, cy, rx, ry, ang=0, **k):
    return Shape('ellipse', (cx, cy, rx, ry, ang), **k)


def rect(x, y, w, h, rx=0, **k):
    return Shape('rect', (x, y, w, h, rx), **k)


def circle(cx, cy, r, **k):
    return Shape('ellipse', (cx, cy, r, r, 0), **k)


def poly(p, **k):
    return Shape('poly', list(p), **k)


def seg(p, **k):
    return Shape('polyline', list(p), **k)


def polys(ps, **k):
    return Shape('polys', [list(p) for p in ps], **k)


def raw(d, bounds, **k):
    """Raw path data in model pixels; bounds as [(x0, y0), (x1, y1)]."""
    return Shape('path', d, bounds=bounds, **k)


# ---- geometry helpers ---------------------------------------------------------------------------

def hull(points):
    """Convex hull, counter-clockwise on screen (y down: clockwise in maths terms, consistently)."""
    p = sorted(set((round(x, 3), round(y, 3)) for x, y in points))
    if len(p) <= 2:
        return p

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lo, hi = [], []
    for q in p:
        while len(lo) >= 2 and cross(lo[-2], lo[-1], q) <= 0:
            lo.pop()
        lo.append(q)
    for q in reversed(p):
        while len(hi) >= 2 and cross(hi[-2], hi[-1], q) <= 0:
            hi.pop()
        hi.append(q)
    return lo[:-1] + hi[:-1]


def orient(p):
    """The same winding for every polygon, so a union path with the nonzero rule has no holes."""
    a = sum(p[i][0] * p[(i + 1) % len(p)][1] - p[(i + 1) % len(p)][0] * p[i][1] for i in range(len(p)))
    return list(p) if a >= 0 else list(reversed(p))


def ellipse_poly(cx, cy, rx, ry, ang=0, n=28):
    a = math.radians(ang)
    ca, sa = math.cos(a), math.sin(a)
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x, y = rx * math.cos(t), ry * math.sin(t)
        out.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return orient(out)


def rounded(p, r):
    """Polygon corners cut by quadratic-looking bevels (sampled), r px; keeps the winding."""
    n = len(p)
    out = []
    for i in range(n):
        a, b, c = p[i - 1], p[i], p[(i + 1) % n]
        v1 = (a[0] - b[0], a[1] - b[1])
        v2 = (c[0] - b[0], c[1] - b[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        if l1 < 1e-6 or l2 < 1e-6:
            continue
        rr = min(r, l1 * 0.45, l2 * 0.45)
        s = (b[0] + v1[0] / l1 * rr, b[1] + v1[1] / l1 * rr)
        e = (b[0] + v2[0] / l2 * rr, b[1] + v2[1] / l2 * rr)
        for k in range(4):
            t = k / 3
            x = (1 - t) ** 2 * s[0] + 2 * (1 - t) * t * b[0] + t * t * e[0]
            y = (1 - t) ** 2 * s[1] + 2 * (1 - t) * t * b[1] + t * t * e[1]
            out.append((x, y))
    return out


# ---- files --------------------------------------------------------------------------------------

class Writer:
    """Lays shapes out on a canvas and writes the file."""

    def __init__(self, w, h, ox, oy, title, pivot=None):
        self.w, self.h, self.ox, self.oy = w, h, ox, oy
        self.title, self.pivot = title, pivot
        self.defs = []

    def paint(self, p, ox, oy):
        if isinstance(p, Grad):
            gid = f'g{len(self.defs) + 1}'
            self.defs.append(p.defn(gid, ox, oy))
            return f'url(#{gid})'
        return p

    def text(self, shapes):
        body = [s.emit(self) if isinstance(s, Shape) else s for s in shapes]
        piv = f' data-pivot="{f(self.pivot[0])} {f(self.pivot[1])}"' if self.pivot else ''
        return document(self.w, self.h, body, self.defs, self.title, piv)


def union_bounds(shapes):
    b = [s.bounds() for s in shapes if isinstance(s, Shape)]
    if not b:
        return (0, 0, 0, 0)
    return (min(x[0] for x in b), min(x[1] for x in b), max(x[2] for x in b), max(x[3] for x in b))


def save(rel, w, h, shapes, title, ox=0, oy=0, pivot=None):
    wr = Writer(w, h, ox, oy, title, pivot)
    return write(rel, wr.text(shapes))
