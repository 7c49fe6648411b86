"""The catalogue: every picture of the program with its resource id, its file name in
resources/art, its pixel size and what it shows.

This is the one place where the pixel sizes are stated. The drawings are checked against it,
the README's table is written from it, and so is the program's bitmap table,
resources/bitmap_sizes.cpp, in the order and the sections given here.

Pictures that have no resource number of their own (the dashboard's toolbar buttons, the
history screen's and the file browser's pictures) are named after their place and listed under
numbers of the program's choosing; the others are named by their id.
"""

from collections import namedtuple

# art: the file name without ".svg"; shows: a line for the README.
Picture = namedtuple("Picture", "id art width height shows")
Section = namedtuple("Section", "comment pictures")

SECTIONS = []


def section(comment):
    """Starts a section of the table; the comment heads it in bitmap_sizes.cpp."""
    SECTIONS.append(Section(comment, []))


def picture(resource_id, width, height, shows, art=None):
    SECTIONS[-1].pictures.append(
        Picture(resource_id, art or str(resource_id), width, height, shows))


section("The dashboard: banner, odometer frame and the drum digits.")
picture(129, 179, 48, "product banner: a car, the name Garvel Pro and an oil jug")
picture(130, 126, 26, "odometer frame: black window in a green bezel, the decimal point and a "
        "red surround for the tenths drum")
for _n in range(10):
    picture(140 + _n, 14, 20, "whole-number drum digit %d: light on a dark drum" % _n)
for _n in range(10):
    picture(173 + _n, 14, 20, "tenths drum digit %d: dark on a light drum" % _n)

section("The dashboard's lights, each lit and dark, and the distance unit words.")
for _lit, _dark, _name, _words in (
        (151, 166, "reminder", "REMINDER"),
        (153, 167, "oil", "OIL in a ring"),
        (155, 165, "service engine", "SERVICE ENGINE"),
        (169, 170, "rotate tires", "ROTATE TIRES"),
        (168, 154, "transmission service", "TRANS SERVICE")):
    picture(_lit, 48, 40, "%s light, lit: %s" % (_name, _words))
    picture(_dark, 48, 40, "%s light, dark" % _name)
picture(213, 52, 28, "the distance unit word Km")
picture(214, 52, 28, "the distance unit word Miles")

section("Pictures of the dashboard and the About box, as large as their picture controls.")
picture(159, 110, 49, "fuel economy panel: a fuel gauge, the caption FUEL ECONOMY and the row "
        "captions CURRENT and AVERAGE")
picture(161, 110, 62, "maintenance reminders panel: a mechanic at a car, the caption "
        "MAINTENANCE REMINDERS and the row captions OIL CHANGE, TUNE-UP, TIRE ROTATE and TRANS")
picture(160, 56, 49, "About picture: a drilled brake disc with its red calliper, and a piston "
        "on its connecting rod")

section("The dashboard's six toolbar buttons, which toolbar bitmap 103 holds in order, and the "
        "program's icon, which shares that number.")
for _n, _what in enumerate(("Repair (command 32775): a spanner over a car",
                            "Fuel (command 32776): a fuel pump",
                            "History (command 32777): a notebook",
                            "Backup (command 32778): two white cars",
                            "Restore (command 32810): a white and a green car",
                            "About (command 32779): a question mark"), 1):
    picture(1030 + _n, 17, 17, "toolbar button %d, %s" % (_n, _what), art="toolbar_%d" % _n)
picture(103, 32, 32, "program icon: an instrument dial with a needle over a small car")

section("The history screen: its title, the row pictures (2000 + image number; image 7 is "
        "never chosen), the header pictures and the toolbar buttons from left to right.")
picture(192, 212, 30, "history screen title: a notebook, GARVEL PRO and History")
for _n, _what in ((0, "Fuel: a fuel pump"),
                  (1, "Oil Change: an oil can"),
                  (2, "Tune-Up: an engine"),
                  (3, "Parking: a parking sign"),
                  (4, "Expense: a money bag"),
                  (5, "any other type: a red question mark"),
                  (6, "Adjust: adjustment sliders"),
                  (8, "Inspect: a magnifying glass"),
                  (9, "Rotate Tires, Tyre or Tire: a tyre"),
                  (10, "Service Trans: a gear")):
    picture(2000 + _n, 16, 16, "history row, image %d, %s" % (_n, _what),
            art="history_type_%d" % _n)
for _n in range(1, 6):
    picture(2010 + _n, 16, 16, "history row, image %d, custom reminder %d: the letters R%d" % (
        10 + _n, _n, _n), art="history_type_%d" % (10 + _n))
picture(2020, 16, 16, "history list header over column 0: a blue arrow pointing right",
        art="history_header_0")
picture(2021, 16, 16, "history list header beside Entry Type: a tag", art="history_header_1")
for _n, _what in enumerate(("Export .CSV: a sheet with a green arrow leaving it",
                            "Import .CSV: a sheet with a blue arrow coming in",
                            "Filter Old Data: a funnel",
                            "Save Report: a written report",
                            "Delete the selected entry: a waste bin",
                            "Edit the selected entry: a pencil on a sheet"), 1):
    picture(2030 + _n, 18, 18, "history toolbar button %d, %s" % (_n, _what),
            art="history_toolbar_%d" % _n)

section("The file browser: its tree icons in their order and its toolbar buttons from left to "
        "right.")
for _n, _what in enumerate(("a handheld device", "a handheld device with a lit screen",
                            "a closed folder", "an open folder")):
    picture(2040 + _n, 16, 16, "file browser tree icon %d: %s" % (_n, _what),
            art="browser_tree_%d" % _n)
for _n, _what in enumerate((
        "OK: a document with a green arrow pointing into it",
        "Cancel: the OK picture crossed out in red",
        "split view: a window divided into an upper and a lower pane",
        "folder view: a yellow folder",
        "file view: a window holding a list"), 1):
    picture(2050 + _n, 16, 16, "file browser toolbar button %d, %s" % (_n, _what),
            art="browser_toolbar_%d" % _n)

section("The banners of the fuel and repair screens, and the repair type icons.")
picture(212, 212, 60, "fuel screen banner: a fuel pump, GARVEL PRO and Fuel Log")
picture(186, 212, 60, "repair screen banner: a car with a spanner, GARVEL PRO and Repair Log")
picture(139, 16, 16, "repair icon: default (a spanner)")
picture(421, 16, 16, "repair icon: Oil Change (an oil can)")
picture(422, 16, 16, "repair icon: Tune-Up (an engine)")
picture(423, 16, 16, "repair icon: Rotate Tires (a tyre with a turning arrow)")
picture(424, 16, 16, "repair icon: Service Trans (a gear)")
for _n in range(1, 6):
    picture(424 + _n, 16, 16, "repair icon: custom reminder %d (a bell with the number %d)" % (
        _n, _n))

PICTURES = [p for s in SECTIONS for p in s.pictures]


def problems():
    """Mistakes within the catalogue itself: an id or a file name listed twice."""
    found = []
    for field in ("id", "art"):
        seen = set()
        for p in PICTURES:
            value = getattr(p, field)
            if value in seen:
                found.append("catalogue: %s %s is listed twice" % (field, value))
            seen.add(value)
    return found
