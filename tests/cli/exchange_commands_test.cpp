// motrix-cli export, report and import on a device of the test's own: the same files as
// the History commands, the import's rules and the rewrite and database that follow it.
#include <gtest/gtest.h>

#include <filesystem>

#include "history/exchange_test_support.h"
#include "run_command.h"
#include "vehicles/database.h"
#include "vehicles/settings.h"

namespace {

using cli_testing::RunCommand;
using exchange_test::kLabelUtf8;
namespace fs = std::filesystem;

class ExchangeCommands : public exchange_test::ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        COdometerDocument document;
        auto acme = std::make_unique<COdometerItem>();
        acme->Year = 2004;
        acme->Make = u"Acme";
        acme->Plate = u"ABC123";
        acme->Odometer = 12345.6;
        acme->AverageEconomy = 22.2222;
        document.AddVehicle(std::move(acme));
        ASSERT_TRUE(SaveDatabase(document));
    }
};

TEST_F(ExchangeCommands, ExportAndReportWriteTheHistoryFilesAndPrintTheirPaths) {
    WriteLog(kLabelUtf8, exchange_test::SampleLog(), {0x41, 0x00});
    const auto csv = RunCommand("export", {kLabelUtf8});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out, VehicleFile("csv").string() + "\n");
    EXPECT_EQ(testing_support::ReadBytes(VehicleFile("csv")), exchange_test::FixtureBytes("sample.csv"));
    const auto txt = RunCommand("report", {kLabelUtf8});
    ASSERT_EQ(txt.status, 0) << txt.err;
    EXPECT_EQ(txt.out, VehicleFile("txt").string() + "\n");
    EXPECT_EQ(testing_support::ReadBytes(VehicleFile("txt")), exchange_test::FixtureBytes("sample.txt"));

    fs::remove(VehicleFile("csv"));
    fs::create_directories(VehicleFile("csv"));
    const auto refused = RunCommand("export", {kLabelUtf8});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("Error 202, Export File Error!"), std::string::npos) << refused.err;
    EXPECT_EQ(RunCommand("report", {"1999 Ford - XYZ"}).status, 1);
    EXPECT_EQ(RunCommand("export", {}).status, 2);
}

TEST_F(ExchangeCommands, ImportAddsTheFileRewritesTheLogAndSavesTheFigures) {
    char pattern[] = "/tmp/motrix-desktop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path desktop = pattern;
    testing_support::WriteBytes(desktop / "trip.CSV", exchange_test::FixtureBytes("tripwell.csv"));
    testing_support::WriteBytes(desktop / "trip.Csv", exchange_test::FixtureBytes("tripwell.csv"));
    g_nFuelUnit = 1;
    ASSERT_TRUE(SaveSettings());

    const auto r = RunCommand("import", {kLabelUtf8, (desktop / "trip.CSV").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "6 records added\n2 lines skipped\n");
    EXPECT_NE(r.err.find("The first of them is line 7."), std::string::npos) << r.err;
    const std::vector<std::u16string> log = log_test::RecordsOf(VehicleFile("veh"));
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log.front().substr(11, 9), u"0001234.0");  // in odometer order, normalised
    EXPECT_EQ(log.back().substr(11, 9), u"0046800.0");
    for (const auto& record : log) EXPECT_EQ(record.back(), u'1');  // the fuel unit of the settings
    EXPECT_TRUE(fs::exists(VehicleFile("bak")));
    COdometerDocument saved;
    ASSERT_EQ(LoadDatabase(saved), LoadOutcome::Loaded);
    EXPECT_EQ(saved.Vehicles[0]->OilChangeOdometer, 46800);
    EXPECT_EQ(saved.Vehicles[0]->TransServiceOdometer, 45900.2);  // "SERVICE TRANS" stays itself

    // Refused files change nothing and fail.
    const std::vector<uint8_t> before = testing_support::ReadBytes(VehicleFile("veh"));
    const auto name = RunCommand("import", {kLabelUtf8, (desktop / "trip.Csv").string()});
    EXPECT_EQ(name.status, 1);
    EXPECT_NE(name.err.find("The selected file is not a CSV file."), std::string::npos) << name.err;
    const auto missing = RunCommand("import", {kLabelUtf8, (desktop / "none.csv").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Nothing was imported."), std::string::npos) << missing.err;
    EXPECT_EQ(testing_support::ReadBytes(VehicleFile("veh")), before);
    EXPECT_EQ(RunCommand("import", {kLabelUtf8}).status, 2);
    fs::remove_all(desktop);
}

}  // namespace
