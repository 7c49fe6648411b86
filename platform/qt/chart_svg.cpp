/*
 * Writes a chart as an SVG file: the chart module loads first, so a missing or mismatched library
 * fails before any Qt application exists; then an application is ensured, the module renders the
 * bytes and WriteWholeFile stores them.
 */
#include "platform/qt/chart_svg.h"

#include <QApplication>
#include <cstdlib>

#include "platform/files.h"
#include "platform/qt/chart_module.h"
#include "platform/text.h"

namespace platform::qt {

namespace {

void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps references to argc and argv, so they are static to outlive it; the static
    // application is built once and lasts until exit.
    static int argc = 1;
    static char name[] = "motrix";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

}  // namespace

bool WriteChartSvg(const ChartData& data, int width, int height, const std::filesystem::path& file,
                   std::u16string& error) {
    std::string unavailable;
    const ChartModule* charts = LoadChartModule(unavailable);
    if (!charts) {
        error = u"the charts cannot be drawn: " + FromUtf8(unavailable);
        return false;
    }
    EnsureApplication();
    const QByteArray bytes = charts->renderSvg(data, width, height);
    FileError failure;
    if (!WriteWholeFile(file, reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()),
                        &failure)) {
        error = failure.Description();
        return false;
    }
    return true;
}

}  // namespace platform::qt
