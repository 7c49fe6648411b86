#include <gtest/gtest.h>

#include "app/program_state.h"
#include "log/fuel_economy.h"
#include "platform/text.h"
#include "support/log_test.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/odometer_item.h"
#include "vehicles/settings.h"

namespace {

using log_test::DeletedRecord;

class FuelEconomy : public log_test::LogTest {
protected:
    void SetUp() override {
        LogTest::SetUp();
        g_strCurrentVehicle = u"2004 Acme - ABC123";
    }

    // Economy of a fill-up at 45350 after one at 45000, in the given units.
    std::optional<std::u16string> Compute(int e, int d, int m, double odometer = 45350, float qty = 12.5f) {
        g_nEconomyUnit = e;
        g_nDistanceUnit = d;
        g_dPrevFillOdometer = 45000;
        return ComputeEconomy(odometer, qty, m);
    }

    static std::u16string Entry(double odometer, std::u16string_view type, double qty, int measure = 0) {
        CLogRecord r;
        r.Date = 1110110400;
        r.Odometer = odometer;
        r.EntryType = type;
        r.Qty = qty;
        r.Price = 2;
        r.Measure = measure;
        return FormatLogRecord(r, type == u"Fuel");
    }
};

TEST_F(FuelEconomy, EveryUnitCombination) {
    struct Case {
        int e, d, m;
        std::u16string_view text;
    };
    // 350 distance units on 12.5 fuel units.
    const Case cases[] = {
        {0, 0, 0, u"28.00 MPG"},     {0, 0, 1, u"23.31 MPG"},     {0, 0, 2, u"105.99 MPG"},
        {0, 1, 0, u"17.40 MPG"},     {0, 1, 1, u"14.49 MPG"},     {0, 1, 2, u"65.86 MPG"},
        {1, 0, 0, u"33.63 MPiG"},    {1, 0, 1, u"28.00 MPiG"},    {1, 0, 2, u"127.29 MPiG"},
        {1, 1, 0, u"20.89 MPiG"},    {1, 1, 1, u"17.40 MPiG"},    {1, 1, 2, u"79.09 MPiG"},
        {2, 0, 0, u"8.40 L/100km"},  {2, 0, 1, u"10.09 L/100km"}, {2, 0, 2, u"2.22 L/100km"},
        {2, 1, 0, u"13.52 L/100km"}, {2, 1, 1, u"16.24 L/100km"}, {2, 1, 2, u"3.57 L/100km"},
        {3, 0, 0, u"11.90 L/Km"},    {3, 0, 1, u"9.91 L/Km"},     {3, 0, 2, u"45.06 L/Km"},
        {3, 1, 0, u"7.40 L/Km"},     {3, 1, 1, u"6.16 L/Km"},     {3, 1, 2, u"28.00 L/Km"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "E " << c.e << " D " << c.d << " M " << c.m);
        const auto label = Compute(c.e, c.d, c.m);
        ASSERT_TRUE(label);
        EXPECT_EQ(platform::ToUtf8(*label), platform::ToUtf8(c.text));
        EXPECT_EQ(g_strEconomy, *label);
    }
}

TEST_F(FuelEconomy, TheWorkedExamples) {
    EXPECT_EQ(*Compute(1, 0, 2, 45350, 50), u"31.82 MPiG");
    EXPECT_EQ(*Compute(2, 1, 2, 45500, 40), u"8.00 L/100km");
    EXPECT_EQ(*Compute(3, 1, 2, 45500, 40), u"12.50 L/Km");

    // Average: 700 miles on 25 gallons before, 350 on 12.5 now.
    g_dTotalDistance = 700;
    g_dTotalFuel = 25;
    EXPECT_EQ(*Compute(0, 0, 0), u"28.00 MPG");
    EXPECT_EQ(g_strAverageEconomy, u"28.00 MPG");
    g_dTotalFuel = 35;  // 1050 on 47.5
    Compute(0, 0, 0);
    EXPECT_EQ(g_strAverageEconomy, u"22.11 MPG");
    // Quantities stored without a known measure are taken in the current one.
    Compute(2, 0, 2);
    EXPECT_EQ(g_strAverageEconomy, u"2.81 L/100km");
}

TEST_F(FuelEconomy, CodesWithoutARowComputeNothing) {
    struct Case {
        int e, d, m;
        bool computes;
    };
    const Case cases[] = {
        {0, 0, -1, true},  {1, 1, -7, true},  // every measure below 2 counts as gallons
        {0, 0, 3, false},  {1, 0, 5, false}, {2, 0, -1, false}, {3, 1, 3, false},  {4, 0, 0, false},
        {-1, 0, 0, false}, {7, 1, 2, false}, {0, 2, 0, false},  {2, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "E " << c.e << " D " << c.d << " M " << c.m);
        g_strEconomy = u"earlier";
        g_strAverageEconomy = u"earlier average";
        g_dTotalDistance = 700;
        g_dTotalFuel = 25;
        const auto label = Compute(c.e, c.d, c.m);
        ASSERT_TRUE(label);  // the label still shows the economy text, changed or not
        EXPECT_EQ(*label, g_strEconomy);
        EXPECT_EQ(g_strEconomy != u"earlier", c.computes);
        EXPECT_EQ(g_strAverageEconomy != u"earlier average", c.computes);
    }
    EXPECT_EQ(*Compute(0, 0, -1), u"28.00 MPG");
}

TEST_F(FuelEconomy, QuestionsAndNoPreviousFillUp) {
    g_strAverageEconomy = u"25.00 MPG";
    g_dTotalDistance = 700;
    g_dTotalFuel = 25;
    EXPECT_EQ(*Compute(0, 0, 0, 45000), u"Odometer?");
    EXPECT_EQ(*Compute(0, 0, 0, 44000), u"Odometer?");
    EXPECT_EQ(*Compute(0, 0, 0, 45350, 0), u"Fuel?");
    EXPECT_EQ(*Compute(0, 0, 0, 45350, -1), u"Fuel?");
    EXPECT_EQ(g_strAverageEconomy, u"25.00 MPG");  // untouched after a question

    // Without a previous fill-up nothing changes and the label keeps its text.
    g_dPrevFillOdometer = 0;
    g_strEconomy = u"from before";
    EXPECT_FALSE(ComputeEconomy(45350, 12.5f, 0));
    EXPECT_EQ(g_strEconomy, u"from before");

    // With totals of 0 (one earlier fill-up) the average keeps its text.
    g_dTotalDistance = 0;
    g_dTotalFuel = 0;
    EXPECT_EQ(*Compute(0, 0, 0), u"28.00 MPG");
    EXPECT_EQ(g_strAverageEconomy, u"25.00 MPG");
}

TEST_F(FuelEconomy, QuantityIsTheScreensSinglePrecisionValue) {
    // 0.1 in single precision is 0.100000001490116..., and the figure is computed from
    // that value widened, not from the decimal the user typed.
    g_nEconomyUnit = 0;
    g_nDistanceUnit = 0;
    g_dPrevFillOdometer = 1000;
    EXPECT_EQ(*ComputeEconomy(1000999, 0.1f, 0), u"9999989.85 MPG");
}

TEST_F(FuelEconomy, ScanTakesFillUpsInFileOrder) {
    WriteLog("2004 Acme - ABC123", {
                                       Entry(1000, u"Fuel", 10),        // marks the start only
                                       Entry(1300, u"Fuel", 12),        // +300 on 12
                                       DeletedRecord(),                 // skipped
                                       Entry(1350, u"Oil Change", 0),   // not a fill-up
                                       Entry(1200, u"Fuel", 8, 2),      // -100 on 8: file order
                                       Entry(1500, u"Fuel Filter", 0),  // starts with "Fuel": +300 on 0
                                   });
    ASSERT_TRUE(ScanFuelHistory());
    EXPECT_DOUBLE_EQ(g_dPrevFillOdometer, 1500);
    EXPECT_DOUBLE_EQ(g_dTotalDistance, 500);
    EXPECT_DOUBLE_EQ(g_dTotalFuel, 20);
}

// Each earlier quantity counts in its own measure: a log of US gallons and litres, as the
// dashboard showed it at 47.47 MPG where the truth is about 20.5.
TEST_F(FuelEconomy, TheAverageConvertsEachQuantityByItsOwnMeasure) {
    WriteLog("2004 Acme - ABC123", {
                                       Entry(1000, u"Fuel", 10),        // marks the start
                                       Entry(1300, u"Fuel", 55, 2),     // litres
                                       Entry(1600, u"Fuel", 15, 0),     // US gallons
                                       Entry(1700, u"Fuel Filter", 0),  // a fill-up of no fuel
                                       Entry(1900, u"Fuel", 12.5, 1),   // imperial gallons
                                       Entry(2000, u"Fuel", 3, 5),      // no known measure
                                   });
    ASSERT_TRUE(ScanFuelHistory());
    EXPECT_DOUBLE_EQ(g_dTotalFuel, 85.5);  // as stored
    struct Case {
        int e, m;
        std::u16string_view average;
    };
    // With 10 units of the new fill-up's measure at 2300: 1300 miles on 55 l + 15 gal +
    // 12.5 imp gal, the 3 of no known measure and the 10 taken in that measure.
    const Case cases[] = {
        {0, 0, u"22.59 MPG"},     // 14.53 + 15 + 15.01 + 3 + 10 US gallons
        {0, 2, u"27.10 MPG"},     // 55 + 56.78 + 56.83 + 3 + 10 litres, in US gallons
        {2, 2, u"8.68 L/100km"},  // the same litres on 2092.15 km
        {1, 1, u"25.95 MPiG"},    // 12.10 + 12.49 + 12.5 + 3 + 10 imperial gallons
        {0, -1, u"13.61 MPG"},    // no measure chosen: the sum as stored, as gallons
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "E " << c.e << " M " << c.m);
        g_nEconomyUnit = c.e;
        g_nDistanceUnit = 0;
        ComputeEconomy(2300, 10, c.m);
        EXPECT_EQ(platform::ToUtf8(g_strAverageEconomy), platform::ToUtf8(c.average));
    }
}

