"""The drawings by file name, filled in as the modules of the picture families are imported."""

DRAWINGS = {}


def draws(*names):
    """Registers the decorated function as the drawing of the pictures with these file names
    (several when pictures of different places share one drawing)."""
    def register(draw):
        for name in names:
            if name in DRAWINGS:
                raise ValueError("two drawings for %s" % name)
            DRAWINGS[name] = draw
        return draw
    return register
