"""Writing and checking the files: the rules every SVG file keeps, and the README's table."""

import xml.etree.ElementTree as ET

from .catalogue import PICTURES
from .colours import BG, GREEN, INK


# What QtSvg's SVG Tiny renderer does not draw, or what would make a picture depend on the
# machine: these never appear in the files.
FORBIDDEN_ELEMENTS = {"filter", "mask", "clipPath", "style", "image", "foreignObject", "script",
                      "text", "use", "pattern", "symbol", "switch", "a", "font"}
FORBIDDEN_ATTRIBUTES = {"style", "class", "filter", "mask", "clip-path", "href"}

README_HEAD = """# Artwork

Every picture of Motrix, one SVG file per bitmap or icon id, at the pixel size that the
program draws it at (its `width`, `height` and `viewBox`). The program renders each file
through QtSvg at that size times the window's scale, so the pictures stay sharp at every scale.
The build renders every file the same way at scales 1 and 2 (`motrix-prepare-art`), and the
program paints those pictures as they are, so start-up reads no drawing at those scales.

The files are drawn by `make_art.py` and its package `artgen/` (shapes in code, one module per
family of pictures, so that families such as the drum digits, the lights and the repair icons
share one design). `artgen/catalogue.py` is the one list of the pictures: resource id, file
name, pixel size and what each shows. The drawings are checked against it, and the program's
bitmap table `resources/bitmap_sizes.cpp` is written from it, so a size is stated only there.
Change a drawing or the catalogue, then run `scripts/render-art`: it writes the files, this
table and the bitmap table, checks them, and renders previews under `build-art/preview/` (a
contact sheet at 1x and 3x, and the dashboard as the program itself shows it, dark and lit).
`make_art.py --check` (a test of the suite) and `scripts/render-art --check` only check that
the files are current and stay within what QtSvg draws: SVG Tiny 1.2 shapes, linear and radial
gradients, group transforms and opacity; no filters, masks, clip paths, style sheets, `<text>`
or references to other files. Lettering is drawn as outlines (from the DejaVu fonts) or with a
small stroke alphabet of the program's own, so no picture depends on the fonts installed.

![Every picture at 1x and 2x, under the dashboard as the program shows it, dark and lit](../../docs/artwork.png)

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


def readme_sort_key(picture):
    name = picture.art
    return (0, int(name), "") if name.isdigit() else (1, 0, name)


def readme_text():
    rows = ["| `%s.svg` | %d x %d | %s |" % (p.art, p.width, p.height, p.shows)
            for p in sorted(PICTURES, key=readme_sort_key)]
    return README_HEAD % {"bg": BG, "ink": INK, "green": GREEN} + "\n".join(rows) + "\n"


def check_file(path, width, height):
    """Problems of one SVG file: its size, and anything QtSvg would not draw."""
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
