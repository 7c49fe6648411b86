// The pieces the import from other programs reads with: amounts with their marks and
// signs, days in each order, the evidence a file's values give, CSV rows as loose as
// those programs write them, and the text of each encoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <random>
#include <sstream>

#include "history/other_apps/csv_row.h"
#include "history/other_apps/import_values.h"
#include "history/other_apps/text_lines.h"

namespace {

using namespace other_apps;

// The mark says which of '.' and ',' is the decimal. When the mark is Unknown, a value is still
// read if its shape allows only one reading. In "$1,234.50" both marks appear, so the last one is
// the decimal. In "1.234.567,8" the repeated dot can only group thousands. In "30,50" two digits
// after the comma cannot be a thousands group.
TEST(OtherAppsValues, AmountsWithMarksCurrenciesAndUnits) {
    struct Case {
        const char* text;
        DecimalMark mark;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"31.139", DecimalMark::Dot, 31.139},
        {"106,421", DecimalMark::Dot, 106421},
        {"$3.969", DecimalMark::Dot, 3.969},
        {"$1,234.50", DecimalMark::Unknown, 1234.5},
        {"23,07 €", DecimalMark::Comma, 23.07},
        {"9.135", DecimalMark::Comma, 9135},
        {"1.234.567,8", DecimalMark::Unknown, 1234567.8},
        {"30,50", DecimalMark::Unknown, 30.5},
        {"-12.5", DecimalMark::Dot, -12.5},
        {"12.5 L", DecimalMark::Dot, 12.5},
        {"1,234", DecimalMark::Unknown, std::nullopt},  // a thousand or one and a bit: the file must say
        {"", DecimalMark::Dot, std::nullopt},
        {"n/a", DecimalMark::Dot, std::nullopt},
        {"12.024 L/100km", DecimalMark::Dot, std::nullopt},  // two numbers are no amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> v = ReadAmount(c.text, c.mark);
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.value);
        }
    }
}

// Each amount must equal, bit for bit, what from_chars reads from the same digits with a dot,
// including when written with a comma, a minus and a currency sign.
TEST(OtherAppsValues, AmountsAreTheDoubleNearestTheirDigits) {
    // Bit for bit what from_chars reads from the digits, short and long, in either mark.
    auto nearest = [](std::string plain) {
        double v = 0;
        std::from_chars(plain.data(), plain.data() + plain.size(), v);
        return v;
    };
    // A fixed seed makes every run draw the same 20000 numbers, so a failure can be repeated.
    std::mt19937_64 random(25);
    for (int i = 0; i < 20000; ++i) {
        // Numbers have 1 to 18 digits. With point at 0 or at digits, no dot is placed, because k
        // never equals digits and a leading dot is refused at k == 0.
        const int digits = 1 + static_cast<int>(random() % 18), point = static_cast<int>(random() % (digits + 1));
        std::string plain;
        for (int k = 0; k < digits; ++k) {
            if (k == point && k > 0) plain += '.';
            plain += static_cast<char>('0' + random() % 10);
        }
        std::string comma = plain;
        std::replace(comma.begin(), comma.end(), '.', ',');
        ASSERT_EQ(ReadAmount(plain, DecimalMark::Dot), nearest(plain)) << plain;
        // The comma form, with a minus and a trailing "€", must read as the exact negative of the
        // plain form.
        ASSERT_EQ(ReadAmount("-" + comma + " €", DecimalMark::Comma), -nearest(plain)) << comma;
    }
}

// Values are fed one by one through Look, and Decide gives the mark they all agree on. "106,421"
// and "20.101" each have three digits after their mark, which could be a thousands group, so
// together they settle nothing. The two decimals of "$79.78" settle the dot. Whole numbers show no
// mark and decide Dot.
TEST(OtherAppsValues, TheDecimalMarkIsSettledOnlyByValuesThatShowIt) {
    struct Case {
        const char* name;
        std::vector<const char*> values;
        DecimalMark decided;
    };
    const Case cases[] = {
        {"ThreeDigitsAfterAMarkSettleNothing", {"106,421", "20.101"}, DecimalMark::Unknown},
        {"TwoDecimalsSettleTheDot", {"106,421", "20.101", "$79.78"}, DecimalMark::Dot},
        {"CommaDecimalsWithDotThousands", {"30,50", "9.135"}, DecimalMark::Comma},
        {"BothMarksContradict", {"30,50", "1.5"}, DecimalMark::Unknown},
        {"WholeNumbersNeedNoMark", {"12", "40137"}, DecimalMark::Dot},
    };
    for (const Case& c : cases) {
        NumberEvidence evidence;
        for (const char* v : c.values) evidence.Look(v);
        EXPECT_EQ(evidence.Decide(), c.decided) << c.name;
    }
}

