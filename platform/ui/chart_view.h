// A chart control of a dialog, reached by Dialog::Chart(id): it shows one ChartData.
#pragma once

#include "platform/ui/chart_data.h"

namespace platform {

class Dialog;
struct ControlState;

class ChartView {
public:
    ChartView(Dialog& dialog, ControlState& control) : m_dialog(&dialog), m_control(&control) {}

    void SetChart(ChartData chart);
    const ChartData& Chart() const;

private:
    Dialog* m_dialog;
    ControlState* m_control;
};

}  // namespace platform
