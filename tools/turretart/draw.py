"""The turret art's small drawing kit: shapes in model pixels that can be turned, lit and written.

A turret head is drawn once, in its own frame: x forward along the barrels, y to the left (world
axes, y up), in native pixels around the turning axis. `Model.emit(svg, angle, cx, cy)` turns every
point of it by the angle and writes plain coordinates, so nothing in the file relies on a transform
and every gradient is worked out after the turn, in the picture's own space. That is what keeps the
light on the top-left for all sixteen angles: a barrel pointing up is lit on its left side, a barrel
pointing right on its top side, and the drop shadow always falls down-right.

Paints:
  '#rrggbb'        flat colour
  Cyl(colour)      a cylinder lying along the shape's local axis (barrels, tanks, rails): shaded
                   across its width by the angle between its side and the light
  Top(colour)      a flat face seen from above: a soft gradient along the light direction
  Dome(colour)     a sphere or lens: radial gradient with its bright spot towards the light
  Glow(colour)     self-lit: bright core fading to transparent (lights, coils, plasma)

Only what SDL2_image's built-in rasteriser draws is emitted (see assets/ART.md): paths, circles,
fill and stroke, opacity, gradients in <defs> in user space, groups. No text, filters, masks, clip
paths, CSS or <use>.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'svgkit'))
from svgkit import ROOT, INK, f, rgb, hexc, mix, stops, document, write  # noqa: E402,F401

# towards the light, in world axes (y up): the house light comes from the top-left, about 50 degrees
# above the ground
LIGHT = (-0.62, 0.62, 0.48)
# the drop shadow of a head standing about 12 px above its base (screen px, y down)
HEAD_SHADOW = (3.0, 4.5)
GROUND_SHADOW = (4.0, 6.0)


# ---- colours ------------------------------------------------------------------------------------

def lit(c, k):
    """Colour c under light k: 1 is the colour itself, 0 its deep shadow (towards blue-grey ink),
    above 1 towards white (a highlight)."""
    if k >= 1:
        return mix(c, '#ffffff', min(1.0, (k - 1) * 0.9))
    return mix(mix(c, '#141a28', 0.62), c, max(0.0, k))


# ---- paints -------------------------------------------------------------------------------------

class Cyl:
    """A cylinder along the local x axis of its shape (axis= turns it, in degrees)."""

    def __init__(self, colour, axis=0.0, shine=1.0):
        self.colour, self.axis, self.shine = colour, axis, shine


class Top:
    def __init__(self, colour, contrast=1.0):
        self.colour, self.contrast = colour, contrast


class Dome:
    def __init__(self, colour, shine=1.0):
        self.colour, self.shine = colour, shine


class Glow:
    """stops: [(offset 0..1, colour, opacity)], centre at the shape's centre unless given (local)."""

    def __init__(self, stops, centre=None, radius=None):
        self.stops, self.centre, self.radius = stops, centre, radius


# ---- the file -----------------------------------------------------------------------------------

class Svg:
    def __init__(self, w, h, title=None, pivot=None, ppu=None):
        self.w, self.h, self.title, self.pivot, self.ppu = w, h, title, pivot, ppu
        self.defs, self.body = [], []

    def linear(self, stop_list, x1, y1, x2, y2):
        gid = f'g{len(self.defs) + 1}'
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" y1="{f(y1)}" '
                         f'x2="{f(x2)}" y2="{f(y2)}">{stops(stop_list)}</linearGradient>')
        return f'url(#{gid})'

    def radial(self, stop_list, cx, cy, r):
        gid = f'g{len(self.defs) + 1}'
        self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" cy="{f(cy)}" '
                         f'r="{f(r)}">{stops(stop_list)}</radialGradient>')
        return f'url(#{gid})'

    def add(self, s):
        self.body.append(s)

    def comment(self, text):
        self.body.append(f'<!-- {text} -->')

    def text(self):
        extra = ''
        if self.pivot is not None:
            extra += f' data-pivot="{f(self.pivot[0])} {f(self.pivot[1])}"'
        if self.ppu is not None:
            extra += f' data-ppu="{f(self.ppu)}"'
        return document(self.w, self.h, self.body, self.defs, self.title, extra, xlink=True)

    def save(self, rel):
        write(rel, self.text())
        return rel


