#!/usr/bin/python3
"""Draws every picture of Motrix as an SVG file in this folder: one file per bitmap or icon id.

The pictures are drawn here in code rather than by hand so that families of pictures (the twenty
drum digits, the ten light states, the repair icons) share one design and stay consistent. Run it
through scripts/render-art, which also checks the files and renders a contact sheet.

Every file is SVG Tiny 1.2 as QtSvg reads it: shapes, linear and radial gradients, group
transforms and opacity, no filters, masks, clip paths, style sheets or external references.
Lettering is drawn as outlines (from the DejaVu fonts, whose licence permits it) or with the
small stroke alphabet below, so the pictures never depend on the fonts of the machine.
"""

import math
import os
import sys

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT_DIR = "/usr/share/fonts/truetype/dejavu"

# The dashboard's colours. The dialog behind the dashboard pictures should be painted BG so that
# the pictures join it without seams.
BG = "#16191d"
BG_HI = "#20252b"
GREEN = "#27c862"
GREEN_DIM = "#167a3b"
INK = "#e4e8ec"        # light lettering on the dashboard
INK_DIM = "#8d969f"    # secondary lettering on the dashboard
DARK_LAMP = "#4a5159"  # symbols and words of an unlit lamp


def f(v):
    """A number as short SVG text."""
    s = ("%.3f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def poly_d(points, closed=False):
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in points)
    return d + ("Z" if closed else "")


def arc_d(cx, cy, r, a0, a1, move=True):
    """Path text of a circular arc from angle a0 to a1 (degrees, 0 = right, 90 = down)."""
    x0 = cx + r * math.cos(math.radians(a0))
    y0 = cy + r * math.sin(math.radians(a0))
    x1 = cx + r * math.cos(math.radians(a1))
    y1 = cy + r * math.sin(math.radians(a1))
    large = 1 if abs(a1 - a0) > 180 else 0
    sweep = 1 if a1 > a0 else 0
    start = ("M%s,%s " % (f(x0), f(y0))) if move else ("L%s,%s " % (f(x0), f(y0)))
    return start + "A%s,%s 0 %d %d %s,%s" % (f(r), f(r), large, sweep, f(x1), f(y1))


def circle_d(cx, cy, r):
    """Path text of a whole circle, for shapes that combine circles with other outlines."""
    return "M%s,%s A%s,%s 0 1 0 %s,%s A%s,%s 0 1 0 %s,%sZ" % (
        f(cx - r), f(cy), f(r), f(r), f(cx + r), f(cy), f(r), f(r), f(cx - r), f(cy))


def rrect_d(x, y, w, h, r):
    return ("M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s "
            "A%s,%s 0 0 1 %s,%sZ" % (
                f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r),
                f(r), f(r), f(x + w - r), f(y + h), f(x + r), f(r), f(r), f(x), f(y + h - r),
                f(y + r), f(r), f(r), f(x + r), f(y)))


