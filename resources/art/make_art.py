#!/usr/bin/python3
"""Draws every picture of Motrix as an SVG file in this folder: one file per bitmap or icon id,
and writes the program's bitmap table (resources/bitmap_sizes.cpp) from the same catalogue.

The pictures are drawn in code (the package artgen beside this file, one module per family of
pictures) rather than by hand so that families of pictures (the twenty drum digits, the ten
light states, the repair icons) share one design and stay consistent. Run it through
scripts/render-art, which also checks the files and renders a contact sheet.

Every file is SVG Tiny 1.2 as QtSvg reads it: shapes, linear and radial gradients, group
transforms and opacity, no filters, masks, clip paths, style sheets or external references.
Lettering is drawn as outlines (from the DejaVu fonts, whose licence permits it) or with the
program's small stroke alphabet, so the pictures never depend on the fonts of the machine.

    make_art.py [--out DIR] [NAME...]   write the files (only the named pictures)
    make_art.py --check                 check that they are current; exits 77 (skipped) when
                                        fontTools or the fonts are missing and the bitmap table
                                        is current
"""

import os
import sys

# Run from the source tree (and by the tests): leave no compiled files beside the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artgen.main import main  # noqa: E402

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
