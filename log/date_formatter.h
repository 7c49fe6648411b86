// Turns a date and time into text by a picture such as "d/M/yy", the notation in which
// the platform states the user's date format: runs of the letters d M y w q g h H m s t
// stand for fields of the date, text in single quotes and every other character is
// copied. The file browser's Date column is its one user.
//
//   CDateFormatter f;
//   f.SetDate(platform::LocalCalendar(moment));
//   f.Format(u"dd.MM.yyyy");   // f.Result() is "05.03.2004"
//
// The result is held to 255 characters and the literal text waiting before a field to
// 127; longer output is cut off there.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/time_locale.h"

class CDateFormatter {
public:
    static constexpr size_t kMaxResult = 255;
    static constexpr size_t kMaxLiteral = 127;

    // Stores the date when it is a valid calendar date and time and returns true; an
    // invalid one is refused and the date held before stays.
    bool SetDate(const platform::CalendarTime& date);
    bool HasDate() const { return m_valid; }

    // Replaces the result by the held date formatted by the picture (the held date even
    // when none valid was given: a formatter that never got one formats 1 January 1970).
    void Format(std::u16string_view picture);
    const std::u16string& Result() const { return m_result; }

private:
    static constexpr std::u16string_view kLetters = u"dMywqghHmst";
    void EndRun();
    void AppendResult(std::u16string_view text);
    std::u16string Field(char16_t letter, int count) const;

    platform::CalendarTime m_date;
    int m_dayOfYear = 1;  // from 1
    bool m_valid = false;
    std::array<int, 11> m_counts{};  // one per letter of kLetters
    std::u16string m_result;
    std::u16string m_literal;
};
