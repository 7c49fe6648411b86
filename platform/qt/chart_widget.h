// The widget of a chart control: a Qt Charts view of the control's ChartData, drawn anew
// when the program sets another chart and relabelled when the widget changes size.
#pragma once

#include <QChartView>

#include "platform/ui/chart_data.h"

namespace platform::qt {

class ChartWidget : public QChartView {
public:
    ChartWidget(int scale, QWidget* parent);
    void SetChart(const ChartData& data);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_scale;
    ChartData m_data;
};

}  // namespace platform::qt
