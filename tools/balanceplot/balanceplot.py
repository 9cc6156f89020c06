#!/usr/bin/env python3
"""Stars and lives left per level, from campaign reports, as one SVG.

    tools/balanceplot/balanceplot.py -o docs/balance/campaign.svg \
        docs/balance/normal.json docs/balance/hell.json

Each report is the JSON a campaign run writes with --report (brindlemoor --campaign DIFFICULTY
--report FILE). Every report becomes one series, named by its difficulty (or by --label, in the
order of the files). The picture has two panels over the same level axis: the stars of each won
level as bars side by side, and the lives left as lines. Under them one strip per series shows each
level's outcome: won (the series' colour), lost (a black cross), unfinished (a hollow square: the
level did not end in the time the campaign gives it) and unplayed (left blank: the campaign
stopped before it, or the report does not cover it).

Standard library only. A report that cannot be read is named on standard error with the reason,
and nothing is written (exit status 2).
"""

import argparse
import json
import math
import os
import sys
from xml.sax.saxutils import escape

WIDTH = 1200
LEFT, RIGHT = 70, 20
TOP = 78
STARS_H, LIVES_H, GAP = 170, 220, 46
STRIP_ROW = 16
BOTTOM = 58
COLOURS = ["#1f6fb4", "#d1495b", "#2a9d55", "#e09f1f", "#7a4fb0", "#3b3b3b"]
RESULTS = ("won", "lost", "unfinished")


class ReportError(Exception):
    pass


def load_report(path):
    """The report's difficulty and its levels by number: {level: (result, stars, lives)}."""
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except OSError as e:
        raise ReportError(f"{path}: cannot read ({e.strerror})") from None
    except ValueError as e:
        raise ReportError(f"{path}: not JSON ({e})") from None
    if not isinstance(data, dict) or not isinstance(data.get("levels"), list):
        raise ReportError(f"{path}: not a campaign report (no list of levels)")
    levels = {}
    for i, entry in enumerate(data["levels"]):
        if not isinstance(entry, dict):
            raise ReportError(f"{path}: level entry {i} is not an object")
        level, result = entry.get("level"), entry.get("result")
        stars, lives = entry.get("stars"), entry.get("lives")
        if not isinstance(level, int) or not 1 <= level <= 1000:
            raise ReportError(f"{path}: level entry {i} has no level number")
        if result not in RESULTS:
            raise ReportError(f"{path}: level {level} has result {result!r}, not one of {', '.join(RESULTS)}")
        if not isinstance(stars, int) or not 0 <= stars <= 3:
            raise ReportError(f"{path}: level {level} has stars {stars!r}, not 0 to 3")
        if not isinstance(lives, int) or lives < 0:
            raise ReportError(f"{path}: level {level} has lives {lives!r}")
        levels[level] = (result, stars, lives)
    difficulty = data.get("difficulty")
    return (difficulty if isinstance(difficulty, str) and difficulty else os.path.basename(path)), levels


def nice_step(top, ticks=5):
    raw = max(top, 1) / ticks
    power = 10 ** math.floor(math.log10(raw))
    for m in (1, 2, 5, 10):
        if raw <= m * power:
            return m * power
    return 10 * power


