// The program's bitmap table: the pixel size of every bitmap it draws, by resource id.
// The program hands it to the platform at start-up (platform::SetBitmapTable).
#pragma once

#include <span>

#include "platform/ui/bitmaps.h"

std::span<const platform::BitmapSizeEntry> ProgramBitmapSizes();
