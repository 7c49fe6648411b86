"""The dashboard's toolbar: six 17 by 17 pictures on a transparent ground, outlined so that they
read on a light or a dark toolbar."""

from .colours import OUTLINE
from .lettering import SANS_BOLD
from .pictograms import fuel_pump, small_car, wrench
from .registry import draws
from .svg import Svg, rrect_d


@draws("toolbar_1")
def toolbar_repair():
    s = Svg(17, 17, "toolbar: repair")
    small_car(s, 0.2, 5.4, 1.0, body="#d8352a")
    wrench(s, 3.2, 3.6, 14.2, 2.6, fill="#d5dbe0", width=2.0, jaw=2.5, stroke=OUTLINE, sw=1.6)
    return s


@draws("toolbar_2")
def toolbar_fuel():
    s = Svg(17, 17, "toolbar: fuel")
    fuel_pump(s, 1.2, 0.6, 0.8, body="#2fae58", ink=OUTLINE, screen="#e8f6ec", hose=OUTLINE)
    return s


@draws("toolbar_3")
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


@draws("toolbar_4")
def toolbar_backup():
    s = Svg(17, 17, "toolbar: backup")
    small_car(s, 4.2, 0.4, 0.76, body="#ffffff")
    small_car(s, 0.1, 6.4, 0.86, body="#ffffff")
    return s


@draws("toolbar_5")
def toolbar_restore():
    s = Svg(17, 17, "toolbar: restore")
    small_car(s, 4.2, 0.4, 0.76, body="#ffffff")
    small_car(s, 0.1, 6.4, 0.86, body="#2fbf5a")
    return s


@draws("toolbar_6")
def toolbar_about():
    s = Svg(17, 17, "toolbar: about")
    s.circle(8.5, 8.5, 7.4, fill=s.linear(0, 1, 0, 16, [(0, "#5b9bf0"), (1, "#1f5aa8")]),
             stroke=OUTLINE, stroke_width=1)
    size = SANS_BOLD.size_for_cap(8.6)
    s.path(SANS_BOLD.path("?", size, 8.6, 12.8, anchor="middle"), fill="#ffffff")
    return s

