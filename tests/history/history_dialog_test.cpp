// The History screen, headless: the History command from the dashboard to the bytes of the
// log, its .bak and the database; the screen's set-up and fill; Delete, Edit and Filter Old
// Data with their messages; and the faults mended: each row acts on its own record, and a
// rewrite that fails leaves the log, the list and the figures as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "history/history_dialog.h"
#include "log/edit_record_dialog.h"
#include "platform/testing/headless_ui.h"
#include "platform/ui/dialog_units.h"
#include "resources/edit_record_dialog.h"
#include "resources/history_dialog.h"
#include "resources/motrix_dialog.h"
#include "support/dashboard_test.h"
#include "support/history_test.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/database.h"
#include "vehicles/odometer_item.h"

namespace {

using namespace history_test;
using headless::DialogDriver;
using log_test::RecordsOf;
using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
namespace fs = std::filesystem;
namespace column = history_column;

// Text shown when Delete or Edit runs with no row selected.
const std::u16string kNothingSelected = u"No items were selected!";
// The question Delete asks before acting.
const std::u16string kDeleteQuestion = u"DELETE THIS RECORD?\nARE YOU SURE?";

// Runs the History command from the dashboard against a saved database and a log file, so effects
// on the log, its .bak and .tmp siblings and the database can be checked.
class HistoryCommandTest : public dashboard_test::DashboardTest {
protected:
    // The log and its siblings share one name under the Garvel Files folder and differ only by
    // extension: veh, bak or tmp.
    fs::path LogFile(const char* extension = "veh") const {
        return DeviceFile("My Documents/Garvel Files/" + kLabelFile + "." + extension);
    }
    // Writes each record's UTF-16LE bytes one after another, with nothing between them.
    void WriteLog(const Strings& records) {
        std::vector<uint8_t> bytes;
        for (const auto& r : records) {
            const auto b = log_test::Utf16Le(r);
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        testing_support::WriteBytes(LogFile(), bytes);
    }
};

TEST_F(HistoryCommandTest, FilterOldDataRewritesTheLogAndTheDatabaseKeepsTheFiguresAndTypes) {
    COdometerItem acme = dashboard_test::Vehicle(2004, u"Acme", u"ABC123", 1600);
    COdometerDocument document;
    document.AddVehicle(std::make_unique<COdometerItem>(acme));
    document.AddedRepairTypes = {u"Brake Pads"};
    ASSERT_TRUE(SaveDatabase(document));
    // Written out of mileage order, so Filter Old Data has to reorder them; the three Fuel entries
    // are at 1000, 1300 and 1600.
    const Strings old = {Entry(Day2005(1, 3), 1600, u"Fuel", 15), Entry(Day2005(1, 1), 1000, u"Fuel", 10),
                         Entry(Day2005(1, 2), 1500, u"Service Trans."), Entry(Day2005(1, 2), 1300, u"Fuel", 12),
                         Entry(Day2005(1, 1), 1100, u"Brake")};
    WriteLog(old);
    const std::vector<uint8_t> before = testing_support::ReadBytes(LogFile());

    // Before the filter the list is in file order, so 1600 is row 0. After it the rows run by
    // mileage, from 1000 to 1600, and the progress bar is back at 0.
    ui->OnDialog(history::kDialogId, [](DialogDriver& d) {
        EXPECT_EQ(d.Title(), u"History");
        EXPECT_EQ(d.Text(history::kVehicleLabel), kLabel);
        EXPECT_EQ(g_pCurrentItem->Make, u"Acme");
        ASSERT_EQ(d.Dialog().List(history::kList).RowCount(), 5);
        EXPECT_EQ(d.Cell(history::kList, 0, column::kMileage), u"0001600.0");
        d.Command(history::kFilterMenu);
        const Strings mileage = {u"0001000.0", u"0001100.0", u"0001300.0", u"0001500.0", u"0001600.0"};
        for (int row = 0; row < 5; ++row) EXPECT_EQ(d.Cell(history::kList, row, column::kMileage), mileage[row]);
        EXPECT_EQ(d.Dialog().Progress(history::kProgress).Pos(), 0);
        d.Close();
    });
    RunDashboard([](DialogDriver& d) {
        d.Command(dashboard::kHistory);
        EXPECT_EQ(g_pCurrentItem, nullptr);
        // These match the Fuel entries: 300 miles over the last fill's 15 gallons gives 20.00, and
        // 600 miles since the first fill over 12 + 15 gallons gives 22.22.
        EXPECT_EQ(d.Text(dashboard::kCurrentEconomy), u"20.00  MPG");
        EXPECT_EQ(d.Text(dashboard::kAverageEconomy), u"22.22  MPG");
        d.Close();
    });
    // A successful filter shows no message at all.
    EXPECT_TRUE(ui->Messages().empty());

    const Strings log = RecordsOf(LogFile());
    // All five records are kept, now in mileage order: the 1000 Fuel entry first, then the 1100
    // Brake entry with its odometer field written as 0001100.0.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], old[1]);
    EXPECT_EQ(log[1], WithOdometer(old[4], u"0001100.0"));
    // The .bak holds the log byte for byte as it was before the rewrite, and no .tmp is left
    // behind.
    EXPECT_EQ(testing_support::ReadBytes(LogFile("bak")), before);
    EXPECT_FALSE(fs::exists(LogFile("tmp")));

    const COdometerDocument saved = ReadDatabase();
    const COdometerItem& r = *saved.Vehicles[0];
    EXPECT_EQ(r.CurrentEconomy, 20.00);
    EXPECT_EQ(r.AverageEconomy, 22.22);
    // "Service Trans." is the transmission service, not an oil change.
    EXPECT_EQ(r.OilChangeOdometer, 0);
    EXPECT_EQ(r.TransServiceOdometer, 1500);
    EXPECT_EQ(r.TransServiceDate, static_cast<double>(Day2005(1, 2)));
    // The types already added are kept. Each log type not yet known is appended, padded to 14
    // characters, in the order first met by mileage: Fuel at 1000, Brake at 1100, Service Trans.
    // at 1500.
    EXPECT_EQ(saved.AddedRepairTypes,
              (Strings{u"Brake Pads", u"Fuel          ", u"Brake         ", u"Service Trans."}));
}

TEST_F(HistoryCommandTest, AnEraseallEntryEmptiesTheAddedTypesWithItsMessage) {
    COdometerDocument document;
    document.AddVehicle(std::make_unique<COdometerItem>(dashboard_test::Vehicle(2004, u"Acme", u"ABC123")));
    document.AddedRepairTypes = {u"Wiper Blades"};
    ASSERT_TRUE(SaveDatabase(document));
    WriteLog({Entry(Day2005(1, 1), 100, u"Eraseall")});
    ui->OnDialog(history::kDialogId, [](DialogDriver& d) {
        d.Command(history::kFilterButton);
        d.Close();
    });
    // The single OK answers the Eraseall message, which is the only message expected.
    ui->AnswerMessages({IDOK});
    RunDashboard([](DialogDriver& d) {
        d.Command(dashboard::kHistory);
        d.Close();
    });
    EXPECT_EQ(ui->Messages(), Strings{u"Erasing All Added Repair Types"});
    EXPECT_TRUE(ReadDatabase().AddedRepairTypes.empty());
}

// The screen on its own, run as the History command runs it.
class HistoryScreenTest : public log_test::ScreenTest<CHistoryDlg, history::kDialogId> {
protected:
    // Sets the first custom name and the current vehicle globals as the History command would, so
    // the screen can run on its own.
    void SetUp() override {
        ScreenTest::SetUp();
        vehicle.CustomName[0] = u"Brakes";
        g_pCurrentItem = &vehicle;
        g_strCurrentVehicle = kLabel;
    }
    void TearDown() override {
        // Clears any fault hook a test left set, so it cannot leak into the next test.
        platform::SetFileFaultHook({});
        ScreenTest::TearDown();
    }
    Strings Log() const { return RecordsOf(LogFile(kLabelFile)); }
    fs::path Sibling(const char* extension) const {
        return DeviceFile("My Documents/Garvel Files/" + kLabelFile + "." + extension);
    }
    std::vector<uint8_t> Bytes(const char* extension = "veh") const {
        return testing_support::ReadBytes(Sibling(extension));
    }
};

TEST_F(HistoryScreenTest, SetsUpTenColumnsThePicturesAndTheRowColours) {
    WriteLog(kLabelFile, {Entry(Day2005(1, 1), 100, u"Fuel", 10, 2, 1), Entry(Day2005(1, 2), 200, u"Brakes Front"),
                          Entry(Day2005(1, 3), 300, u"Tuneup")});
    Run([](DialogDriver& d) {
        platform::ListView list = d.Dialog().List(history::kList);
        const Strings headers = {u" ",   u"Entry Type", u"Mileage", u"Date", u"Invoice",
                                 u"Qty", u"Measure",    u"Price",   u"Note", u" "};
        // The width unit is the list's at the handheld's size: the window then opens wider.
        const int u = (platform::DialogUnitsToPixels(d.Dialog().ControlUnits(history::kList)).width - 4) / 100;
        // Only the first column has a fixed width of 18 pixels; every other width is a multiple of
        // u.
        const int widths[] = {18, 48 * u, 36 * u, 40 * u, 45 * u, 25 * u, 20 * u, 35 * u, 80 * u, 3 * u};
        ASSERT_EQ(list.ColumnCount(), 10);
        const platform::ControlState& state = *d.Dialog().FindControl(history::kList);
        for (int c = 0; c < 10; ++c) {
            EXPECT_EQ(state.columns[c].text, headers[c]);
            EXPECT_EQ(list.ColumnWidth(c), widths[c]) << c;
        }
        EXPECT_EQ(state.columns[0].headerImage, 0);
        EXPECT_EQ(state.columns[1].headerImage, 1);
        EXPECT_EQ(state.headerImages, (std::vector<int>{2020, 2021}));
        EXPECT_EQ(state.images.size(), 16u);
        EXPECT_EQ(state.images[history_image::kFirstCustom], 2011);

        ASSERT_EQ(list.RowCount(), 3);
        // Fuel has its own picture, "Brakes Front" takes the first custom picture, and a type with
        // no match shows the unknown picture.
        EXPECT_EQ(list.RowImage(0), history_image::kFuel);
        EXPECT_EQ(list.RowImage(1), history_image::kFirstCustom);
        EXPECT_EQ(list.RowImage(2), history_image::kUnknown);
        EXPECT_EQ(d.Cell(history::kList, 0, column::kMeasure), u"Imp Gal.");
        EXPECT_EQ(d.Cell(history::kList, 2, column::kDate), u"1/3/05");
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(state.RowTextColor(row), platform::kBlack);
            // Rows alternate: odd rows get the odd-row colour, and even rows are white. All text
            // is black.
            EXPECT_EQ(state.RowBackColor(row), row == 1 ? kHistoryOddRowColor : platform::kWhite);
        }
        EXPECT_FALSE(d.Visible(history::kSortKeys));
        EXPECT_EQ(d.Dialog().FindControl(history::kSortKeys)->columns[0].text, u"ID");

        const platform::Rect title = d.Dialog().ControlRect(history::kTitle);
        bool drawn = false;
        for (const headless::DrawCall& c : d.Paint())
            drawn = drawn || (c.bitmap == history::kTitlePicture && c.x == title.x && c.y == title.y);
        EXPECT_TRUE(drawn);
        d.Close();
    });
}

TEST_F(HistoryScreenTest, ALogThatCannotBeOpenedLeavesTheListEmptyAndTheCommandsAvailable) {
    g_strCurrentVehicle = u"2004 Acme - A/B";
    Run(
        [](DialogDriver& d) {
            // The open failure leaves the list empty, but the commands stay enabled, and Filter
            // then adds its own ERROR 300 message.
            EXPECT_EQ(d.Dialog().List(history::kList).RowCount(), 0);
            EXPECT_TRUE(d.CommandEnabled(history::kFilterMenu));
            d.Command(history::kFilterMenu);
            d.Close();
        },
        2);
    const Strings shown = ui->Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], u"Error 200! Can not open Data file.");
    EXPECT_TRUE(shown[1].starts_with(u"ERROR 300!, "));
}

