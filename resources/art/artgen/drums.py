"""The odometer: its frame, the drum digits and the distance unit words."""

from .colours import BG, GREEN, INK
from .lettering import SANS_BOLD_OBLIQUE
from .registry import draws
from .svg import Svg, arc_d, circle_d, rrect_d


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
    draws(str(140 + _n))(lambda n=_n: drum_digit(n, False))
    draws(str(173 + _n))(lambda n=_n: drum_digit(n, True))


@draws("130")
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



draws("213")(lambda: unit_word("Km"))
draws("214")(lambda: unit_word("Miles"))