TEST_F(FuelEconomy, ScanResetsTheTotalsAndCreatesAMissingLog) {
    g_dPrevFillOdometer = 5;
    g_dTotalDistance = 6;
    g_dTotalFuel = 7;
    ASSERT_TRUE(ScanFuelHistory());
    EXPECT_EQ(g_dPrevFillOdometer, 0);
    EXPECT_EQ(g_dTotalDistance, 0);
    EXPECT_EQ(g_dTotalFuel, 0);
    EXPECT_TRUE(std::filesystem::exists(LogFile("2004 Acme - ABC123")));
}

TEST_F(FuelEconomy, ScanOfALogThatCannotBeOpenedSaysSoAndLeavesNoTotals) {
    WriteLog("2004 Acme - AB", {Entry(1000, u"Fuel", 10), Entry(1300, u"Fuel", 12)});
    g_strCurrentVehicle = u"2004 Acme - AB\\C";
    g_dPrevFillOdometer = 5;
    answers.push_back(platform::IDOK);
    EXPECT_FALSE(ScanFuelHistory());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], u"Error 600! Can not open Data file.");
    EXPECT_EQ(g_dPrevFillOdometer, 0);
    EXPECT_FALSE(ComputeEconomy(1500, 10, 0));
}

TEST_F(FuelEconomy, SaveEffectsTakeTheNumbersAtTheStartOfTheTexts) {
    COdometerItem item;
    item.CurrentEconomy = 9;
    item.AverageEconomy = 9;
    struct Case {
        std::u16string_view text;
        double number;
    };
    for (const Case& c :
         {Case{u"28.00 MPG", 28}, Case{u"8.40 L/100km", 8.4}, Case{u"Odometer?", 0}, Case{u"Fuel?", 0}, Case{u"", 0}}) {
        g_strEconomy = c.text;
        SaveCurrentEconomy(item);
        EXPECT_DOUBLE_EQ(item.CurrentEconomy, c.number) << platform::ToUtf8(c.text);
        g_strAverageEconomy = c.text;
        g_dPrevFillOdometer = 1000;
        SaveAverageEconomy(item);
        EXPECT_DOUBLE_EQ(item.AverageEconomy, c.number) << platform::ToUtf8(c.text);
    }
    // No average computed on the screen: the stored one stays.
    item.AverageEconomy = 9;
    g_strAverageEconomy = u"None";
    SaveAverageEconomy(item);
    EXPECT_EQ(item.AverageEconomy, 9);
    // No fill-up in the log after the save: the average stays.
    g_strAverageEconomy = u"30.00 MPG";
    g_dPrevFillOdometer = 0;
    SaveAverageEconomy(item);
    EXPECT_EQ(item.AverageEconomy, 9);
}

