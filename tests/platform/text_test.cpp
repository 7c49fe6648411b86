/*
 * Tests the printf-style Format for UTF-16 strings and ReadNumber, plus the number-text, UTF-8 and
 * case-folding helpers. Format is held to the widths, precisions and rounding the program's log
 * and screens use. For the number flags it converts by its own quicker path, its output is
 * compared directly with snprintf. ReadNumber takes only a leading decimal number and gives 0 when
 * there is none. Locale independence is checked by switching the process to a comma-decimal locale
 * when one is installed.
 */
#include <gtest/gtest.h>

#include <locale.h>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/text.h"

using platform::Format;
using platform::ReadNumber;

namespace {

// UTF-8 makes failure messages print as text rather than as code units.
std::string U8(const std::u16string& s) { return platform::ToUtf8(s); }

TEST(Format, FieldFormatsOfTheLogAndTheScreens) {
    struct Case {
        std::u16string got;
        std::u16string want;
    };
    // A precision on %s cuts the string: Transmission Service at %-14.14s keeps 14 units, giving
    // Transmission S. A width on %f only pads, so 12345678.0 at %7.1f is ten characters.
    const Case cases[] = {
        {Format(u"%10.0f", 1078488000.0), u"1078488000"},
        {Format(u"%10.0f", 999993600.0), u" 999993600"},  // before 2001-09-09: nine digits
        {Format(u"%-10.10s", u" 999993600"), u" 999993600"},
        {Format(u"%7.1f", 45123.4), u"45123.4"},
        {Format(u"%7.1f", 123.44), u"  123.4"},
        {Format(u"%-9.9s", u"  123.4"), u"  123.4  "},
        {Format(u"%7.1f", 12345678.0), u"12345678.0"},  // wider than 7: never cut by %f
        {Format(u"%-14.14s", u"Oil Change"), u"Oil Change    "},
        {Format(u"%-14.14s", u"Transmission Service"), u"Transmission S"},
        {Format(u"%6.2f", 12.5), u" 12.50"},
        {Format(u"%6.2f", 1.005), u"  1.00"},  // the C library rounds the binary value
        {Format(u"%-80.80s", u"x"), u"x" + std::u16string(79, u' ')},
        {Format(u"%-1d", -1), u"-1"},
        {Format(u"%1.1s", u"-1"), u"-"},
        {Format(u"%-1d", 2), u"2"},
        {Format(u"%.0f %s - %s", 2004.0, u"Honda", u"ABC123"), u"2004 Honda - ABC123"},
        {Format(u"%.0f %s - %s", 1999.0, u"", u""), u"1999  - "},
        {Format(u"%3.2f %s", 5.0, u"MPG"), u"5.00 MPG"},
        {Format(u"%6.0f [%.3d]", 1500.0, 7), u"  1500 [007]"},
        {Format(u"%-14s  \t%-6.1f [%.3d]\r\n", u"Oil", 3000.0, 45), u"Oil             \t3000.0 [045]\r\n"},
        {Format(u"%-2.2f MPG", 27.456), u"27.46 MPG"},
        {Format(u"%02d/%04d %d", 5, 99, 12), u"05/0099 12"},
        {Format(u"%8.1f", 45123.4), u" 45123.4"},
        {Format(u"ERROR 300!, %s", u"Access is denied."), u"ERROR 300!, Access is denied."},
        {Format(u"100%% %c%c", u'o', static_cast<char16_t>(0xE9)), u"100% o\u00e9"},
        {Format(u"%x %X %u", -1, 255, -1), u"ffffffff FF 4294967295"},  // 32-bit ints as on the handheld
        {Format(u"%+d|% d|%5d|%-5d|%05d", 3, 3, 3, 3, -3), u"+3| 3|    3|3    |-0003"},
        {Format(u"%e %g %g", 12345.678, 0.0001, 1e20), u"1.234568e+04 0.0001 1e+20"},
        {Format(u"%*d|%.*f", 4, 7, 2, 3.14159), u"   7|3.14"},
        {Format(u"%s and %d"), u" and 0"},  // missing arguments print as nothing
        {Format(u"%q"), u"%q"},
        {Format(u"50%"), u"50%"},
    };
    for (const auto& c : cases) EXPECT_EQ(U8(c.got), U8(c.want));
}

// Exact ties round away from zero in every conversion, as on the handheld; a value only
// near a tie is rounded as its binary value lies.
TEST(Format, ExactTiesRoundAwayFromZero) {
    struct Case {
        const char16_t* format;
        double value;
        const char16_t* want;
    };
    // 12.125 is 12 plus 1/8, exact in binary, so %6.2f sees a true tie and rounds away from zero
    // to 12.13. 2.675 is stored just below its tie and prints 2.67.
    const Case cases[] = {
        {u"%6.2f", 12.125, u" 12.13"},
        {u"%6.2f", -12.125, u"-12.13"},
        {u"%7.1f", 45700.25, u"45700.3"},
        {u"%7.1f", 0.05, u"    0.1"},  // 0.05 is a little above the tie
        {u"%6.2f", 2.675, u"  2.67"},  // a little below it
        {u"%6.2f", 1.125, u"  1.13"},
        {u"%.0f", 0.5, u"1"},
        {u"%.0f", 2.5, u"3"},
        {u"%.3f", 0.0625, u"0.063"},
        {u"%.2f", 12.5, u"12.50"},  // exact: nothing to round
        {u"%-2.2f MPG", 28.125, u"28.13 MPG"},
        {u"%.15g", 1234567890123.125, u"1234567890123.13"},
        {u"%.6g", 1234.125, u"1234.13"},
        {u"%.2g", 0.125, u"0.13"},
        {u"%.1g", 9.5, u"1e+01"},
        {u"%.1e", 125.0, u"1.3e+02"},
        {u"%.0e", 250.0, u"3e+02"},
        {u"%.2g", 1250.0, u"1.3e+03"},
        {u"%.2g", 1251.0, u"1.3e+03"},
        {u"%.2g", 1240.0, u"1.2e+03"},
        {u"%.1e", 0.15, u"1.5e-01"},
        {u"%.0e", 0.15, u"1e-01"},  // 0.15 is a little below the tie
        {u"%g", 0.1, u"0.1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(U8(Format(c.format, c.value)), U8(c.want)) << U8(c.format) << " of " << c.value;
}

// Numbers take a quicker way than the C library's conversion where the flags allow it;
// they must print as it prints them, at the edges of that way too.
TEST(Format, NumbersPrintAsTheCLibraryPrintsThem) {
    // The values include signed zero, 2^53 minus 1 (the largest odd integer a double holds
    // exactly), large and tiny magnitudes, infinities and NaN.
    const double values[] = {0.0,     -0.0,   1999.0, -5.0, 1e15, 9007199254740991.0, 1e300,     2.3,         -0.7,
                             123.456, -0.004, 1e-7,   0.1,  -9.5, HUGE_VAL,           -HUGE_VAL, std::nan("")};
    for (const char* format :
         {"%.0f", "%f", "%.2f", "%F", "%8.0f", "%-.0f", "%+.1f", "%6.2f", "%07.1f", "%-9.3f", "%010.0f", "% .2f"})
        for (const double v : values) {
            char want[512];
            // snprintf in the same process gives the expected text. The formats are ASCII, so
            // widening char by char gives the same format in UTF-16.
            std::snprintf(want, sizeof want, format, v);
            const std::u16string wide(format, format + std::strlen(format));
            EXPECT_EQ(U8(Format(wide, v)), want) << format << " of " << v;
        }
    // INT_MIN and INT_MAX test the sign and the widest digit runs, and %u of negative values must
    // match the library's unsigned reading.
    const int integers[] = {0, 7, -7, 123456, INT_MIN, INT_MAX};
    for (const char* format : {"%d", "%i", "%5d", "%-5d|", "%05d", "%012d", "%-05d|", "%u", "%8u"})
        for (const int v : integers) {
            char want[64];
            std::snprintf(want, sizeof want, format, v);
            const std::u16string wide(format, format + std::strlen(format));
            EXPECT_EQ(U8(Format(wide, v)), want) << format << " of " << v;
        }
}

TEST(Format, StringWidthsCountUtf16CodeUnits) {
    // U+1F697 (a car) takes two code units: it fills two columns of a fixed field.
    const std::u16string car = u"\U0001F697";
    // The car takes two of the four columns, so two spaces pad it, not three.
    EXPECT_EQ(Format(u"%-4.4s|", car), car + u"  |");
    EXPECT_EQ(Format(u"%-3.3s|", u"\u00c5ngstr\u00f6m"), u"\u00c5ng|");
    EXPECT_EQ(Format(u"%5s", u"\u00e9"), u"    \u00e9");
    // A cut may split a surrogate pair, as the handheld's formatter does.
    EXPECT_EQ(Format(u"%.1s", car).size(), 1u);
}

TEST(Format, NumbersIgnoreTheProcessLocale) {
    // The locale name is copied because the pointer setlocale returns may be overwritten by the
    // next call.
    const char* previous = setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    // If neither comma locale is installed the test skips; the failed calls leave the locale
    // unchanged.
    if (!setlocale(LC_ALL, "de_DE.UTF-8") && !setlocale(LC_ALL, "fr_FR.UTF-8")) GTEST_SKIP() << "no comma locale";
    EXPECT_EQ(U8(Format(u"%6.2f", 12.5)), " 12.50");
    EXPECT_EQ(ReadNumber(u"12.5"), 12.5);
    // Restoring the saved locale keeps later tests in this process from running under a comma
    // locale; failed EXPECTs do not return early, so this still runs.
    setlocale(LC_ALL, saved.c_str());
}

TEST(ReadNumber, FollowsTheTextToDoubleRules) {
    struct Case {
        std::u16string text;
        double want;
    };
    // Leading whitespace is skipped and the longest leading decimal number is read; anything after
    // it is ignored. An exponent marker without digits, as in 2e, ends the number before it.
    const Case cases[] = {
        {u"", 0},
        {u"Odometer?", 0},
        {u"Fuel?", 0},
        {u"45123.4", 45123.4},
        {u"0045123.4", 45123.4},
        {u"  123.4  ", 123.4},
        {u"\t-12.5abc", -12.5},
        {u"+7", 7},
        {u".5", 0.5},
        {u"5.", 5},
        {u"1e3", 1000},
        {u"1E-2x", 0.01},
        {u"2e", 2},  // an exponent without digits is not part of the number
        {u"3e+", 3},
        {u"1,5", 1},
        {u"-", 0},
        {u".", 0},
        {u"0x1A", 0},  // decimal only, as the handheld read numbers
        {u"inf", 0},
        {u"nan", 0},
        {u"12\u00a034", 12},
        {u"1 234", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadNumber(c.text), c.want) << U8(c.text);
    // A run of 300 leading zeros still reads as 7.
    EXPECT_EQ(ReadNumber(std::u16string(300, u'0') + u"7"), 7);
}

TEST(NumberText, GeneralFormWithoutTrailingZeros) {
    EXPECT_EQ(U8(platform::NumberText(3000)), "3000");
    EXPECT_EQ(U8(platform::NumberText(45123.4)), "45123.4");
    // 0.1 + 0.2 is not exactly 0.3 in binary, yet it prints 0.3, so fewer than the full 17
    // significant digits are shown.
    EXPECT_EQ(U8(platform::NumberText(0.1 + 0.2)), "0.3");
    EXPECT_EQ(U8(platform::NumberText(9999999.9)), "9999999.9");
    EXPECT_EQ(U8(platform::SingleText(45123.4f)), "45123.4");
    EXPECT_EQ(U8(platform::SingleText(1.1f)), "1.1");
    // 1234567.8f keeps six significant digits and switches to exponent form, as %g does.
    EXPECT_EQ(U8(platform::SingleText(1234567.8f)), "1.23457e+06");
}

TEST(Utf8, RoundTripsAndRepairsBadInput) {
    const std::u16string text = u"Caf\u00e9 \u20ac \U0001F697 \u4e2d";
    // The round trip includes a surrogate pair and a three-byte character.
    EXPECT_EQ(platform::FromUtf8(platform::ToUtf8(text)), text);
    EXPECT_EQ(platform::FromUtf8("a\xff"
                                 "b"),
              u"a\ufffdb");
    // Each byte of a truncated or overlong sequence becomes its own U+FFFD.
    EXPECT_EQ(platform::FromUtf8("\xe2\x82"), u"\ufffd\ufffd");  // cut short
    EXPECT_EQ(platform::FromUtf8("\xc0\xaf"), u"\ufffd\ufffd");  // overlong
    // A surrogate encoded in UTF-8 is not passed through as a surrogate.
    EXPECT_EQ(platform::FromUtf8("\xed\xa0\x80").find(u'\xd800'), std::u16string::npos);
    EXPECT_EQ(platform::ToUtf8(std::u16string(1, u'\xd800')), "\xef\xbf\xbd");
}

TEST(FoldCase, ComparesNamesWithoutCase) {
    EXPECT_TRUE(platform::EqualsNoCase(u"My Documents", u"MY DOCUMENTS"));
    // Accented letters fold as well as ASCII ones.
    EXPECT_TRUE(platform::EqualsNoCase(u"\u00e9t\u00e9", u"\u00c9T\u00c9"));
    EXPECT_FALSE(platform::EqualsNoCase(u"a", u"ab"));
    EXPECT_FALSE(platform::EqualsNoCase(u"a", u"b"));
}

}  // namespace
