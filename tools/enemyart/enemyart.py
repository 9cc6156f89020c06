#!/usr/bin/env python3
"""Writes the art of the 28 enemy types and everything that goes with them:

  assets/enemies/       walk frames, shadow frames, death poses, the flying RobotA, health bar, ART.md
  assets/effects/       explosions, small and big
  assets/ways/          way arrows

(The damage-type badges, the next-wave panel and the scoring screen are UI art: tools/uiart/hudpieces.py.)

    python3 tools/enemyart/enemyart.py                 # write everything (removes stale files first)
    python3 tools/enemyart/enemyart.py --only pony_    # just the types whose name starts so (no ART.md)
    python3 tools/enemyart/enemyart.py --sheet OUT.png # also a contact sheet: every type x facing, frame 0
    python3 tools/enemyart/enemyart.py --mockup OUT.png  # the same on battlefield tiles, with shadows
    python3 tools/enemyart/enemyart.py --check         # is the written set complete and consistent?

Standard library only. Check the output with tools/svgcheck (see assets/enemies/ART.md).
"""
import argparse
import glob
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import animals      # noqa: E402
import effects      # noqa: E402
import healthbar    # noqa: E402
import humanoids    # noqa: E402
import robots       # noqa: E402
import svgout       # noqa: E402
import tanks        # noqa: E402
import vehicles     # noqa: E402
from sprites import DIRS    # noqa: E402

# EnemyTypes order, with each type's file stem and main type
ENEMY_TYPES = [
    ('Gunner', 'gunner', 'Humanoid'), ('Scout', 'scout', 'Humanoid'), ('Sniper', 'sniper', 'Humanoid'),
    ('SoldierRed', 'soldier_red', 'Humanoid'), ('SoldierYellow', 'soldier_yellow', 'Humanoid'),
    ('PonyA', 'pony_a', 'Others'), ('PonyB', 'pony_b', 'Others'), ('PonyC', 'pony_c', 'Others'),
    ('PonyD', 'pony_d', 'Others'), ('PonyE', 'pony_e', 'Others'), ('PonyF', 'pony_f', 'Others'),
    ('PonyG', 'pony_g', 'Others'), ('Suv', 'suv', 'Others'), ('BuggyA', 'buggy_a', 'Others'),
    ('BuggyB', 'buggy_b', 'Others'), ('BuggyC', 'buggy_c', 'Others'), ('BuggyD', 'buggy_d', 'Others'),
    ('BuggyE', 'buggy_e', 'Others'), ('BuggyF', 'buggy_f', 'Others'), ('BuggyG', 'buggy_g', 'Others'),
    ('BuggyH', 'buggy_h', 'Others'), ('BuggyI', 'buggy_i', 'Others'), ('TankA', 'tank_a', 'Tank'),
    ('TankB', 'tank_b', 'Tank'), ('TankC', 'tank_c', 'Tank'), ('TankD', 'tank_d', 'Tank'),
    ('TankE', 'tank_e', 'Tank'), ('RobotA', 'robota', 'Humanoid'),
]

OWNED = ['enemies', 'effects', 'ways']


def all_types():
    return humanoids.types() + animals.types() + vehicles.types() + tanks.types() + robots.types()


def clean():
    for folder in OWNED:
        for p in glob.glob(os.path.join(svgout.ROOT, folder, '*.svg')):
            os.remove(p)


def write_all(only=None):
    files, arts = [], []
    for t in all_types():
        if only and not t.name.startswith(only):
            continue
        files += t.write()
        arts.append(t)
    if not only:
        files += effects.explosions() + effects.way_arrows()
        files += healthbar.health_bar()
    return files, arts


def death(a):
    if not a.death:
        return '-'
    return f'{a.death_size[0]}x{a.death_size[1]}, {a.death_pivot[0]:.3f} {a.death_pivot[1]:.3f}'