def mix(c1, c2, t):
    """Colour c1 moved the fraction t towards c2."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


class Svg:
    """One picture: a list of elements and the gradients they use."""

    def __init__(self, width, height, title):
        self.width, self.height, self.title = width, height, title
        self.defs, self.body = [], []
        self.next_id = 1

    def _grad_id(self):
        gid = "g%d" % self.next_id
        self.next_id += 1
        return gid

    @staticmethod
    def _stops(stops):
        out = []
        for stop in stops:
            off, color = stop[0], stop[1]
            op = stop[2] if len(stop) > 2 else 1
            extra = "" if op == 1 else ' stop-opacity="%s"' % f(op)
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (f(off), color, extra))
        return "".join(out)

    def linear(self, x1, y1, x2, y2, stops):
        gid = self._grad_id()
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" '
                         'x2="%s" y2="%s">%s</linearGradient>' % (
                             gid, f(x1), f(y1), f(x2), f(y2), self._stops(stops)))
        return "url(#%s)" % gid

    def radial(self, cx, cy, r, stops, fx=None, fy=None):
        gid = self._grad_id()
        focus = ""
        if fx is not None:
            focus = ' fx="%s" fy="%s"' % (f(fx), f(fy))
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" '
                         'r="%s"%s>%s</radialGradient>' % (
                             gid, f(cx), f(cy), f(r), focus, self._stops(stops)))
        return "url(#%s)" % gid

    def add(self, element):
        self.body.append(element)

    # Shapes. Every keyword argument becomes an attribute, with _ written as -.
    @staticmethod
    def _attrs(kw):
        return "".join(' %s="%s"' % (k.rstrip("_").replace("_", "-"),
                                     f(v) if isinstance(v, (int, float)) else v)
                       for k, v in kw.items() if v is not None)

    def rect(self, x, y, w, h, **kw):
        self.add('<rect x="%s" y="%s" width="%s" height="%s"%s/>' % (
            f(x), f(y), f(w), f(h), self._attrs(kw)))

    def circle(self, cx, cy, r, **kw):
        self.add('<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), self._attrs(kw)))

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            f(cx), f(cy), f(rx), f(ry), self._attrs(kw)))

    def line(self, x1, y1, x2, y2, **kw):
        self.add('<line x1="%s" y1="%s" x2="%s" y2="%s"%s/>' % (
            f(x1), f(y1), f(x2), f(y2), self._attrs(kw)))

    def path(self, d, **kw):
        self.add('<path d="%s"%s/>' % (d, self._attrs(kw)))

    def polygon(self, points, **kw):
        self.add('<polygon points="%s"%s/>' % (pts(points), self._attrs(kw)))

    def group(self, **kw):
        self.add('<g%s>' % self._attrs(kw))

    def end(self):
        self.add('</g>')

    def text(self):
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
               'width="%d" height="%d" viewBox="0 0 %d %d">' % (
                   self.width, self.height, self.width, self.height),
               '<title>%s</title>' % self.title]
        if self.defs:
            out.append("<defs>")
            out.extend(self.defs)
            out.append("</defs>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------
# Lettering

class OutlineFont:
    """Glyph outlines of a TrueType font, laid out as SVG path text."""

    def __init__(self, file_name):
        self.font = TTFont(os.path.join(FONT_DIR, file_name))
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.upm = self.font["head"].unitsPerEm
        self.cap = 1493 / 2048 * self.upm  # capital height of the DejaVu family

    def width(self, text, size, tracking=0.0):
        s = size / self.upm
        w = sum(self.glyphs[self.cmap[ord(c)]].width for c in text) * s
        return w + tracking * (len(text) - 1)

    def path(self, text, size, x, baseline, anchor="start", tracking=0.0, slant=0.0):
        """Path text of a line of lettering; size is the em size in pixels."""
        w = self.width(text, size, tracking)
        if anchor == "middle":
            x -= w / 2
        elif anchor == "end":
            x -= w
        s = size / self.upm
        pen = SVGPathPen(self.glyphs, ntos=lambda v: f(v))
        for c in text:
            g = self.glyphs[self.cmap[ord(c)]]
            # A slant leans the letters without needing an oblique font.
            g.draw(TransformPen(pen, (s, 0, slant * s, -s, x, baseline)))
            x += g.width * s + tracking
        return pen.getCommands()

    def size_for_cap(self, cap_px):
        return cap_px * self.upm / self.cap


SANS_BOLD = OutlineFont("DejaVuSans-Bold.ttf")
SANS_BOLD_OBLIQUE = OutlineFont("DejaVuSans-BoldOblique.ttf")


# The label alphabet: capitals five pixels high drawn with one-pixel strokes on the pixel grid,
# so that the small captions of the dashboard stay sharp at their natural size. Each glyph is a
# width in columns and a list of strokes through pixel centres (column, row).
LABEL_GLYPHS = {
    "A": (4, [[(0, 4), (0, 1), (1, 0), (2, 0), (3, 1), (3, 4)], [(0, 2), (3, 2)]]),
    "B": (4, [[(0, 0), (2, 0), (3, 1), (2, 2), (3, 3), (2, 4), (0, 4), (0, 0)], [(0, 2), (2, 2)]]),
    "C": (4, [[(3, 0), (1, 0), (0, 1), (0, 3), (1, 4), (3, 4)]]),
    "D": (4, [[(0, 0), (2, 0), (3, 1), (3, 3), (2, 4), (0, 4), (0, 0)]]),
    "E": (4, [[(3, 0), (0, 0), (0, 4), (3, 4)], [(0, 2), (2, 2)]]),
    "F": (4, [[(3, 0), (0, 0), (0, 4)], [(0, 2), (2, 2)]]),
    "G": (4, [[(3, 0), (1, 0), (0, 1), (0, 3), (1, 4), (3, 4), (3, 2), (2, 2)]]),
    "H": (4, [[(0, 0), (0, 4)], [(3, 0), (3, 4)], [(0, 2), (3, 2)]]),
    "I": (3, [[(0, 0), (2, 0)], [(1, 0), (1, 4)], [(0, 4), (2, 4)]]),
    "J": (4, [[(3, 0), (3, 3), (2, 4), (1, 4), (0, 3)]]),
    "K": (4, [[(0, 0), (0, 4)], [(3, 0), (1, 2), (3, 4)], [(0, 2), (1, 2)]]),
    "L": (4, [[(0, 0), (0, 4), (3, 4)]]),
    "M": (5, [[(0, 4), (0, 0), (2, 2), (4, 0), (4, 4)]]),
    "N": (4, [[(0, 4), (0, 0), (3, 4), (3, 0)]]),
    "O": (4, [[(1, 0), (2, 0), (3, 1), (3, 3), (2, 4), (1, 4), (0, 3), (0, 1), (1, 0)]]),
    "P": (4, [[(0, 4), (0, 0), (2, 0), (3, 1), (2, 2), (0, 2)]]),
    "Q": (4, [[(1, 0), (2, 0), (3, 1), (3, 3), (2, 4), (1, 4), (0, 3), (0, 1), (1, 0)],
              [(2, 3), (3, 4)]]),
    "R": (4, [[(0, 4), (0, 0), (2, 0), (3, 1), (2, 2), (0, 2)], [(2, 2), (3, 3), (3, 4)]]),
    "S": (4, [[(3, 0), (1, 0), (0, 1), (1, 2), (2, 2), (3, 3), (2, 4), (0, 4)]]),
    "T": (3, [[(0, 0), (2, 0)], [(1, 0), (1, 4)]]),
    "U": (4, [[(0, 0), (0, 3), (1, 4), (2, 4), (3, 3), (3, 0)]]),
    "V": (5, [[(0, 0), (0, 2), (2, 4), (4, 2), (4, 0)]]),
    "W": (5, [[(0, 0), (0, 4), (2, 2), (4, 4), (4, 0)]]),
    "X": (5, [[(0, 0), (4, 4)], [(4, 0), (0, 4)]]),
    "Y": (5, [[(0, 0), (2, 2), (4, 0)], [(2, 2), (2, 4)]]),
    "Z": (4, [[(0, 0), (3, 0), (3, 1), (0, 3), (0, 4), (3, 4)]]),
    "0": (4, [[(1, 0), (2, 0), (3, 1), (3, 3), (2, 4), (1, 4), (0, 3), (0, 1), (1, 0)]]),
    "1": (3, [[(0, 1), (1, 0), (1, 4)], [(0, 4), (2, 4)]]),
    "2": (4, [[(0, 1), (1, 0), (2, 0), (3, 1), (0, 4), (3, 4)]]),
    "3": (4, [[(0, 0), (2, 0), (3, 1), (2, 2), (3, 3), (2, 4), (0, 4)], [(1, 2), (2, 2)]]),
    "4": (4, [[(2, 4), (2, 0), (0, 2), (0, 3), (3, 3)]]),
    "5": (4, [[(3, 0), (0, 0), (0, 2), (2, 2), (3, 3), (2, 4), (0, 4)]]),
    "6": (4, [[(3, 0), (1, 0), (0, 1), (0, 3), (1, 4), (2, 4), (3, 3), (2, 2), (0, 2)]]),
    "7": (4, [[(0, 0), (3, 0), (3, 1), (1, 3), (1, 4)]]),
    "8": (4, [[(1, 0), (2, 0), (3, 1), (2, 2), (1, 2), (0, 1), (1, 0)],
              [(1, 2), (0, 3), (1, 4), (2, 4), (3, 3), (2, 2)]]),
    "9": (4, [[(0, 4), (2, 4), (3, 3), (3, 1), (2, 0), (1, 0), (0, 1), (1, 2), (3, 2)]]),
    "-": (3, [[(0, 2), (2, 2)]]),
    "/": (3, [[(0, 4), (2, 0)]]),
    "&": (4, [[(3, 4), (0, 1), (1, 0), (2, 1), (0, 3), (1, 4), (2, 4), (3, 3)]]),
}
LABEL_DOTS = {".": (1, [(0, 4)]), "!": (1, [(0, 4)]), ":": (1, [(0, 1), (0, 3)]),
              ",": (1, [(0, 4), (0, 5)])}
LABEL_EXTRA = {"!": [[(0, 0), (0, 2)]]}


def label_width(text, spacing=1):
    w = 0
    for c in text:
        if c == " ":
            w += 2 + spacing
        elif c in LABEL_DOTS:
            w += LABEL_DOTS[c][0] + spacing
        else:
            w += LABEL_GLYPHS[c][0] + spacing
    return w - spacing


def label(svg, text, x, y, color, anchor="start", scale=1.0, spacing=1, weight=1.0):
    """Draws text in the label alphabet with the top left of its capitals at (x, y)."""
    w = label_width(text, spacing) * scale
    if anchor == "middle":
        x -= round(w / 2) if scale == 1 else w / 2
    elif anchor == "end":
        x -= w
    strokes, dots = [], []
    cx = 0
    for c in text:
        if c == " ":
            cx += 2 + spacing
            continue
        if c in LABEL_DOTS:
            width, marks = LABEL_DOTS[c]
            dots.extend((cx + px, py) for px, py in marks)
            for s in LABEL_EXTRA.get(c, []):
                strokes.append([(cx + px, py) for px, py in s])
            cx += width + spacing
            continue
        width, glyph = LABEL_GLYPHS[c]
        for s in glyph:
            strokes.append([(cx + px, py) for px, py in s])
        cx += width + spacing
    d = " ".join(poly_d([(x + (px + 0.5) * scale, y + (py + 0.5) * scale) for px, py in s])
                 for s in strokes)
    if d:
        svg.path(d, fill="none", stroke=color, stroke_width=scale * weight,
                 stroke_linecap="square", stroke_linejoin="miter", stroke_miterlimit=1.5)
    for px, py in dots:
        svg.rect(x + px * scale, y + py * scale, scale, scale, fill=color)
    return w


# ---------------------------------------------------------------------------------------------
# The catalogue: every picture with its file name, pixel size and what it shows.

ART = []


def art(name, width, height, shows):
    """Registers the decorated function as the drawing of one picture."""
    def register(draw):
        ART.append((name, width, height, shows, draw))
        return draw
    return register


# ---------------------------------------------------------------------------------------------
# Odometer: frame, drum digits and the distance unit

# Strokes of the drum digits in the 14 by 20 cell: centres of the strokes from x 4 to 10 and
# y 5 to 15, drawn 1.9 pixels wide with round ends, in the narrow style of mechanical counters.
def _digit_path(n):
    bowl = arc_d(7, 11.9, 3.1, -90, 150, move=False)
    return {
        0: "M4,8 A3,3 0 0 1 10,8 V12 A3,3 0 0 1 4,12Z",
        1: "M4.5,7.3 L7,5 V15",
        2: "M4,8 A3,3 0 0 1 10,8 C10,10.7 4,12 4,15 H10.2",
        3: "M4.2,5 H9.8 L7,8.8 " + bowl,
        4: "M9,15.2 V5 L3.8,12.2 H10.8",
        5: "M9.9,5 H4.7 L4.4,9.6 C5.2,9 6.1,8.8 7,8.8 " + bowl,
        6: circle_d(7, 12, 3) + " M4,12 C4,7.6 5.6,5 8,5 C8.8,5 9.4,5.2 9.9,5.6",
        7: "M4,5 H10 C8.4,7.8 7.2,11 6.9,15",
        8: circle_d(7, 7.45, 2.45) + " " + circle_d(7, 12.35, 2.65),
        9: circle_d(7, 8, 3) + " M10,8 C10,12.4 8.4,15 6,15 C5.2,15 4.6,14.8 4.1,14.4",
    }[n]


def drum_digit(n, light):
    s = Svg(14, 20, "%s drum digit %d" % ("tenths" if light else "whole-number", n))
    if light:
        edge, face = "#3a0707", ["#6f6a62", "#d6d2c7", "#f5f3ec", "#d6d2c7", "#6f6a62"]
        ink = "#171210"
    else:
        edge, face = "#000000", ["#040405", "#1d2024", "#2e3237", "#1d2024", "#040405"]
        ink = "#f3f3ee"
    s.rect(0, 0, 14, 20, fill=edge)
    s.rect(1, 0, 12, 20, fill=s.linear(0, 0, 0, 20, [
        (0, face[0]), (0.2, face[1]), (0.5, face[2]), (0.8, face[3]), (1, face[4])]))
    # A faint line where the drum's rim meets the frame keeps neighbouring drums apart.
    s.rect(1, 0, 0.6, 20, fill="#ffffff", opacity=0.06 if not light else 0.25)
    s.path(_digit_path(n), fill="none", stroke=ink, stroke_width=1.9, stroke_linecap="round",
           stroke_linejoin="round")
    return s


for _n in range(10):
    art(str(140 + _n), 14, 20, "whole-number drum digit %d: light on a dark drum" % _n)(
        lambda n=_n: drum_digit(n, False))
for _n in range(10):
    art(str(173 + _n), 14, 20, "tenths drum digit %d: dark on a light drum" % _n)(
        lambda n=_n: drum_digit(n, True))


@art("130", 126, 26, "odometer frame: black window in a green bezel, the decimal point and a "
     "red surround for the tenths drum")
def odometer_frame():
    s = Svg(126, 26, "odometer frame")
    s.rect(0, 0, 126, 26, fill=BG)
    # The bezel: a soft green glow under a crisp green line.
    s.path(rrect_d(1, 1, 124, 24, 3), fill="none", stroke=GREEN, stroke_width=2.6, opacity=0.25)
    s.path(rrect_d(1, 1, 124, 24, 3), fill="#050607", stroke=GREEN, stroke_width=1.3)
    s.rect(2, 2, 122, 22, fill="#030404")
    # The tenths drum sits in a red surround, as on a mechanical counter.
    s.rect(106, 2, 18, 22, fill=s.linear(0, 2, 0, 24, [
        (0, "#2a0404"), (0.5, "#6a0d0d"), (1, "#2a0404")]))
    s.circle(104.6, 21.4, 1.15, fill="#eeeee6")
    return s


def unit_word(text):
    s = Svg(52, 28, "distance unit: %s" % text)
    s.rect(0, 0, 52, 28, fill=BG)
    size = SANS_BOLD_OBLIQUE.size_for_cap(10)
    s.path(SANS_BOLD_OBLIQUE.path(text, size, 5, 18), fill=INK)
    s.rect(5, 21, SANS_BOLD_OBLIQUE.width(text, size) - 1, 1.2, fill=GREEN, opacity=0.8)
    return s


art("213", 52, 28, "the distance unit word Km")(lambda: unit_word("Km"))
art("214", 52, 28, "the distance unit word Miles")(lambda: unit_word("Miles"))


# ---------------------------------------------------------------------------------------------
# Warning lights
#
# The dashboard stacks the five lights 34 pixels apart although each picture is 40 pixels high,
# so the top and bottom six rows of a light can be covered by its neighbours. The lamp therefore
# sits in rows 6 to 34 and the rows above and below are plain panel colour.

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
    ("169", "170", "rotate tires", "#ffb627", sym_axle, ["ROTATE", "TIRES"]),
    ("168", "154", "transmission service", "#ff4d2e", sym_gear, ["TRANS", "SERVICE"]),
]

for _lit, _dark, _name, _color, _sym, _words in LIGHTS:
    _what = " ".join(_words) if _words else "OIL in a ring"
    art(_lit, 48, 40, "%s light, lit: %s" % (_name, _what))(
        lambda n=_name, c=_color, sy=_sym, w=_words: lamp(n + " light, lit", c, True, sy, w))
    art(_dark, 48, 40, "%s light, dark" % _name)(
        lambda n=_name, c=_color, sy=_sym, w=_words: lamp(n + " light, dark", c, False, sy, w))


# ---------------------------------------------------------------------------------------------
# Shared pictograms, drawn in a local box and placed with a transform

# A low two-door car seen from the side, facing right, in a 54 by 20 box (wheels at y 15).
CAR_BODY = ("M2.5,15.2 C1.6,15.2 1.2,14.6 1.2,13.8 L1.5,11.2 C1.6,10 2.4,9.2 3.6,9 L12.6,7.6 "
            "C14.6,5.6 17.4,3.4 20.4,2.7 C23.8,2 28.4,1.9 31.2,2.4 C33.8,2.9 36.4,4.9 38.8,7 "
            "L48.6,8.1 C51.2,8.4 52.9,9.5 53.4,11.2 L53.7,13.6 C53.8,14.6 53.3,15.2 52.4,15.2 "
            "L47.2,15.2 A5,5 0 0 0 37,15.2 L18,15.2 A5,5 0 0 0 7.8,15.2Z")
CAR_WINDOW = ("M15.4,7.3 C17.2,5.6 19,4.3 21.2,3.8 L26,3.6 L26,7.3Z "
              "M27.4,3.6 L30.6,3.7 C32.4,4 34.2,5.5 35.8,7.3 L27.4,7.3Z")
CAR_WHEELS = ((12.9, 15.2), (42.1, 15.2))


def car(s, x, y, scale, body, window="#9fc3dc", outline=None, tyre="#101214", rim="#b9c0c8",
        flip=False):
    """Draws the side-view car with its box's top left at (x, y)."""
    t = "translate(%s,%s) scale(%s)" % (f(x), f(y), f(scale))
    if flip:
        t = "translate(%s,%s) scale(%s,%s)" % (f(x + 54 * scale), f(y), f(-scale), f(scale))
    s.group(transform=t)
    s.path(CAR_BODY, fill=body, stroke=outline, stroke_width=(1.0 / scale) if outline else None,
           stroke_linejoin="round")
    s.path(CAR_WINDOW, fill=window)
    for wx, wy in CAR_WHEELS:
        s.circle(wx, wy, 4.3, fill=tyre)
        s.circle(wx, wy, 2.1, fill=rim)
        s.circle(wx, wy, 0.8, fill=tyre)
    s.end()


