#!/usr/bin/env python3
"""Draws the stage and character pictures as SVG into resources/Stages and resources/Characters.

Run from anywhere: python3 tools/velmora-content/art/draw_art.py [resources-folder]
Deterministic: the star fields come from fixed seeds. The pictures keep to what the game's
SVG loader draws: paths, circles, ellipses, rects, linear and radial gradients, no text,
filters or clipping.
"""
import math
import random
import sys
from pathlib import Path

NIGHT = "#0b1030"
INDIGO = "#1d1b4f"
VIOLET = "#3a2a6b"
GOLD = "#ffe9a8"
CYAN = "#7fd8ff"
PINK = "#ff9ccf"
SKIN = "#ffe3d3"
SKIN_SHADE = "#f4c6b4"


def svg(width, height, body, view=None):
    view = view or f"0 0 {width} {height}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{view}">\n'
            + body + "</svg>\n")


def linear(id_, stops, x1, y1, x2, y2):
    """A gradient from (x1, y1) to (x2, y2) in picture coordinates."""
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return (f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" gradientUnits="userSpaceOnUse">'
            f'{s}</linearGradient>\n')


def radial(id_, cx, cy, r, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return (f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}" gradientUnits="userSpaceOnUse">{s}'
            '</radialGradient>\n')


def star_shape(cx, cy, outer, inner, points=5, rotation=-90, fill=GOLD, opacity=1.0):
    coords = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180 / points)
        coords.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(coords)}" fill="{fill}" fill-opacity="{opacity}"/>\n'


def sparkle(cx, cy, size, fill=GOLD, opacity=1.0):
    """A four-pointed glint."""
    return star_shape(cx, cy, size, size * 0.22, points=4, rotation=-90, fill=fill, opacity=opacity)


def star_field(seed, width, height, count, max_y=None, big=0):
    rng = random.Random(seed)
    max_y = max_y or height
    out = []
    for _ in range(count):
        x, y = rng.uniform(0, width), rng.uniform(0, max_y)
        r = rng.choice([0.8, 1.0, 1.2, 1.6, 2.0])
        colour = rng.choice([GOLD, "#ffffff", "#ffffff", CYAN])
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="{colour}" fill-opacity="{rng.uniform(0.4, 1):.2f}"/>\n')
    for _ in range(big):
        x, y = rng.uniform(0, width), rng.uniform(0, max_y * 0.8)
        out.append(sparkle(x, y, rng.uniform(6, 12), rng.choice([GOLD, "#ffffff", CYAN]), 0.9))
    return "".join(out)


def hills(width, height, base, amplitude, seed, fill, step=40):
    rng = random.Random(seed)
    pts = [f"M0,{height}", f"L0,{base}"]
    for x in range(0, width + step, step):
        y = base - amplitude * (0.5 + 0.5 * math.sin(x / width * 5.3 + seed)) - rng.uniform(0, amplitude * 0.3)
        pts.append(f"L{x},{y:.1f}")
    pts.append(f"L{width},{height} Z")
    return f'<path d="{" ".join(pts)}" fill="{fill}"/>\n'


def gear(cx, cy, radius, teeth, fill, opacity=1.0, hole=0.35, rotation=0.0):
    pts = []
    for i in range(teeth * 4):
        a = rotation + 2 * math.pi * i / (teeth * 4)
        r = radius if i % 4 in (1, 2) else radius * 0.84
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="{fill}" fill-opacity="{opacity}"/>\n'
            f'<circle cx="{cx}" cy="{cy}" r="{radius * hole:.1f}" fill="{NIGHT}" fill-opacity="{opacity}"/>\n')


def clock_face(cx, cy, r, hour=10.2, minute=9.5):
    out = [f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#face)" stroke="#c9a45c" stroke-width="{r * 0.06:.1f}"/>\n']
    for i in range(60):
        a = math.radians(i * 6 - 90)
        inner = r * (0.78 if i % 5 == 0 else 0.86)
        w = r * (0.035 if i % 5 == 0 else 0.012)
        out.append(f'<line x1="{cx + inner * math.cos(a):.1f}" y1="{cy + inner * math.sin(a):.1f}" '
                   f'x2="{cx + r * 0.92 * math.cos(a):.1f}" y2="{cy + r * 0.92 * math.sin(a):.1f}" '
                   f'stroke="#e8d7a8" stroke-width="{w:.1f}" stroke-linecap="round"/>\n')
    for value, length, width in ((hour / 12, 0.5, 0.05), (minute / 60, 0.72, 0.03)):
        a = math.radians(value * 360 - 90)
        out.append(f'<line x1="{cx}" y1="{cy}" x2="{cx + r * length * math.cos(a):.1f}" '
                   f'y2="{cy + r * length * math.sin(a):.1f}" stroke="{GOLD}" stroke-width="{r * width:.1f}" '
                   'stroke-linecap="round"/>\n')
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.06:.1f}" fill="{GOLD}"/>\n')
    return "".join(out)


def meteor(x, y, length, angle, width):
    """A bright head with a tapering tail behind it, pointing along `angle` (degrees)."""
    a = math.radians(angle)
    dx, dy = math.cos(a), math.sin(a)
    nx, ny = -dy, dx
    tx, ty = x - dx * length, y - dy * length
    tail = (f"M{x + nx * width:.1f},{y + ny * width:.1f} L{tx:.1f},{ty:.1f} "
            f"L{x - nx * width:.1f},{y - ny * width:.1f} Z")
    key = f"{int(x)}_{int(y)}"
    gradients = (linear(f"tail{key}", [(0, "#fff2c8", 0), (1, "#ffcf7a", 0.9)], f"{tx:.1f}", f"{ty:.1f}", x, y)
                 + radial(f"glow{key}", x, y, width * 2.2, [(0, "#fff2c8", 1), (1, "#ff9a5a", 0)]))
    return (f'<defs>{gradients}</defs>\n<path d="{tail}" fill="url(#tail{key})"/>\n'
            f'<circle cx="{x}" cy="{y}" r="{width * 2.2:.1f}" fill="url(#glow{key})"/>\n'
            f'<circle cx="{x}" cy="{y}" r="{width:.1f}" fill="#fff8e0"/>\n')


# --- stages -------------------------------------------------------------------------------