// The log stops opening while the screen is open: Filter Old Data tells why in one message
// and the list stays as it was.
TEST_F(HistoryScreenTest, AFilterThatCannotOpenTheLogKeepsTheListWithOneMessage) {
    WriteLog(kLabelFile, {Entry(Day2005(1, 3), 300, u"Wash"), Entry(Day2005(1, 1), 100, u"Fuel", 10)});
    const std::vector<uint8_t> before = Bytes();
    Run(
        [](DialogDriver& d) {
            // Only opening the .veh fails, and only while the filter runs. The hook is cleared
            // right after, so Close is unaffected.
            platform::SetFileFaultHook([](platform::FileOperation op, const fs::path& path) -> platform::FileError {
                if (op == platform::FileOperation::Open && path.extension() == ".veh")
                    return {platform::FileErrorCode::AccessDenied};
                return {};
            });
            d.Command(history::kFilterMenu);
            platform::SetFileFaultHook({});
            EXPECT_EQ(d.Dialog().List(history::kList).RowCount(), 2);
            // The list still shows the log's file order, Wash before Fuel.
            EXPECT_EQ(d.Cell(history::kList, 0, column::kEntryType), u"Wash          ");
            d.Close();
        },
        1);
    EXPECT_EQ(ui->Messages(), Strings{u"ERROR 300!, Access is denied."});
    EXPECT_EQ(Bytes(), before);
}

