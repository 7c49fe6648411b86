// Reading dates for the user's locale: its short date picture, the common numeric forms
// with the locale's order of day and month, two-digit years, a time of day read over, and
// text that names no day.
#include <gtest/gtest.h>

#include <string>

#include "platform/date_parser.h"
#include "platform/text.h"

namespace {

using platform::LocaleInfo;

// Starts from the en-US locale and swaps only the short date picture, so each locale below differs
// from the US one only in the order and separators of its numeric date.
LocaleInfo WithPicture(const char16_t* picture) {
    LocaleInfo l = platform::EnUsLocale();
    l.shortDatePicture = picture;
    return l;
}

// Turns the parse result into year-month-day text, or "none" when nothing was read, so a failing
// case prints both values side by side. For example, "3/5/04" in the US locale gives 2004-03-05.
std::string Parsed(std::u16string_view text, const LocaleInfo& locale) {
    const auto d = platform::ParseDateText(text, locale);
    if (!d) return "none";
    return platform::ToUtf8(platform::Format(u"%04d-%02d-%02d", d->year, d->month, d->day));
}

// The cases fix a two-digit year window: 29 reads as 2029 and 30 reads as 1930. A day that does
// not exist (29 February 2003, 31 April, month 13), a missing or extra field, mixed separators, a
// three- or five-digit year, and trailing text that is not a valid time all give none.
TEST(DateParser, ReadsTheLocalesFormAndTheCommonNumericForms) {
    const LocaleInfo us = platform::EnUsLocale();  // M/d/yy
    // With a day-first picture, slashed text like "5/3/2004" is still read day first, and
    // "5.13.2004" fails because 13 cannot be a month.
    const LocaleInfo de = WithPicture(u"dd.MM.yyyy");
    const LocaleInfo gb = WithPicture(u"dd/MM/yyyy");
    // A year-first picture reads "04/03/05" as year, month, day, not in the US order.
    const LocaleInfo jp = WithPicture(u"yyyy/MM/dd");
    // A picture with a month name accepts the name in any case ("march") and still reads the plain
    // numeric form day first.
    const LocaleInfo named = WithPicture(u"d MMM yyyy");
    struct Case {
        const LocaleInfo* locale;
        const char16_t* text;
        const char* expected;
    } cases[] = {
        {&us, u"3/5/04", "2004-03-05"},
        {&us, u"03/05/2004", "2004-03-05"},
        {&us, u"  3/5/2004  ", "2004-03-05"},
        {&us, u"3-5-2004", "2004-03-05"},
        {&us, u"3.5.04", "2004-03-05"},
        {&us, u"2004-03-05", "2004-03-05"},
        {&us, u"2004/3/5", "2004-03-05"},
        {&us, u"3/5/2004 14:30", "2004-03-05"},
        {&us, u"3/5/2004 2:30:15 PM", "2004-03-05"},
        {&us, u"2004-03-05T14:30:00", "2004-03-05"},
        {&us, u"12/31/29", "2029-12-31"},
        {&us, u"1/1/30", "1930-01-01"},
        {&de, u"5.3.2004", "2004-03-05"},
        {&de, u"05.03.04", "2004-03-05"},
        {&de, u"5/3/2004", "2004-03-05"},
        {&gb, u"31/12/1999", "1999-12-31"},
        {&jp, u"2004/03/05", "2004-03-05"},
        {&jp, u"04/03/05", "2004-03-05"},
        {&named, u"5 Mar 2004", "2004-03-05"},
        {&named, u"5 march 2004", "2004-03-05"},
        {&named, u"5/3/2004", "2004-03-05"},
        {&us, u"2/29/2004", "2004-02-29"},
        // Names no day.
        {&us, u"", "none"},
        {&us, u"   ", "none"},
        {&us, u"2/29/2003", "none"},
        {&us, u"4/31/2004", "none"},
        {&us, u"13/5/2004", "none"},
        {&de, u"5.13.2004", "none"},
        {&us, u"3/5", "none"},
        {&us, u"3/5/2004/7", "none"},
        {&us, u"3/5-2004", "none"},
        {&us, u"3/5/204", "none"},
        {&us, u"3/5/20045", "none"},
        {&us, u"3/5/2004 lunch", "none"},
        {&us, u"3/5/2004 25:00", "none"},
        {&us, u"Date", "none"},
        {&us, u"0/0/00", "none"},
    };
    // The streamed text and picture name the failing case, because one test holds every case.
    for (const Case& c : cases)
        EXPECT_EQ(Parsed(c.text, *c.locale), c.expected)
            << platform::ToUtf8(c.text) << " in " << platform::ToUtf8(c.locale->shortDatePicture);
}

}  // namespace
