#include "platform/qt/chart_widget.h"

#include <QResizeEvent>

#include "platform/qt/chart_builder.h"

namespace platform::qt {

ChartWidget::ChartWidget(int scale, QWidget* parent) : QChartView(parent), m_scale(scale) {
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    // A chart only shows: it takes no focus and no dragging.
    setFocusPolicy(Qt::NoFocus);
    setRubberBand(QChartView::NoRubberBand);
    SetChart(m_data);
}

void ChartWidget::SetChart(const ChartData& data) {
    m_data = data;
    QChart* old = chart();
    QChart* built = BuildChart(m_data, m_scale);
    FitChartLabels(*built, m_data, m_scale, size());
    setChart(built);  // the view owns the new chart, and no longer the old one
    delete old;
}

void ChartWidget::resizeEvent(QResizeEvent* event) {
    if (event->size() != event->oldSize() && chart()) FitChartLabels(*chart(), m_data, m_scale, event->size());
    QChartView::resizeEvent(event);
}

}  // namespace platform::qt