def art_md(arts):
    by = {a.name: a for a in arts}
    L = []
    w = L.append
    w('# Enemy art')
    w('')
    w('Written by `tools/enemyart/enemyart.py` (python3, standard library only); edit the generator, not these')
    w('files, and run it again: it removes the old SVGs of its folders first. Everything follows the house')
    w('conventions of `assets/ART.md` (128 px = one world unit, light from the top-left, ink outlines,')
    w('allowed SVG only). The badges, the next-wave panel and the scoring screen pieces (`ui/badges`, `ui/wave`,')
    w('`ui/score`) are UI art, written by `tools/uiart/hudpieces.py`. Check with `tools/svgcheck`:')
    w('')
    w('```')
    w('/tmp/svgcheck $(find assets/enemies assets/effects assets/ways assets/ui/badges assets/ui/wave \\')
    w('                    assets/ui/score -name "*.svg")')
    w('python3 tools/enemyart/enemyart.py --sheet /tmp/enemies.png      # every type x facing, frame 0')
    w('python3 tools/enemyart/enemyart.py --mockup /tmp/enemies_mock.png # the same on the battlefield tiles')
    w('python3 tools/enemyart/preview.py /tmp/p.png gunner_left_0 gunner_left_1 --scale 2   # a close look')
    w('python3 tools/enemyart/enemyart.py --check   # every facing has its frames, shadows and death poses')
    w('```')
    w('')
    w('## How the sprites are drawn')
    w('')
    w('Every enemy is a small model of solids seen by one camera: orthographic, looking north and down at')
    w('45 degrees, so the top-down field shows the sides of vehicles and the faces of soldiers walking')
    w('towards the player. All four facings of a type are the same model turned, so they match exactly.')
    w('')
    w('## Naming')
    w('')
    w('| file | what |')
    w('|---|---|')
    w('| `enemies/<type>_<dir>_<n>.svg` | walk frame n (0-based) facing dir: `bottom` (down the screen, towards '
      'the player), `left`, `right`, `top` |')
    w('| `enemies/<type>_<dir>_<n>_shadow.svg` | the shadow frame matching that walk frame |')
    w('| `enemies/<type>_death_<dir>.svg` | the body left lying (Humanoids only), by the direction it was walking |')
    w('| `enemies/robota_air_*` | RobotA on the flying template: same names, same frame count |')
    w('| `enemies/healthbar_bg.svg`, `enemies/healthbar_fill.svg` | the health bar (64x10) |')
    w('| `effects/explosion_small_<n>.svg`, `effects/explosion_big_<n>.svg` | explosion frames |')
    w('| `ways/arrow_<dir>_<n>.svg` | way arrow frames |')
    w('| `ui/badges/badge_<type>.svg` | damage-type badges: physical, fire, lightning, poison |')
    w('| `ui/wave/*`, `ui/score/*` | next-wave panel, scoring screen pieces |')
    w('')
    w('`<type>` is the `EnemyTypes` member in snake case (`SoldierRed` -> `soldier_red`, `BuggyA` -> `buggy_a`,')
    w('`RobotA` -> `robota`). A type\'s four lists (`listBottom`, `listLeft`, `listRight`, `listTop`) are its')
    w('frames 0..n-1 of that facing; the shadow lists are the `_shadow` files in the same order.')
    w('')
    w('## Sizes, pivots, frames and walk cycles')
    w('')
    w('The walk and shadow frames of one type (every facing and frame) share one canvas and one pivot, so the')
    w('game may swap them without the enemy jumping; the death poses have a canvas of their own with the pivot')
    w('on the same ground point (the renderer honours each sprite\'s pivot). The pivot (`data-pivot`, x y from the bottom-left,')
    w('0..1) is the point on the ground under the middle of the enemy, which is the enemy\'s position on its')
    w('way: feet for people and ponies, the centre of the footprint for vehicles. The flying RobotA is the')
    w('exception: its pivot is the robot\'s body, and its shadow lies detached on the ground below.')
    w('')
    w('Draw the shadow sprite at the enemy\'s position, with the same pivot, behind the enemy (`spriteRendererShadow`')
    w('as a child at the origin). The shadows are soft and semi-transparent; draw them unscaled and untinted.')
    w('')
    w('`fWalkCycleDistance` is the world distance of one full cycle of walk frames. For people, robots and')
    w('ponies it is the stride the legs are drawn with, so feet do not slide on the road. For wheels and')
    w('tracks the true rolling distance would change frames faster than the screen does at the game\'s speeds')
    w('(and make them seem to turn backwards), so the value given turns them at a readable pace instead.')
    w('')
    w('| value | type | main type | file stem | frames per facing | canvas (px) | pivot | fWalkCycleDistance | '
      'death poses: canvas, pivot |')
    w('|---|---|---|---|---|---|---|---|---|')
    for i, (member, stem, main) in enumerate(ENEMY_TYPES):
        a = by[stem]
        w(f'| {i} | `{member}` | {main} | `{stem}` | {a.frames} | {a.size[0]}x{a.size[1]} | '
          f'{a.pivot[0]:.3f} {a.pivot[1]:.3f} | {a.cycle:.2f} | {death(a)} |')
    a = by['robota_air']
    w(f'| - | `RobotA` (air pool) | Humanoid | `robota_air` | {a.frames} | {a.size[0]}x{a.size[1]} | '
      f'{a.pivot[0]:.3f} {a.pivot[1]:.3f} (body) | {a.cycle:.2f} | {death(a)} |')
    w('')
    w('The air robot\'s frames spin its fans and flicker its jet, they do not depend on distance; any cycle')
    w('distance will do (1 is the record\'s default). Its death poses lie on the ground where its shadow was:')
    w('RobotA is a `Humanoid`, so a shot-down flyer leaves a wreck that fades like a body.')
    w('')
    w('Who is who at a glance: the Gunner is broad with a drum-fed machine gun; the Scout slim with a radio')
    w('pack and whip antenna; the Sniper hooded with a long scoped rifle; SoldierRed in a steel helmet with a')
    w('red band and a bayonet; SoldierYellow in a wide-brimmed hat with a bedroll; RobotA a steel walker with a')
    w('cyan visor. The ponies, buggies and tanks are described in the headers of `animals.py`,')
    w('`vehicles.py` and `tanks.py`.')
    w('')
    w('Colour tint: the game multiplies the sprite by red (main target), green (acid) and light blue (slow).')
    w('The sprites are kept mid-bright so those tints show on every type.')
    w('')
    w('Next-wave icons: the preview shows frame 0 of `listLeft` (`<type>_left_0.svg`). Canvases differ by type')
    w('(people are smaller than tanks), so fit the sprite into the row\'s icon socket keeping its aspect.')
    w('')
    w('## Effects')
    w('')
    w(f'| file | size (px) | frames | pivot |')
    w('|---|---|---|---|')
    w(f'| `effects/explosion_small_<n>.svg` | 128x128 | {effects.FRAMES} | 0.5 0.42: where the blast touches the ground |')
    w(f'| `effects/explosion_big_<n>.svg` | 224x224 | {effects.FRAMES} | 0.5 0.42 |')
    w(f'| `ways/arrow_<dir>_<n>.svg` | {effects.ARROW_SIZE}x{effects.ARROW_SIZE} | {effects.ARROW_FRAMES} | centre |')
    w('')
    w('Explosions: flash, fireball, smoke, wisps. Use the small one for ponies (and any Humanoid, should one ever')
    w('explode), the big one for `Tank` and for the Suv and buggies. `SpriteAnim` shows each frame for')
    w('frames ÷ `fFps` seconds, so for 1/20 s a frame set `fFps` = 140 (7 frames x 20).')
    w('')
    w('Way arrows: three chevrons on a faint ribbon, pointing along the road. `WayArrow` shows one face per')
    w('direction: use frame 0 as `spriteRight`/`spriteLeft`/`spriteTop`/`spriteBottom`. Frames 1-3 run a glint')
    w('from the tail to the tip, for a `SpriteAnim` on the arrow if wanted. The light stays top-left on every')
    w('face. (`battlefield/way_arrow_*` are the level screen\'s simpler 80 px arrows.)')
    w('')
    w('## Health bar and badges')
    w('')
    w('| file | size (px) | what / pivot |')
    w('|---|---|---|')
    w('| `enemies/healthbar_bg.svg` | 64x10 | the back (`srHealthBarRed`): ink frame, red well; pivot 0 0.5 (left middle) |')
    w('| `enemies/healthbar_fill.svg` | 64x10 | the fill (`srHealthBarGreen`): green, shaded top to bottom only and '
      'square-ended, so scaling x to the health fraction about its left pivot keeps its look |')
    w('| `ui/badges/badge_physical.svg` | 32x32 | steel shield with a bullet (`spResistPhysical`) |')
    w('| `ui/badges/badge_fire.svg` | 32x32 | flame (`spResistFire`) |')
    w('| `ui/badges/badge_lightning.svg` | 32x32 | zigzag bolt (`spResistLightning`) |')
    w('| `ui/badges/badge_poison.svg` | 32x32 | green drop with a skull (`spResistPoison`) |')
    w('')
    w('Place the bar and the badges above the enemy\'s sprite: people are about 70 px tall above their pivot,')
    w('vehicles 50-70 px, tanks 60-80 px (see the canvas heights and pivots above). The four badges differ in')
    w('outline, not only in colour, so they read for colour-blind players too.')
    w('')
    w('## Next wave panel (`ui/wave/`)')
    w('')
    w('| file | size (px) | what / where things go (native pixels, origin top-left) |')
    w('|---|---|---|')
    w('| `nextwave_panel.svg` | 460x560 | panel (`goMenuNextWave`): amber header, title text centred at (242, 46); '
      'four rows at x 30, y 102 + 110 k |')
    w('| `nextwave_row.svg` | 400x100 | one row (`goBase`): icon socket x 14..90 y 12..88, fit `imgEnemy` in 72x72 '
      'centred at (52, 50); `txCount` x 112..380 centred y 31; `txHp` x 112..380 centred y 69 |')
    w('')
    w('## Scoring screen (`ui/score/`)')
    w('')
    w('| file | size (px) | what / where things go |')
    w('|---|---|---|')
    w('| `score_row.svg` | 820x104 | row for the life and experience lines (`txLife`, `txExp`): icon socket centred at '
      '(72, 47) for `ui/icon_life` / `ui/icon_exp`; text x 170..790 centred at y 47 |')
    w('| `score_row_total.svg` | 820x104 | the total row (`txTotal`), amber accent; same layout |')
    w('| `score_star_band.svg` | 760x220 | band behind the three stars: stars centred at (190, 110), (380, 96), '
      '(570, 110) |')
    w('| `score_star_filled.svg` | 160x160 | big star, earned, with a shine (`goImgOneStar` ...) |')
    w('| `score_star_empty.svg` | 160x160 | big star socket, not earned (`goImgOneStarDis` ...) |')
    w('| `score_star_plate.svg` | 176x60 | plate under a star for its threshold (`txStarPointOne` ...): text x '
      '46..162 centred at y 26 |')
    w('')
    w('A suggested order for `listMenuAnim`: life row, experience row, total row (sliding in from the right),')
    w('then the star band with its stars and plates, and the buttons (dropping from the top).')
    w('')
    path = os.path.join(svgout.ROOT, 'enemies', 'ART.md')
    with open(path, 'w') as fh:
        fh.write('\n'.join(L))
    return path


