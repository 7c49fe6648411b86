#include "history/chart_series.h"

#include <algorithm>
#include <limits>

#include "log/entry_types.h"
#include "log/field_number.h"
#include "log/fuel_economy.h"
#include "log/log_file.h"
#include "platform/time_locale.h"

using namespace economy;

namespace {

// Litres in one unit of a measure or fuel unit code (0 US gallons, 1 imperial gallons,
// 2 litres); 0 for any other code, which has no conversion.
double LitresPerUnit(int code) {
    static constexpr double kLitres[] = {kLitresPerGallon, kLitresPerImperialGallon, 1.0};
    return code >= 0 && code <= 2 ? kLitres[code] : 0;
}

// Whether a is a better economy than b: fewer litres per 100 km, otherwise more distance
// per unit of fuel.
bool Better(double a, double b, int economyUnit) { return economyUnit == 2 ? a < b : a > b; }

}  // namespace

ChartSeriesBuilder::ChartSeriesBuilder(ChartUnits units) { m_series.units = units; }

void ChartSeriesBuilder::Reserve(int64_t records) {
    const auto n = static_cast<size_t>(std::max<int64_t>(0, records));
    m_series.economy.reserve(n);
    m_series.prices.reserve(n);
}

ChartSeriesBuilder::Month& ChartSeriesBuilder::MonthOf(int index) {
    if (m_months.empty()) {
        m_firstMonth = index;
        m_months.emplace_back();
    } else if (index < m_firstMonth) {
        m_months.insert(m_months.begin(), static_cast<size_t>(m_firstMonth - index), Month{});
        m_firstMonth = index;
    } else if (index >= m_firstMonth + static_cast<int>(m_months.size())) {
        m_months.resize(static_cast<size_t>(index - m_firstMonth + 1));
    }
    return m_months[static_cast<size_t>(index - m_firstMonth)];
}

namespace {

// The moment the local month begins (its first day's midnight); beyond what the
// platform's time can hold, the far end of time stands in.
std::time_t MonthStart(int monthIndex) {
    platform::CalendarTime t;
    t.year = YearOfMonth(monthIndex);
    t.month = MonthOfMonth(monthIndex);
    t.day = 1;
    const std::optional<std::time_t> start = platform::MomentOf(t);
    return start ? *start
                 : (t.year < 1970 ? std::numeric_limits<std::time_t>::min() : std::numeric_limits<std::time_t>::max());
}

}  // namespace

int ChartSeriesBuilder::LocalMonth(std::time_t date) {
    if (date >= m_lastStart && date < m_lastEnd) return m_lastMonth;
    if (m_monthStarts.empty()) {
        const platform::CalendarTime t = platform::LocalCalendar(date);
        m_startMonth = MonthIndex(t.year, t.month);
        m_monthStarts = {MonthStart(m_startMonth), MonthStart(m_startMonth + 1)};
    }
    // Dates before or after the known months add the months up to them (a log spans a
    // few hundred at most; a damaged date a few thousand).
    if (date < m_monthStarts.front()) {
        std::vector<std::time_t> earlier;
        int month = m_startMonth;
        std::time_t start = m_monthStarts.front();
        while (date < start && start != std::numeric_limits<std::time_t>::min()) {
            start = MonthStart(--month);
            earlier.push_back(start);
        }
        m_monthStarts.insert(m_monthStarts.begin(), earlier.rbegin(), earlier.rend());
        m_startMonth = month;
    }
    while (date >= m_monthStarts.back() && m_monthStarts.back() != std::numeric_limits<std::time_t>::max())
        m_monthStarts.push_back(MonthStart(m_startMonth + static_cast<int>(m_monthStarts.size())));
    // Months are 28 to 31 days long: a guess from the average length is off by a month or
    // two at most, and a few steps put it right without a search.
    const auto last = static_cast<int64_t>(m_monthStarts.size()) - 2;
    int64_t i = std::clamp<int64_t>((date - m_monthStarts.front()) / 2629746, 0, last);
    while (i > 0 && date < m_monthStarts[static_cast<size_t>(i)]) --i;
    while (i < last && date >= m_monthStarts[static_cast<size_t>(i) + 1]) ++i;
    m_lastStart = m_monthStarts[static_cast<size_t>(i)];
    m_lastEnd = m_monthStarts[static_cast<size_t>(i) + 1];
    m_lastMonth = m_startMonth + static_cast<int>(i);
    return m_lastMonth;
}

