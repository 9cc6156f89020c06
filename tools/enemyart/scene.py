"""A very small 3D sketcher for sprites: solids in world units in, flat-shaded 2D shapes out.

Every enemy is built once as a model of simple solids (ellipsoids, capsules, prisms, cylinders)
in its own frame: x to its right, y forward, z up, the origin on the ground under its middle. The
model is turned to each of the four facings and seen by one fixed camera, so all 28 types share
the same view, light and proportions, and the four facings of one type are the same object.

Camera: orthographic, looking north and down at ELEVATION degrees above the ground; screen x is
world x, screen y runs down the screen. 128 px = one world unit. Light comes from the top-left of
the screen and from above (the house light). Parts are sorted back to front by the depth of their
centre plus an optional bias (painter's algorithm); the solids are convex, so within a part the
visible faces never overlap.
"""
import math

from svgout import INK, ellipse, poly, seg, polys, hull, orient, ellipse_poly, shade, rounded, lin, rad

PX = 128.0
ELEVATION = 45.0
_SE = math.sin(math.radians(ELEVATION))
_CE = math.cos(math.radians(ELEVATION))
VIEW = (0.0, -_CE, _SE)          # towards the camera


def norm(v):
    l = math.sqrt(sum(c * c for c in v)) or 1.0
    return tuple(c / l for c in v)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


LIGHT = norm((-0.55, 0.45, 0.95))        # direction towards the light
SHADOW_LIGHT = norm((-0.16, 0.2, 1.0))   # steeper for cast shadows: a blob that leans down-right


def project(p):
    return (p[0] * PX, -(p[1] * _SE + p[2] * _CE) * PX)


def depth(p):
    """Larger is farther from the camera."""
    return p[1] * _CE - p[2] * _SE


def screen_dir(v):
    """A world direction as seen on screen (not normalised)."""
    return (v[0], -(v[1] * _SE + v[2] * _CE))


def light_factor(n):
    d = dot(norm(n), LIGHT)
    return 0.66 + 0.42 * d if d > 0 else 0.66 + 0.12 * d


def lit(color, n):
    return shade(color, light_factor(n))


_LS = screen_dir(LIGHT)
_LSN = (_LS[0] / math.hypot(*_LS), _LS[1] / math.hypot(*_LS))   # screen direction towards the light


# ---- matrices -----------------------------------------------------------------------------------

