// The date picture formatter: every letter and run length of its table, literal and
// quoted text in place, and the bounds of its result and of the text waiting before a field.
#include <gtest/gtest.h>

#include <string>

#include "log/date_formatter.h"
#include "platform/text.h"
#include "platform/time_locale.h"

namespace {

platform::CalendarTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    platform::CalendarTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

class DateFormatterTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetUserLocale(platform::EnUsLocale()); }
    void TearDown() override { platform::SetUserLocale(std::nullopt); }

    std::u16string Formatted(const platform::CalendarTime& date, std::u16string_view picture) {
        CDateFormatter f;
        EXPECT_TRUE(f.SetDate(date));
        f.Format(picture);
        return f.Result();
    }
};

TEST_F(DateFormatterTest, FormatsEveryFieldByItsRunLength) {
    const platform::CalendarTime friday = At(2004, 3, 5, 13, 5, 9);
    struct Case {
        const char16_t* picture;
        const char16_t* expected;
    } cases[] = {
        {u"d/M/yy", u"5/3/04"},
        {u"dd.MM.yyyy", u"05.03.2004"},
        {u"yyyy-MM-dd", u"2004-03-05"},
        {u"dddd, MMMM d", u"Friday, March 5"},
        {u"ddd MMM", u"Fri Mar"},
        {u"ddMM", u"0503"},  // two runs, not one
        {u"y", u"2004"},
        {u"yyy", u"???"},
        {u"yyyyy", u"???"},
        {u"ddddd", u"???"},
        {u"MMMMM", u"???"},
        {u"d.", u"5."},  // literal text after the last field
        {u"'Day' d 'of' M", u"Day 5 of 3"},
        {u"'dMy ht'", u"dMy ht"},
        {u"''d''", u"5"},
        {u"'unclosed d", u"unclosed d"},
        {u"", u""},
        {u"g d gg", u" 5 "},
        {u"HH:mm:ss", u"13:05:09"},
        {u"H:m:s", u"13:5:9"},
        {u"h:mm t", u"1:05 P"},
        {u"hh tt", u"01 PM"},
        {u"HHH mmm sss ttt", u"??? ??? ??? ???"},
        {u"q", u"1"},
        {u"qq", u"???"},
        {u"w", u"11"},  // day 65, 1 January 2004 a Thursday (5): (65 + 5) / 7 + 1
        {u"ww", u"11"},
        {u"www", u"???"},
        {u"x-d-x", u"x-5-x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ToUtf8(Formatted(friday, c.picture)), platform::ToUtf8(c.expected))
            << platform::ToUtf8(c.picture);
}

TEST_F(DateFormatterTest, HoursDesignatorsQuartersAndWeeks) {
    struct Case {
        platform::CalendarTime date;
        const char16_t* picture;
        const char16_t* expected;
    } cases[] = {
        {At(2004, 3, 5, 0, 30), u"h", u"12"},
        {At(2004, 3, 5, 12, 0), u"h t", u"12 P"},
        {At(2004, 3, 5, 13, 5), u"h", u"1"},
        {At(2004, 3, 5, 9, 0), u"hh", u"09"},
        {At(2004, 3, 5, 9, 0), u"H tt", u"9 AM"},
        {At(2004, 3, 5, 23, 59), u"hh:mm tt", u"11:59 PM"},
        {At(2004, 1, 1), u"q", u"1"},
        {At(2004, 3, 31), u"q", u"1"},
        {At(2004, 4, 1), u"q", u"2"},
        {At(2004, 10, 1), u"q", u"4"},
        {At(2004, 12, 31), u"q", u"4"},
        // The week number changes between Thursday and Friday; 1 January on a Saturday is week 2.
        {At(2004, 1, 1), u"w", u"1"},
        {At(2004, 1, 2), u"w", u"2"},
        {At(2005, 1, 1), u"w", u"2"},
        {At(1999, 12, 31), u"dddd d MMMM yyyy", u"Friday 31 December 1999"},
        {At(2000, 2, 29), u"ddd d/M/yy", u"Tue 29/2/00"},
        {At(987, 6, 7), u"yyyy yy", u"0987 87"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ToUtf8(Formatted(c.date, c.picture)), platform::ToUtf8(c.expected))
            << platform::ToUtf8(c.picture);
}

TEST_F(DateFormatterTest, CutsTheResultAt255AndTheWaitingTextAt127) {
    const platform::CalendarTime date = At(2004, 3, 5);
    // 300 literal characters before a field: 127 of them wait, then the day.
    std::u16string picture(300, u'x');
    EXPECT_EQ(Formatted(date, picture + u"d"), std::u16string(127, u'x') + u"5");
    // A quoted part is bounded the same way.
    EXPECT_EQ(Formatted(date, u"'" + picture + u"'"), std::u16string(127, u'x'));
    // Fields and literals beyond 255 characters are cut off.
    std::u16string many;
    for (int i = 0; i < 100; ++i) many += u"yyyy ";
    const std::u16string result = Formatted(date, many);
    EXPECT_EQ(result.size(), CDateFormatter::kMaxResult);
    EXPECT_EQ(result.substr(0, 10), u"2004 2004 ");
}

TEST_F(DateFormatterTest, AnInvalidDateIsRefusedAndThePreviousOneKept) {
    CDateFormatter f;
    EXPECT_FALSE(f.HasDate());
    ASSERT_TRUE(f.SetDate(At(2004, 3, 5)));
    for (const platform::CalendarTime& bad : {At(2004, 13, 1), At(2003, 2, 29), At(2004, 4, 31), At(2004, 3, 5, 24)}) {
        EXPECT_FALSE(f.SetDate(bad));
        EXPECT_FALSE(f.HasDate());
        f.Format(u"d/M/yyyy");
        EXPECT_EQ(f.Result(), u"5/3/2004");
    }
    // One object formats any number of dates, each from an empty result.
    ASSERT_TRUE(f.SetDate(At(2010, 12, 25)));
    f.Format(u"d/M");
    EXPECT_EQ(f.Result(), u"25/12");
}

// The locale's strftime date format becomes a picture; the text between conversions is
// the locale's UTF-8, decoded whole, so a Japanese date reads as it should.
TEST_F(DateFormatterTest, AStrftimeFormatBecomesAPictureWithItsTextDecoded) {
    struct Case {
        const char* format;
        const char16_t* picture;
        const char16_t* march5;
    };
    const Case cases[] = {
        {"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", u"yyyy\u5E74MM\u6708dd\u65E5", u"2004\u5E7403\u670805\u65E5"},
        {"%m/%d/%y", u"MM/dd/yy", u"03/05/04"},
        {"%d.%m.%Y", u"dd.MM.yyyy", u"05.03.2004"},
        {"%Y. %m. %d.", u"yyyy. MM. dd.", u"2004. 03. 05."},
        {"%e\xC2\xB7%b", u"d\u00B7MMM", u"5\u00B7Mar"},
        {"", u"M/d/yy", u"3/5/04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const std::u16string picture = platform::PictureFromStrftime(c.format);
        EXPECT_EQ(picture, c.picture);
        EXPECT_EQ(Formatted(At(2004, 3, 5), picture), c.march5);
    }
}

}  // namespace
