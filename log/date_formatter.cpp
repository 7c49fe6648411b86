#include "log/date_formatter.h"

#include "platform/text.h"

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

int DayOfYear(int year, int month, int day) {
    int days = day;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    return days;
}

// 0 Sunday to 6 Saturday, for any date of the Gregorian calendar.
int WeekdayOf(int year, int month, int day) {
    static constexpr int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) year -= 1;
    return (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
}

// The locale's names pass through buffers of a fixed size on the handheld: 127
// characters for day names, 126 for month names and the designators.
std::u16string_view Bounded(const std::u16string& name, size_t max) { return std::u16string_view(name).substr(0, max); }

}  // namespace

bool CDateFormatter::SetDate(const platform::CalendarTime& d) {
    const bool valid = d.year >= 0 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
                       d.day <= DaysInMonth(d.year, d.month) && d.hour >= 0 && d.hour <= 23 && d.minute >= 0 &&
                       d.minute <= 59 && d.second >= 0 && d.second <= 59;
    m_valid = valid;
    if (!valid) return false;
    m_date = d;
    // The weekday is worked out from the date itself, so a caller's stale one cannot
    // disagree with the day shown.
    m_date.dayOfWeek = WeekdayOf(d.year, d.month, d.day);
    m_dayOfYear = DayOfYear(d.year, d.month, d.day);
    return true;
}

void CDateFormatter::AppendResult(std::u16string_view text) {
    const size_t room = kMaxResult - m_result.size();
    m_result.append(text.substr(0, room));
}

std::u16string CDateFormatter::Field(char16_t letter, int n) const {
    using platform::Format;
    const platform::LocaleInfo& locale = platform::UserLocale();
    const platform::CalendarTime& t = m_date;
    const std::u16string unknown = u"???";
    auto number = [&](int value) -> std::u16string {
        if (n == 1) return Format(u"%d", value);
        if (n == 2) return Format(u"%02d", value);
        return unknown;
    };
    switch (letter) {
    case u'd':
        if (n == 3) return std::u16string(Bounded(locale.abbreviatedDayNames[t.dayOfWeek], 127));
        if (n == 4) return std::u16string(Bounded(locale.dayNames[t.dayOfWeek], 127));
        return number(t.day);
    case u'M':
        if (n == 3) return std::u16string(Bounded(locale.abbreviatedMonthNames[t.month - 1], 126));
        if (n == 4) return std::u16string(Bounded(locale.monthNames[t.month - 1], 126));
        return number(t.month);
    case u'y':
        if (n == 1) return Format(u"%d", t.year);
        if (n == 2) return Format(u"%02d", t.year % 100);
        if (n == 4) return Format(u"%04d", t.year);
        return unknown;
    case u'q': return n == 1 ? Format(u"%d", (t.month - 1) / 3 + 1) : unknown;
    case u'w': {
        // Weeks counted from the weekday of 1 January (1 Sunday to 7 Saturday): the
        // number changes between Thursday and Friday. Platform pictures never use w.
        const int firstWeekday = WeekdayOf(t.year, 1, 1) + 1;
        return number((m_dayOfYear + firstWeekday) / 7 + 1);
    }
    case u'g': return {};
    case u'h': return number(t.hour % 12 == 0 ? 12 : t.hour % 12);
    case u'H': return number(t.hour);
    case u'm': return number(t.minute);
    case u's': return number(t.second);
    case u't': {
        const std::u16string_view designator = Bounded(t.hour < 12 ? locale.am : locale.pm, 126);
        if (n == 1) return std::u16string(designator.substr(0, 1));
        if (n == 2) return std::u16string(designator);
        return unknown;
    }
    default: return {};
    }
}

void CDateFormatter::EndRun() {
    for (size_t i = 0; i < m_counts.size(); ++i) {
        if (m_counts[i] == 0) continue;
        // The literal text that stood before the field comes out just before it.
        AppendResult(m_literal);
        m_literal.clear();
        AppendResult(Field(kLetters[i], m_counts[i]));
        break;
    }
    m_counts.fill(0);
}

void CDateFormatter::Format(std::u16string_view picture) {
    m_result.clear();
    m_literal.clear();
    m_counts.fill(0);
    bool quoted = false;
    int pending = -1;  // the index of the letter whose run is pending
    auto addLiteral = [&](char16_t c) {
        if (m_literal.size() < kMaxLiteral) m_literal.push_back(c);
    };
    for (char16_t c : picture) {
        if (pending >= 0 && c != kLetters[pending]) {
            EndRun();
            pending = -1;
        }
        if (quoted) {
            if (c == u'\'') {
                quoted = false;
                AppendResult(m_literal);
                m_literal.clear();
            } else {
                addLiteral(c);
            }
            continue;
        }
        const size_t letter = kLetters.find(c);
        if (c == u'\'') {
            quoted = true;
        } else if (letter != std::u16string_view::npos) {
            ++m_counts[letter];
            pending = static_cast<int>(letter);
        } else {
            addLiteral(c);
        }
    }
    AppendResult(m_literal);
    m_literal.clear();
    if (pending >= 0) EndRun();
}
