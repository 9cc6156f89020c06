#!/usr/bin/env python3
"""The plot of campaign reports: what each level's outcome looks like, and reports refused."""

import contextlib
import io
import json
import os
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import balanceplot  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"


def level(n, result, stars, lives):
    return {"level": n, "result": result, "stars": stars, "lives": lives, "wave": 1, "waves": 1,
            "coins": 0, "exp": 0, "upgrades": 0, "game_seconds": 1.0}


NORMAL = {"difficulty": "Normal", "levels": [level(1, "won", 3, 50), level(2, "won", 2, 20), level(3, "won", 1, 6),
                                            level(4, "won", 3, 30)]}
# Level 2 did not end in time, level 3 was lost, level 4 never played.
HELL = {"difficulty": "Hell", "levels": [level(1, "won", 1, 10), level(2, "unfinished", 0, 4), level(3, "lost", 0, 0)]}


class BalancePlotTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def write(self, name, content):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(content if isinstance(content, str) else json.dumps(content))
        return path

    def run_plot(self, *args):
        err = io.StringIO()
        with contextlib.redirect_stderr(err):
            status = balanceplot.main(list(args))
        return status, err.getvalue()

    def group(self, root, cls, series):
        for g in root.iter(SVG + "g"):
            if g.get("class") == cls and g.get("data-series") == series:
                return g
        self.fail(f"no {cls} group for {series}")

    def marks(self, group):
        return {(e.get("class"), e.get("data-level")) for e in group if e.get("data-level")}

    def test_each_outcome_shows_as_itself_in_every_panel(self):
        out = os.path.join(self.dir.name, "plot.svg")
        status, err = self.run_plot("-o", out, "--last", "5", self.write("n.json", NORMAL), self.write("h.json", HELL))
        self.assertEqual(status, 0, err)
        root = ET.parse(out).getroot()

        legend = " ".join("".join(g.itertext()) for g in root.iter(SVG + "g") if g.get("class") == "legend")
        self.assertIn("Normal: 4/5 won, 9 stars", legend)
        self.assertIn("Hell: 1/5 won, 1 stars", legend)

        # Stars: a bar per won level, as tall as its stars; no bar but a mark for the others.
        bars = {e.get("data-level"): float(e.get("height")) for e in self.group(root, "stars", "Normal")
                if e.tag == SVG + "rect"}
        self.assertEqual(set(bars), {"1", "2", "3", "4"})
        self.assertAlmostEqual(bars["1"], 3 * bars["3"], places=1)
        self.assertAlmostEqual(bars["2"], 2 * bars["3"], places=1)
        self.assertEqual(self.marks(self.group(root, "stars", "Hell")),
                         {(None, "1"), ("unfinished", "2"), ("lost", "3")})

        # Lives: the lost level on the zero line, the higher lives higher up (y grows downwards).
        lives = {e.get("data-level"): e for e in self.group(root, "lives", "Normal") if e.get("data-level")}
        self.assertLess(float(lives["1"].get("cy")), float(lives["3"].get("cy")))
        hell_lives = {e.get("data-level"): e for e in self.group(root, "lives", "Hell") if e.get("data-level")}
        self.assertEqual(hell_lives["3"].get("class"), "lost")
        self.assertNotIn("4", hell_lives, "nothing drawn for a level not played")

        # The outcome strip names every level shown: played or not.
        self.assertEqual(self.marks(self.group(root, "outcome", "Hell")),
                         {("won", "1"), ("unfinished", "2"), ("lost", "3"), ("unplayed", "4"), ("unplayed", "5")})
        self.assertEqual(self.marks(self.group(root, "outcome", "Normal")),
                         {("won", "1"), ("won", "2"), ("won", "3"), ("won", "4"), ("unplayed", "5")})

    def test_a_report_that_cannot_be_read_is_named_and_nothing_is_written(self):
        cases = [
            ("not json", "not JSON"),
            ({"difficulty": "Normal"}, "not a campaign report"),
            ({"levels": [level(1, "draw", 0, 0)]}, "result 'draw'"),
            ({"levels": [level(1, "won", 4, 0)]}, "stars 4"),
            ({"levels": [{"result": "won", "stars": 1, "lives": 1}]}, "no level number"),
        ]
        out = os.path.join(self.dir.name, "plot.svg")
        for content, message in cases:
            with self.subTest(message=message):
                status, err = self.run_plot("-o", out, self.write("n.json", NORMAL), self.write("bad.json", content))
                self.assertEqual(status, 2)
                self.assertIn("bad.json", err)
                self.assertIn(message, err)
                self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
