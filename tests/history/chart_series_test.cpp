// The figures of the Charts screen from small logs: the economy of each fill-up against
// the fuel screen's own computation in every unit combination, the fill-ups left out and
// why, the money spent per month with the months between, the fuel price per unit, and
// the table over the whole log and the last 12 months.
#include <gtest/gtest.h>

#include <filesystem>

#include "history/chart_series.h"
#include "log/fuel_economy.h"
#include "support/history_test.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/settings.h"

namespace {

using namespace history_test;
using log_test::DeletedRecord;

// Noon UTC of a day (tests run with TZ=UTC).
std::time_t Noon(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    return timegm(&tm);
}

ChartSeries SeriesOf(const Strings& records, ChartUnits units = {}) {
    ChartSeriesBuilder builder(units);
    for (const auto& r : records) builder.Add(r);
    return builder.Finish();
}

// Every case the fuel scan meets, in file order: a repair before the first fill-up, a
// deleted record, fill-ups in each measure, a repair whose name starts with "Fuel" (a
// fill-up of quantity 0 whose odometer the next fill-up is measured from), an odometer
// that went back and a fill-up without fuel.
const Strings kMixedLog = {
    Entry(Day2005(1, 5), 1000, u"Oil Change", 0, 30),   Entry(Day2005(1, 10), 1200, u"Fuel", 10, 2.0, 0),
    Entry(Day2005(1, 20), 1500, u"Fuel", 12.5, 2.1, 0), DeletedRecord(),
    Entry(Day2005(2, 1), 1800, u"Fuel", 40, 0.5, 2),    Entry(Day2005(2, 3), 1850, u"Fuel Pump", 0, 120),
    Entry(Day2005(2, 10), 2100, u"Fuel", 8.75, 2.2, 1), Entry(Day2005(2, 15), 2050, u"Fuel", 10, 2.2, 0),
    Entry(Day2005(2, 20), 2400, u"Fuel", 0, 2.2, 0),    Entry(Day2005(3, 1), 2700, u"Fuel", 12.5, 2.3, 0),
};

class ChartSeriesTest : public log_test::LogTest {};

// For each fill-up the fuel screen would compute against the log before it, the chart
// shows the same economy and the same average, in every economy and distance unit, the
// measures mixed; where the screen says "Odometer?" or "Fuel?" the chart has no point.
TEST_F(ChartSeriesTest, EconomyIsTheFuelScreensFigureInEveryUnitCombination) {
    g_strCurrentVehicle = kLabel;
    for (int economy = 0; economy <= 3; ++economy) {
        for (int distance = 0; distance <= 1; ++distance) {
            SCOPED_TRACE(testing::Message() << "economy unit " << economy << ", distance unit " << distance);
            g_nEconomyUnit = economy;
            g_nDistanceUnit = distance;
            const ChartSeries series = SeriesOf(kMixedLog, {distance, economy, 0});
            size_t plotted = 0;
            for (size_t k = 0; k < kMixedLog.size(); ++k) {
                const StoredLogRecord r = ParseLogRecord(kMixedLog[k]);
                if (!r.IsLive() || !r.EntryType().starts_with(u"Fuel")) continue;
                WriteLog(kLabelFile, Strings(kMixedLog.begin(), kMixedLog.begin() + static_cast<long>(k)));
                ASSERT_TRUE(ScanFuelHistory());
                const bool averaged = g_dTotalDistance > 0 && g_dTotalFuel > 0;
                g_strAverageEconomy = u"None";
                const auto shown = ComputeEconomy(r.odometer, static_cast<float>(r.qty), r.measure);
                const auto point = std::find_if(series.economy.begin(), series.economy.end(),
                                                [&](const EconomyPoint& p) { return p.date == r.seconds; });
                if (!shown || *shown == u"Odometer?" || *shown == u"Fuel?") {
                    EXPECT_EQ(point, series.economy.end()) << "record " << k;
                    continue;
                }
                ++plotted;
                ASSERT_NE(point, series.economy.end()) << "record " << k;
                EXPECT_EQ(EconomyText(point->economy, economy), *shown) << "record " << k;
                if (averaged) {
                    ASSERT_TRUE(point->average.has_value()) << "record " << k;
                    EXPECT_EQ(EconomyText(*point->average, economy), g_strAverageEconomy) << "record " << k;
                }
            }
            EXPECT_EQ(series.economy.size(), plotted);
            EXPECT_EQ(plotted, 4u);
        }
    }
}

// A log that mixes measures: the average converts each quantity into the measure of the
// fill-up it stands at, litres and both kinds of gallon alike.
TEST(ChartSeries, TheRunningAverageConvertsMixedMeasures) {
    const ChartSeries s = SeriesOf({Entry(Day2005(1, 1), 1000, u"Fuel", 10, 2, 0),
                                    Entry(Day2005(1, 2), 1300, u"Fuel", 10, 2, 0),                // 30 MPG
                                    Entry(Day2005(1, 3), 1600, u"Fuel", 10 * 3.78541, 0.5, 2)});  // 30 MPG in litres
    ASSERT_EQ(s.economy.size(), 2u);
    EXPECT_NEAR(s.economy[1].economy, 30, 0.01);  // the quantity is stored with two decimals
    EXPECT_NEAR(*s.economy[1].average, 30, 0.01);
    // 360 miles on 10 imperial gallons are 360 on 12.0095 US gallons.
    const ChartSeries imperial = SeriesOf(
        {Entry(Day2005(1, 1), 1000, u"Fuel", 10, 2, 1), Entry(Day2005(1, 2), 1360, u"Fuel", 10, 2, 1)}, {0, 0, 0});
    ASSERT_EQ(imperial.economy.size(), 1u);
    EXPECT_EQ(EconomyText(imperial.economy[0].economy, 0), u"29.98 MPG");
}

TEST(ChartSeries, FillUpsLeftOutAreCountedByTheirReason) {
    struct Case {
        const char* name;
        int economyUnit;
        Strings log;
        SkippedEconomy skipped;
        size_t points;
    };
    const Case cases[] = {
        {"an empty log", 0, {}, {}, 0},
        {"only deleted records", 0, {DeletedRecord(), DeletedRecord()}, {}, 0},
        {"a partial history: repairs and one fill-up",
         0,
         {Entry(Day2005(1, 1), 900, u"Oil Change", 0, 30), Entry(Day2005(1, 2), 1000, u"Fuel", 10)},
         {1, 0, 0, 0},
         0},
        {"the mixed log", 0, kMixedLog, {1, 2, 1, 0}, 4},
        {"a fill-up at the same odometer",
         0,
         {Entry(Day2005(1, 1), 1000, u"Fuel", 10), Entry(Day2005(1, 2), 1000, u"Fuel", 10)},
         {1, 0, 1, 0},
         0},
        {"a fill-up at odometer 0 starts the measuring afresh",
         0,
         {Entry(Day2005(1, 1), 1000, u"Fuel", 10), Entry(Day2005(1, 2), 0, u"Fuel", 10),
          Entry(Day2005(1, 3), 1300, u"Fuel", 10)},
         {2, 0, 1, 0},
         0},
        {"a deleted fill-up between two",
         0,
         {Entry(Day2005(1, 1), 1000, u"Fuel", 10), DeletedRecord(), Entry(Day2005(1, 3), 1300, u"Fuel", 10)},
         {1, 0, 0, 0},
         1},
        {"an unknown measure in L/100km",
         2,
         {Entry(Day2005(1, 1), 1000, u"Fuel", 10, 2, 0), Entry(Day2005(1, 2), 1300, u"Fuel", 10, 2, 5)},
         {1, 0, 0, 1},
         0},
        {"no measure counts as gallons in MPG",
         0,
         {Entry(Day2005(1, 1), 1000, u"Fuel", 10, 2, 0), Entry(Day2005(1, 2), 1300, u"Fuel", 10, 2, -1)},
         {1, 0, 0, 0},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartSeries s = SeriesOf(c.log, {0, c.economyUnit, 0});
        EXPECT_EQ(s.economySkipped.firstFillUp, c.skipped.firstFillUp);
        EXPECT_EQ(s.economySkipped.noQuantity, c.skipped.noQuantity);
        EXPECT_EQ(s.economySkipped.odometerBack, c.skipped.odometerBack);
        EXPECT_EQ(s.economySkipped.noFormula, c.skipped.noFormula);
        EXPECT_EQ(s.economy.size(), c.points);
        for (const EconomyPoint& p : s.economy) EXPECT_GT(p.economy, 0);  // never a 0 for a figure not computed
    }
}

TEST(ChartSeries, SpendingIsPerMonthWithEveryMonthBetweenAndTheFuelRepairAsOther) {
    const std::time_t december2004 = Noon(2004, 12, 20);
    const ChartSeries s = SeriesOf({
        Entry(Day2005(1, 10), 1000, u"Fuel", 10, 2.0),                      // fuel 20
        Entry(Day2005(1, 20), 1100, u"Oil Change", 0, 30),                  // other 30
        DeletedRecord(), Entry(Day2005(3, 3), 1200, u"Fuel Pump", 0, 120),  // no quantity: its price, as other
        Entry(Day2005(3, 10), 1300, u"Fuel", 12.5, 2.0),                    // fuel 25
        Entry(december2004, 900, u"Parking", 0, 5),                         // earlier date, later in the file
    });
    ASSERT_EQ(s.months.size(), 4u);
    const MonthSpending expected[] = {{2004, 12, 0, 5}, {2005, 1, 20, 30}, {2005, 2, 0, 0}, {2005, 3, 25, 120}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.months[i].year, expected[i].year) << i;
        EXPECT_EQ(s.months[i].month, expected[i].month) << i;
        EXPECT_DOUBLE_EQ(s.months[i].fuel, expected[i].fuel) << i;
        EXPECT_DOUBLE_EQ(s.months[i].other, expected[i].other) << i;
    }
    EXPECT_EQ(s.entries, 5);
}

TEST(ChartSeries, PricesArePerUnitOfTheFuelUnitAndTheUnpricedAreCounted) {
    const Strings log = {
        Entry(Day2005(1, 1), 1000, u"Fuel", 40, 0.80, 2),  // litres
        Entry(Day2005(1, 2), 1300, u"Fuel", 10, 2.00, 0),  // US gallons
        Entry(Day2005(1, 3), 1600, u"Fuel", 10, 2.50, 1),  // imperial gallons
        Entry(Day2005(1, 4), 1700, u"Fuel Pump", 0, 150),  // no quantity
        Entry(Day2005(1, 5), 1900, u"Fuel", 10, 0, 0),     // no price
        Entry(Day2005(1, 6), 2200, u"Fuel", 10, 2.10, 5),  // "Unknown" measure
    };
    struct Case {
        int fuelUnit;
        double expected[3];
    };
    const Case cases[] = {
        {0, {0.80 * 3.78541, 2.00, 2.50 / 4.54609 * 3.78541}},
        {1, {0.80 * 4.54609, 2.00 / 3.78541 * 4.54609, 2.50}},
        {2, {0.80, 2.00 / 3.78541, 2.50 / 4.54609}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fuelUnit);
        const ChartSeries s = SeriesOf(log, {0, 0, c.fuelUnit});
        ASSERT_EQ(s.prices.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(s.prices[i].price, c.expected[i], 1e-9) << i;
            EXPECT_EQ(s.prices[i].date, Day2005(1, static_cast<int>(i) + 1)) << i;
        }
        EXPECT_EQ(s.pricesSkipped.noQuantity, 1);
        EXPECT_EQ(s.pricesSkipped.noPrice, 1);
        EXPECT_EQ(s.pricesSkipped.unknownMeasure, 1);
    }
}

// A log in no order (an import appended, never rewritten): the points come in date order,
// the same figures as the log in order, and fill-ups of one moment in file order.
TEST(ChartSeries, PointsOfALogInNoOrderComeInDateOrder) {
    Strings log;
    for (int i = 0; i < 40; ++i) {
        const int k = (i * 17) % 40;  // a permutation of the days
        log.push_back(Entry(Noon(2005, 1, 1) + k * 86400 * 3, 1000 + 300 * k, u"Fuel", 10, 2 + k / 100.0));
    }
    log.push_back(Entry(Noon(2005, 1, 1) + 7 * 86400 * 3, 1000 + 300 * 7, u"Fuel", 10, 9.99));  // same moment as k = 7
    const ChartSeries s = SeriesOf(log);
    ASSERT_EQ(s.prices.size(), 41u);
    for (size_t i = 1; i < s.prices.size(); ++i) EXPECT_LE(s.prices[i - 1].date, s.prices[i].date) << i;
    EXPECT_DOUBLE_EQ(s.prices[7].price, 2.07);
    EXPECT_DOUBLE_EQ(s.prices[8].price, 9.99);
    for (size_t i = 1; i < s.economy.size(); ++i) EXPECT_LE(s.economy[i - 1].date, s.economy[i].date) << i;
    EXPECT_EQ(s.economy.size() + static_cast<size_t>(s.economySkipped.Total()), 41u);

    // A hundred fill-ups within one day, the latest first.
    Strings oneDay;
    for (int i = 0; i < 100; ++i) oneDay.push_back(Entry(Noon(2005, 1, 1) + 300 * (99 - i), 1000 + i, u"Fuel", 10, 2));
    const ChartSeries d = SeriesOf(oneDay);
    ASSERT_EQ(d.prices.size(), 100u);
    for (size_t i = 1; i < d.prices.size(); ++i) EXPECT_LT(d.prices[i - 1].date, d.prices[i].date) << i;
}

// Sixteen months of a log: the last 12 are July 2004 to June 2005, the months that end with
// the newest entry's, and their distance starts from the highest reading before them.
const Strings kYearAndAHalf = {
    Entry(Noon(2004, 3, 1), 10000, u"Fuel", 40, 1.00, 2),  // litres; the first fill-up
    Entry(Noon(2004, 5, 1), 10400, u"Fuel", 10, 2.00, 0),  // 40 MPG
    Entry(Noon(2004, 6, 15), 10500, u"Oil Change", 0, 30),
    Entry(Noon(2004, 8, 1), 10750, u"Fuel", 10, 2.50, 0),   // 35 MPG
    Entry(Noon(2005, 6, 10), 11400, u"Fuel", 20, 3.00, 0),  // 32.5 MPG
};

TEST(ChartSeries, FiguresOverTheWholeLogAndTheLast12Months) {
    const ChartSeries s = SeriesOf(kYearAndAHalf, {0, 0, 0});
    EXPECT_EQ(s.recentFirstMonth, MonthIndex(2004, 7));
    EXPECT_EQ(s.recentLastMonth, MonthIndex(2005, 6));
    EXPECT_EQ(s.months.size(), 16u);

    EXPECT_DOUBLE_EQ(s.whole.distance, 1400);
    EXPECT_NEAR(s.whole.fuel, 40 / 3.78541 + 40, 1e-9);
    EXPECT_DOUBLE_EQ(s.whole.spent, 175);
    EXPECT_DOUBLE_EQ(*s.whole.costPer100, 12.5);
    EXPECT_DOUBLE_EQ(*s.whole.best, 40);
    EXPECT_DOUBLE_EQ(*s.whole.worst, 32.5);

    EXPECT_DOUBLE_EQ(s.recent.distance, 900);
    EXPECT_DOUBLE_EQ(s.recent.fuel, 30);
    EXPECT_DOUBLE_EQ(s.recent.spent, 85);
    EXPECT_NEAR(*s.recent.costPer100, 85.0 / 9, 1e-12);
    EXPECT_DOUBLE_EQ(*s.recent.best, 35);
    EXPECT_DOUBLE_EQ(*s.recent.worst, 32.5);
}

TEST(ChartSeries, InLitresPer100KmTheBestEconomyIsTheLowestFigure) {
    const ChartSeries s = SeriesOf(kYearAndAHalf, {1, 2, 2});
    ASSERT_EQ(s.economy.size(), 3u);
    // The 40 MPG fill-up (400 km on 10 gallons) is the fewest litres per 100 km.
    EXPECT_DOUBLE_EQ(*s.whole.best, s.economy[0].economy);
    EXPECT_DOUBLE_EQ(*s.whole.worst, s.economy[2].economy);
    EXPECT_LT(*s.whole.best, *s.whole.worst);
    EXPECT_NEAR(s.whole.fuel, 40 + 40 * 3.78541, 1e-9);
}

TEST(ChartSeries, FiguresThatCannotBeComputedAreNone) {
    // One repair: no distance to price, no economy.
    const ChartSeries one = SeriesOf({Entry(Day2005(1, 1), 1000, u"Tune-Up", 0, 99)});
    EXPECT_DOUBLE_EQ(one.whole.spent, 99);
    EXPECT_DOUBLE_EQ(one.whole.distance, 0);
    EXPECT_FALSE(one.whole.costPer100);
    EXPECT_FALSE(one.whole.best);
    EXPECT_FALSE(one.recent.worst);
    // A log whose last 12 months hold no fill-up with an economy.
    const Strings older = {Entry(Noon(2003, 1, 1), 1000, u"Fuel", 10), Entry(Noon(2003, 2, 1), 1300, u"Fuel", 10),
                           Entry(Noon(2005, 1, 1), 5000, u"Oil Change", 0, 30)};
    const ChartSeries s = SeriesOf(older);
    EXPECT_TRUE(s.whole.best);
    EXPECT_FALSE(s.recent.best);
    EXPECT_DOUBLE_EQ(s.recent.distance, 5000 - 1300);
}

TEST_F(ChartSeriesTest, AMissingLogIsAnEmptyOneAndIsNotCreated) {
    ChartSeries s;
    platform::FileError error;
    ASSERT_TRUE(ComputeChartSeries(kLabel, {}, s, &error));
    EXPECT_TRUE(s.months.empty());
    EXPECT_FALSE(std::filesystem::exists(LogFile(kLabelFile)));
}

TEST_F(ChartSeriesTest, ReadsTheWholeRecordsOfTheLogOnDisk) {
    WriteLog(kLabelFile, kMixedLog, {0x41, 0x00});  // a torn write's last two bytes
    ChartSeries s;
    ASSERT_TRUE(ComputeChartSeries(kLabel, {}, s));
    EXPECT_EQ(s.economy.size(), 4u);
    EXPECT_EQ(s.entries, 9);
}

}  // namespace
