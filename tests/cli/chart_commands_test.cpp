// motrix-cli stats and chart: the Charts screen's table as JSON in the units of the
// settings, and a chart written as an SVG file by the real program, offscreen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/cli_run.h"
#include "support/history_test.h"
#include "support/run_command.h"
#include "support/samples.h"
#include "vehicles/database.h"
#include "vehicles/settings.h"

namespace {

using cli_testing::RunCommand;
using namespace history_test;
namespace fs = std::filesystem;

// The fixture saves the sample vehicle and a log of four entries and one deleted record: fill-ups
// of 10 at odometer 1000 and 1300, an oil change costing 30, and a Fuel Pump entry of 120 whose
// quantity of 0 counts as a fill-up without fuel.
class ChartCommands : public log_test::LogTest {
protected:
    void SetUp() override {
        LogTest::SetUp();
        ASSERT_TRUE(samples::SaveVehicle(samples::Vehicle()));
        WriteLog(kLabelFile,
                 {Entry(Day2005(1, 10), 1000, u"Fuel", 10, 2.00, 0), Entry(Day2005(1, 20), 1100, u"Oil Change", 0, 30),
                  log_test::DeletedRecord(), Entry(Day2005(3, 10), 1300, u"Fuel", 10, 2.50, 0),  // 30 MPG
                  Entry(Day2005(3, 12), 1350, u"Fuel Pump", 0, 120)});                           // a fill-up of 0
    }
};

// Settings 0, 0 and 2 print as mi, MPG and L. Traced: distance is 1350 - 1000 = 350, fuel is 20
// gallons given in litres, and spent is 10 × 2.00 + 30 + 10 × 2.50 + 120. The one economy figure
// is 300 / 10 = 30 MPG, so best and worst are equal. The deleted record is not among the 4
// entries.
TEST_F(ChartCommands, StatsPrintsTheTableInTheUnitsOfTheSettings) {
    g_nDistanceUnit = 0;
    g_nEconomyUnit = 0;
    g_nFuelUnit = 2;  // litres
    ASSERT_TRUE(SaveSettings());
    const auto r = RunCommand("stats", {kLabelFile});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["units"], (nlohmann::json{{"distance", "mi"}, {"fuel", "L"}, {"economy", "MPG"}}));
    EXPECT_EQ(json["entries"], 4);
    // The window runs from 2004-04 to 2005-03, the month of the last entries, so every entry falls
    // inside it and recent equals wholeLog.
    EXPECT_EQ(json["last12Months"], (nlohmann::json{{"from", "2004-04"}, {"to", "2005-03"}}));
    const auto& whole = json["wholeLog"];
    EXPECT_DOUBLE_EQ(whole["distance"].get<double>(), 350);
    EXPECT_NEAR(whole["fuel"].get<double>(), 20 * 3.78541, 1e-9);
    EXPECT_DOUBLE_EQ(whole["spent"].get<double>(), 20 + 30 + 25 + 120);
    EXPECT_DOUBLE_EQ(whole["bestEconomy"].get<double>(), 30);
    EXPECT_DOUBLE_EQ(whole["worstEconomy"].get<double>(), 30);
    EXPECT_EQ(json["recent"], whole);  // all within the last 12 months
    // The first fill-up has none before it, and the Fuel Pump entry has no quantity; both are left
    // out of economy, and the latter is left out of price as well.
    EXPECT_EQ(json["economyNotPlotted"]["firstFillUp"], 1);
    EXPECT_EQ(json["economyNotPlotted"]["noQuantity"], 1);
    EXPECT_EQ(json["priceNotPlotted"]["noQuantity"], 1);
}

// An imperial gallon is 1.2 US gallons: 360 miles on 10 of them are 29.98 MPG, not 36.
TEST_F(ChartCommands, StatsConvertImperialGallonsForMilesPerGallon) {
    WriteLog(kLabelFile,
             {Entry(Day2005(1, 10), 1000, u"Fuel", 10, 2.00, 1), Entry(Day2005(1, 20), 1360, u"Fuel", 10, 2.00, 1)});
    g_nEconomyUnit = 0;
    g_nFuelUnit = 1;
    ASSERT_TRUE(SaveSettings());
    const auto r = RunCommand("stats", {kLabelFile});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto whole = nlohmann::json::parse(r.out)["wholeLog"];
    // Both figures are 360 over the 10 imperial gallons converted to US gallons; best and worst
    // agree because there is only one interval.
    EXPECT_NEAR(whole["bestEconomy"].get<double>(), 360 / (10 * 4.54609 / 3.78541), 1e-9);
    EXPECT_NEAR(whole["worstEconomy"].get<double>(), 29.98, 0.005);
}

TEST_F(ChartCommands, StatsOfAVehicleWithoutEntriesHasNoFigureToCompute) {
    // Without its log file the vehicle has no entries, so figures that need entries are null
    // rather than zero.
    fs::remove(LogFile(kLabelFile));
    const auto r = RunCommand("stats", {kLabelFile});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_TRUE(json["last12Months"].is_null());
    EXPECT_TRUE(json["wholeLog"]["costPer100"].is_null());
    EXPECT_TRUE(json["wholeLog"]["bestEconomy"].is_null());
    EXPECT_FALSE(fs::exists(LogFile(kLabelFile)));  // looking creates nothing
}

TEST_F(ChartCommands, RefusesAnUnknownVehicleOrChart) {
    // An unknown vehicle fails with 1; an unknown chart kind, or an SVG path given without --svg,
    // is a usage error with 2.
    EXPECT_EQ(RunCommand("stats", {"1999 Nobody - X"}).status, 1);
    const auto kind = RunCommand("chart", {kLabelFile, "mileage", "--svg", "x.svg"});
    EXPECT_EQ(kind.status, 2);
    EXPECT_NE(kind.err.find("economy, spending or price"), std::string::npos);
    EXPECT_EQ(RunCommand("chart", {kLabelFile, "economy", "x.svg"}).status, 2);
}

// The program itself, with its Qt drawing: each chart is a whole SVG file with its title.
TEST_F(ChartCommands, ChartWritesEachKindAsSvg) {
    // Each chart kind is paired with the title its SVG file must contain.
    for (const auto& [kind, title] : {std::pair{"economy", "Fuel economy"}, std::pair{"spending", "Spent per month"},
                                      std::pair{"price", "Fuel price"}}) {
        const fs::path svg = Device() / (std::string(kind) + ".svg");
        std::string err;
        const CliResult r =
            RunCli(Device(), "chart '" + kLabelFile + "' " + kind + " --svg '" + svg.string() + "'", &err);
        ASSERT_EQ(r.status, 0) << kind << ": " << err;
        // Reads the whole file so it can be searched for the SVG tags and the title.
        std::ifstream in(svg);
        std::stringstream text;
        text << in.rdbuf();
        const std::string bytes = text.str();
        EXPECT_NE(bytes.find("<svg"), std::string::npos) << kind;
        EXPECT_NE(bytes.find("</svg>"), std::string::npos) << kind;
        EXPECT_NE(bytes.find(title), std::string::npos) << kind;
        if (std::string(kind) == "economy") {
            // Only the economy chart prints the left-out fill-ups, the same two that stats counts.
            EXPECT_EQ(r.out, "2 fill-ups not plotted: 1 without a fill-up before, 1 without fuel\n");
        }
    }
}

}  // namespace
