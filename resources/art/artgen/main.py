"""The command line of make_art.py: write or check the SVG files, the README and the bitmap
table."""

import difflib
import os
import sys

from . import bitmap_table, catalogue
from .fonts import FONT_FILES

ART_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_DIR = os.path.dirname(os.path.dirname(ART_DIR))

# The exit code that tells CTest a test was skipped.
SKIPPED = 77

USAGE = """usage: make_art.py [--check] [--out DIR] [NAME...]
  writes every picture as DIR/NAME.svg (default: this folder), DIR/README.md and the
  program's bitmap table (resources/bitmap_sizes.cpp, or DIR/bitmap_sizes.cpp with --out);
  --check only checks that they are current. NAMEs limit the work to those pictures."""


def missing_dependencies():
    """The Debian packages the drawings need and this machine lacks."""
    missing = []
    try:
        import fontTools  # noqa: F401
    except ImportError:
        missing.append("python3-fonttools")
    if not all(os.path.exists(path) for path in FONT_FILES):
        missing.append("fonts-dejavu-core")
    return missing


def compare(path, expected, what, failures):
    """Adds a failure, with the first lines that differ, when the file does not hold expected."""
    try:
        with open(path, encoding="utf-8") as existing:
            actual = existing.read()
    except FileNotFoundError:
        failures.append("%s: missing" % what)
        return
    if actual != expected:
        diff = list(difflib.unified_diff(actual.splitlines(), expected.splitlines(), "now",
                                         "from make_art.py", n=0, lineterm=""))
        shown = "\n".join("    " + line for line in diff[2:12])
        failures.append("%s: differs from make_art.py (run scripts/render-art)\n%s" % (what, shown))


def write(path, text):
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main(argv):
    out_dir, check, only = None, False, set()
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--out" and args:
            out_dir = args.pop(0)
        elif a == "--check":
            check = True
        elif a.startswith("-"):
            print(USAGE, file=sys.stderr)
            return 2
        else:
            only.add(a)
    art_dir = out_dir or ART_DIR
    table_path = os.path.join(out_dir, "bitmap_sizes.cpp") if out_dir else \
        os.path.join(SOURCE_DIR, bitmap_table.PATH)

    failures = catalogue.problems()
    # The bitmap table needs nothing but the catalogue, so it is checked even where the drawings
    # cannot be made.
    if not only:
        if check:
            compare(table_path, bitmap_table.text(), bitmap_table.PATH, failures)
        else:
            write(table_path, bitmap_table.text())

    missing = missing_dependencies()
    if missing:
        for failure in failures:
            print("make_art: " + failure, file=sys.stderr)
        print("make_art: the drawings need the Debian package%s %s; %s" % (
            "s" if len(missing) > 1 else "", " and ".join(missing),
            "the SVG files were not checked" if check else "nothing drawn"), file=sys.stderr)
        return 1 if failures or not check else SKIPPED

    # Imported only now: the drawings need fontTools and the fonts.
    from .drawings import all_drawings
    from .output import check_file, readme_text
    drawings = all_drawings()

    pictures = [p for p in catalogue.PICTURES if not only or p.art in only]
    failures.extend("%s: not in the catalogue" % name
                    for name in sorted(set(drawings) - set(p.art for p in catalogue.PICTURES)))
    failures.extend("%s: not a picture of the catalogue" % name
                    for name in sorted(only - set(p.art for p in catalogue.PICTURES)))
    for p in pictures:
        if p.art not in drawings:
            failures.append("%s: catalogued but never drawn" % p.art)
            continue
        svg = drawings[p.art]()
        if (svg.width, svg.height) != (p.width, p.height):
            failures.append("%s: drawn at %dx%d, catalogued as %dx%d" % (
                p.art, svg.width, svg.height, p.width, p.height))
        path = os.path.join(art_dir, p.art + ".svg")
        if check:
            compare(path, svg.text(), p.art + ".svg", failures)
            if not os.path.exists(path):
                continue
        else:
            write(path, svg.text())
        failures.extend("%s.svg: %s" % (p.art, problem)
                        for problem in check_file(path, p.width, p.height))
    if not only:
        extra = sorted(set(n[:-4] for n in os.listdir(art_dir) if n.endswith(".svg")) -
                       set(p.art for p in catalogue.PICTURES))
        failures.extend("%s.svg: not drawn by make_art.py" % n for n in extra)
        readme = os.path.join(art_dir, "README.md")
        if check:
            compare(readme, readme_text(), "README.md", failures)
        else:
            write(readme, readme_text())
    for failure in failures:
        print("make_art: " + failure, file=sys.stderr)
    return 1 if failures else 0
