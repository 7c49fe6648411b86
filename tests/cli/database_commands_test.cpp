#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "support/program_test.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/database.h"
#include "vehicles/settings.h"

using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

const std::filesystem::path kFixture = std::filesystem::path(MOTRIX_FIXTURES) / "three_vehicles.dat";

class DatabaseCommands : public testing_support::DeviceTest {
protected:
    std::filesystem::path Database() const { return DeviceFile("My Documents/Motrix.dat"); }
    void WriteText(const std::filesystem::path& path, const std::string& text) {
        WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
    }
};

TEST_F(DatabaseCommands, JsonRoundTripReproducesTheDatabaseByteForByte) {
    std::filesystem::copy_file(kFixture, Database());
    const CliResult json = RunCli(Device(), "db-to-json");
    ASSERT_EQ(json.status, 0);
    const auto parsed = nlohmann::json::parse(json.out);
    ASSERT_EQ(parsed["Vehicles"].size(), 3u);
    const auto& honda = parsed["Vehicles"][0];
    EXPECT_EQ(honda.size(), 60u);
    EXPECT_EQ(honda["Make"], "Honda");
    EXPECT_EQ(honda["Year"], 2004.0);
    EXPECT_EQ(honda["CustomName3"], "Air Filter");
    EXPECT_EQ(honda["CustomSpare5"], -2147483648LL);
    EXPECT_TRUE(honda["CustomSpare5"].is_number_integer());
    EXPECT_EQ(honda["SpareValue3"], -1.0);
    EXPECT_EQ(parsed["Vehicles"][1]["Odometer"], 9999999.9);
    EXPECT_EQ(parsed["AddedRepairTypes"][1], "Detailing \u00e9");

    WriteText(Device() / "db.json", json.out);
    const auto copy = Device() / "copy.dat";
    ASSERT_EQ(RunCli(Device(), "json-to-db '" + (Device() / "db.json").string() + "' '" + copy.string() + "'").status, 0);
    EXPECT_EQ(ReadBytes(copy), ReadBytes(kFixture));
}

TEST_F(DatabaseCommands, MissingFieldsTakeTheInitialValues) {
    WriteText(Device() / "in.json", R"({"Vehicles": [{"Year": 2004, "Make": "Honda", "Plate": "ABC123"}]})");
    ASSERT_EQ(RunCli(Device(), "json-to-db '" + (Device() / "in.json").string() + "'").status, 0);
    const CliResult labels = RunCli(Device(), "vehicles");
    EXPECT_EQ(labels.status, 0);
    EXPECT_EQ(labels.out, "2004 Honda - ABC123\n");
    const auto back = nlohmann::json::parse(RunCli(Device(), "db-to-json").out);
    EXPECT_EQ(back["Vehicles"][0]["SpareValue3"], -1.0);
    EXPECT_EQ(back["AddedRepairTypes"].size(), 0u);
}

TEST_F(DatabaseCommands, BadInputWritesNothing) {
    std::filesystem::copy_file(kFixture, Database());
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "{\"Vehicles\": ["},
        {"wrong type", R"({"Vehicles": [{"Year": "2004"}]})"},
        {"int out of range", R"({"Vehicles": [{"OilChangeDays": 3000000000}]})"},
        {"fraction for an int", R"({"Vehicles": [{"OilChangeDays": 1.5}]})"},
        {"unknown field", R"({"Vehicles": [{"Yaer": 2004}]})"},
        {"types not strings", R"({"AddedRepairTypes": [1]})"},
    };
    for (const auto& [what, text] : cases) {
        WriteText(Device() / "bad.json", text);
        std::string err;
        EXPECT_EQ(RunCli(Device(), "json-to-db '" + (Device() / "bad.json").string() + "'", &err).status, 1) << what;
        EXPECT_FALSE(err.empty()) << what;
        EXPECT_EQ(ReadBytes(Database()), ReadBytes(kFixture)) << what;
    }
    std::vector<uint8_t> damaged = ReadBytes(kFixture);
    damaged.resize(100);
    WriteBytes(Database(), damaged);
    std::string err;
    EXPECT_EQ(RunCli(Device(), "db-to-json", &err).status, 1);
    EXPECT_NE(err.find("damaged"), std::string::npos);
    EXPECT_EQ(RunCli(Device(), "vehicles").status, 1);
    EXPECT_EQ(ReadBytes(Database()), damaged);
}

TEST_F(DatabaseCommands, UsageErrorsExitWithTwo) {
    EXPECT_EQ(RunCli(Device(), "").status, 2);
    EXPECT_EQ(RunCli(Device(), "no-such-command").status, 2);
    EXPECT_EQ(RunCli(Device(), "json-to-db").status, 2);
    EXPECT_EQ(RunCli(Device(), "vehicles extra").status, 2);
}

TEST_F(DatabaseCommands, SettingsAreKeyedByTheirRegistryNames) {
    const CliResult fresh = RunCli(Device(), "settings");
    ASSERT_EQ(fresh.status, 0);
    EXPECT_EQ(nlohmann::json::parse(fresh.out),
              nlohmann::json::parse(R"({"Odometer":0,"Economy":0,"Fuel":0,"R2":0,"R3":0,"R4":0,"R5":0})"));
    g_nCurrentVehicle = 2;
    g_nLeadDays = 45;
    SaveSettings();
    const auto stored = nlohmann::json::parse(RunCli(Device(), "settings").out);
    EXPECT_EQ(stored["Odometer"], 2);
    EXPECT_EQ(stored["R5"], 45);
}

}  // namespace
