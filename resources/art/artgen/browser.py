"""The file browser's tree icons and toolbar buttons."""

from .colours import OUTLINE
from .pictograms import arrow_right, document, folder, handheld, window_frame
from .registry import draws
from .svg import Svg


@draws("browser_tree_0")
def browser_device():
    s = Svg(16, 16, "file browser: device")
    handheld(s, False)
    return s


@draws("browser_tree_1")
def browser_device_lit():
    s = Svg(16, 16, "file browser: device, selected")
    handheld(s, True)
    return s


@draws("browser_tree_2")
def browser_folder():
    s = Svg(16, 16, "file browser: folder")
    folder(s, 1, 2.5, 14, 11)
    return s


@draws("browser_tree_3")
def browser_folder_open():
    s = Svg(16, 16, "file browser: open folder")
    folder(s, 0.8, 2.5, 13.2, 11, open_=True)
    return s


def browser_ok_picture(s):
    document(s, 5.5, 1.5, 9.5, 13)
    arrow_right(s, 0.8, 9, 10, 3.6, 2.6, fill="#2fbf5a")


@draws("browser_toolbar_1")
def browser_ok():
    s = Svg(16, 16, "file browser toolbar: OK")
    browser_ok_picture(s)
    return s


@draws("browser_toolbar_2")
def browser_cancel():
    s = Svg(16, 16, "file browser toolbar: cancel")
    browser_ok_picture(s)
    for a, b in (((2, 2), (14, 14)), ((14, 2), (2, 14))):
        s.line(a[0], a[1], b[0], b[1], stroke="#ffffff", stroke_width=3.4, stroke_linecap="round")
        s.line(a[0], a[1], b[0], b[1], stroke="#d62a1e", stroke_width=2, stroke_linecap="round")
    return s


@draws("browser_toolbar_3")
def browser_split():
    s = Svg(16, 16, "file browser toolbar: split view")
    window_frame(s, 1.5, 1.5, 13, 13)
    s.rect(3, 4.5, 10, 3.5, fill="#fff3c4")
    s.line(2, 9.5, 14, 9.5, stroke=OUTLINE, stroke_width=1)
    for y in (11, 12.8):
        s.line(3.5, y, 12.5, y, stroke="#8d969f", stroke_width=0.8)
    return s


@draws("browser_toolbar_4")
def browser_folders():
    s = Svg(16, 16, "file browser toolbar: folder view")
    folder(s, 1, 2.5, 14, 11)
    return s


@draws("browser_toolbar_5")
def browser_files():
    s = Svg(16, 16, "file browser toolbar: file view")
    window_frame(s, 1.5, 1.5, 13, 13)
    for y in (5.5, 8, 10.5, 13):
        s.rect(3.2, y - 0.8, 1.6, 1.6, fill="#3f82d8")
        s.line(6, y, 12.5, y, stroke="#5b6773", stroke_width=0.9)
    return s

