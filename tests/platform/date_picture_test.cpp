// Dates by a picture: numbers with and without a leading zero, names from the locale,
// two- and four-digit years, quoted and plain text, a quote left open.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/date_picture.h"
#include "platform/text.h"
#include "platform/time_locale.h"

namespace {

class DatePicture : public ::testing::Test {
protected:
    void SetUp() override { platform::SetUserLocale(platform::EnUsLocale()); }
    void TearDown() override { platform::SetUserLocale(std::nullopt); }
};

TEST_F(DatePicture, FormatsEachFieldByTheLengthOfItsRun) {
    const std::time_t march5 = 1078488000;      // Friday 5 March 2004, midday UTC (the tests run in UTC)
    const std::time_t december31 = 1704024000;  // Sunday 31 December 2023, midday
    struct Case {
        std::time_t moment;
        const char16_t* picture;
        const char16_t* expected;
    } cases[] = {
        {march5, u"M/d/yy", u"3/5/04"},
        {march5, u"dd.MM.yyyy", u"05.03.2004"},
        {march5, u"ddd d MMM yyy", u"Fri 5 Mar 2004"},
        {march5, u"dddd, MMMM d, yyyy", u"Friday, March 5, 2004"},
        {march5, u"ddddd MMMMM", u"Friday March"},  // longer runs are the full names
        {december31, u"yyyy'年'MM'月'dd'日'", u"2023年12月31日"},
        {december31, u"y-M-d", u"23-12-31"},
        {december31, u"'d''M' d", u"dM 31"},       // quoted letters are text
        {december31, u"d 'open M", u"31 open M"},  // an open quote runs to the end
        {december31, u"d..M", u"31..12"},
        {december31, u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ToUtf8(platform::FormatDatePicture(c.picture, c.moment)), platform::ToUtf8(c.expected))
            << platform::ToUtf8(c.picture);
    }
    EXPECT_EQ(platform::ToUtf8(platform::ShortDateText(march5)), "3/5/04");
    EXPECT_EQ(platform::ToUtf8(platform::LongDateText(december31)), "Sunday, December 31, 2023");
}

// Each local day's text made once gives what the plain path gives for every moment: zones
// with daylight saving at 02:00, at midnight (a day that starts at 01:00, an hour repeated
// before midnight), falling back across midnight (a minute, or half an hour, of the next
// day before the day ends), half-hour and quarter-hour offsets, a day skipped; moments
// in order and at random, in pictures of numbers and of names.
TEST_F(DatePicture, ShortDatesMadeOncePerDayEqualThePlainOnes) {
    const char* zones[] = {
        "UTC0",
        "EST5EDT,M3.2.0,M11.1.0",
        "NST3:30NDT,M3.2.0/0:01,M11.1.0/0:01",
        "<-04>4<-03>,M10.1.0/0,M3.4.0/0",
        "<-03>3<-02>,M3.2.0/0:30,M11.1.0/0:30",
        "<+0545>-5:45",
        "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0",
        // Named zones, where the system has them (the C library reads an unknown one as UTC).
        "Pacific/Apia",  // 30 December 2011 skipped
        "America/St_Johns",
        "Europe/Berlin",
    };
    const char16_t* pictures[] = {u"M/d/yy", u"dd.MM.yyyy", u"dddd d MMMM yyyy", u"yyyy'\u5e74'MM'\u6708'dd'\u65e5'"};
    std::vector<std::time_t> moments;
    const std::time_t from = 1262304000;  // 1 January 2010, UTC
    for (std::time_t t = from; t < from + 2 * 366 * 86400; t += 997) moments.push_back(t);
    std::mt19937_64 random(26);
    std::uniform_int_distribution<std::time_t> anyMoment(0, 9999999999), nearby(from + 300 * 86400, from + 320 * 86400);
    for (int i = 0; i < 20000; ++i) moments.push_back(i % 2 ? anyMoment(random) : nearby(random));
    std::shuffle(moments.end() - 20000, moments.end(), random);
    // The zone the tests run in is put back however the test ends.
    struct ZoneBack {
        std::string zone = getenv("TZ") ? getenv("TZ") : "UTC";
        ~ZoneBack() {
            setenv("TZ", zone.c_str(), 1);
            tzset();
        }
    } zoneBack;
    for (const char* zone : zones) {
        setenv("TZ", zone, 1);
        tzset();
        for (const char16_t* picture : pictures) {
            platform::LocaleInfo locale = platform::EnUsLocale();
            locale.shortDatePicture = picture;
            platform::SetUserLocale(locale);
            platform::ShortDateTexts texts;
            for (const std::time_t moment : moments) {
                const std::u16string plain = platform::ShortDateText(moment);
                ASSERT_EQ(texts.Of(moment), plain) << zone << " " << moment << " " << platform::ToUtf8(picture);
            }
        }
    }
}

}  // namespace
