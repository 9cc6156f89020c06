import mock
A = mock.A

def hud(lines):
    U = A + 'ui/'
    lines += [f'{U}counter_bg.svg 20 16', f'{U}icon_coin.svg 28 24',
              f'{U}counter_bg.svg 332 16', f'{U}icon_life.svg 340 24',
              f'{U}counter_bg_wide.svg 644 16', f'{U}icon_exp.svg 652 24',
              f'{U}wave_label_bg.svg 20 104',
              f'{U}btn_pause_off.svg 1380 12', f'{U}btn_play_off.svg 1508 12', f'{U}btn_forward_on.svg 1636 12',
              f'{U}btn_sound_on.svg 1780 12', f'{U}btn_menu.svg 1908 12']

def level(style, out, paused=False, notice=False):
    mock.scene(style, out=out)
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

level('dirt', '/tmp/mock_play.txt')
level('stone', '/tmp/mock_paused.txt', paused=True)
level('dirt', '/tmp/mock_notice.txt', notice=True)
