// What a chart control shows, as plain data: lines over time or stacked bars by category,
// with a title, the value axis's unit and the colours. The program describes a chart with
// it; the renderings draw it (platform/qt with Qt Charts, also as SVG) and the headless
// tests read it back.
//
//   platform::ChartData c{.kind = platform::ChartKind::TimeLines, .title = u"Economy", .valueTitle = u"MPG"};
//   c.lines.push_back({u"Fill-up", {30, 90, 200}, {{1110110400, 28.0}, {1111320000, 29.5}}, true});
//   dialog.Chart(kEconomyChart).SetChart(std::move(c));
#pragma once

#include <string>
#include <vector>

#include "platform/ui/geometry.h"

namespace platform {

enum class ChartKind {
    TimeLines,    // lines over a time axis; x is a moment in seconds since 1970
    StackedBars,  // one bar per category, the sets stacked in their order
};

struct ChartPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

struct ChartLine {
    std::u16string name{};
    Color color{};
    std::vector<ChartPoint> points{};
    bool markers = false;  // a dot on every point, for figures that stand each on its own
    friend bool operator==(const ChartLine&, const ChartLine&) = default;
};

struct ChartBarSet {
    std::u16string name{};
    Color color{};
    std::vector<double> values{};  // one per category
    friend bool operator==(const ChartBarSet&, const ChartBarSet&) = default;
};

struct ChartData {
    ChartKind kind = ChartKind::TimeLines;
    std::u16string title{};
    std::u16string valueTitle{};               // the value axis: the unit of the figures
    std::vector<ChartLine> lines{};            // TimeLines
    std::vector<std::u16string> categories{};  // StackedBars: one label per bar
    std::vector<ChartBarSet> bars{};           // StackedBars: bottom layer first
    std::u16string emptyText{};                // shown in place of a chart with nothing to draw

    // Nothing to draw: no point on any line, or no category.
    bool Empty() const {
        if (kind == ChartKind::StackedBars) return categories.empty() || bars.empty();
        for (const ChartLine& line : lines)
            if (!line.points.empty()) return false;
        return true;
    }
    friend bool operator==(const ChartData&, const ChartData&) = default;
};

}  // namespace platform
