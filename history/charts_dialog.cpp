#include "history/charts_dialog.h"

#include "history/chart_pictures.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "resources/charts_dialog.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/settings.h"

using namespace charts;
using platform::Rect;

namespace {

constexpr int kMargin = 5;
constexpr int kLabelHeight = 14;
constexpr int kNoteHeight = 26;  // two lines of the dialog font: a long note wraps once

}  // namespace

ChartsLayout ChartsLayoutFor(platform::Size client) {
    ChartsLayout l;
    l.label = {kMargin, 3, client.width - 2 * kMargin, kLabelHeight};
    const int top = l.label.Bottom() + 3;
    const int width = (client.width - 3 * kMargin) / 2;
    const int height = (client.height - top - 2 * kMargin) / 2;
    const int left = kMargin, right = 2 * kMargin + width;
    const int upper = top, lower = top + height + kMargin;
    // The right column and the lower row take the pixel an odd size leaves over.
    auto cell = [&](int x, int y, Rect& main, Rect& note) {
        const int w = x == left ? width : client.width - kMargin - x;
        const int h = y == upper ? height : client.height - kMargin - y;
        main = {x, y, w, h - kNoteHeight};
        note = {x, y + h - kNoteHeight, w, kNoteHeight};
    };
    cell(left, upper, l.economy, l.economyNote);
    cell(right, upper, l.spending, l.spendingNote);
    cell(left, lower, l.price, l.priceNote);
    cell(right, lower, l.figures, l.figuresNote);
    // The table's rows need less than a chart's height; its note sits right under them.
    l.figures.y += kMargin;
    l.figures.height -= kMargin;
    return l;
}

CChartsDlg::CChartsDlg() : Dialog(charts::Template()) {}

void CChartsDlg::OnInitDialog() {
    SetText(kVehicleLabel, g_strCurrentVehicle);
    platform::FileError error;
    const ChartUnits units{g_nDistanceUnit, g_nEconomyUnit, g_nFuelUnit};
    if (!ComputeChartSeries(g_strCurrentVehicle, units, m_series, &error)) {
        m_series = ChartSeriesBuilder(units).Finish();
        platform::MessageBox(
            platform::Format(u"The log of %s cannot be read: %s", g_strCurrentVehicle, error.Description()));
    }
    Chart(kEconomyChart).SetChart(EconomyChart(m_series));
    Chart(kSpendingChart).SetChart(SpendingChart(m_series));
    Chart(kPriceChart).SetChart(PriceChart(m_series));
    SetText(kEconomyNote, EconomyNote(m_series));
    SetText(kSpendingNote, SpendingNote(m_series));
    SetText(kPriceNote, PriceNote(m_series));
    SetText(kFiguresNote, RecentMonthsNote(m_series));
    Arrange(ClientSize());
    ShowFigures();
}

void CChartsDlg::ShowFigures() {
    platform::ListView table = List(kFigures);
    // The figure's name takes the widest column; the two spans share the rest, now and
    // (as the template asks) at every later size of the window.
    const int width = table.ClientWidth();
    const int name = width * 2 / 5;
    table.InsertColumn(0, kFigureColumns[0], name);
    table.InsertColumn(1, kFigureColumns[1], (width - name) / 2);
    table.InsertColumn(2, kFigureColumns[2], width - name - (width - name) / 2);
    for (const FigureRow& r : FigureRows(m_series)) {
        const int row = table.AddRow(r.name);
        table.SetCell(row, 1, r.whole);
        table.SetCell(row, 2, r.recent);
    }
}

void CChartsDlg::OnSize(platform::Size client) { Arrange(client); }

void CChartsDlg::Arrange(platform::Size client) {
    const ChartsLayout l = ChartsLayoutFor(client);
    MoveControl(kVehicleLabel, l.label);
    MoveControl(kEconomyChart, l.economy);
    MoveControl(kEconomyNote, l.economyNote);
    MoveControl(kSpendingChart, l.spending);
    MoveControl(kSpendingNote, l.spendingNote);
    MoveControl(kPriceChart, l.price);
    MoveControl(kPriceNote, l.priceNote);
    MoveControl(kFigures, l.figures);
    MoveControl(kFiguresNote, l.figuresNote);
}
