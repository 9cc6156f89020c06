"""Combat effects (assets/effects/combat/): muzzle flashes, the range circle, flame and acid sprays,
tesla bolts, the plasma burst, the mine's blast circle and the main-target marker.

They live in a folder of their own because tools/enemyart rewrites every SVG directly in
assets/effects/ (its explosions) and would delete anything else there.

Everything that has a direction points along +x, the game's 0 degrees; the game turns it.
"""
import math
import random

from draw import INK, Glow, Svg, blob_path, circle, emit_flat, f, line, path, star
import turrets

OUT = 'effects/combat'

FLASH_TYPES = {           # machine-gun types and the colours of their flash: core, body, rim
    'Gun': ('#ffffff', '#fff0a0', '#ffb02a'),
    'Mach': ('#fff6d0', '#ffb040', '#ff5a1a'),
    'Gaus': ('#ffffff', '#bff0ff', '#3a9aff'),
    'Laser': ('#ffffff', '#c8ffb0', '#2ad06a'),
}
FLASH_FRAMES = 3


# ---- muzzle flashes -----------------------------------------------------------------------------

def flash_shapes(kind, mx, my, frame, scale=1.0):
    """The flash of one muzzle at (mx, my), picture axes, pointing +x."""
    core, body, rim = FLASH_TYPES[kind]
    k = (1.0, 0.78, 0.5)[frame] * scale
    out = []
    if kind == 'Laser':
        # a short beam stub and a round flare on the lens
        ln = (34, 26, 16)[frame] * scale
        out.append(path([(mx, my - 3.2 * k), (mx + ln, my - 1.2 * k), (mx + ln, my + 1.2 * k), (mx, my + 3.2 * k)], 1,
                        fill=Glow([(0, body, 0.9), (1, rim, 0.2)], centre=(mx, my), radius=ln), cast=False))
        out.append(line([(mx, my), (mx + ln * 0.9, my)], stroke=core, sw=1.6 * k, op=0.95))
        out.append(circle(mx, my, 10 * k, fill=Glow([(0, core, 1), (0.35, body, 0.8), (1, rim, 0)]), cast=False))
        for a in (0, 90):
            out.append(path(star(mx, my, 11 * k, 1.4 * k, 2, a), 0, fill=core, op=0.8, cast=False))
        return out
    if kind == 'Gaus':
        ln = (30, 24, 14)[frame] * scale
        out.append(circle(mx + 2, my, 11 * k, fill=Glow([(0, core, 0.95), (0.4, body, 0.7), (1, rim, 0)]), cast=False))
        out.append(circle(mx + 4 * k, my, 7 * k, stroke=body, sw=1.6 * k, op=0.8, cast=False))
        out.append(path([(mx, my - 2.5 * k), (mx + ln, my), (mx, my + 2.5 * k)], 0.5, fill=core, op=0.95, cast=False))
        rng = random.Random(frame * 7 + int(my * 3))
        for s in (-1, 1):
            pts = [(mx + 2, my)]
            for i in range(1, 4):
                pts.append((mx + 2 + i * 5 * k, my + s * (i * 3 + rng.uniform(-2, 2)) * k))
            out.append(line(pts, stroke=body, sw=1.2 * k, op=0.9))
        return out
    # Gun and Mach: a fiery cone with side jets, turned a little each frame so it flickers
    ln = (30, 24, 15)[frame] * scale * (1.15 if kind == 'Mach' else 1.0)
    w = (9, 8, 6)[frame] * scale
    cone = [(mx - 1, my - w * 0.55), (mx + ln * 0.35, my - w), (mx + ln, my), (mx + ln * 0.35, my + w), (mx - 1, my + w * 0.55)]
    out.append(path(cone, 2, fill=Glow([(0, body, 0.95), (0.6, rim, 0.75), (1, rim, 0.1)], centre=(mx, my), radius=ln),
                    cast=False))
    out.append(path(star(mx + 3, my, 12 * k, 3.5 * k, 4, 45 if frame % 2 else 0), 0, fill=body, op=0.9, cast=False))
    inner = [(mx, my - w * 0.3), (mx + ln * 0.3, my - w * 0.45), (mx + ln * 0.7, my), (mx + ln * 0.3, my + w * 0.45), (mx, my + w * 0.3)]
    out.append(path(inner, 1, fill=core, op=0.95, cast=False))
    for s in (-1, 1):
        out.append(path([(mx + 1, my + s * 1.5), (mx + 7 * k, my + s * 9 * k), (mx + 4 * k, my + s * 1.5)], 0.5, fill=body,
                        op=0.85, cast=False))
    return out


