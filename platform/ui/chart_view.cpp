/*
 * Stores a chart's data in the control's state and tells the dialog, which forwards an Items
 * change to any open view.
 */
#include "platform/ui/chart_view.h"

#include "platform/ui/dialog.h"

namespace platform {

void ChartView::SetChart(ChartData chart) {
    m_control->chart = std::move(chart);
    m_dialog->Changed(*m_control, Change::Items);
}

const ChartData& ChartView::Chart() const { return m_control->chart; }

}  // namespace platform
