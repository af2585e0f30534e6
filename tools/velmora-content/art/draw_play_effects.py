#!/usr/bin/env python3
"""Draws the play's hit-effect and stage pictures as SVG into resources/Play/Effects and
resources/Play/Stage. The judgement words are drawn from strokes of our own (the picture
loader draws no SVG text); particles are white so each emitter tints them."""

import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "resources", "Play")

# Letters on a grid: cap height 100, x-height from y 30, baseline at y 100; (path, advance).
LETTERS = {
    "P": ("M0,100 L0,0 L34,0 Q62,0 62,26 Q62,52 34,52 L0,52", 66),
    "G": ("M70,18 Q60,0 38,0 Q0,0 0,50 Q0,100 38,100 Q72,100 72,58 L42,58", 76),
    "B": ("M0,100 L0,0 L30,0 Q56,0 56,25 Q56,48 32,48 L0,48 M32,48 Q62,48 62,74 Q62,100 34,100 L0,100", 66),
    "M": ("M0,100 L0,0 L42,66 L84,0 L84,100", 88),
    "e": ("M6,66 L56,66 Q56,30 31,30 Q4,30 4,65 Q4,100 33,100 Q49,100 57,88", 62),
    "r": ("M6,30 L6,100 M6,58 Q14,30 44,32", 46),
    "f": ("M44,4 Q22,-4 20,22 L20,100 M2,36 L42,36", 44),
    "c": ("M56,42 Q48,30 31,30 Q4,30 4,65 Q4,100 31,100 Q48,100 56,88", 60),
    "t": ("M20,8 L20,84 Q20,100 42,97 M2,36 L42,36", 44),
    "a": ("M8,40 Q18,30 32,30 Q56,30 56,52 L56,100 M56,64 Q50,57 30,60 Q4,64 4,82 Q4,100 28,100 Q48,100 56,86", 64),
    "o": ("M31,30 Q58,30 58,65 Q58,100 31,100 Q4,100 4,65 Q4,30 31,30 Z", 62),
    "d": ("M58,0 L58,100 M58,52 Q50,30 31,30 Q4,30 4,65 Q4,100 31,100 Q50,100 58,80", 66),
    "i": ("M8,38 L8,100 M8,4 L8,8", 20),
    "s": ("M52,40 Q44,30 28,30 Q8,30 8,47 Q8,61 30,64 Q54,68 54,84 Q54,100 30,100 Q12,100 4,90", 60),
}

# Judgement: (top, middle, bottom of the letters' gradient, glow).
JUDGEMENTS = {
    "Perfect": ("#fffbe0", "#ffd45c", "#ff7ccf", "#ffc86b"),
    "Great": ("#effdff", "#5ce1ff", "#4a7dff", "#5ce1ff"),
    "Good": ("#f0fff5", "#72f0b0", "#22b8a0", "#72f0b0"),
    "Bad": ("#f5ecff", "#b894ff", "#7a52e0", "#a07cff"),
    "Miss": ("#eef0f6", "#a3abc4", "#626b8a", "#8790b0"),
}

STROKE = 17


def word_svg(word, colours):
    top, middle, bottom, glow = colours
    width = sum(LETTERS[ch][1] + STROKE + 6 for ch in word) - 6
    pad = 40
    w, h = 512, 176
    scale = min((w - 2 * pad) / (width + STROKE), 1.05)
    ox = (w - (width + STROKE) * scale) / 2 + STROKE * scale / 2
    oy = (h - 100 * scale) / 2
    paths = []
    x = 0.0
    for ch in word:
        d, advance = LETTERS[ch]
        paths.append((d, x))
        x += advance + STROKE + 6

    def layer(stroke, width_, opacity=1.0, dy=0.0):
        out = []
        for d, dx in paths:
            out.append(
                f'<path d="{d}" transform="translate({dx:.1f},{dy:.1f})" fill="none" stroke="{stroke}" '
                f'stroke-width="{width_}" stroke-linecap="round" stroke-linejoin="round" stroke-opacity="{opacity}"/>'
            )
        return "\n".join(out)

    # A forward lean, as a fast word should have.
    transform = f"translate({ox:.1f},{oy:.1f}) scale({scale:.3f}) translate(14,0) skewX(-10)"
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">
<defs>
<linearGradient id="face" x1="0" y1="0" x2="0" y2="100" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="{top}"/><stop offset="0.5" stop-color="{middle}"/><stop offset="1" stop-color="{bottom}"/>
</linearGradient>
</defs>
<g transform="{transform}">
{layer(glow, STROKE + 30, 0.16)}
{layer(glow, STROKE + 18, 0.28)}
{layer("#0e1130", STROKE + 10, 0.95, 4)}
{layer("#0e1130", STROKE + 9)}
{layer("url(#face)", STROKE)}
{layer("#ffffff", 4, 0.55, -4)}
</g>
</svg>
"""


def radial(name, stops, size=64):
    s = "".join(f'<stop offset="{o}" stop-color="#ffffff" stop-opacity="{a}"/>' for o, a in stops)
    c = size / 2
    return name, f"""<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">
