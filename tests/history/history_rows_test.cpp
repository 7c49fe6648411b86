// The rows of the History list: the display form of the odometer, the type pictures by
// the rules' order, the Measure column, the row colours and the fill from a log file.
#include <gtest/gtest.h>

#include <filesystem>

#include "history/history_rows.h"
#include "support/history_test.h"
#include "vehicles/odometer_item.h"

namespace {

using namespace history_test;
namespace column = history_column;
namespace image = history_image;

// The cases show the field trimmed, given ".0" when it has no decimal point, then zero-filled on
// the left to nine characters; a result of length 1, such as ".", or of ten or more, such as
// "123456789.0", is returned without the fill.
TEST(HistoryOdometerText, TrimsAddsTheDecimalAndFillsWithZerosButKeepsLengthsOneAndTenUp) {
    struct Case {
        std::u16string_view field, shown;
    };
    // "12a45" is filled like any other text, so the fill does not check that the characters are
    // digits.
    const Case cases[] = {
        {u"12345.6  ", u"0012345.6"},
        {u"12345    ", u"0012345.0"},
        {u"1234567.8", u"1234567.8"},
        {u"  1234   ", u"0001234.0"},
        {u"98765.4  ", u"0098765.4"},
        {u"0045123.4", u"0045123.4"},
        {u"         ", u"0000000.0"},  // ".0" has length 2
        {u".        ", u"."},          // length 1 stays (the rewrite makes it 0000000.0)
        {u"5        ", u"0000005.0"},
        {u"123456789", u"123456789.0"},  // 11 characters: not cut, unlike the rewrite's
                                         // form
        {u"12a45    ", u"0012a45.0"},
    };
    // The raw field goes through platform::ToUtf8 so that a failing expectation names the case
    // that broke.
    for (const Case& c : cases) EXPECT_EQ(HistoryOdometerText(c.field), c.shown) << platform::ToUtf8(c.field);
}

TEST(HistoryTypeImage, TheFirstMatchingRuleChoosesThePicture) {
    // A custom name in slot k gives the picture kFirstCustom + k; slots 0 and 2 show that the
    // built-in rules are tried before the custom names, and slot 1 that an empty name is passed
    // over.
    COdometerItem v;
    v.CustomName[0] = u"Expense";      // loses to the Expense rule
    v.CustomName[1] = u"";             // an empty name never matches
    v.CustomName[2] = u"Fuel Filter";  // loses to the Fuel rule
    v.CustomName[3] = u"Brakes";
    v.CustomName[4] = u"Wash";
    struct Case {
        std::u16string_view type;
        int image;
    };
    // Each type is padded to 14 characters; "Paid Parking" shows that Parking matches anywhere in
    // the type, while "Front Brakes" shows that a custom name matches only at the start.
    const Case cases[] = {
        {u"Fuel          ", image::kFuel},
        {u"Fuel Filter   ", image::kFuel},
        {u"fuel          ", image::kUnknown},  // the tests are case-sensitive
        {u"Tune-Up       ", image::kTuneUp},
        {u"Tuneup        ", image::kUnknown},
        {u"Oil Change    ", image::kOilChange},
        {u"Parking Lot   ", image::kParking},
        {u"Paid Parking  ", image::kParking},  // anywhere
        {u"Expense Report", image::kExpense},
        {u"Expense       ", image::kExpense},
        {u"Service Trans.", image::kServiceTrans},
        {u"Adjust Brakes ", image::kAdjust},
        {u"Inspection    ", image::kInspect},
        {u"Rotate Tires  ", image::kTires},
        {u"Tyre Change   ", image::kTires},
        {u"Tires         ", image::kTires},
        {u"Brakes Front  ", image::kFirstCustom + 3},
        {u"Front Brakes  ", image::kUnknown},  // custom names only at the start
        {u"Wash          ", image::kFirstCustom + 4},
        {u"              ", image::kUnknown},
    };
    for (const Case& c : cases) EXPECT_EQ(HistoryTypeImage(c.type, v), c.image) << platform::ToUtf8(c.type);
    // A custom picture maps back to a reminder number counted from 1, so kFirstCustom + 3 (slot 3)
    // gives 4, and a built-in picture gives 0.
    EXPECT_EQ(CustomReminderOfImage(image::kFirstCustom + 3), 4);
    EXPECT_EQ(CustomReminderOfImage(image::kServiceTrans), 0);
}

TEST(HistoryMeasureText, NamesTheMeasureOfFuelRowsOnly) {
    struct Case {
        std::u16string_view type, measure, shown;
    };
    // Measure codes 0 to 2 name a unit and 5 gives "Unknown", while 3, a non-digit or any non-fuel
    // row gives a single blank; "Fuel Filter" counts as a fuel row.
    const Case cases[] = {
        {u"Fuel          ", u"0", u"Gallons"}, {u"Fuel          ", u"1", u"Imp Gal."},
        {u"Fuel          ", u"2", u"Litres"},  {u"Fuel          ", u"5", u"Unknown"},
        {u"Fuel          ", u"3", u" "},       {u"Fuel          ", u"-", u" "},
        {u"Oil Change    ", u"1", u" "},       {u"Fuel Filter   ", u"2", u"Litres"},
    };
    for (const Case& c : cases) EXPECT_EQ(HistoryMeasureText(c.type, c.measure), c.shown) << platform::ToUtf8(c.type);
}

// Only rows 0 to 2 are checked; the green is RGB 179, 242, 179.
TEST(HistoryRowBackground, OddRowsAreLightGreenEvenRowsWhite) {
    EXPECT_EQ(HistoryRowBackground(0), platform::kWhite);
    EXPECT_EQ(HistoryRowBackground(1), (platform::Color{179, 242, 179}));
    EXPECT_EQ(HistoryRowBackground(2), platform::kWhite);
}

class HistoryFill : public log_test::LogTest {
protected:
    // expectOpened is what ReadHistoryRows must return, and the rows come back either way so that
    // a test can also check that they are empty.
    std::vector<HistoryRow> Fill(bool expectOpened = true) {
        std::vector<HistoryRow> rows;
        EXPECT_EQ(ReadHistoryRows(kLabel, vehicle, rows), expectOpened);
        return rows;
    }
    COdometerItem vehicle;
};

TEST_F(HistoryFill, ShowsTheListedRecordsInFileOrderWithTheirOwnPositions) {
    CLogRecord fill = samples::FillUp();
    // Measure 1 is set so that the Measure column of the first row must read "Imp Gal.".
    fill.Measure = 1;
    // A record without a date (a deleted entry) takes no row, and the 2 bytes after the
    // last whole record are ignored.
    WriteLog(kLabelFile,
             {FormatLogRecord(fill, true), log_test::DeletedRecord(), Entry(Day2005(2, 1), 45200, u"Oil Change")},
             {0x31, 0x00});
    const std::vector<HistoryRow> rows = Fill();
    ASSERT_EQ(rows.size(), 2u);
    // A row's position is its record's index in the file, with the deleted record counted, so the
    // oil change is at 2 and not 1.
    EXPECT_EQ(rows[0].position, 0);
    EXPECT_EQ(rows[1].position, 2);
    EXPECT_EQ(rows[0].image, image::kFuel);
    EXPECT_EQ(rows[1].image, image::kOilChange);
    // The array is indexed by column number; the note is the 12 characters of its text padded with
    // 68 blanks to 80.
    const std::u16string expected[] = {u"",         u"Fuel          ", u"0045123.4",
                                       u"3/6/05",   u"A1234     ",     u" 12.50   ",
                                       u"Imp Gal.", u"  1.99   ",      u"Highway trip" + log_test::Blanks(68)};
    for (int c = column::kEntryType; c < column::kEnd; ++c) EXPECT_EQ(rows[0].Text(c), expected[c]) << c;
    EXPECT_EQ(rows[1].Text(column::kMileage), u"0045200.0");  // the plain form, shown zero-filled
    EXPECT_EQ(rows[1].Text(column::kMeasure), u" ");
}

TEST_F(HistoryFill, AMissingLogIsCreatedEmptyAndALabelThatNamesNoFileFails) {
    // A missing log still counts as opened: the read returns true with no rows and leaves an empty
    // file behind.
    EXPECT_TRUE(Fill().empty());
    EXPECT_TRUE(std::filesystem::exists(LogFile(kLabelFile)));
    EXPECT_EQ(std::filesystem::file_size(LogFile(kLabelFile)), 0u);

    std::vector<HistoryRow> rows;
    platform::FileError error;
    // A label with a slash in it names no usable file, so the read returns false and sets the
    // error.
    EXPECT_FALSE(ReadHistoryRows(u"2004 Acme - A/B", vehicle, rows, &error));
    EXPECT_TRUE(error);
}

// The table that a long History list reads from makes the same rows as the plain fill,
// whatever the records hold.
TEST_F(HistoryFill, TheTableMakesTheRowsOfThePlainFill) {
    // Slot 2 is named "Detail" so that the "Detail car" entry takes the picture kFirstCustom + 2.
    vehicle.CustomName[2] = u"Detail";
    // Of the eight records, the deleted one and the one whose odometer field begins "-5" make no
    // row, which leaves the six rows asserted below; the other records cover an 11-character and a
    // non-digit odometer, a quoted note and measure 5.
    WriteLog(kLabelFile,
             {Entry(Day2005(3, 6), 45123.4, u"Fuel", 12.5, 1.99, 1, u"Highway trip"), log_test::DeletedRecord(),
              Entry(Day2005(2, 1), 45200, u"Oil Change"),
              Entry(Day2005(2, 2), 1, u"Detail car", 0, 80, 0, u"\"quoted\", comma"),
              WithOdometer(Entry(Day2005(2, 3), 0, u"Fuel", 10, 2, 2), u"123456789"),
              WithOdometer(Entry(Day2005(2, 4), 0, u"Tires"), u"12a45"),
              u"-5        " + Entry(Day2005(2, 5), 500, u"Fuel", 10).substr(10),  // no row
              Entry(Day2005(12, 31), 999999.9, u"Parking fee", 0, 6, 5)},
             {0x31, 0x00});
    const std::vector<HistoryRow> plain = Fill();
    HistoryTable table;
    ASSERT_TRUE(ReadHistoryTable(kLabel, vehicle, table));
    // The counts are compared before the loop, so every index into plain stays in range.
    ASSERT_EQ(table.Count(), static_cast<int>(plain.size()));
    ASSERT_EQ(plain.size(), 6u);
    for (int r = 0; r < table.Count(); ++r) {
        const HistoryRow row = table.Row(r);
        EXPECT_EQ(row.position, plain[r].position) << r;
        // The whole row and the table's own accessors are both checked, so the table must agree
        // with itself as well as with the plain fill.
        EXPECT_EQ(table.Position(r), plain[r].position) << r;
        EXPECT_EQ(row.image, plain[r].image) << r;
        EXPECT_EQ(table.Image(r), plain[r].image) << r;
        for (int c = 0; c < column::kCount; ++c) EXPECT_EQ(row.Text(c), plain[r].Text(c)) << r << " " << c;
    }
    EXPECT_FALSE(ReadHistoryTable(u"2004 Acme - A/B", vehicle, table));
    // A failed read leaves the table empty, even though it held six rows from the read before.
    EXPECT_EQ(table.Count(), 0);
}

}  // namespace
