"""Writes svgcheck compose files that mock up a level screen from the real assets.

    python3 tools/uiart/mock.py [dirt|stone] [OUT.txt]   # the battlefield alone (default /tmp/mock.txt)
    python3 tools/uiart/mock.py --screens                # /tmp/mock_play.txt, mock_paused.txt, mock_notice.txt
    build/release/tools/svgcheck --compose /tmp/mock_play.txt /tmp/mock_play.png --scale 0.5
"""
import random
import sys

from lib import ROOT

A = ROOT + '/'
T = 128

# 16 x 10 parcels; row 0 at the top here (screen order). '.' grass, '#' way, 'r' 'b' 'w' 'c' blocked.
LAYOUT = [
    "....r.....b.....",
    "###########.....",
    "..........#..t..",
    ".w..####..#.....",
    "....#..#..#####.",
    "..c.#..#......#.",
    "....#..####...#.",
    ".####.....#...#.",
    ".#..b.....######",
    ".#....r.........",
]


def way_at(x, y):
    if 0 <= y < len(LAYOUT) and 0 <= x < 16:
        return LAYOUT[y][x] == '#'
    # The ways run off the screen at their ends.
    return (x < 0 and y == 1) or (x >= 16 and y == 8) or (y >= 10 and x == 1)


def scene(style='dirt', ui=False, out='/tmp/mock.txt'):
    rng = random.Random(5)
    lines = [f'canvas 2048 1280 30 30 30']
    deco = []
    for y in range(10):
        for x in range(16):
            c = LAYOUT[y][x]
            px, py = x * T, y * T
            if c == '#':
                m = ''.join('1' if way_at(*p) else '0' for p in ((x, y - 1), (x + 1, y), (x, y + 1), (x - 1, y)))
                lines.append(f'{A}battlefield/way_{style}/way_{m}.svg {px} {py}')
            elif c in 'rbwc':
                name = {'r': 'blocked_rocks', 'b': 'blocked_bushes', 'w': 'blocked_water', 'c': 'blocked_crater'}[c]
                lines.append(f'{A}battlefield/{name}.svg {px} {py}')
            else:
                lines.append(f'{A}battlefield/grass_{rng.choice([1, 1, 2, 3, 4])}.svg {px} {py}')
                if c == 't':
                    deco.append(f'{A}battlefield/deco_tree_round.svg {px - 16} {py - 16}')
    lines += deco
    with open(out, 'w') as fh:
        fh.write('\n'.join(lines) + '\n')
    return out


def hud(lines):
    """The level screen's counters and control buttons, on top of a battlefield."""
    U = A + 'ui/'
    lines += [f'{U}counter_bg.svg 20 16', f'{U}icon_coin.svg 28 24',
              f'{U}counter_bg.svg 332 16', f'{U}icon_life.svg 340 24',
              f'{U}counter_bg_wide.svg 644 16', f'{U}icon_exp.svg 652 24',
              f'{U}wave_label_bg.svg 20 104',
              f'{U}btn_pause_off.svg 1380 12', f'{U}btn_play_off.svg 1508 12', f'{U}btn_forward_on.svg 1636 12',
              f'{U}btn_sound_on.svg 1780 12', f'{U}btn_menu.svg 1908 12']


def level(style, out, paused=False, notice=False):
    """A whole level screen: battlefield, way ends, decorations, turrets, HUD; optionally the pause
    menu or a notice panel over it."""
    scene(style, out=out)
    lines = open(out).read().splitlines()
    B = A + 'battlefield/'
    lines += [f'{B}way_entry.svg 0 128', f'{B}way_exit_base.svg {15*128-16} {8*128-16}',
              f'{B}deco_tree_pine.svg {12*128-8} {0*128-8}', f'{B}deco_rock_large.svg {5*128+8} {2*128+8}',
              f'{B}deco_crate.svg {8*128+24} {5*128+24}', f'{B}deco_barrel.svg {9*128+32} {5*128+40}',
              f'{B}deco_sandbags.svg {13*128-8} {6*128+24}', f'{B}deco_bush.svg {2*128+16} {8*128+16}',
              f'{B}deco_stump.svg {7*128+28} {9*128+28}', f'{B}deco_tree_round.svg {-16} {8*128-16}',
              f'{B}parcel_free.svg {6*128} {5*128}', f'{B}parcel_blocked.svg {3*128} {0}',
              f'{B}way_arrow_right.svg {5*128+24} {1*128+24}', f'{B}way_arrow_bottom.svg {10*128+24} {3*128+24}',
              f'{A}demo/demo_turret.svg {6*128} {2*128}', f'{A}demo/demo_turret.svg {11*128} {5*128}',
              f'{A}demo/demo_vehicle.svg {2*128} {1*128}']
    hud(lines)
    U = A + 'ui/'
    if paused:
        lines += [f'{U}menu_dim.svg 0 0', f'{U}panel_small.svg 704 430',
                  f'{U}btn_round_play.svg 756 560', f'{U}btn_round_replay.svg 936 560', f'{U}btn_round_home.svg 1116 560']
    if notice:
        lines += [f'{U}panel_small_gold.svg 704 430', f'{U}btn_close.svg 1268 426',
                  f'{U}btn_rect_normal.svg 844 690']
    open(out, 'w').write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    if sys.argv[1:2] == ['--screens']:
        # Three level screens for svgcheck --compose: playing, paused, a notice.
        level('dirt', '/tmp/mock_play.txt')
        level('stone', '/tmp/mock_paused.txt', paused=True)
        level('dirt', '/tmp/mock_notice.txt', notice=True)
    else:
        scene(sys.argv[1] if len(sys.argv) > 1 else 'dirt', out=sys.argv[2] if len(sys.argv) > 2 else '/tmp/mock.txt')
