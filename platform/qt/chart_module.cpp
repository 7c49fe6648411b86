// The entry of libmotrix-charts.so: the chart widget and the SVG rendering, on Qt Charts.
#include "platform/qt/chart_module.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QSvgGenerator>

#include "platform/qt/chart_builder.h"
#include "platform/qt/chart_widget.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {

namespace {

QWidget* MakeWidget(int scale, QWidget* parent) { return new ChartWidget(scale, parent); }

// The cast holds only for a widget MakeWidget made; any other QWidget would be misread.
void SetChart(QWidget& widget, const ChartData& data) { static_cast<ChartWidget&>(widget).SetChart(data); }

QByteArray RenderSvg(const ChartData& data, int width, int height) {
    QChartView view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.setFrameShape(QFrame::NoFrame);
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(width, height);
    // Scale 1: the SVG's pixels are the width and height asked for, not the window scale.
    QChart* chart = BuildChart(data, 1);
    FitChartLabels(*chart, data, 1, QSize(width, height));
    view.setChart(chart);
    // Shown on no screen, so that the chart lays itself out at the view's size.
    view.show();
    // Delivers the queued show and resize events so the chart is laid out before it is rendered.
    QCoreApplication::processEvents();

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setTitle(ToQString(data.title));
    {
        // The painter's scope ends before the buffer is read: ending it lets the generator finish
        // the SVG's text.
        QPainter painter(&generator);
        view.render(&painter);
    }
    view.hide();
    return buffer.data();
}

}  // namespace

}  // namespace platform::qt

extern "C" __attribute__((visibility("default"))) const char* motrix_chart_module_version() {
    return MOTRIX_CHART_MODULE_VERSION;
}

extern "C" __attribute__((visibility("default"))) const platform::qt::ChartModule* motrix_chart_module() {
    // A static table, so the pointer handed to the loader stays valid for as long as the library
    // is loaded.
    static constexpr platform::qt::ChartModule kModule{platform::qt::MakeWidget, platform::qt::SetChart,
                                                       platform::qt::RenderSvg};
    return &kModule;
}
