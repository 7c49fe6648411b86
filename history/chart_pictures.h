// What the Charts screen and motrix-cli show of a vehicle's ChartSeries: the three charts
// as the platform's chart data, the line of text under each, and the table's rows. Plain
// data and texts, so the screen, the command line and the tests share one description.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "history/chart_series.h"
#include "platform/ui/chart_data.h"

enum class ChartName { Economy, Spending, Price };

// "economy", "spending" or "price", as motrix-cli names them; none for another word.
std::optional<ChartName> ChartNameOf(std::string_view word);

platform::ChartData EconomyChart(const ChartSeries& series);
platform::ChartData SpendingChart(const ChartSeries& series);
platform::ChartData PriceChart(const ChartSeries& series);
platform::ChartData ChartOf(ChartName name, const ChartSeries& series);

// The lines under the charts: how many figures are not plotted and why ("2 fill-ups not
// plotted: 1 first fill-up, 1 odometer not above the fill-up before"), empty when every
// one is; under the spending, the months without entries.
std::u16string EconomyNote(const ChartSeries& series);
std::u16string PriceNote(const ChartSeries& series);
std::u16string SpendingNote(const ChartSeries& series);
// Which months the table's last 12 months are.
std::u16string RecentMonthsNote(const ChartSeries& series);

// A month by its index (year * 12 + month - 1): "Mar 2026"; and as the bars of the
// spending chart are labelled, short enough for several under a narrow chart: "Mar '26".
std::u16string MonthLabel(int monthIndex);
std::u16string ShortMonthLabel(int monthIndex);

// Unit names: "MPG", "MPiG", "L/100km", "Km/L"; "mi", "km"; "gal", "imp gal", "L".
std::u16string EconomyUnitName(int economyUnit);
std::u16string DistanceUnitName(int distanceUnit);
std::u16string FuelUnitName(int fuelUnit);

struct FigureRow {
    std::u16string name, whole, recent;
};
inline constexpr std::u16string_view kFigureColumns[] = {u"", u"Whole log", u"Last 12 months"};
// Distance, fuel, spent, cost per 100 distance units, best and worst economy; "-" where
// a figure cannot be computed.
std::vector<FigureRow> FigureRows(const ChartSeries& series);