void ChartSeriesBuilder::Add(std::u16string_view text) {
    const double dateNumber = LogFieldNumber(text, LogField::Date);
    if (!(dateNumber > 0)) return;  // a deleted or empty record
    ++m_series.entries;
    const std::time_t date = LogSeconds(dateNumber);
    const int month = LocalMonth(date);
    const double odometer = LogOdometerNumber(text);
    const double price = LogFieldNumber(text, LogField::Price);
    Month& m = MonthOf(month);
    // An odometer of 0 is a reading nobody gave (a repair saved without one).
    if (odometer > 0) {
        if (m.lowOdometer == 0 || odometer < m.lowOdometer) m.lowOdometer = odometer;
        m.highOdometer = std::max(m.highOdometer, odometer);
    }
    if (!TypeAtStart(LogFieldOf(text, LogField::EntryType), entry_types::kFuel)) {
        m.otherSpent += price;
        return;
    }
    const double quantity = LogFieldNumber(text, LogField::Qty);
    const int measure = MeasureCode(LogFieldOf(text, LogField::Measure));
    if (quantity > 0) {
        m.fuelSpent += quantity * price;
        m.fuel += FuelInMeasure(quantity, measure, m_series.units.fuel);
    } else {
        // A "Fuel..." record without a quantity is a repair by that name (its price is
        // the cost of the work), or a fill-up that bought nothing.
        m.otherSpent += price;
    }
    AddFillUp(date, odometer, quantity, price, measure, FillFlagsOf(LogFieldOf(text, LogField::Invoice)));
}

void ChartSeriesBuilder::AddFillUp(std::time_t date, double odometer, double quantity, double price, int measure,
                                   FillFlags flags) {
    const ChartUnits& u = m_series.units;
    SkippedEconomy& notPlotted = m_series.economySkipped;
    // Economy: the fuel scan's rule, record by record.
    if (m_prevFillOdometer <= 0) {
        ++notPlotted.firstFillUp;
    } else if (flags.missed) {
        // The fuel of the fill-ups not logged is unknown: this interval, and the partial
        // fills waiting before it, have no figure and count in no average.
        ++notPlotted.afterMissed;
        m_pendingDistance = 0;
        m_pendingFuel = {};
    } else if (flags.partial) {
        ++notPlotted.partial;
        m_pendingDistance += odometer - m_prevFillOdometer;
        m_pendingFuel.Add(quantity, measure);
    } else {
        const double distance = odometer - m_prevFillOdometer;
        // The interval since the last full fill: this fill-up with the partial ones before it.
        const double intervalDistance = distance + m_pendingDistance;
        const double intervalFuel = quantity + m_pendingFuel.In(measure);
        if (distance <= 0) {
            ++notPlotted.odometerBack;
        } else if (quantity <= 0) {
            ++notPlotted.noQuantity;
        } else if (const auto figure = EconomyFigure(intervalDistance, intervalFuel, u.economy, u.distance, measure)) {
            EconomyPoint& point = m_series.economy.emplace_back();
            point.date = date;
            point.economy = *figure;
            // The fuel so far in this fill-up's measure; a code without a conversion is taken
            // as it stands.
            const double sumFuel = intervalFuel + m_totalFuel.In(measure);
            const double sumDistance = intervalDistance + m_totalDistance;
            if (sumDistance > 0 && sumFuel > 0)
                point.average = EconomyFigure(sumDistance, sumFuel, u.economy, u.distance, measure);
            m_figureDistance += intervalDistance;
            m_figureFuel += FuelInMeasure(quantity, measure, u.fuel) + m_pendingFuel.In(u.fuel);
        } else {
            ++notPlotted.noFormula;
        }
        // The totals take every fill-up after the first, as the scan adds them, with the
        // partial fills this one closes.
        m_totalDistance += intervalDistance;
        m_totalFuel.Add(quantity, measure);
        m_totalFuel.total += m_pendingFuel.total;
        for (int m = 0; m < 3; ++m) m_totalFuel.byMeasure[m] += m_pendingFuel.byMeasure[m];
        m_pendingDistance = 0;
        m_pendingFuel = {};
    }
    m_prevFillOdometer = odometer;

    // Price per unit, in the fuel unit setting.
    SkippedPrices& skipped = m_series.pricesSkipped;
    const double from = LitresPerUnit(measure), to = LitresPerUnit(u.fuel);
    if (quantity <= 0) {
        ++skipped.noQuantity;
    } else if (price <= 0) {
        ++skipped.noPrice;
    } else if (from == 0 || to == 0) {
        ++skipped.unknownMeasure;
    } else {
        m_series.prices.push_back({date, measure == u.fuel ? price : price / from * to});
    }
}

