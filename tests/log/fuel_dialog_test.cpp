// The fuel screen, headless: the Fuel command from the dashboard to the bytes of the log
// and the vehicle record in the database, the economy label while the user types, the
// completion of price, quantity and total in single precision, the messages, and logs
// that cannot be opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/dashboard_painting.h"
#include "app/dashboard_status.h"
#include "log/entry_dates.h"
#include "log/fuel_dialog.h"
#include "log/fuel_economy.h"
#include "platform/testing/headless_ui.h"
#include "platform/text.h"
#include "platform/ui/exchange.h"
#include "resources/fuel_dialog.h"
#include "resources/motrix_dialog.h"
#include "resources/platform_messages.h"
#include "support/dashboard_test.h"
#include "support/samples.h"
#include "support/screen_test.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/database.h"
#include "vehicles/odometer_item.h"
#include "vehicles/settings.h"

namespace {

using headless::DialogDriver;
using log_test::Blanks;
using log_test::FilesUnder;
using log_test::RecordsOf;
using log_test::Utf16Le;
using platform::IDCANCEL;
using platform::IDOK;
using Strings = std::vector<std::u16string>;

const std::u16string kLabel = u"2004 Acme - ABC123";
const std::u16string kFirstLabelText = u"Enter Odometer && Fuel";
// The program's words, taken before start-up hands them to the platform.
const std::u16string kNoNumber = InputRuleMessage({platform::InputRule::Kind::Number});
const std::u16string kCannotOpen = u"Error 600! Can not open Data file.";
const std::u16string kSaveError = u"Error 998 Save Error!";
// 6 March 2005, 12:00 UTC.
constexpr std::time_t kMarch6Noon = 1110110400;

// A log record as a writer of the program makes it, for the logs a test starts from.
std::u16string Entry(double odometer, std::u16string_view type, double qty, int measure = 0) {
    CLogRecord r;
    r.Date = 1104580800;  // 1 January 2005
    r.Odometer = odometer;
    r.EntryType = type;
    r.Qty = qty;
    r.Price = 2;
    r.Measure = measure;
    return FormatLogRecord(r, type == u"Fuel");
}

// Three fill-ups: the last at 45000, and 700 miles on 20 gallons between them.
const Strings kThreeFillUps = {Entry(44300, u"Fuel", 5), Entry(44650, u"Fuel", 10), Entry(45000, u"Fuel", 10)};

// The fuel screen on its own, run as the Fuel command runs it.
class FuelScreenTest : public log_test::ScreenTest<CFuelDlg, fuel::kDialogId> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g_timeStart = dashboard_test::kStart;
        vehicle.Odometer = 45000;
        g_pCurrentItem = &vehicle;
        g_strCurrentVehicle = kLabel;
        g_dLastOdometer = 45000;
    }
    Strings Log() const { return RecordsOf(LogFile(platform::ToUtf8(kLabel))); }
};

using FuelCommandTest = dashboard_test::DashboardTest;

