"""Lettering: outlines of the DejaVu fonts (whose licence permits it), and the program's own
small stroke alphabet for captions that must stay sharp at their natural size."""

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

from .fonts import SANS_BOLD_FILE, SANS_BOLD_OBLIQUE_FILE
from .svg import f, poly_d


class OutlineFont:
    """Glyph outlines of a TrueType font, laid out as SVG path text."""

    def __init__(self, file_name):
        self.font = TTFont(file_name)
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


SANS_BOLD = OutlineFont(SANS_BOLD_FILE)
SANS_BOLD_OBLIQUE = OutlineFont(SANS_BOLD_OBLIQUE_FILE)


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

