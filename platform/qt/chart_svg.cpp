#include "platform/qt/chart_svg.h"

#include <QApplication>
#include <QBuffer>
#include <QChartView>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdlib>
#include <memory>

#include "platform/files.h"
#include "platform/qt/chart_builder.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {

namespace {

void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "motrix";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

}  // namespace

bool WriteChartSvg(const ChartData& data, int width, int height, const std::filesystem::path& file,
                   std::u16string& error) {
    EnsureApplication();
    QChartView view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.setFrameShape(QFrame::NoFrame);
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(width, height);
    QChart* chart = BuildChart(data, 1);
    FitChartLabels(*chart, data, 1, width);
    view.setChart(chart);
    // Shown on no screen, so that the chart lays itself out at the view's size.
    view.show();
    QCoreApplication::processEvents();

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setTitle(ToQString(data.title));
    {
        QPainter painter(&generator);
        view.render(&painter);
    }
    view.hide();
    const QByteArray& bytes = buffer.data();
    FileError failure;
    if (!WriteWholeFile(file, reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()),
                        &failure)) {
        error = failure.Description();
        return false;
    }
    return true;
}

}  // namespace platform::qt