def rot_z(deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return ((c, -s, 0), (s, c, 0), (0, 0, 1))


def rot_x(deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return ((1, 0, 0), (0, c, -s), (0, s, c))


def rot_y(deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return ((c, 0, s), (0, 1, 0), (-s, 0, c))


IDENT = ((1, 0, 0), (0, 1, 0), (0, 0, 1))


def mat_mul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def mat_vec(m, v):
    return tuple(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] for i in range(3))


class Xf:
    """p_world = R p + t."""

    def __init__(self, r=IDENT, t=(0, 0, 0)):
        self.r, self.t = r, t

    def __call__(self, p):
        return add(mat_vec(self.r, p), self.t)

    def vec(self, v):
        return mat_vec(self.r, v)

    def then(self, other):
        """other after self."""
        return Xf(mat_mul(other.r, self.r), other(self.t))

    @staticmethod
    def about(r, pivot):
        """Rotation r about a pivot point."""
        return Xf(r, sub(pivot, mat_vec(r, pivot)))


FACINGS = {'top': 0.0, 'left': 90.0, 'bottom': 180.0, 'right': -90.0}


# ---- the model ----------------------------------------------------------------------------------

class Part:
    def __init__(self, key, shapes, shadow=None):
        self.key, self.shapes, self.shadow = key, shapes, shadow or []


class Model:
    """Collects parts for one picture. xf maps the model frame to the world."""

    def __init__(self, xf, ow=1.6, k=1.0):
        self.xf = xf          # model frame to world; may carry the uniform scale k
        self.k = k            # radii and lengths given as numbers are multiplied by it
        self.ow = ow          # outline width, px
        self.parts = []
        self.order = 0

    def _key(self, c, bias):
        # bias > 0 draws the part nearer the camera (later) than its centre alone would
        self.order += 1
        return (depth(c) - bias, self.order)

    def push(self, c_world, shapes, bias=0.0, shadow=None, pts=None):
        part = Part(self._key(c_world, bias), shapes, shadow)
        pts = pts or [c_world]
        part.lo = tuple(min(p[i] for p in pts) for i in range(3))
        part.hi = tuple(max(p[i] for p in pts) for i in range(3))
        self.parts.append(part)

    # -- solids --

    def ellipsoid(self, c, radii, color, r=IDENT, bias=0.0, outline=True, gloss=1.0, cast=False, extra=None,
                  flat=False):
        """Ellipsoid centred on c with semi-axes radii along the part rotation r (model frame)."""
        cw = self.xf(c)
        m = mat_mul(self.xf.r, mat_mul(r, ((radii[0], 0, 0), (0, radii[1], 0), (0, 0, radii[2]))))
        cx, cy, rx, ry, ang = _ellipse_of(m, ((PX, 0, 0), (0, -_SE * PX, -_CE * PX)))
        px, py = project(cw)
        cx += px
        cy += py
        big = max(rx, ry)
        hx, hy = px + _LSN[0] * big * 0.45, py + _LSN[1] * big * 0.45
        if flat:
            fill = color
        else:
            fill = rad([(0, shade(color, 1 + 0.28 * gloss)), (0.45, color), (1, shade(color, 0.62))], hx, hy, big * 1.45)
        out = [ellipse(cx, cy, rx, ry, ang, fill=fill, stroke=INK if outline else None, sw=self.ow)]
        if extra:
            out += extra(cw)
        sh = [_shadow_ellipsoid(cw, m)] if cast else []
        ext = tuple(math.sqrt(sum(m[i][j] ** 2 for j in range(3))) for i in range(3))
        self.push(cw, out, bias, sh, [sub(cw, ext), add(cw, ext)])

    def sphere(self, c, r, color, **k):
        self.ellipsoid(c, (r, r, r), color, **k)

    def capsule(self, p0, p1, r, color, bias=0.0, outline=True, cast=False, highlight=True):
        a, b = self.xf(p0), self.xf(p1)
        pa, pb = project(a), project(b)
        r *= self.k
        w = 2 * r * PX
        out = []
        if math.hypot(pb[0] - pa[0], pb[1] - pa[1]) < 0.4:
            out.append(ellipse(pa[0], pa[1], w / 2, w / 2, fill=color, stroke=INK if outline else None, sw=self.ow))
        else:
            if outline:
                out.append(seg([pa, pb], stroke=INK, sw=w + 2 * self.ow))
            out.append(seg([pa, pb], stroke=shade(color, 0.92), sw=w))
            if highlight and w > 3:
                off = (_LSN[0] * w * 0.2, _LSN[1] * w * 0.2)
                out.append(seg([(pa[0] + off[0], pa[1] + off[1]), (pb[0] + off[0], pb[1] + off[1])],
                               stroke=shade(color, 1.22), sw=w * 0.38, op=0.9))
        c = mul(add(a, b), 0.5)
        sh = []
        if cast:
            sh = [_shadow_points([a, b], r)]
        self.push(c, out, bias, sh, [sub(a, (r, r, r)), add(a, (r, r, r)), sub(b, (r, r, r)), add(b, (r, r, r))])

    def prism(self, base, z0, z1, color, top=None, r=IDENT, c=(0, 0, 0), bias=0.0, decals=None, round_px=1.2,
              cast=False, outline=True, emissive=None, edge=True, sheen=True):
        """A convex solid: polygon `base` (model x, y, CCW seen from above) at height z0, `top` (same
        vertex count, defaults to base) at z1, rotated by r about the origin then moved to c.
        decals: {face: [decal...]}, face 'top' or a side index i (edge i -> i+1), see Decal."""
        top = top or base
        n = len(base)
        loc = Xf(r, c).then(self.xf)
        bot3 = [loc((x, y, z0)) for x, y in base]
        top3 = [loc((x, y, z1)) for x, y in top]
        faces = [(top3, 'top'), (list(reversed(bot3)), 'bottom')]   # (corners, name)
        for i in range(n):
            j = (i + 1) % n
            faces.append(([bot3[i], bot3[j], top3[j], top3[i]], i))
        centre = mul(tuple(sum(p[k] for p in bot3 + top3) for k in range(3)), 1.0 / (2 * n))
        ink, fills, decs = [], [], []
        for pts3, name in faces:
            nrm = _newell(pts3)
            if nrm is None:
                continue
            # outward: away from the centre
            if dot(nrm, sub(pts3[0], centre)) < 0:
                nrm = mul(nrm, -1)
            if dot(nrm, VIEW) <= 0.02:
                continue
            p2 = orient([project(p) for p in pts3])
            col = emissive if emissive else lit(color, nrm)
            if outline:
                ink.append(poly(p2, fill=INK, stroke=INK, sw=self.ow * 2))
            rp = rounded(p2, round_px) if round_px > 0 else p2
            if sheen and not emissive:
                bx = [p[0] for p in p2]
                by = [p[1] for p in p2]
                g = lin([(0, shade(col, 1.07)), (1, shade(col, 0.93))], min(bx), min(by), max(bx), max(by))
                fills.append(poly(rp, fill=g, stroke=shade(col, 0.75) if edge else None, sw=0.7 if edge else 0))
            else:
                fills.append(poly(rp, fill=col, stroke=shade(col, 0.75) if edge else None, sw=0.7 if edge else 0))
            if decals and name in decals:
                basis = _face_basis(pts3, name, nrm)
                for d in decals[name]:
                    decs += d.shapes(basis, nrm, self.ow, self.k)
        sh = [_shadow_points(bot3 + top3, 0)] if cast else []
        self.push(centre, ink + fills + decs, bias, sh, bot3 + top3)

    def box(self, c, half, color, r=IDENT, **k):
        hx, hy, hz = half
        base = [(-hx, -hy), (hx, -hy), (hx, hy), (-hx, hy)]
        self.prism(base, -hz, hz, color, r=r, c=c, **k)

    def beam(self, p0, p1, hw, hd, color, side=(1, 0, 0), **k):
        """A box from model point p0 to p1, hw across (along `side`), hd the other way."""
        a = norm(sub(p1, p0))
        u = sub(side, mul(a, dot(side, a)))
        if math.sqrt(dot(u, u)) < 1e-6:
            u = (0, 1, 0)
        u = norm(u)
        v = cross(a, u)
        r = ((u[0], v[0], a[0]), (u[1], v[1], a[1]), (u[2], v[2], a[2]))
        ln = math.sqrt(dot(sub(p1, p0), sub(p1, p0)))
        self.box(mul(add(p0, p1), 0.5), (hw, hd, ln / 2), color, r=r, **k)

    def cylinder(self, c, axis, radius, half_len, color, cap=None, r=IDENT, bias=0.0, phase=0.0, treads=0,
                 tread_color=None, hub=None, bolts=0, cast=False, n=24, outline=True):
        """A cylinder around `axis` (model frame, through c). The visible end shows `cap` colour with an
        optional hub and bolts; `treads` lines run across the band, turned by `phase` (radians)."""
        loc = Xf(r, c).then(self.xf)
        ax = norm(loc.vec(norm(axis)))
        radius *= self.k
        half_len *= self.k
        cw = loc((0, 0, 0))
        # two unit vectors across the axis; u is the one closest to world up so phase 0 = the top
        up = (0, 0, 1) if abs(ax[2]) < 0.9 else (0, 1, 0)
        u = norm(sub(up, mul(ax, dot(up, ax))))
        w = cross(ax, u)
        e0, e1 = add(cw, mul(ax, -half_len)), add(cw, mul(ax, half_len))

        def ring(e, rr, ph=0.0, k=n):
            return [add(e, add(mul(u, rr * math.cos(2 * math.pi * i / k + ph)), mul(w, rr * math.sin(2 * math.pi * i / k + ph))))
                    for i in range(k)]

        r0, r1 = ring(e0, radius), ring(e1, radius)
        silo = orient(hull([project(p) for p in r0 + r1]))
        out = []
        if outline:
            out.append(poly(silo, fill=INK, stroke=INK, sw=self.ow * 2))
        # band shaded across its width, lit side towards the light
        pc = project(cw)
        sa = screen_dir(ax)
        perp = (-sa[1], sa[0])
        pl = math.hypot(*perp)
        if pl < 1e-6:
            perp = (1, 0)
        else:
            perp = (perp[0] / pl, perp[1] / pl)
        if perp[0] * _LSN[0] + perp[1] * _LSN[1] < 0:
            perp = (-perp[0], -perp[1])
        rp = radius * PX
        g = lin([(0, shade(color, 1.25)), (0.45, color), (1, shade(color, 0.6))],
                pc[0] + perp[0] * rp, pc[1] + perp[1] * rp, pc[0] - perp[0] * rp, pc[1] - perp[1] * rp)
        out.append(poly(silo, fill=g))
        # tread lines across the band, on the half that faces the camera
        if treads:
            tc = tread_color or shade(color, 0.55)
            for i in range(treads):
                t = 2 * math.pi * i / treads + phase
                nrm = add(mul(u, math.cos(t)), mul(w, math.sin(t)))
                if dot(nrm, VIEW) < 0.12:
                    continue
                a = add(e0, mul(nrm, radius * 0.995))
                b = add(e1, mul(nrm, radius * 0.995))
                # pull in from the ends a little so lines stay on the band
                a2 = add(a, mul(ax, half_len * 0.12))
                b2 = add(b, mul(ax, -half_len * 0.12))
                out.append(seg([project(a2), project(b2)], stroke=tc, sw=max(1.0, rp * 0.16)))
        # the visible end
        ends = [(e1, ax), (e0, mul(ax, -1))]
        for e, nrm in ends:
            if dot(nrm, VIEW) <= 0.05:
                continue
            capc = cap or shade(color, 0.8)
            out.append(poly(orient([project(p) for p in ring(e, radius * 0.97)]), fill=lit(capc, nrm),
                            stroke=INK, sw=self.ow * 0.8))
            if hub:
                out.append(poly(orient([project(p) for p in ring(add(e, mul(nrm, 0.002)), radius * 0.5)]),
                                fill=lit(hub, nrm), stroke=shade(hub, 0.5), sw=0.8))
                out.append(poly(orient([project(p) for p in ring(add(e, mul(nrm, 0.003)), radius * 0.18)]),
                                fill=shade(hub, 0.55)))
            for i in range(bolts):
                t = 2 * math.pi * i / bolts + phase
                p = add(e, add(mul(u, radius * 0.68 * math.cos(t)), mul(w, radius * 0.68 * math.sin(t))))
                bp = project(add(p, mul(nrm, 0.003)))
                out.append(ellipse(bp[0], bp[1], max(0.9, rp * 0.11), max(0.9, rp * 0.11), fill=shade(capc, 0.45)))
        sh = [_shadow_points(r0 + r1, 0)] if cast else []
        self.push(cw, out, bias, sh, r0 + r1)

    def flat(self, pts_model, z, color, bias=0.0, outline=True, op=None, emissive=False, cast=False):
        """A flat plate lying at height z (decals on the ground: a blanket, a shadowless flag seen from
        above). pts_model in model x, y."""
        p3 = [self.xf((x, y, z)) for x, y in pts_model]
        p2 = orient([project(p) for p in p3])
        col = color if emissive else lit(color, (0, 0, 1))
        out = [poly(p2, fill=col, stroke=INK if outline else None, sw=self.ow, op=op)]
        c = mul(tuple(sum(p[k] for p in p3) for k in range(3)), 1 / len(p3))
        self.push(c, out, bias, [_shadow_points(p3, 0)] if cast else [], p3)

    def sheet(self, pts3_model, color, bias=0.0, outline=True, cast=False, both=True):
        """A thin flat panel through model points (a flag, a blade): shaded by its normal, drawn from
        either side."""
        p3 = [self.xf(p) for p in pts3_model]
        nrm = _newell(p3) or (0, 0, 1)
        if dot(nrm, VIEW) < 0:
            nrm = mul(nrm, -1)
        p2 = orient([project(p) for p in p3])
        out = [poly(p2, fill=lit(color, nrm), stroke=INK if outline else None, sw=self.ow * 0.9)]
        c = mul(tuple(sum(p[k] for p in p3) for k in range(3)), 1 / len(p3))
        self.push(c, out, bias, [_shadow_points(p3, 0)] if cast else [], p3)

    def dot(self, p, r_px, color, normal=None, bias=0.0, ring=None, min_vis=0.1, glow=None):
        """A small screen-facing disc at a model point (eyes, rivets, lamps); hidden when the surface
        normal there faces away from the camera."""
        pw = self.xf(p)
        r_px *= self.k
        if normal is not None:
            nw = self.xf.vec(normal)
            if dot(norm(nw), VIEW) < min_vis:
                return
        x, y = project(pw)
        out = []
        if glow:
            out.append(ellipse(x, y, r_px * 2.2, r_px * 2.2, fill=rad([(0, glow, 0.8), (1, glow, 0)], x, y, r_px * 2.2)))
        out.append(ellipse(x, y, r_px, r_px, fill=color, stroke=ring, sw=0.8 if ring else 0))
        self.push(pw, out, bias, None, [pw])

    def line3(self, p0, p1, width_px, color, bias=0.0, outline=True, cast=False):
        a, b = self.xf(p0), self.xf(p1)
        pa, pb = project(a), project(b)
        width_px *= self.k
        out = []
        if outline:
            out.append(seg([pa, pb], stroke=INK, sw=width_px + 2 * self.ow * 0.8))
        out.append(seg([pa, pb], stroke=color, sw=width_px))
        self.push(mul(add(a, b), 0.5), out, bias, [_shadow_points([a, b], width_px / PX / 2)] if cast else [], [a, b])

    def custom(self, p, shapes_fn, bias=0.0):
        """Free 2D shapes placed at the projection of model point p (effects: jet flames, blur discs)."""
        pw = self.xf(p)
        self.push(pw, shapes_fn(project(pw), pw), bias, None, [pw])

    def blob(self, c, radii, r=IDENT):
        """An ellipsoid that only casts shadow: the shadow frames are built from a few of these, so they
        stay soft ellipse-ish blobs instead of tracing every strap and antenna."""
        cw = self.xf(c)
        m = mat_mul(self.xf.r, mat_mul(r, ((radii[0], 0, 0), (0, radii[1], 0), (0, 0, radii[2]))))
        self.parts.append(Part((0, 0), [], [_shadow_ellipsoid(cw, m)]))

    def blob_box(self, c, half, r=IDENT):
        """A box that only casts shadow (hulls and chassis)."""
        hx, hy, hz = half
        loc = Xf(r, c).then(self.xf)
        pts = [loc((x, y, z)) for x in (-hx, hx) for y in (-hy, hy) for z in (-hz, hz)]
        self.parts.append(Part((0, 0), [], [_shadow_points(pts, 0)]))

    def blob_round(self, c, half, radius, r=IDENT):
        """A box with rounded corners that only casts shadow: hull outlines of vehicles."""
        hx, hy, hz = half
        loc = Xf(r, c).then(self.xf)
        pts = [loc((x, y, z)) for x in (-hx + radius, hx - radius) for y in (-hy + radius, hy - radius)
               for z in (-hz, hz)]
        self.parts.append(Part((0, 0), [], [_shadow_points(pts, radius)]))

    # -- output --

    def shapes(self):
        return [s for part in _paint_order([p for p in self.parts if p.shapes]) for s in part.shapes]

    def shadow_polys(self, grow_px=0.0):
        out = []
        for part in self.parts:
            for sh in part.shadow:
                out.append(sh(grow_px))
        return out


def _in_front(a, b):
    """True when part a can hide part b but not the other way round, judged from their boxes: a lies
    wholly above b (the camera looks down), or wholly nearer the camera along the ground."""
    eps = 1e-4
    return a.lo[2] >= b.hi[2] - eps or a.hi[1] <= b.lo[1] + eps


def _paint_order(parts):
    """Back to front. Parts whose boxes are separated are ordered by that (a roof drawn after the body
    it sits on, however far forward the body reaches); the rest by centre depth and bias."""
    import heapq
    from svgout import union_bounds
    n = len(parts)
    sb = [union_bounds(p.shapes) for p in parts]
    behind = [set() for _ in range(n)]     # behind[i]: parts that must be drawn before i
    for i in range(n):
        for j in range(i + 1, n):
            a, b = sb[i], sb[j]
            if a[2] <= b[0] or b[2] <= a[0] or a[3] <= b[1] or b[3] <= a[1]:
                continue
            fi, fj = _in_front(parts[i], parts[j]), _in_front(parts[j], parts[i])
            if fi and not fj:
                behind[i].add(j)
            elif fj and not fi:
                behind[j].add(i)
    waiting = [len(behind[i]) for i in range(n)]
    ahead = [[] for _ in range(n)]
    for i in range(n):
        for j in behind[i]:
            ahead[j].append(i)
    # farthest first: the heap holds (-key) so the largest key pops first
    heap = [((-parts[i].key[0], -parts[i].key[1]), i) for i in range(n) if waiting[i] == 0]
    heapq.heapify(heap)
    out, done = [], [False] * n
    while len(out) < n:
        if not heap:
            # a cycle (never seen in practice): release the farthest waiting part
            i = max((k for k in range(n) if not done[k]), key=lambda k: parts[k].key)
        else:
            i = heapq.heappop(heap)[1]
            if done[i]:
                continue
        done[i] = True
        out.append(parts[i])
        for j in ahead[i]:
            waiting[j] -= 1
            if waiting[j] == 0 and not done[j]:
                heapq.heappush(heap, ((-parts[j].key[0], -parts[j].key[1]), j))
    return out


# ---- projections --------------------------------------------------------------------------------

def _ellipse_of(m, p):
    """Screen ellipse of {m u : |u| <= 1} under the 2x3 projection p: (0, 0, rx, ry, angle°)."""
    a = [[sum(p[i][k] * m[k][j] for k in range(3)) for j in range(3)] for i in range(2)]
    c00 = sum(a[0][j] * a[0][j] for j in range(3))
    c01 = sum(a[0][j] * a[1][j] for j in range(3))
    c11 = sum(a[1][j] * a[1][j] for j in range(3))
    tr = (c00 + c11) / 2
    det = math.sqrt(max(0.0, ((c00 - c11) / 2) ** 2 + c01 ** 2))
    l1, l2 = tr + det, max(0.0, tr - det)
    ang = 0.5 * math.degrees(math.atan2(2 * c01, c00 - c11))
    return (0.0, 0.0, math.sqrt(l1), math.sqrt(l2), ang)


def _ground(p):
    """Where a world point's shadow falls, as screen px."""
    k = p[2] / SHADOW_LIGHT[2]
    g = (p[0] - SHADOW_LIGHT[0] * k, p[1] - SHADOW_LIGHT[1] * k, 0.0)
    return project(g)


def _shadow_ellipsoid(cw, m):
    k = 1.0 / SHADOW_LIGHT[2]
    q = ((PX, 0, -PX * SHADOW_LIGHT[0] * k), (0, -_SE * PX, _SE * PX * SHADOW_LIGHT[1] * k))
    _, _, rx, ry, ang = _ellipse_of(m, q)
    gx, gy = _ground(cw)

    def fn(grow):
        return ellipse_poly(gx, gy, rx + grow, ry + grow, ang, 24)
    return fn


def _shadow_points(pts3, r):
    base = [_ground(p) for p in pts3]
    rp = r * PX

    def fn(grow):
        rr = rp + grow
        if rr <= 0.01:
            return orient(hull(base))
        pts = []
        for x, y in base:
            pts += [(x + rr * math.cos(2 * math.pi * i / 12), y + rr * math.sin(2 * math.pi * i / 12) * _SE) for i in range(12)]
        return orient(hull(pts))
    return fn


def _newell(pts3):
    n = [0.0, 0.0, 0.0]
    for i in range(len(pts3)):
        a, b = pts3[i], pts3[(i + 1) % len(pts3)]
        n[0] += (a[1] - b[1]) * (a[2] + b[2])
        n[1] += (a[2] - b[2]) * (a[0] + b[0])
        n[2] += (a[0] - b[0]) * (a[1] + b[1])
    l = math.sqrt(sum(c * c for c in n))
    if l < 1e-9:
        return None
    return (n[0] / l, n[1] / l, n[2] / l)


def _face_basis(pts3, name, nrm):
    """Origin (the corners' mean) and unit axes of a face for decals. The top: u along the base's
    first edge (model x when the base starts bottom-left, bottom-right), v across it (model y). A
    side: u along its bottom edge, left to right as seen from outside, v up the face."""
    cen = mul(tuple(sum(p[k] for p in pts3) for k in range(3)), 1 / len(pts3))
    u = norm(sub(pts3[1], pts3[0]))
    v = norm(cross(nrm, u))
    if name != 'top':
        v = v if v[2] >= 0 else mul(v, -1)
        u = norm(cross(v, nrm))
    return (cen, u, v)


class Decal:
    """2D marks on a face, in world units from the face centre: kind 'poly' (points), 'circle'
    (x, y, r), 'line' (x0, y0, x1, y1, width px). Colours are lit by the face unless emissive."""

    def __init__(self, kind, geo, color, emissive=False, stroke=None, sw=0.8, op=None, lift=0.001):
        self.kind, self.geo, self.color = kind, geo, color
        self.emissive, self.stroke, self.sw, self.op, self.lift = emissive, stroke, sw, op, lift

    def shapes(self, basis, nrm, ow, k=1.0):
        o, u, v = basis
        u, v = mul(u, k), mul(v, k)
        o = add(o, mul(nrm, self.lift))
        col = self.color if self.emissive else lit(self.color, nrm)
        st = None
        if self.stroke:
            st = self.stroke if self.stroke == INK else lit(self.stroke, nrm)

        def P(a, b):
            return project(add(o, add(mul(u, a), mul(v, b))))
        if self.kind == 'poly':
            return [poly(orient([P(a, b) for a, b in self.geo]), fill=col, stroke=st, sw=self.sw if st else 0, op=self.op)]
        if self.kind == 'circle':
            x, y, r = self.geo
            pts = [P(x + r * math.cos(2 * math.pi * i / 16), y + r * math.sin(2 * math.pi * i / 16)) for i in range(16)]
            return [poly(orient(pts), fill=col, stroke=st, sw=self.sw * k if st else 0, op=self.op)]
        if self.kind == 'line':
            x0, y0, x1, y1, w = self.geo
            return [seg([P(x0, y0), P(x1, y1)], stroke=col, sw=w * k, op=self.op)]
        raise ValueError(self.kind)


# ---- shadow frames ------------------------------------------------------------------------------

def shadow_shapes(model, strength=1.0, layers=((5.0, 0.10), (2.5, 0.12), (0.0, 0.16))):
    """The soft cast shadow of a model: each layer one union path (no doubled opacity inside), the
    outer layers grown and fainter, so the edge fades like a blur."""
    out = []
    for grow, op in layers:
        ps = model.shadow_polys(grow)
        if ps:
            out.append(polys(ps, fill=INK, op=min(1.0, op * strength)))
    return out
