// The dashboard end to end, headless: what it shows at start, the vehicle commands, the
// chooser, and what reaches the database file and the settings store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/dashboard_painting.h"
#include "app/motrix_app.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "resources/about_dialog.h"
#include "resources/reminders_dialog.h"
#include "resources/setup_dialog.h"
#include "resources/vehicle_dialog.h"
#include "support/dashboard_test.h"

namespace {

using namespace dashboard_test;
using headless::DialogDriver;
using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using Strings = std::vector<std::u16string>;

constexpr int kDashboard = dashboard::kDialogId;
constexpr int kVehicle = vehicle::kDialogId;
const std::u16string kCannotOpen = u"ERROR 102 ! Unable to open database";

// The dashboard, with its protected command handler reachable for a command that the
// user cannot give while it is greyed.
class TestDashboard : public CMotrixDlg {
public:
    using CMotrixDlg::OnCommand;
};

void SaveNewVehicle(DialogDriver& d, std::u16string_view year, std::u16string_view make, std::u16string_view plate) {
    d.Type(vehicle::kYear, year);
    d.Type(vehicle::kMake, make);
    d.Type(vehicle::kPlate, plate);
    d.Click(IDOK);
}

class DashboardCommandsTest : public DashboardTest {};

TEST_F(DashboardCommandsTest, FirstStartOffersTheVehicleScreenAndKeepsTheSavedVehicle) {
    ui->OnDialog(kVehicle, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(vehicle::kYear), u"0");  // a new vehicle
        SaveNewVehicle(d, u"2004", u"Honda", u"abc123");
    });
    RunDashboard([](DialogDriver& d) {
        EXPECT_EQ(d.Items(dashboard::kChooser), Strings{u"2004 Honda - ABC123"});
        EXPECT_EQ(d.Selection(dashboard::kChooser), 0);
        EXPECT_EQ(d.Text(dashboard::kReminders), u"No Custom reminders set for this vehicle");
        EXPECT_EQ(d.Text(dashboard::kCurrentEconomy), u"0.00  MPG");
        EXPECT_TRUE(d.CommandEnabled(dashboard::kEditVehicle));
        d.Close();
    });
    // The first refresh found the database; the later two did not ask again.
    EXPECT_EQ(ui->Opened(), (std::vector<int>{kDashboard, kVehicle}));
    EXPECT_TRUE(ui->Messages().empty());
    const COdometerDocument saved = ReadDatabase();
    ASSERT_EQ(saved.Vehicles.size(), 1u);
    EXPECT_EQ(saved.Vehicles[0]->Make, u"Honda");
    EXPECT_EQ(g_strCurrentVehicle, u"2004 Honda - ABC123");
    EXPECT_EQ(g_pCurrentItem, nullptr);
    // The settings key did not exist: it was created at start and written at the end.
    EXPECT_EQ(StoredPosition(), 0);
}

TEST_F(DashboardCommandsTest, FirstStartCancelledThreeTimesLeavesAnEmptyDashboard) {
    ui->OnDialog(kVehicle, [](DialogDriver& d) { d.Click(IDCANCEL); });
    ui->AnswerMessages({IDOK, IDOK, IDOK});
    RunDashboard([](DialogDriver& d) {
        EXPECT_TRUE(d.Items(dashboard::kChooser).empty());
        EXPECT_EQ(d.Selection(dashboard::kChooser), -1);
        // The figures keep the texts they had before any vehicle was shown.
        EXPECT_EQ(d.Text(dashboard::kCurrentEconomy), u"25.25 MPG");
        EXPECT_EQ(d.Text(dashboard::kOilText), u"195234.6");
        EXPECT_EQ(d.Text(dashboard::kReminders), u"No Reminders set.");
        // Nothing to edit, fuel, repair or list; adding is what is left to do.
        for (int command : {dashboard::kEditVehicle, dashboard::kFuel, dashboard::kRepair, dashboard::kHistory})
            EXPECT_FALSE(d.CommandEnabled(command)) << command;
        EXPECT_TRUE(d.CommandEnabled(dashboard::kAddVehicle));
        d.Close();
    });
    EXPECT_EQ(ui->Opened(), (std::vector<int>{kDashboard, kVehicle, kVehicle, kVehicle}));
    EXPECT_EQ(ui->Messages(), (Strings{kCannotOpen, kCannotOpen, kCannotOpen}));
    EXPECT_FALSE(std::filesystem::exists(DeviceFile("My Documents/Motrix.dat")));
    EXPECT_EQ(g_nCurrentVehicle, -1);
}