def dawn_scene(width, height, detail=True, dim=1.0):
    horizon = height * 0.72
    defs = "<defs>\n" + linear("sky", [(0, NIGHT, 1), (0.55, VIOLET, 1), (0.85, "#c0608a", 1), (1, "#ffb38a", 1)], 0, 0, 0, horizon)
    defs += radial("sun", width / 2, horizon, height * 0.45,
                   [(0, "#fff4d6", 1), (0.25, "#ffd39a", 0.8), (1, "#ff9ccf", 0)])
    defs += linear("lake", [(0, "#5a3a7a", 1), (1, NIGHT, 1)], 0, horizon + height * 0.12, 0, height) + "</defs>\n"
    body = defs + f'<rect width="{width}" height="{height}" fill="url(#sky)"/>\n'
    if detail:
        body += star_field(11, width, height, int(width * height / 2600), max_y=horizon * 0.8, big=5)
    body += f'<circle cx="{width / 2}" cy="{horizon}" r="{height * 0.45:.1f}" fill="url(#sun)"/>\n'
    # Rays of first light fanning from the horizon.
    for i in range(9):
        a = math.radians(200 + i * 17.5)
        x2, y2 = width / 2 + math.cos(a) * height, horizon + math.sin(a) * height
        b = a + math.radians(3)
        x3, y3 = width / 2 + math.cos(b) * height, horizon + math.sin(b) * height
        body += (f'<path d="M{width / 2},{horizon} L{x2:.1f},{y2:.1f} L{x3:.1f},{y3:.1f} Z" fill="#fff4d6" '
                 f'fill-opacity="{0.10 * dim:.2f}"/>\n')
    body += f'<circle cx="{width / 2}" cy="{horizon}" r="{height * 0.09:.1f}" fill="#fff8e8"/>\n'
    body += hills(width, height, horizon + height * 0.02, height * 0.08, 3, "#2a1e55")
    body += hills(width, height, horizon + height * 0.07, height * 0.06, 7, "#160f38", step=32)
    body += f'<rect y="{horizon + height * 0.12:.1f}" width="{width}" height="{height * 0.16:.1f}" fill="url(#lake)"/>\n'
    # The sun's reflection on the water, in broken lines.
    for i in range(6):
        y = horizon + height * (0.14 + i * 0.024)
        w = width * (0.16 - i * 0.02)
        body += (f'<rect x="{width / 2 - w / 2:.1f}" y="{y:.1f}" width="{w:.1f}" height="{height * 0.008:.1f}" '
                 f'rx="2" fill="#ffd9b0" fill-opacity="{0.7 - i * 0.1:.2f}"/>\n')
    body += sparkle(width * 0.5, height * 0.22, height * 0.06, "#ffffff")
    if dim < 1.0:
        body += f'<rect width="{width}" height="{height}" fill="{NIGHT}" fill-opacity="{1 - dim:.2f}"/>\n'
    return body


def clockwork_scene(width, height, detail=True, dim=1.0):
    s = min(width, height)
    defs = "<defs>\n" + linear("sky", [(0, "#05071c", 1), (0.6, INDIGO, 1), (1, "#2b2060", 1)], 0, 0, 0, height)
    defs += radial("face", width * 0.62, height * 0.56, s * 0.34,
                   [(0, "#2f3a78", 1), (1, "#151a44", 1)])
    defs += "</defs>\n"
    body = defs + f'<rect width="{width}" height="{height}" fill="url(#sky)"/>\n'
    if detail:
        body += star_field(23, width, height, int(width * height / 2400), big=6)
    body += gear(width * 0.62 - s * 0.38, height * 0.56 + s * 0.28, s * 0.16, 12, "#3d3470", 0.9, rotation=0.2)
    body += gear(width * 0.62 + s * 0.36, height * 0.56 - s * 0.24, s * 0.12, 10, "#4a3f80", 0.9, rotation=0.5)
    body += gear(width * 0.62 + s * 0.30, height * 0.56 + s * 0.33, s * 0.09, 8, "#5b4b8f", 0.9)
    body += clock_face(width * 0.62, height * 0.56, s * 0.34)
    body += meteor(width * 0.62 - s * 0.36, height * 0.56 - s * 0.02, s * 0.6, 145, s * 0.02)
    body += meteor(width * 0.62 + s * 0.42, height * 0.56 - s * 0.44, s * 0.2, 145, s * 0.007)
    if dim < 1.0:
        body += f'<rect width="{width}" height="{height}" fill="{NIGHT}" fill-opacity="{1 - dim:.2f}"/>\n'
    return body


def lantern(cx, cy, size, key, glow=1.0):
    """A paper lantern floating up, with its own warm glow."""
    w, h = size * 0.62, size
    body = radial(f"lan{key}", cx, cy, size * 1.6, [(0, "#ffd27a", 0.55 * glow), (1, "#ff8a4a", 0)])
    return (f'<defs>{body}</defs>\n<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{size * 1.6:.1f}" fill="url(#lan{key})"/>\n'
            f'<rect x="{cx - w / 2:.1f}" y="{cy - h / 2:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{w * 0.35:.1f}" '
            f'fill="#ffb45c"/>\n'
            f'<rect x="{cx - w / 2:.1f}" y="{cy - h / 2:.1f}" width="{w:.1f}" height="{h * 0.12:.1f}" fill="#7a3a2a"/>\n'
            f'<rect x="{cx - w / 2:.1f}" y="{cy + h * 0.38:.1f}" width="{w:.1f}" height="{h * 0.12:.1f}" fill="#7a3a2a"/>\n'
            f'<rect x="{cx - w * 0.18:.1f}" y="{cy - h * 0.3:.1f}" width="{w * 0.36:.1f}" height="{h * 0.6:.1f}" '
            f'rx="{w * 0.15:.1f}" fill="#fff1c2" fill-opacity="0.85"/>\n')


def lantern_scene(width, height, detail=True, dim=1.0):
    s = min(width, height)
    shore = height * 0.66
    defs = "<defs>\n" + linear("sky", [(0, "#060a26", 1), (0.5, INDIGO, 1), (1, "#5a2f6e", 1)], 0, 0, 0, shore)
    defs += linear("river", [(0, "#3a2660", 1), (1, "#070a22", 1)], 0, shore, 0, height)
    defs += radial("moon", width * 0.78, height * 0.2, s * 0.16, [(0, "#fff6dc", 1), (0.6, "#ffe6b0", 0.35), (1, "#ffe6b0", 0)])
    defs += "</defs>\n"
    body = defs + f'<rect width="{width}" height="{height}" fill="url(#sky)"/>\n'
    if detail:
        body += star_field(31, width, height, int(width * height / 3000), max_y=shore * 0.9, big=4)
    body += f'<circle cx="{width * 0.78:.1f}" cy="{height * 0.2:.1f}" r="{s * 0.16:.1f}" fill="url(#moon)"/>\n'
    body += f'<circle cx="{width * 0.78:.1f}" cy="{height * 0.2:.1f}" r="{s * 0.06:.1f}" fill="#fff8e8"/>\n'
    body += hills(width, height, shore - height * 0.04, height * 0.05, 13, "#1c1646", step=36)
    body += f'<rect y="{shore:.1f}" width="{width}" height="{height - shore:.1f}" fill="url(#river)"/>\n'
    rng = random.Random(57)
    count = 9 if detail else 5
    for i in range(count):
        t = (i + 0.5) / count
        cx = width * (0.08 + 0.84 * t) + rng.uniform(-0.03, 0.03) * width
        cy = shore - height * (0.08 + 0.5 * rng.random())
        size = s * (0.05 + 0.05 * rng.random())
        body += lantern(cx, cy, size, f"{i}", glow=dim)
        # Its light drawn out on the water.
        body += (f'<rect x="{cx - size * 0.12:.1f}" y="{shore + height * 0.03:.1f}" width="{size * 0.24:.1f}" '
                 f'height="{height * 0.16:.1f}" rx="{size * 0.1:.1f}" fill="#ffb45c" fill-opacity="{0.10 * dim:.2f}"/>\n')
    for i in range(5):
        y = shore + height * (0.06 + i * 0.055)
        body += (f'<rect x="{width * (0.1 + 0.07 * i):.1f}" y="{y:.1f}" width="{width * (0.8 - 0.14 * i):.1f}" '
                 f'height="{height * 0.006:.1f}" rx="2" fill="#c9b6ff" fill-opacity="{0.22 - i * 0.03:.2f}"/>\n')
    if dim < 1.0:
        body += f'<rect width="{width}" height="{height}" fill="{NIGHT}" fill-opacity="{1 - dim:.2f}"/>\n'
    return body