def oil_bottle(s, x, y, scale, plastic="#f2b619", shade="#b97f05", cap="#2f9e4f", ink="#1b1d20"):
    """An oil jug with a handle and a spout in an 18 by 30 box."""
    s.group(transform="translate(%s,%s) scale(%s)" % (f(x), f(y), f(scale)))
    body = ("M3,30 C1.6,30 1,29.2 1,28 L1,12 C1,10.6 1.6,9.6 2.8,9 L8,6.4 L8,3 L12,3 L12,6.4 "
            "L16.2,9 C17.2,9.6 17.6,10.4 17.6,11.6 L17.6,28 C17.6,29.2 17,30 15.6,30Z")
    s.path(body, fill=s.linear(1, 0, 17.6, 0, [(0, shade), (0.35, plastic), (1, shade)]),
           stroke="#6e4a00", stroke_width=0.6)
    s.path("M12.6,8.2 L15.8,10.2 L15.8,14.5 L13.8,14.5 L13.8,11 L12.6,10.2Z", fill=shade)
    s.rect(7.4, 0.6, 5.2, 3, rx=0.8, fill=cap)
    s.rect(3.4, 16, 11.8, 9.6, rx=1, fill=ink, opacity=0.85)
    # An oil drop on the label.
    s.path("M9.3,17.6 C10.8,19.6 11.6,20.6 11.6,21.7 A2.3,2.3 0 0 1 7,21.7 "
           "C7,20.6 7.8,19.6 9.3,17.6Z", fill=plastic)
    s.end()


def fuel_pump(s, x, y, scale, body, ink, screen, hose=None):
    """A fuel pump with its hose and nozzle in a 16 by 20 box."""
    hose = hose or ink
    s.group(transform="translate(%s,%s) scale(%s)" % (f(x), f(y), f(scale)))
    s.path("M1.5,19.5 L1.5,2.5 C1.5,1.4 2.3,0.7 3.3,0.7 L9.2,0.7 C10.2,0.7 11,1.4 11,2.5 "
           "L11,19.5Z", fill=body, stroke=ink, stroke_width=1, stroke_linejoin="round")
    s.rect(3.3, 2.8, 5.9, 4.6, rx=0.6, fill=screen)
    s.line(0.4, 19.5, 12.1, 19.5, stroke=ink, stroke_width=1.2, stroke_linecap="round")
    s.path("M11,8.5 L12.8,8.5 C13.6,8.5 14,9 14,9.8 L14,15.2 C14,16 14.5,16.4 15,16.4 "
           "C15.6,16.4 16,16 16,15.2 L16,6.4 L13.8,4.2", fill="none", stroke=hose,
           stroke_width=1.1, stroke_linecap="round", stroke_linejoin="round")
    s.end()