TEST_F(DashboardCommandsTest, AddVehicleSelectsTheNewVehicleAndCancelAddsNothing) {
    WriteDatabase({Vehicle(1999, u"Ford", u"F1", 1000), Vehicle(2001, u"Mazda", u"M2", 2000)});
    ui->OnDialog(kVehicle, [](DialogDriver& d) { SaveNewVehicle(d, u"2010", u"Toyota", u"T3"); });
    ui->OnDialog(kVehicle, [](DialogDriver& d) {
        d.Type(vehicle::kMake, u"Saab");  // typed, never saved
        d.Click(IDCANCEL);
    });
    RunDashboard([&](DialogDriver& d) {
        EXPECT_EQ(d.Selection(dashboard::kChooser), 0);
        d.Command(dashboard::kAddVehicle);
        EXPECT_EQ(d.Items(dashboard::kChooser), (Strings{u"1999 Ford - F1", u"2001 Mazda - M2", u"2010 Toyota - T3"}));
        EXPECT_EQ(d.Selection(dashboard::kChooser), 2);
        EXPECT_EQ(g_nCurrentVehicle, 2);
        // The new vehicle's label is current, so its (empty) log is the one the screens use.
        EXPECT_EQ(g_strCurrentVehicle, u"2010 Toyota - T3");
        EXPECT_EQ(g_pCurrentItem, nullptr);

        const std::vector<uint8_t> before = DatabaseBytes();
        d.Command(dashboard::kAddVehicle);
        EXPECT_EQ(d.Items(dashboard::kChooser).size(), 3u);
        EXPECT_EQ(DatabaseBytes(), before);
        d.Close();
    });
    const COdometerDocument saved = ReadDatabase();
    ASSERT_EQ(saved.Vehicles.size(), 3u);
    EXPECT_EQ(saved.Vehicles[2]->Make, u"Toyota");
    EXPECT_EQ(StoredPosition(), 2);
}

TEST_F(DashboardCommandsTest, EditKeepsIntervalsSavedInTheReminderScreenWhenTheVehicleScreenIsCancelled) {
    WriteDatabase({Vehicle(2004, u"Honda", u"ABC123", 2500)});
    // First edit: oil every 3000 saved in the reminders screen, the vehicle screen cancelled.
    ui->OnDialog(kVehicle, [](DialogDriver& d) {
        d.Click(vehicle::kStandardReminders);
        d.Click(IDCANCEL);
    });
    ui->OnDialog(reminders::kDialogId, [](DialogDriver& d) {
        d.Type(reminders::kOilDistance, u"3000");
        d.Click(IDOK);
    });
    // Second edit: a new make and odometer, saved.
    ui->OnDialog(kVehicle, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(vehicle::kOdometer), u"2500");
        d.Type(vehicle::kMake, u"Acura");
        d.Type(vehicle::kOdometer, u"3100.5");
        d.Click(IDOK);
    });
    RunDashboard([](DialogDriver& d) {
        EXPECT_EQ(d.Text(dashboard::kOilText), u" -2500 [000]");
        d.Command(dashboard::kEditVehicle);
        EXPECT_EQ(d.Text(dashboard::kOilText), u"   500 [000]");
        EXPECT_EQ(g_idLight[size_t(Light::Oil)], 167);

        d.Command(dashboard::kEditVehicle);
        EXPECT_EQ(d.Items(dashboard::kChooser), Strings{u"2004 Acura - ABC123"});
        EXPECT_EQ(d.Text(dashboard::kOilText), u"  -101 [000]");  // -100.5: a tie, away from zero
        EXPECT_EQ(g_idLight[size_t(Light::Oil)], 153);
        EXPECT_EQ(g_idDigit, (OdometerDrums{140, 140, 141, 143, 140, 140, 140, 178}));  // 3100.5
        EXPECT_EQ(g_dLastOdometer, 3100.5);
        // The label is not read again after an edit.
        EXPECT_EQ(g_strCurrentVehicle, u"2004 Honda - ABC123");
        EXPECT_EQ(g_pCurrentItem, nullptr);
        d.Close();
    });
    const COdometerDocument saved = ReadDatabase();
    ASSERT_EQ(saved.Vehicles.size(), 1u);
    EXPECT_EQ(saved.Vehicles[0]->OilChangeDistance, 3000);
    EXPECT_EQ(saved.Vehicles[0]->Make, u"Acura");
    EXPECT_EQ(saved.Vehicles[0]->Odometer, 3100.5);
}