def flash_file(kind, muzzles, frame, title, rel):
    """muzzles: picture offsets of the barrel tips from the shoot point (x forward, y down)."""
    xs = [m[0] for m in muzzles]
    ys = [m[1] for m in muzzles]
    x0 = math.floor((min(xs) - 14) / 4) * 4
    x1 = math.ceil((max(xs) + 40) / 4) * 4
    y0 = math.floor((min(ys) - 16) / 4) * 4
    y1 = math.ceil((max(ys) + 16) / 4) * 4
    W, H = x1 - x0, y1 - y0
    svg = Svg(W, H, title, pivot=(-x0 / W, y1 / H))
    for mx, my in muzzles:
        emit_flat(svg, flash_shapes(kind, mx, my, frame), -x0, -y0)
    return svg.save(rel)


def muzzle_flashes():
    files = []
    for name, stem, _ in turrets.TYPES:
        if name not in FLASH_TYPES:
            continue
        for level in range(3):
            mz, _ = turrets.muzzles(name, level)
            cx = sum(m[0] for m in mz) / len(mz)
            cy = sum(m[1] for m in mz) / len(mz)
            # y up to picture axes (y down), around the shoot point
            rel = [(m[0] - cx, -(m[1] - cy)) for m in mz]
            for fr in range(FLASH_FRAMES):
                files.append(flash_file(name, rel, fr,
                                        f'muzzle flash of the {name} turret, level {level}, frame {fr}; pivot on the shoot '
                                        f'point, pointing +x',
                                        f'{OUT}/muzzle_flash_{stem}_l{level}_{fr}.svg'))
    for fr in range(FLASH_FRAMES):
        files.append(flash_file('Gun', [(0, 0)], fr, f'muzzle flash of one barrel, frame {fr}; pivot on the muzzle, pointing +x',
                                f'{OUT}/muzzle_flash_{fr}.svg'))
    return files


# ---- range circle and blast circle ------------------------------------------------------------

def range_circle():
    """A thin ring, 1 world unit across at scale 1 (data-ppu 512) so the game's (2r + 0.5) scale
    makes it that many units wide."""
    S = 512
    svg = Svg(S, S, 'turret range circle: 1 world unit across at scale 1 (data-ppu 512); the game scales it to 2r + 0.5',
              ppu=S)
    c = S / 2
    svg.add(f'<circle cx="{c}" cy="{c}" r="{c - 6}" fill="#ffffff" fill-opacity="0.07"/>')
    svg.add(f'<circle cx="{c}" cy="{c}" r="{c - 6}" fill="none" stroke="{INK}" stroke-width="8" stroke-opacity="0.22"/>')
    svg.add(f'<circle cx="{c}" cy="{c}" r="{c - 6}" fill="none" stroke="#ffffff" stroke-width="4" stroke-opacity="0.7"/>')
    # sixteen short ticks just inside the ring, so it reads as a gun sight rather than a bubble
    for i in range(16):
        a = 2 * math.pi * i / 16
        r0, r1 = c - 22, c - 12
        svg.add(f'<line x1="{f(c + r0 * math.cos(a))}" y1="{f(c + r0 * math.sin(a))}" x2="{f(c + r1 * math.cos(a))}" '
                f'y2="{f(c + r1 * math.sin(a))}" stroke="#ffffff" stroke-width="3" stroke-opacity="0.45" stroke-linecap="round"/>')
    return [svg.save(f'{OUT}/range_circle.svg')]


