"""The dashboard's warning lights, each lit and dark.

The dashboard stacks the five lights 34 pixels apart although each picture is 40 pixels high,
so the top and bottom six rows of a light can be covered by its neighbours. The lamp therefore
sits in rows 6 to 34 and the rows above and below are plain panel colour.
"""

import math

from .colours import BG, DARK_LAMP
from .lettering import SANS_BOLD, label
from .registry import draws
from .svg import Svg, circle_d, mix, poly_d, rrect_d

LAMP_X, LAMP_Y, LAMP_W, LAMP_H = 3, 7, 42, 26


def lamp(title, color, lit, symbol, lines):
    s = Svg(48, 40, title)
    s.rect(0, 0, 48, 40, fill=BG)
    x, y, w, h = LAMP_X, LAMP_Y, LAMP_W, LAMP_H
    if lit:
        # Light spilling from the lens onto the bezel and the panel around it.
        s.path(rrect_d(x - 0.5, y + 0.5, w + 1, h - 1, 4), fill="none", stroke=color,
               stroke_width=4.5, opacity=0.28)
        s.path(rrect_d(x - 1, y - 1, w + 2, h + 2, 4.5), fill=mix(color, "#000000", 0.55),
               stroke=mix(color, "#ffffff", 0.25), stroke_width=1)
        s.path(rrect_d(x, y, w, h, 3.5), fill=s.radial(24, 19, 27, [
            (0, mix(color, "#ffffff", 0.62)), (0.42, color), (1, mix(color, "#000000", 0.3))]))
        ink = mix(color, "#000000", 0.86)
        face = mix(color, "#ffffff", 0.45)
    else:
        s.path(rrect_d(x - 1, y - 1, w + 2, h + 2, 4.5), fill="#0b0c0e", stroke="#30353c",
               stroke_width=1)
        s.path(rrect_d(x, y, w, h, 3.5), fill=s.linear(0, y, 0, y + h, [
            (0, "#1d2126"), (1, "#111316")]))
        ink = DARK_LAMP
        face = "#15181b"
    symbol(s, ink, face, lit)
    top = y + h - 2 - 5 * len(lines) - 2 * (len(lines) - 1)
    for i, text in enumerate(lines):
        label(s, text, 24, top + 7 * i, ink, anchor="middle")
    # The glass: a soft reflection over the upper half of the lens.
    s.path(rrect_d(x + 1, y + 1, w - 2, h / 2 - 1, 2.5), fill=s.linear(0, y, 0, y + h / 2, [
        (0, "#ffffff", 0.34 if lit else 0.07), (1, "#ffffff", 0)]))
    return s


def sym_exclamation(s, ink, face, lit):
    tri = [(24, 9), (31.5, 21), (16.5, 21)]
    if lit:
        s.polygon(tri, fill=ink, stroke=ink, stroke_width=1.2, stroke_linejoin="round")
        bang = face
    else:
        s.polygon(tri, fill="none", stroke=ink, stroke_width=1.2, stroke_linejoin="round")
        bang = ink
    s.line(24, 12.6, 24, 16.6, stroke=bang, stroke_width=1.7, stroke_linecap="round")
    s.circle(24, 18.9, 0.95, fill=bang)


def sym_oil_ring(s, ink, face, lit):
    s.circle(24, 20, 10.2, fill="none", stroke=ink, stroke_width=2.2)
    size = SANS_BOLD.size_for_cap(7)
    s.path(SANS_BOLD.path("OIL", size, 24, 23.5, anchor="middle"), fill=ink)


def sym_engine(s, ink, face, lit):
    # A small engine block: rocker cover on top, fan on the left, exhaust stub on the right.
    outline = poly_d([(18, 11.5), (21, 11.5), (21, 10), (27, 10), (27, 11.5), (30, 11.5),
                      (30, 13), (32, 13), (32, 11.5), (33.5, 11.5), (33.5, 17), (32, 17),
                      (32, 15.5), (30, 15.5), (30, 17.5), (19.5, 17.5), (18, 16)], closed=True)
    fan = poly_d([(14.5, 12), (16, 12), (16, 13.5), (18, 13.5), (18, 15), (16, 15), (16, 16.5),
                  (14.5, 16.5)], closed=True)
    if lit:
        s.path(outline + " " + fan, fill=ink, stroke=ink, stroke_width=0.8,
               stroke_linejoin="round")
    else:
        s.path(outline + " " + fan, fill="none", stroke=ink, stroke_width=1,
               stroke_linejoin="round")


def sym_axle(s, ink, face, lit):
    # An axle seen from above: two tyres joined by the axle, with the hub in the middle.
    s.line(17, 13.5, 31, 13.5, stroke=ink, stroke_width=1.4)
    for tx in (12.5, 31.5):
        s.path(rrect_d(tx, 9.5, 4, 8, 1.3), fill=ink if lit else "none", stroke=ink,
               stroke_width=1)
        if lit:
            for ty in (11.5, 13.5, 15.5):
                s.line(tx + 0.8, ty, tx + 3.2, ty, stroke=face, stroke_width=0.6, opacity=0.6)
    s.circle(24, 13.5, 2.2, fill=ink if lit else "#15181b", stroke=ink, stroke_width=1)


def sym_gear(s, ink, face, lit):
    cx, cy, r_out, r_in, teeth = 24, 13.2, 4.6, 3.4, 8
    points = []
    for i in range(teeth * 2):
        a0 = (i / (teeth * 2)) * 360 - 90
        r = r_out if i % 2 == 0 else r_in
        for da in (-7.5, 7.5):
            a = math.radians(a0 + da)
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = poly_d(points, closed=True) + " " + circle_d(cx, cy, 1.4)
    if lit:
        s.path(d, fill=ink, fill_rule="evenodd", stroke=ink, stroke_width=0.5)
    else:
        s.path(d, fill="none", stroke=ink, stroke_width=1, stroke_linejoin="round")


LIGHTS = [
    # lit id, dark id, name, colour, symbol, words
    ("151", "166", "reminder", "#ffcf2e", sym_exclamation, ["REMINDER"]),
    ("153", "167", "oil", "#ff3a26", sym_oil_ring, []),
    ("155", "165", "service engine", "#ff8a1a", sym_engine, ["SERVICE", "ENGINE"]),
    ("169", "170", "rotate tires", "#ffae1a", sym_axle, ["ROTATE", "TIRES"]),
    ("168", "154", "transmission service", "#ff4d2e", sym_gear, ["TRANS", "SERVICE"]),
]

for _lit, _dark, _name, _color, _sym, _words in LIGHTS:
    draws(_lit)(
        lambda n=_name, c=_color, sy=_sym, w=_words: lamp(n + " light, lit", c, True, sy, w))
    draws(_dark)(
        lambda n=_name, c=_color, sy=_sym, w=_words: lamp(n + " light, dark", c, False, sy, w))