# ---- geometry -----------------------------------------------------------------------------------

def rot(p, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (p[0] * c - p[1] * s, p[0] * s + p[1] * c)


def box(x0, y0, x1, y1):
    """Corners of an axis box, counter-clockwise in world axes."""
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def ngon(cx, cy, r, n, start=0.0, ry=None):
    ry = r if ry is None else ry
    return [(cx + r * math.cos(math.radians(start + 360 * i / n)),
             cy + ry * math.sin(math.radians(start + 360 * i / n))) for i in range(n)]


def inset(poly, d):
    """A convex polygon moved inwards by d along each edge normal (corners recomputed)."""
    n = len(poly)
    area = sum(poly[i][0] * poly[(i + 1) % n][1] - poly[(i + 1) % n][0] * poly[i][1] for i in range(n))
    sgn = 1 if area > 0 else -1
    lines = []
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        ex, ey = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(ex, ey) or 1
        nx, ny = -ey / ln * sgn, ex / ln * sgn     # inward normal
        lines.append(((a[0] + nx * d, a[1] + ny * d), (ex, ey)))
    out = []
    for i in range(n):
        (p1, d1), (p2, d2) = lines[i - 1], lines[i]
        den = d1[0] * d2[1] - d1[1] * d2[0]
        if abs(den) < 1e-9:
            out.append(p2)
            continue
        t = ((p2[0] - p1[0]) * d2[1] - (p2[1] - p1[1]) * d2[0]) / den
        out.append((p1[0] + d1[0] * t, p1[1] + d1[1] * t))
    return out


def rounded_path(poly, r):
    """Segments of a polygon with its corners rounded by quadratic curves of about r px."""
    n = len(poly)
    if r <= 0:
        return [('M', poly[0])] + [('L', p) for p in poly[1:]] + [('Z',)]
    segs = []
    for i in range(n):
        a, b, c = poly[i - 1], poly[i], poly[(i + 1) % n]
        v1 = (a[0] - b[0], a[1] - b[1])
        v2 = (c[0] - b[0], c[1] - b[1])
        l1, l2 = math.hypot(*v1) or 1, math.hypot(*v2) or 1
        rr = min(r, l1 * 0.49, l2 * 0.49)
        s = (b[0] + v1[0] / l1 * rr, b[1] + v1[1] / l1 * rr)
        e = (b[0] + v2[0] / l2 * rr, b[1] + v2[1] / l2 * rr)
        segs.append(('M' if i == 0 else 'L', s))
        segs.append(('Q', b, e))
    segs.append(('Z',))
    return segs


def circle_path(cx, cy, r, n=24):
    return [('M', (cx + r, cy))] + [('L', (cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)))
                                   for i in range(1, n)] + [('Z',)]


def seg_points(segs):
    out = []
    for s in segs:
        out += list(s[1:])
    return out


def path_d(segs, tf):
    d = []
    for s in segs:
        if s[0] == 'Z':
            d.append('Z')
            continue
        pts = [tf(p) for p in s[1:]]
        d.append(s[0] + ' '.join(f'{f(x)} {f(y)}' for x, y in pts))
    return ' '.join(d)


# ---- shapes in a model's own frame -------------------------------------------------------------

