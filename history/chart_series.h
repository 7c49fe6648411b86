// The figures of the Charts screen, computed from a vehicle's log without any window: the
// economy of each fill-up with the running average, the fuel price per unit, the money
// spent per month, and the totals over the whole log and over the last 12 months.
//
//   ChartSeriesBuilder builder({g_nDistanceUnit, g_nEconomyUnit, g_nFuelUnit});
//   for (each record text of the log, in file order) builder.Add(text);
//   const ChartSeries series = builder.Finish();
//
// Partial and missed fill-ups (log/fill_flags.h) follow the usual rule: a partial fill has
// no figure, its fuel and distance go into the next full fill's; a fill-up after missed ones
// has no figure, and neither it nor the partial fills before it count in any average. A log
// without such flags gives the figures the fuel screen would.
//
// The economy follows the fuel screen's fill-to-fill rule exactly (a record whose type
// starts with "Fuel" is a fill-up; records in file order), and the running average is the
// fuel screen's average when that fill-up was entered (the distance and the fuel of every
// fill-up after the first), so for a log kept in one measure its last point is the figure
// the dashboard shows. Where the log mixes measures, the fuel screen applies the new
// fill-up's measure to the whole sum, which gives a figure far off; here each quantity is
// first converted into that measure. A figure that cannot be computed is left out and
// counted by its reason, never taken as 0.
//
// "The last 12 months" are the twelve calendar months that end with the month of the
// newest entry in the log, not with today: the figures of a log stay the same from one
// day to the next, and a log no longer kept still shows its last year.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/fill_flags.h"
#include "log/fuel_economy.h"
#include "platform/files.h"

struct ChartUnits {
    int distance = 0;  // 0 miles, 1 kilometres
    int economy = 0;   // 0 MPG, 1 MPiG, 2 L/100km, 3 Km/L
    int fuel = 0;      // 0 US gallons, 1 imperial gallons, 2 litres
};

struct EconomyPoint {
    std::time_t date = 0;
    double economy = 0;
    // Over every fill-up of the log up to this one, as the fuel screen averages; none
    // while the distance or the fuel summed so far is not above 0.
    std::optional<double> average;
};

struct PricePoint {
    std::time_t date = 0;
    double price = 0;  // per unit of the fuel unit setting
};

struct MonthSpending {
    int year = 0;
    int month = 0;     // 1..12
    double fuel = 0;   // fill-ups: quantity times price
    double other = 0;  // every other entry: its price
};

// Fill-ups without an economy figure, by reason.
struct SkippedEconomy {
    int64_t firstFillUp = 0;   // no earlier fill-up to measure from
    int64_t noQuantity = 0;    // quantity 0 or less
    int64_t odometerBack = 0;  // odometer not above the fill-up before
    int64_t noFormula = 0;     // a measure or unit code that no formula takes
    int64_t partial = 0;       // a partial fill: its fuel and distance go into the next full fill's figure
    int64_t afterMissed = 0;   // fill-ups before it were not logged, so the distance has no known fuel
    int64_t Total() const { return firstFillUp + noQuantity + odometerBack + noFormula + partial + afterMissed; }
};

// Fill-ups without a price per unit, by reason.
struct SkippedPrices {
    int64_t noQuantity = 0;      // quantity 0 or less: a repair named "Fuel..." or an empty fill-up
    int64_t noPrice = 0;         // price 0 or less
    int64_t unknownMeasure = 0;  // a measure code other than gallons, imperial gallons or litres
    int64_t Total() const { return noQuantity + noPrice + unknownMeasure; }
};

// The table beside the charts, for one span of the log.
struct LogFigures {
    double distance = 0;                // the highest odometer reading less the lowest (see ChartSeriesBuilder::Finish)
    double fuel = 0;                    // fill-ups' quantities in the fuel unit setting
    double spent = 0;                   // fuel and every other entry
    std::optional<double> costPer100;   // spent per 100 distance units; none without distance
    std::optional<double> best, worst;  // economy; for L/100km the best is the lowest
};

struct ChartSeries {
    ChartUnits units;
    std::vector<EconomyPoint> economy;  // in date order
    SkippedEconomy economySkipped;
    std::vector<PricePoint> prices;  // in date order
    SkippedPrices pricesSkipped;
    // Every month from the oldest entry's to the newest's, months without entries included.
    std::vector<MonthSpending> months;
    LogFigures whole, recent;
    // The distance over the fuel (in the fuel unit setting) of every interval that has a
    // figure; none without one.
    std::optional<double> averageEconomy;
    // The first and the last month of the last 12 months (year * 12 + month - 1); both 0
    // when the log holds no dated entry.
    int recentFirstMonth = 0, recentLastMonth = 0;
    int64_t entries = 0;  // live records read
};

class ChartSeriesBuilder {
public:
    explicit ChartSeriesBuilder(ChartUnits units);
    // Room for the points of a log of this many records, so a long log is not copied as it grows.
    void Reserve(int64_t records);
    // One record of the log (its 149 code units), in file order; deleted records are passed over.
    void Add(std::u16string_view recordText);
    ChartSeries Finish();

private:
    struct Month {
        double fuelSpent = 0, otherSpent = 0, fuel = 0;
        double lowOdometer = 0, highOdometer = 0;  // 0: no reading this month
    };
    Month& MonthOf(int index);
    void AddFillUp(std::time_t date, double odometer, double quantity, double price, int measure, FillFlags flags);

    ChartSeries m_series;
    int m_firstMonth = 0;  // index of m_months[0]
    std::vector<Month> m_months;
    double m_prevFillOdometer = 0;
    double m_totalDistance = 0;
    // The fuel of the fill-ups after the first, summed by measure so that the average can
    // take the sum in any one.
    FuelSum m_totalFuel;
    // The partial fills since the last full one, waiting for the figure that closes them.
    double m_pendingDistance = 0;
    FuelSum m_pendingFuel;
    // The intervals that have a figure: distance, and fuel in the fuel unit setting.
    double m_figureDistance = 0, m_figureFuel = 0;
    int LocalMonth(std::time_t date);
    // The local starts of the months from the month m_startMonth on, as far as the dates
    // seen reach: a log's month is found among them without a calendar conversion per
    // record.
    std::vector<std::time_t> m_monthStarts;
    int m_startMonth = 0;
    // The month found last and where it starts and ends: a log in date order asks for the
    // same month record after record.
    std::time_t m_lastStart = 1, m_lastEnd = 0;
    int m_lastMonth = 0;
};

// The month index (year * 12 + month - 1) and back, and the moment's local month.
inline int MonthIndex(int year, int month) { return year * 12 + month - 1; }
inline int YearOfMonth(int index) { return index / 12; }
inline int MonthOfMonth(int index) { return index % 12 + 1; }

// Reads the vehicle's log (without creating it) and computes its series. False, with the
// reason in error, when the log cannot be opened or read; a missing log is an empty one.
bool ComputeChartSeries(std::u16string_view label, ChartUnits units, ChartSeries& series,
                        platform::FileError* error = nullptr);
