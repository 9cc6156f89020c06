#!/usr/bin/env python3
"""Writes the turrets' art and everything they fire:

  assets/turrets/           11 types x 3 levels x 16 angles, shootpoints.json, ART.md
  assets/projectiles/       ice shot, plasma ball, canon ball, rocket, ground mine
  assets/effects/combat/    muzzle flashes, range circle, sprays, tesla bolts, plasma burst,
                            mine blast circle, main-target marker
  assets/ui/weapons/        weapon bar buttons, lock overlay, cool-down bar

    python3 tools/turretart/turretart.py                  # write everything (removes stale files first)
    python3 tools/turretart/turretart.py --sheet DIR      # also contact sheets into DIR
    python3 tools/turretart/turretart.py --mockup OUT.png # turrets and effects on battlefield tiles
    python3 tools/turretart/turretart.py --check          # the written set is complete and consistent

Standard library only. Sheets and mock-ups need the svgcheck binary (tools/svgcheck/svgcheck.cpp;
default /tmp/svgcheck, or --svgcheck PATH).
"""
import argparse
import glob
import json
import math
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import draw          # noqa: E402
import effects       # noqa: E402
import icons         # noqa: E402
import projectiles   # noqa: E402
import turrets       # noqa: E402

PPU = 128
OWNED = ['turrets', 'projectiles', 'effects/combat', 'ui/weapons']
# sprite angles 0, 22.5, 45, 67.5, 90 as the game's quarter table reads them (see ART.md)
TABLE_ANGLES = [0.0, 22.5, 22.5, 45.0, 67.5, 67.5, 90.0]


def clean():
    for folder in OWNED:
        for p in glob.glob(os.path.join(draw.ROOT, folder, '*.svg')):
            os.remove(p)


def r4(v):
    v = round(v, 4)
    return 0.0 if v == 0 else v


def vec(p):
    return [r4(p[0] / PPU), r4(p[1] / PPU), 0.0]


def shoot_points():
    """Per type and level: the muzzles of the 0-degree sprite, the mirror centre and the quarter table."""
    out = {}
    for name, stem, _ in turrets.TYPES:
        levels = []
        for level in range(3):
            mz, extra = turrets.muzzles(name, level)
            cx = sum(m[0] for m in mz) / len(mz)
            cy = sum(m[1] for m in mz) / len(mz)
            # Tesla never turns and asks for random angles: its table is the true 15-degree ring
            angles = [15.0 * i for i in range(7)] if name == 'Tesla' else TABLE_ANGLES
            entry = {
                'level': level,
                'vCenter': [0.0, 0.0, 0.0],
                'vList': [vec(draw.rot((cx, cy), a)) for a in angles],
                'muzzles': [vec(m) for m in mz],
                'sprites': f'turrets/{stem}_l{level}_',
            }
            if name in effects.FLASH_TYPES:
                entry['flash'] = f'{effects.OUT}/muzzle_flash_{stem}_l{level}_'
            if name == 'Rocket' and level == 2:
                entry['barrelOffset'] = r4(abs(mz[0][1]) / PPU)
            if name == 'Tesla':
                entry['boltRing'] = r4(extra['ring'] / PPU)
            levels.append(entry)
        out[name] = levels
    return out


def write_shoot_points():
    doc = {
        'about': 'Muzzle geometry of the turret art, in world units (128 px) relative to the turret centre, y up, '
                 'z 0. See assets/turrets/ART.md.',
        'pixelsPerUnit': PPU,
        'angles': turrets.ANGLES,
        'turrets': shoot_points(),
    }
    path = os.path.join(draw.ROOT, 'turrets', 'shootpoints.json')
    with open(path, 'w') as fh:
        json.dump(doc, fh, indent=1)
        fh.write('\n')
    return 'turrets/shootpoints.json'


def write_all():
    files = turrets.write() + projectiles.write() + effects.write() + icons.write()
    files.append(write_shoot_points())
    return files


# ---- checking -----------------------------------------------------------------------------------

