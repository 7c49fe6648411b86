"""Banners of the fuel, repair and history screens: dark strips in the dashboard's style, with
the program's name over the screen's name. They sit on light dialogs, so their corners are
transparent."""

from .colours import BG_HI, GREEN, INK_DIM
from .lettering import SANS_BOLD_OBLIQUE, label
from .pictograms import car, fuel_pump, wrench
from .registry import draws
from .svg import Svg, rrect_d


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


@draws("212")
def fuel_banner():
    s = screen_banner(212, 60, "fuel screen banner", "Fuel Log", "")
    s.circle(33, 29, 21, fill=s.radial(33, 29, 21, [(0, "#27c862", 0.35), (1, "#27c862", 0)]))
    fuel_pump(s, 21, 9.5, 2.0, body=s.linear(0, 0, 12, 0, [(0, "#4fe07f"), (1, "#1c8d43")]),
              ink="#0c2b17", screen="#e8f6ec", hose="#d9dee3")
    banner_text(s, 66, 10, "Fuel Log", "FILL-UPS & ECONOMY")
    return s


@draws("186")
def repair_banner():
    s = screen_banner(212, 60, "repair screen banner", "Repair Log", "")
    s.ellipse(33, 46.5, 26, 2, fill="#000000", opacity=0.5)
    car(s, 6, 30, 1.0, body=s.linear(0, 0, 0, 15, [(0, "#5aa6ff"), (1, "#1f5aa8")]),
        window="#a9cce4")
    wrench(s, 14, 20, 50, 9, fill=s.linear(0, 6, 0, 24, [(0, "#f3f5f7"), (1, "#9aa4ae")]),
           width=4.6, jaw=6, stroke="#0a0b0d", sw=1.6)
    banner_text(s, 66, 10, "Repair Log", "SERVICE & REPAIRS")
    return s


@draws("192")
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

