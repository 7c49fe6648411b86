"""The program's bitmap table, resources/bitmap_sizes.cpp, written from the catalogue so that
the pixel sizes are stated in one place only."""

import textwrap

from .catalogue import SECTIONS

PATH = "resources/bitmap_sizes.cpp"
COMMENT_COLUMNS = 100
INDENT = "    "

HEAD = """\
// The pixel size of every bitmap the program draws, by resource id, with the file name of the
// drawings that the artwork names by their place. The desktop rendering draws the vector artwork
// of an id at this size (times its scale), and a missing drawing as a neutral box of this size.
//
// Written by resources/art/make_art.py from its catalogue, resources/art/artgen/catalogue.py,
// where every size is stated once: a screen that draws a new bitmap adds it there, and
// scripts/render-art writes this file again.
#include <array>

#include "resources/bitmap_sizes.h"

namespace {

using platform::BitmapSizeEntry;

constexpr std::array kSizes = {
"""

TAIL = """\
};

}  // namespace

std::span<const BitmapSizeEntry> ProgramBitmapSizes() { return kSizes; }
"""


def entry(picture):
    if picture.art == str(picture.id):
        return "BitmapSizeEntry{%d, %d, %d}," % (picture.id, picture.width, picture.height)
    return 'BitmapSizeEntry{%d, %d, %d, "%s"},' % (
        picture.id, picture.width, picture.height, picture.art)


def text():
    lines = []
    for section in SECTIONS:
        lines.extend(textwrap.wrap(section.comment, COMMENT_COLUMNS, initial_indent=INDENT + "// ",
                                   subsequent_indent=INDENT + "// "))
        lines.extend(INDENT + entry(p) for p in section.pictures)
    return HEAD + "\n".join(lines) + "\n" + TAIL
