"""Turning a type's model builder into its sprite files: every facing and frame, the matching shadow
frames and the death poses, all on one canvas with one pivot so the game can swap them freely."""
import math

from scene import Model, Xf, rot_z, rot_x, rot_y, FACINGS, project, shadow_shapes
from svgout import save, union_bounds

DIRS = ('bottom', 'left', 'right', 'top')


def facing_xf(d, lift=(0, 0, 0), k=1.0):
    r = rot_z(FACINGS[d])
    return Xf(tuple(tuple(v * k for v in row) for row in r), lift)


TWIST = {'bottom': 32.0, 'left': -28.0, 'right': 28.0, 'top': -32.0}


def fall_xf(d, rest, length, roll=0.0):
    """Lying with the head away from the walking direction: the standing model turned 90° backwards
    about its feet, laid on the ground at `rest` height and centred on its length, then slewed a
    little off the walking line. Seen from above, a body lying straight along the view reads as a
    figure standing; slewed it reads as fallen. roll turns it onto its side first."""
    fall = Xf(rot_x(90.0), (0, length * 0.5, rest))
    if roll:
        fall = fall.then(Xf.about(rot_y(roll), (0, 0, rest)))
    return fall.then(Xf(rot_z(TWIST[d]))).then(facing_xf(d))


class TypeArt:
    """All pictures of one enemy type, laid out together."""

    def __init__(self, name, title, frames, build, death=None, ow=1.6, pivot3=(0, 0, 0), lift=(0, 0, 0),
                 shadow_strength=1.0, min_w=0, min_h=0, pivot_label='feet', scale=1.0):
        self.name, self.title, self.frames = name, title, frames
        self.build, self.death = build, death
        self.ow, self.pivot3, self.lift = ow, pivot3, lift
        self.shadow_strength = shadow_strength
        self.min_w, self.min_h = min_w, min_h
        self.pivot_label = pivot_label
        self.scale = scale

    def pictures(self):
        """(file stem, title, shapes, group) for every file of the type; group 'walk' or 'death'."""
        out = []
        for d in DIRS:
            for k in range(self.frames):
                m = Model(facing_xf(d, self.lift, self.scale), self.ow, self.scale)
                self.build(m, k, self.frames)
                out.append((f'{self.name}_{d}_{k}', f'{self.title}: walk frame {k} facing {d}', m.shapes(), 'walk'))
                out.append((f'{self.name}_{d}_{k}_shadow', f'{self.title}: shadow of walk frame {k} facing {d}',
                            shadow_shapes(m, self.shadow_strength), 'walk'))
        if self.death:
            for d in DIRS:
                m = Model(None, self.ow)
                self.death(m, d)
                # the shadow frame stays on the last walk frame, so the body brings its own contact shadow
                out.append((f'{self.name}_death_{d}', f'{self.title}: body left lying, it was walking {d}',
                            shadow_shapes(m, self.shadow_strength * 0.8) + m.shapes(), 'death'))
        return out

    def _layout(self, pics):
        """Canvas size, offset and pivot that hold every picture, the pivot centred across."""
        b = [union_bounds(s) for _, _, s, _ in pics if s]
        x0 = min(v[0] for v in b)
        y0 = min(v[1] for v in b)
        x1 = max(v[2] for v in b)
        y1 = max(v[3] for v in b)
        px, py = project(self.pivot3)
        margin = 3
        half = max(px - x0, x1 - px) + margin
        w = max(self.min_w, int(math.ceil(2 * half / 8.0)) * 8)
        top, bot = y0 - margin, y1 + margin
        h = max(self.min_h, int(math.ceil((bot - top) / 8.0)) * 8)
        ox = w / 2 - px
        oy = -top + (h - (bot - top)) / 2
        return w, h, ox, oy, (0.5, 1 - (py + oy) / h)

    def write(self, folder='enemies'):
        """Walk and shadow frames share one canvas; the death poses (wider, lying down) have their own,
        with the same pivot point, so a next-wave icon is not shrunk by room kept for a body."""
        pics = self.pictures()
        files = []
        for group in ('walk', 'death'):
            sel = [p for p in pics if p[3] == group]
            if not sel:
                continue
            w, h, ox, oy, pivot = self._layout(sel)
            for stem, title, shapes, _ in sel:
                files.append(save(f'{folder}/{stem}.svg', w, h, shapes, title + f'; pivot = {self.pivot_label}',
                                  ox, oy, pivot))
            if group == 'walk':
                self.size, self.pivot = (w, h), pivot
            else:
                self.death_size, self.death_pivot = (w, h), pivot
        return files
