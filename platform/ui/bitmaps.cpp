/*
 * Keeps the program's bitmap table as a span set once at start-up and answers both lookups by a
 * linear scan for the id. Before SetBitmapTable the span is empty, so every lookup misses.
 */
#include "platform/ui/bitmaps.h"

namespace platform {

namespace {

std::span<const BitmapSizeEntry> g_table;

}  // namespace

void SetBitmapTable(std::span<const BitmapSizeEntry> table) { g_table = table; }

std::optional<Size> BitmapPixelSize(int bitmapId) {
    for (const BitmapSizeEntry& e : g_table)
        if (e.id == bitmapId) return Size{e.width, e.height};
    return std::nullopt;
}

std::string BitmapArtName(int bitmapId) {
    for (const BitmapSizeEntry& e : g_table)
        if (e.id == bitmapId && e.art) return e.art;
    return std::to_string(bitmapId);
}

}  // namespace platform