TEST_F(FuelCommandTest, SavesTheFillUpToTheLogAndTheVehicleAndTheLightsFollow) {
    using namespace fuel;
    COdometerItem acme = samples::Vehicle(45000);
    acme.OilChangeOdometer = 42000;
    acme.OilChangeDistance = 3300;  // due at 45300
    WriteDatabase({acme});
    std::filesystem::create_directories(DeviceFile("My Documents/Garvel Files"));
    const std::vector<uint8_t> before = log_test::LogBytes(kThreeFillUps);
    const std::filesystem::path log = DeviceFile("My Documents/Garvel Files/2004 Acme - ABC123.veh");
    testing_support::WriteBytes(log, before);

    ui->OnDialog(kDialogId, [](DialogDriver& d) {
        EXPECT_EQ(d.Title(), u"Fuel");  // the window is named after its screen
        EXPECT_EQ(d.Text(kOdometer), u"45000");
        EXPECT_EQ(d.Text(kQuantity), u"0");
        EXPECT_EQ(d.Text(kPrice), u"0");
        EXPECT_EQ(d.Text(kTotal), u"0");
        EXPECT_EQ(d.Text(kEconomy), u"Enter Odometer && Fuel");
        EXPECT_EQ(d.Radio(kGallons), 0);
        EXPECT_EQ(d.Date(kDate), dashboard_test::kStart);
        d.SetDate(kDate, 2005, 3, 6);
        d.Type(kOdometer, u"45350");
        EXPECT_EQ(d.Text(kEconomy), u"Fuel?");
        d.Type(kQuantity, u"12.5");
        EXPECT_EQ(d.Text(kEconomy), u"28.00 MPG");
        d.Type(kPrice, u"1.99");
        d.Leave(kPrice);
        EXPECT_EQ(d.Text(kTotal), u"24.875");
        d.Type(kInvoice, u"A1234");
        d.Type(kNotes, u"Highway trip");
        d.Click(IDOK);
    });
    RunDashboard([](DialogDriver& d) {
        EXPECT_EQ(g_idLight[size_t(Light::Oil)], 167);  // dark at 45000
        d.Command(dashboard::kFuel);
        EXPECT_EQ(g_pCurrentItem, nullptr);
        EXPECT_EQ(g_strCurrentVehicle, u"2004 Acme - ABC123");
        // The refresh shows what the fill-up changed.
        EXPECT_EQ(g_idLight[size_t(Light::Oil)], 153);
        EXPECT_EQ(d.Text(dashboard::kCurrentEconomy), u"28.00  MPG");
        EXPECT_EQ(d.Text(dashboard::kAverageEconomy), u"32.31  MPG");  // 1050 miles on 32.5 gallons
        EXPECT_EQ(d.Text(dashboard::kOilText), u"   -50 [000]");
        EXPECT_EQ(g_dLastOdometer, 45350);
        d.Close();
    });
    EXPECT_TRUE(ui->Messages().empty());

    // One record of 298 bytes after the three there were, byte for byte.
    const std::u16string expected =
        u"1110110400:0045350.0:Fuel          : 12.50   :  1.99   :A1234     :Highway trip" + Blanks(68) + u":0";
    std::vector<uint8_t> after = before;
    const std::vector<uint8_t> added = Utf16Le(expected);
    after.insert(after.end(), added.begin(), added.end());
    EXPECT_EQ(testing_support::ReadBytes(log), after);

    const COdometerDocument saved = ReadDatabase();
    ASSERT_EQ(saved.Vehicles.size(), 1u);
    const COdometerItem& r = *saved.Vehicles[0];
    EXPECT_EQ(r.Odometer, 45350);
    EXPECT_DOUBLE_EQ(r.CurrentEconomy, 28.0);
    EXPECT_DOUBLE_EQ(r.AverageEconomy, 32.31);
    EXPECT_TRUE(ComputeDashboardStatus(r, g_nEconomyUnit, g_timeStart).Lit(Light::Oil));
}