TEST_F(HistoryScreenTest, DeleteAsksFirstThenNeedsASelectedRow) {
    WriteLog(kLabelFile, {Entry(Day2005(1, 1), 100, u"Fuel", 10)});
    const std::vector<uint8_t> before = Bytes();
    // Answers are used in the order queued: No to the first question, Yes to the second, then OK
    // to each of the two "No items were selected!" messages.
    ui->AnswerMessages({IDNO});
    ui->AnswerMessages({IDYES, IDOK});
    ui->OnDialog(history::kDialogId, [](DialogDriver& d) {
        d.Pick(history::kList, 0);
        d.Command(history::kDelete);  // answered No
        d.Pick(history::kList, -1);
        d.Command(history::kDelete);  // Yes, but no row
        d.Command(history::kEdit);    // no question before this one
        d.Close();
    });
    ui->AnswerMessages({IDOK});
    CHistoryDlg().DoModal();
    EXPECT_EQ(ui->Messages(), (Strings{kDeleteQuestion, kDeleteQuestion, kNothingSelected, kNothingSelected}));
    // Yes destroys the entry, so No is the default button.
    EXPECT_EQ(ui->MessageRecords()[0].type,
              platform::MB_YESNO | platform::MB_ICONEXCLAMATION | platform::MB_DEFBUTTON2);
    EXPECT_EQ(Bytes(), before);
    // Nothing was rewritten, so no .bak was made.
    EXPECT_FALSE(fs::exists(Sibling("bak")));
}

