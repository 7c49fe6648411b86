"""The outline fonts of the lettering: the DejaVu fonts of Debian's fonts-dejavu-core, whose
licence permits drawing their outlines into the pictures."""

import os

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
SANS_BOLD_FILE = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
SANS_BOLD_OBLIQUE_FILE = os.path.join(FONT_DIR, "DejaVuSans-BoldOblique.ttf")
FONT_FILES = (SANS_BOLD_FILE, SANS_BOLD_OBLIQUE_FILE)