class Shape:
    """kind 'path' (segments), 'circle' (centre, r), 'line' (points, open)."""

    def __init__(self, kind, geo, fill=None, stroke=None, sw=0.0, op=None, cap='round', join='round',
                 cast=True):
        self.kind, self.geo = kind, geo
        self.fill, self.stroke, self.sw, self.op = fill, stroke, sw, op
        self.cap, self.join, self.cast = cap, join, cast

    def local_points(self):
        if self.kind == 'circle':
            (cx, cy), r = self.geo
            return [(cx + r * math.cos(2 * math.pi * i / 16), cy + r * math.sin(2 * math.pi * i / 16)) for i in range(16)]
        if self.kind == 'line':
            return list(self.geo)
        return seg_points(self.geo)

    def outline(self):
        """The silhouette as segments (for shadows)."""
        if self.kind == 'circle':
            (cx, cy), r = self.geo
            return circle_path(cx, cy, r + self.sw / 2)
        if self.kind == 'line':
            # a stroked line: its hull as a thin box
            p = self.geo
            w = self.sw / 2
            out = []
            for a, b in zip(p, p[1:]):
                dx, dy = b[0] - a[0], b[1] - a[1]
                ln = math.hypot(dx, dy) or 1
                nx, ny = -dy / ln * w, dx / ln * w
                out += [('M', (a[0] + nx, a[1] + ny)), ('L', (b[0] + nx, b[1] + ny)), ('L', (b[0] - nx, b[1] - ny)),
                        ('L', (a[0] - nx, a[1] - ny)), ('Z',)]
            return out
        return self.geo


def path(poly, r=0.0, **k):
    return Shape('path', rounded_path(list(poly), r), **k)


def rbox(x0, y0, x1, y1, r=0.0, **k):
    return path(box(x0, y0, x1, y1), r, **k)


def circle(cx, cy, r, **k):
    return Shape('circle', ((cx, cy), r), **k)


def line(points, **k):
    k.setdefault('cast', False)
    return Shape('line', list(points), **k)


class Model:
    """Shapes in draw order, in one local frame. `shadow` shapes are drawn as one soft silhouette
    first (the drop shadow onto whatever is below)."""

    def __init__(self):
        self.shapes = []

    def add(self, *shapes):
        for s in shapes:
            if isinstance(s, (list, tuple)):
                self.add(*s)
            elif s is not None:
                self.shapes.append(s)
        return self

    def emit(self, svg, angle, cx, cy, shadow=HEAD_SHADOW, shadow_op=0.34, scale=1.0):
        def tf(p):
            x, y = rot(p, angle)
            return (cx + x * scale, cy - y * scale)

        if shadow is not None:
            segs = []
            for s in self.shapes:
                if s.cast:
                    segs += s.outline()
            if segs:
                d = path_d(segs, lambda p: (tf(p)[0] + shadow[0] * scale, tf(p)[1] + shadow[1] * scale))
                svg.add(f'<path d="{d}" fill="{INK}" opacity="{f(shadow_op)}"/>')
        for s in self.shapes:
            svg.add(emit_shape(svg, s, tf, angle, scale))


def _light_screen():
    return (LIGHT[0], -LIGHT[1])