// The fuel screen's sequence for three fill-ups of one vehicle, from an empty log:
// open (scan), type (compute), Save (current economy, append, rescan, average).
TEST_F(FuelEconomy, ThreeFillUpsFromAnEmptyLog) {
    COdometerItem item;
    item.AverageEconomy = 7;  // as stored before this log began
    g_nEconomyUnit = 0;
    g_nDistanceUnit = 0;
    auto fillUp = [&](double odometer, float qty) {
        ASSERT_TRUE(ScanFuelHistory());
        ComputeEconomy(odometer, qty, 0);
        SaveCurrentEconomy(item);
        CLogRecord r;
        r.Date = 1110110400;
        r.Odometer = odometer;
        r.EntryType = u"Fuel";
        r.Qty = qty;
        ASSERT_TRUE(AppendLogRecord(g_strCurrentVehicle, FormatLogRecord(r, true)));
        ASSERT_TRUE(ScanFuelHistory());
        SaveAverageEconomy(item);
    };
    fillUp(1000, 10);  // the first marks the start; the texts still hold their start values
    EXPECT_EQ(g_strEconomy, u"");
    EXPECT_EQ(item.CurrentEconomy, 0);
    EXPECT_EQ(item.AverageEconomy, 7);  // no average computed: the stored one stays
    fillUp(1300, 12);
    EXPECT_EQ(item.CurrentEconomy, 25);
    EXPECT_EQ(item.AverageEconomy, 7);  // no totals yet before this fill-up: still none computed
    fillUp(1600, 15);
    EXPECT_EQ(item.CurrentEconomy, 20);
    EXPECT_DOUBLE_EQ(item.AverageEconomy, 22.22);  // 600 on 27
}

TEST_F(FuelEconomy, ProgramStateResetRestoresTheStartValues) {
    g_dPrevFillOdometer = 1;
    g_dTotalDistance = 2;
    g_dTotalFuel = 3;
    g_strEconomy = u"28.00 MPG";
    g_strAverageEconomy = u"27.00 MPG";
    ResetProgramState();
    EXPECT_EQ(g_dPrevFillOdometer, 0);
    EXPECT_EQ(g_dTotalDistance, 0);
    EXPECT_EQ(g_dTotalFuel, 0);
    EXPECT_EQ(g_strEconomy, u"");
    EXPECT_EQ(g_strAverageEconomy, u"None");
}

}  // namespace
