"""Every family of pictures, whose modules register their drawings as they are imported."""

from . import about, banners, browser, drums, history, icons, lights, panels, toolbar
from .registry import DRAWINGS

FAMILIES = (about, banners, browser, drums, history, icons, lights, panels, toolbar)


def all_drawings():
    """The drawing of every picture by its file name."""
    return DRAWINGS