// A Save that changes the label takes the vehicle's files along, all of them or none.
TEST_F(DashboardCommandsTest, EditThatChangesTheLabelRenamesTheVehiclesFiles) {
    WriteDatabase({Vehicle(2004, u"Honda", u"ABC123", 2500)});
    const auto file = [&](const std::string& name) { return DeviceFile("My Documents/Garvel Files/" + name); };
    const std::vector<uint8_t> logBytes = {'l', 0, 'o', 0, 'g', 0};
    for (const char* extension : {".veh", ".bak", ".csv"})
        testing_support::WriteBytes(file(std::string("2004 Honda - ABC123") + extension), logBytes);
    // A file left under the label of the third edit.
    testing_support::WriteBytes(file("2004 Acura - XYZ9.txt"), {'x'});
    const auto typeAndSave = [&](int control, std::u16string_view text, int button = IDOK) {
        ui->OnDialog(kVehicle, [control, text = std::u16string(text), button](DialogDriver& d) {
            d.Type(control, text);
            d.Click(button);
        });
    };
    typeAndSave(vehicle::kMake, u"Acura");
    typeAndSave(vehicle::kMake, u"ACURA");  // a change of case only names the same files: no message
    typeAndSave(vehicle::kMake, u"Acura");
    typeAndSave(vehicle::kPlate, u"XYZ9");  // the .txt of the new label is in the way
    typeAndSave(vehicle::kPlate, u"Q1", IDCANCEL);
    ui->AnswerMessages({IDOK});
    std::vector<std::vector<std::string>> seen;
    RunDashboard([&](DialogDriver& d) {
        for (int edit = 0; edit < 5; ++edit) {
            d.Command(dashboard::kEditVehicle);
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(file("")))
                names.push_back(entry.path().filename().string());
            std::sort(names.begin(), names.end());
            seen.push_back(names);
        }
        d.Close();
    });
    using Names = std::vector<std::string>;
    const Names acura = {"2004 Acura - ABC123.bak", "2004 Acura - ABC123.csv", "2004 Acura - ABC123.veh",
                         "2004 Acura - XYZ9.txt"};
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], acura);
    EXPECT_EQ(seen[2], acura);
    EXPECT_EQ(seen[3], acura);  // nothing renamed, nothing overwritten
    EXPECT_EQ(seen[4], acura);  // a cancelled screen renames nothing
    EXPECT_EQ(testing_support::ReadBytes(file("2004 Acura - ABC123.veh")), logBytes);
    EXPECT_EQ(testing_support::ReadBytes(file("2004 Acura - XYZ9.txt")), std::vector<uint8_t>{'x'});
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_NE(ui->Messages()[0].find(u"2004 Acura - XYZ9.txt"), std::u16string::npos);
    EXPECT_EQ(ReadDatabase().Vehicles[0]->Plate, u"XYZ9");
}

