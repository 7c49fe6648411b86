#include "platform/ui/bitmaps.h"

namespace platform {

std::optional<Size> BitmapPixelSize(int bitmapId) {
    for (const BitmapSizeEntry& e : BitmapSizeTable())
        if (e.id == bitmapId) return Size{e.width, e.height};
    return std::nullopt;
}

}  // namespace platform
