"""The program's icon and the About box's picture."""

import math

from .colours import GREEN
from .pictograms import car
from .registry import draws
from .svg import Svg, arc_d, f, rrect_d


@draws("103")
def program_icon():
    s = Svg(32, 32, "Garvel Pro")
    s.path(rrect_d(1, 1, 30, 30, 6), fill=s.linear(0, 1, 0, 31, [(0, "#2b3139"), (1, "#0f1114")]),
           stroke=GREEN, stroke_width=1.6)
    cx, cy, r = 16, 18.5, 11.5
    s.path(arc_d(cx, cy, r, 160, 380), fill="none", stroke="#3a424b", stroke_width=3.2)
    s.path(arc_d(cx, cy, r, 160, 300), fill="none", stroke=GREEN, stroke_width=3.2)
    s.path(arc_d(cx, cy, r, 300, 345), fill="none", stroke="#ffc21f", stroke_width=3.2)
    s.path(arc_d(cx, cy, r, 345, 380), fill="none", stroke="#ff3a26", stroke_width=3.2)
    a = math.radians(300)
    s.line(cx, cy, cx + 10 * math.cos(a), cy + 10 * math.sin(a), stroke="#ff7a2e",
           stroke_width=2, stroke_linecap="round")
    s.circle(cx, cy, 2.4, fill="#e4e8ec")
    car(s, 7.6, 21.4, 0.31, body="#ffffff", window="#6d9cc4", tyre="#0f1114", rim="#9aa4ae")
    return s


@draws("160")
def about_picture():
    s = Svg(56, 49, "brake and engine parts")
    cx, cy, r = 21, 27, 19
    # Brake disc: the friction ring, its cooling holes, the hat and the wheel studs.
    s.circle(cx, cy, r, fill=s.radial(cx - 5, cy - 6, r * 1.5, [
        (0, "#f1f3f5"), (0.55, "#b4bcc4"), (1, "#6c757e")]), stroke="#4a525a", stroke_width=1)
    s.circle(cx, cy, r - 5.5, fill="none", stroke="#8a939c", stroke_width=0.6)
    for ring, count, off in ((r - 3, 18, 0), (r - 7.4, 12, 15)):
        for i in range(count):
            a = math.radians(i * 360 / count + off)
            s.circle(cx + ring * math.cos(a), cy + ring * math.sin(a), 0.9, fill="#4a525a")
    s.circle(cx, cy, 9, fill=s.radial(cx - 2, cy - 2, 10, [(0, "#d7dce1"), (1, "#7d868f")]),
             stroke="#4a525a", stroke_width=0.8)
    for i in range(5):
        a = math.radians(i * 72 - 90)
        s.circle(cx + 5.6 * math.cos(a), cy + 5.6 * math.sin(a), 1.3, fill="#3a4148")
    s.circle(cx, cy, 2.6, fill="#3a4148")
    # The calliper grips the disc at the upper left: a rounded block that follows the rim.
    s.path(arc_d(cx, cy, r - 2.2, 203, 252), fill="none", stroke="#6e0d07", stroke_width=9.6,
           stroke_linecap="round")
    s.path(arc_d(cx, cy, r - 2.2, 203, 252), fill="none", stroke="#d62a1e", stroke_width=8,
           stroke_linecap="round")
    s.path(arc_d(cx, cy, r, 208, 247), fill="none", stroke="#ff6a58", stroke_width=1.4,
           stroke_linecap="round")
    # Piston on its connecting rod, standing at the right.
    px, top = 46, 2
    s.path("M%s,%s L%s,%s" % (f(px), f(top + 9), f(px), f(top + 36)), stroke="#6c757e",
           stroke_width=4.2, stroke_linecap="round")
    s.path("M%s,%s L%s,%s" % (f(px), f(top + 9), f(px), f(top + 36)), stroke="#b4bcc4",
           stroke_width=2.4, stroke_linecap="round")
    s.circle(px, top + 38, 5.4, fill=s.radial(px - 1.5, top + 36, 7, [
        (0, "#e1e5e9"), (1, "#7d868f")]), stroke="#4a525a", stroke_width=0.8)
    s.circle(px, top + 38, 3, fill="#3a4148")
    s.path(rrect_d(px - 7, top, 14, 11.5, 2), fill=s.linear(px - 7, 0, px + 7, 0, [
        (0, "#8a939c"), (0.4, "#eef1f3"), (1, "#7d868f")]), stroke="#4a525a", stroke_width=0.8)
    for y in (top + 2.6, top + 4.6):
        s.line(px - 7, y, px + 7, y, stroke="#4a525a", stroke_width=0.7)
    s.circle(px, top + 8.4, 1.6, fill="#4a525a")
    return s