def sprint_scene(width, height, detail=True, dim=1.0):
    """A road of light racing to a vanishing point under a sky full of shooting stars."""
    s = min(width, height)
    vx, vy = width * 0.5, height * 0.42
    defs = "<defs>\n" + linear("sky", [(0, "#040618", 1), (0.55, "#1a1450", 1), (1, "#ff6fae", 1)], 0, 0, 0, vy)
    defs += linear("ground", [(0, "#2a0f4a", 1), (1, "#05061a", 1)], 0, vy, 0, height)
    defs += radial("burst", vx, vy, s * 0.5, [(0, "#ffffff", 0.9), (0.2, "#ffd1f0", 0.6), (1, "#ff6fae", 0)])
    defs += "</defs>\n"
    body = defs + f'<rect width="{width}" height="{height}" fill="url(#sky)"/>\n'
    if detail:
        body += star_field(47, width, height, int(width * height / 2600), max_y=vy * 0.95, big=5)
    body += f'<rect y="{vy:.1f}" width="{width}" height="{height - vy:.1f}" fill="url(#ground)"/>\n'
    body += f'<circle cx="{vx:.1f}" cy="{vy:.1f}" r="{s * 0.5:.1f}" fill="url(#burst)"/>\n'
    # Six lanes of light running to the horizon, like the play field itself.
    for i in range(7):
        x = width * (-0.25 + i * 0.25)
        color = CYAN if i % 2 else PINK
        body += (f'<path d="M{vx:.1f},{vy:.1f} L{x - s * 0.01:.1f},{height} L{x + s * 0.01:.1f},{height} Z" '
                 f'fill="{color}" fill-opacity="{0.55 * dim:.2f}"/>\n')
    for i in range(6):
        y = vy + (height - vy) * ((i + 1) / 6) ** 1.8
        body += (f'<rect y="{y:.1f}" width="{width}" height="{max(1.0, s * 0.004 * (i + 1)):.1f}" fill="#ff9ccf" '
                 f'fill-opacity="{0.12 + 0.05 * i:.2f}"/>\n')
    for i, (x, y, length) in enumerate(((0.18, 0.12, 0.34), (0.66, 0.08, 0.22), (0.86, 0.24, 0.16))):
        if detail or i == 0:
            body += meteor(width * x, height * y, s * length, 150, s * 0.012)
    body += sparkle(vx, vy, s * 0.07, "#ffffff")
    if dim < 1.0:
        body += f'<rect width="{width}" height="{height}" fill="{NIGHT}" fill-opacity="{1 - dim:.2f}"/>\n'
    return body


def carousel_scene(width, height, detail=True, dim=1.0):
    """A carousel turning under a full moon, its horses frozen mid-leap."""
    s = min(width, height)
    cx, base = width * 0.5, height * 0.8
    defs = "<defs>\n" + linear("sky", [(0, "#070a2a", 1), (0.6, "#2a2468", 1), (1, "#6b3f7a", 1)], 0, 0, 0, height)
    defs += radial("moon", width * 0.5, height * 0.24, s * 0.3, [(0, "#fffaf0", 1), (0.35, "#fff0c8", 0.6), (1, "#fff0c8", 0)])
    defs += linear("canopy", [(0, "#ffcf7a", 1), (1, "#c2553a", 1)], 0, height * 0.3, 0, height * 0.48)
    defs += radial("floor", cx, base, s * 0.6, [(0, "#ffd9a0", 0.5), (1, "#ffd9a0", 0)])
    defs += "</defs>\n"
    body = defs + f'<rect width="{width}" height="{height}" fill="url(#sky)"/>\n'
    if detail:
        body += star_field(61, width, height, int(width * height / 2800), max_y=height * 0.6, big=4)
    body += f'<circle cx="{width * 0.5:.1f}" cy="{height * 0.24:.1f}" r="{s * 0.3:.1f}" fill="url(#moon)"/>\n'
    body += f'<circle cx="{width * 0.5:.1f}" cy="{height * 0.24:.1f}" r="{s * 0.11:.1f}" fill="#fff8ea"/>\n'
    body += f'<ellipse cx="{cx:.1f}" cy="{base:.1f}" rx="{s * 0.6:.1f}" ry="{s * 0.12:.1f}" fill="url(#floor)"/>\n'
    w = s * 0.42
    top = height * 0.32
    # The canopy: a striped cone with a flag, then the poles and horses under it.
    stripes = 8
    for i in range(stripes):
        x0 = cx - w + 2 * w * i / stripes
        x1 = cx - w + 2 * w * (i + 1) / stripes
        color = "#ffcf7a" if i % 2 == 0 else "#ff9ccf"
        body += (f'<path d="M{cx:.1f},{top - s * 0.12:.1f} L{x0:.1f},{top + s * 0.1:.1f} L{x1:.1f},{top + s * 0.1:.1f} Z" '
                 f'fill="{color}"/>\n')
    body += (f'<rect x="{cx - w:.1f}" y="{top + s * 0.1:.1f}" width="{2 * w:.1f}" height="{s * 0.04:.1f}" rx="{s * 0.01:.1f}" '
             f'fill="#c2553a"/>\n')
    for i in range(stripes + 1):
        x = cx - w + 2 * w * i / stripes
        body += f'<circle cx="{x:.1f}" cy="{top + s * 0.14:.1f}" r="{s * 0.012:.1f}" fill="#fff1c2"/>\n'
    body += (f'<path d="M{cx:.1f},{top - s * 0.12:.1f} L{cx:.1f},{top - s * 0.2:.1f} L{cx + s * 0.06:.1f},{top - s * 0.17:.1f} '
             f'L{cx:.1f},{top - s * 0.15:.1f} Z" fill="{PINK}"/>\n')
    for i, x in enumerate((-0.7, -0.25, 0.25, 0.7)):
        px = cx + w * x
        lift = s * (0.04 if i % 2 else 0.0)
        body += (f'<rect x="{px - s * 0.006:.1f}" y="{top + s * 0.14:.1f}" width="{s * 0.012:.1f}" '
                 f'height="{base - top - s * 0.14:.1f}" fill="#ffe9a8"/>\n')
        hy = base - s * 0.18 - lift
        body += (f'<ellipse cx="{px:.1f}" cy="{hy:.1f}" rx="{s * 0.06:.1f}" ry="{s * 0.03:.1f}" fill="#f6efff"/>\n'
                 f'<path d="M{px + s * 0.04:.1f},{hy - s * 0.01:.1f} L{px + s * 0.075:.1f},{hy - s * 0.07:.1f} '
                 f'L{px + s * 0.095:.1f},{hy - s * 0.055:.1f} L{px + s * 0.06:.1f},{hy + s * 0.005:.1f} Z" fill="#f6efff"/>\n'
                 f'<rect x="{px - s * 0.045:.1f}" y="{hy + s * 0.015:.1f}" width="{s * 0.012:.1f}" height="{s * 0.06:.1f}" '
                 f'fill="#f6efff"/>\n'
                 f'<rect x="{px + s * 0.03:.1f}" y="{hy + s * 0.015:.1f}" width="{s * 0.012:.1f}" height="{s * 0.06:.1f}" '
                 f'fill="#f6efff"/>\n'
                 f'<ellipse cx="{px:.1f}" cy="{hy - s * 0.028:.1f}" rx="{s * 0.03:.1f}" ry="{s * 0.01:.1f}" fill="{CYAN}"/>\n')
    body += (f'<ellipse cx="{cx:.1f}" cy="{base:.1f}" rx="{w * 1.05:.1f}" ry="{s * 0.05:.1f}" fill="#3a2a6b"/>\n'
             f'<ellipse cx="{cx:.1f}" cy="{base - s * 0.012:.1f}" rx="{w * 1.05:.1f}" ry="{s * 0.04:.1f}" fill="#c2553a"/>\n')
    body += sparkle(width * 0.2, height * 0.2, s * 0.04, "#ffffff")
    body += sparkle(width * 0.82, height * 0.36, s * 0.03, GOLD)
    if dim < 1.0:
        body += f'<rect width="{width}" height="{height}" fill="{NIGHT}" fill-opacity="{1 - dim:.2f}"/>\n'
    return body


