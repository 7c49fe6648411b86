"""The colours shared by several families of pictures.

The dialog behind the dashboard pictures should be painted BG so that the pictures join it
without seams."""

BG = "#16191d"
BG_HI = "#20252b"
GREEN = "#27c862"
GREEN_DIM = "#167a3b"
INK = "#e4e8ec"        # light lettering on the dashboard
INK_DIM = "#8d969f"    # secondary lettering on the dashboard
DARK_LAMP = "#4a5159"  # symbols and words of an unlit lamp

# Outline of the icons and toolbar pictures, which sit on transparent grounds and must read on
# light and dark toolbars alike.
OUTLINE = "#1d2126"
