"""SVG writing: number formatting, path text of common outlines, colour mixing, and the Svg
picture that collects elements and gradients and writes them as SVG Tiny 1.2 text."""

import math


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