def aurora_scene(width, height, detail=True, dim=1.0):
    """Curtains of aurora over snowy peaks, bright enough to race by."""
    s = min(width, height)
    ridge = height * 0.7
    defs = "<defs>\n" + linear("sky", [(0, "#02081c", 1), (0.6, "#0b2a4a", 1), (1, "#134a5a", 1)], 0, 0, 0, ridge)
    defs += linear("snow", [(0, "#dff6ff", 1), (1, "#6fa0c8", 1)], 0, ridge - height * 0.2, 0, height)
    for i, (top, bottom) in enumerate((("#7fffd0", "#2fd6a0"), ("#9ff0ff", "#4fb0ff"), ("#ff9cf0", "#7f6bff"))):
        defs += linear(f"veil{i}", [(0, top, 0), (0.35, top, 0.7), (1, bottom, 0)], 0, height * 0.05, 0, height * 0.65)
    defs += "</defs>\n"
    body = defs + f'<rect width="{width}" height="{height}" fill="url(#sky)"/>\n'
    if detail:
        body += star_field(73, width, height, int(width * height / 2600), max_y=ridge * 0.9, big=4)
    # Three curtains, each a wave of vertical streaks.
    for i in range(3):
        count = 46 if detail else 24
        for k in range(count):
            t = k / (count - 1)
            x = width * (-0.05 + 1.1 * t)
            wave = math.sin(t * math.pi * (2.2 + i * 0.7) + i * 1.3)
            top = height * (0.12 + 0.08 * i + 0.06 * wave)
            length = height * (0.32 + 0.08 * math.cos(t * math.pi * 3 + i))
            body += (f'<rect x="{x:.1f}" y="{top:.1f}" width="{width / count * 1.4:.1f}" height="{length:.1f}" '
                     f'fill="url(#veil{i})" fill-opacity="{0.38 * dim:.2f}"/>\n')
    # Peaks: sharp ridges, snow catching the green light.
    points = [(0, ridge)]
    rng = random.Random(91)
    x = 0.0
    while x < width:
        x += width * rng.uniform(0.08, 0.16)
        points.append((x, ridge - height * rng.uniform(0.08, 0.26)))
        x += width * rng.uniform(0.05, 0.1)
        points.append((x, ridge - height * rng.uniform(0.0, 0.06)))
    path = " ".join(f"L{px:.1f},{py:.1f}" for px, py in points)
    body += f'<path d="M0,{height} {path} L{width},{height} Z" fill="url(#snow)"/>\n'
    body += f'<path d="M0,{height} {path} L{width},{height} Z" fill="#0b2a4a" fill-opacity="0.35"/>\n'
    body += (f'<rect y="{ridge + height * 0.06:.1f}" width="{width}" height="{height - ridge - height * 0.06:.1f}" '
             f'fill="#0a1830" fill-opacity="0.6"/>\n')
    body += sparkle(width * 0.72, height * 0.1, s * 0.05, "#e8fff6")
    if dim < 1.0:
        body += f'<rect width="{width}" height="{height}" fill="{NIGHT}" fill-opacity="{1 - dim:.2f}"/>\n'
    return body