def get_shoot_point(entry, f_rot):
    """The game's ShootPoint.GetShootPoint, for checking the table against the art."""
    vl, vc = entry['vList'], entry['vCenter']
    k = int(f_rot)
    if f_rot <= 90:
        p = vl[k // 15]
        return p[0], p[1]
    if f_rot < 180:
        p = vl[6 - (k - 90) // 15]
        return 2 * vc[0] - p[0], p[1]
    if f_rot < 270:
        p = vl[(k - 180) // 15]
        return 2 * vc[0] - p[0], 2 * vc[1] - p[1]
    p = vl[6 - (k - 270) // 15]
    return p[0], 2 * vc[1] - p[1]


def svg_size(path):
    head = open(path).read(600)
    w = re.search(r'<svg[^>]*\bwidth="([\d.]+)"', head)
    h = re.search(r'<svg[^>]*\bheight="([\d.]+)"', head)
    vb = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', head)
    if not (w and h and vb):
        return None
    if (w.group(1), h.group(1)) != vb.groups():
        return None
    return float(w.group(1)), float(h.group(1))


def check():
    problems = []
    expect = []
    for name, stem, _ in turrets.TYPES:
        for level in range(3):
            expect += [f'turrets/{stem}_l{level}_{i:02d}.svg' for i in range(turrets.ANGLES)]
            if name in effects.FLASH_TYPES:
                expect += [f'{effects.OUT}/muzzle_flash_{stem}_l{level}_{k}.svg' for k in range(effects.FLASH_FRAMES)]
        expect.append(f'{icons.OUT}/weapon_{stem}.svg')
    for rel in expect:
        if not os.path.exists(os.path.join(draw.ROOT, rel)):
            problems.append(f'missing {rel}')
    for folder in OWNED:
        for p in glob.glob(os.path.join(draw.ROOT, folder, '*.svg')):
            if svg_size(p) is None:
                problems.append(f'{os.path.relpath(p, draw.ROOT)}: width/height missing or not matching the viewBox')
    for name, stem, _ in turrets.TYPES:
        for level in range(3):
            p = os.path.join(draw.ROOT, f'turrets/{stem}_l{level}_00.svg')
            if os.path.exists(p) and svg_size(p) != (turrets.SIZE, turrets.SIZE):
                problems.append(f'{stem}_l{level}: not {turrets.SIZE} px square')
    try:
        doc = json.load(open(os.path.join(draw.ROOT, 'turrets', 'shootpoints.json')))
    except (OSError, ValueError) as e:
        return problems + [f'shootpoints.json: {e}']
    if doc['turrets'] != json.loads(json.dumps(shoot_points())):
        problems.append('shootpoints.json is out of date with the drawings: run the generator')
    for name, levels in doc['turrets'].items():
        for entry in levels:
            mz = entry['muzzles']
            cx = sum(m[0] for m in mz) / len(mz)
            cy = sum(m[1] for m in mz) / len(mz)
            if abs(cy) > 1e-6:
                problems.append(f'{name} level {entry["level"]}: muzzles off the barrel axis')
            if name == 'Tesla':
                continue
            # at every sprite angle the table must land on the drawn muzzle centre (within half a pixel)
            for i in range(turrets.ANGLES):
                a = 360.0 * i / turrets.ANGLES
                want = draw.rot((cx, cy), a)
                got = get_shoot_point(entry, a)
                err = math.hypot(want[0] - got[0], want[1] - got[1]) * PPU
                if err > 0.5:
                    problems.append(f'{name} level {entry["level"]}: shoot point {err:.1f} px off at {a:g} degrees')
    rocket = doc['turrets']['Rocket'][2]
    if abs(rocket.get('barrelOffset', 0) - 0.25) > 1e-4:
        problems.append('Rocket level 2: pods are not 0.25 units off the axis')
    # a muzzle must lie inside the picture at every angle
    for name, levels in doc['turrets'].items():
        for entry in levels:
            for m in entry['muzzles']:
                if math.hypot(m[0], m[1]) * PPU > turrets.SIZE / 2:
                    problems.append(f'{name} level {entry["level"]}: a muzzle leaves the picture when turned')
    for p in problems:
        print('check:', p)
    print(f'check: {"ok" if not problems else str(len(problems)) + " problem(s)"}')
    return problems


# ---- sheets and mock-up -------------------------------------------------------------------------

def run_sheet(svgcheck, files, out, cols, cell=160):
    subprocess.run([svgcheck] + files + ['--sheet', out, '--cols', str(cols), '--cell', str(cell)], check=True,
                   stdout=subprocess.DEVNULL)
    print('sheet', out)


def sheets(svgcheck, folder, type_stem):
    os.makedirs(folder, exist_ok=True)
    A = lambda rel: os.path.join(draw.ROOT, rel)
    run_sheet(svgcheck, [A(f'turrets/{stem}_l{lv}_00.svg') for _, stem, _ in turrets.TYPES for lv in range(3)],
              os.path.join(folder, 'turrets_angle0.png'), 6, 180)
    run_sheet(svgcheck, [A(f'turrets/{type_stem}_l{lv}_{i:02d}.svg') for lv in range(3) for i in range(turrets.ANGLES)],
              os.path.join(folder, f'{type_stem}_angles.png'), 8, 170)
    run_sheet(svgcheck, sorted(glob.glob(A(f'{effects.OUT}/*.svg'))), os.path.join(folder, 'effects.png'), 10, 150)
    run_sheet(svgcheck, sorted(glob.glob(A('projectiles/*.svg'))), os.path.join(folder, 'projectiles.png'), 6, 120)
    run_sheet(svgcheck, sorted(glob.glob(A(f'{icons.OUT}/*.svg'))), os.path.join(folder, 'weapons.png'), 6, 150)


def mockup(svgcheck, out):
    """A battlefield strip: grass and a dirt road, a turret of every type on the grass, their shots."""
    A = lambda rel: os.path.join(draw.ROOT, rel)
    P = 128
    cols, rows = 12, 6
    lines = [f'canvas {cols * P} {rows * P}']
    for r in range(rows):
        for c in range(cols):
            if r == 3:
                tile = 'battlefield/way_dirt/way_0101.svg'
            else:
                tile = f'battlefield/grass_{(r * 7 + c * 3) % 4 + 1}.svg'
            lines.append(f'{A(tile)} {c * P} {r * P}')
    doc = shoot_points()

    def put(rel, wx, wy, pivot=None, size=None):
        """Place a picture with its pivot on (wx, wy) picture px."""
        w, h = size or svg_size(A(rel))
        head = open(A(rel)).read(600)
        m = re.search(r'data-pivot="([\d.]+) ([\d.]+)"', head)
        px, py = (float(m.group(1)), float(m.group(2))) if m else (0.5, 0.5)
        lines.append(f'{A(rel)} {wx - px * w:.0f} {wy - (1 - py) * h:.0f} {w:.0f} {h:.0f}')

    for i, (name, stem, _) in enumerate(turrets.TYPES):
        level = i % 3
        c, r = (i % 6) * 2, (1 if i < 6 else 5)
        cx, cy = c * P + P / 2, r * P + P / 2
        put(f'turrets/{stem}_l{level}_00.svg', cx, cy)
        e = doc[name][level]
        sx = cx + e['vList'][0][0] * P
        sy = cy - e['vList'][0][1] * P
        if 'flash' in e:
            put(e['flash'] + '0.svg', sx, sy)
        elif name == 'Canon':
            put('projectiles/canon_ball.svg', sx + 30, sy)
        elif name == 'Plasma':
            put('projectiles/plasma_0.svg', sx + 30, sy)
        elif name == 'Rocket':
            for off in (e.get('barrelOffset', 0), -e.get('barrelOffset', 0)):
                put('projectiles/rocket_1.svg', sx + 60, sy - off * P)
        elif name == 'Flame':
            put(f'{effects.OUT}/flame_1.svg', sx + 30, sy)
        elif name == 'Acid':
            put(f'{effects.OUT}/acid_1.svg', sx + 30, sy)
        elif name == 'Slow':
            put('projectiles/ice_shot_0.svg', cx + 70, cy - 40)
        elif name == 'Tesla':
            ring = e['boltRing'] * P
            put(f'{effects.OUT}/tesla_bolt_0.svg', cx + ring, cy, size=(2 * P - ring, 48))
    # the Gun at level 0 previewed: range 1.5, circle 2r + 0.5 = 3.5 units across
    put(f'{effects.OUT}/range_circle.svg', P / 2, 1 * P + P / 2, size=(3.5 * P, 3.5 * P))
    put('projectiles/ground_mine_0.svg', 9 * P + P / 2, 3 * P + P / 2)
    put(f'{effects.OUT}/target_marker_0.svg', 6 * P + P / 2, 3 * P + P / 2 - 32)
    put(f'{effects.OUT}/plasma_burst_1.svg', 4 * P + P / 2, 3 * P + P / 2)
    scene = out + '.scene.txt'
    with open(scene, 'w') as fh:
        fh.write('\n'.join(lines) + '\n')
    subprocess.run([svgcheck, '--compose', scene, out], check=True, stdout=subprocess.DEVNULL)
    print('mockup', out)


# ---- ART.md -------------------------------------------------------------------------------------

def art_md():
    sp = shoot_points()
    rows = []
    for name, stem, _ in turrets.TYPES:
        for level in range(3):
            e = sp[name][level]
            mz = ' '.join(f'({m[0]:g}, {m[1]:g})' for m in e['muzzles'])
            rows.append(f'| `{name}` | {level} | `{stem}_l{level}_00..15` | {len(e["muzzles"])} | {mz} | '
                        f'({e["vList"][0][0]:g}, {e["vList"][0][1]:g}) |')
    table = '\n'.join(rows)
    text = f'''# Turret art

Written by `tools/turretart/turretart.py` (python3, standard library only); edit the generator, not
these files, and run it again: it removes the old SVGs of its folders first (`turrets/`,
`projectiles/`, `effects/combat/`, `ui/weapons/`). Everything follows `assets/ART.md`: 128 px = one
world unit = one parcel, light from the top-left, ink outlines, allowed SVG only. Check with:

```
/tmp/svgcheck $(find assets/turrets assets/projectiles assets/effects/combat assets/ui/weapons -name "*.svg")
python3 tools/turretart/turretart.py --check              # complete, sizes, shoot points match the art
python3 tools/turretart/turretart.py --sheet /tmp/tsheets # contact sheets (all types x levels, one type's angles, effects, ...)
python3 tools/turretart/turretart.py --mockup /tmp/turrets_mock.png
```

## Turrets (`turrets/`)

`<type>_l<level>_<index>.svg`: `<type>` is the `TurretTypes` member in lower case (`gun`, `mach`,
`gaus`, `laser`, `slow`, `canon`, `plasma`, `flame`, `acid`, `rocket`, `tesla`), `<level>` 0..2,
`<index>` 00..15 the sprite of angle index × 22.5°, counter-clockwise from +x (00 points right, 04 up,
08 left, 12 down). These are `listSpritesLevel0/1/2` in that order (N = 16, `fAnglePerSprite` 22.5).

- **{turrets.SIZE} × {turrets.SIZE} px, pivot the centre** (no `data-pivot`): the turning axis and the
  turret's position, the middle of its parcel. The base plate (100–114 px) sits inside the parcel;
  barrels may reach over its edge (up to {turrets.SIZE // 2} px from the centre).
- The base and its light never turn; only the head does, so each picture is whole — there is no
  separate base file. `Slow` and `Tesla` never turn in play (they keep sprite 00); their 16 pictures
  exist so that every type has lists of the same length.
- Levels: 0 a bare plate; 1 more barrels, corner armour, two rank chevrons; 2 heavier again, amber
  trim, glowing parts, three chevrons.

## Shoot points (`turrets/shootpoints.json`)

`turrets[<TurretTypes name>][level]` holds the `ShootPoint` of that level's pictures, in world
units relative to the turret centre, y up, z 0:

- `vCenter`: the mirror centre, always (0, 0, 0): every head turns about the turret centre.
- `vList`: the seven entries of the quarter table. The art has 16 angles, so `GetShootPoint` is only
  ever asked at the sprite angles (`fRotSprite`), and the table is filled for those: entries 0..6 are
  the shoot point turned to **0°, 22.5°, 22.5°, 45°, 67.5°, 67.5°, 90°**. With the game's index rule
  (k / 15 in the first and third quarter, 6 − k / 15 in the second and fourth) every one of the 16
  sprite angles then lands exactly on the drawn muzzle (`--check` proves it), where true 15° steps
  would put half of them 7.5° off the barrel. `Tesla` is the exception: it asks at random angles, so
  its table is its bolt ring at true 15° steps.
- `muzzles`: every barrel tip of the 00 picture. The shoot point is their centre and always lies on
  the barrel axis (y = 0), which is what makes the mirroring exact. Twin and triple barrels fire from
  that centre; their muzzle flashes (below) show a flash on every barrel.
- `sprites`: the file stem of the level's 16 pictures; `flash` (Gun, Mach, Gaus, Laser): the stem
  of its muzzle flash frames.
- `Rocket` level 2: `barrelOffset` 0.25 — the two pods lie exactly 0.25 units either side of the
  axis, where the game's alternating ±0.25 launch offset puts the rockets.
- `Tesla`: `boltRing`, the radius of the discharge ring the bolts leap from.
- `Slow`: every point is the centre: the ice shot leaves the crystal on top (`vCenter`).

| type | level | pictures | muzzles | muzzle tips at 0° (units) | shoot point at 0° |
|---|---|---|---|---|---|
{table}

## Projectiles (`projectiles/`)

All point +x; the pivot is the projectile's body (it homes with that point).

| file | size (px) | what |
|---|---|---|
| `ice_shot_0..1.svg` | 56×32 | `Slow`'s ice shard with a frost trail; pivot on the shard (0.679 0.5) |
| `plasma_0..3.svg` | 48×48 | plasma ball (`Plasma`, and `Canon` if one sprite serves the shared pool), swirl turning; pivot centre |
| `canon_ball.svg` | 44×28 | `Canon`'s iron shell with a motion streak; pivot on the ball (0.682 0.5) |
| `rocket_0..2.svg` | 96×32 | rocket with a flickering exhaust; pivot on the middle of the body (0.583 0.5) |
| `ground_mine_0..1.svg` | 72×72 | the ground mine (`srBomb`), arming light on / off; pivot centre |

Explosions: rockets and canon shells use the existing `effects/explosion_small_0..6`; plasma shots
may use `effects/combat/plasma_burst_0..4` instead (no fire, no smoke).

## Effects (`effects/combat/`)

They have their own folder because `tools/enemyart` rewrites every SVG directly in `effects/`.

| file | size (px) | pivot | what |
|---|---|---|---|
| `muzzle_flash_<type>_l<level>_0..2.svg` | varies | the shoot point | flash of `Gun`, `Mach`, `Gaus`, `Laser` at that level, one burst on every barrel, pointing +x: `goGunShoot`'s sprite, placed at P + sp(`fRotSprite`) and turned to `fRot` |
| `muzzle_flash_0..2.svg` | 56×32 | the muzzle | one plain flash, if one sprite must serve every turret |
| `range_circle.svg` | 512×512 | centre | `srTurRadius`: thin translucent ring; `data-ppu` 512, so it is 1 unit across at scale 1 and the game's scale (2r + 0.5) makes it that many units wide |
| `mine_blast_0..3.svg` | 512×512 | centre | `srRadius` of the mine: blast circle, `data-ppu` 512 (1 unit at scale 1, the game scales it by 2 × 3); frame 0 is the flash the game fades, 1..3 an optional expanding follow-up |
| `flame_0..5.svg` | 160×160 | centre | `Flame` spray frames, semi-transparent, lumps drifting apart along +x and cooling |
| `acid_0..5.svg` | 160×160 | centre | `Acid` spray frames, the same in green with droplets |
| `tesla_bolt_0..2.svg` | 256×48 | left end (0 0.5) | a bolt 2 units long (`fBoltWidth` 2), both ends exactly on the middle line at the left and right edges; switch frames every few game frames for a crackle |
| `plasma_burst_0..4.svg` | 128×128 | centre | where a plasma shot lands |
| `target_marker_0..2.svg` | 128×128 | centre | the main-target marker: red sight ring and brackets, three frames of a slow turn (the game pulses its scale) |

## Weapon bar (`ui/weapons/`)

128 × 128 buttons on the house's steel face (like `ui/btn_menu.svg`), pivot centre, fully opaque
so the game can dim them by alpha.

| file | what / where things go |
|---|---|
| `weapon_<type>.svg` | a turret type's button (its level-0 head on a plinth, pointing up); the two damage-type badges (`ui/badges/badge_*.svg`, 32×32) go centred at ({icons.BADGE_SLOTS[0][0]}, {icons.BADGE_SLOTS[0][1]}) and ({icons.BADGE_SLOTS[1][0]}, {icons.BADGE_SLOTS[1][1]}) |
| `weapon_bomb.svg` | the bomb (air strike); price label in the strip y {icons.PRICE_STRIP[0]}..{icons.PRICE_STRIP[1]} |
| `weapon_gas_slow.svg` | the slowing gas; price label strip as above |
| `weapon_ground_mine.svg` | the ground mine; price label strip as above |
| `weapon_target_prev.svg`, `weapon_target_set.svg`, `weapon_target_next.svg` | the three main-target buttons |
| `weapon_locked.svg` | laid over a locked turret's button (same size and place): veil and padlock |
| `weapon_cooldown_bar.svg` | 112×12, pivot on its left end (0 0.5): the cool-down bar, scaled in x from 0 to 1 |

The damage-type badges themselves are the existing `ui/badges/badge_physical`, `badge_fire`,
`badge_lightning`, `badge_poison` (32×32).
'''
    with open(os.path.join(draw.ROOT, 'turrets', 'ART.md'), 'w') as fh:
        fh.write(text)
    return 'turrets/ART.md'


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--sheet', metavar='DIR', help='write contact sheets into DIR')
    ap.add_argument('--type', default='gun', help='the type whose 16 angles the sheet shows (file stem)')
    ap.add_argument('--mockup', metavar='OUT.png')
    ap.add_argument('--check', action='store_true', help='check the written set, write nothing')
    ap.add_argument('--svgcheck', default='/tmp/svgcheck')
    a = ap.parse_args()
    if a.check:
        sys.exit(1 if check() else 0)
    clean()
    files = write_all()
    files.append(art_md())
    print(f'wrote {len(files)} files')
    if a.sheet:
        sheets(a.svgcheck, a.sheet, a.type)
    if a.mockup:
        mockup(a.svgcheck, a.mockup)


if __name__ == '__main__':
    main()
