"""The history screen's row pictures, header pictures and toolbar buttons. Rows of images 1, 2,
9 and 10 show the repair screen's icons for the same work."""

from .colours import OUTLINE
from .icons import badge
from .lettering import SANS_BOLD
from .pictograms import arrow_right, document, fuel_pump
from .registry import draws
from .svg import Svg


@draws("history_type_0")
def history_fuel():
    s = badge("history: fuel", "#46cf6c", "#17772f")
    fuel_pump(s, 3.2, 2.6, 0.56, body="#ffffff", ink="#ffffff", screen="#1f8a3c")
    return s


@draws("history_type_3")
def history_parking():
    s = badge("history: parking", "#4f8de8", "#1d4c9e")
    size = SANS_BOLD.size_for_cap(10)
    s.path(SANS_BOLD.path("P", size, 8.2, 13, anchor="middle"), fill="#ffffff")
    return s


@draws("history_type_4")
def history_expense():
    s = badge("history: expense", "#7a8b3a", "#3f4a15")
    s.path("M6,4.6 C4.6,3.6 5,2.2 6.4,2.4 L8,3.2 L9.6,2.4 C11,2.2 11.4,3.6 10,4.6 "
           "C12.8,6 14,8.6 14,10.8 C14,13.4 11.6,14.4 8,14.4 C4.4,14.4 2,13.4 2,10.8 "
           "C2,8.6 3.2,6 6,4.6Z", fill="#f3e2b3", stroke="#3f3208", stroke_width=0.6)
    s.line(6, 4.7, 10, 4.7, stroke="#3f3208", stroke_width=0.8)
    size = SANS_BOLD.size_for_cap(6.4)
    s.path(SANS_BOLD.path("$", size, 8, 12.6, anchor="middle"), fill="#3f4a15")
    return s


@draws("history_type_5")
def history_other():
    s = badge("history: other", "#ffffff", "#d5dbe0")
    size = SANS_BOLD.size_for_cap(10)
    s.path(SANS_BOLD.path("?", size, 8, 13, anchor="middle"), fill="#d62a1e")
    return s


@draws("history_type_6")
def history_adjust():
    s = badge("history: adjust", "#33b5b0", "#126b68")
    for y, knob in ((4.5, 10.5), (8, 5.5), (11.5, 9)):
        s.line(3, y, 13, y, stroke="#ffffff", stroke_width=1.2, stroke_linecap="round")
        s.rect(knob - 1.3, y - 1.8, 2.6, 3.6, rx=0.6, fill="#ffffff", stroke="#0d4f4c",
               stroke_width=0.6)
    return s


@draws("history_type_8")
def history_inspect():
    s = badge("history: inspect", "#9a6ae0", "#55289e")
    s.line(9.6, 9.6, 13, 13, stroke="#ffffff", stroke_width=2.4, stroke_linecap="round")
    s.circle(6.8, 6.8, 3.8, fill="#d9ccf5", stroke="#ffffff", stroke_width=1.5)
    return s


def history_custom(n):
    s = badge("history: custom reminder %d" % n, "#ffd54a", "#c98f00")
    size = SANS_BOLD.size_for_cap(8)
    s.path(SANS_BOLD.path("R%d" % n, size, 8, 12, anchor="middle", tracking=-0.3),
           fill="#2a2108")
    return s


for _n in range(1, 6):
    draws("history_type_%d" % (10 + _n))(lambda n=_n: history_custom(n))


@draws("history_header_0")
def history_header_arrow():
    s = Svg(16, 16, "history header: arrow")
    arrow_right(s, 2, 8, 12, 5, 4.4, fill=s.linear(0, 3, 0, 13, [(0, "#5b9bf0"),
                                                                 (1, "#1f5aa8")]))
    return s


@draws("history_header_1")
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


@draws("history_toolbar_1")
def history_export():
    s = Svg(18, 18, "history toolbar: export")
    csv_sheet(s, 1.5, 1.5)
    arrow_right(s, 7, 12, 10, 4, 3, fill="#2fbf5a")
    return s


@draws("history_toolbar_2")
def history_import():
    s = Svg(18, 18, "history toolbar: import")
    csv_sheet(s, 6.5, 1.5)
    arrow_right(s, 0.8, 12, 10, 4, 3, fill="#3f82d8")
    return s


@draws("history_toolbar_3")
def history_filter():
    s = Svg(18, 18, "history toolbar: filter")
    s.path("M1.5,2.5 L16.5,2.5 L10.6,9.6 L10.6,15.5 L7.4,13.6 L7.4,9.6Z",
           fill=s.linear(0, 2, 0, 16, [(0, "#7fb6f5"), (1, "#2a63b8")]), stroke=OUTLINE,
           stroke_width=1, stroke_linejoin="round")
    s.ellipse(9, 2.6, 7.2, 1.2, fill="#ffffff", opacity=0.6)
    return s


@draws("history_toolbar_4")
def history_report():
    s = Svg(18, 18, "history toolbar: report")
    document(s, 2.5, 1.5, 12, 15, fold=4)
    for y, w in ((6, 8), (8.5, 8), (11, 8), (13.5, 5)):
        s.line(4.5, y, 4.5 + w, y, stroke="#5b6773", stroke_width=1)
    s.rect(4.5, 2.8, 4.5, 1.4, fill="#d62a1e")
    return s


@draws("history_toolbar_5")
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


@draws("history_toolbar_6")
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