TEST_F(HistoryScreenTest, DeletingTheSecondOfThreeLeavesTwoInOrderAndTheBakHoldsTheEmptiedOne) {
    const Strings old = {Entry(Day2005(1, 3), 300, u"Wash"), Entry(Day2005(1, 1), 100, u"Fuel", 10),
                         Entry(Day2005(1, 2), 200, u"Parking")};
    WriteLog(kLabelFile, old);
    ui->AnswerMessages({IDYES});
    ui->OnDialog(history::kDialogId, [](DialogDriver& d) {
        // Row 1 is Fuel, since the list follows file order before any rewrite.
        d.Pick(history::kList, 1);
        d.Command(history::kDelete);
        EXPECT_EQ(d.Dialog().List(history::kList).RowCount(), 2);
        EXPECT_EQ(d.Cell(history::kList, 0, column::kEntryType), u"Parking       ");
        d.Close();
    });
    CHistoryDlg().DoModal();
    // The rewritten log keeps the other two in mileage order, Parking at 200 before Wash at 300.
    // The .bak holds the log with the deleted record emptied in its place.
    EXPECT_EQ(Log(), (Strings{WithOdometer(old[2], u"0000200.0"), WithOdometer(old[0], u"0000300.0")}));
    EXPECT_EQ(RecordsOf(Sibling("bak")), (Strings{old[0], log_test::DeletedRecord(), old[2]}));
}

