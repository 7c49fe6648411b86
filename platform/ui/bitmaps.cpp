#include "platform/ui/bitmaps.h"

namespace platform {

std::optional<Size> BitmapPixelSize(int bitmapId) {
    for (const BitmapSizeEntry& e : BitmapSizeTable())
        if (e.id == bitmapId) return Size{e.width, e.height};
    return std::nullopt;
}

std::string BitmapArtName(int bitmapId) {
    for (const BitmapSizeEntry& e : BitmapSizeTable())
        if (e.id == bitmapId && e.art) return e.art;
    return std::to_string(bitmapId);
}

}  // namespace platform