<defs><radialGradient id="g" cx="{c}" cy="{c}" r="{c}" gradientUnits="userSpaceOnUse">{s}</radialGradient></defs>
<circle cx="{c}" cy="{c}" r="{c}" fill="url(#g)"/>
</svg>
"""


def star():
    # A four-pointed glint over a soft core.
    pts = []
    for i in range(8):
        angle = math.pi / 4 * i - math.pi / 2
        r = 62 if i % 2 == 0 else 11
        pts.append(f"{64 + r * math.cos(angle):.1f},{64 + r * math.sin(angle):.1f}")
    return "Star", f"""<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
<defs><radialGradient id="g" cx="64" cy="64" r="40" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#ffffff" stop-opacity="1"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>
<circle cx="64" cy="64" r="40" fill="url(#g)"/>
<polygon points="{' '.join(pts)}" fill="#ffffff"/>
</svg>
"""


def ring():
    return "Ring", """<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
<circle cx="64" cy="64" r="54" fill="none" stroke="#ffffff" stroke-opacity="0.25" stroke-width="14"/>
<circle cx="64" cy="64" r="54" fill="none" stroke="#ffffff" stroke-width="6"/>
</svg>
"""


def diamond():
    return "Shard", """<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<polygon points="32,2 44,32 32,62 20,32" fill="#ffffff"/>
<polygon points="32,12 38,32 32,52 26,32" fill="#ffffff" fill-opacity="0.6"/>
</svg>
"""


def lane_beam():
    # Bright at the judgement line, gone towards the far end; soft at the lane's sides.
    return "LaneBeam", """<svg xmlns="http://www.w3.org/2000/svg" width="64" height="256" viewBox="0 0 64 256">
<defs>
<linearGradient id="up" x1="0" y1="256" x2="0" y2="0" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#ffffff" stop-opacity="1"/><stop offset="0.25" stop-color="#ffffff" stop-opacity="0.55"/>
<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>
<linearGradient id="side" x1="0" y1="0" x2="64" y2="0" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#ffffff" stop-opacity="0"/><stop offset="0.2" stop-color="#ffffff" stop-opacity="0.5"/>
<stop offset="0.5" stop-color="#ffffff" stop-opacity="0.9"/><stop offset="0.8" stop-color="#ffffff" stop-opacity="0.5"/>
<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>
</defs>
<rect x="0" y="0" width="64" height="256" fill="url(#up)"/>
<rect x="0" y="160" width="64" height="96" fill="url(#side)" fill-opacity="0.7"/>
</svg>
"""


def horizon_glow():
    return "HorizonGlow", """<svg xmlns="http://www.w3.org/2000/svg" width="512" height="256" viewBox="0 0 512 256">
<defs><radialGradient id="g" cx="256" cy="128" r="256" gradientUnits="userSpaceOnUse" gradientTransform="translate(0,64) scale(1,0.5)">
<stop offset="0" stop-color="#ffffff" stop-opacity="0.95"/><stop offset="0.2" stop-color="#ffffff" stop-opacity="0.5"/>
<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>
<rect width="512" height="256" fill="url(#g)"/>
</svg>
"""


def spotlight():
    # A beam of light rising from its foot at the bottom centre.
    return "Spotlight", """<svg xmlns="http://www.w3.org/2000/svg" width="128" height="512" viewBox="0 0 128 512">
<defs>
<linearGradient id="fade" x1="0" y1="512" x2="0" y2="0" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>
</defs>
<polygon points="54,512 74,512 128,0 0,0" fill="url(#fade)"/>
<polygon points="60,512 68,512 84,0 44,0" fill="url(#fade)"/>
</svg>
"""


def wash(name, top, bottom, top_alpha, bottom_alpha):
    return name, f"""<svg xmlns="http://www.w3.org/2000/svg" width="64" height="256" viewBox="0 0 64 256">
<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="256" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="{top}" stop-opacity="{top_alpha}"/><stop offset="1" stop-color="{bottom}" stop-opacity="{bottom_alpha}"/>
</linearGradient></defs>
<rect width="64" height="256" fill="url(#g)"/>
</svg>
"""


def vignette():
    return "Vignette", """<svg xmlns="http://www.w3.org/2000/svg" width="256" height="144" viewBox="0 0 256 144">
<defs><radialGradient id="g" cx="128" cy="72" r="150" gradientUnits="userSpaceOnUse">
<stop offset="0.45" stop-color="#05061a" stop-opacity="0"/><stop offset="1" stop-color="#05061a" stop-opacity="0.85"/>
</radialGradient></defs>
<rect width="256" height="144" fill="url(#g)"/>
</svg>
"""


def write(folder, name, text):
    path = os.path.join(ROOT, folder, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    for word, colours in JUDGEMENTS.items():
        write("Effects", "Judge" + word, word_svg(word, colours))
    for name, text in [
        radial("Spark", [(0, 1), (0.3, 0.85), (1, 0)]),
        radial("Glow", [(0, 0.9), (0.5, 0.35), (1, 0)], 128),
        star(),
        ring(),
        diamond(),
        lane_beam(),
    ]:
        write("Effects", name, text)
    for name, text in [
        horizon_glow(),
        spotlight(),
        wash("FeverWash", "#ff5cc8", "#ffb34a", 0.42, 0.18),
        wash("CalmVeil", "#05061a", "#0e1130", 0.55, 0.25),
        vignette(),
        radial("Mote", [(0, 1), (0.4, 0.6), (1, 0)]),
    ]:
        write("Stage", name, text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
