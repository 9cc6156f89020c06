"""The enemy art's drawing layer: the kit's pixel shapes (tools/svgkit/shapes.py) and the enemies'
own shading rule. Every enemy module imports from here.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'svgkit'))
from shapes import *  # noqa: E402,F401,F403
from svgkit import ROOT, INK, f, pts, rgb, hexc, mix, star_points  # noqa: E402,F401


def shade(c, k):
    """k < 1 darkens (and warms the shadow a little towards blue-grey ink), k > 1 lifts towards white."""
    if k <= 1:
        dark = mix(c, '#1a2030', 0.18)
        return mix(dark, c, k) if k > 0 else dark
    return mix(c, '#ffffff', min(1.0, (k - 1)))