TEST_F(FuelCommandTest, CancelKeepsTheOdometerAndAFillUpBelowItDoesNotLowerIt) {
    WriteDatabase({samples::Vehicle(45000)});
    std::filesystem::create_directories(DeviceFile("My Documents/Garvel Files"));
    const std::filesystem::path log = DeviceFile("My Documents/Garvel Files/2004 Acme - ABC123.veh");
    ui->OnDialog(fuel::kDialogId, [](DialogDriver& d) {
        d.Type(fuel::kOdometer, u"47000");
        d.Click(IDCANCEL);
    });
    // A receipt logged late: its reading is logged, and the vehicle keeps the higher one.
    ui->OnDialog(fuel::kDialogId, [](DialogDriver& d) {
        d.Type(fuel::kOdometer, u"44000.5");
        d.Type(fuel::kQuantity, u"9");
        d.Click(IDOK);
    });
    ui->OnDialog(fuel::kDialogId, [](DialogDriver& d) {
        d.Type(fuel::kOdometer, u"45500");
        d.Click(IDOK);
    });
    RunDashboard([&](DialogDriver& d) {
        d.Command(dashboard::kFuel);
        // Nothing was logged, but the screen's scan created the empty log, and the
        // database was written with the reading unchanged.
        EXPECT_TRUE(std::filesystem::exists(log));
        EXPECT_EQ(std::filesystem::file_size(log), 0u);
        EXPECT_EQ(ReadDatabase().Vehicles[0]->Odometer, 45000);
        EXPECT_EQ(g_dLastOdometer, 45000);

        d.Command(dashboard::kFuel);
        EXPECT_EQ(ReadDatabase().Vehicles[0]->Odometer, 45000);
        EXPECT_EQ(g_dLastOdometer, 45000);
        // A fill-up above the reading still raises it.
        d.Command(dashboard::kFuel);
        d.Close();
    });
    EXPECT_EQ(ReadDatabase().Vehicles[0]->Odometer, 45500);
    ASSERT_EQ(RecordsOf(log).size(), 2u);
    EXPECT_EQ(RecordsOf(log)[0].substr(11, 9), u"0044000.5");
}

TEST_F(FuelScreenTest, EconomyLabelFollowsOdometerQuantityAndMeasure) {
    using namespace fuel;
    WriteLog("2004 Acme - ABC123", kThreeFillUps);
    Run([](DialogDriver& d) {
        // Filling the fields at opening computes nothing.
        EXPECT_EQ(d.Text(kEconomy), kFirstLabelText);
        d.Type(kQuantity, u"12.5");
        EXPECT_EQ(d.Text(kEconomy), u"Odometer?");  // 45000 is no more than the last fill-up
        d.Type(kOdometer, u"45350");
        EXPECT_EQ(d.Text(kEconomy), u"28.00 MPG");
        // Imperial gallons and litres are converted into US gallons for MPG.
        d.Click(kImpGallons);
        EXPECT_EQ(d.Text(kEconomy), u"23.31 MPG");
        d.Click(kLitres);
        EXPECT_EQ(d.Text(kEconomy), u"105.99 MPG");
        d.Type(kQuantity, u"0");
        EXPECT_EQ(d.Text(kEconomy), u"Fuel?");
        // Price and total changes leave the label alone.
        d.Type(kPrice, u"2");
        d.Type(kTotal, u"40");
        EXPECT_EQ(d.Text(kEconomy), u"Fuel?");
        d.Click(IDCANCEL);
    });
    EXPECT_TRUE(ui->Messages().empty());
    EXPECT_EQ(Log().size(), 3u);  // Cancel writes nothing
}

TEST_F(FuelScreenTest, AnEconomyLeftByAnEarlierScreenIsNotSavedForAnotherVehicle) {
    using namespace fuel;
    // The first screen computes an economy on a vehicle with fill-ups, then is cancelled.
    WriteLog("2004 Acme - ABC123", kThreeFillUps);
    Run([](DialogDriver& d) {
        d.Type(kOdometer, u"45350");
        d.Type(kQuantity, u"12.5");
        EXPECT_EQ(d.Text(kEconomy), u"28.00 MPG");
        d.Click(IDCANCEL);
    });
    // The first fill-up of another vehicle computes nothing: its record gets no economy
    // and keeps the average it had.
    COdometerItem other;
    other.CurrentEconomy = 5;
    other.AverageEconomy = 6;
    g_pCurrentItem = &other;
    g_strCurrentVehicle = u"2010 Zeta - Z1";
    Run([](DialogDriver& d) {
        d.Type(kOdometer, u"100");
        d.Type(kQuantity, u"10");
        EXPECT_EQ(d.Text(kEconomy), kFirstLabelText);
        d.Click(IDOK);
    });
    EXPECT_EQ(other.CurrentEconomy, 0);
    EXPECT_EQ(other.AverageEconomy, 6);
    EXPECT_EQ(g_dLastOdometer, 100);
    EXPECT_EQ(RecordsOf(LogFile("2010 Zeta - Z1")).size(), 1u);
}

