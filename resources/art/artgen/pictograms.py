"""Pictograms shared by several families of pictures: cars, an oil jug, a fuel pump, spanners,
an engine, gears, an oil can, a bell, sheets of paper, arrows, folders and a handheld. Each is
drawn in a local box and placed with a transform or from a corner."""

import math

from .colours import OUTLINE
from .svg import arc_d, circle_d, f, poly_d, rrect_d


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