TEST(OtherAppsValues, DaysInEachOrderAndTheOrderTheDatesSettle) {
    struct Case {
        const char* text;
        DateOrder order;
        int year, month, day;  // year 0: no day
    };
    const Case cases[] = {
        {"2024-03-10 16:01", DateOrder::Unknown, 2024, 3, 10},
        {"2024-03-10T16:01:00", DateOrder::Dmy, 2024, 3, 10},
        {"7/15/2023", DateOrder::Mdy, 2023, 7, 15},
        {"15.07.2023", DateOrder::Dmy, 2023, 7, 15},
        {"06/06/2021 0:00", DateOrder::Unknown, 2021, 6, 6},  // either order gives the same day
        {"05/06/2021", DateOrder::Unknown, 0, 0, 0},          // open: never a guessed day
        {"7/15/23", DateOrder::Mdy, 2023, 7, 15},
        {"2023-02-29", DateOrder::Ymd, 0, 0, 0},
        {"15/07/2023", DateOrder::Mdy, 0, 0, 0},
        {"yesterday", DateOrder::Dmy, 0, 0, 0},
        {"1969-12-31", DateOrder::Ymd, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The order passed in only matters for a date the order can change. An ISO date such as
        // "2024-03-10T16:01:00" reads the same under Dmy. With Unknown, "06/06/2021" is read
        // because both orders give the same day, while "05/06/2021" gives no day.
        const auto day = ReadDay(c.text, c.order);
        ASSERT_EQ(day.has_value(), c.year != 0);
        if (!day) continue;
        EXPECT_EQ(day->year, c.year);
        EXPECT_EQ(day->month, c.month);
        EXPECT_EQ(day->day, c.day);
    }
    // Each set of dates is looked at together. 13/06 can only be day-first and 06/13 only
    // month-first. When no date rules an order out, or when two dates rule out each other's order,
    // the result is Unknown.
    struct Evidence {
        std::vector<const char*> dates;
        DateOrder decided;
    };
    const Evidence evidence[] = {
        {{"05/06/2021", "13/06/2021"}, DateOrder::Dmy},     {{"05/06/2021", "06/13/2021"}, DateOrder::Mdy},
        {{"05/06/2021", "04/06/2021"}, DateOrder::Unknown}, {{"13/06/2021", "06/13/2021"}, DateOrder::Unknown},
        {{"2021-06-13", "01/01/2021"}, DateOrder::Ymd},
    };
    for (const Evidence& e : evidence) {
        DateEvidence seen;
        for (const char* d : e.dates) seen.Look(d);
        EXPECT_EQ(seen.Decide(), e.decided) << e.dates[0] << " " << e.dates[1];
    }
    // The date pictures that the aCar metadata and the Fuelio vehicle section carry map straight
    // to an order.
    EXPECT_EQ(OrderOfPicture("M/d/yyyy"), DateOrder::Mdy);
    EXPECT_EQ(OrderOfPicture("dd.MM.yyyy"), DateOrder::Dmy);
    EXPECT_EQ(OrderOfPicture("yyyy-MM-dd HH:mm"), DateOrder::Ymd);
}

// Quote handling, field by field. Doubled quotes become one quote. Quotes inside a quoted field
// that are not followed by a delimiter are kept as text. Text after a closing quote is joined to
// the field. Spaces after a delimiter are dropped. An empty field in the middle is kept, but one
// after a final delimiter is not.
TEST(OtherAppsCsvRow, LooseQuotingIsReadAsMeant) {
    struct Case {
        const char* line;
        char delimiter;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {R"("a","b,c","")", ',', {"a", "b,c", ""}},
        {R"("say ""hi""",x)", ',', {"say \"hi\"", "x"}},
        {R"("Station "North"","y")", ',', {"Station \"North\"", "y"}},
        {R"("Filled tank completely" 2,"Third fuel")", ',', {"Filled tank completely 2", "Third fuel"}},
        {R"(car_name, model,  odometer)", ',', {"car_name", "model", "odometer"}},
        {R"(09.09.2011;30,50;39,25;)", ';', {"09.09.2011", "30,50", "39,25"}},
        {R"(a,,b)", ',', {"a", "", "b"}},
        {R"("a ""b""" c,"d ""e""",f)", ',', {"a \"b\" c", "d \"e\"", "f"}},
    };
    // Reused across calls, so SplitCsvRow must replace its contents each time rather than append.
    std::vector<std::string> fields;
    for (const Case& c : cases) {
        EXPECT_TRUE(SplitCsvRow(c.line, c.delimiter, fields)) << c.line;
        EXPECT_EQ(fields, c.fields) << c.line;
    }
    // An unclosed quote makes the row incomplete. Once the next line is joined on, the same row
    // splits, with the newline kept inside the field.
    EXPECT_FALSE(SplitCsvRow(R"("a","note that goes on)", ',', fields));
    EXPECT_TRUE(SplitCsvRow("\"a\",\"note that goes on\nand ends\"", ',', fields));
    EXPECT_EQ(fields[1], "note that goes on\nand ends");
    // The comma inside quotes is not counted, so the semicolons decide the delimiter.
    EXPECT_EQ(FindDelimiter("Date;Odometer;\"a,b\";Quantity"), ';');
    std::string unit;
    // The key is trimmed and lowercased, and a bracketed unit, with or without a space before it,
    // is split off into unit.
    EXPECT_EQ(HeaderKey(" Odo (mi) ", &unit), "odo");
    EXPECT_EQ(unit, "mi");
    EXPECT_EQ(HeaderKey("Odo(km)", &unit), "odo");
    EXPECT_EQ(unit, "km");
}