TEST_F(DashboardCommandsTest, DeleteAsksThenRemovesTheSelectedVehicleAndKeepsThePosition) {
    WriteDatabase({Vehicle(1999, u"Ford", u"F1", 1000), Vehicle(2001, u"Mazda", u"M2", 2000),
                   Vehicle(2010, u"Toyota", u"T3", 3000)});
    StorePosition(1);
    ui->AnswerMessages({IDNO, IDYES, IDYES, IDYES});
    RunDashboard([&](DialogDriver& d) {
        const std::vector<uint8_t> before = DatabaseBytes();
        d.Command(dashboard::kDeleteVehicle);  // No
        EXPECT_EQ(DatabaseBytes(), before);
        EXPECT_EQ(d.Items(dashboard::kChooser).size(), 3u);

        d.Command(dashboard::kDeleteVehicle);  // Yes: the Mazda goes, the Toyota moves up
        EXPECT_EQ(d.Items(dashboard::kChooser), (Strings{u"1999 Ford - F1", u"2010 Toyota - T3"}));
        EXPECT_EQ(d.Selection(dashboard::kChooser), 1);
        EXPECT_EQ(g_strCurrentVehicle, u"2010 Toyota - T3");
        EXPECT_EQ(g_dLastOdometer, 3000);

        d.Command(dashboard::kDeleteVehicle);  // Yes: the last one goes, the position stays
        EXPECT_EQ(d.Items(dashboard::kChooser), Strings{u"1999 Ford - F1"});
        EXPECT_EQ(d.Selection(dashboard::kChooser), -1);
        EXPECT_EQ(g_nCurrentVehicle, 1);
        EXPECT_EQ(g_strCurrentVehicle, u"");
        EXPECT_FALSE(d.CommandEnabled(dashboard::kEditVehicle));

        // Nothing selected: the question still comes, and Yes removes nothing.
        d.Command(dashboard::kDeleteVehicle);
        EXPECT_EQ(d.Items(dashboard::kChooser), Strings{u"1999 Ford - F1"});
        d.Close();
    });
    EXPECT_EQ(ui->Messages(), (Strings{u"DELETE THIS VEHICLE?\n2001 Mazda - M2\nARE YOU SURE?",
                                       u"DELETE THIS VEHICLE?\n2001 Mazda - M2\nARE YOU SURE?",
                                       u"DELETE THIS VEHICLE?\n2010 Toyota - T3\nARE YOU SURE?",
                                       u"DELETE THIS VEHICLE?\n\nARE YOU SURE?"}));
    // Yes destroys the vehicle, so Enter answers No.
    EXPECT_EQ(ui->MessageRecords()[0].type,
              platform::MB_YESNO | platform::MB_ICONEXCLAMATION | platform::MB_DEFBUTTON2);
    const COdometerDocument saved = ReadDatabase();
    ASSERT_EQ(saved.Vehicles.size(), 1u);
    EXPECT_EQ(saved.Vehicles[0]->Make, u"Ford");
}

TEST_F(DashboardCommandsTest, AfterADeleteTheChooserShowsTheVehicleAtThePositionWhateverTheLabels) {
    // A label that begins another one, and two vehicles with one label: showing the first
    // entry that begins with the label would show (and then delete) another vehicle.
    for (const std::u16string plate : {u"ABC", u"ABC1"}) {
        SCOPED_TRACE(platform::ToUtf8(plate));
        Restart();
        WriteDatabase({Vehicle(2004, u"Honda", plate, 100), Vehicle(2000, u"Ford", u"F", 200),
                       Vehicle(2004, u"Honda", u"ABC", 300)});
        StorePosition(1);
        ui->AnswerMessages({IDYES, IDYES});
        RunDashboard([](DialogDriver& d) {
            d.Command(dashboard::kDeleteVehicle);  // the Ford
            EXPECT_EQ(d.Selection(dashboard::kChooser), 1);
            EXPECT_EQ(g_dLastOdometer, 300);
            d.Command(dashboard::kDeleteVehicle);  // the Honda at position 1
            d.Close();
        });
        const COdometerDocument saved = ReadDatabase();
        ASSERT_EQ(saved.Vehicles.size(), 1u);
        EXPECT_EQ(saved.Vehicles[0]->Odometer, 100);
        ui->ClearMessages();
    }
}

TEST_F(DashboardCommandsTest, EditWithNoVehicleAtThePositionDoesNothing) {
    WriteDatabase({Vehicle(1999, u"Ford", u"F1", 1000)});
    StorePosition(0);
    ui->AnswerMessages({IDYES});
    ui->OnDialog(kDashboard, [&](DialogDriver& d) {
        d.Command(dashboard::kDeleteVehicle);
        ASSERT_EQ(g_nCurrentVehicle, 0);
        ASSERT_TRUE(d.Items(dashboard::kChooser).empty());
        EXPECT_FALSE(d.CommandEnabled(dashboard::kEditVehicle));
        // Even if the greyed command came through, there is nothing to work on.
        const std::vector<uint8_t> before = DatabaseBytes();
        const size_t opened = ui->Opened().size();
        static_cast<TestDashboard&>(d.Dialog()).OnCommand(dashboard::kEditVehicle);
        EXPECT_EQ(ui->Opened().size(), opened);
        EXPECT_EQ(DatabaseBytes(), before);
        EXPECT_EQ(g_pCurrentItem, nullptr);
        d.Close();
    });
    TestDashboard dashboard;
    dashboard.DoModal();
    EXPECT_EQ(ui->Messages().size(), 1u);
}

