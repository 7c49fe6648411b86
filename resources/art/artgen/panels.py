"""The dashboard's product banner and its fuel economy and maintenance reminders panels."""

import math

from .colours import BG, GREEN, INK, INK_DIM
from .lettering import SANS_BOLD_OBLIQUE, label, label_width
from .pictograms import car, fuel_pump, oil_bottle, wrench
from .registry import draws
from .svg import Svg, arc_d


@draws("129")
def banner():
    s = Svg(179, 48, "Garvel Pro banner")
    s.rect(0, 0, 179, 48, fill=BG)
    # A soft light behind the name that fades to the panel colour before the edges, so the
    # banner joins the dashboard without a seam.
    s.rect(0, 0, 179, 48, fill=s.radial(100, 20, 80, [(0, "#2a3038"), (1, BG)]))
    # Road under the car, fading out to the right.
    s.rect(2, 40.5, 150, 1, fill=s.linear(2, 0, 152, 0, [(0, GREEN, 0.9), (1, GREEN, 0)]))
    s.ellipse(30, 40.2, 27, 1.6, fill="#000000", opacity=0.55)
    car(s, 3, 23.6, 1.0, body=s.linear(0, 0, 0, 15, [(0, "#ff5a48"), (0.45, "#d62a1e"),
                                                      (1, "#7e120c")]), window="#a9cce4")
    # A glint along the car's shoulder.
    s.path("M6,9.8 L12.6,8.8 M39.5,8.6 L48,9.4", transform="translate(3,23.6)", fill="none",
           stroke="#ffffff", stroke_width=0.8, stroke_linecap="round", opacity=0.7)
    size = SANS_BOLD_OBLIQUE.size_for_cap(12)
    title = SANS_BOLD_OBLIQUE.path("Garvel", size, 59, 24)
    s.path(title, fill=s.linear(0, 12, 0, 24, [(0, "#ffffff"), (0.55, "#e2e7ec"),
                                                (1, "#9aa4ae")]))
    x_pro = 59 + SANS_BOLD_OBLIQUE.width("Garvel", size) + 3.5
    s.path(SANS_BOLD_OBLIQUE.path("Pro", size, x_pro, 24), fill=GREEN)
    label(s, "FUEL & SERVICE LOG", 62, 30, INK_DIM)
    oil_bottle(s, 157, 9, 1.0)
    return s


@draws("159")
def economy_panel():
    s = Svg(110, 49, "fuel economy panel")
    s.rect(0, 0, 110, 49, fill=BG)
    cx, cy, r = 19, 29, 16
    # Dial face with its scale from E (red) to F (green), ticks at the quarters.
    s.path(arc_d(cx, cy, r, 180, 360) + " Z", fill=s.radial(cx, cy, r, [
        (0, "#2c333a"), (1, "#1c2025")]), stroke="#3c434a", stroke_width=1)
    s.path(arc_d(cx, cy, r - 2.5, 183, 222), fill="none", stroke="#ff3a26", stroke_width=2.2)
    s.path(arc_d(cx, cy, r - 2.5, 318, 357), fill="none", stroke=GREEN, stroke_width=2.2)
    for i in (0, 1, 3, 4):  # the top tick would cross the pump
        a = math.radians(180 + i * 45)
        inner = r - 6.5 if i % 2 == 0 else r - 5
        s.line(cx + inner * math.cos(a), cy + inner * math.sin(a),
               cx + (r - 1.5) * math.cos(a), cy + (r - 1.5) * math.sin(a), stroke=INK,
               stroke_width=1.1 if i % 2 == 0 else 0.8)
    fuel_pump(s, cx - 2.6, cy - 10.2, 0.32, body=INK_DIM, ink=INK_DIM, screen="#1c2025")
    a = math.radians(180 + 142)
    s.line(cx, cy, cx + (r - 3) * math.cos(a), cy + (r - 3) * math.sin(a), stroke="#ff7a2e",
           stroke_width=1.4, stroke_linecap="round")
    s.circle(cx, cy, 2.1, fill="#c9d0d6", stroke="#0c0d0f", stroke_width=0.6)
    label(s, "E", cx - r, cy + 2, "#ff6a5a")
    label(s, "F", cx + r - 3, cy + 2, GREEN)
    # Row captions end just left of the figures, which the dashboard writes at x 89.
    for text, top in (("CURRENT", 2), ("AVERAGE", 24)):
        w = label_width(text)
        label(s, text, 84 - w, top, INK)
        s.polygon([(86, top), (88.5, top + 2.5), (86, top + 5)], fill=GREEN)
    label(s, "FUEL ECONOMY", 3, 40, GREEN)
    return s


@draws("161")
def reminders_panel():
    s = Svg(110, 62, "maintenance reminders panel")
    s.rect(0, 0, 110, 62, fill=BG)
    # Floor, car with its bonnet raised, and the mechanic leaning in with a spanner.
    s.rect(1, 44, 46, 1, fill="#3a4148")
    car(s, 1, 27.6, 0.62, body=s.linear(0, 0, 0, 15, [(0, "#5aa6ff"), (1, "#1f5aa8")]),
        window="#a9cce4")
    s.path("M24.8,31.7 L31.6,23.2 L33.4,23.6 L26.6,32.2Z", fill="#3f82d8", stroke="#1f5aa8",
           stroke_width=0.5)
    # Mechanic: legs, body in overalls, head with cap, arm reaching into the engine bay.
    s.path("M40.6,44 L41.4,36.5 M43.8,44 L43,36.5", fill="none", stroke="#2c5d9c",
           stroke_width=2.2, stroke_linecap="round")
    s.path("M40,37.5 C39.6,34 38.2,31 36,28.8 L38.4,27.3 C41.4,29.4 43.8,33 44.4,37.5Z",
           fill="#f08a1c")
    s.circle(35.6, 26.2, 2.4, fill="#f1c7a0")
    s.path("M33.4,25.2 C33.6,23.3 35.2,22.6 36.6,23 C37.8,23.3 38.4,24.2 38.3,25.2Z",
           fill="#d62a1e")
    s.path("M37.2,30 L33.4,32.4 L31.2,31", fill="none", stroke="#f08a1c", stroke_width=1.6,
           stroke_linecap="round", stroke_linejoin="round")
    wrench(s, 27.6, 30.8, 31.4, 31.2, fill="#c9d0d6", width=1.1, jaw=1.3)
    # Row captions end left of the figures, which the dashboard writes from x 108 onwards.
    for text, top in (("OIL CHANGE", 1), ("TUNE-UP", 12), ("TIRE ROTATE", 24), ("TRANS", 36)):
        w = label_width(text)
        label(s, text, 102 - w, top, INK)
        s.polygon([(104, top), (106.5, top + 2.5), (104, top + 5)], fill=GREEN)
    label(s, "MAINTENANCE REMINDERS", 55, 48, GREEN, anchor="middle")
    return s