TEST_F(FuelScreenTest, LeavingAFieldCompletesPriceQuantityOrTotal) {
    using namespace fuel;
    struct Case {
        const char16_t *qty, *price, *total;
        int left;
        const char16_t *wantQty, *wantPrice, *wantTotal;
    };
    const Case cases[] = {
        {u"12.5", u"1.99", u"0", kPrice, u"12.5", u"1.99", u"24.875"},
        {u"10", u"0", u"30", kTotal, u"10", u"3", u"30"},
        {u"10", u"3", u"40", kTotal, u"10", u"3", u"40"},  // neither price nor quantity is 0
        {u"0", u"2", u"30", kTotal, u"15", u"2", u"30"},
        {u"10", u"0", u"30", kQuantity, u"10", u"3", u"30"},
        {u"0", u"4", u"30", kPrice, u"7.5", u"4", u"30"},
        {u"10", u"3", u"99", kQuantity, u"10", u"3", u"30"},  // a typed total is replaced
        {u"0", u"0", u"30", kPrice, u"0", u"0", u"30"},
        {u"3", u"0", u"10", kTotal, u"3", u"3.33333", u"10"},
        {u"0", u"3", u"12", kQuantity, u"0", u"3", u"12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << platform::ToUtf8(c.qty) << " @ " << platform::ToUtf8(c.price) << " = "
                                        << platform::ToUtf8(c.total) << ", leaving " << c.left);
        Run([&](DialogDriver& d) {
            // The field to leave is typed last, so that it holds its value when it is left
            // (leaving the other two on the way may complete one of them first).
            const std::pair<int, const char16_t*> fields[] = {{kQuantity, c.qty}, {kPrice, c.price}, {kTotal, c.total}};
            for (const auto& [id, text] : fields)
                if (id != c.left) d.Type(id, text);
            for (const auto& [id, text] : fields)
                if (id == c.left) d.Type(id, text);
            d.Leave(c.left);
            EXPECT_EQ(d.Text(kQuantity), c.wantQty);
            EXPECT_EQ(d.Text(kPrice), c.wantPrice);
            EXPECT_EQ(d.Text(kTotal), c.wantTotal);
            d.Click(IDCANCEL);
        });
    }
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(FuelScreenTest, SaveCompletesTheFieldItWasGivenFromInSinglePrecision) {
    using namespace fuel;
    Run([](DialogDriver& d) {
        d.Type(kQuantity, u"10");
        d.Type(kTotal, u"20.25");
        d.Click(IDOK);  // straight from the total: the price is filled in, then saved
        EXPECT_FALSE(d.IsOpen());
    });
    const Strings log = Log();
    ASSERT_EQ(log.size(), 1u);
    // 20.25 / 10 in single precision is 2.0250001, which rounds up; in double it would be
    // 2.0249999 and round down.
    EXPECT_EQ(log[0].substr(46, 9), u"  2.03   ");
    EXPECT_EQ(log[0].substr(36, 9), u" 10.00   ");

    // Moving on from Save without saving leaves the field then.
    Run([](DialogDriver& d) {
        d.Type(kQuantity, u"10");
        d.Type(kTotal, u"30");
        d.FocusOn(IDOK);
        EXPECT_EQ(d.Text(kPrice), u"0");
        d.FocusOn(kNotes);
        EXPECT_EQ(d.Text(kPrice), u"3");
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(Log().size(), 1u);
}

TEST_F(FuelScreenTest, AFieldWithoutANumberStopsSaveWithOneMessage) {
    using namespace fuel;
    Run(
        [](DialogDriver& d) {
            d.Type(kPrice, u"x");  // no message: a change of the price reads nothing
            d.Click(IDOK);
            EXPECT_TRUE(d.IsOpen());
            EXPECT_EQ(d.Focus(), kPrice);
            d.Type(kPrice, u"1.5");
            d.Type(kQuantity, u"10");
            d.Click(IDOK);  // from the quantity: the total is completed on the way
        },
        1);
    EXPECT_EQ(ui->Messages(), Strings{kNoNumber});
    const Strings log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(36, 19), u" 10.00   :  1.50   ");
}

TEST_F(FuelScreenTest, NotesInvoiceMeasureAndDateAsStored) {
    using namespace fuel;
    g_nFuelUnit = 7;  // no measure of the three
    const std::u16string longNotes(85, u'n');
    Run([&](DialogDriver& d) {
        EXPECT_EQ(d.Radio(kGallons), -1);
        d.Type(kInvoice, u"INV-0000001234");  // cut at 10 by the field
        EXPECT_EQ(d.Text(kInvoice), u"INV-000000");
        d.Type(kNotes, u"Highway\nthen town");
        d.Type(kQuantity, u"5");
        // Dates before 1970 cannot be stored; the picker stops at the second day.
        d.SetDate(kDate, 1969, 12, 31);
        EXPECT_EQ(d.Date(kDate), EarliestEntryDate());
        d.Click(IDOK);
    });
    g_nFuelUnit = 2;
    Run([&](DialogDriver& d) {
        EXPECT_EQ(d.Radio(kGallons), 2);
        d.Type(kNotes, longNotes);
        d.Click(kImpGallons);
        d.SetDate(kDate, 2001, 9, 8);
        d.Click(IDOK);
    });
    const Strings log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(EarliestEntryDate(), 86400);  // TZ=UTC
    EXPECT_EQ(log[0].substr(0, 10), u"     86400");
    EXPECT_EQ(log[0].substr(56, 10), u"INV-000000");
    EXPECT_EQ(log[0].substr(67, 80), u"Highway\r\nthen town" + Blanks(62));
    EXPECT_EQ(log[0].substr(148), u"-");  // no measure chosen
    // The date keeps the time of day of the program's start (12:00).
    EXPECT_EQ(log[1].substr(0, 10), u" 999950400");
    EXPECT_EQ(log[1].substr(66), u":" + std::u16string(80, u'n') + u":1");
}

TEST_F(FuelScreenTest, LabelsThatCannotNameAFileShowTheOpenAndSaveMessages) {
    using namespace fuel;
    for (const char16_t* label :
         {u"2004 Acme - A\\B", u"2004 Acme - A/B", u"2004 Acme - ..\\..\\X", u"2004 Acme - A:B", u"2004 Acme - A*B",
          u"2004 Acme - A?B", u"2004 Acme - A|B", u"2004 Acme - A\"B", u"2004 Acme - A<B>", u"2004 Acme - \t"}) {
        SCOPED_TRACE(platform::ToUtf8(label));
        const std::set<std::string> files = FilesUnder(Device());
        g_strCurrentVehicle = label;
        vehicle.CurrentEconomy = 12;
        const int result = Run(
            [](DialogDriver& d) {
                d.Type(kOdometer, u"45350");
                d.Type(kQuantity, u"12.5");
                EXPECT_EQ(d.Text(kEconomy), kFirstLabelText);  // no scan, no economy
                d.Click(IDOK);
                EXPECT_TRUE(d.IsOpen());
                d.Click(IDCANCEL);
            },
            2);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(ui->Messages(), (Strings{kCannotOpen, kSaveError}));
        EXPECT_EQ(FilesUnder(Device()), files);
        EXPECT_EQ(vehicle.CurrentEconomy, 12);
        EXPECT_EQ(g_dLastOdometer, 45000);
    }
}

}  // namespace
