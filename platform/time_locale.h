// Time values and the user's locale. Moments are C time values (seconds since 1970);
// the local calendar is the C library's, so the TZ variable decides the zone.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace platform {

struct CalendarTime {
    int year = 1970, month = 1, day = 1;  // month 1..12
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;  // 0 Sunday
};

CalendarTime LocalCalendar(std::time_t moment);

// The local date of a moment and the first moment of its whole day, when the zone's offset
// from UTC is the same at the day's first moment, at its last and at the moment itself: the
// moments [start, start + 86400) all fall on that date. None on a day whose offset changes
// (daylight saving starting or ending, a zone moving), or for a moment the C library cannot
// convert. Two changes within one day that cancel each other are taken not to happen.
struct LocalDay {
    CalendarTime date;
    std::time_t start = 0;
    long offset = 0;  // seconds east of UTC
};
std::optional<LocalDay> LocalDayOf(std::time_t moment);
// The moment of a local calendar time; daylight saving as the calendar gives it.
// Empty when the date cannot be represented.
std::optional<std::time_t> MomentOf(const CalendarTime& local);
std::time_t Now();

// What the user's locale says about dates.
struct LocaleInfo {
    std::u16string shortDatePicture;                           // in the handheld's notation: "M/d/yy"
    std::u16string dayNames[7], abbreviatedDayNames[7];        // Sunday first
    std::u16string monthNames[12], abbreviatedMonthNames[12];  // January first
    std::u16string am, pm;
};

// Read once from LC_TIME, unless a stand-in was set.
const LocaleInfo& UserLocale();
// The fixed en-US locale that tests use.
LocaleInfo EnUsLocale();
void SetUserLocale(const std::optional<LocaleInfo>& locale);
// Converts a strftime date format ("%m/%d/%Y") into the handheld's picture ("MM/dd/yyyy").
std::u16string PictureFromStrftime(const std::string& format);

}  // namespace platform