TEST_F(HistoryScreenTest, DeleteAndEditActOnTheSelectedRowsOwnRecord) {
    // A log that was never rewritten: an emptied record stands before the selected row, so
    // the row number (1) is not the record's position (2).
    const Strings old = {Entry(Day2005(1, 3), 300, u"Wash"), log_test::DeletedRecord(),
                         Entry(Day2005(1, 1), 100, u"Fuel", 10), Entry(Day2005(1, 2), 200, u"Parking")};
    WriteLog(kLabelFile, old);
    ui->AnswerMessages({IDYES});
    ui->OnDialog(history::kDialogId, [](DialogDriver& d) {
        // Each row's data is its record's position in the file, which is what Delete and Edit act
        // on.
        EXPECT_EQ(d.Dialog().List(history::kList).RowData(1), 2u);
        d.Pick(history::kList, 1);
        d.Command(history::kDelete);
        d.Close();
    });
    CHistoryDlg().DoModal();
    const Strings log = Log();
    ASSERT_EQ(log.size(), 2u);  // the row number's record was the emptied one: nothing would go
    EXPECT_EQ(TypeOf(log[0]), u"Parking       ");
    EXPECT_EQ(TypeOf(log[1]), u"Wash          ");

    // Two entries with the same type and odometer: Edit changes the one selected, the
    // second, where the first one found in the file would be the other.
    WriteLog(kLabelFile, {Entry(Day2005(1, 1), 500, u"Wash", 0, 5, 0, u"first"),
                          Entry(Day2005(1, 2), 500, u"Wash", 0, 5, 0, u"second")});
    // A fresh UI drops the handlers and answers left over from the first half.
    ui.reset();
    ui = std::make_unique<headless::HeadlessUi>();
    ui->OnDialog(edit_record::kDialogId, [](DialogDriver& d) {
        // The edit screen opens on the selected row's record, whose note begins "second".
        EXPECT_EQ(d.Text(edit_record::kComments).substr(0, 6), u"second");
        d.Type(edit_record::kComments, u"changed");
        d.Click(edit_record::kSave);
    });
    ui->OnDialog(history::kDialogId, [](DialogDriver& d) {
        d.Pick(history::kList, 1);
        d.Command(history::kEdit);
        EXPECT_EQ(g_strEditType, u"Wash          ");
        EXPECT_EQ(g_strEditOdometer, u"0000500.0");
        EXPECT_EQ(d.Cell(history::kList, 1, column::kNote).substr(0, 7), u"changed");  // refilled
        d.Close();
    });
    CHistoryDlg().DoModal();
    const Strings edited = Log();
    // The note text starts at character 67 of each record; only the selected record's note
    // changed.
    EXPECT_EQ(edited[0].substr(67, 5), u"first");
    EXPECT_EQ(edited[1].substr(67, 7), u"changed");
}

TEST_F(HistoryScreenTest, ARewriteThatCannotWriteItsNewLogChangesNothing) {
    const Strings old = {Entry(Day2005(1, 3), 1300, u"Fuel", 12), Entry(Day2005(1, 1), 1000, u"Fuel", 10)};
    WriteLog(kLabelFile, old);
    const std::vector<uint8_t> before = Bytes();
    vehicle.CurrentEconomy = 7;
    g_addedRepairTypes = {u"Wiper"};
    // Writing the new log into the .tmp fails as if the disk were full, while reading the old log
    // still works.
    platform::SetFileFaultHook([](platform::FileOperation op, const fs::path& path) -> platform::FileError {
        if (op == platform::FileOperation::Write && path.extension() == ".tmp")
            return {platform::FileErrorCode::DiskFull};
        return {};
    });
    Run(
        [](DialogDriver& d) {
            d.Command(history::kFilterMenu);
            EXPECT_EQ(d.Cell(history::kList, 0, column::kMileage), u"0001300.0");  // the old order, from the old log
            EXPECT_EQ(d.Dialog().Progress(history::kProgress).Pos(), 0);
            d.Close();
        },
        1);
    // One message reports the failure, and the log, the list, the vehicle's figures and the added
    // types all stay as they were.
    EXPECT_EQ(ui->Messages(), Strings{u"ERROR 301!, There is not enough space on the disk."});
    EXPECT_EQ(Bytes(), before);
    // The partly written .tmp is removed after the failure.
    EXPECT_FALSE(fs::exists(Sibling("tmp")));
    EXPECT_EQ(vehicle.CurrentEconomy, 7);
    EXPECT_EQ(g_addedRepairTypes, Strings{u"Wiper"});
}

}  // namespace