def wrench_paths(x0, y0, x1, y1, width, jaw):
    """Outlines of an open-ended spanner from its jaw at (x0, y0) to its ring at (x1, y1): the
    jaw with its slot cut out, the handle, and the ring with its hole (even-odd)."""
    ang = math.atan2(y1 - y0, x1 - x0)
    ux, uy = math.cos(ang), math.sin(ang)
    nx, ny = -uy, ux
    hw = width / 2
    # The slot opens away from the handle; the arc runs the long way round through the handle
    # side, then the outline drops into the slot and back out.
    phi = math.degrees(math.asin(0.42))
    back = math.degrees(ang) + 180
    a_s, a_e = back + phi, back + 360 - phi

    def on_circle(a):
        return (x0 + jaw * math.cos(math.radians(a)), y0 + jaw * math.sin(math.radians(a)))

    def slot_bottom(p):
        along = (p[0] - x0) * ux + (p[1] - y0) * uy
        return (p[0] + ux * (0.25 * jaw - along), p[1] + uy * (0.25 * jaw - along))
    start, end = on_circle(a_s), on_circle(a_e)
    b_end, b_start = slot_bottom(end), slot_bottom(start)
    jaw_d = (arc_d(x0, y0, jaw, a_s, a_e) + " L%s,%s L%s,%sZ" % (
        f(b_end[0]), f(b_end[1]), f(b_start[0]), f(b_start[1])))
    handle = [(x0 + ux * jaw * 0.6 + nx * hw, y0 + uy * jaw * 0.6 + ny * hw),
              (x1 - ux * jaw * 0.5 + nx * hw, y1 - uy * jaw * 0.5 + ny * hw),
              (x1 - ux * jaw * 0.5 - nx * hw, y1 - uy * jaw * 0.5 - ny * hw),
              (x0 + ux * jaw * 0.6 - nx * hw, y0 + uy * jaw * 0.6 - ny * hw)]
    ring_d = circle_d(x1, y1, jaw * 0.8) + " " + circle_d(x1, y1, jaw * 0.36)
    return jaw_d, poly_d(handle, closed=True), ring_d


def wrench(s, x0, y0, x1, y1, fill, width=2.0, jaw=3.0, stroke=None, sw=1.0):
    """A spanner; with stroke, a dark rim of width sw / 2 shows round its outline."""
    parts = wrench_paths(x0, y0, x1, y1, width, jaw)
    if stroke:
        for d in parts:
            s.path(d, fill="none", stroke=stroke, stroke_width=sw, stroke_linejoin="round",
                   fill_rule="evenodd")
    for d in parts:
        s.path(d, fill=fill, fill_rule="evenodd")


# ---------------------------------------------------------------------------------------------
# Dashboard banner and panels

@art("129", 179, 48, "product banner: a car, the name Garvel Pro and an oil jug")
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


@art("159", 110, 49, "fuel economy panel: a fuel gauge, the caption FUEL ECONOMY and the row "
     "captions CURRENT and AVERAGE")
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


@art("161", 110, 62, "maintenance reminders panel: a mechanic at a car, the caption MAINTENANCE "
     "REMINDERS and the row captions OIL CHANGE, TUNE-UP, TIRE ROTATE and TRANS")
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


# ---------------------------------------------------------------------------------------------
# More pictograms for icons and toolbars

def engine_d(x, y, scale):
    """Outline of the small engine block (20 by 8.5 box) as path text."""
    pts_engine = [(3.5, 1.5), (6.5, 1.5), (6.5, 0), (12.5, 0), (12.5, 1.5), (15.5, 1.5),
                  (15.5, 3), (17.5, 3), (17.5, 1.5), (19, 1.5), (19, 7), (17.5, 7), (17.5, 5.5),
                  (15.5, 5.5), (15.5, 7.5), (5, 7.5), (3.5, 6)]
    pts_fan = [(0, 2), (1.5, 2), (1.5, 3.5), (3.5, 3.5), (3.5, 5), (1.5, 5), (1.5, 6.5),
               (0, 6.5)]
    tr = [(x + px * scale, y + py * scale) for px, py in pts_engine]
    tf = [(x + px * scale, y + py * scale) for px, py in pts_fan]
    return poly_d(tr, closed=True) + " " + poly_d(tf, closed=True)


def gear_d(cx, cy, r_out, r_in, teeth, hole, tooth_deg=None):
    tooth_deg = tooth_deg or (90 / teeth)
    points = []
    for i in range(teeth * 2):
        a0 = (i / (teeth * 2)) * 360 - 90
        r = r_out if i % 2 == 0 else r_in
        for da in (-tooth_deg / 2, tooth_deg / 2):
            a = math.radians(a0 + da)
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly_d(points, closed=True) + " " + circle_d(cx, cy, hole)


def oil_can(s, x, y, scale, fill, drop=None):
    """A classic oil can with a long spout, in a 14 by 10 box, and a drop under the spout."""
    s.group(transform="translate(%s,%s) scale(%s)" % (f(x), f(y), f(scale)))
    s.path("M1,4.5 L2.4,3.2 L4.2,4.8 L7.6,4.8 L8.8,3.4 L13.6,1.2 L13.9,1.8 L9.6,5 L9.6,9.5 "
           "L1.8,9.5 L1.8,7 C0.6,6.6 0.3,5.6 1,4.5Z M4.5,4.8 L4.5,3.6 L7,3.6 L7,4.8Z",
           fill=fill, stroke_linejoin="round")
    if drop:
        s.path("M13.4,4.4 C14.1,5.4 14.5,6 14.5,6.6 A1.1,1.1 0 0 1 12.3,6.6 "
               "C12.3,6 12.7,5.4 13.4,4.4Z", fill=drop)
    s.end()


def bell_d(cx, top, w, h):
    """A bell shape centred on cx, from its crown at top down to the rim at top + h."""
    hw = w / 2

    def p(dx, dy):
        return "%s,%s" % (f(cx + dx * hw), f(top + dy * h))
    return ("M" + p(0, 0) + " C" + p(0.62, 0) + " " + p(0.72, 0.28) + " " + p(0.72, 0.5) +
            " C" + p(0.72, 0.72) + " " + p(0.86, 0.82) + " " + p(1, 0.88) +
            " L" + p(1, 1) + " L" + p(-1, 1) + " L" + p(-1, 0.88) +
            " C" + p(-0.86, 0.82) + " " + p(-0.72, 0.72) + " " + p(-0.72, 0.5) +
            " C" + p(-0.72, 0.28) + " " + p(-0.62, 0) + " " + p(0, 0) + "Z")


# ---------------------------------------------------------------------------------------------
# Repair type icons: 16 by 16 badges, one colour per kind of work

def badge(title, top, bottom):
    s = Svg(16, 16, title)
    s.path(rrect_d(0.5, 0.5, 15, 15, 3), fill=s.linear(0, 0, 0, 16, [(0, top), (1, bottom)]),
           stroke=mix(bottom, "#000000", 0.35), stroke_width=1)
    s.path(rrect_d(1.5, 1.5, 13, 6.5, 2), fill="#ffffff", opacity=0.16)
    return s


@art("139", 16, 16, "repair icon: default (a spanner)")
def icon_default():
    s = badge("repair icon: default", "#7b8794", "#3d4650")
    wrench(s, 4.4, 11.6, 11.8, 4.2, fill="#ffffff", width=2.2, jaw=2.7)
    return s


@art("421", 16, 16, "repair icon: Oil Change (an oil can)")
def icon_oil():
    s = badge("repair icon: oil change", "#f0513f", "#a3180f")
    oil_can(s, 1.3, 3.4, 0.96, fill="#ffffff", drop="#ffe08a")
    return s


@art("422", 16, 16, "repair icon: Tune-Up (an engine)")
def icon_tuneup():
    s = badge("repair icon: tune-up", "#ff9d3a", "#b95100")
    s.path(engine_d(2, 4.4, 0.63), fill="#ffffff", stroke="#ffffff", stroke_width=0.5,
           stroke_linejoin="round")
    return s


@art("423", 16, 16, "repair icon: Rotate Tires (a tyre with a turning arrow)")
def icon_tires():
    s = badge("repair icon: rotate tires", "#46cf6c", "#17772f")
    s.circle(8, 9.3, 4.5, fill="#ffffff")
    s.circle(8, 9.3, 2.6, fill="#1f8a3c")
    s.circle(8, 9.3, 1.1, fill="#ffffff")
    s.path(arc_d(8, 9.3, 6.2, -168, -38), fill="none", stroke="#ffffff", stroke_width=1.2,
           stroke_linecap="round")
    s.polygon([(14.2, 6.2), (11.3, 2.9), (10.6, 6.6)], fill="#ffffff")
    return s


