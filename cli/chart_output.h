// How motrix-cli draws a chart as SVG. The drawing needs Qt, which the command tables do
// not link: the program's main hands the Qt writer in (platform/qt/chart_svg.h), and a
// build without Qt has none, so `chart` says it cannot draw.
#pragma once

#include <filesystem>
#include <string>

#include "platform/ui/chart_data.h"

namespace cli {

using ChartSvgWriter = bool (*)(const platform::ChartData& data, int width, int height,
                                const std::filesystem::path& file, std::u16string& error);
void SetChartSvgWriter(ChartSvgWriter writer);

}  // namespace cli
