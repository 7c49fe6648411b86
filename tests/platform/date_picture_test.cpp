// Dates by a picture: numbers with and without a leading zero, names from the locale,
// two- and four-digit years, quoted and plain text, a quote left open.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
