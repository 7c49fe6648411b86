/*
 * Runs the CLI's database and settings commands on a device folder. db-to-json and json-to-db must
 * round-trip the three-vehicle fixture byte for byte, missing JSON fields take initial values, and
 * settings print under their registry names. Every failure must exit 1 with a message, or 2 for a
 * usage error, and leave the database's bytes unchanged. Read-only commands must change no file of
 * the device, even when the settings file is damaged. Tests that need a file to be unreadable or
 * unwritable run the command unprivileged.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include "support/child_process.h"
#include "support/cli_run.h"
#include "support/program_test.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/database.h"
#include "vehicles/settings.h"

using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

// A database of three vehicles; tests copy it to the device and compare bytes against it
// afterwards.
const std::filesystem::path kFixture = std::filesystem::path(MOTRIX_FIXTURES) / "three_vehicles.dat";

class DatabaseCommands : public testing_support::DeviceTest {
protected:
    std::filesystem::path Database() const { return DeviceFile("My Documents/Motrix.dat"); }
    // Writes the string's bytes as they are, with no newline added.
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
    // Each vehicle has 60 fields in the JSON.
    EXPECT_EQ(honda.size(), 60u);
    EXPECT_EQ(honda["Make"], "Honda");
    EXPECT_EQ(honda["Year"], 2004.0);
    EXPECT_EQ(honda["CustomName3"], "Air Filter");
    // The lowest 32-bit int, -2147483648, must come out as a JSON integer, not as a float.
    EXPECT_EQ(honda["CustomSpare5"], -2147483648LL);
    EXPECT_TRUE(honda["CustomSpare5"].is_number_integer());
    EXPECT_EQ(honda["SpareValue3"], -1.0);
    EXPECT_EQ(parsed["Vehicles"][1]["Odometer"], 9999999.9);
    EXPECT_EQ(parsed["AddedRepairTypes"][1], "Detailing \u00e9");

    WriteText(Device() / "db.json", json.out);
    const auto copy = Device() / "copy.dat";
    // Given a second path, json-to-db writes there, and that copy must equal the fixture byte for
    // byte.
    ASSERT_EQ(RunCli(Device(), "json-to-db '" + (Device() / "db.json").string() + "' '" + copy.string() + "'").status,
              0);
    EXPECT_EQ(ReadBytes(copy), ReadBytes(kFixture));
}

TEST_F(DatabaseCommands, MissingFieldsTakeTheInitialValues) {
    // Only Year, Make and Plate are given; with one path, json-to-db writes the device's database,
    // which vehicles and db-to-json then read.
    WriteText(Device() / "in.json", R"({"Vehicles": [{"Year": 2004, "Make": "Honda", "Plate": "ABC123"}]})");
    ASSERT_EQ(RunCli(Device(), "json-to-db '" + (Device() / "in.json").string() + "'").status, 0);
    const CliResult labels = RunCli(Device(), "vehicles");
    EXPECT_EQ(labels.status, 0);
    EXPECT_EQ(labels.out, "2004 Honda - ABC123\n");
    const auto back = nlohmann::json::parse(RunCli(Device(), "db-to-json").out);
    // SpareValue3 starts at -1, and no added repair types are listed.
    EXPECT_EQ(back["Vehicles"][0]["SpareValue3"], -1.0);
    EXPECT_EQ(back["AddedRepairTypes"].size(), 0u);
}

TEST_F(DatabaseCommands, BadInputWritesNothing) {
    std::filesystem::copy_file(kFixture, Database());
    // The int limit is 2147483647: 3000000000 and 2147483648 exceed it, and 18446744073709551615
    // is the largest unsigned 64-bit value, which the parser reads as unsigned.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "{\"Vehicles\": ["},
        {"wrong type", R"({"Vehicles": [{"Year": "2004"}]})"},
        {"int out of range", R"({"Vehicles": [{"OilChangeDays": 3000000000}]})"},
        {"fraction for an int", R"({"Vehicles": [{"OilChangeDays": 1.5}]})"},
        {"unsigned beyond an int", R"({"Vehicles": [{"OilChangeDays": 18446744073709551615}]})"},
        {"unsigned just beyond an int", R"({"Vehicles": [{"OilChangeDays": 2147483648}]})"},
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
    // A database cut to 100 bytes is reported as damaged and is only read, never rewritten.
    std::vector<uint8_t> damaged = ReadBytes(kFixture);
    damaged.resize(100);
    WriteBytes(Database(), damaged);
    std::string err;
    EXPECT_EQ(RunCli(Device(), "db-to-json", &err).status, 1);
    EXPECT_NE(err.find("damaged"), std::string::npos);
    EXPECT_EQ(RunCli(Device(), "vehicles").status, 1);
    EXPECT_EQ(ReadBytes(Database()), damaged);
}

TEST_F(DatabaseCommands, EveryJsonReadFailureIsAMessageAndExitOne) {
    std::filesystem::copy_file(kFixture, Database());
    std::filesystem::create_directories(Device() / "folder.json");
    // The length 35 keeps the embedded NUL: the first document is 16 characters, so the NUL sits
    // at byte 16, followed by 18 more.
    WriteText(Device() / "nul.json", std::string("{\"Vehicles\": []}\0{\"Vehicles\": [{}]}", 35));
    // With no permissions set, only an unprivileged user is refused reading, hence
    // RunUnprivileged.
    WriteText(Device() / "private.json", "{}");
    ::chmod((Device() / "private.json").c_str(), 0);
    // folder.json is a folder and missing.json was never written; {} is replaced by the file's
    // full path.
    const std::pair<const char*, const char*> cases[] = {
        {"folder.json", "cannot read {}: Access is denied."},
        {"missing.json", "cannot read {}: The system cannot find the file specified."},
        {"private.json", "cannot read {}: Access is denied."},
        {"nul.json", "{}: a NUL byte at byte 16"},
    };
    for (const auto& [name, message] : cases) {
        const std::filesystem::path json = Device() / name;
        // Unprivileged, so that a file without permissions cannot be read.
        const std::string answer = testing_support::RunUnprivileged(Device(), [&] {
            std::string err;
            const CliResult r = RunCli(Device(), "json-to-db '" + json.string() + "'", &err);
            return std::to_string(r.status) + " " + err;
        });
        std::string expected = message;
        expected.replace(expected.find("{}"), 2, json.string());
        EXPECT_EQ(answer, "1 motrix-cli: " + expected + "\n");
        EXPECT_EQ(ReadBytes(Database()), ReadBytes(kFixture)) << name;
    }
}

TEST_F(DatabaseCommands, UsageErrorsExitWithTwo) {
    // Exit 2: no command, an unknown command, json-to-db without its file, and vehicles with an
    // argument.
    EXPECT_EQ(RunCli(Device(), "").status, 2);
    EXPECT_EQ(RunCli(Device(), "no-such-command").status, 2);
    EXPECT_EQ(RunCli(Device(), "json-to-db").status, 2);
    EXPECT_EQ(RunCli(Device(), "vehicles extra").status, 2);
}

TEST_F(DatabaseCommands, SettingsAreKeyedByTheirRegistryNames) {
    const CliResult fresh = RunCli(Device(), "settings");
    ASSERT_EQ(fresh.status, 0);
    // A device with no saved settings prints every key as 0.
    EXPECT_EQ(nlohmann::json::parse(fresh.out),
              nlohmann::json::parse(R"({"Odometer":0,"Economy":0,"Fuel":0,"R2":0,"R3":0,"R4":0,"R5":0})"));
    // g_nCurrentVehicle is printed under Odometer and g_nLeadDays under R5.
    g_nCurrentVehicle = 2;
    g_nLeadDays = 45;
    SaveSettings();
    const auto stored = nlohmann::json::parse(RunCli(Device(), "settings").out);
    EXPECT_EQ(stored["Odometer"], 2);
    EXPECT_EQ(stored["R5"], 45);
}

// Every file of the device folder with its bytes, to see that a command changed nothing.
std::map<std::string, std::vector<uint8_t>> Snapshot(const std::filesystem::path& device) {
    // Keys are paths relative to the device; folders and other non-regular entries map to empty
    // bytes, so a new folder still shows as a change.
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(device))
        files[entry.path().lexically_relative(device).string()] =
            entry.is_regular_file() ? ReadBytes(entry.path()) : std::vector<uint8_t>{};
    return files;
}

// Looking never changes the device: a damaged settings file is told, kept where it is,
// and fails only the commands that read the settings.
TEST_F(DatabaseCommands, ReadOnlyCommandsNeverWriteOrRename) {
    std::filesystem::copy_file(kFixture, Database());
    // 298 spaces written as log.veh, which the log command reads.
    const std::vector<uint8_t> oneRecord(298, 0x20);
    WriteBytes(DeviceFile("My Documents/Garvel Files/log.veh"), oneRecord);
    struct Case {
        const char* command;
        bool readsSettings;
    };
    const Case cases[] = {{"settings", true},  {"dashboard", true}, {"dashboard 0", true}, {"due", false},
                          {"vehicles", false}, {"log log", false},  {"db-to-json", false}};
    for (const bool damaged : {false, true}) {
        // The second pass writes text that is not a registry file over the current-user settings;
        // the snapshot is taken afterwards, so that file must then stay as written.
        if (damaged) WriteText(RegistryFile(platform::RegistryRoot::CurrentUser), "not a registry file\n");
        const auto before = Snapshot(Device());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.command) + (damaged ? " (damaged settings)" : ""));
            std::string err;
            const int status = RunCli(Device(), c.command, &err).status;
            // cli-stderr.txt is removed after each run so that it alone does not count as a
            // change.
            std::filesystem::remove(Device() / "cli-stderr.txt");
            // With damaged settings, only the commands that read them fail; the others exit 0, or
            // 3 from due.
            if (damaged && c.readsSettings) {
                EXPECT_EQ(status, 1) << err;
                EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
            } else {
                EXPECT_TRUE(status == 0 || status == 3) << err;  // 3: "due" found something due
            }
            EXPECT_EQ(Snapshot(Device()), before);
        }
    }
}

TEST_F(DatabaseCommands, AReadOnlyTargetFailsAndKeepsItsBytes) {
    // Mode 0444 makes the database read-only. Run unprivileged, json-to-db must fail to write it,
    // keep its bytes, and leave its permission bits, st_mode & 07777, at 0444.
    std::filesystem::copy_file(kFixture, Database());
    ::chmod(Database().c_str(), 0444);
    WriteText(Device() / "in.json", R"({"Vehicles": []})");
    const std::string answer = testing_support::RunUnprivileged(Device(), [this] {
        std::string err;
        const CliResult r = RunCli(Device(), "json-to-db '" + (Device() / "in.json").string() + "'", &err);
        return std::to_string(r.status) + " " + err;
    });
    EXPECT_EQ(answer, "1 motrix-cli: cannot write " + Database().string() + ": Access is denied.\n");
    EXPECT_EQ(ReadBytes(Database()), ReadBytes(kFixture));
    struct stat st;
    ASSERT_EQ(::stat(Database().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

}  // namespace