@art("424", 16, 16, "repair icon: Service Trans (a gear)")
def icon_trans():
    s = badge("repair icon: service trans", "#4f8de8", "#1d4c9e")
    s.path(gear_d(8, 8.2, 5.6, 4.2, 8, 1.8), fill="#ffffff", fill_rule="evenodd")
    return s


def icon_custom(n):
    s = badge("repair icon: custom reminder %d" % n, "#ffd54a", "#c98f00")
    ink = "#2a2108"
    s.path(bell_d(6.6, 2.4, 9.4, 8.4), fill=ink)
    s.circle(6.6, 12, 1.4, fill=ink)
    # The reminder's number on a white tag at the lower right, on whole pixels to stay sharp.
    s.rect(9, 8, 6, 7, rx=1, fill="#ffffff")
    label(s, str(n), 11 if n == 1 else 10, 9, ink)
    return s


for _n in range(1, 6):
    art(str(424 + _n), 16, 16, "repair icon: custom reminder %d (a bell with the number %d)" % (
        _n, _n))(lambda n=_n: icon_custom(n))


# ---------------------------------------------------------------------------------------------
# Toolbar of the dashboard: six 17 by 17 pictures on a transparent ground, outlined so that they
# read on a light or a dark toolbar.

OUTLINE = "#1d2126"


# A compact, tall car for pictures of toolbar size, facing right, in a 16.5 by 11.5 box.
ICON_CAR_BODY = ("M0.8,8.6 L0.8,6.4 C0.8,5.6 1.3,5.1 2.1,5 L4.2,4.8 L6,2 C6.3,1.5 6.8,1.2 7.4,1.2 "
                 "L11,1.2 C11.6,1.2 12.1,1.5 12.4,2 L13.9,4.8 L14.9,5 C15.6,5.1 16,5.6 16,6.3 "
                 "L16,8.6 C16,9.2 15.6,9.6 15,9.6 L1.8,9.6 C1.2,9.6 0.8,9.2 0.8,8.6Z")
ICON_CAR_WINDOWS = "M6.6,4.8 L7.7,2.5 L9.2,2.5 L9.2,4.8Z M10.2,4.8 L10.2,2.5 L11.4,2.5 L12.6,4.8Z"


def small_car(s, x, y, scale, body, outline=OUTLINE, window="#bcd7ec"):
    s.group(transform="translate(%s,%s) scale(%s)" % (f(x), f(y), f(scale)))
    s.path(ICON_CAR_BODY, fill=body, stroke=outline, stroke_width=0.9 / scale,
           stroke_linejoin="round")
    s.path(ICON_CAR_WINDOWS, fill=window)
    for wx in (4.3, 12.5):
        s.circle(wx, 9.6, 1.9, fill=outline)
        s.circle(wx, 9.6, 0.8, fill="#c9d0d6")
    s.end()


@art("toolbar_1", 17, 17, "toolbar button 1, Repair (command 32775): a spanner over a car")
def toolbar_repair():
    s = Svg(17, 17, "toolbar: repair")
    small_car(s, 0.2, 5.4, 1.0, body="#d8352a")
    wrench(s, 3.2, 3.6, 14.2, 2.6, fill="#d5dbe0", width=2.0, jaw=2.5, stroke=OUTLINE, sw=1.6)
    return s


@art("toolbar_2", 17, 17, "toolbar button 2, Fuel (command 32776): a fuel pump")
def toolbar_fuel():
    s = Svg(17, 17, "toolbar: fuel")
    fuel_pump(s, 1.2, 0.6, 0.8, body="#2fae58", ink=OUTLINE, screen="#e8f6ec", hose=OUTLINE)
    return s


@art("toolbar_3", 17, 17, "toolbar button 3, History (command 32777): a notebook")
def toolbar_history():
    s = Svg(17, 17, "toolbar: history")
    s.path(rrect_d(3.5, 1.5, 11, 14, 1.2), fill="#f4f1e6", stroke=OUTLINE, stroke_width=1)
    s.rect(3.5, 1.5, 2.5, 14, fill="#3f82d8")
    s.path(rrect_d(3.5, 1.5, 11, 14, 1.2), fill="none", stroke=OUTLINE, stroke_width=1)
    for y in (5, 7.5, 10, 12.5):
        s.line(7.5, y, 12.5, y, stroke="#7d8791", stroke_width=1)
    for y in (3.5, 6.5, 9.5, 12.5):
        s.line(2, y, 5, y, stroke=OUTLINE, stroke_width=1.1, stroke_linecap="round")
    return s


@art("toolbar_4", 17, 17, "toolbar button 4, Backup (command 32778): two white cars")
def toolbar_backup():
    s = Svg(17, 17, "toolbar: backup")
    small_car(s, 4.2, 0.4, 0.76, body="#ffffff")
    small_car(s, 0.1, 6.4, 0.86, body="#ffffff")
    return s


@art("toolbar_5", 17, 17, "toolbar button 5, Restore (command 32810): a white and a green car")
def toolbar_restore():
    s = Svg(17, 17, "toolbar: restore")
    small_car(s, 4.2, 0.4, 0.76, body="#ffffff")
    small_car(s, 0.1, 6.4, 0.86, body="#2fbf5a")
    return s


@art("toolbar_6", 17, 17, "toolbar button 6, About (command 32779): a question mark")
def toolbar_about():
    s = Svg(17, 17, "toolbar: about")
    s.circle(8.5, 8.5, 7.4, fill=s.linear(0, 1, 0, 16, [(0, "#5b9bf0"), (1, "#1f5aa8")]),
             stroke=OUTLINE, stroke_width=1)
    size = SANS_BOLD.size_for_cap(8.6)
    s.path(SANS_BOLD.path("?", size, 8.6, 12.8, anchor="middle"), fill="#ffffff")
    return s


# ---------------------------------------------------------------------------------------------
# Program icon and the About picture

@art("103", 32, 32, "program icon: an instrument dial with a needle over a small car")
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


@art("160", 56, 49, "About picture: a drilled brake disc with its red calliper, and a piston on "
     "its connecting rod")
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


# ---------------------------------------------------------------------------------------------
# Banners of the fuel, repair and history screens: dark strips in the dashboard's style, with
# the program's name over the screen's name. They sit on light dialogs, so their corners are
# transparent.

def screen_banner(width, height, title, name, tagline):
    s = Svg(width, height, title)
    s.path(rrect_d(0.5, 0.5, width - 1, height - 1, 7), fill=s.linear(0, 0, 0, height, [
        (0, BG_HI), (1, "#0e1013")]), stroke="#0a0b0d", stroke_width=1)
    s.path(rrect_d(2, 2, width - 4, height / 2 - 2, 5.5), fill=s.linear(0, 2, 0, height / 2, [
        (0, "#ffffff", 0.09), (1, "#ffffff", 0)]))
    s.rect(10, height - 5, width - 20, 1.2, fill=s.linear(10, 0, width - 10, 0, [
        (0, GREEN, 0), (0.25, GREEN, 0.9), (0.75, GREEN, 0.9), (1, GREEN, 0)]))
    return s


def banner_text(s, x, top, name, tagline, name_cap=15):
    label(s, "GARVEL PRO", x + 1, top, INK_DIM)
    size = SANS_BOLD_OBLIQUE.size_for_cap(name_cap)
    base = top + 8 + name_cap
    s.path(SANS_BOLD_OBLIQUE.path(name, size, x, base), fill=s.linear(0, base - name_cap, 0, base, [
        (0, "#ffffff"), (0.6, "#e2e7ec"), (1, "#a7b0b9")]))
    if tagline:
        label(s, tagline, x + 1, base + 5, GREEN)


@art("212", 212, 60, "fuel screen banner: a fuel pump, GARVEL PRO and Fuel Log")
def fuel_banner():
    s = screen_banner(212, 60, "fuel screen banner", "Fuel Log", "")
    s.circle(33, 29, 21, fill=s.radial(33, 29, 21, [(0, "#27c862", 0.35), (1, "#27c862", 0)]))
    fuel_pump(s, 21, 9.5, 2.0, body=s.linear(0, 0, 12, 0, [(0, "#4fe07f"), (1, "#1c8d43")]),
              ink="#0c2b17", screen="#e8f6ec", hose="#d9dee3")
    banner_text(s, 66, 10, "Fuel Log", "FILL-UPS & ECONOMY")
    return s


