// Export .CSV, Import .CSV and Save Report on the History screen, headless: from the
// dashboard's History command through the file browser to the bytes of the log after its
// rewrite, the files written, the messages and the database saved.
#include <gtest/gtest.h>

#include <filesystem>

#include "history/csv_import.h"
#include "platform/testing/headless_ui.h"
#include "resources/file_open_dialog.h"
#include "resources/history_dialog.h"
#include "resources/motrix_dialog.h"
#include "support/dashboard_test.h"
#include "support/exchange_test.h"
#include "support/samples.h"
#include "vehicles/database.h"
#include "vehicles/settings.h"

namespace {

using headless::DialogDriver;
using platform::IDOK;
namespace fs = std::filesystem;
using Strings = std::vector<std::u16string>;

// The text is cut to the given width and then padded with blanks. For example, Padded(u"8.0", 9)
// is "8.0" followed by six blanks.
std::u16string Padded(std::u16string_view text, size_t width) {
    std::u16string s(text.substr(0, width));
    s.resize(width, u' ');
    return s;
}

// The field widths are 10, 9, 14, 9, 9, 10 and 80, plus 7 colons and the measure: 149 characters,
// matching the 298 bytes of a log record. Every imported record carries the note "Imported Data"
// and the measure "2".
std::u16string Imported(const char16_t* date, const char16_t* odometer, const char16_t* type, const char16_t* qty,
                        const char16_t* price, const char16_t* invoice) {
    return Padded(date, 10) + u":" + Padded(odometer, 9) + u":" + Padded(type, 14) + u":" + Padded(qty, 9) + u":" +
           Padded(price, 9) + u":" + Padded(invoice, 10) + u":" + Padded(u"Imported Data", 80) + u":2";
}

// Each test starts with one sample vehicle at odometer 45000 in the database, and with saved
// settings.
class ExchangeCommandTest : public dashboard_test::DashboardTest {
protected:
    void SetUp() override {
        DashboardTest::SetUp();
        WriteDatabase({samples::Vehicle(45000)});
        g_nFuelUnit = 2;  // litres: the measure of every imported record
        // The test stops here if the settings cannot be saved, since the import reads its fuel
        // unit from them.
        ASSERT_TRUE(SaveSettings());
    }
    // This returns the vehicle's file with the given extension in the device's Garvel Files
    // folder.
    fs::path VehicleFile(const char* extension) const {
        return DeviceFile(std::string("My Documents/Garvel Files/") + exchange_test::kLabelFile + "." + extension);
    }
    void WriteLog(const Strings& records) {
        testing_support::WriteBytes(VehicleFile("veh"), log_test::LogBytes(records));
    }
};

TEST_F(ExchangeCommandTest, ImportPickedInTheBrowserEndsInTheRewrittenLogAndTheDatabase) {
    const std::u16string existing = exchange_test::SampleLog()[0];
    WriteLog({existing});
    // The CSV fixture is placed in My Documents, where the browser script looks for it.
    testing_support::WriteBytes(DeviceFile("My Documents/tripwell.csv"), exchange_test::FixtureBytes("tripwell.csv"));
    ui->OnDialog(file_open::kDialogId, [](DialogDriver& d) {
        d.Pick(file_open::kFolderTree, u"My Documents");
        d.Pick(file_open::kFileList, u"tripwell.csv");
        d.Command(file_open::kOk);
    });
    // The one IDOK answers the import's summary message.
    ui->AnswerMessages({IDOK});
    RunHistory([](DialogDriver& d) {
        d.Command(history::kImportButton);
        // The list shows the new entries in odometer order.
        EXPECT_EQ(d.Dialog().List(history::kList).RowCount(), 7);
        EXPECT_EQ(d.Cell(history::kList, 0, 2), u"0001234.0");
        EXPECT_EQ(d.Cell(history::kList, 6, 2), u"0046800.0");
    });
    EXPECT_EQ(ui->Messages(),
              Strings{u"2 lines were not imported: their dates could not be read. The first of them is line 7."});

    const Strings expected = {
        Imported(u"1114992000", u"0001234.0", u"", u"8.0", u"", u""),
        existing,  // the same odometer, date and type as the next: the older entry stays first
        Imported(u"1110067200", u"0045123.4", u"Fuel", u"12.5", u"1.99", u"A1234"),
        Imported(u"1111276800", u"0045400.0", u"Oil Change", u"", u"29.95", u"INV-7"),
        Imported(u"1112400000", u"0045900.2", u"Service Trans", u"", u"89.5", u""),
        Imported(u"1114819200", u"0046100.0", u"Tune-Up And Mo", u"", u"120", u"R-1"),
        Imported(u"1117584000", u"0046800.0", u"Oil Change", u"11.111111", u"1.2345678", u"LONGINVOIC"),
    };
    EXPECT_EQ(log_test::RecordsOf(VehicleFile("veh")), expected);
    // The log holds exactly 7 × 298 bytes, with nothing left over from the earlier content.
    EXPECT_EQ(testing_support::ReadBytes(VehicleFile("veh")).size(), expected.size() * LOG_RECORD_BYTES);
    // The .bak file keeps the one-record log from before the import.
    EXPECT_EQ(log_test::RecordsOf(VehicleFile("bak")), Strings{existing});  // the log before the import
    const COdometerDocument saved = ReadDatabase();
    // The last imported oil change, at 46800, becomes the vehicle's oil change odometer and date.
    EXPECT_EQ(saved.Vehicles[0]->OilChangeOdometer, 46800);
    EXPECT_EQ(saved.Vehicles[0]->OilChangeDate, 1117584000);
    // The imported transmission service is the vehicle's last one.
    EXPECT_EQ(saved.Vehicles[0]->TransServiceOdometer, 45900.2);
    EXPECT_EQ(saved.Vehicles[0]->TransServiceDate, 1112400000);
}

TEST_F(ExchangeCommandTest, ARefusedOrCancelledImportChangesNothing) {
    WriteLog(exchange_test::SampleLog());
    const std::vector<uint8_t> log = testing_support::ReadBytes(VehicleFile("veh"));
    testing_support::WriteBytes(DeviceFile("data.Csv"), exchange_test::FixtureBytes("tripwell.csv"));
    // The two browser scripts answer the two Import commands in turn: the first cancels, and the
    // second picks a file.
    ui->OnDialog(file_open::kDialogId, [](DialogDriver& d) { d.Command(file_open::kCancel); });
    ui->OnDialog(file_open::kDialogId, [](DialogDriver& d) {
        d.Pick(file_open::kFileList, u"data.Csv");
        d.Command(file_open::kOk);
    });
    ui->AnswerMessages({IDOK});
    RunHistory([](DialogDriver& d) {
        d.Command(history::kImportMenu);  // cancelled: no message
        d.Command(history::kImportMenu);  // the name rule
    });
    EXPECT_EQ(ui->Messages(), Strings{std::u16string(kImportNotCsvMessage)});
    // Neither attempt rewrites the log, and no backup file is made.
    EXPECT_EQ(testing_support::ReadBytes(VehicleFile("veh")), log);
    EXPECT_FALSE(fs::exists(VehicleFile("bak")));
}

TEST_F(ExchangeCommandTest, ExportAndReportWriteTheirFilesAndSayWhere) {
    WriteLog(exchange_test::SampleLog());
    // Two IDOKs, one for each completion message.
    ui->AnswerMessages({IDOK, IDOK});
    RunHistory([](DialogDriver& d) {
        d.Command(history::kExportMenu);
        // The progress bar is back at 0 after the export finishes, and again after the report.
        EXPECT_EQ(d.Dialog().Progress(history::kProgress).Pos(), 0);
        d.Command(history::kReportButton);
        EXPECT_EQ(d.Dialog().Progress(history::kProgress).Pos(), 0);
    });
    EXPECT_EQ(ui->Messages(),
              (Strings{u"Database for vehicle 2004 Acme - ABC123 exported to \\My Documents\\Garvel Files\\2004 Acme - "
                       u"ABC123.csv is completed.\nOn this computer: " +
                           platform::FromUtf8(VehicleFile("csv").string()),
                       u"Database for vehicle 2004 Acme - ABC123 exported to \\My Documents\\Garvel Files\\2004 Acme - "
                       u"ABC123.txt is completed.\nOn this computer: " +
                           platform::FromUtf8(VehicleFile("txt").string())}));
    // The exported CSV must match the fixture byte for byte.
    EXPECT_EQ(testing_support::ReadBytes(VehicleFile("csv")), exchange_test::FixtureBytes("sample.csv"));
    const std::vector<uint8_t> report = testing_support::ReadBytes(VehicleFile("txt"));
    // The report's lines are separated by '\r', and the odometer fills an 8-character field with
    // one decimal.
    const std::string header = "Vehicle ID:2004 Acme - ABC123\rThe last recorded odometer reading was  45000.0.";
    // Only the report's opening lines are compared here.
    EXPECT_EQ(std::string(report.begin(), report.begin() + static_cast<long>(header.size())), header);
}

}  // namespace