def nebula_scene(width, height, detail=True, dim=1.0):
    """A ringed planet drifting through a velvet nebula."""
    s = min(width, height)
    px, py = width * 0.42, height * 0.56
    defs = "<defs>\n" + linear("sky", [(0, "#0a0420", 1), (1, "#1a0a36", 1)], 0, 0, 0, height)
    clouds = (("c0", width * 0.25, height * 0.3, s * 0.55, "#b0306e"), ("c1", width * 0.8, height * 0.7, s * 0.6, "#4a2ab0"),
              ("c2", width * 0.7, height * 0.2, s * 0.4, "#ff7a5a"), ("c3", width * 0.2, height * 0.85, s * 0.45, "#2a7ab0"))
    for key, cx, cy, r, color in clouds:
        defs += radial(key, cx, cy, r, [(0, color, 0.75), (0.6, color, 0.25), (1, color, 0)])
    defs += radial("planet", px - s * 0.06, py - s * 0.06, s * 0.22, [(0, "#ffd6a8", 1), (0.7, "#c2553a", 1), (1, "#5a1f3a", 1)])
    defs += "</defs>\n"
    body = defs + f'<rect width="{width}" height="{height}" fill="url(#sky)"/>\n'
    for key, cx, cy, r, _ in clouds:
        body += f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="url(#{key})"/>\n'
    if detail:
        body += star_field(83, width, height, int(width * height / 2200), big=6)
    ring = f'rx="{s * 0.34:.1f}" ry="{s * 0.07:.1f}" transform="rotate(-18 {px:.1f} {py:.1f})"'
    # The ring's far half behind the planet, its near half in front.
    body += f'<ellipse cx="{px:.1f}" cy="{py:.1f}" {ring} fill="none" stroke="#ffe9a8" stroke-width="{s * 0.018:.1f}" stroke-opacity="0.5"/>\n'
    body += f'<circle cx="{px:.1f}" cy="{py:.1f}" r="{s * 0.17:.1f}" fill="url(#planet)"/>\n'
    for k in range(3):
        body += (f'<ellipse cx="{px:.1f}" cy="{py + s * (k - 1) * 0.05:.1f}" rx="{s * 0.165:.1f}" ry="{s * 0.012:.1f}" '
                 f'fill="#ffd6a8" fill-opacity="0.18"/>\n')
    near = f'M{px - s * 0.34 * 0.951:.1f},{py + s * 0.34 * 0.309:.1f}'
    body += (f'<path d="{near} A{s * 0.34:.1f},{s * 0.07:.1f} -18 0 0 {px + s * 0.34 * 0.951:.1f},{py - s * 0.34 * 0.309:.1f}" '
             f'fill="none" stroke="#ffe9a8" stroke-width="{s * 0.022:.1f}" stroke-opacity="0.85"/>\n')
    body += sparkle(width * 0.78, height * 0.4, s * 0.05, "#ffffff")
    body += sparkle(width * 0.15, height * 0.16, s * 0.035, PINK)
    if dim < 1.0:
        body += f'<rect width="{width}" height="{height}" fill="{NIGHT}" fill-opacity="{1 - dim:.2f}"/>\n'
    return body


def crystal(x, base, w, h, color, light, lean=0.0):
    """One crystal: a tall hexagonal prism seen from the side, its lit face brighter."""
    tip = (x + lean * h, base - h)
    left, right = (x - w / 2, base), (x + w / 2, base)
    shoulder_l, shoulder_r = (x - w / 2 + lean * h * 0.8, base - h * 0.8), (x + w / 2 + lean * h * 0.8, base - h * 0.8)
    mid = (x + lean * h * 0.8, base - h * 0.8)
    return (f'<path d="M{left[0]:.1f},{left[1]:.1f} L{shoulder_l[0]:.1f},{shoulder_l[1]:.1f} L{tip[0]:.1f},{tip[1]:.1f} '
            f'L{mid[0]:.1f},{mid[1]:.1f} L{x:.1f},{base:.1f} Z" fill="{light}"/>\n'
            f'<path d="M{x:.1f},{base:.1f} L{mid[0]:.1f},{mid[1]:.1f} L{tip[0]:.1f},{tip[1]:.1f} '
            f'L{shoulder_r[0]:.1f},{shoulder_r[1]:.1f} L{right[0]:.1f},{right[1]:.1f} Z" fill="{color}"/>\n')


def crystal_scene(width, height, detail=True, dim=1.0):
    """A cave of glowing crystals, lit from a pool below."""
    s = min(width, height)
    floor = height * 0.82
    defs = "<defs>\n" + linear("cave", [(0, "#05030f", 1), (0.6, "#14103a", 1), (1, "#1e2a5a", 1)], 0, 0, 0, height)
    defs += radial("pool", width * 0.5, floor, s * 0.7, [(0, "#7fffe8", 0.55), (0.5, "#4fb0ff", 0.2), (1, "#4fb0ff", 0)])
    defs += "</defs>\n"
    body = defs + f'<rect width="{width}" height="{height}" fill="url(#cave)"/>\n'
    body += f'<circle cx="{width * 0.5:.1f}" cy="{floor:.1f}" r="{s * 0.7:.1f}" fill="url(#pool)"/>\n'
    # Stalactites along the roof.
    rng = random.Random(101)
    x = 0.0
    while x < width:
        w = width * rng.uniform(0.04, 0.09)
        h = height * rng.uniform(0.06, 0.2)
        body += f'<path d="M{x:.1f},0 L{x + w / 2:.1f},{h:.1f} L{x + w:.1f},0 Z" fill="#0b0820"/>\n'
        x += w * 0.8
    crystals = [(0.18, 0.10, 0.42, -0.12, "#7f6bff", "#b8a8ff"), (0.30, 0.07, 0.28, 0.08, "#4fb0ff", "#9fe0ff"),
                (0.5, 0.12, 0.55, 0.02, "#2fd6c0", "#9ffff0"), (0.66, 0.08, 0.34, 0.12, "#ff7ad0", "#ffc0ec"),
                (0.8, 0.1, 0.46, -0.06, "#7f6bff", "#c8b8ff"), (0.42, 0.05, 0.2, -0.2, "#ff7ad0", "#ffd0f0")]
    for cx, w, h, lean, color, light in crystals if detail else crystals[:5]:
        body += crystal(width * cx, floor, s * w, s * h, color, light, lean)
    body += f'<rect y="{floor:.1f}" width="{width}" height="{height - floor:.1f}" fill="#0a0824" fill-opacity="0.85"/>\n'
    for i in range(4):
        y = floor + (height - floor) * (0.2 + 0.2 * i)
        body += (f'<rect x="{width * (0.2 + 0.05 * i):.1f}" y="{y:.1f}" width="{width * (0.6 - 0.1 * i):.1f}" '
                 f'height="{height * 0.006:.1f}" rx="2" fill="#9ffff0" fill-opacity="{0.3 - 0.06 * i:.2f}"/>\n')
    if detail:
        for i in range(14):
            body += sparkle(width * rng.uniform(0.1, 0.9), height * rng.uniform(0.3, 0.78), s * rng.uniform(0.01, 0.025),
                            "#ffffff", opacity=0.8)
    if dim < 1.0:
        body += f'<rect width="{width}" height="{height}" fill="{NIGHT}" fill-opacity="{1 - dim:.2f}"/>\n'
    return body


def stage_pictures():
    pictures = {}
    for sid, scene in (("001", dawn_scene), ("002", clockwork_scene), ("003", lantern_scene),
                       ("004", sprint_scene), ("005", carousel_scene),
                       ("006", aurora_scene), ("007", nebula_scene),
                       ("008", crystal_scene)):
        pictures[f"Stages/{sid}_artwork"] = svg(512, 512, scene(512, 512))
        pictures[f"Stages/{sid}_thumbnail"] = svg(128, 128, scene(512, 512, detail=False), view="0 0 512 512")
        # Behind the note highway: the same place, darker, so notes stay readable.
        pictures[f"Stages/{sid}_background"] = svg(1280, 720, scene(1280, 720, dim=0.55))
    return pictures


# --- characters ---------------------------------------------------------------------------