// Collects every line as UTF-8 text, with "<too long>" in place of an overlong line and "<nul>"
// before a line that held a NUL. The encoding and the not-text flag are read before the first line
// is taken.
std::vector<std::string> LinesOf(const std::string& bytes, TextEncoding* encoding = nullptr, bool* notText = nullptr) {
    std::istringstream in(bytes);
    TextLines lines(in);
    if (encoding) *encoding = lines.Encoding();
    if (notText) *notText = lines.NotText();
    std::vector<std::string> out;
    TextLine line;
    while (lines.Next(line))
        out.push_back(line.tooLong  ? "<too long>"
                      : line.hasNul ? "<nul>" + std::string(line.text)
                                    : std::string(line.text));
    return out;
}

// Every encoding must give the same two UTF-8 lines, "Café" and "x", with CR LF and a final
// newline dropped. The UTF-16 strings are built with explicit lengths so their zero bytes are
// kept. The one without a byte order mark must still be recognised as little-endian.
TEST(OtherAppsTextLines, EachEncodingGivesTheSameUtf8Lines) {
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
    };
    const std::string utf16le(
        "\xFF\xFE"
        "C\0a\0f\0\xE9\0\r\0\n\0x\0",
        16);
    const std::string utf16be(
        "\xFE\xFF"
        "\0C\0a\0f\0\xE9\0\n\0x",
        14);
    const std::string nomark("C\0a\0f\0\xE9\0\n\0x\0", 12);
    const Case cases[] = {
        {"Utf8", "Caf\xC3\xA9\r\nx", TextEncoding::Utf8},
        {"Utf8Bom",
         "\xEF\xBB\xBF"
         "Caf\xC3\xA9\nx\n",
         TextEncoding::Utf8Bom},
        {"Latin1", "Caf\xE9\nx", TextEncoding::Latin1},
        {"Utf16Le", utf16le, TextEncoding::Utf16Le},
        {"Utf16Be", utf16be, TextEncoding::Utf16Be},
        {"Utf16LeWithoutMark", nomark, TextEncoding::Utf16Le},
    };
    for (const Case& c : cases) {
        TextEncoding encoding;
        EXPECT_EQ(LinesOf(c.bytes, &encoding), (std::vector<std::string>{"Caf\xC3\xA9", "x"})) << c.name;
        EXPECT_EQ(encoding, c.encoding) << c.name;
    }
}

TEST(OtherAppsTextLines, BlocksOfTheFileJoinWithoutChangingALine) {
    // The file is read in blocks of 64 KiB: a character cut by a block's end, and a Latin-1
    // byte first met after the block that settled the encoding, come out whole.
    const std::string before(65535, 'a'), after(70000, 'a');
    // The 65535 'a' bytes put 0xC3 last in the first block and 0xA9 first in the next. The
    // character must still come out whole.
    EXPECT_EQ(LinesOf(before + "\xC3\xA9\r\nb"), (std::vector<std::string>{before + "\xC3\xA9", "b"}));
    TextEncoding encoding;
    // The long first block settles UTF-8. The lone 0xE9 on the next line is then read as Latin-1
    // for that line only: the encoding stays Utf8, and the following line's valid UTF-8 is kept as
    // it is.
    EXPECT_EQ(LinesOf(after + "\nCaf\xE9\n\xC3\xA9x", &encoding),
              (std::vector<std::string>{after, "Caf\xC3\xA9", "\xC3\xA9x"}));
    EXPECT_EQ(encoding, TextEncoding::Utf8);
}

TEST(OtherAppsTextLines, NulBytesAndHugeLinesAreReportedNotKept) {
    bool notText = false;
    // Bytes with this many NULs mark the whole input as not text.
    LinesOf(std::string("\x01\x02\0\0\0\x07\0\0\x05\0\0\0", 12), nullptr, &notText);
    EXPECT_TRUE(notText);
    // One NUL in a text line marks that line only.
    EXPECT_EQ(LinesOf(std::string("a\nb\0c\nd", 7)), (std::vector<std::string>{"a", "<nul>bc", "d"}));
    // Both overlong lines are reported: one ended by a newline, and the last one with no newline
    // after it.
    const std::string huge =
        "head\n" + std::string(kMaxLineBytes + 10, 'x') + "\ntail\n" + std::string(kMaxLineBytes + 1, 'y');
    EXPECT_EQ(LinesOf(huge), (std::vector<std::string>{"head", "<too long>", "tail", "<too long>"}));
}

}  // namespace