def mine_blast():
    """Four frames of the mine's blast circle, 1 world unit across at scale 1 (data-ppu 512): the
    game scales it by 2 x 3 units. Frame 0 is the flash the game shows and fades."""
    S = 512
    c = S / 2
    files = []
    for fr in range(4):
        svg = Svg(S, S, f'ground mine blast circle, frame {fr} of 4: 1 world unit across at scale 1 (data-ppu 512), '
                        f'the game scales it to 6 units (radius 3)', ppu=S)
        fill_op = (0.42, 0.3, 0.18, 0.08)[fr]
        ring_w = (22, 16, 10, 6)[fr]
        inner = (0.25, 0.5, 0.75, 0.9)[fr]
        g = svg.radial([(0, '#fff6c0', fill_op * 1.4), (inner, '#ffb040', fill_op), (1, '#ff5a1a', fill_op * 0.6)], c, c, c)
        svg.add(f'<circle cx="{c}" cy="{c}" r="{c - 4}" fill="{g}"/>')
        svg.add(f'<circle cx="{c}" cy="{c}" r="{c - ring_w / 2 - 2}" fill="none" stroke="#ff7a2a" stroke-width="{ring_w}" '
                f'stroke-opacity="{f((0.95, 0.8, 0.6, 0.4)[fr])}"/>')
        svg.add(f'<circle cx="{c}" cy="{c}" r="{c - ring_w / 2 - 2}" fill="none" stroke="#fff4c0" stroke-width="{f(ring_w * 0.35)}" '
                f'stroke-opacity="{f((0.95, 0.8, 0.55, 0.35)[fr])}"/>')
        # a second, inner shock ring travelling outwards
        r2 = c * (0.35, 0.55, 0.75, 0.9)[fr]
        svg.add(f'<circle cx="{c}" cy="{c}" r="{f(r2)}" fill="none" stroke="#ffe080" stroke-width="{f(ring_w * 0.5)}" '
                f'stroke-opacity="{f((0.7, 0.5, 0.35, 0.2)[fr])}"/>')
        files.append(svg.save(f'{OUT}/mine_blast_{fr}.svg'))
    return files


# ---- sprays ---------------------------------------------------------------------------------------

SPRAY_FRAMES = 6


