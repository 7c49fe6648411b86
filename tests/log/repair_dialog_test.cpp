// The repair screen, headless: the Repair command from the dashboard to the bytes of the
// log and the vehicle record in the database, the last-done values a name feeds, the
// 14-character warning, the field rules, the icon drawn at paint, and logs that cannot be
// opened or appended to.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/dashboard_painting.h"
#include "log/entry_dates.h"
#include "log/entry_types.h"
#include "log/repair_dialog.h"
#include "platform/testing/headless_ui.h"
#include "platform/text.h"
#include "platform/ui/exchange.h"
#include "resources/motrix_dialog.h"
#include "resources/repair_dialog.h"
#include "support/dashboard_test.h"
#include "support/samples.h"
#include "support/screen_test.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/database.h"
#include "vehicles/odometer_item.h"

namespace {

using headless::DialogDriver;
using log_test::Blanks;
using log_test::FilesUnder;
using log_test::RecordsOf;
using log_test::Utf16Le;
using platform::Exchange;
using platform::IDCANCEL;
using platform::IDOK;
using Strings = std::vector<std::u16string>;

const std::u16string kLabel = u"2004 Acme - ABC123";
const std::u16string kTooLong = u"Please do not enter more than 14 characters.";
const std::u16string kCannotOpen = u"ERROR 3234! File Open Error";
constexpr std::time_t kStart = dashboard_test::kStart;

// The bitmaps a painting drew, with their corners.
struct Drawn {
    int bitmap, x, y;
    bool operator==(const Drawn&) const = default;
};
std::vector<Drawn> BitmapsDrawn(const std::vector<headless::DrawCall>& calls) {
    std::vector<Drawn> drawn;
    for (const headless::DrawCall& c : calls)
        if (c.kind == headless::DrawCall::Kind::Bitmap) drawn.push_back({c.bitmap, c.x, c.y});
    return drawn;
}

// The repair screen on its own, run as the Repair command runs it.
class RepairScreenTest : public log_test::ScreenTest<CRepairDlg, repair::kDialogId> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g_timeStart = kStart;
        vehicle.Odometer = 45000;
        vehicle.CustomName[0] = u"brakes";
        vehicle.CustomName[2] = u"WASH";
        g_pCurrentItem = &vehicle;
        g_strCurrentVehicle = kLabel;
    }
    Strings Log() const { return RecordsOf(LogFile(platform::ToUtf8(kLabel))); }
};

using RepairCommandTest = dashboard_test::DashboardTest;

