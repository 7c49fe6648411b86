"""The repair type icons: 16 by 16 badges, one colour per kind of work. The history screen
shows some of them too, and its own row pictures use the same badge."""

from .lettering import label
from .pictograms import bell_d, engine_d, gear_d, oil_can, wrench
from .registry import draws
from .svg import Svg, arc_d, mix, rrect_d


def badge(title, top, bottom):
    s = Svg(16, 16, title)
    s.path(rrect_d(0.5, 0.5, 15, 15, 3), fill=s.linear(0, 0, 0, 16, [(0, top), (1, bottom)]),
           stroke=mix(bottom, "#000000", 0.35), stroke_width=1)
    s.path(rrect_d(1.5, 1.5, 13, 6.5, 2), fill="#ffffff", opacity=0.16)
    return s


@draws("139")
def icon_default():
    s = badge("repair icon: default", "#7b8794", "#3d4650")
    wrench(s, 4.4, 11.6, 11.8, 4.2, fill="#ffffff", width=2.2, jaw=2.7)
    return s


@draws("421", "history_type_1")
def icon_oil():
    s = badge("repair icon: oil change", "#f0513f", "#a3180f")
    oil_can(s, 1.3, 3.4, 0.96, fill="#ffffff", drop="#ffe08a")
    return s


@draws("422", "history_type_2")
def icon_tuneup():
    s = badge("repair icon: tune-up", "#ff9d3a", "#b95100")
    s.path(engine_d(2, 4.4, 0.63), fill="#ffffff", stroke="#ffffff", stroke_width=0.5,
           stroke_linejoin="round")
    return s


@draws("423", "history_type_9")
def icon_tires():
    s = badge("repair icon: rotate tires", "#46cf6c", "#17772f")
    s.circle(8, 9.3, 4.5, fill="#ffffff")
    s.circle(8, 9.3, 2.6, fill="#1f8a3c")
    s.circle(8, 9.3, 1.1, fill="#ffffff")
    s.path(arc_d(8, 9.3, 6.2, -168, -38), fill="none", stroke="#ffffff", stroke_width=1.2,
           stroke_linecap="round")
    s.polygon([(14.2, 6.2), (11.3, 2.9), (10.6, 6.6)], fill="#ffffff")
    return s


@draws("424", "history_type_10")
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
    draws(str(424 + _n))(lambda n=_n: icon_custom(n))
