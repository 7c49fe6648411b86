// Date pictures in the handheld's notation, the form in which the user's locale states
// its short date ("M/d/yy", "dd.MM.yyyy"): a run of d is the day (dd with two digits, ddd
// and dddd the weekday's name), of M the month (MMM and MMMM its name), of y the year (y
// and yy its last two digits, yyy and yyyy all of it); text in single quotes and every
// other character stand for themselves. The pickers, the list rows, the exports and the
// date parser all read a picture through this one tokeniser.
//
//   FormatDatePicture(u"dd.MM.yyyy", moment)   // "05.03.2004"
//   ShortDateText(moment)                      // "3/5/04" by the en-US picture
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/time_locale.h"

namespace platform {

// One piece of a picture: a run of one character (a field when it is d, M or y, text
// otherwise), or the text between a pair of quotes.
struct DatePicturePart {
    bool quoted = false;
    char16_t letter = 0;       // the run's character; 0 for quoted text
    size_t count = 0;          // the run's length
    std::u16string_view text;  // the run itself, or the quoted text without its quotes
};

// The part of the picture that starts at `at`, and moves `at` past it; false at the end.
// A quote left open runs to the end of the picture.
bool NextDatePicturePart(std::u16string_view picture, size_t& at, DatePicturePart& part);

// The local date of a moment by a picture, with the user's locale's names.
std::u16string FormatDatePicture(std::u16string_view picture, std::time_t moment);
// The same for a date of the calendar.
std::u16string FormatDatePicture(std::u16string_view picture, const CalendarTime& date);
// The long date as the pickers show it: "Sunday, March 6, 2005".
std::u16string LongDateText(std::time_t moment);
// The short date by the user's picture, as the pickers, the list and the exports show
// it: "3/6/05".
std::u16string ShortDateText(std::time_t moment);

// The short dates of many moments, as ShortDateText gives them, each local day's text
// made once: a long export asks for the date of every record, and records share days.
// The zone and the locale must stay as they are while one is in use.
class ShortDateTexts {
public:
    // Valid until the next call.
    std::u16string_view Of(std::time_t moment);

private:
    // The texts of whole days by each day's first moment, which the day's offset from UTC
    // gives for any moment of it; the zone's few offsets are tried in turn.
    std::unordered_map<std::time_t, std::u16string> m_days;
    std::vector<long> m_offsets;
    std::u16string m_single;  // the text of a moment on a day whose offset changes
};

}  // namespace platform