@art("186", 212, 60, "repair screen banner: a car with a spanner, GARVEL PRO and Repair Log")
def repair_banner():
    s = screen_banner(212, 60, "repair screen banner", "Repair Log", "")
    s.ellipse(33, 46.5, 26, 2, fill="#000000", opacity=0.5)
    car(s, 6, 30, 1.0, body=s.linear(0, 0, 0, 15, [(0, "#5aa6ff"), (1, "#1f5aa8")]),
        window="#a9cce4")
    wrench(s, 14, 20, 50, 9, fill=s.linear(0, 6, 0, 24, [(0, "#f3f5f7"), (1, "#9aa4ae")]),
           width=4.6, jaw=6, stroke="#0a0b0d", sw=1.6)
    banner_text(s, 66, 10, "Repair Log", "SERVICE & REPAIRS")
    return s


@art("192", 212, 30, "history screen title: a notebook, GARVEL PRO and History")
def history_title():
    s = screen_banner(212, 30, "history screen title", "History", "")
    s.group(transform="translate(8,3) scale(1.35)")
    s.path(rrect_d(3.5, 1.5, 11, 14, 1.2), fill="#f4f1e6")
    s.rect(3.5, 1.5, 2.5, 14, fill="#3f82d8")
    for y in (5, 7.5, 10, 12.5):
        s.line(7.5, y, 12.5, y, stroke="#7d8791", stroke_width=0.9)
    for y in (3.5, 6.5, 9.5, 12.5):
        s.line(2, y, 5, y, stroke="#c9d0d6", stroke_width=1, stroke_linecap="round")
    s.end()
    size = SANS_BOLD_OBLIQUE.size_for_cap(12)
    s.path(SANS_BOLD_OBLIQUE.path("History", size, 36, 20), fill="#f3f5f7")
    label(s, "GARVEL PRO", 204, 8, INK_DIM, anchor="end")
    label(s, "VEHICLE LOG", 204, 16, GREEN, anchor="end")
    return s


# ---------------------------------------------------------------------------------------------
# History screen and file browser. Their pictures have no resource numbers; they are named after
# their place: history_type_<image number> for the row pictures (image 7 is never chosen and has
# no picture), history_header_<n>, history_toolbar_<n> (18 by 18, left to right),
# browser_tree_<n> and browser_toolbar_<n> (16 by 16, left to right).

def document(s, x, y, w, h, fill="#ffffff", outline=OUTLINE, fold=3.5, sw=1):
    """A sheet of paper with a folded top right corner."""
    s.path(poly_d([(x, y), (x + w - fold, y), (x + w, y + fold), (x + w, y + h), (x, y + h)],
                  closed=True), fill=fill, stroke=outline, stroke_width=sw,
           stroke_linejoin="round")
    s.path(poly_d([(x + w - fold, y), (x + w - fold, y + fold), (x + w, y + fold)]),
           fill="#d5dbe0", stroke=outline, stroke_width=sw * 0.8, stroke_linejoin="round")


def arrow_right(s, x, y, length, head, shaft, fill, outline=OUTLINE):
    """A fat arrow pointing right, its tip at (x + length, y)."""
    p = [(x, y - shaft / 2), (x + length - head, y - shaft / 2), (x + length - head, y - head),
         (x + length, y), (x + length - head, y + head), (x + length - head, y + shaft / 2),
         (x, y + shaft / 2)]
    s.polygon(p, fill=fill, stroke=outline, stroke_width=0.9, stroke_linejoin="round")


def arrow_left(s, x, y, length, head, shaft, fill, outline=OUTLINE):
    """A fat arrow pointing left, its tip at (x, y)."""
    p = [(x + length, y - shaft / 2), (x + head, y - shaft / 2), (x + head, y - head), (x, y),
         (x + head, y + head), (x + head, y + shaft / 2), (x + length, y + shaft / 2)]
    s.polygon(p, fill=fill, stroke=outline, stroke_width=0.9, stroke_linejoin="round")


def folder(s, x, y, w, h, open_=False):
    """A yellow folder, closed or with its front flap open."""
    tab = [(x, y + 2), (x, y + 0.8), (x + 0.8, y), (x + w * 0.38, y), (x + w * 0.46, y + 1.4),
           (x + w, y + 1.4), (x + w, y + h), (x, y + h)]
    s.polygon(tab, fill="#e0a81e", stroke="#6e4a00", stroke_width=0.9, stroke_linejoin="round")
    if open_:
        front = [(x + 2.4, y + 4.6), (x + w + 1.2, y + 4.6), (x + w - 1.6, y + h), (x, y + h)]
        s.rect(x + 1.8, y + 2.4, w - 3.2, 3, fill="#ffffff", stroke="#8d969f", stroke_width=0.6)
    else:
        front = [(x, y + 3.4), (x + w, y + 3.4), (x + w, y + h), (x, y + h)]
    s.polygon(front, fill=s.linear(0, y + 3, 0, y + h, [(0, "#ffd75a"), (1, "#f0b526")]),
              stroke="#6e4a00", stroke_width=0.9, stroke_linejoin="round")


def handheld(s, lit):
    """A handheld computer: dark case, screen and a row of buttons."""
    s.path(rrect_d(3.5, 0.5, 9, 15, 1.8), fill="#4a525a", stroke=OUTLINE, stroke_width=1)
    screen = s.linear(0, 2, 0, 10, [(0, "#bfe6ff"), (1, "#5fb4f0")]) if lit else "#7d868f"
    s.rect(5, 2, 6, 8.5, fill=screen, stroke=OUTLINE, stroke_width=0.6)
    if lit:
        s.rect(5.8, 3.2, 4.4, 0.9, fill="#ffffff", opacity=0.8)
        s.rect(5.8, 5.2, 3.2, 0.9, fill="#ffffff", opacity=0.6)
    for bx in (5.6, 8, 10.4):
        s.circle(bx, 12.8, 0.9, fill="#c9d0d6")


def window_frame(s, x, y, w, h):
    s.rect(x, y, w, h, fill="#ffffff", stroke=OUTLINE, stroke_width=1)
    s.rect(x + 0.5, y + 0.5, w - 1, 2.5, fill="#3f82d8")


# History row pictures. Images 1, 2, 9 and 10 are the repair screen's icons for the same work.
art("history_type_0", 16, 16, "history row, image 0, Fuel: a fuel pump")(lambda: history_fuel())
art("history_type_1", 16, 16, "history row, image 1, Oil Change: an oil can")(icon_oil)
art("history_type_2", 16, 16, "history row, image 2, Tune-Up: an engine")(icon_tuneup)


def history_fuel():
    s = badge("history: fuel", "#46cf6c", "#17772f")
    fuel_pump(s, 3.2, 2.6, 0.56, body="#ffffff", ink="#ffffff", screen="#1f8a3c")
    return s


@art("history_type_3", 16, 16, "history row, image 3, Parking: a parking sign")
def history_parking():
    s = badge("history: parking", "#4f8de8", "#1d4c9e")
    size = SANS_BOLD.size_for_cap(10)
    s.path(SANS_BOLD.path("P", size, 8.2, 13, anchor="middle"), fill="#ffffff")
    return s


@art("history_type_4", 16, 16, "history row, image 4, Expense: a money bag")
def history_expense():
    s = badge("history: expense", "#7a8b3a", "#3f4a15")
    s.path("M6,4.6 C4.6,3.6 5,2.2 6.4,2.4 L8,3.2 L9.6,2.4 C11,2.2 11.4,3.6 10,4.6 "
           "C12.8,6 14,8.6 14,10.8 C14,13.4 11.6,14.4 8,14.4 C4.4,14.4 2,13.4 2,10.8 "
           "C2,8.6 3.2,6 6,4.6Z", fill="#f3e2b3", stroke="#3f3208", stroke_width=0.6)
    s.line(6, 4.7, 10, 4.7, stroke="#3f3208", stroke_width=0.8)
    size = SANS_BOLD.size_for_cap(6.4)
    s.path(SANS_BOLD.path("$", size, 8, 12.6, anchor="middle"), fill="#3f4a15")
    return s


@art("history_type_5", 16, 16, "history row, image 5, any other type: a red question mark")
def history_other():
    s = badge("history: other", "#ffffff", "#d5dbe0")
    size = SANS_BOLD.size_for_cap(10)
    s.path(SANS_BOLD.path("?", size, 8, 13, anchor="middle"), fill="#d62a1e")
    return s


@art("history_type_6", 16, 16, "history row, image 6, Adjust: adjustment sliders")
def history_adjust():
    s = badge("history: adjust", "#33b5b0", "#126b68")
    for y, knob in ((4.5, 10.5), (8, 5.5), (11.5, 9)):
        s.line(3, y, 13, y, stroke="#ffffff", stroke_width=1.2, stroke_linecap="round")
        s.rect(knob - 1.3, y - 1.8, 2.6, 3.6, rx=0.6, fill="#ffffff", stroke="#0d4f4c",
               stroke_width=0.6)
    return s


