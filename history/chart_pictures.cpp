/*
 * Turns the series computed from a vehicle's log into chart descriptions for the platform chart
 * widget, with the notes and figure rows shown beside them. ChartNameOf maps a command word to a
 * ChartName, and ChartOf hands the series to the matching builder, which fills a ChartData with
 * title, value-axis title, empty text and either lines or stacked bar sets. The note functions
 * count what each chart left out, and FigureRows formats the whole-log and recent figures side by
 * side. Month labels read the user locale's abbreviated month names, so they follow whatever
 * locale is current.
 */
#include "history/chart_pictures.h"

#include "platform/text.h"
#include "platform/time_locale.h"

using platform::ChartData;
using platform::Color;
using platform::Format;

namespace {

// Colours that tell the lines and stacks apart at a glance, also for most colour-blind eyes.
constexpr Color kEconomyColor{31, 119, 180};
constexpr Color kAverageColor{255, 127, 14};
constexpr Color kFuelColor{44, 160, 44};
constexpr Color kOtherColor{148, 103, 189};
constexpr Color kPriceColor{214, 39, 40};

// Uses the singular only when n is exactly 1, so Count(1, ...) gives "1 fill-up" while 0 and 2
// give "0 fill-ups" and "2 fill-ups".
std::u16string Count(int64_t n, std::u16string_view one, std::u16string_view many) {
    return Format(u"%lld %s", static_cast<long long>(n), n == 1 ? one : many);
}

// "what not plotted: a, b" from the reasons that counted anything.
std::u16string Note(int64_t total, std::u16string_view one, std::u16string_view many,
                    std::initializer_list<std::pair<int64_t, std::u16string_view>> reasons) {
    // An empty note means nothing was left out. Reasons with a zero count are dropped, and the
    // first flag keeps commas only between printed reasons: total 3 with 1 first fill-up and 2
    // partial gives "3 fill-ups not plotted: 1 without a fill-up before, 2 partial, counted in the
    // next full fill".
    if (total == 0) return {};
    std::u16string text = Count(total, one, many) + u" not plotted: ";
    bool first = true;
    for (const auto& [n, why] : reasons) {
        if (n == 0) continue;
        if (!first) text += u", ";
        text += Format(u"%lld %s", static_cast<long long>(n), why);
        first = false;
    }
    return text;
}

// The precision comes in as an argument through %.*f, so Number(45.678, 1) gives "45.7".
std::u16string Number(double v, int decimals) { return Format(u"%.*f", decimals, v); }

}  // namespace

// Matching is exact and case-sensitive; any other word gives no chart.
std::optional<ChartName> ChartNameOf(std::string_view word) {
    if (word == "economy") return ChartName::Economy;
    if (word == "spending") return ChartName::Spending;
    if (word == "price") return ChartName::Price;
    return std::nullopt;
}

// Codes outside 0 to 3 give an empty name, which leaves the economy axis untitled and the economy
// figures with no unit after them.
std::u16string EconomyUnitName(int economyUnit) {
    switch (economyUnit) {
    case 0: return u"MPG";
    case 1: return u"MPiG";
    case 2: return u"L/100km";
    case 3: return u"Km/L";
    default: return u"";
    }
}

// Only 1 means kilometres; every other code falls back to miles.
std::u16string DistanceUnitName(int distanceUnit) { return distanceUnit == 1 ? u"km" : u"mi"; }

std::u16string FuelUnitName(int fuelUnit) {
    switch (fuelUnit) {
    case 1: return u"imp gal";
    case 2: return u"L";
    default: return u"gal";
    }
}

// The month number 1 to 12 indexes the locale's names from zero, followed by the full year.
std::u16string MonthLabel(int monthIndex) {
    const std::u16string& name = platform::UserLocale().abbreviatedMonthNames[MonthOfMonth(monthIndex) - 1];
    return Format(u"%s %d", name, YearOfMonth(monthIndex));
}

// The year is cut to two digits and zero-padded, so 2005 gives "'05" and 2000 gives "'00".
std::u16string ShortMonthLabel(int monthIndex) {
    const std::u16string& name = platform::UserLocale().abbreviatedMonthNames[MonthOfMonth(monthIndex) - 1];
    return Format(u"%s '%02d", name, YearOfMonth(monthIndex) % 100);
}

ChartData EconomyChart(const ChartSeries& series) {
    ChartData chart{.kind = platform::ChartKind::TimeLines,
                    .title = u"Fuel economy",
                    .valueTitle = EconomyUnitName(series.units.economy),
                    .emptyText = u"No fill-up to measure yet: economy needs two fill-ups."};
    // Every economy point goes on the fill-up line, but only points that carry an average go on
    // the running-average line, so that line can be shorter or empty; both lines are still added.
    platform::ChartLine fillUps{u"Fill-up", kEconomyColor, {}, true};
    platform::ChartLine average{u"Running average", kAverageColor, {}, false};
    fillUps.points.reserve(series.economy.size());
    average.points.reserve(series.economy.size());
    for (const EconomyPoint& p : series.economy) {
        fillUps.points.push_back({static_cast<double>(p.date), p.economy});
        if (p.average) average.points.push_back({static_cast<double>(p.date), *p.average});
    }
    chart.lines = {std::move(fillUps), std::move(average)};
    return chart;
}

