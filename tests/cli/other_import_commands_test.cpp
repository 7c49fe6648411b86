// motrix-cli import-from: a history with partial and missed fill-ups brought in from
// another program, its economy from stats by the usual rule, a re-import that adds
// nothing, a dry run that writes nothing, and the choices a file leaves open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "log/log_file.h"
#include "platform/text.h"
#include "support/history_test.h"
#include "support/run_command.h"
#include "support/samples.h"
#include "vehicles/database.h"
#include "vehicles/settings.h"

namespace {

using cli_testing::RunCommand;
using namespace history_test;
namespace fs = std::filesystem;

// A Fuelio backup in kilometres and litres. Its worked example, in L/100km:
//   10000 full (the first: no figure)
//   10300 partial 20 l (no figure: counted in the next full fill)
//   10600 full 25 l: 600 km on 45 l          = 7.5
//   11000 full 32 l: 400 km on 32 l          = 8.0
//   12000 full 35 l after missed fill-ups    (no figure)
//   12500 full 30 l: 500 km on 30 l          = 6.0
// average: the intervals with a figure, (45 + 32 + 30) l over (600 + 400 + 500) km.
constexpr char kFuelio[] =
    "\"## Vehicle\"\n"
    "\"Name\",\"DistUnit\",\"FuelUnit\",\"ImportCSVDateFormat\"\n"
    "\"Polo\",\"0\",\"0\",\"yyyy-MM-dd\"\n"
    "\"## Log\"\n"
    "\"Data\",\"Odo (km)\",\"Fuel (litres)\",\"Full\",\"Price (optional)\",\"Missed\",\"VolumePrice\"\n"
    "\"2024-01-01\",\"10000\",\"40\",\"1\",\"60\",\"0\",\"1.5\"\n"
    "\"2024-01-08\",\"10300\",\"20\",\"0\",\"30\",\"0\",\"1.5\"\n"
    "\"2024-01-15\",\"10600\",\"25\",\"1\",\"37.5\",\"0\",\"1.5\"\n"
    "\"2024-01-22\",\"11000\",\"32\",\"1\",\"48\",\"0\",\"1.5\"\n"
    "\"2024-02-05\",\"12000\",\"35\",\"1\",\"52.5\",\"1\",\"1.5\"\n"
    "\"2024-02-12\",\"12500\",\"30\",\"1\",\"45\",\"0\",\"1.5\"\n";

class ImportFromCommand : public log_test::LogTest {
protected:
    void SetUp() override {
        LogTest::SetUp();
        ASSERT_TRUE(samples::SaveVehicle(samples::Vehicle()));
        g_nDistanceUnit = 1;  // kilometres
        g_nEconomyUnit = 2;   // L/100km
        g_nFuelUnit = 2;      // litres
        ASSERT_TRUE(SaveSettings());
    }
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = Device() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    int64_t LogRecords() {
        std::vector<StoredLogRecord> records;
        ReadLogRecords(platform::FromUtf8(kLabelFile), records);
        return static_cast<int64_t>(records.size());
    }
};

TEST_F(ImportFromCommand, PartialAndMissedFillUpsGiveTheEconomyOfTheUsualRule) {
    const std::string file = Write("polo.csv", kFuelio);
    const auto dry = RunCommand("import-from", {kLabelFile, file, "--dry-run"});
    ASSERT_EQ(dry.status, 0) << dry.err;
    EXPECT_FALSE(fs::exists(DeviceFile("My Documents/Garvel Files/" + kLabelFile + ".veh")));

    const auto r = RunCommand("import-from", {kLabelFile, file});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json, nlohmann::json::parse(dry.out));
    EXPECT_EQ(json["format"], "fuelio");
    EXPECT_EQ(json["vehicle"], "Polo");
    EXPECT_EQ(json["added"], 6);
    EXPECT_EQ(json["partial"], 1);
    EXPECT_EQ(json["missed"], 1);
    EXPECT_EQ(json["duplicates"], 0);
    EXPECT_EQ(json["skipped"], nlohmann::json::array());

    const auto stats = RunCommand("stats", {kLabelFile});
    ASSERT_EQ(stats.status, 0) << stats.err;
    const auto figures = nlohmann::json::parse(stats.out);
    const double rule = (45.0 + 32.0 + 30.0) / (600.0 + 400.0 + 500.0) * 100;
    EXPECT_NEAR(figures["averageEconomy"].get<double>(), rule, 1e-9);
    EXPECT_NEAR(figures["wholeLog"]["bestEconomy"].get<double>(), 6.0, 1e-9);
    EXPECT_NEAR(figures["wholeLog"]["worstEconomy"].get<double>(), 8.0, 1e-9);
    EXPECT_EQ(figures["economyNotPlotted"]["partialFill"], 1);
    EXPECT_EQ(figures["economyNotPlotted"]["afterMissedFillUps"], 1);
    EXPECT_EQ(figures["economyNotPlotted"]["firstFillUp"], 1);

    // The same file again adds nothing.
    const auto again = RunCommand("import-from", {kLabelFile, file});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(nlohmann::json::parse(again.out)["duplicates"], 6);
    EXPECT_EQ(nlohmann::json::parse(again.out)["added"], 0);
    EXPECT_EQ(LogRecords(), 6);
}

TEST_F(ImportFromCommand, AChoiceLeftOpenIsAnErrorNamingItsOption) {
    const std::string lube = Write("fuel.csv",
                                   "Date,Odometer,FuelConsumed,Cost,IsFillToFull,MissedFuelUp\n"
                                   "01/13/2024,12345,40.5,60.75,True,False\n");
    struct Case {
        std::vector<std::string> options;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {{}, 1, "--distance"},
        {{"--distance", "km"}, 1, "--volume"},
        {{"--distance", "km", "--volume", "gallons"}, 2, ""},
        {{"--distance", "km", "--volume", "l", "--format", "nosuch"}, 2, "no format"},
        {{"--distance", "km", "--volume", "l"}, 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {kLabelFile, lube};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto r = RunCommand("import-from", args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_EQ(LogRecords(), 1);  // only the last run wrote
}

}  // namespace