namespace {

void Collect(LogFigures& figures, double fuelSpent, double otherSpent, double fuel) {
    figures.spent += fuelSpent + otherSpent;
    figures.fuel += fuel;
}

void FinishFigures(LogFigures& figures, double low, double high) {
    figures.distance = high > low ? high - low : 0;
    if (figures.distance > 0) figures.costPer100 = figures.spent / figures.distance * 100;
}

void TakeEconomy(LogFigures& figures, double e, int economyUnit) {
    if (!figures.best || Better(e, *figures.best, economyUnit)) figures.best = e;
    if (!figures.worst || Better(*figures.worst, e, economyUnit)) figures.worst = e;
}

}  // namespace

// Points in date order, equal dates in the order they came. A log in no order is sorted
// by a counting sort of the points' indices on their day, then by date within each day,
// and the points are moved to their places in one pass: linear, and without a second copy
// of the points, where a comparison sort of a 100,000-record log would cost more than
// reading it.
template <class Point>
void SortByDate(std::vector<Point>& points) {
    const auto byDate = [](const Point& a, const Point& b) { return a.date < b.date; };
    if (std::is_sorted(points.begin(), points.end(), byDate)) return;
    const auto [low, high] = std::minmax_element(points.begin(), points.end(), byDate);
    const std::time_t first = low->date;
    const auto days = static_cast<uint64_t>(high->date - first) / 86400 + 1;
    if (days > 4 * points.size() + 1024) {  // dates spread too far for a table of days
        std::stable_sort(points.begin(), points.end(), byDate);
        return;
    }
    const auto day = [&](const Point& p) { return static_cast<size_t>(static_cast<uint64_t>(p.date - first) / 86400); };
    std::vector<uint32_t> start(static_cast<size_t>(days) + 1, 0);
    for (const Point& p : points) ++start[day(p) + 1];
    for (size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
    // order[k]: the date and the index of the point that goes to place k.
    struct Key {
        std::time_t date;
        size_t index;
    };
    std::vector<Key> order(points.size());
    for (size_t i = 0; i < points.size(); ++i) order[start[day(points[i])]++] = {points[i].date, i};
    // Within a day, the points are put in order by insertion, which keeps equal dates as
    // they came; a day of very many points (a damaged or odd log) by a merge sort.
    for (size_t d = 0, begin = 0; d + 1 < start.size(); begin = start[d++]) {
        const auto first = order.begin() + static_cast<std::ptrdiff_t>(begin);
        const auto last = order.begin() + static_cast<std::ptrdiff_t>(start[d]);
        if (last - first > 64) {
            std::stable_sort(first, last, [](const Key& a, const Key& b) { return a.date < b.date; });
            continue;
        }
        for (auto k = first + (first != last); k < last; ++k)
            for (auto j = k; j > first && j->date < (j - 1)->date; --j) std::swap(*j, *(j - 1));
    }
    // Each cycle of the permutation is followed once; a place done is marked by its own index.
    for (size_t k = 0; k < order.size(); ++k) {
        if (order[k].index == k) continue;
        const Point held = points[k];
        size_t at = k;
        while (true) {
            const size_t from = order[at].index;
            order[at].index = at;
            if (from == k) {
                points[at] = held;
                break;
            }
            points[at] = points[from];
            at = from;
        }
    }
}

ChartSeries ChartSeriesBuilder::Finish() {
    ChartSeries series = std::move(m_series);
    // The points in date order (the log is read in file order, which a rewritten log has
    // already); equal dates keep file order.
    SortByDate(series.economy);
    SortByDate(series.prices);
    if (m_months.empty()) return series;

    const int last = m_firstMonth + static_cast<int>(m_months.size()) - 1;
    series.recentLastMonth = last;
    series.recentFirstMonth = last - 11;
    series.months.reserve(m_months.size());
    // Whole log: the highest reading less the lowest. Last 12 months: the highest reading in
    // them less the highest before them (where the distance of those months starts), or
    // less their own lowest when the log starts within them.
    double low = 0, high = 0, highBefore = 0, recentLow = 0, recentHigh = 0;
    for (size_t i = 0; i < m_months.size(); ++i) {
        const Month& m = m_months[i];
        const int index = m_firstMonth + static_cast<int>(i);
        series.months.push_back({YearOfMonth(index), MonthOfMonth(index), m.fuelSpent, m.otherSpent});
        Collect(series.whole, m.fuelSpent, m.otherSpent, m.fuel);
        if (m.highOdometer > 0) {
            if (low == 0 || m.lowOdometer < low) low = m.lowOdometer;
            high = std::max(high, m.highOdometer);
        }
        if (index < series.recentFirstMonth) {
            highBefore = std::max(highBefore, m.highOdometer);
            continue;
        }
        Collect(series.recent, m.fuelSpent, m.otherSpent, m.fuel);
        if (m.highOdometer > 0) {
            if (recentLow == 0 || m.lowOdometer < recentLow) recentLow = m.lowOdometer;
            recentHigh = std::max(recentHigh, m.highOdometer);
        }
    }
    // The fill-ups of the last 12 months are those from the first day of their first month.
    const std::time_t recentStart = MonthStart(series.recentFirstMonth);
    for (const EconomyPoint& p : series.economy) {
        TakeEconomy(series.whole, p.economy, series.units.economy);
        if (p.date >= recentStart) TakeEconomy(series.recent, p.economy, series.units.economy);
    }
    if (m_figureDistance > 0 && m_figureFuel > 0)
        series.averageEconomy = EconomyFigure(m_figureDistance, m_figureFuel, series.units.economy,
                                              series.units.distance, series.units.fuel);
    FinishFigures(series.whole, low, high);
    FinishFigures(series.recent, highBefore > 0 ? highBefore : recentLow, recentHigh);
    return series;
}

bool ComputeChartSeries(std::u16string_view label, ChartUnits units, ChartSeries& series, platform::FileError* error) {
    ChartSeriesBuilder builder(units);
    platform::File log;
    // Looking at the charts must not create a log: a missing one has no entries.
    if (!OpenVehicleFile(label, u"veh", log, platform::kRead, platform::Disposition::OpenExisting)) {
        if (log.LastError().code != platform::FileErrorCode::NotFound) {
            if (error) *error = log.LastError();
            return false;
        }
        series = builder.Finish();
        return true;
    }
    builder.Reserve(log.Size() / static_cast<int64_t>(LOG_RECORD_BYTES));
    LogReader reader(log);
    std::u16string_view text;
    int64_t position;
    while (reader.NextText(text, position)) builder.Add(text);
    if (reader.Error()) {
        if (error) *error = reader.Error();
        return false;
    }
    series = builder.Finish();
    return true;
}