@art("history_type_8", 16, 16, "history row, image 8, Inspect: a magnifying glass")
def history_inspect():
    s = badge("history: inspect", "#9a6ae0", "#55289e")
    s.line(9.6, 9.6, 13, 13, stroke="#ffffff", stroke_width=2.4, stroke_linecap="round")
    s.circle(6.8, 6.8, 3.8, fill="#d9ccf5", stroke="#ffffff", stroke_width=1.5)
    return s


art("history_type_9", 16, 16, "history row, image 9, Rotate Tires, Tyre or Tire: a tyre")(
    icon_tires)
art("history_type_10", 16, 16, "history row, image 10, Service Trans: a gear")(icon_trans)


def history_custom(n):
    s = badge("history: custom reminder %d" % n, "#ffd54a", "#c98f00")
    size = SANS_BOLD.size_for_cap(8)
    s.path(SANS_BOLD.path("R%d" % n, size, 8, 12, anchor="middle", tracking=-0.3),
           fill="#2a2108")
    return s


for _n in range(1, 6):
    art("history_type_%d" % (10 + _n), 16, 16,
        "history row, image %d, custom reminder %d: the letters R%d" % (10 + _n, _n, _n))(
        lambda n=_n: history_custom(n))


@art("history_header_0", 16, 16, "history list header over column 0: a blue arrow pointing "
     "right")
def history_header_arrow():
    s = Svg(16, 16, "history header: arrow")
    arrow_right(s, 2, 8, 12, 5, 4.4, fill=s.linear(0, 3, 0, 13, [(0, "#5b9bf0"),
                                                                 (1, "#1f5aa8")]))
    return s


@art("history_header_1", 16, 16, "history list header beside Entry Type: a tag")
def history_header_tag():
    s = Svg(16, 16, "history header: entry type")
    s.path("M1.5,3 C1.5,2.2 2.2,1.5 3,1.5 L8.4,1.5 L14.5,7.6 C15.1,8.2 15.1,9 14.5,9.6 "
           "L9.6,14.5 C9,15.1 8.2,15.1 7.6,14.5 L1.5,8.4Z", fill="#f0a030", stroke=OUTLINE,
           stroke_width=1, stroke_linejoin="round")
    s.circle(5, 5, 1.4, fill="#ffffff", stroke=OUTLINE, stroke_width=0.8)
    return s


def csv_sheet(s, x, y):
    document(s, x, y, 10, 13)
    for row in (5, 7.5, 10):
        s.line(x + 1.8, y + row, x + 8.2, y + row, stroke="#8d969f", stroke_width=0.8)
    s.line(x + 5, y + 4, x + 5, y + 11.5, stroke="#8d969f", stroke_width=0.8)


@art("history_toolbar_1", 18, 18, "history toolbar button 1, Export .CSV: a sheet with a green "
     "arrow leaving it")
def history_export():
    s = Svg(18, 18, "history toolbar: export")
    csv_sheet(s, 1.5, 1.5)
    arrow_right(s, 7, 12, 10, 4, 3, fill="#2fbf5a")
    return s


@art("history_toolbar_2", 18, 18, "history toolbar button 2, Import .CSV: a sheet with a blue "
     "arrow coming in")
def history_import():
    s = Svg(18, 18, "history toolbar: import")
    csv_sheet(s, 6.5, 1.5)
    arrow_right(s, 0.8, 12, 10, 4, 3, fill="#3f82d8")
    return s


@art("history_toolbar_3", 18, 18, "history toolbar button 3, Filter Old Data: a funnel")
def history_filter():
    s = Svg(18, 18, "history toolbar: filter")
    s.path("M1.5,2.5 L16.5,2.5 L10.6,9.6 L10.6,15.5 L7.4,13.6 L7.4,9.6Z",
           fill=s.linear(0, 2, 0, 16, [(0, "#7fb6f5"), (1, "#2a63b8")]), stroke=OUTLINE,
           stroke_width=1, stroke_linejoin="round")
    s.ellipse(9, 2.6, 7.2, 1.2, fill="#ffffff", opacity=0.6)
    return s


@art("history_toolbar_4", 18, 18, "history toolbar button 4, Save Report: a written report")
def history_report():
    s = Svg(18, 18, "history toolbar: report")
    document(s, 2.5, 1.5, 12, 15, fold=4)
    for y, w in ((6, 8), (8.5, 8), (11, 8), (13.5, 5)):
        s.line(4.5, y, 4.5 + w, y, stroke="#5b6773", stroke_width=1)
    s.rect(4.5, 2.8, 4.5, 1.4, fill="#d62a1e")
    return s


@art("history_toolbar_5", 18, 18, "history toolbar button 5, Delete the selected entry: a "
     "waste bin")
def history_delete():
    s = Svg(18, 18, "history toolbar: delete")
    s.path("M4,5.5 L14,5.5 L13,16.5 L5,16.5Z", fill=s.linear(4, 0, 14, 0, [
        (0, "#9aa4ae"), (0.5, "#e3e7eb"), (1, "#8a939c")]), stroke=OUTLINE, stroke_width=1,
        stroke_linejoin="round")
    for x in (7, 9, 11):
        s.line(x, 7.5, x, 14.5, stroke="#5b6773", stroke_width=0.8)
    s.rect(2.5, 3, 13, 2.5, rx=0.8, fill="#c9d0d6", stroke=OUTLINE, stroke_width=1)
    s.rect(7, 1, 4, 2, rx=0.6, fill="none", stroke=OUTLINE, stroke_width=1)
    return s


@art("history_toolbar_6", 18, 18, "history toolbar button 6, Edit the selected entry: a pencil "
     "on a sheet")
def history_edit():
    s = Svg(18, 18, "history toolbar: edit")
    document(s, 1.5, 1.5, 11, 14)
    for y in (5.5, 8, 10.5):
        s.line(3.5, y, 9.5, y, stroke="#8d969f", stroke_width=0.8)
    s.group(transform="translate(11.6,9.2) rotate(40)")
    s.rect(-1.7, -6.6, 3.4, 8.6, fill="#ffc21f", stroke=OUTLINE, stroke_width=0.9)
    s.rect(-1.7, -8.2, 3.4, 1.6, fill="#ff8a9a", stroke=OUTLINE, stroke_width=0.9)
    s.polygon([(-1.7, 2), (1.7, 2), (0, 5)], fill="#f1d3a8", stroke=OUTLINE, stroke_width=0.9,
              stroke_linejoin="round")
    s.polygon([(-0.6, 4), (0.6, 4), (0, 5)], fill=OUTLINE)
    s.end()
    return s


@art("browser_tree_0", 16, 16, "file browser tree icon 0: a handheld device")
def browser_device():
    s = Svg(16, 16, "file browser: device")
    handheld(s, False)
    return s


@art("browser_tree_1", 16, 16, "file browser tree icon 1: a handheld device with a lit screen")
def browser_device_lit():
    s = Svg(16, 16, "file browser: device, selected")
    handheld(s, True)
    return s


@art("browser_tree_2", 16, 16, "file browser tree icon 2: a closed folder")
def browser_folder():
    s = Svg(16, 16, "file browser: folder")
    folder(s, 1, 2.5, 14, 11)
    return s


@art("browser_tree_3", 16, 16, "file browser tree icon 3: an open folder")
def browser_folder_open():
    s = Svg(16, 16, "file browser: open folder")
    folder(s, 0.8, 2.5, 13.2, 11, open_=True)
    return s


def browser_ok_picture(s):
    document(s, 5.5, 1.5, 9.5, 13)
    arrow_right(s, 0.8, 9, 10, 3.6, 2.6, fill="#2fbf5a")


@art("browser_toolbar_1", 16, 16, "file browser toolbar button 1, OK: a document with a green "
     "arrow pointing into it")
def browser_ok():
    s = Svg(16, 16, "file browser toolbar: OK")
    browser_ok_picture(s)
    return s


@art("browser_toolbar_2", 16, 16, "file browser toolbar button 2, Cancel: the OK picture crossed "
     "out in red")
def browser_cancel():
    s = Svg(16, 16, "file browser toolbar: cancel")
    browser_ok_picture(s)
    for a, b in (((2, 2), (14, 14)), ((14, 2), (2, 14))):
        s.line(a[0], a[1], b[0], b[1], stroke="#ffffff", stroke_width=3.4, stroke_linecap="round")
        s.line(a[0], a[1], b[0], b[1], stroke="#d62a1e", stroke_width=2, stroke_linecap="round")
    return s