ChartData SpendingChart(const ChartSeries& series) {
    ChartData chart{.kind = platform::ChartKind::StackedBars,
                    .title = u"Spent per month",
                    .valueTitle = u"Amount",
                    .emptyText = u"No entries yet."};
    platform::ChartBarSet fuel{u"Fuel", kFuelColor, {}}, other{u"Other entries", kOtherColor, {}};
    // Each month adds one category and one value to each bar set at the same index, which keeps
    // the fuel and other stacks aligned with their labels.
    for (size_t i = 0; i < series.months.size(); ++i) {
        const MonthSpending& m = series.months[i];
        chart.categories.push_back(ShortMonthLabel(MonthIndex(m.year, m.month)));
        fuel.values.push_back(m.fuel);
        other.values.push_back(m.other);
    }
    chart.bars = {std::move(fuel), std::move(other)};
    // With no months, the chart ends up with neither categories nor bar sets.
    if (chart.categories.empty()) chart.bars.clear();
    return chart;
}

ChartData PriceChart(const ChartSeries& series) {
    ChartData chart{.kind = platform::ChartKind::TimeLines,
                    .title = u"Fuel price",
                    .valueTitle = u"per " + FuelUnitName(series.units.fuel),
                    .emptyText = u"No fill-up with a price yet."};
    // The series name repeats the fuel unit used in the value-axis title.
    platform::ChartLine prices{u"Price per " + FuelUnitName(series.units.fuel), kPriceColor, {}, true};
    prices.points.reserve(series.prices.size());
    for (const PricePoint& p : series.prices) prices.points.push_back({static_cast<double>(p.date), p.price});
    chart.lines = {std::move(prices)};
    return chart;
}

ChartData ChartOf(ChartName name, const ChartSeries& series) {
    switch (name) {
    case ChartName::Economy: return EconomyChart(series);
    case ChartName::Spending: return SpendingChart(series);
    case ChartName::Price: return PriceChart(series);
    }
    // Reached only if name holds a value outside the three enumerators.
    return {};
}

std::u16string EconomyNote(const ChartSeries& series) {
    const SkippedEconomy& s = series.economySkipped;
    return Note(s.Total(), u"fill-up", u"fill-ups",
                {{s.firstFillUp, u"without a fill-up before"},
                 {s.noQuantity, u"without fuel"},
                 {s.odometerBack, u"odometer not above the fill-up before"},
                 {s.noFormula, u"measure without a formula"},
                 {s.partial, u"partial, counted in the next full fill"},
                 {s.afterMissed, u"after missed fill-ups"}});
}

std::u16string PriceNote(const ChartSeries& series) {
    const SkippedPrices& s = series.pricesSkipped;
    return Note(
        s.Total(), u"fill-up", u"fill-ups",
        {{s.noQuantity, u"without fuel"}, {s.noPrice, u"without a price"}, {s.unknownMeasure, u"of unknown measure"}});
}

// Every month in the series counts, including those where both fuel and other are zero: 5 months
// with 2 empty gives "5 months, 2 without spending".
std::u16string SpendingNote(const ChartSeries& series) {
    if (series.months.empty()) return {};
    int64_t empty = 0;
    for (const MonthSpending& m : series.months)
        if (m.fuel == 0 && m.other == 0) ++empty;
    std::u16string text = Count(static_cast<int64_t>(series.months.size()), u"month", u"months");
    if (empty > 0) text += Format(u", %lld without spending", static_cast<long long>(empty));
    return text;
}

std::u16string RecentMonthsNote(const ChartSeries& series) {
    if (series.months.empty()) return u"The log holds no entries.";
    return Format(u"Last 12 months: %s to %s, the month of the newest entry.", MonthLabel(series.recentFirstMonth),
                  MonthLabel(series.recentLastMonth));
}

std::vector<FigureRow> FigureRows(const ChartSeries& series) {
    const ChartUnits& u = series.units;
    const std::u16string distance = DistanceUnitName(u.distance);
    const std::u16string economy = EconomyUnitName(u.economy);
    // A missing figure prints as "-"; a present one gets two decimals and the unit only when the
    // unit is not empty.
    auto optional = [&](const std::optional<double>& v, std::u16string_view unit) -> std::u16string {
        if (!v) return u"-";
        return unit.empty() ? Number(*v, 2) : Number(*v, 2) + u" " + std::u16string(unit);
    };
    // Each row applies one formatter to both the whole log and the recent window, so the two
    // columns are always formatted alike.
    auto row = [&](std::u16string name, auto text) {
        return FigureRow{std::move(name), text(series.whole), text(series.recent)};
    };
    // Distance uses one decimal and the rest two; Spent has no unit, and the cost row's name
    // carries the distance unit, as in "Cost per 100 km".
    return {
        row(u"Distance", [&](const LogFigures& f) { return Number(f.distance, 1) + u" " + distance; }),
        row(u"Fuel", [&](const LogFigures& f) { return Number(f.fuel, 2) + u" " + FuelUnitName(u.fuel); }),
        row(u"Spent", [&](const LogFigures& f) { return Number(f.spent, 2); }),
        row(u"Cost per 100 " + distance, [&](const LogFigures& f) { return optional(f.costPer100, u""); }),
        row(u"Best economy", [&](const LogFigures& f) { return optional(f.best, economy); }),
        row(u"Worst economy", [&](const LogFigures& f) { return optional(f.worst, economy); }),
    };
}