LOOKS = {
    "lyra_default": dict(hair="#26306e", hair_light="#4d63b8", eyes="#3fb6e8", outfit="#2f2a74",
                         trim=GOLD, cape="#4a3c9a", accent=CYAN, long_hair=True, lyre=True),
    "lyra_meteor": dict(hair="#26306e", hair_light="#4d63b8", eyes="#ff9a5a", outfit="#7a2a4a",
                        trim="#ffcf7a", cape="#c2553a", accent="#ffcf7a", long_hair=True, lyre=True, comet=True),
    "orfe_default": dict(hair="#c9cfe6", hair_light="#f1f3ff", eyes="#8f7be0", outfit="#1f3d4a",
                         trim="#c9a45c", cape="#152a36", accent="#c9a45c", long_hair=False, glasses=True),
    # The bell-ringer's coat he wears at midnight: wine and silver, a crescent for the late hour.
    "orfe_midnight": dict(hair="#c9cfe6", hair_light="#f1f3ff", eyes="#c9d6ff", outfit="#4a1a34",
                          trim="#dfe6f2", cape="#24102a", accent="#b8c8ff", long_hair=False, glasses=True,
                          ornament="moon", emblem="moon", ornament_size=26),
    # Sena, the festival drummer: twin tails, a small drum and its sticks.
    "sena_default": dict(hair="#d2553a", hair_light="#ff9a6a", eyes="#4fb06a", outfit="#2a4a7a",
                         trim="#ffcf7a", cape="#1c2f55", accent="#ff9a5a", long_hair=False, twin_tails=True,
                         ornament="flower", emblem="flower", prop="drum"),
    "sena_festival": dict(hair="#d2553a", hair_light="#ff9a6a", eyes="#4fb06a", outfit="#b8324a",
                          trim="#fff1c2", cape="#6b1a3a", accent="#ffb45c", long_hair=False, twin_tails=True,
                          ornament="lantern", emblem="flower", ornament_size=30, prop="drum", sash=True),
    "sena_aurora": dict(hair="#e87a5a", hair_light="#ffc0a0", eyes="#7fffd0", outfit="#0f4a4a",
                        trim="#9ff0ff", cape="#0b2a3a", accent="#7fffd0", long_hair=False, twin_tails=True,
                        ornament="star", emblem="star", prop="drum", veil=True),
    # Nilo, who mixes records under the nebula: headphones and a deck.
    "nilo_default": dict(hair="#2a2a3a", hair_light="#6a6a9a", eyes="#ffcf5a", outfit="#33305a",
                         trim="#7fd8ff", cape="#1a1838", accent="#7fd8ff", long_hair=False, headphones=True,
                         ornament="none", emblem="note", prop="deck"),
    "nilo_nebula": dict(hair="#3a1f4a", hair_light="#b07ad0", eyes="#ff9ccf", outfit="#5a1f5a",
                        trim="#ff9ccf", cape="#2a0f3a", accent="#ff7ad0", long_hair=False, headphones=True,
                        ornament="none", emblem="note", prop="deck", comet=True),
}


def ornament(kind, x, y, size, fill):
    """A small keepsake: pinned in the hair or sewn on the chest."""
    if kind == "moon":
        # A crescent: the outer arc of the disc, back along a flatter inner arc.
        return (f'<path d="M{x + size * 0.3:.1f},{y - size:.1f} A{size:.1f},{size:.1f} 0 1 0 {x + size * 0.3:.1f},{y + size:.1f} '
                f'A{size * 0.35:.1f},{size:.1f} 0 0 1 {x + size * 0.3:.1f},{y - size:.1f} Z" fill="{fill}"/>\n')
    if kind == "flower":
        out = "".join(f'<circle cx="{x + size * 0.55 * math.cos(math.radians(a)):.1f}" '
                      f'cy="{y + size * 0.55 * math.sin(math.radians(a)):.1f}" r="{size * 0.45:.1f}" fill="{fill}"/>\n'
                      for a in range(-90, 270, 72))
        return out + f'<circle cx="{x}" cy="{y}" r="{size * 0.32:.1f}" fill="#fff1c2"/>\n'
    if kind == "lantern":
        return (f'<rect x="{x - size * 0.5:.1f}" y="{y - size * 0.7:.1f}" width="{size:.1f}" height="{size * 1.4:.1f}" '
                f'rx="{size * 0.4:.1f}" fill="{fill}"/>\n'
                f'<rect x="{x - size * 0.5:.1f}" y="{y - size * 0.7:.1f}" width="{size:.1f}" height="{size * 0.2:.1f}" '
                f'fill="#7a3a2a"/>\n'
                f'<rect x="{x - size * 0.5:.1f}" y="{y + size * 0.5:.1f}" width="{size:.1f}" height="{size * 0.2:.1f}" '
                f'fill="#7a3a2a"/>\n')
    if kind == "note":
        return (f'<ellipse cx="{x - size * 0.2:.1f}" cy="{y + size * 0.5:.1f}" rx="{size * 0.42:.1f}" ry="{size * 0.32:.1f}" '
                f'fill="{fill}"/>\n'
                f'<rect x="{x + size * 0.1:.1f}" y="{y - size * 0.8:.1f}" width="{size * 0.16:.1f}" height="{size * 1.3:.1f}" '
                f'fill="{fill}"/>\n'
                f'<path d="M{x + size * 0.26:.1f},{y - size * 0.8:.1f} Q{x + size * 0.8:.1f},{y - size * 0.5:.1f} '
                f'{x + size * 0.6:.1f},{y - size * 0.05:.1f} Q{x + size * 0.6:.1f},{y - size * 0.45:.1f} '
                f'{x + size * 0.26:.1f},{y - size * 0.45:.1f} Z" fill="{fill}"/>\n')
    if kind == "star":
        return star_shape(x, y, size, size * 0.4, fill=fill)
    return ""