TEST_F(DashboardCommandsTest, ARestartSelectsTheVehicleSelectedAtTheEnd) {
    WriteDatabase({Vehicle(1999, u"Ford", u"F1", 1000), Vehicle(2001, u"Mazda", u"M2", 2000),
                   Vehicle(2010, u"Toyota", u"T3", 3000)});
    RunDashboard([](DialogDriver& d) {
        d.Pick(dashboard::kChooser, 2);
        EXPECT_EQ(g_nCurrentVehicle, 2);
        EXPECT_EQ(g_strCurrentVehicle, u"2010 Toyota - T3");
        EXPECT_EQ(d.Text(dashboard::kTuneUpText), u" -3000");
        d.Close();
    });
    EXPECT_EQ(StoredPosition(), 2);

    Restart();
    RunDashboard([](DialogDriver& d) {
        EXPECT_EQ(d.Selection(dashboard::kChooser), 2);
        EXPECT_EQ(d.Text(dashboard::kTuneUpText), u" -3000");
        d.Close();
    });
    EXPECT_EQ(g_nCurrentVehicle, 2);
    EXPECT_EQ(g_strCurrentVehicle, u"2010 Toyota - T3");
}

TEST_F(DashboardCommandsTest, AStoredPositionBeyondTheListSelectsTheFirstVehicle) {
    WriteDatabase({Vehicle(1999, u"Ford", u"F1", 1000), Vehicle(2001, u"Mazda", u"M2", 2000),
                   Vehicle(2010, u"Toyota", u"T3", 3000)});
    StorePosition(5);
    RunDashboard([](DialogDriver& d) {
        EXPECT_EQ(d.Selection(dashboard::kChooser), 0);
        EXPECT_EQ(d.Text(dashboard::kTuneUpText), u" -1000");
        d.Close();
    });
    EXPECT_EQ(g_nCurrentVehicle, 0);
    EXPECT_EQ(g_strCurrentVehicle, u"1999 Ford - F1");
    EXPECT_EQ(StoredPosition(), 0);
}

// The dashboard keeps what it read while the file stands; a file changed by anyone else
// shows at the next refresh, and a command whose save failed shows what is stored.
TEST_F(DashboardCommandsTest, TheDashboardShowsWhatIsStoredWhoeverChangedIt) {
    WriteDatabase({Vehicle(1999, u"Ford", u"F1", 1000), Vehicle(2001, u"Mazda", u"M2", 2000)});
    ui->OnDialog(kVehicle, [](DialogDriver& d) {
        d.Type(vehicle::kMake, u"Lost");
        d.Click(IDOK);
    });
    ui->OnDialog(kVehicle, [](DialogDriver& d) { d.Click(IDCANCEL); });
    ui->AnswerMessages({IDOK});
    RunDashboard([this](DialogDriver& d) {
        EXPECT_EQ(d.Items(dashboard::kChooser), (Strings{u"1999 Ford - F1", u"2001 Mazda - M2"}));
        // Replaced behind the program's back: the next pick reads it.
        WriteDatabase({Vehicle(1999, u"Ford", u"F1", 1000), Vehicle(2010, u"Toyota", u"T3", 3000)});
        d.Pick(dashboard::kChooser, 1);
        EXPECT_EQ(d.Items(dashboard::kChooser), (Strings{u"1999 Ford - F1", u"2010 Toyota - T3"}));
        EXPECT_EQ(d.Text(dashboard::kTuneUpText), u" -3000");

        // An edit whose save fails: the record changed in memory, the file did not.
        platform::SetFileFaultHook([](platform::FileOperation op, const std::filesystem::path&) {
            return op == platform::FileOperation::Rename ? platform::FileError{platform::FileErrorCode::DiskFull}
                                                         : platform::FileError{};
        });
        d.Command(dashboard::kEditVehicle);
        platform::SetFileFaultHook({});
        EXPECT_EQ(d.Items(dashboard::kChooser), (Strings{u"1999 Ford - F1", u"2010 Toyota - T3"}));
        // The next save writes the stored record, not the one the failed save left behind.
        d.Command(dashboard::kEditVehicle);
        EXPECT_EQ(d.Items(dashboard::kChooser), (Strings{u"1999 Ford - F1", u"2010 Toyota - T3"}));
        d.Close();
    });
    EXPECT_EQ(ui->Messages(), Strings{u"Error 100! Unable to open database. Contact Tripwell Support."});
    EXPECT_EQ(ReadDatabase().Vehicles[1]->Make, u"Toyota");
}