def spray(kind):
    """Frames of one flame or acid spray: a puff that leaves the nozzle small and hot and drifts
    apart into lumps that cool and thin out. The game moves and turns the sprite (+x = away from the
    barrel) and fades it in; the lumps inside spread a little further along +x frame by frame."""
    S = 160
    c = S / 2
    files = []
    for fr in range(SPRAY_FRAMES):
        u = fr / (SPRAY_FRAMES - 1)
        rng = random.Random(11 + fr * 17 + (500 if kind == 'acid' else 0))
        svg = Svg(S, S, f'{kind} spray, frame {fr} of {SPRAY_FRAMES}; pivot centre, drifting along +x')
        n = 5 + fr
        spread = 14 + 46 * u
        blobs = []
        for i in range(n):
            along = rng.uniform(-0.5, 1.0) * spread * 0.9
            across = rng.uniform(-1, 1) * spread * 0.55
            r = (12 + 16 * u) * rng.uniform(0.7, 1.15)
            blobs.append((c + along, c + across, r))
        blobs.sort(key=lambda b: -b[2])
        fade = 1.0 - 0.55 * u
        for bx, by, r in blobs:
            if kind == 'flame':
                hot = max(0.0, 1 - u * 1.3)
                stops = [(0, '#fff6c0' if hot > 0.3 else '#ffc04a', 0.95 * fade), (0.45, '#ff9a2a', 0.8 * fade),
                         (0.8, '#e8401a', 0.5 * fade), (1, '#8a2a14' if u < 0.6 else '#4a3a3a', 0)]
                if u > 0.7:
                    stops = [(0, '#ff8a2a', 0.6 * fade), (0.5, '#b8401a', 0.45 * fade), (1, '#3a3434', 0)]
            else:
                stops = [(0, '#f4ffb0', 0.9 * fade), (0.4, '#a8f03a', 0.75 * fade), (0.8, '#4ab81a', 0.45 * fade),
                         (1, '#2a6a14', 0)]
                if u > 0.7:
                    stops = [(0, '#c8f060', 0.6 * fade), (0.55, '#5ab82a', 0.4 * fade), (1, '#2a5a1a', 0)]
            segs = blob_path(bx, by, r, 8, 0.18, rng)
            g = svg.radial(stops, bx - r * 0.2, by - r * 0.2, r * 1.15)
            d = ' '.join((s[0] + ' '.join(f'{f(x)} {f(y)}' for x, y in s[1:])) if s[0] != 'Z' else 'Z' for s in segs)
            svg.add(f'<path d="{d}" fill="{g}"/>')
        if kind == 'acid':
            # droplets flung ahead of the cloud
            for i in range(3 + fr):
                dx = c + rng.uniform(0.2, 1.1) * spread
                dy = c + rng.uniform(-0.7, 0.7) * spread
                rr = rng.uniform(2, 4)
                svg.add(f'<circle cx="{f(dx)}" cy="{f(dy)}" r="{f(rr)}" fill="#c8ff5a" fill-opacity="{f(0.85 * fade)}" '
                        f'stroke="#2a6a14" stroke-width="1" stroke-opacity="{f(0.6 * fade)}"/>')
        else:
            for i in range(2 + fr // 2):
                dx = c + rng.uniform(0.3, 1.1) * spread
                dy = c + rng.uniform(-0.6, 0.6) * spread
                svg.add(f'<circle cx="{f(dx)}" cy="{f(dy)}" r="{f(rng.uniform(1.5, 2.8))}" fill="#fff0a0" '
                        f'fill-opacity="{f(0.9 * fade)}"/>')
        files.append(svg.save(f'{OUT}/{kind}_{fr}.svg'))
    return files


# ---- tesla bolt ------------------------------------------------------------------------------------

BOLT_W, BOLT_H = 256, 48


def tesla_bolt():
    """Jagged bolts 2 world units long (the game's fBoltWidth), pivot on the left end; the game
    stretches them along x to span the turret and the target. Both ends lie exactly on the left and
    right edges, on the middle line."""
    files = []
    mid = BOLT_H / 2
    for fr in range(3):
        rng = random.Random(31 + fr * 13)
        svg = Svg(BOLT_W, BOLT_H, f'tesla bolt, frame {fr} of 3: 2 world units long; pivot on the left end, stretched '
                                  f'by the game to the target', pivot=(0, 0.5))
        n = 12
        pts = [(0.0, mid)]
        for i in range(1, n):
            x = BOLT_W * i / n + rng.uniform(-6, 6)
            y = mid + rng.uniform(-1, 1) * 13 * math.sin(math.pi * i / n) ** 0.5
            pts.append((x, y))
        pts.append((float(BOLT_W), mid))
        branches = []
        for k in range(2):
            i = rng.randint(2, n - 3)
            bx, by = pts[i]
            s = 1 if rng.random() < 0.5 else -1
            br = [(bx, by)]
            for j in range(1, 4):
                br.append((bx + j * 9, by + s * j * rng.uniform(2.5, 4.5)))
            branches.append(br)
        P = lambda p: ' '.join(f'{f(x)},{f(y)}' for x, y in p)
        for br in branches:
            svg.add(f'<polyline points="{P(br)}" fill="none" stroke="#5ab8ff" stroke-width="4" stroke-opacity="0.5" '
                    f'stroke-linejoin="round" stroke-linecap="round"/>')
            svg.add(f'<polyline points="{P(br)}" fill="none" stroke="#e8f8ff" stroke-width="1.4" stroke-linejoin="round" '
                    f'stroke-linecap="round"/>')
        svg.add(f'<polyline points="{P(pts)}" fill="none" stroke="#3a9aff" stroke-width="12" stroke-opacity="0.22" '
                f'stroke-linejoin="round"/>')
        svg.add(f'<polyline points="{P(pts)}" fill="none" stroke="#7fd8ff" stroke-width="6" stroke-opacity="0.6" '
                f'stroke-linejoin="round"/>')
        svg.add(f'<polyline points="{P(pts)}" fill="none" stroke="#ffffff" stroke-width="2.4" stroke-linejoin="round"/>')
        files.append(svg.save(f'{OUT}/tesla_bolt_{fr}.svg'))
    return files


# ---- plasma burst -------------------------------------------------------------------------------

def plasma_burst():
    """Where a plasma shot lands: a violet flash, a ring and sparks; no fire or smoke."""
    S = 128
    c = S / 2
    files = []
    for fr in range(5):
        u = fr / 4
        rng = random.Random(3 + fr)
        svg = Svg(S, S, f'plasma burst, frame {fr} of 5; pivot centre')
        core = (20, 26, 22, 14, 6)[fr]
        op = (1, 0.95, 0.75, 0.5, 0.25)[fr]
        g = svg.radial([(0, '#ffffff', op), (0.3, '#f0c8ff', op * 0.9), (0.7, '#b050ff', op * 0.6), (1, '#6a1ab8', 0)],
                       c, c, core * 1.6)
        svg.add(f'<circle cx="{c}" cy="{c}" r="{f(core * 1.6)}" fill="{g}"/>')
        if fr >= 1:
            rr = (0, 26, 38, 48, 55)[fr]
            svg.add(f'<circle cx="{c}" cy="{c}" r="{rr}" fill="none" stroke="#d890ff" stroke-width="{f(6 - fr)}" '
                    f'stroke-opacity="{f(0.9 - 0.18 * fr)}"/>')
        for i in range(7):
            a = 2 * math.pi * i / 7 + rng.uniform(-0.3, 0.3)
            r0 = core * 0.8 + 34 * u
            r1 = r0 + (14 - 6 * u)
            svg.add(f'<line x1="{f(c + r0 * math.cos(a))}" y1="{f(c + r0 * math.sin(a))}" x2="{f(c + r1 * math.cos(a))}" '
                    f'y2="{f(c + r1 * math.sin(a))}" stroke="#f4dcff" stroke-width="{f(2.6 - u * 1.4)}" '
                    f'stroke-opacity="{f(op)}" stroke-linecap="round"/>')
        files.append(svg.save(f'{OUT}/plasma_burst_{fr}.svg'))
    return files


# ---- main-target marker -------------------------------------------------------------------------

def target_marker():
    """The pulsing mark over the player's main target: a red sight ring with four brackets and a
    pointer above, three frames of a slow turn and glow. The game scales it 0.7..1.2."""
    S = 128
    c = S / 2
    files = []
    for fr in range(3):
        svg = Svg(S, S, f'main-target marker, frame {fr} of 3; pivot centre (over the enemy)')
        glow = (0.35, 0.5, 0.35)[fr]
        g = svg.radial([(0, '#ff3a2a', 0), (0.7, '#ff3a2a', 0), (0.85, '#ff5a3a', glow), (1, '#ff3a2a', 0)], c, c, 50)
        svg.add(f'<circle cx="{c}" cy="{c}" r="50" fill="{g}"/>')
        svg.add(f'<circle cx="{c}" cy="{c}" r="40" fill="none" stroke="{INK}" stroke-width="7"/>')
        svg.add(f'<circle cx="{c}" cy="{c}" r="40" fill="none" stroke="#ff4a3a" stroke-width="3.5"/>')
        spin = fr * 15
        for i in range(4):
            a0 = math.radians(spin + 90 * i - 16)
            a1 = math.radians(spin + 90 * i + 16)
            r = 50
            d = (f'M{f(c + r * math.cos(a0))} {f(c + r * math.sin(a0))} A{r} {r} 0 0 1 '
                 f'{f(c + r * math.cos(a1))} {f(c + r * math.sin(a1))}')
            svg.add(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>')
            svg.add(f'<path d="{d}" fill="none" stroke="#ffd66e" stroke-width="4" stroke-linecap="round"/>')
            am = math.radians(spin + 90 * i)
            x0, y0 = c + 33 * math.cos(am), c + 33 * math.sin(am)
            x1, y1 = c + 45 * math.cos(am), c + 45 * math.sin(am)
            svg.add(f'<line x1="{f(x0)}" y1="{f(y0)}" x2="{f(x1)}" y2="{f(y1)}" stroke="{INK}" stroke-width="6" '
                    f'stroke-linecap="round"/>')
            svg.add(f'<line x1="{f(x0)}" y1="{f(y0)}" x2="{f(x1)}" y2="{f(y1)}" stroke="#ffffff" stroke-width="2.5" '
                    f'stroke-linecap="round"/>')
        svg.add(f'<circle cx="{c}" cy="{c}" r="4" fill="#ff4a3a" stroke="{INK}" stroke-width="2"/>')
        files.append(svg.save(f'{OUT}/target_marker_{fr}.svg'))
    return files


def write():
    return (muzzle_flashes() + range_circle() + mine_blast() + spray('flame') + spray('acid') + tesla_bolt()
            + plasma_burst() + target_marker())
