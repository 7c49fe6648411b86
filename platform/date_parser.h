// Reading a calendar date from text, as the platform's date parser does for the user's
// locale: the locale's short date picture ("M/d/yy", "dd.MM.yyyy", month names included)
// and the common numeric forms (three numbers joined by "/", "-", "." or blanks, the year
// first when it has four digits, otherwise day and month in the locale's order). A time
// of day after the date ("3/5/2004 14:30", "2004-03-05T14:30:00", "3/5/04 2:30 PM") is
// read over and ignored.
//
//   ParseDateText(u"5.3.2004", germanLocale)   // 5 March 2004
//   ParseDateText(u"3/5/04", EnUsLocale())     // 5 March 2004
//   ParseDateText(u"2004-03-05", anyLocale)    // 5 March 2004
//
// Two-digit years fall in 1930 to 2029. Anything else (no date, a date that does not
// exist such as 31 April, text left over) gives no date.
#pragma once

#include <optional>
#include <string_view>

#include "platform/time_locale.h"

namespace platform {

// The date at 00:00; dayOfWeek is not set.
std::optional<CalendarTime> ParseDateText(std::u16string_view text, const LocaleInfo& locale);

}  // namespace platform
