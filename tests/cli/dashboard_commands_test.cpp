/*
 * Runs the CLI's dashboard and due commands over databases and settings stored by the fixture, and
 * checks their JSON or text output and exit status. The three vehicles give distinct cases: the
 * Honda has oil and a named reminder due, the Ford has nothing due, and the Volvo has tune-up,
 * tires, transmission and an unnamed reminder due. StoreSettings sets the globals before
 * SaveSettings writes them, then calls ResetProgramState. Failures must print nothing on standard
 * output and raise no message box. The last test uses the built program to check that the statuses
 * reach the shell.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/program_state.h"
#include "cli/commands.h"
#include "platform/time_locale.h"
#include "support/program_test.h"
#include "support/run_command.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/database.h"
#include "vehicles/settings.h"

namespace {

using cli_testing::Outcome;
using cli_testing::RunCommand;

class DashboardCommands : public testing_support::DeviceTest {
protected:
    // A moment the given number of days before platform::Now, counting a day as 86400 of its
    // units; DaysAgo(40) is Now minus 3,456,000.
    static double DaysAgo(int days) { return static_cast<double>(platform::Now()) - days * 86400.0; }

    // Oil due by distance and a named reminder due by days.
    static std::unique_ptr<COdometerItem> Honda() {
        // Oil is due exactly at its interval, since 48000 - 45000 = 3000. The timing belt, set 40
        // days ago with a 30-day interval, is 10 days over.
        auto r = std::make_unique<COdometerItem>();
        r->Year = 2004;
        r->Make = u"HONDA";
        r->Plate = u"ABC123";
        r->Odometer = 48000;
        r->OilChangeOdometer = 45000;
        r->OilChangeDistance = 3000;
        r->CustomName[0] = u"Timing belt";
        r->CustomDays[0] = 30;
        r->CustomDate[0] = DaysAgo(40);
        r->CurrentEconomy = 7.8;
        r->AverageEconomy = 8.25;
        return r;
    }

    // Nothing set, nothing due.
    static std::unique_ptr<COdometerItem> Ford() {
        auto r = std::make_unique<COdometerItem>();
        r->Year = 1999;
        r->Make = u"FORD";
        r->Plate = u"XYZ9";
        r->Odometer = 45123.4;
        return r;
    }

    // Tune-up and tires due by distance, transmission by days.
    static std::unique_ptr<COdometerItem> Volvo() {
        // Tune-up reaches its 30000 at 120000 - 90000; tires have 20000 driven against 7500;
        // transmission has 400 days against 365; the unnamed reminder has 10 days against 10.
        auto r = std::make_unique<COdometerItem>();
        r->Year = 2011;
        r->Make = u"VOLVO";
        r->Plate = u"V70";
        r->Odometer = 120000;
        r->TuneUpOdometer = 90000;
        r->TuneUpDistance = 30000;
        r->TireRotateOdometer = 100000;
        r->TireRotateDistance = 7500;
        r->TransServiceDays = 365;
        r->TransServiceDate = DaysAgo(400);
        r->CustomDays[3] = 10;  // unnamed and due: lights the reminder light without a name
        r->CustomDate[3] = DaysAgo(10);
        return r;
    }

    // Vehicles are added in the order given, which becomes their position: StoreThree puts the
    // Honda at 0, the Ford at 1 and the Volvo at 2. An ASSERT failure here returns only from this
    // helper.
    void Store(std::vector<std::unique_ptr<COdometerItem>> vehicles) {
        COdometerDocument document;
        for (auto& v : vehicles) document.AddVehicle(std::move(v));
        ASSERT_TRUE(SaveDatabase(document));
    }

    void StoreSettings(int position, int economyUnit) {
        g_nCurrentVehicle = position;
        g_nEconomyUnit = economyUnit;
        ASSERT_TRUE(SaveSettings());
        ResetProgramState();
    }

    void StoreThree() {
        std::vector<std::unique_ptr<COdometerItem>> v;
        v.push_back(Honda());
        v.push_back(Ford());
        v.push_back(Volvo());
        Store(std::move(v));
    }
};

// The argument 0 overrides the stored position 2, so the Honda is shown; economy unit 2 formats
// economy in L/100km.
TEST_F(DashboardCommands, PrintsTheFiguresOfTheVehicleAtAPosition) {
    StoreThree();
    StoreSettings(2, 2);
    const Outcome r = RunCommand("dashboard", {"0"});
    ASSERT_EQ(r.status, cli::kOk) << r.err;
    const nlohmann::json expected = {
        {"label", "2004 HONDA - ABC123"},
        {"digits", {140, 140, 140, 148, 144, 140, 140, 173}},
        {"lights", {{"reminder", true}, {"oil", true}, {"engine", false}, {"tires", false}, {"transmission", false}}},
        {"current", "7.80  L/100km"},
        {"average", "8.25  L/100km"},
        {"oil", "     0 [000]"},
        {"tuneup", "-48000"},
        {"tires", "-48000"},
        {"transmission", "-48000 [000]"},
        {"reminders", "Timing belt     \t-48000.0 [000]\r\n"},
    };
    EXPECT_EQ(nlohmann::json::parse(r.out), expected);
}

TEST_F(DashboardCommands, WithoutAPositionTakesTheStoredOneAsTheDashboardDoesAtStart) {
    StoreThree();
    struct Case {
        int stored;
        const char* label;
    };
    // Positions 1 and 2 are taken as stored; 3 is one past the end, and 5 and -2 are out of range,
    // so all three start at the first vehicle, the Honda.
    const Case cases[] = {{1, "1999 FORD - XYZ9"},
                          {2, "2011 VOLVO - V70"},
                          {3, "2004 HONDA - ABC123"},
                          {5, "2004 HONDA - ABC123"},
                          {-2, "2004 HONDA - ABC123"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreSettings(c.stored, 0);
        const Outcome r = RunCommand("dashboard", {});
        ASSERT_EQ(r.status, cli::kOk) << r.err;
        const nlohmann::json json = nlohmann::json::parse(r.out);
        EXPECT_EQ(json["label"], c.label);
        // Economy unit 0 prints MPG.
        EXPECT_TRUE(json["current"].get<std::string>().ends_with("  MPG"));
    }
}

TEST_F(DashboardCommands, DashboardRefusesWhatItCannotShow) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* err;
    };
    // Only a well-formed position past the end is a failure with a message; any argument list that
    // is not one non-negative position within range is a usage error.
    const Case cases[] = {
        {"beyond the list", {"3"}, cli::kFailure, "no vehicle at position 3"},
        {"not a number", {"first"}, cli::kUsageError, ""},
        {"negative", {"-1"}, cli::kUsageError, ""},
        {"too large for a position", {"99999999999"}, cli::kUsageError, ""},
        {"two positions", {"0", "1"}, cli::kUsageError, ""},
    };
    StoreThree();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = RunCommand("dashboard", c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

// Vehicles are listed in stored order, and within each vehicle the reminder comes before oil,
// tune-up, tires and transmission. The Ford adds nothing, the Volvo's reminder has no name, and
// the status is 3 when anything is due.
TEST_F(DashboardCommands, DueListsEveryLitLightAndExitsWithThree) {
    StoreThree();
    const Outcome r = RunCommand("due", {});
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(r.out,
              "2004 HONDA - ABC123: reminder (Timing belt)\n"
              "2004 HONDA - ABC123: oil change\n"
              "2011 VOLVO - V70: reminder\n"
              "2011 VOLVO - V70: tune-up\n"
              "2011 VOLVO - V70: tire rotation\n"
              "2011 VOLVO - V70: transmission service\n");
}

TEST_F(DashboardCommands, DueIsQuietAndZeroWhenNothingIsDue) {
    std::vector<std::unique_ptr<COdometerItem>> v;
    v.push_back(Ford());
    Store(std::move(v));
    const Outcome r = RunCommand("due", {});
    EXPECT_EQ(r.status, cli::kOk);
    EXPECT_EQ(r.out, "");

    // An empty database is not an error for due, unlike dashboard, which reports that it holds no
    // vehicle.
    Store({});
    EXPECT_EQ(RunCommand("due", {}).status, cli::kOk);
    EXPECT_EQ(RunCommand("due", {"extra"}).status, cli::kUsageError);
}

TEST_F(DashboardCommands, EmptyMissingOrDamagedDatabasesFailWithoutAMessageBox) {
    Store({});
    Outcome r = RunCommand("dashboard", {});
    EXPECT_EQ(r.status, cli::kFailure);
    EXPECT_NE(r.err.find("holds no vehicle"), std::string::npos) << r.err;

    // Three bytes that the commands must report as damaged.
    testing_support::WriteBytes(DeviceFile("My Documents/Motrix.dat"), {0x03, 0x00, 0xFF});
    for (const char* command : {"dashboard", "due"}) {
        SCOPED_TRACE(command);
        r = RunCommand(command, {});
        EXPECT_EQ(r.status, cli::kFailure);
        EXPECT_NE(r.err.find("is damaged"), std::string::npos) << r.err;
    }
    // The damaged file is only read: nothing is written beside it or over it.
    EXPECT_EQ(testing_support::ReadBytes(DeviceFile("My Documents/Motrix.dat")),
              (std::vector<uint8_t>{0x03, 0x00, 0xFF}));
    EXPECT_FALSE(std::filesystem::exists(DeviceFile("My Documents/Motrix.dat.damaged")));

    std::filesystem::remove(DeviceFile("My Documents/Motrix.dat"));
    for (const char* command : {"dashboard", "due"}) {
        SCOPED_TRACE(command);
        r = RunCommand(command, {});
        EXPECT_EQ(r.status, cli::kFailure);
        EXPECT_NE(r.err.find("cannot read"), std::string::npos) << r.err;
    }
    // messages, from the fixture, stays empty: no failure raised a message box.
    EXPECT_TRUE(messages.empty());
}

TEST_F(DashboardCommands, TheProgramPassesTheExitStatusOn) {
    StoreThree();
    // The device path is single-quoted for the shell that std::system runs.
    const std::string base = std::string(MOTRIX_CLI) + " --device '" + Device().string() + "' ";
    // std::system returns a wait status, so WIFEXITED and WEXITSTATUS recover the exit code: 3 for
    // due, 0 for dashboard 1, and 1 for position 9, which is past the three vehicles.
    int status = std::system((base + "due >/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    status = std::system((base + "dashboard 1 >/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    status = std::system((base + "dashboard 9 2>/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
