// The pixel size of every bitmap the program draws. The artwork is vector drawings, one
// per resource id; this table says how large each one is drawn (at scale 1), so that
// painting, placeholders and tests agree on it. The table belongs to the program, which
// hands it over at start-up (SetBitmapTable); until then no bitmap has a size.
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

// The table every lookup below reads; it must outlive its use (a static array).
void SetBitmapTable(std::span<const BitmapSizeEntry> table);

// The size of a bitmap by its resource id; empty when the program has no such bitmap.
std::optional<Size> BitmapPixelSize(int bitmapId);
// The drawing's file name without ".svg": the table's name, else the id in decimal.
std::string BitmapArtName(int bitmapId);

}  // namespace platform