TEST_F(RepairCommandTest, SavesTheRepairToTheLogAndTheVehicleAndTheLightsFollow) {
    using namespace repair;
    COdometerDocument document;
    COdometerItem& acme = document.AddVehicle(std::make_unique<COdometerItem>(samples::Vehicle(45000)));
    acme.OilChangeOdometer = 42000;
    acme.OilChangeDistance = 3000;  // due at 45000: lit
    acme.CustomName[0] = u"brakes";
    acme.CustomName[2] = u"wash car";
    document.AddedRepairTypes = {u"Fuel          ", u"Oil Change    ", u"", u"Wiper Blades"};
    ASSERT_TRUE(SaveDatabase(document));
    std::filesystem::create_directories(DeviceFile("My Documents/Garvel Files"));  // as at start-up

    ui->OnDialog(kDialogId, [](DialogDriver& d) {
        EXPECT_EQ(d.Title(), u"Repair");  // the window is named after its screen
        EXPECT_EQ(d.Items(kType), (Strings{u"Oil Change", u"Tune-Up", u"Rotate Tires", u"Service Trans.", u"Brakes",
                                           u"Wash Car", u"Fuel          ", u"Wiper Blades"}));
        EXPECT_EQ(d.Selection(kType), 0);
        EXPECT_EQ(d.Text(kType), u"Oil Change");
        EXPECT_EQ(d.Text(kOdometer), u"45000");
        EXPECT_EQ(d.Text(kCost), u"0");
        EXPECT_EQ(d.Text(kInvoice), u"");
        EXPECT_EQ(d.Text(kComments), u"");
        EXPECT_EQ(d.Date(kDate), kStart);
        d.SetDate(kDate, 2005, 3, 6);
        d.Type(kType, u"oil change");
        d.Type(kOdometer, u"45200");
        d.Type(kCost, u"29.95");
        d.Click(IDOK);
    });
    RunDashboard([](DialogDriver& d) {
        EXPECT_EQ(g_idLight[size_t(Light::Oil)], 153);
        d.Command(dashboard::kRepair);
        EXPECT_EQ(g_pCurrentItem, nullptr);
        EXPECT_EQ(g_idLight[size_t(Light::Oil)], 167);
        EXPECT_EQ(d.Text(dashboard::kOilText), u"  3000 [000]");
        EXPECT_EQ(g_idDigit, (OdometerDrums{140, 140, 142, 145, 144, 140, 140, 173}));  // 45200.0
        d.Close();
    });
    EXPECT_TRUE(ui->Messages().empty());

    // The plain odometer, Qty 0.00, the cost as the price, measure 0: byte for byte.
    const std::u16string expected =
        u"1110110400:45200.0  :Oil Change    :  0.00   : 29.95   :" + Blanks(10) + u":" + Blanks(80) + u":0";
    EXPECT_EQ(testing_support::ReadBytes(DeviceFile("My Documents/Garvel Files/2004 Acme - ABC123.veh")),
              Utf16Le(expected));

    const COdometerDocument saved = ReadDatabase();
    ASSERT_EQ(saved.Vehicles.size(), 1u);
    const COdometerItem& r = *saved.Vehicles[0];
    EXPECT_EQ(r.Odometer, 45200);
    EXPECT_EQ(r.OilChangeOdometer, 45200);
    EXPECT_EQ(r.OilChangeDate, 1110110400);
    EXPECT_EQ(r.CustomName[0], u"Brakes");
    EXPECT_EQ(r.CustomName[2], u"Wash Car");
}

TEST_F(RepairCommandTest, CancelWritesNoRecordButTheNormalisedNamesAreSaved) {
    COdometerItem acme = samples::Vehicle(45000);
    acme.CustomName[1] = u"  TIMING BELT ";
    WriteDatabase({acme});
    std::filesystem::create_directories(DeviceFile("My Documents/Garvel Files"));
    ui->OnDialog(repair::kDialogId, [](DialogDriver& d) {
        d.Type(repair::kCost, u"10");
        d.Click(IDCANCEL);
    });
    RunDashboard([](DialogDriver& d) {
        d.Command(dashboard::kRepair);
        d.Close();
    });
    // Opening the screen created the empty log and kept it.
    EXPECT_EQ(std::filesystem::file_size(DeviceFile("My Documents/Garvel Files/2004 Acme - ABC123.veh")), 0u);
    const COdometerDocument saved = ReadDatabase();
    EXPECT_EQ(saved.Vehicles[0]->CustomName[1], u"Timing Belt");
    EXPECT_EQ(saved.Vehicles[0]->Odometer, 45000);
}

TEST_F(RepairScreenTest, EveryReminderNamedInTheEntryGetsItsLastDoneValues) {
    using namespace repair;
    struct Case {
        const char16_t* typed;
        const char16_t* odometer;
        const char16_t* stored;  // the EntryType field
        void (*expect)(COdometerItem&);
    };
    const Case cases[] = {
        // The whole name is tested, not the 14 characters stored.
        {u"oil change and tune-up", u"45200", u"Oil Change And",
         [](COdometerItem& v) {
             v.OilChangeOdometer = 45200;
             v.OilChangeDate = kStart;
             v.TuneUpOdometer = 45200;
             v.Odometer = 45200;
         }},
        {u"Tune-Up", u"45000", u"Tune-Up       ", [](COdometerItem& v) { v.TuneUpOdometer = 45000; }},
        // Below the vehicle's reading: logged, but the reading is not lowered.
        {u"rotate tires", u"44000", u"Rotate Tires  ", [](COdometerItem& v) { v.TireRotateOdometer = 44000; }},
        {u"Service Trans.", u"46000.5", u"Service Trans.",
         [](COdometerItem& v) {
             v.TransServiceOdometer = 46000.5;
             v.TransServiceDate = kStart;
             v.Odometer = 46000.5;
         }},
        // A custom name anywhere in the entry's name; an empty custom name never matches.
        {u"front brakes", u"45000", u"Front Brakes  ",
         [](COdometerItem& v) {
             v.CustomOdometer[0] = 45000;
             v.CustomDate[0] = kStart;
         }},
        {u"", u"45000", u"              ", [](COdometerItem&) {}},
        {u"Change Wiper", u"45000", u"Change Wiper  ", [](COdometerItem&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.typed));
        COdometerItem before;
        before.Odometer = 45000;
        before.CustomName[0] = u"Brakes";
        before.CustomName[2] = u"Wash";
        vehicle = before;
        std::filesystem::remove(LogFile(platform::ToUtf8(kLabel)));
        const int warnings = std::max(0, static_cast<int>(std::u16string_view(c.typed).size()) - 14);
        const int result = Run(
            [&](DialogDriver& d) {
                d.Type(kType, c.typed);
                d.Type(kOdometer, c.odometer);
                d.Click(IDOK);
            },
            warnings);
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(ui->Messages(), Strings(warnings, kTooLong));
        const Strings log = Log();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].substr(21, 14), c.stored);
        COdometerItem expected = before;
        c.expect(expected);
        EXPECT_TRUE(vehicle == expected);
        EXPECT_EQ(vehicle.OilChangeDate, expected.OilChangeDate);
        EXPECT_EQ(vehicle.Odometer, expected.Odometer);
    }
}