def check():
    """The written set is what the game's sprite sets expect: for every type the four facings have the
    same number of frames, each with its shadow, all on one canvas and pivot; Humanoids have their four
    death poses and nothing else has any. Returns the problems found."""
    import re
    problems = []
    folder = os.path.join(svgout.ROOT, 'enemies')

    def head(path):
        with open(path) as fh:
            t = fh.read(300)
        m = re.search(r'width="(\d+)" height="(\d+)" viewBox="0 0 (\d+) (\d+)"(?: data-pivot="([\d.]+) ([\d.]+)")?', t)
        return m.groups() if m else None

    stems = [(stem, main) for _, stem, main in ENEMY_TYPES] + [('robota_air', 'Humanoid')]
    for stem, main in stems:
        counts = {d: len(glob.glob(os.path.join(folder, f'{stem}_{d}_[0-9]*.svg'))) for d in DIRS}
        frames = {d: len([p for p in glob.glob(os.path.join(folder, f'{stem}_{d}_[0-9]*.svg'))
                          if not p.endswith('_shadow.svg')]) for d in DIRS}
        if len(set(frames.values())) != 1 or frames['bottom'] == 0:
            problems.append(f'{stem}: walk frames per facing differ or are missing: {frames}')
            continue
        n = frames['bottom']
        heads = set()
        for d in DIRS:
            for k in range(n):
                for suffix in ('', '_shadow'):
                    p = os.path.join(folder, f'{stem}_{d}_{k}{suffix}.svg')
                    if not os.path.exists(p):
                        problems.append(f'missing {p}')
                        continue
                    h = head(p)
                    if not h or h[0] != h[2] or h[1] != h[3] or h[4] is None:
                        problems.append(f'{p}: size, viewBox or pivot wrong')
                    heads.add(h)
            if counts[d] != 2 * n:
                problems.append(f'{stem}_{d}: {counts[d]} files for {n} frames and their shadows')
        if len(heads) > 1:
            problems.append(f'{stem}: walk and shadow frames are not all on one canvas and pivot')
        deaths = [os.path.exists(os.path.join(folder, f'{stem}_death_{d}.svg')) for d in DIRS]
        if main == 'Humanoid' and not all(deaths):
            problems.append(f'{stem}: a Humanoid needs all four death poses')
        if main != 'Humanoid' and any(deaths):
            problems.append(f'{stem}: only Humanoids leave a body')
    return problems


