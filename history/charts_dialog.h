// The Charts screen of the current vehicle (g_strCurrentVehicle, in the units of the
// settings): its economy, spending and fuel price as charts and the table of its figures,
// opened from the History screen's "Options" menu. It only reads the log, without creating
// it, and stores nothing. The window can be resized; the charts share what room it has.
#pragma once

#include "history/chart_series.h"
#include "platform/ui/dialog.h"

// Where each control of the screen goes in a client area of this size (dialog pixels):
// the vehicle label across the top, then a two by two grid (economy, spending; price,
// table), each cell with its line of text at the bottom.
struct ChartsLayout {
    platform::Rect label, economy, economyNote, spending, spendingNote, price, priceNote, figures, figuresNote;
};
ChartsLayout ChartsLayoutFor(platform::Size client);

class CChartsDlg : public platform::Dialog {
public:
    CChartsDlg();
    const ChartSeries& Series() const { return m_series; }

protected:
    void OnInitDialog() override;
    void OnSize(platform::Size client) override;

private:
    void ShowFigures();
    void Arrange(platform::Size client);
    ChartSeries m_series;
};