TEST_F(RepairScreenTest, WarnsAtEveryKeystrokeBeyondFourteenCharacters) {
    using namespace repair;
    Run(
        [](DialogDriver& d) {
            d.Type(kType, u"wash the car now");  // 16 characters: the 15th and the 16th warn
            EXPECT_EQ(d.Text(kType), u"wash the car now");
            EXPECT_EQ(d.Focus(), kType);
            d.Click(IDOK);
        },
        2);
    EXPECT_EQ(ui->Messages(), (Strings{kTooLong, kTooLong}));
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].substr(21, 14), u"Wash The Car N");
    // The whole name holds the custom name "Wash" (normalised when the screen opened).
    EXPECT_EQ(vehicle.CustomName[2], u"Wash");
    EXPECT_EQ(vehicle.CustomDate[2], kStart);
}

TEST_F(RepairScreenTest, FieldsAreCheckedInOrderAndNothingIsWrittenUntilAllPass) {
    using namespace repair;
    Run(
        [](DialogDriver& d) {
            // Comments, date, invoice, odometer, cost, type: the odometer is found first.
            d.Type(kOdometer, u"10000000");
            d.Type(kCost, u"1000000");
            d.Type(kInvoice, u"12345678901");  // the field takes 10
            d.Click(IDOK);
            EXPECT_EQ(d.Focus(), kOdometer);
            d.Type(kOdometer, u"9999999.9");
            d.Click(IDOK);
            EXPECT_EQ(d.Focus(), kCost);
            d.Type(kCost, u"");
            d.Click(IDOK);
            EXPECT_EQ(d.Focus(), kCost);
            d.Type(kCost, u"999999.99");
            // Dates before 1970 cannot be stored; the picker stops at the second day.
            d.SetDate(kDate, 1960, 5, 1);
            EXPECT_EQ(d.Date(kDate), EarliestEntryDate());
            d.Type(kComments, u"Line one\nline two");
            d.Click(IDOK);
        },
        3);
    EXPECT_EQ(ui->Messages(), (Strings{Exchange::NumberRangeMessage(0, 9999999.9),
                                       Exchange::NumberRangeMessage(0, 999999.99), Exchange::NumberMessage()}));
    const Strings log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(0, 56), u"     86400:9999999.9:Oil Change    :  0.00   :999999.99:");
    EXPECT_EQ(log[0].substr(56, 10), u"1234567890");
    EXPECT_EQ(log[0].substr(67, 80), u"Line one\r\nline two" + Blanks(62));
    EXPECT_EQ(vehicle.Odometer, 9999999.9);
}

