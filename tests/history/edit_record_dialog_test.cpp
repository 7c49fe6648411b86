// The record editor on its own, headless: it finds its record, shows the fields, and Save
// overwrites exactly that record's 298 bytes in the zero-filled form; the input rules and
// their limits; Cancel, a log that cannot be opened and a record that is not there.
#include <gtest/gtest.h>

#include <filesystem>

#include "log/edit_record_dialog.h"
#include "log/field_number.h"
#include "platform/testing/headless_ui.h"
#include "platform/text.h"
#include "platform/ui/exchange.h"
#include "resources/edit_record_dialog.h"
#include "support/history_test.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/odometer_item.h"

namespace {

using namespace history_test;
using namespace edit_record;
using headless::DialogDriver;
using log_test::Blanks;
using log_test::RecordsOf;
using platform::Exchange;
using platform::IDCANCEL;

// The fixture makes the fixture's vehicle current under the fixed label, so the editor opens that
// vehicle's log.
class EditRecordTest : public log_test::ScreenTest<CEditRecordDlg, kDialogId> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g_pCurrentItem = &vehicle;
        g_strCurrentVehicle = kLabel;
    }
    // Names the record at a position as the History screen's Edit command does.
    void Select(const std::u16string& record, int64_t position) {
        // The editor looks up its record by the type text, the normalized odometer text and the
        // position, so all three must describe the same record.
        g_strEditType = TypeOf(record);
        g_strEditOdometer = NormalizeOdometerText(OdometerOf(record));
        g_nEditPosition = position;
    }
    // The whole log is read as raw bytes, so a save can be checked byte by byte.
    std::vector<uint8_t> Bytes() const { return testing_support::ReadBytes(LogFile(kLabelFile)); }
};

TEST_F(EditRecordTest, SaveOverwritesOnlyTheBytesOfItsRecord) {
    Strings log;
    // Five washes on 1 to 5 January, at odometers 100 to 500, each costing 5.
    for (int i = 0; i < 5; ++i) log.push_back(Entry(Day2005(1, 1 + i), 100.0 * (i + 1), u"Wash", 0, 5));
    WriteLog(kLabelFile, log);
    const std::vector<uint8_t> before = Bytes();
    // Position 2 is the third record, at odometer 300.
    Select(log[2], 2);
    EXPECT_EQ(Run([](DialogDriver& d) {
                  EXPECT_EQ(d.Title(), u"Edit Record");
                  EXPECT_EQ(d.Text(kType), u"Wash");  // without the blanks that pad the field
                  EXPECT_EQ(d.Text(kMileage), u"300");
                  EXPECT_EQ(d.Date(kDate), Day2005(1, 3));
                  // -1 means that no measure button is checked. A wash carries no measure, and it
                  // is saved with "-".
                  EXPECT_EQ(d.Radio(kGallon), -1);
                  d.Type(kType, u"Car Wash");
                  d.Type(kPrice, u"7.5");
                  d.PressEnter();  // Save is the default button
              }),
              0);
    const std::vector<uint8_t> after = Bytes();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        // Each record is 298 bytes, so record 2 spans bytes 2 × 298 = 596 through 596 + 297 = 893.
        // Every byte outside that span must stay as it was.
        if (i < 596 || i > 893) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    // The typed price of 7.5 is written as "  7.50   ", and "Car Wash" is padded with blanks to
    // the 14-character type field.
    EXPECT_EQ(RecordsOf(LogFile(kLabelFile))[2],
              u"1104753600:0000300.0:Car Wash      :  0.00   :  7.50   :" + Blanks(10) + u":" + Blanks(80) + u":-");
}

TEST_F(EditRecordTest, AFillUpShowsItsMeasureAndIsWrittenBackUnchanged) {
    CLogRecord fill = samples::FillUp();
    fill.Measure = 2;
    const std::u16string record = FormatLogRecord(fill, true);
    // The repair's odometer in the plain form comes back zero-filled.
    const std::u16string repair = Entry(Day2005(3, 7), 45200, u"Oil Change", 0, 29.95);
    WriteLog(kLabelFile, {record, repair});
    const std::vector<uint8_t> before = Bytes();
    Select(record, 0);
    Run([](DialogDriver& d) {
        // Each field shows its stored text without the padding blanks.
        EXPECT_EQ(d.Text(kQuantity), u"12.5");
        EXPECT_EQ(d.Text(kPrice), u"1.99");
        EXPECT_EQ(d.Text(kInvoice), u"A1234");
        EXPECT_EQ(d.Text(kComments), u"Highway trip");
        // Radio index 2 matches the Measure of 2 set above.
        EXPECT_EQ(d.Radio(kGallon), 2);
        d.Click(kSave);
    });
    // Saving an unchanged fill-up writes back exactly the bytes it read.
    EXPECT_EQ(Bytes(), before);

    Select(repair, 1);
    Run([](DialogDriver& d) { d.Click(kSave); });
    EXPECT_EQ(RecordsOf(LogFile(kLabelFile))[1],
              u"1110196800:0045200.0:Oil Change    :  0.00   : 29.95   :" + Blanks(10) + u":" + Blanks(80) + u":-");
}

