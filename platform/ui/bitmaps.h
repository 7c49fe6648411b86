// The pixel size of every bitmap the program draws. The artwork is vector drawings, one
// per resource id; this table says how large each one is drawn (at scale 1), so that
// painting, placeholders and tests agree on it. The table itself is a resource:
// resources/bitmap_sizes.cpp, where each screen adds the bitmaps it draws.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/ui/geometry.h"

namespace platform {

struct BitmapSizeEntry {
    int id;
    int width;
    int height;
    // The drawing's file name in resources/art without ".svg", for pictures that the
    // artwork names by their place ("toolbar_1"); none means the id itself ("129").
    const char* art = nullptr;
};

// Defined in resources/bitmap_sizes.cpp.
std::span<const BitmapSizeEntry> BitmapSizeTable();

// The size of a bitmap by its resource id; empty when the program has no such bitmap.
std::optional<Size> BitmapPixelSize(int bitmapId);
// The drawing's file name without ".svg": the table's name, else the id in decimal.
std::string BitmapArtName(int bitmapId);

}  // namespace platform