// A record whose odometer the field refuses is told once, at opening, with the focus on it.
TEST_F(RepairScreenTest, TheFieldsAreReadAtOpening) {
    using namespace repair;
    vehicle.Odometer = 12345678;
    Run(
        [&](DialogDriver& d) {
            EXPECT_EQ(d.Focus(), kOdometer);
            EXPECT_EQ(ui->Messages().size(), 1u);
            EXPECT_EQ(d.Text(kOdometer), u"12345678");
            d.Type(kOdometer, u"45100");
            d.Type(kType, u"Oil");
            d.Click(IDCANCEL);
        },
        1);
    EXPECT_EQ(ui->Messages(), Strings{Exchange::NumberRangeMessage(0, 9999999.9)});
}

TEST_F(RepairScreenTest, TheIconFollowsTheTypeWhenTheScreenIsPainted) {
    using namespace repair;
    Run(
        [](DialogDriver& d) {
            const platform::Rect frame = d.Dialog().ControlRect(kIconFrame);
            // "Oil Change" is selected at opening, so the first paint shows its icon.
            EXPECT_EQ(BitmapsDrawn(d.Paint()), (std::vector<Drawn>{{421, frame.x, frame.y}}));
            d.Pick(kType, u"Service Trans.");
            EXPECT_EQ(g_nCurrentIcon, 424);  // a pick repaints at once
            d.Type(kType, u"Tune-Up");
            EXPECT_EQ(g_nCurrentIcon, 424);  // typing does not repaint...
            EXPECT_EQ(BitmapsDrawn(d.Paint()), (std::vector<Drawn>{{422, frame.x, frame.y}}));  // ...a paint does
            d.Type(kType, u"Carwash");
            EXPECT_EQ(BitmapsDrawn(d.Paint()), (std::vector<Drawn>{{422, frame.x, frame.y}}));  // no match: kept
            d.Pick(kType, u"Wash");
            EXPECT_EQ(BitmapsDrawn(d.Paint()), (std::vector<Drawn>{{427, frame.x, frame.y}}));  // custom name 3
            d.Type(kType, u"Brakes, Tune-Up");
            EXPECT_EQ(BitmapsDrawn(d.Paint()), (std::vector<Drawn>{{425, frame.x, frame.y}}));  // the last test wins
            d.Click(IDCANCEL);
        },
        1);
    EXPECT_EQ(g_nCurrentIcon, 425);  // kept after the screen
    EXPECT_TRUE(Log().empty());
    // Typing beyond 14 characters warned once.
    EXPECT_EQ(ui->Messages(), Strings{kTooLong});
}

TEST_F(RepairScreenTest, ALogThatCannotBeOpenedIsReportedAndSaveWritesNothing) {
    using namespace repair;
    struct Case {
        const char16_t* label;
        std::u16string failure;
        bool folderMissing = false;
    };
    const std::u16string badName = u"The filename, directory name, or volume label syntax is incorrect.";
    const Case cases[] = {
        {u"2004 Acme - A\\B", badName},
        {u"2004 Acme - A/B", badName},
        {u"2004 Acme - ..\\..\\X", badName},
        {u"2004 Acme - A:B", badName},
        {u"2004 Acme - A*B", badName},
        {u"2004 Acme - A?B", badName},
        {u"2004 Acme - A|B", badName},
        {u"2004 Acme - A\"B", badName},
        {u"2004 Acme - <B>", badName},
        // A plain label whose folder the user removed.
        {u"2004 Acme - ABC123", u"The system cannot find the path specified.", true},
    };
    // Names as opening the screen leaves them, so that the record can be compared whole.
    vehicle.CustomName[0] = u"Brakes";
    vehicle.CustomName[2] = u"Wash";
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.label));
        if (c.folderMissing) std::filesystem::remove(DeviceFile("My Documents/Garvel Files"));
        const std::set<std::string> files = FilesUnder(Device());
        g_strCurrentVehicle = c.label;
        vehicle.Odometer = 45000;
        const COdometerItem before = vehicle;
        const int result = Run(
            [](DialogDriver& d) {
                d.Type(kOdometer, u"46000");
                d.Click(IDOK);
                EXPECT_TRUE(d.IsOpen());
                d.Click(IDCANCEL);
            },
            2);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(ui->Messages(), (Strings{kCannotOpen, platform::Format(CRepairDlg::kCannotSaveFormat, c.failure)}));
        EXPECT_TRUE(vehicle == before);
        EXPECT_EQ(FilesUnder(Device()), files);
    }
}

}  // namespace