def figure(look):
    """The character from the waist up, in a 600 x 900 frame, head centred on (300, 300)."""
    h, hl = look["hair"], look["hair_light"]
    out = []
    if look.get("long_hair"):
        out.append(f'<path d="M300,172 C215,172 182,215 180,262 C160,420 150,560 120,700 C200,690 260,640 300,600 '
                   f'C340,640 400,690 480,700 C450,560 440,420 420,262 C418,215 385,172 300,172 Z" fill="{h}"/>\n')
    else:
        out.append(f'<path d="M190,260 C180,340 195,380 215,400 L385,400 C405,380 420,340 410,260 Z" fill="{h}"/>\n')
    if look.get("twin_tails"):
        for side in (-1, 1):
            x = 300 + side * 120
            out.append(f'<path d="M{x},230 C{x + side * 90},250 {x + side * 110},400 {x + side * 60},560 '
                       f'C{x + side * 40},470 {x + side * 10},380 {x - side * 10},300 Z" fill="{h}"/>\n')
            out.append(f'<path d="M{x + side * 30},270 C{x + side * 70},330 {x + side * 80},420 {x + side * 62},500" '
                       f'fill="none" stroke="{hl}" stroke-width="8" stroke-linecap="round" stroke-opacity="0.6"/>\n')
    # Cape and body.
    out.append(f'<path d="M160,560 C120,650 90,780 70,900 L530,900 C510,780 480,650 440,560 Z" fill="{look["cape"]}"/>\n')
    out.append(f'<rect x="266" y="380" width="68" height="70" fill="{SKIN_SHADE}"/>\n')
    out.append(f'<path d="M170,500 C220,450 265,440 300,448 C335,440 380,450 430,500 L460,900 L140,900 Z" '
               f'fill="{look["outfit"]}"/>\n')
    out.append(f'<path d="M250,446 L300,520 L350,446 C330,438 270,438 250,446 Z" fill="{SKIN}"/>\n')
    out.append(f'<path d="M240,448 L300,540 L360,448" fill="none" stroke="{look["trim"]}" stroke-width="10" '
               'stroke-linejoin="round"/>\n')
    if look.get("sash"):
        out.append(f'<path d="M150,600 L450,560 L455,610 L155,650 Z" fill="{look["trim"]}" fill-opacity="0.9"/>\n')
    if look.get("veil"):
        # Light of the aurora trailing from the shoulders.
        for i, color in enumerate(("#7fffd0", "#9ff0ff", "#ff9cf0")):
            out.append(f'<path d="M{150 - i * 18},{540 + i * 30} C{60 - i * 10},{640 + i * 20} {90},{780} {40 + i * 20},900 '
                       f'L{90 + i * 20},900 C{130},{780} {120 - i * 6},{660} {180 - i * 10},{560 + i * 30} Z" '
                       f'fill="{color}" fill-opacity="0.35"/>\n')
            out.append(f'<path d="M{450 + i * 18},{540 + i * 30} C{540 + i * 10},{640 + i * 20} {510},{780} {560 - i * 20},900 '
                       f'L{510 - i * 20},900 C{470},{780} {480 + i * 6},{660} {420 + i * 10},{560 + i * 30} Z" '
                       f'fill="{color}" fill-opacity="0.35"/>\n')
    if "emblem" in look:
        out.append(ornament(look["emblem"], 300, 590, 22, look["trim"]))
    elif look.get("glasses"):
        out.append(gear(300, 590, 22, 8, look["trim"]))
    else:
        out.append(star_shape(300, 590, 22, 9, fill=look["trim"]))
        # Stars sewn into the cape.
        for x, y, r in ((118, 760, 9), (150, 680, 6), (104, 860, 7), (482, 770, 9), (452, 690, 6), (496, 865, 7)):
            out.append(star_shape(x, y, r, r * 0.42, fill=look["trim"], opacity=0.85))
    if look.get("comet"):
        # A comet streaked across the jacket.
        out.append(f'<path d="M170,800 L390,650 L400,668 L185,820 Z" fill="{look["accent"]}" fill-opacity="0.85"/>\n')
        out.append(f'<circle cx="395" cy="659" r="16" fill="#fff2c8"/>\n')
    # Face.
    out.append(f'<ellipse cx="300" cy="300" rx="102" ry="112" fill="{SKIN}"/>\n')
    out.append(f'<ellipse cx="196" cy="310" rx="14" ry="24" fill="{SKIN_SHADE}"/>\n')
    out.append(f'<ellipse cx="404" cy="310" rx="14" ry="24" fill="{SKIN_SHADE}"/>\n')
    for side in (-1, 1):
        ex = 300 + side * 44
        out.append(f'<ellipse cx="{ex}" cy="318" rx="24" ry="30" fill="#ffffff"/>\n')
        out.append(f'<ellipse cx="{ex}" cy="322" rx="18" ry="25" fill="{look["eyes"]}"/>\n')
        out.append(f'<ellipse cx="{ex}" cy="326" rx="9" ry="13" fill="#1a1030"/>\n')
        out.append(f'<circle cx="{ex - 7}" cy="311" r="6" fill="#ffffff"/>\n')
        out.append(f'<circle cx="{ex + 6}" cy="333" r="3" fill="#ffffff" fill-opacity="0.8"/>\n')
        out.append(f'<path d="M{ex - 26},286 Q{ex},272 {ex + 26},288" fill="none" stroke="#1a1030" '
                   'stroke-width="6" stroke-linecap="round"/>\n')
        out.append(f'<ellipse cx="{300 + side * 70}" cy="362" rx="18" ry="9" fill="{PINK}" fill-opacity="0.45"/>\n')
    out.append('<path d="M284,378 Q300,392 316,378" fill="none" stroke="#a0485a" stroke-width="5" '
               'stroke-linecap="round"/>\n')
    if look.get("glasses"):
        for side in (-1, 1):
            out.append(f'<circle cx="{300 + side * 44}" cy="320" r="36" fill="#cfe8ff" fill-opacity="0.12" '
                       f'stroke="{look["trim"]}" stroke-width="5"/>\n')
        out.append(f'<path d="M280,316 Q300,306 320,316" fill="none" stroke="{look["trim"]}" stroke-width="5"/>\n')
    # Bangs over the forehead, in strands.
    if look.get("long_hair"):
        out.append(f'<path d="M190,300 C180,200 240,160 300,160 C370,160 425,200 412,300 C400,260 380,240 360,235 '
                   f'C365,260 350,280 340,286 C335,260 320,245 300,240 C300,265 280,280 262,288 C268,262 255,248 '
                   f'240,245 C225,260 210,280 190,300 Z" fill="{h}"/>\n')
    else:
        out.append(f'<path d="M192,290 C185,195 245,165 305,168 C370,170 420,205 410,290 C392,262 370,250 350,250 '
                   f'L338,272 L318,246 L296,276 L280,248 L258,270 L246,250 C222,256 205,270 192,290 Z" fill="{h}"/>\n')
    out.append(f'<path d="M230,190 C260,172 300,170 330,178" fill="none" stroke="{hl}" stroke-width="10" '
               'stroke-linecap="round" stroke-opacity="0.8"/>\n')
    if "ornament" in look:
        out.append(ornament(look["ornament"], 404, 214, look.get("ornament_size", 22), look["accent"]))
    elif look.get("long_hair"):
        out.append(star_shape(392, 208, 26, 10, fill=look["accent"]))
    else:
        out.append(gear(404, 214, 20, 8, look["accent"]))
    if look.get("headphones"):
        out.append(f'<path d="M188,300 C180,150 420,150 412,300" fill="none" stroke="{look["trim"]}" stroke-width="16" '
                   'stroke-linecap="round"/>\n')
        for side in (-1, 1):
            out.append(f'<rect x="{300 + side * 108 - 22}" y="272" width="44" height="76" rx="18" fill="{look["outfit"]}" '
                       f'stroke="{look["trim"]}" stroke-width="6"/>\n')
    if look.get("prop") == "drum":
        # A festival drum slung before her, the sticks crossed over it.
        out.append(f'<ellipse cx="300" cy="760" rx="150" ry="60" fill="{look["cape"]}"/>\n')
        out.append(f'<rect x="150" y="700" width="300" height="60" fill="#c2553a"/>\n')
        out.append(f'<ellipse cx="300" cy="700" rx="150" ry="50" fill="#fff1c2"/>\n')
        out.append(f'<ellipse cx="300" cy="700" rx="150" ry="50" fill="none" stroke="{look["trim"]}" stroke-width="8"/>\n')
        for x in range(170, 440, 45):
            out.append(f'<line x1="{x}" y1="{735 + (x - 300) ** 2 // 1500}" x2="{x + 20}" y2="{795}" stroke="{look["trim"]}" '
                       'stroke-width="5"/>\n')
        out.append('<line x1="190" y1="560" x2="330" y2="690" stroke="#8a5a3a" stroke-width="12" stroke-linecap="round"/>\n')
        out.append('<line x1="410" y1="560" x2="270" y2="690" stroke="#8a5a3a" stroke-width="12" stroke-linecap="round"/>\n')
        out.append(f'<ellipse cx="205" cy="574" rx="28" ry="22" fill="{SKIN}"/>\n')
        out.append(f'<ellipse cx="395" cy="574" rx="28" ry="22" fill="{SKIN}"/>\n')
    elif look.get("prop") == "deck":
        # Two turntables on a deck, one hand on a record.
        out.append(f'<rect x="110" y="740" width="380" height="110" rx="14" fill="#1a1030" stroke="{look["trim"]}" '
                   'stroke-width="5"/>\n')
        for cx in (210, 390):
            out.append(f'<ellipse cx="{cx}" cy="780" rx="70" ry="28" fill="#0b0820" stroke="{look["accent"]}" '
                       'stroke-width="4"/>\n')
            out.append(f'<ellipse cx="{cx}" cy="780" rx="20" ry="8" fill="{look["accent"]}"/>\n')
        for i in range(4):
            out.append(f'<rect x="{270 + i * 16}" y="{810 - i * 6}" width="8" height="{22 + i * 6}" rx="3" '
                       f'fill="{look["trim"]}"/>\n')
        out.append(f'<ellipse cx="230" cy="770" rx="34" ry="20" fill="{SKIN}"/>\n')
        out.append(f'<ellipse cx="370" cy="800" rx="34" ry="20" fill="{SKIN}"/>\n')
    elif look.get("lyre"):
        # The small lyre held before her chest.
        out.append(f'<path d="M220,640 C200,740 260,800 300,800 C340,800 400,740 380,640 C360,700 340,720 300,720 '
                   f'C260,720 240,700 220,640 Z" fill="{look["trim"]}"/>\n')
        out.append(f'<rect x="232" y="632" width="136" height="14" rx="7" fill="{look["trim"]}"/>\n')
        for x in range(254, 350, 22):
            out.append(f'<line x1="{x}" y1="646" x2="{x}" y2="770" stroke="#fff8e0" stroke-width="3"/>\n')
        out.append(f'<ellipse cx="230" cy="700" rx="26" ry="20" fill="{SKIN}"/>\n')
        out.append(f'<ellipse cx="372" cy="730" rx="26" ry="20" fill="{SKIN}"/>\n')
    else:
        # Hands resting on a keyboard's edge.
        out.append(f'<rect x="130" y="790" width="340" height="40" rx="6" fill="#f4f1e6"/>\n')
        for x in range(150, 460, 32):
            out.append(f'<rect x="{x}" y="790" width="16" height="24" fill="#1a1030"/>\n')
        out.append(f'<ellipse cx="220" cy="790" rx="34" ry="20" fill="{SKIN}"/>\n')
        out.append(f'<ellipse cx="380" cy="790" rx="34" ry="20" fill="{SKIN}"/>\n')
    return "".join(out)


