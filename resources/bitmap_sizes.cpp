// The pixel size of every bitmap the program draws, by resource id. Each screen adds the
// bitmaps it draws; the desktop rendering draws the vector artwork of an id at this size
// (times its scale), and a missing drawing as a neutral box of this size.
#include <array>

#include "platform/ui/bitmaps.h"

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
};

}  // namespace

std::span<const BitmapSizeEntry> platform::BitmapSizeTable() { return kSizes; }