@art("browser_toolbar_3", 16, 16, "file browser toolbar button 3, split view: a window divided "
     "into an upper and a lower pane")
def browser_split():
    s = Svg(16, 16, "file browser toolbar: split view")
    window_frame(s, 1.5, 1.5, 13, 13)
    s.rect(3, 4.5, 10, 3.5, fill="#fff3c4")
    s.line(2, 9.5, 14, 9.5, stroke=OUTLINE, stroke_width=1)
    for y in (11, 12.8):
        s.line(3.5, y, 12.5, y, stroke="#8d969f", stroke_width=0.8)
    return s


@art("browser_toolbar_4", 16, 16, "file browser toolbar button 4, folder view: a yellow folder")
def browser_folders():
    s = Svg(16, 16, "file browser toolbar: folder view")
    folder(s, 1, 2.5, 14, 11)
    return s


@art("browser_toolbar_5", 16, 16, "file browser toolbar button 5, file view: a window holding a "
     "list")
def browser_files():
    s = Svg(16, 16, "file browser toolbar: file view")
    window_frame(s, 1.5, 1.5, 13, 13)
    for y in (5.5, 8, 10.5, 13):
        s.rect(3.2, y - 0.8, 1.6, 1.6, fill="#3f82d8")
        s.line(6, y, 12.5, y, stroke="#5b6773", stroke_width=0.9)
    return s


# ---------------------------------------------------------------------------------------------
# Writing, checking and describing the files

# What QtSvg's SVG Tiny renderer does not draw, or what would make a picture depend on the
# machine: these never appear in the files.
FORBIDDEN_ELEMENTS = {"filter", "mask", "clipPath", "style", "image", "foreignObject", "script",
                      "text", "use", "pattern", "symbol", "switch", "a", "font"}
FORBIDDEN_ATTRIBUTES = {"style", "class", "filter", "mask", "clip-path", "href"}

README_HEAD = """# Artwork

Every picture of Motrix, one SVG file per bitmap or icon id, at the pixel size that the
program draws it at (its `width`, `height` and `viewBox`). The program renders each file
through QtSvg at that size times the window's scale, so the pictures stay sharp at every scale.

The files are drawn by `make_art.py` (shapes in code, so that families such as the drum digits,
the lights and the repair icons share one design). Change the drawing there, then run
`scripts/render-art`: it writes the files and this table, checks them, and renders previews
(a contact sheet at 1x and 3x and the assembled dashboard) under `build-art/preview/`.
`scripts/render-art --check` only checks that the files are current and stay within what QtSvg
draws: SVG Tiny 1.2 shapes, linear and radial gradients, group transforms and opacity; no
filters, masks, clip paths, style sheets, `<text>` or references to other files. Lettering is
drawn as outlines (from the DejaVu fonts) or with a small stroke alphabet of the program's own,
so no picture depends on the fonts installed.

![Every picture at 1x and 2x, under the dashboard assembled dark and lit](../../docs/artwork.png)

`docs/artwork.png` is made by `scripts/render-art --docs`.

## Fitting the pictures together

- The dashboard pictures have an opaque ground of the panel colour `%(bg)s`; paint the
  dashboard's background in that colour and the pictures join it without seams. Light
  lettering such as `%(ink)s` (or the green `%(green)s` of the odometer bezel) suits the
  text controls on it.
- The lights are 40 pixels high but stand 34 pixels apart, so neighbours overlap by six rows.
  Each lamp sits in rows 6 to 34 with plain panel colour above and below, so the overlap
  hides nothing whichever light is drawn last.
- The odometer frame (130) has its black window at rows 2 to 24, room for the drums at
  x 5 to 103 (seven drums of 14), the decimal point at x 104.6 and the red surround of the
  tenths drum from x 106 to 124.
- The panels 159 and 161 end their row captions (with a small green pointer) a few pixels
  left of where the dashboard writes the figures (controls 1015 and 1016 from x 89 of the
  panel, 1017 to 1020 right-aligned beyond the panel's right edge). Their sizes, which are not
  given as pixels, are the dialog-unit rectangles of their picture controls at 7/4 across
  and 13/8 down: 63 by 30 units give 110 by 49 pixels, 63 by 38 units 110 by 62.
- The screen banners 212 and 186 (121 by 37 dialog units) are 212 by 60 pixels; the history
  title 192, whose size is the program's own choice, is 212 by 30.
- Icon 103 and toolbar bitmap 103 share a number but are different resources: `103.svg` is the
  program icon (drawn on a 32 by 32 grid, fine at 16 and 48), and the six 17 by 17 buttons that
  toolbar bitmap 103 holds in order are `toolbar_1.svg` to `toolbar_6.svg`.
- The repair icons and toolbar pictures have transparent corners and an outline, so they read
  on light and dark grounds alike.
- The pictures of the history screen and the file browser have no resource numbers and are
  named after their place: `history_type_<n>` is the row picture with image number n (0 to
  15; image 7 is never chosen and has none; 1, 2, 9 and 10 are drawn as the repair icons 421,
  422, 423 and 424), `history_header_0` and `history_header_1` the two header pictures,
  `history_toolbar_1` to `history_toolbar_6` the six 18 by 18 buttons from left to right,
  `browser_tree_0` to `browser_tree_3` the four tree icons in their order, and
  `browser_toolbar_1` to `browser_toolbar_5` the file browser's buttons from left to right
  (16 by 16, a size of the program's choosing).

## The pictures

| File | Size | Shows |
|---|---|---|
"""


def catalogue_sort_key(entry):
    name = entry[0]
    return (0, int(name), "") if name.isdigit() else (1, 0, name)


def readme_text():
    rows = ["| `%s.svg` | %d x %d | %s |" % (name, w, h, shows)
            for name, w, h, shows, _draw in sorted(ART, key=catalogue_sort_key)]
    return README_HEAD % {"bg": BG, "ink": INK, "green": GREEN} + "\n".join(rows) + "\n"


def check_file(path, width, height):
    """Problems of one SVG file: its size, and anything QtSvg would not draw."""
    import xml.etree.ElementTree as ET
    problems = []
    root = ET.parse(path).getroot()
    if root.get("width") != str(width) or root.get("height") != str(height):
        problems.append("size %sx%s, expected %dx%d" % (
            root.get("width"), root.get("height"), width, height))
    if root.get("viewBox") != "0 0 %d %d" % (width, height):
        problems.append("viewBox %r does not match the size" % root.get("viewBox"))
    for element in root.iter():
        tag = element.tag.split("}")[-1]
        if tag in FORBIDDEN_ELEMENTS:
            problems.append("element <%s>" % tag)
        for attribute in element.attrib:
            if attribute.split("}")[-1] in FORBIDDEN_ATTRIBUTES:
                problems.append("attribute %s on <%s>" % (attribute, tag))
    return problems


def main(argv):
    out_dir, check, only = HERE, False, set()
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--out":
            out_dir = args.pop(0)
        elif a == "--check":
            check = True
        else:
            only.add(a)
    names = [entry[0] for entry in ART]
    if len(set(names)) != len(names):
        sys.exit("make_art: a picture is registered twice")
    failures = []
    for name, width, height, _shows, draw in ART:
        if only and name not in only:
            continue
        svg = draw()
        if (svg.width, svg.height) != (width, height):
            failures.append("%s: drawn at %dx%d, catalogued as %dx%d" % (
                name, svg.width, svg.height, width, height))
        path = os.path.join(out_dir, name + ".svg")
        if check:
            if not os.path.exists(path):
                failures.append("%s.svg: missing" % name)
                continue
            with open(path, encoding="utf-8") as existing:
                if existing.read() != svg.text():
                    failures.append("%s.svg: differs from make_art.py (run scripts/render-art)" %
                                    name)
        else:
            with open(path, "w", encoding="utf-8") as out:
                out.write(svg.text())
        failures.extend("%s.svg: %s" % (name, p) for p in check_file(path, width, height))
    if not only:
        extra = sorted(set(n[:-4] for n in os.listdir(out_dir) if n.endswith(".svg")) -
                       set(names))
        failures.extend("%s.svg: not drawn by make_art.py" % n for n in extra)
        readme = os.path.join(out_dir, "README.md")
        if check:
            with open(readme, encoding="utf-8") as existing:
                if existing.read() != readme_text():
                    failures.append("README.md: differs from make_art.py")
        else:
            with open(readme, "w", encoding="utf-8") as out:
                out.write(readme_text())
    for failure in failures:
        print("make_art: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
