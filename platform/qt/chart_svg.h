// A chart as an SVG file, drawn by Qt Charts offscreen and written by Qt SVG's generator,
// for programs without windows (motrix-cli). Makes the Qt application it needs, on the
// offscreen platform unless QT_QPA_PLATFORM names another, when there is none yet.
#pragma once

#include <filesystem>
#include <string>

#include "platform/ui/chart_data.h"

namespace platform::qt {

// Writes the whole file or nothing (through a temporary file in the same folder);
// false with the reason in error when it cannot be written.
bool WriteChartSvg(const ChartData& data, int width, int height, const std::filesystem::path& file,
                   std::u16string& error);

}  // namespace platform::qt