TEST_F(EditRecordTest, FieldRulesAndTheirLimits) {
    const std::u16string record = Entry(Day2005(1, 1), 100, u"Fuel", 10, 2);
    // Each case is one value typed into one field, followed by Save.
    struct Case {
        int control;
        std::u16string typed;
        std::u16string message;  // empty: accepted
    };
    // The limits match the 9-character fields: the odometer in the 7.1 form goes up to 9999999.9,
    // and price and quantity go up to 999999.99.
    const Case cases[] = {
        {kMileage, u"9999999.9", u""},
        {kMileage, u"10000000", Exchange::NumberRangeMessage(0, 9999999.9)},
        {kMileage, u"", Exchange::NumberMessage()},
        {kPrice, u"999999.99", u""},
        {kPrice, u"1000000", Exchange::NumberRangeMessage(0, 999999.99)},
        {kQuantity, u"999999.99", u""},
        {kQuantity, u"-1", Exchange::NumberRangeMessage(0, 999999.99)},
        {kQuantity, u"12x", Exchange::NumberMessage()},
    };
    for (const Case& c : cases) {
        // The log is rewritten for each case, so an earlier accepted save cannot change the bytes
        // that a refused case compares against.
        WriteLog(kLabelFile, {record});
        const std::vector<uint8_t> before = Bytes();
        Select(record, 0);
        Run(
            [&](DialogDriver& d) {
                d.Type(c.control, c.typed);
                d.Click(kSave);
                // When the value is accepted, Save has closed the editor and nothing remains to
                // do.
                if (c.message.empty()) return;
                // When the value is refused, the editor stays open with the focus on the offending
                // field, and Cancel closes it.
                EXPECT_TRUE(d.IsOpen());
                EXPECT_EQ(d.Focus(), c.control);
                d.Click(IDCANCEL);
            },
            c.message.empty() ? 0 : 1);
        if (c.message.empty()) {
            // An accepted value must change the log's bytes.
            EXPECT_NE(Bytes(), before) << platform::ToUtf8(c.typed);
        } else {
            // A refused value shows exactly one message, the range or number message of that case,
            // and writes nothing.
            EXPECT_EQ(ui->Messages(), Strings{c.message}) << platform::ToUtf8(c.typed);
            EXPECT_EQ(Bytes(), before) << platform::ToUtf8(c.typed);
        }
    }

    // Typing stops at the fields' widths: 14, 10 and 80 characters are all taken.
    WriteLog(kLabelFile, {record});
    Select(record, 0);
    Run([](DialogDriver& d) {
        // Fifteen characters are typed, and the type field keeps the first 14.
        d.Type(kType, u"Fifteen chars!!");
        d.Type(kInvoice, u"INV-1234567");
        // Eighty-five characters are typed, and the comments field keeps 80.
        d.Type(kComments, std::u16string(85, u'c'));
        EXPECT_EQ(d.Text(kType), u"Fifteen chars!");
        EXPECT_EQ(d.Text(kInvoice), u"INV-123456");
        d.Click(kSave);
    });
    const std::u16string saved = RecordsOf(LogFile(kLabelFile))[0];
    // Record layout: date 0–9, odometer 11–19, type 21–34, quantity 36–44, price 46–54, invoice
    // 56–65 and comments 67–146, each followed by ':'.
    EXPECT_EQ(saved.substr(21, 14), u"Fifteen chars!");
    EXPECT_EQ(saved.substr(56, 10), u"INV-123456");
    EXPECT_EQ(saved.substr(67, 80), std::u16string(80, u'c'));
}