def portrait(look, seed):
    defs = "<defs>\n" + linear("bg", [(0, NIGHT, 1), (1, VIOLET, 1)], 0, 0, 0, 900)
    defs += radial("halo", 300, 330, 300, [(0, look["accent"], 0.45), (1, look["accent"], 0)]) + "</defs>\n"
    body = defs + '<rect width="600" height="900" fill="url(#bg)"/>\n'
    body += star_field(seed, 600, 900, 160, big=6)
    body += '<circle cx="300" cy="330" r="300" fill="url(#halo)"/>\n'
    return svg(600, 900, body + figure(look))


def cutin(look, seed):
    defs = "<defs>\n" + linear("band", [(0, NIGHT, 1), (0.6, VIOLET, 1), (1, look["cape"], 1)], 0, 0, 1280, 0)
    defs += radial("halo", 1000, 180, 320, [(0, look["accent"], 0.5), (1, look["accent"], 0)]) + "</defs>\n"
    body = defs + '<rect width="1280" height="360" fill="url(#band)"/>\n'
    body += star_field(seed, 1280, 360, 140, big=4)
    # Speed lines sweeping towards the face.
    rng = random.Random(seed + 1)
    for _ in range(18):
        y = rng.uniform(10, 350)
        x = rng.uniform(0, 500)
        body += (f'<rect x="{x:.1f}" y="{y:.1f}" width="{rng.uniform(160, 420):.1f}" height="{rng.uniform(2, 6):.1f}" '
                 f'rx="3" fill="{look["accent"]}" fill-opacity="{rng.uniform(0.2, 0.6):.2f}"/>\n')
    body += '<circle cx="1000" cy="180" r="320" fill="url(#halo)"/>\n'
    # The face close up: the figure scaled so the head fills the band's height.
    body += f'<g transform="translate(1000,180) scale(1.35) translate(-300,-310)">\n{figure(look)}</g>\n'
    return svg(1280, 360, body)


def icon(look, seed):
    defs = "<defs>\n" + radial("bg", 64, 50, 90, [(0, VIOLET, 1), (1, NIGHT, 1)]) + "</defs>\n"
    body = defs + '<rect width="128" height="128" rx="20" fill="url(#bg)"/>\n'
    body += star_field(seed, 128, 128, 14)
    body += f'<g transform="translate(64,70) scale(0.42) translate(-300,-300)">\n{figure(look)}</g>\n'
    # The frame covers where the shoulders leave the picture.
    body += (f'<rect x="3" y="3" width="122" height="122" rx="18" fill="none" stroke="{look["accent"]}" '
             'stroke-width="6"/>\n')
    return svg(128, 128, body)


def character_pictures():
    pictures = {}
    for seed, (name, look) in enumerate(LOOKS.items(), start=40):
        pictures[f"Characters/{name}"] = portrait(look, seed)
        pictures[f"Characters/{name}_cutin"] = cutin(look, seed)
        pictures[f"Characters/{name}_icon"] = icon(look, seed)
    return pictures


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[3] / "resources"
    for path, text in {**stage_pictures(), **character_pictures()}.items():
        target = root / (path + ".svg")
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text)
        print(target)


if __name__ == "__main__":
    main()