def first_frames():
    out = []
    for _, stem, _ in ENEMY_TYPES:
        out += [f'{stem}_{d}_0' for d in DIRS]
    out += [f'robota_air_{d}_0' for d in DIRS]
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--only', help='write only the types whose file stem starts with this')
    ap.add_argument('--sheet', help='contact sheet of every type x facing (frame 0)')
    ap.add_argument('--mockup', help='the same on battlefield tiles, with shadows')
    ap.add_argument('--svgcheck', default='/tmp/svgcheck', help='the svgcheck binary (see its header)')
    ap.add_argument('--root', help='write under this folder instead of assets/ (for trying things out)')
    ap.add_argument('--check', action='store_true', help='only check the written set is complete; exit 1 if not')
    a = ap.parse_args()
    if a.root:
        svgout.ROOT = os.path.abspath(a.root)
    if a.check:
        problems = check()
        print('\n'.join(problems) if problems else 'enemy art complete')
        sys.exit(1 if problems else 0)
    if not a.only:
        clean()
    files, arts = write_all(a.only)
    if not a.only:
        files.append(art_md(arts))
    print(f'{len(files)} files written under {svgout.ROOT}')
    stems = first_frames()
    if a.sheet:
        paths = [os.path.join(svgout.ROOT, 'enemies', s + '.svg') for s in stems]
        subprocess.run([a.svgcheck, *paths, '--sheet', a.sheet, '--cols', '8', '--cell', '176'], check=True)
    if a.mockup:
        import preview
        preview.compose(a.mockup, stems, 1.0, 8, 176, 'road', tool=a.svgcheck)
        print(f'mock-up {a.mockup}')


if __name__ == '__main__':
    main()