def paint(svg, p, pts_screen, angle, tf=None, scale=1.0):
    """The fill or stroke attribute value for paint p on a shape whose picture points are pts."""
    if p is None or isinstance(p, str):
        return p
    xs = [q[0] for q in pts_screen]
    ys = [q[1] for q in pts_screen]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    if isinstance(p, Cyl):
        # across the cylinder: side normal n in the ground plane, from -1 to +1 of the half width
        a = math.radians(angle + p.axis)
        ax, ay = math.cos(a), math.sin(a)            # axis, world
        nx, ny = -ay, ax                             # side normal, world
        # half width of the shape across the axis, in picture px
        sxs = [(q[0] - mx) * nx + (-(q[1] - my)) * ny for q in pts_screen]
        hw = max(abs(min(sxs)), abs(max(sxs)), 0.5)
        stops = []
        for i in range(7):
            s = -1 + 2 * i / 6
            nz = math.sqrt(max(0.0, 1 - s * s))
            lam = s * (nx * LIGHT[0] + ny * LIGHT[1]) + nz * LIGHT[2]
            k = 0.5 + 0.8 * max(0.0, lam)
            if i in (0, 6):
                k *= 0.85
            stops.append(((s + 1) / 2, lit(p.colour, k if k < 1 else 1 + (k - 1) * p.shine)))
        # from -n side to +n side, in picture px (y down)
        return svg.linear(stops, mx - nx * hw, my + ny * hw, mx + nx * hw, my - ny * hw)
    if isinstance(p, Top):
        lx, ly = _light_screen()
        r = max(x1 - x0, y1 - y0) / 2
        c = p.contrast
        return svg.linear([(0, lit(p.colour, 1 + 0.22 * c)), (0.55, p.colour), (1, lit(p.colour, 1 - 0.3 * c))],
                          mx + lx * r, my + ly * r, mx - lx * r, my - ly * r)
    if isinstance(p, Dome):
        lx, ly = _light_screen()
        r = max(x1 - x0, y1 - y0) / 2
        return svg.radial([(0, lit(p.colour, 1 + 0.75 * p.shine)), (0.3, lit(p.colour, 1.05)), (0.75, p.colour),
                           (1, lit(p.colour, 0.5))],
                          mx + lx * r * 0.42, my + ly * r * 0.42, r * 1.4)
    if isinstance(p, Glow):
        if p.centre is not None and tf is not None:
            gx, gy = tf(p.centre)
        else:
            gx, gy = mx, my
        r = (p.radius * scale) if p.radius else max(x1 - x0, y1 - y0) / 2
        return svg.radial(p.stops, gx, gy, r)
    raise TypeError(p)


def emit_shape(svg, s, tf, angle=0.0, scale=1.0):
    lp = s.local_points()
    sp = [tf(q) for q in lp]
    a = ''
    a += f' fill="{paint(svg, s.fill, sp, angle, tf=tf, scale=scale)}"' if s.fill is not None else ' fill="none"'
    if s.stroke is not None and s.sw > 0:
        a += f' stroke="{paint(svg, s.stroke, sp, angle, tf=tf, scale=scale)}" stroke-width="{f(s.sw * scale)}"'
        a += f' stroke-linejoin="{s.join}"'
        if s.kind == 'line':
            a += f' stroke-linecap="{s.cap}"'
    if s.op is not None and s.op < 1:
        a += f' opacity="{f(s.op)}"'
    if s.kind == 'circle':
        (cx, cy), r = s.geo
        x, y = tf((cx, cy))
        return f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r * scale)}"{a}/>'
    if s.kind == 'line':
        pts = ' '.join(f'{f(x)},{f(y)}' for x, y in sp)
        if len(sp) == 2:
            (x1, y1), (x2, y2) = sp
            return f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}"{a}/>'
        return f'<polyline points="{pts}"{a}/>'
    return f'<path d="{path_d(s.geo, tf)}"{a}/>'


def emit_flat(svg, shapes, ox=0.0, oy=0.0, scale=1.0):
    """Shapes given in picture axes (y down) at an offset: for pictures that never turn."""
    for s in shapes:
        svg.add(emit_shape(svg, s, lambda p: (ox + p[0] * scale, oy + p[1] * scale), 0.0, scale))


def blob_path(cx, cy, r, n, jitter, rng, squash=1.0, spin=0.0):
    """A closed lumpy outline (quadratic curves through the midpoints of n jittered points)."""
    p = []
    for i in range(n):
        a = spin + 2 * math.pi * i / n
        rr = r * (1 + rng.uniform(-jitter, jitter))
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * squash))
    mids = [((p[i][0] + p[(i + 1) % n][0]) / 2, (p[i][1] + p[(i + 1) % n][1]) / 2) for i in range(n)]
    segs = [('M', mids[-1])]
    for i in range(n):
        segs.append(('Q', p[i], mids[i]))
    segs.append(('Z',))
    return segs


def star(cx, cy, r_out, r_in, n, start=-90.0):
    return [(cx + (r_out if i % 2 == 0 else r_in) * math.cos(math.radians(start + 180 * i / n)),
             cy + (r_out if i % 2 == 0 else r_in) * math.sin(math.radians(start + 180 * i / n))) for i in range(2 * n)]
