// The charts' drawing (Qt Charts) lives in a library of its own, libmotrix-charts.so, loaded
// the first time a chart is shown or written: the program starts without Qt Charts and the
// libraries it brings. Only this table crosses between them.
//
//   if (const ChartModule* charts = LoadChartModule(error)) widget = charts->makeWidget(scale, parent);
#pragma once

#include <QByteArray>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/chart_data.h"

namespace platform::qt {

struct ChartModule {
    // A chart control's widget at the whole-window scale, showing no chart yet.
    QWidget* (*makeWidget)(int scale, QWidget* parent);
    // Draws the data anew in a widget makeWidget made.
    void (*setChart)(QWidget& widget, const ChartData& data);
    // The chart drawn on no screen at this many pixels, as the text of an SVG file; needs a
    // Qt application.
    QByteArray (*renderSvg)(const ChartData& data, int width, int height);
};

// The module, loaded once from beside the program (the build's folder) or from the library
// folder it is installed to; nullptr with the reason in `error` when it cannot be loaded.
const ChartModule* LoadChartModule(std::string& error);
// The first of these library files that loads and is of this program's version; nullptr with
// the reasons in `error` when none is. LoadChartModule looks in the program's places with it.
const ChartModule* LoadChartModuleFrom(const std::vector<std::filesystem::path>& libraries, std::string& error);

}  // namespace platform::qt

// The module's exported symbols: its version, asked first (the build gives the library and
// its loader the same; a library of any other version is refused), and its table.
extern "C" const char* motrix_chart_module_version();
extern "C" const platform::qt::ChartModule* motrix_chart_module();
