/*
 * Checks the fixed-width UTF-16 text of a log record. The record has eight fields with widths 10,
 * 9, 14, 9, 9, 10, 80 and 1, joined by seven colons, which gives 149 characters or 298 bytes.
 * FormatLogRecord is checked against two exact examples, against per-field cases, and against a
 * plain build from platform::Format and BuildLogRecord over many numbers. BuildLogRecord,
 * AppendBuiltLogRecord and LogRecordPattern must lay out fields alike. The odometer's zero-filled
 * forms must agree with each other, and ParseLogRecord and the quick field readers must give the
 * same doubles as full text conversion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <utility>

#include "log/field_number.h"
#include "log/log_record.h"
#include "platform/text.h"
#include "platform/time_locale.h"
#include "support/log_test.h"
#include "support/samples.h"

namespace {

using log_test::Blanks;
using log_test::DeletedRecord;
using log_test::Utf16Le;

constexpr std::time_t kMarch6th2005Noon = 1110110400;  // 2005-03-06 12:00:00 UTC

using samples::FillUp;

// A repair-style record with no quantity, invoice or comments. Tests format it with zeroFill
// false, so its odometer stays as Format writes it.
CLogRecord OilChange() {
    CLogRecord r;
    r.Date = kMarch6th2005Noon;
    r.Odometer = 45200;
    r.EntryType = u"Oil Change";
    r.Price = 29.95;
    return r;
}

// The fill-up sample formatted with zeroFill true: the odometer 45123.4 becomes "0045123.4", and
// quantity and price are right-aligned to six characters and then left-aligned in their width of
// 9.
const std::u16string kFillUpText =
    u"1110110400:0045123.4:Fuel          : 12.50   :  1.99   :A1234     :Highway trip" + Blanks(68) + u":0";
// Written plain, the odometer "45200.0" is left-aligned in 9 characters, and the empty invoice and
// comments are all blanks.
const std::u16string kOilChangeText =
    u"1110110400:45200.0  :Oil Change    :  0.00   : 29.95   :" + Blanks(10) + u":" + Blanks(80) + u":0";

// Encodes the text as UTF-16LE and parses it. The check on size catches a sample that is not
// exactly one record before the span is built.
StoredLogRecord Parse(std::u16string_view text) {
    const std::vector<uint8_t> bytes = Utf16Le(text);
    EXPECT_EQ(bytes.size(), LOG_RECORD_BYTES);
    return ParseLogRecord(std::span<const uint8_t, LOG_RECORD_BYTES>(bytes.data(), LOG_RECORD_BYTES));
}

TEST(LogRecordFormat, TheTwoExamplesExactly) {
    EXPECT_EQ(FormatLogRecord(FillUp(), true), kFillUpText);
    EXPECT_EQ(FormatLogRecord(OilChange(), false), kOilChangeText);
    EXPECT_EQ(kFillUpText.size(), LOG_RECORD_CHARS);
    EXPECT_EQ(kOilChangeText.size(), LOG_RECORD_CHARS);
}

TEST(LogRecordFormat, BytesAreUtf16LittleEndianWithoutMarkOrTerminator) {
    const std::vector<uint8_t> bytes = Utf16Le(FormatLogRecord(FillUp(), true));
    // 298 bytes is 149 characters of two bytes each. '1',0 at the start shows little-endian order
    // with no byte-order mark, and ':',0,'0',0 at the end shows that the measure is last and no
    // terminator follows.
    ASSERT_EQ(bytes.size(), 298u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{'1', 0, '1', 0}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<uint8_t>{':', 0, '0', 0}));
}

// One field of a formatted record, changed from the fill-up example.
struct FieldCase {
    // name names the test instance, change edits a FillUp record, and field selects the field
    // whose text must equal expected.
    const char* name;
    void (*change)(CLogRecord&);
    bool zeroFill;
    LogField field;
    std::u16string expected;
};

// Lets GoogleTest print a case by its name instead of its bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class LogRecordFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(LogRecordFields, FormatsEachFieldToItsWidth) {
    const FieldCase& c = GetParam();
    CLogRecord r = FillUp();
    c.change(r);
    const std::u16string text = FormatLogRecord(r, c.zeroFill);
    ASSERT_EQ(text.size(), LOG_RECORD_CHARS);
    // A colon is expected after every field but the last, since the measure ends the record.
    for (size_t k = 0; k < kLogFieldLayout.size() - 1; ++k) {
        const size_t separator = kLogFieldLayout[k].start + kLogFieldLayout[k].width;
        EXPECT_EQ(text[separator], u':') << "separator after " << kLogFieldLayout[k].name;
    }
    const LogFieldLayout& layout = kLogFieldLayout[static_cast<size_t>(c.field)];
    EXPECT_EQ(platform::ToUtf8(text.substr(layout.start, layout.width)), platform::ToUtf8(c.expected));
}

// Odometers pass through "%7.1f" and are then cut to 9 characters, so 12345678.9 becomes
// "12345678.". Ties such as 45700.25, 12.125 and 0.125 must round away from zero. Dates of 0 or
// below become 1, because 0 marks a deleted record, and dates above ten digits become 9999999999.
// A measure of -1 is written "-", and 12 keeps only "1".
INSTANTIATE_TEST_SUITE_P(
    Cases, LogRecordFields,
    ::testing::Values(
        FieldCase{"FillUpAtZero", [](CLogRecord& r) { r.Odometer = 0; }, true, LogField::Odometer, u"0000000.0"},
        FieldCase{"RepairAtZero", [](CLogRecord& r) { r.Odometer = 0; }, false, LogField::Odometer, u"    0.0  "},
        FieldCase{"RepairSmallReading", [](CLogRecord& r) { r.Odometer = 123.4; }, false, LogField::Odometer,
                  u"  123.4  "},
        FieldCase{"EightDigitReadingLosesItsDecimal", [](CLogRecord& r) { r.Odometer = 12345678.9; }, true,
                  LogField::Odometer, u"12345678."},
        FieldCase{"EightDigitReadingPlain", [](CLogRecord& r) { r.Odometer = 12345678.9; }, false, LogField::Odometer,
                  u"12345678."},
        FieldCase{"ReadingRoundsToOneDecimal", [](CLogRecord& r) { r.Odometer = 999.96; }, true, LogField::Odometer,
                  u"0001000.0"},
        FieldCase{"QuantityOfAMillionLosesADecimal", [](CLogRecord& r) { r.Qty = 1234567.89; }, true, LogField::Qty,
                  u"1234567.8"},
        FieldCase{"PriceOfAMillionLosesADecimal", [](CLogRecord& r) { r.Price = 1234567.89; }, true, LogField::Price,
                  u"1234567.8"},
        FieldCase{"PriceRoundsToTwoDecimals", [](CLogRecord& r) { r.Price = 1.996; }, true, LogField::Price,
                  u"  2.00   "},
        FieldCase{"ReadingTieRoundsAwayFromZero", [](CLogRecord& r) { r.Odometer = 45700.25; }, true,
                  LogField::Odometer, u"0045700.3"},
        FieldCase{"QuantityTieRoundsAwayFromZero", [](CLogRecord& r) { r.Qty = 12.125; }, true, LogField::Qty,
                  u" 12.13   "},
        FieldCase{"PriceTieRoundsAwayFromZero", [](CLogRecord& r) { r.Price = 0.125; }, false, LogField::Price,
                  u"  0.13   "},
        FieldCase{"DateBeforeSeptember2001HasNineDigits", [](CLogRecord& r) { r.Date = 999999999; }, true,
                  LogField::Date, u" 999999999"},
        FieldCase{"DateOnSeptember2001HasTen", [](CLogRecord& r) { r.Date = 1000000000; }, true, LogField::Date,
                  u"1000000000"},
        FieldCase{"DateBefore1970IsHeldAtTheFirstStorableMoment", [](CLogRecord& r) { r.Date = -86400; }, true,
                  LogField::Date, u"         1"},
        FieldCase{"DateZeroWouldMarkADeletedRecord", [](CLogRecord& r) { r.Date = 0; }, true, LogField::Date,
                  u"         1"},
        FieldCase{"DateBeyondTenDigitsIsHeldAtTheLast", [](CLogRecord& r) { r.Date = 12345678901; }, true,
                  LogField::Date, u"9999999999"},
        FieldCase{"LongTypeIsCutAt14", [](CLogRecord& r) { r.EntryType = u"Oil Change And Tune-Up"; }, false,
                  LogField::EntryType, u"Oil Change And"},
        FieldCase{"InvoiceCutAt10", [](CLogRecord& r) { r.Invoice = u"INV-2005-0042"; }, true, LogField::Invoice,
                  u"INV-2005-0"},
        FieldCase{"CommentsOf80FillTheField", [](CLogRecord& r) { r.Comments = std::u16string(80, u'x'); }, true,
                  LogField::Comments, std::u16string(80, u'x')},
        FieldCase{"CommentsOf81AreCut", [](CLogRecord& r) { r.Comments = std::u16string(79, u'x') + u"yz"; }, true,
                  LogField::Comments, std::u16string(79, u'x') + u"y"},
        FieldCase{"CommentsKeepLineBreaksAndColons", [](CLogRecord& r) { r.Comments = u"a:b\r\nc"; }, true,
                  LogField::Comments, u"a:b\r\nc" + Blanks(74)},
        FieldCase{"NoMeasureChosenGivesAMinus", [](CLogRecord& r) { r.Measure = -1; }, true, LogField::Measure, u"-"},
        FieldCase{"LitresMeasure", [](CLogRecord& r) { r.Measure = 2; }, true, LogField::Measure, u"2"},
        FieldCase{"TwoDigitMeasureKeepsItsFirst", [](CLogRecord& r) { r.Measure = 12; }, true, LogField::Measure,
                  u"1"}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

// The record as Format writes each field and BuildLogRecord joins them: the plain form
// that FormatLogRecord's direct writing must equal byte for byte.
std::u16string PlainFormatLogRecord(const CLogRecord& record, bool zeroFill) {
    using platform::Format;
    // The date is clamped into the storable range before formatting. As the field cases show,
    // -86400 and 0 are both written as "         1".
    const std::time_t date = std::clamp(record.Date, kFirstStorableLogDate, kLastStorableLogDate);
    const std::u16string dateText = Format(u"%10.0f", static_cast<double>(date));
    // The reading is written to one decimal and then cut and left-aligned to 9 characters: 45200
    // gives "45200.0", stored as "45200.0  ".
    std::u16string odometer = Format(u"%-9.9s", Format(u"%7.1f", record.Odometer));
    // Zero-filling replaces the whole field with its normalised form, such as "0045200.0".
    if (zeroFill) odometer = NormalizeOdometerText(odometer);
    // BuildLogRecord cuts each text to its field width, which is how a measure of 12 written by
    // "%-1d" becomes "1".
    return BuildLogRecord({dateText, odometer, record.EntryType, Format(u"%6.2f", record.Qty),
                           Format(u"%6.2f", record.Price), record.Invoice, record.Comments,
                           Format(u"%-1d", record.Measure)});
}

// FormatLogRecord writes fields directly. It must match this plain composition exactly for every
// number, date and measure here, whether zero-filled or not.
TEST(LogRecordFormat, WritesTheNumbersAsFormatWritesThem) {
    // Rounding and its ties, negative numbers, widths overflowing, and what no screen lets
    // through (infinities, NaN, a negative zero).
    const double numbers[] = {0,        -0.0,      0.04,     0.05,      0.125,      -0.125,    1.005,      1.996,
                              12.125,   -12.125,   99.995,   999.95,    999.96,     -1.5,      -999.99,    45123.4,
                              45700.25, -45700.25, 99999.95, 999999.94, 1234567.89, -1e6,      12345678.9, 123456789.0,
                              1e15,     -1e300,    1e308,    5e-324,    INFINITY,   -INFINITY, NAN,        -NAN};
    const std::time_t dates[] = {-86400, 0, 1, 999999999, 1000000000, kMarch6th2005Noon, 9999999999, 12345678901};
    const int measures[] = {-1, 0, 1, 2, 9, 12, -123};
    CLogRecord r = FillUp();
    for (const bool zeroFill : {true, false}) {
        for (const double number : numbers) {
            r.Odometer = number;
            // Quantity gets the negated number and price a third of it, so each field sees a
            // different value from the same list.
            r.Qty = -number;
            r.Price = number / 3;
            EXPECT_EQ(FormatLogRecord(r, zeroFill), PlainFormatLogRecord(r, zeroFill))
                << number << (zeroFill ? " zero-filled" : " plain");
        }
        // r keeps the last number from the loop above, so these dates and measures are checked
        // against that odometer, quantity and price.
        for (const std::time_t date : dates) {
            r.Date = date;
            EXPECT_EQ(FormatLogRecord(r, zeroFill), PlainFormatLogRecord(r, zeroFill)) << date;
        }
        for (const int measure : measures) {
            r.Measure = measure;
            EXPECT_EQ(FormatLogRecord(r, zeroFill), PlainFormatLogRecord(r, zeroFill)) << measure;
        }
    }
    // Odometer readings of every size and one or two decimals, many of them ties.
    std::mt19937_64 random(26);
    for (int i = 0; i < 20000; ++i) {
        // An integer up to a million either way, divided by 1, 2 or 4 through ldexp so that halves
        // and quarters give ties, then scaled by a power of ten from 10^-2 to 10^4.
        r.Odometer = std::ldexp(static_cast<double>(random() % 2000001) - 1000000, -static_cast<int>(random() % 3)) *
                     std::pow(10.0, static_cast<int>(random() % 7) - 2);
        // Quantity runs from -100 to 100 in thousandths. Price runs from 0 to 5 in steps of
        // 1/8000, which gives many ties at the second decimal.
        r.Qty = static_cast<double>(random() % 200001) / 1000 - 100;
        r.Price = static_cast<double>(random() % 40001) / 8000;
        // Zero-fill alternates with i, so both forms see the same spread of values.
        ASSERT_EQ(FormatLogRecord(r, i % 2 == 0), PlainFormatLogRecord(r, i % 2 == 0)) << r.Odometer;
    }
}

// The fold expression calls Put once for each field index, passing the index as LogField to the
// template, so every field is set through its own compile-time slot.
template <size_t... Field>
void PutEveryField(LogRecordPattern& pattern, const LogFieldTexts& fields, std::index_sequence<Field...>) {
    (pattern.Put<static_cast<LogField>(Field)>(fields[Field]), ...);
}

TEST(BuildLogRecord, PutsEachTextLeftAlignedInItsWidthAndJoinsThemWithColons) {
    struct Case {
        const char* name;
        LogFieldTexts fields;
        std::u16string_view expected;
    };
    // 90 characters, ten more than the comments field holds.
    const std::u16string longNote(90, u'n');
    const Case cases[] = {
        {"EveryFieldEmptyIsTheDeletedRecord",
         {},
         u"          :         :              :         :         :          :"
         u"                                                                                : "},
        {"ShortTextsAreFilledWithBlanks",
         {u"1110110400", u"45123.4", u"Oil Change", u"0.00", u"29.95", u"A1", u"ok", u"0"},
         u"1110110400:45123.4  :Oil Change    :0.00     :29.95    :A1        :"
         u"ok                                                                              :0"},
        {"LongTextsAreCutAtTheirWidth",
         {u"123456789012", u"1234567890", u"Rotate Tires Twice", u"1234567.891", u"99999999999", u"INV-123456789",
          longNote, u"21"},
         u"1234567890:123456789:Rotate Tires T:1234567.8:999999999:INV-123456:"
         u"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn:2"},
        {"AColonInAFieldStaysWhereItIs",
         {u"1", u"2", u"a:b", u"", u"", u"", u"x:y", u""},
         u"1         :2        :a:b           :         :         :          :"
         u"x:y                                                                             : "},
    };
    // Each case is built three ways: by BuildLogRecord, by AppendBuiltLogRecord after existing
    // text, and by LogRecordPattern. All three must give the same 149 characters.
    for (const Case& c : cases) {
        const std::u16string built = BuildLogRecord(c.fields);
        EXPECT_EQ(built.size(), LOG_RECORD_CHARS) << c.name;
        EXPECT_EQ(platform::ToUtf8(built), platform::ToUtf8(c.expected)) << c.name;
        std::u16string appended = u"x";
        AppendBuiltLogRecord(appended, c.fields);
        // substr(1) drops the "x" the text held before, which shows that the record is appended
        // and nothing that was there is overwritten.
        EXPECT_EQ(appended.substr(1), built) << c.name;
        // A pattern begun as the record of every field longest, each field then put in
        // place, keeps nothing of what stood there.
        LogRecordPattern pattern(cases[2].fields);
        // tuple_size of LogFieldTexts gives the number of fields, so each index from 0 up to the
        // count is put once.
        PutEveryField(pattern, c.fields, std::make_index_sequence<std::tuple_size_v<LogFieldTexts>>());
        EXPECT_EQ(pattern.Text(), built) << c.name;
    }
}

// Blanks are trimmed and the integer part is padded with zeros to seven digits with one decimal.
// When the text already has eight or more characters, nothing is padded: "12345678" becomes
// "12345678.", and "123456789" stays as it is.
TEST(NormalizeOdometerText, ZeroFillsToNineCharacters) {
    struct Case {
        std::u16string_view in, out;
    };
    const Case cases[] = {
        {u"", u"0000000.0"},          {u"   ", u"0000000.0"},       {u".", u"0000000.0"},
        {u"5", u"0000005.0"},         {u"45123.4  ", u"0045123.4"}, {u"  123.4  ", u"0000123.4"},
        {u"    0.0  ", u"0000000.0"}, {u"45200.0  ", u"0045200.0"}, {u"1234567", u"1234567.0"},
        {u"12345678", u"12345678."},  {u"123456789", u"123456789"}, {u"12345678.9", u"12345678."},
        {u"0045123.4", u"0045123.4"}, {u".5", u"0000000.5"},        {u"1.", u"00000001."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ToUtf8(NormalizeOdometerText(c.in)), platform::ToUtf8(c.out))
            << "for \"" << platform::ToUtf8(c.in) << "\"";
        // The same form put in place in a stored record (cut to its width as the builder
        // cuts it), the other fields untouched.
        std::u16string record = BuildLogRecord({u"1110110400", c.in, u"Fuel", u"", u"", u"", u"note", u"0"});
        const std::u16string_view field =
            ZeroFillLogOdometer(std::span<char16_t, LOG_RECORD_CHARS>(record.data(), LOG_RECORD_CHARS));
        EXPECT_EQ(platform::ToUtf8(field), platform::ToUtf8(c.out));
        // Comparing the whole record with one built from the expected form shows that no other
        // field or separator changed.
        EXPECT_EQ(record, BuildLogRecord({u"1110110400", c.out, u"Fuel", u"", u"", u"", u"note", u"0"}));
    }
}

// A writer may store the zero-filled odometer ahead of the rewrite only where nothing a
// user sees changes: the rewrite writes the same field and the list shows the same text.
TEST(ReadyOdometer, IsZeroFilledOnlyWhereTheListShowsItSo) {
    struct Case {
        std::u16string_view field, ready;
    };
    // Plain readings become zero-filled. A field is kept as it is where zero-filling would change
    // what the list shows, as with "12345678 ", a lone "." or a tab.
    const Case cases[] = {
        {u"45123.4  ", u"0045123.4"},   {u"         ", u"0000000.0"}, {u"1234567  ", u"1234567.0"},
        {u"0045123.4", u"0045123.4"},   {u"  12     ", u"0000012.0"}, {u"12345678 ", u"12345678 "},  // shown uncut
        {u".        ", u".        "},                                                                // shown as "."
        {u"12\t      ", u"12\t      "},  // the list keeps the tab, the rewrite trims it
        {u"1 2      ", u"00001 2.0"},   {u"1.23101e+", u"1.23101e+"},
    };
    for (const Case& c : cases) {
        ShownOdometer room;
        const std::u16string ready(ReadyOdometer(c.field, room));
        EXPECT_EQ(platform::ToUtf8(ready), platform::ToUtf8(c.ready)) << "for \"" << platform::ToUtf8(c.field) << "\"";
        // The two checks the comment above names: both texts must normalise the same, so the
        // rewrite writes the same field, and must give the same history text, so the list shows
        // the same.
        EXPECT_EQ(NormalizeOdometerText(ready), NormalizeOdometerText(c.field));
        EXPECT_EQ(HistoryOdometerText(ready), HistoryOdometerText(c.field));
    }
}

// The accessors return raw fields with their padding, while seconds, odometer, qty, price and
// measure hold the numbers parsed from them.
TEST(ParseLogRecord, TakesTheExamplesApart) {
    const StoredLogRecord fill = Parse(kFillUpText);
    EXPECT_EQ(fill.Date(), u"1110110400");
    EXPECT_EQ(fill.Odometer(), u"0045123.4");
    EXPECT_EQ(fill.EntryType(), u"Fuel          ");
    EXPECT_EQ(fill.Qty(), u" 12.50   ");
    EXPECT_EQ(fill.Price(), u"  1.99   ");
    EXPECT_EQ(fill.Invoice(), u"A1234     ");
    EXPECT_EQ(fill.Comments(), u"Highway trip" + Blanks(68));
    EXPECT_EQ(fill.Measure(), u"0");
    EXPECT_TRUE(fill.IsLive());
    EXPECT_EQ(fill.seconds, kMarch6th2005Noon);
    EXPECT_DOUBLE_EQ(fill.odometer, 45123.4);
    EXPECT_DOUBLE_EQ(fill.qty, 12.5);
    EXPECT_DOUBLE_EQ(fill.price, 1.99);
    EXPECT_EQ(fill.measure, 0);

    const StoredLogRecord repair = Parse(kOilChangeText);
    EXPECT_EQ(repair.Odometer(), u"45200.0  ");
    EXPECT_DOUBLE_EQ(repair.odometer, 45200);
    EXPECT_EQ(repair.qty, 0);
    EXPECT_DOUBLE_EQ(repair.price, 29.95);
}

TEST(ParseLogRecord, ReadsBackWhatWasFormatted) {
    struct Case {
        const char* name;
        CLogRecord record;
        double odometer;
    };
    CLogRecord early = FillUp();
    early.Date = 999999999;  // 2001-09-09 01:46:39 UTC, nine digits
    CLogRecord zeroPlain = OilChange();
    zeroPlain.Odometer = 0;
    // Formatting cuts 12345678.9 to "12345678.", so the reading parsed back is 12345678.
    CLogRecord huge = FillUp();
    huge.Odometer = 12345678.9;
    CLogRecord colon = FillUp();
    // A colon and a line break in the comments must not shift later fields, since fields are read
    // by position. The measure -1 is written "-" and must parse back as -1.
    colon.Comments = u"Tyres: 4 new\r\nnext: 5000";
    colon.Measure = -1;
    const Case cases[] = {
        {"early", early, 45123.4}, {"zeroPlain", zeroPlain, 0}, {"huge", huge, 12345678}, {"colon", colon, 45123.4}};
    for (const Case& c : cases) {
        for (bool zeroFill : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (zeroFill ? " zero-filled" : " plain"));
            const StoredLogRecord r = Parse(FormatLogRecord(c.record, zeroFill));
            EXPECT_EQ(r.seconds, c.record.Date);
            EXPECT_DOUBLE_EQ(r.odometer, c.odometer);
            EXPECT_DOUBLE_EQ(r.qty, c.record.Qty);
            EXPECT_DOUBLE_EQ(r.price, c.record.Price);
            EXPECT_EQ(r.measure, c.record.Measure);
            // The comments field is padded with blanks, so only its leading part is compared.
            EXPECT_EQ(r.Comments().substr(0, c.record.Comments.size()), c.record.Comments);
        }
    }
    const platform::CalendarTime day = platform::LocalCalendar(Parse(FormatLogRecord(early, true)).seconds);
    EXPECT_EQ(day.year, 2001);
    EXPECT_EQ(day.month, 9);
    EXPECT_EQ(day.day, 9);
}

TEST(ParseLogRecord, DeletedAndDamagedRecordsReadAsNoEntry) {
    // An emptied record is not live, with seconds 0, odometer 0 and measure -1.
    const StoredLogRecord deleted = Parse(DeletedRecord());
    EXPECT_FALSE(deleted.IsLive());
    EXPECT_EQ(deleted.seconds, 0);
    EXPECT_EQ(deleted.odometer, 0);
    EXPECT_EQ(deleted.measure, -1);

    // A negative date is not a storable moment, so the record reads as no entry with seconds 0.
    std::u16string negative = kFillUpText;
    negative.replace(0, 10, u"   -86400 ");
    EXPECT_FALSE(Parse(negative).IsLive());
    EXPECT_EQ(Parse(negative).seconds, 0);

    // Text that is no number in the date and odometer fields gives a record that is not live, with
    // odometer 0.
    std::u16string letters = kFillUpText;
    letters.replace(0, 10, u"yesterday ");
    letters.replace(11, 9, u"about 500");
    EXPECT_FALSE(Parse(letters).IsLive());
    EXPECT_EQ(Parse(letters).odometer, 0);

    // A number no writer makes still gives a moment readers can convert.
    std::u16string far = kFillUpText;
    // 1e300 parses as a number far past the ten-digit range. The record stays live and its seconds
    // are clamped to kLastStorableLogDate.
    far.replace(0, 10, u"1e300     ");
    EXPECT_TRUE(Parse(far).IsLive());
    EXPECT_EQ(Parse(far).seconds, kLastStorableLogDate);
}

// memcmp compares bit patterns, so 0 against -0 counts as a difference and equal NaNs pass, where
// comparing the doubles with EXPECT_EQ would miss the first and fail the second.
TEST(ReadFieldNumber, GivesTheSameDoubleAsTheFullConversion) {
    // clang-format off
    const std::u16string_view texts[] = {
        u"",          u"   ",        u"0045123.4", u" 12.50   ", u"  1.99   ", u"1110110400", u" 999999999",
        u"-0",        u"-.5",        u"+5",        u".",         u"1.",        u"  -  ",      u"0.1",
        u"0.3",       u"1234567.8",  u"9007199254740993", u"123456789012345678", u"0.00000000000000000000001",
        u"1e5",       u"5e",         u"1e999",     u"12 34",     u"1.2.3",     u"\t\r\n7",   u"00000-5.0",
        u"2.675",     u"999999999999999", u"0.1234567890123456789", u"nan",     u"inf",
        // Digits are taken four at a time where four follow: runs broken at every place,
        // by characters just outside the digits and far above them.
        u"1000003600", u"123/4567",  u"1234:567", u"12\u06604567", u"123\uff1045", u"0000000012.5",
        u"00000.00001234", u"1234567.8901", u"12345678901234567", u"-0000.0", u"9999.9999e1",
        // Exponents: cut off by the field, moving the point within the exact powers and beyond.
        u"1.23101e+", u"1.23101e+06", u"1.5E-3", u"7e-x", u"2e22", u"3e23", u"123456789012345e7", u"1e-22",
        u"4.4e-23", u"0.000e+5", u"0e999", u"1e+0000000000000000005", u"-2.5e-1", u"9.99999e+05", u"1e99999999999",
    };
    // clang-format on
    for (std::u16string_view text : texts) {
        const double fast = ReadFieldNumber(text);
        const double full = platform::ReadNumber(text);
        EXPECT_EQ(std::memcmp(&fast, &full, sizeof fast), 0)
            << "\"" << platform::ToUtf8(text) << "\": " << fast << " against " << full;
    }
}

// A record's number fields take a quicker reading than a loose text: whatever a field
// holds, it must give the same double as the full conversion of the field's text, and the
// odometer that of its normalised text. Half the records are a writer's, the others have
// fields made at random: most of them a number between blanks, the rest anything at all,
// and so, now and then, is the separator after them.
TEST(LogFieldNumber, ReadsEveryFieldAsItsTextReads) {
    // Digits, dots, blanks, tab, CR, signs, exponent letters and a colon, plus the Arabic-Indic
    // and fullwidth zeros and two other characters above ASCII that no ASCII digit test may
    // accept.
    const std::u16string_view others = u"0123456789.. \t\r+-eE:x!(\u0660\uff10\u0130\u8030";
    // A fixed seed makes every run use the same 50000 records.
    std::mt19937_64 random(20261216);
    // pick(n) gives a uniform integer from 0 to n - 1, and any() gives one character from others.
    auto pick = [&](uint64_t n) { return std::uniform_int_distribution<uint64_t>(0, n - 1)(random); };
    auto any = [&] { return others[pick(others.size())]; };
    const LogField fields[] = {LogField::Date, LogField::Odometer, LogField::Qty, LogField::Price};
    std::u16string record = kFillUpText;
    for (int round = 0; round < 50000; ++round) {
        if (round % 2 == 0) {
            // As a writer made it, now and then with one place of a number field changed.
            CLogRecord r;
            // Half the dates fall anywhere below 10^10. The rest fall below 1000, including 0,
            // which formatting clamps to 1.
            r.Date = static_cast<std::time_t>(pick(2) == 0 ? pick(10000000000) : pick(1000));
            // Readings in tenths, below 200000 or below 10^7, so the longer ones reach the width
            // where the decimal is cut.
            r.Odometer = static_cast<double>(pick(pick(2) == 0 ? 2000000 : 100000000)) / 10;
            r.Qty = static_cast<double>(pick(pick(2) == 0 ? 100000 : 10000000)) / 100;
            r.Price = static_cast<double>(pick(100000)) / 100;
            record = FormatLogRecord(r, pick(2) == 0);
            // Half of the written records get one character of a random number field replaced,
            // giving damaged text that a writer alone never makes.
            if (pick(2) == 0) {
                const LogFieldLayout& at = kLogFieldLayout[static_cast<size_t>(fields[pick(4)])];
                record[at.start + pick(at.width)] = any();
            }
        } else {
            for (LogField field : fields) {
                const LogFieldLayout& at = kLogFieldLayout[static_cast<size_t>(field)];
                // The field is made of leading blanks, then digits (each with a one in eight
                // chance of being a dot), then blanks or random characters. One field in four is
                // random throughout.
                const size_t blanks = pick(at.width + 1), digits = pick(at.width - blanks + 1);
                const bool plain = pick(4) != 0;
                for (size_t i = 0; i < at.width; ++i) {
                    char16_t& c = record[at.start + i];
                    if (!plain) c = any();
                    else if (i < blanks) c = u' ';
                    else if (i < blanks + digits) c = pick(8) == 0 ? u'.' : static_cast<char16_t>(u'0' + pick(10));
                    else c = pick(2) == 0 ? u' ' : any();
                }
                // A damaged record may lack the ":" after a field; what stands there is no part of it.
                record[at.start + at.width] = pick(8) == 0 ? any() : u':';
            }
        }
        for (LogField field : fields) {
            const std::u16string_view text = LogFieldOf(record, field);
            // The odometer goes through LogOdometerNumber and is compared with a full reading of
            // its normalised text. The other fields are compared with a full reading of the raw
            // text.
            const double read = field == LogField::Odometer ? LogOdometerNumber(record) : LogFieldNumber(record, field);
            const double full =
                platform::ReadNumber(field == LogField::Odometer ? NormalizeOdometerText(text) : std::u16string(text));
            ASSERT_EQ(std::memcmp(&read, &full, sizeof read), 0)
                << kLogFieldLayout[static_cast<size_t>(field)].name << " \"" << platform::ToUtf8(text) << "\": " << read
                << " against " << full;
        }
    }
}

TEST(VehicleLogPath, JoinsFolderLabelAndExtension) {
    // The path is the backslash-separated device folder, then the label, a dot and the extension,
    // with no check of the label here.
    EXPECT_EQ(VehicleLogPath(u"2004 Acme - ABC123", u"veh"), u"\\My Documents\\Garvel Files\\2004 Acme - ABC123.veh");
    EXPECT_EQ(VehicleLogPath(u"2004 Acme - ABC123", u"bak"), u"\\My Documents\\Garvel Files\\2004 Acme - ABC123.bak");
}

}  // namespace
