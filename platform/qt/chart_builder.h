// Qt Charts drawings of the platform's chart data, shared by the chart control of the
// windows (chart_widget.h) and the SVG writer (chart_svg.h), so both draw the same chart.
//
//   QChart* chart = BuildChart(data, scale);
//   FitChartLabels(*chart, data, scale, size);  // again whenever the size changes
#pragma once

#include <QChart>

#include "platform/ui/chart_data.h"

namespace platform::qt {

// A new chart of the data, its fonts and lines at the whole-window scale; the caller owns it.
QChart* BuildChart(const ChartData& data, int scale);
// Spaces the ticks of the time and value axes and thins the bars' month labels so that
// they fit a chart of this size, never overlapping or cut short.
void FitChartLabels(QChart& chart, const ChartData& data, int scale, QSize size);

}  // namespace platform::qt
