"""The scoring screen's second page, the run report: its sheet, the table's header and row stripes
and the two page buttons' faces, in the scoring screen's steel, amber and ink.

    python3 tools/uiart/runreport.py      # rewrites assets/ui/report
"""

import glob
import os

import lib  # noqa: F401  (puts the kit on the import path)
from shapes import INK, ROOT, save, rect, seg, lin_box

OWNED = ['ui/report']

AMBER = ('#ffd66e', '#f29a22', '#b8620f')


def shadow(x, y, w, h, r, dy=8, strength=0.32):
    out = []
    for k, op in ((8, 0.2), (4, 0.4), (0, 1.0)):
        out.append(rect(x - k, y + dy - k * 0.5, w + 2 * k, h + 2 * k, r + k, fill=INK, op=strength * op * 0.6))
    return out


def sheet():
    W, H = 1800, 1000
    sh = shadow(16, 16, W - 32, H - 40, 36)
    sh.append(rect(10, 10, W - 20, H - 28, 40, fill=INK))
    sh.append(rect(16, 16, W - 32, H - 40, 34, fill=lin_box([(0, '#2f4159'), (1, '#141d29')])))
    sh.append(rect(20, 20, W - 40, H - 48, 30, stroke='#9db6d4', sw=2.5, op=0.35))
    sh.append(seg([(60, 26), (W - 60, 26)], stroke='#ffffff', sw=3, op=0.22))
    # the split between the turret table (left) and the leak list (right)
    sh.append(rect(1262, 60, 6, H - 140, 3, fill=INK, op=0.55))
    sh.append(rect(1268, 60, 2, H - 140, 1, fill='#9db6d4', op=0.25))
    return save('ui/report/report_sheet.svg', W, H, sh,
                'run report sheet: turret table x 40..1240, leak list x 1290..1760, inner y 40..940 (drawn at 1800 x 940)')


def header():
    W, H = 1180, 70
    sh = [rect(0, 4, W, H - 4, 16, fill=INK, op=0.5)]
    sh.append(rect(2, 2, W - 4, H - 8, 14, fill=lin_box([(0, AMBER[0]), (1, AMBER[1])])))
    sh.append(rect(2, H - 14, W - 4, 6, 3, fill=AMBER[2]))
    sh.append(seg([(20, 8), (W - 20, 8)], stroke='#ffffff', sw=2.5, op=0.45))
    return save('ui/report/report_header.svg', W, H, sh, 'table header band: one line of dark text centred at y 33')


def rows():
    W, H = 1180, 62
    files = []
    for name, top, bottom, op in (('report_row_a', '#33465c', '#263649', 0.9), ('report_row_b', '#243447', '#1b2736', 0.9)):
        sh = [rect(0, 2, W, H - 4, 12, fill=lin_box([(0, top), (1, bottom)]), op=op)]
        sh.append(rect(0, H - 4, W, 2, 1, fill=INK, op=0.5))
        files.append(save(f'ui/report/{name}.svg', W, H, sh, 'table row stripe: one line of text centred at y 30'))
    return files


if __name__ == '__main__':
    for folder in OWNED:
        for old in glob.glob(os.path.join(ROOT, folder, '*.svg')):
            os.remove(old)
    print('\n'.join([sheet(), header()] + rows()))