TEST_F(EditRecordTest, CancelAMissingRecordAndAnUnopenableLogWriteNothing) {
    const std::u16string record = Entry(Day2005(1, 1), 100, u"Wash");
    WriteLog(kLabelFile, {record});
    const std::vector<uint8_t> before = Bytes();
    Select(record, 0);
    // Cancel returns IDCANCEL and leaves the log untouched, even after text was typed.
    EXPECT_EQ(Run([](DialogDriver& d) {
                  d.Type(kType, u"Other");
                  d.Click(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(Bytes(), before);

    // No record with the two texts: the editor says so and closes, without a script's turn.
    g_strEditType = u"Brakes        ";
    g_nEditPosition = 0;
    // A new UI starts with an empty message list, so only this part's messages are counted.
    ui.reset();
    ui = std::make_unique<headless::HeadlessUi>();
    // The one IDOK answers the box that says the record is not there.
    ui->AnswerMessages({platform::IDOK});
    EXPECT_EQ(CEditRecordDlg().DoModal(), IDCANCEL);
    EXPECT_EQ(ui->Messages(), Strings{std::u16string(CEditRecordDlg::kNoSuchEntry)});
    EXPECT_EQ(Bytes(), before);

    // This label holds a '/', so no log file can be opened under it. The new message is added
    // after the earlier one in the same list.
    g_strCurrentVehicle = u"2004 Acme - A/B";
    ui->AnswerMessages({platform::IDOK});
    EXPECT_EQ(CEditRecordDlg().DoModal(), IDCANCEL);
    EXPECT_EQ(ui->Messages(), (Strings{std::u16string(CEditRecordDlg::kNoSuchEntry), u"oooopps"}));
}

// An odometer field with white space other than blanks (written by another program) is
// found by the text the list shows for it, with or without the row's position.
TEST_F(EditRecordTest, ARowWhoseOdometerHoldsATabOrACarriageReturnOpens) {
    // Each odometer text is 9 characters long, the field's width, with a tab or a carriage return
    // where blanks or digits would be.
    for (const std::u16string_view odometer : {u"1000\t    ", u"\t1000    ", u"1000\r    ", u"10\r00    "}) {
        // Each text is tried at position 0 and again with -1, which means no position is given.
        for (const int64_t position : {0, -1}) {
            SCOPED_TRACE(testing::Message() << platform::ToUtf8(odometer) << " at " << position);
            std::u16string record = Entry(Day2005(1, 1), 0, u"Wash", 0, 5);
            ASSERT_EQ(odometer.size(), 9u);
            // The odometer field is characters 11 to 19 of the record, so the odometer that Entry
            // wrote there is replaced.
            record.replace(11, 9, odometer);
            WriteLog(kLabelFile, {record});
            g_strEditType = TypeOf(record);
            // Unlike Select, the odometer is named as the History list shows it, not in its
            // normalized form.
            g_strEditOdometer = HistoryOdometerText(OdometerOf(record));
            g_nEditPosition = position;
            // The expected number comes from the same reader applied to the normalized text.
            const double value = ReadFieldNumber(NormalizeOdometerText(odometer));
            Run([&](DialogDriver& d) {
                // %.15g prints the value without trailing zeros.
                EXPECT_EQ(d.Text(kMileage), platform::Format(u"%.15g", value));
                d.Type(kPrice, u"6");
                d.Click(kSave);
            });
            EXPECT_TRUE(ui->Messages().empty());
            const std::u16string saved = RecordsOf(LogFile(kLabelFile))[0];
            // Saving writes the odometer again in the normalized 7.1 form, so the tab or carriage
            // return does not survive.
            EXPECT_EQ(saved.substr(11, 9), NormalizeOdometerText(platform::Format(u"%7.1f", value)));
            // The typed 6 becomes "  6.00   " in the 9-character price field.
            EXPECT_EQ(saved.substr(46, 9), u"  6.00   ");
        }
    }
}

// A date the picker cannot show (before 2 January 1970) is written back as stored when the
// user changes something else.
TEST_F(EditRecordTest, AStoredDateBeforeTheSecondOfJanuary1970SurvivesASave) {
    const std::u16string record = Entry(3600, 100, u"Wash", 0, 5);
    WriteLog(kLabelFile, {record});
    Select(record, 0);
    Run([](DialogDriver& d) {
        d.Type(kInvoice, u"INV-2");
        d.Click(kSave);
    });
    const std::u16string saved = RecordsOf(LogFile(kLabelFile))[0];
    // The stored date comes back right-aligned in its 10-character field.
    EXPECT_EQ(saved.substr(0, 10), u"      3600");
    EXPECT_EQ(saved.substr(56, 10), u"INV-2     ");
}

TEST_F(EditRecordTest, WithoutAPositionTheFirstRecordWithTheTypeAndOdometerIsEdited) {
    // Both records share the type and odometer 500, and only their comments tell them apart.
    const Strings log = {Entry(Day2005(1, 1), 500, u"Wash", 0, 5, 0, u"first"),
                         Entry(Day2005(1, 2), 500, u"Wash", 0, 5, 0, u"second")};
    WriteLog(kLabelFile, log);
    Select(log[1], -1);
    Run([](DialogDriver& d) {
        // The comments field is padded, so only its first five characters are compared.
        EXPECT_EQ(d.Text(kComments).substr(0, 5), u"first");
        d.Click(kSave);
    });
    // The second record must be left exactly as it was written.
    EXPECT_EQ(RecordsOf(LogFile(kLabelFile))[1], log[1]);
}

}  // namespace
