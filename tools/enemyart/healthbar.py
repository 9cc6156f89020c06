"""The enemy's health bar: a back and a fill the game scales to the health fraction."""

from svgout import INK, save, rect, lin_box


# ---- health bar ---------------------------------------------------------------------------------

def health_bar():
    W, H = 64, 10
    files = []
    bg = [rect(0.5, 0.5, W - 1, H - 1, 3, fill=INK),
          rect(2, 2, W - 4, H - 4, 1.5, fill=lin_box([(0, '#7a1c1c'), (1, '#b3302a')])),
          rect(2, 2, W - 4, 2, 1, fill='#000000', op=0.25)]
    files.append(save('enemies/healthbar_bg.svg', W, H, bg,
                      'health bar back (srHealthBarRed): lay the fill on it at the same position; pivot left middle',
                      pivot=(0, 0.5)))
    # Only vertical shading and square ends: the fill is stretched sideways to the health fraction.
    fill = [rect(2, 2, W - 4, H - 4, 0, fill=lin_box([(0, '#b6f27a'), (0.5, '#5ccf3a'), (1, '#2f8f24')])),
            rect(2, 2.6, W - 4, 1.6, 0, fill='#ffffff', op=0.45)]
    files.append(save('enemies/healthbar_fill.svg', W, H, fill,
                      'health bar fill (srHealthBarGreen): scale x to the health fraction about its pivot; pivot left '
                      'middle', pivot=(0, 0.5)))
    return files