TEST_F(DashboardCommandsTest, ShowsTheFiguresAndPaintsTheLitOilLight) {
    COdometerItem v = Vehicle(2004, u"Honda", u"ABC123", 48000);
    v.OilChangeOdometer = 45000;
    v.OilChangeDistance = 3000;
    v.OilChangeDays = 90;
    v.OilChangeDate = kStart - 10 * 86400;
    v.TransServiceDays = 120;
    v.CurrentEconomy = 25.5;
    v.AverageEconomy = 24.1;
    v.CustomName[1] = u"Wipers";
    v.CustomDistance[1] = 5000;
    v.CustomOdometer[1] = 44000;
    WriteDatabase({v});
    RunDashboard([](DialogDriver& d) {
        EXPECT_EQ(d.Text(dashboard::kCurrentEconomy), u"25.50  MPG");
        EXPECT_EQ(d.Text(dashboard::kAverageEconomy), u"24.10  MPG");
        EXPECT_EQ(d.Text(dashboard::kOilText), u"     0 [080]");
        EXPECT_EQ(d.Text(dashboard::kTransmissionText), u"-48000 [120]");
        // The name padded to 14, two blanks and a tab.
        EXPECT_EQ(d.Text(dashboard::kReminders), u"Wipers" + std::u16string(10, u' ') + u"\t1000.0 [000]\r\n");
        d.Close();
    });
    // What was on the screen when it closed: the ground, then the sixteen pictures.
    const std::vector<headless::DrawCall> painted = ui->LastPainting(kDashboard);
    EXPECT_EQ(headless::BitmapsOf(painted),
              (std::vector<int>{129, 130, 140, 140, 140, 148, 144, 140, 140, 173, 166, 165, 153, 170, 154, 214}));
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.front().kind, headless::DrawCall::Kind::Fill);
}

TEST_F(DashboardCommandsTest, SetupShowsTheNewDistanceUnitAtOnceAndTheEconomyUnitAtTheNextRefresh) {
    WriteDatabase({Vehicle(1999, u"Ford", u"F1", 1000), Vehicle(2001, u"Mazda", u"M2", 2000)});
    ui->OnDialog(setup::kDialogId, [](DialogDriver& d) {
        d.Check(setup::kKilometers);
        d.Check(setup::kLitresPer100Km);
        d.Click(IDOK);
    });
    RunDashboard([](DialogDriver& d) {
        EXPECT_EQ(headless::BitmapsOf(d.Paint()).back(), 214);
        d.Command(dashboard::kOptions);
        EXPECT_EQ(headless::BitmapsOf(d.Paint()).back(), 213);
        EXPECT_EQ(d.Text(dashboard::kCurrentEconomy), u"0.00  MPG");  // no refresh yet
        d.Pick(dashboard::kChooser, 1);
        EXPECT_EQ(d.Text(dashboard::kCurrentEconomy), u"0.00  L/100km");
        d.Close();
    });
    Restart();
    EXPECT_TRUE(LoadSettings());
    EXPECT_EQ(g_nDistanceUnit, 1);
    EXPECT_EQ(g_nEconomyUnit, 2);
}

TEST_F(DashboardCommandsTest, AboutOpensItsBoxAndChangesNothing) {
    WriteDatabase({Vehicle(1999, u"Ford", u"F1", 1000)});
    ui->OnDialog(about::kDialogId, [](DialogDriver& d) { d.Click(IDCANCEL); });
    RunDashboard([&](DialogDriver& d) {
        const std::vector<uint8_t> before = DatabaseBytes();
        d.Command(dashboard::kAbout);
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(DatabaseBytes(), before);
        d.Close();
    });
    EXPECT_EQ(ui->Opened(), (std::vector<int>{kDashboard, about::kDialogId}));
}

TEST_F(DashboardCommandsTest, TheProgramCreatesTheLogFolderAndRunsTheDashboard) {
    WriteDatabase({Vehicle(1999, u"Ford", u"F1", 1000)});
    ui->OnDialog(kDashboard, [](DialogDriver& d) { d.Close(); });
    EXPECT_EQ(RunMotrix(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(DeviceFile("My Documents/Garvel Files")));
    EXPECT_NE(g_timeStart, kStart);  // taken at the program's start
    // A second start finds the folder there and goes on.
    ui->OnDialog(kDashboard, [](DialogDriver& d) { d.Close(); });
    EXPECT_EQ(RunMotrix(), 0);
    EXPECT_EQ(ui->Opened(), (std::vector<int>{kDashboard, kDashboard}));
}

}  // namespace
