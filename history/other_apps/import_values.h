// Numbers and dates as other programs write them, and the evidence a whole file gives
// about the forms it uses. Nothing here reads the machine's locale: a file's decimal
// mark and day order are settled by its own values, declared by the file, or given by
// the user.
//
//   NumberEvidence numbers;  DateEvidence dates;
//   for (each value) { numbers.Look(text); dates.Look(dateText); }   // first pass
//   DecimalMark mark = numbers.Decide();                              // Unknown: ask
//   std::optional<double> v = ReadAmount("$1,234.50", mark);          // 1234.5
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/time_locale.h"

namespace other_apps {

enum class DecimalMark { Unknown, Dot, Comma };
enum class DateOrder { Unknown, Dmy, Mdy, Ymd };

// The number in a text that may carry a currency sign or unit ("$3.969", "23,07 €",
// "12.5 L"), thousands separators and a sign. None when the text holds no number or
// more than one. With DecimalMark::Unknown, a text whose marks leave no doubt is read.
std::optional<double> ReadAmount(std::string_view text, DecimalMark mark);

// What the numbers of a file say about its decimal mark: a mark is certain when both
// marks occur (the last is the decimal), when one occurs twice (thousands), or when it
// is not followed by exactly three digits; "1,234" and "9.135" settle nothing.
struct NumberEvidence {
    int64_t dot = 0, comma = 0, unsettled = 0;
    void Look(std::string_view text);
    // Unknown when the values leave it open or contradict each other.
    DecimalMark Decide() const;
    bool Contradicts() const { return dot > 0 && comma > 0; }
};

// The day a date text names, its time of day ignored. Forms: year first (2024-03-10,
// 2024/3/10 16:01, 2024-03-10T16:01), or day and month in the given order before a
// year of four or two digits (15.07.2023, 7/15/2023 - 08:11, 06/06/2021 0:00).
std::optional<platform::CalendarTime> ReadDay(std::string_view text, DateOrder order);

// What the dates of a file say about their order: a first number above 12 means day
// first, a second above 12 month first; dates with both at most 12 and different leave it open.
struct DateEvidence {
    int64_t dayFirst = 0, monthFirst = 0, yearFirst = 0, unsettled = 0;
    void Look(std::string_view text);
    DateOrder Decide() const;
    bool Contradicts() const { return dayFirst > 0 && monthFirst > 0; }
};

// The order a declared picture names ("M/d/yyyy", "dd.MM.yyyy", "yyyy-MM-dd HH:mm").
DateOrder OrderOfPicture(std::string_view picture);

}  // namespace other_apps
