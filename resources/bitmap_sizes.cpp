// The pixel size of every bitmap the program draws, by resource id. Each screen adds the
// bitmaps it draws; the desktop rendering draws the vector artwork of an id at this size
// (times its scale), and a missing drawing as a neutral box of this size.
#include <array>

#include "resources/bitmap_sizes.h"

namespace {

using platform::BitmapSizeEntry;

constexpr std::array kSizes = {
    // The dashboard: banner, odometer frame, drum digits, lights and distance unit words.
    BitmapSizeEntry{129, 179, 48},
    BitmapSizeEntry{130, 126, 26},
    BitmapSizeEntry{140, 14, 20}, BitmapSizeEntry{141, 14, 20}, BitmapSizeEntry{142, 14, 20},
    BitmapSizeEntry{143, 14, 20}, BitmapSizeEntry{144, 14, 20}, BitmapSizeEntry{145, 14, 20},
    BitmapSizeEntry{146, 14, 20}, BitmapSizeEntry{147, 14, 20}, BitmapSizeEntry{148, 14, 20},
    BitmapSizeEntry{149, 14, 20},
    BitmapSizeEntry{173, 14, 20}, BitmapSizeEntry{174, 14, 20}, BitmapSizeEntry{175, 14, 20},
    BitmapSizeEntry{176, 14, 20}, BitmapSizeEntry{177, 14, 20}, BitmapSizeEntry{178, 14, 20},
    BitmapSizeEntry{179, 14, 20}, BitmapSizeEntry{180, 14, 20}, BitmapSizeEntry{181, 14, 20},
    BitmapSizeEntry{182, 14, 20},
    BitmapSizeEntry{151, 48, 40}, BitmapSizeEntry{166, 48, 40},  // reminder lit, dark
    BitmapSizeEntry{153, 48, 40}, BitmapSizeEntry{167, 48, 40},  // oil
    BitmapSizeEntry{155, 48, 40}, BitmapSizeEntry{165, 48, 40},  // service engine
    BitmapSizeEntry{169, 48, 40}, BitmapSizeEntry{170, 48, 40},  // rotate tires
    BitmapSizeEntry{168, 48, 40}, BitmapSizeEntry{154, 48, 40},  // transmission service
    BitmapSizeEntry{213, 52, 28}, BitmapSizeEntry{214, 52, 28},  // Km, Miles
    // Pictures of the dashboard and the About box, as large as their picture controls.
    BitmapSizeEntry{159, 110, 49},  // fuel economy panel
    BitmapSizeEntry{161, 110, 62},  // maintenance reminders panel
    BitmapSizeEntry{160, 56, 49},   // About picture
    // Pictures the artwork names by their place, under numbers of the program's own: the
    // dashboard's six toolbar buttons (toolbar bitmap 103), the history screen's title, row
    // pictures (2000 + image number), header pictures and toolbar buttons, and the file
    // browser's tree icons and toolbar buttons.
    BitmapSizeEntry{1031, 17, 17, "toolbar_1"}, BitmapSizeEntry{1032, 17, 17, "toolbar_2"},
    BitmapSizeEntry{1033, 17, 17, "toolbar_3"}, BitmapSizeEntry{1034, 17, 17, "toolbar_4"},
    BitmapSizeEntry{1035, 17, 17, "toolbar_5"}, BitmapSizeEntry{1036, 17, 17, "toolbar_6"},
    BitmapSizeEntry{103, 32, 32},  // the program's icon
    BitmapSizeEntry{192, 212, 30},
    BitmapSizeEntry{2000, 16, 16, "history_type_0"}, BitmapSizeEntry{2001, 16, 16, "history_type_1"},
    BitmapSizeEntry{2002, 16, 16, "history_type_2"}, BitmapSizeEntry{2003, 16, 16, "history_type_3"},
    BitmapSizeEntry{2004, 16, 16, "history_type_4"}, BitmapSizeEntry{2005, 16, 16, "history_type_5"},
    BitmapSizeEntry{2006, 16, 16, "history_type_6"}, BitmapSizeEntry{2008, 16, 16, "history_type_8"},
    BitmapSizeEntry{2009, 16, 16, "history_type_9"}, BitmapSizeEntry{2010, 16, 16, "history_type_10"},
    BitmapSizeEntry{2011, 16, 16, "history_type_11"}, BitmapSizeEntry{2012, 16, 16, "history_type_12"},
    BitmapSizeEntry{2013, 16, 16, "history_type_13"}, BitmapSizeEntry{2014, 16, 16, "history_type_14"},
    BitmapSizeEntry{2015, 16, 16, "history_type_15"},
    BitmapSizeEntry{2020, 16, 16, "history_header_0"}, BitmapSizeEntry{2021, 16, 16, "history_header_1"},
    BitmapSizeEntry{2031, 18, 18, "history_toolbar_1"}, BitmapSizeEntry{2032, 18, 18, "history_toolbar_2"},
    BitmapSizeEntry{2033, 18, 18, "history_toolbar_3"}, BitmapSizeEntry{2034, 18, 18, "history_toolbar_4"},
    BitmapSizeEntry{2035, 18, 18, "history_toolbar_5"}, BitmapSizeEntry{2036, 18, 18, "history_toolbar_6"},
    BitmapSizeEntry{2040, 16, 16, "browser_tree_0"}, BitmapSizeEntry{2041, 16, 16, "browser_tree_1"},
    BitmapSizeEntry{2042, 16, 16, "browser_tree_2"}, BitmapSizeEntry{2043, 16, 16, "browser_tree_3"},
    BitmapSizeEntry{2051, 16, 16, "browser_toolbar_1"}, BitmapSizeEntry{2052, 16, 16, "browser_toolbar_2"},
    BitmapSizeEntry{2053, 16, 16, "browser_toolbar_3"}, BitmapSizeEntry{2054, 16, 16, "browser_toolbar_4"},
    BitmapSizeEntry{2055, 16, 16, "browser_toolbar_5"},
    // The banners of the fuel and repair screens, and the repair type icons.
    BitmapSizeEntry{212, 212, 60}, BitmapSizeEntry{186, 212, 60},
    BitmapSizeEntry{139, 16, 16},
    BitmapSizeEntry{421, 16, 16}, BitmapSizeEntry{422, 16, 16}, BitmapSizeEntry{423, 16, 16},
    BitmapSizeEntry{424, 16, 16}, BitmapSizeEntry{425, 16, 16}, BitmapSizeEntry{426, 16, 16},
    BitmapSizeEntry{427, 16, 16}, BitmapSizeEntry{428, 16, 16}, BitmapSizeEntry{429, 16, 16},
};

}  // namespace

std::span<const BitmapSizeEntry> ProgramBitmapSizes() { return kSizes; }