def fmt(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def render(series, first, last, title):
    """The SVG text for series [(label, levels)] over levels first..last."""
    n = len(series)
    plot_w = WIDTH - LEFT - RIGHT
    count = last - first + 1
    cell = plot_w / count
    stars_top = TOP
    lives_top = stars_top + STARS_H + GAP
    strip_top = lives_top + LIVES_H + 50
    height = strip_top + n * STRIP_ROW + BOTTOM

    def x_of(level):  # centre of a level's cell
        return LEFT + (level - first + 0.5) * cell

    out = []
    add = out.append
    add(f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{height}" '
        f'viewBox="0 0 {WIDTH} {height}" font-family="DejaVu Sans, sans-serif" font-size="12">')
    add(f'<rect width="{WIDTH}" height="{height}" fill="#ffffff"/>')
    add(f'<text x="{LEFT}" y="28" font-size="18" font-weight="bold">{escape(title)}</text>')

    # Legend: one entry per series with its totals, then the outcome marks.
    lx = LEFT
    for i, (label, levels) in enumerate(series):
        won = sum(1 for r in levels.values() if r[0] == "won")
        stars = sum(r[1] for r in levels.values())
        text = f"{label}: {won}/{count} won, {stars} stars"
        add(f'<g class="legend" data-series="{escape(label)}">'
            f'<rect x="{lx}" y="42" width="14" height="14" fill="{COLOURS[i % len(COLOURS)]}"/>'
            f'<text x="{lx + 20}" y="54">{escape(text)}</text></g>')
        lx += 30 + 7.2 * len(text)
    keys = [("lost", "lost"), ("unfinished", "unfinished"), ("unplayed", "unplayed (blank)")]
    for kind, text in keys:
        add(mark(kind, lx + 7, 49, "#3b3b3b", legend=True))
        add(f'<text x="{lx + 18}" y="54">{text}</text>')
        lx += 30 + 7.2 * len(text)

    # Level axis ticks shared by the panels.
    tick_step = 10 if count > 40 else 5 if count > 12 else 1
    tick_levels = [l for l in range(first, last + 1) if l == first or l % tick_step == 0]

    def panel(top, h, y_max, step, y_label, integer_ticks):
        add(f'<rect x="{LEFT}" y="{top}" width="{plot_w}" height="{h}" fill="#fbfbfb" stroke="#999999"/>')
        v = 0
        while v <= y_max + 1e-9:
            y = top + h - v / y_max * h
            add(f'<line x1="{LEFT}" y1="{y:.1f}" x2="{LEFT + plot_w}" y2="{y:.1f}" stroke="#e2e2e2"/>')
            add(f'<text x="{LEFT - 6}" y="{y + 4:.1f}" text-anchor="end">{int(v) if integer_ticks else fmt(v)}</text>')
            v += step
        for l in tick_levels:
            x = x_of(l)
            add(f'<line x1="{x:.1f}" y1="{top + h}" x2="{x:.1f}" y2="{top + h + 4}" stroke="#666666"/>')
            add(f'<text x="{x:.1f}" y="{top + h + 16}" text-anchor="middle">{l}</text>')
        add(f'<text transform="translate({LEFT - 44},{top + h / 2}) rotate(-90)" text-anchor="middle">{y_label}</text>')

    # Stars: bars side by side in each level's cell.
    panel(stars_top, STARS_H, 3, 1, "stars", True)
    bar_w = cell * 0.8 / max(n, 1)
    for i, (label, levels) in enumerate(series):
        colour = COLOURS[i % len(COLOURS)]
        add(f'<g class="stars" data-series="{escape(label)}" fill="{colour}">')
        for level, (result, stars, _) in sorted(levels.items()):
            if not first <= level <= last:
                continue
            x = LEFT + (level - first) * cell + cell * 0.1 + i * bar_w
            if result != "won":
                # No stars for a level not won: its mark stands on the base line, in the bar's place.
                add(mark(result, x + bar_w / 2, stars_top + STARS_H - 6, colour, level=level))
                continue
            if stars == 0:
                continue
            h = stars / 3 * STARS_H
            add(f'<rect data-level="{level}" x="{x:.2f}" y="{stars_top + STARS_H - h:.2f}" '
                f'width="{bar_w:.2f}" height="{h:.2f}"/>')
        add('</g>')

    # Lives left: a line per series, broken where a level was not played.
    top_lives = max([r[2] for _, levels in series for r in levels.values()] + [1])
    step = nice_step(top_lives)
    y_max = step * math.ceil(top_lives / step)
    panel(lives_top, LIVES_H, y_max, step, "lives left", step >= 1)

    def y_lives(v):
        return lives_top + LIVES_H - v / y_max * LIVES_H

    for i, (label, levels) in enumerate(series):
        colour = COLOURS[i % len(COLOURS)]
        add(f'<g class="lives" data-series="{escape(label)}">')
        run = []
        runs = []
        for level in range(first, last + 1):
            if level in levels:
                run.append(level)
            elif run:
                runs.append(run)
                run = []
        if run:
            runs.append(run)
        for r in runs:
            points = " ".join(f"{x_of(l):.2f},{y_lives(levels[l][2]):.2f}" for l in r)
            add(f'<polyline points="{points}" fill="none" stroke="{colour}" stroke-width="1.6" stroke-opacity="0.85"/>')
        for level in sorted(l for l in levels if first <= l <= last):
            result, _, lives = levels[level]
            x, y = x_of(level), y_lives(lives)
            if result == "won":
                add(f'<circle data-level="{level}" cx="{x:.2f}" cy="{y:.2f}" r="2.4" fill="{colour}"/>')
            else:
                add(mark(result, x, y, colour, level=level))
        add('</g>')

    # Outcome strips: one row per series.
    add(f'<text x="{LEFT}" y="{strip_top - 8}" font-weight="bold">outcome per level</text>')
    for i, (label, levels) in enumerate(series):
        colour = COLOURS[i % len(COLOURS)]
        y = strip_top + i * STRIP_ROW
        add(f'<g class="outcome" data-series="{escape(label)}">')
        add(f'<text x="{LEFT - 6}" y="{y + 11}" text-anchor="end">{escape(label)}</text>')
        add(f'<rect x="{LEFT}" y="{y}" width="{plot_w}" height="{STRIP_ROW - 3}" fill="none" stroke="#cccccc"/>')
        for level in range(first, last + 1):
            x = LEFT + (level - first) * cell
            if level not in levels:
                add(f'<rect class="unplayed" data-level="{level}" x="{x + 0.5:.2f}" y="{y}" width="{cell - 1:.2f}" '
                    f'height="{STRIP_ROW - 3}" fill="none"/>')
                continue
            result = levels[level][0]
            if result == "won":
                add(f'<rect class="won" data-level="{level}" x="{x + 0.5:.2f}" y="{y}" width="{cell - 1:.2f}" '
                    f'height="{STRIP_ROW - 3}" fill="{colour}"/>')
            else:
                add(mark(result, x + cell / 2, y + (STRIP_ROW - 3) / 2, "#000000", level=level))
        add('</g>')
    for l in tick_levels:
        add(f'<text x="{x_of(l):.1f}" y="{strip_top + n * STRIP_ROW + 12}" text-anchor="middle">{l}</text>')
    add(f'<text x="{LEFT + plot_w / 2}" y="{height - 14}" text-anchor="middle">level</text>')
    add('</svg>')
    return "\n".join(out) + "\n"


def mark(kind, x, y, colour, level=None, legend=False):
    """A cross for a lost level, a hollow square for an unfinished one, a blank cell for unplayed."""
    attrs = f' class="{kind}"' + (f' data-level="{level}"' if level is not None else "")
    if kind == "lost":
        s = 4.5
        return (f'<path{attrs} d="M{x - s:.2f},{y - s:.2f}L{x + s:.2f},{y + s:.2f}M{x - s:.2f},{y + s:.2f}'
                f'L{x + s:.2f},{y - s:.2f}" stroke="{colour}" stroke-width="2"/>')
    if kind == "unfinished":
        s = 4
        return (f'<rect{attrs} x="{x - s:.2f}" y="{y - s:.2f}" width="{2 * s}" height="{2 * s}" fill="#ffffff" '
                f'stroke="{colour}" stroke-width="1.6"/>')
    # unplayed: only shown in the legend, as the empty cell it is in the strips
    return (f'<rect{attrs} x="{x - 5:.2f}" y="{y - 6:.2f}" width="10" height="12" fill="none" stroke="#cccccc"/>'
            if legend else "")


def main(argv=None):
    parser = argparse.ArgumentParser(description="Plot campaign reports: stars and lives left per level, as SVG.")
    parser.add_argument("reports", nargs="+", help="campaign reports (JSON written by --report)")
    parser.add_argument("-o", "--output", required=True, help="the SVG to write")
    parser.add_argument("--label", action="append", default=[],
                        help="name of a series, in the order of the reports (default: its difficulty)")
    parser.add_argument("--first", type=int, default=1, help="first level shown (1)")
    parser.add_argument("--last", type=int, default=100, help="last level shown (100)")
    parser.add_argument("--title", default="Campaign: stars and lives left per level")
    args = parser.parse_args(argv)
    if not 1 <= args.first <= args.last:
        parser.error("--first and --last must give a range of levels from 1 on")
    if len(args.label) > len(args.reports):
        parser.error("more --label than reports")
    try:
        series = [load_report(path) for path in args.reports]
    except ReportError as e:
        print(f"balanceplot: {e}", file=sys.stderr)
        return 2
    for i, label in enumerate(args.label):
        series[i] = (label, series[i][1])
    svg = render(series, args.first, args.last, args.title)
    # Beside the target first, so a failed write leaves no half picture under its name.
    tmp = args.output + ".tmp"
    try:
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(svg)
        os.replace(tmp, args.output)
    except OSError as e:
        print(f"balanceplot: cannot write {args.output} ({e.strerror})", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
