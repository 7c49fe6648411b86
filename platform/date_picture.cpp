/*
 * Splits date pictures into runs and quoted texts, and turns a calendar date into text by them
 * with the user's locale's names. NextDatePicturePart is the only tokeniser; FormatDatePicture
 * walks its parts and appends a number, a name or the part's own text for each. ShortDateTexts
 * caches the formatted text by the start of each local day, so that moments of one day share a
 * text.
 */
#include "platform/date_picture.h"

#include <algorithm>
#include <optional>

#include "platform/time_locale.h"

namespace platform {

namespace {

// A whole number in decimal with at least `width` digits; cheaper than the general
// printf, since every date of a long export passes through here.
void AppendNumber(std::u16string& out, int value, int width) {
    // Twelve places hold every digit of a 32-bit value; digits are stored lowest first and
    // appended in reverse.
    char16_t digits[12];
    int n = 0;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the most negative int representable.
    unsigned v = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[n++] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (negative) out.push_back(u'-');
    // Zeros pad after the sign up to width digits: 5 at width 2 gives "05", and -5 at width 3
    // gives "-005".
    for (int i = n; i < width; ++i) out.push_back(u'0');
    while (n > 0) out.push_back(digits[--n]);
}

}  // namespace

bool NextDatePicturePart(std::u16string_view picture, size_t& at, DatePicturePart& part) {
    if (at >= picture.size()) return false;
    const char16_t c = picture[at];
    if (c == u'\'') {
        size_t end = picture.find(u'\'', at + 1);
        if (end == std::u16string_view::npos) end = picture.size();
        // letter stays 0, so the formatter appends the text as it is; in "'de' d" the part is "de"
        // and at moves to 4, past the closing quote.
        part = {true, 0, end - at - 1, picture.substr(at + 1, end - at - 1)};
        at = end == picture.size() ? end : end + 1;
        return true;
    }
    // A run is every repetition of one character: "dd.MM" yields "dd", "." and "MM".
    size_t run = 1;
    while (at + run < picture.size() && picture[at + run] == c) ++run;
    part = {false, c, run, picture.substr(at, run)};
    at += run;
    return true;
}

std::u16string FormatDatePicture(std::u16string_view picture, std::time_t moment) {
    return FormatDatePicture(picture, LocalCalendar(moment));
}

std::u16string FormatDatePicture(std::u16string_view picture, const CalendarTime& t) {
    const LocaleInfo& locale = UserLocale();
    std::u16string out;
    // Room for a numeric date at once: long exports format one per record.
    out.reserve(picture.size() + 8);
    size_t at = 0;
    DatePicturePart part;
    while (NextDatePicturePart(picture, at, part)) {
        const size_t run = part.count;
        if (part.letter == u'd') {
            // Runs of three or more index the names by dayOfWeek, so the date must have it set.
            if (run <= 2) AppendNumber(out, t.day, static_cast<int>(run));
            else if (run == 3) out += locale.abbreviatedDayNames[t.dayOfWeek];
            else out += locale.dayNames[t.dayOfWeek];
        } else if (part.letter == u'M') {
            if (run <= 2) AppendNumber(out, t.month, static_cast<int>(run));
            else if (run == 3) out += locale.abbreviatedMonthNames[t.month - 1];
            else out += locale.monthNames[t.month - 1];
        } else if (part.letter == u'y') {
            // One or two y's give the last two digits, zero-padded (2009 gives "09"); three or
            // more give the whole year.
            if (run <= 2) AppendNumber(out, t.year % 100, 2);
            else AppendNumber(out, t.year, 1);
        } else {
            out += part.text;
        }
    }
    return out;
}

std::u16string LongDateText(std::time_t moment) { return FormatDatePicture(u"dddd, MMMM d, yyyy", moment); }

std::u16string ShortDateText(std::time_t moment) { return FormatDatePicture(UserLocale().shortDatePicture, moment); }

std::u16string_view ShortDateTexts::Of(std::time_t moment) {
    constexpr std::time_t kDay = 86400;
    for (const long offset : m_offsets) {
        const std::time_t local = moment + offset;
        // The local time of day is taken modulo a day and made non-negative, so moments before the
        // epoch work too. At offset -18000, moment 1000000 is 31600 seconds into its local day, so
        // the key is 968400.
        const std::time_t start = moment - (local % kDay + kDay) % kDay;
        if (const auto known = m_days.find(start); known != m_days.end()) return known->second;
    }
    const std::optional<LocalDay> day = LocalDayOf(moment);
    // Without a LocalDay the moment is formatted alone into m_single, outside the cache.
    if (!day) {
        m_single = ShortDateText(moment);
        return m_single;
    }
    // The offset joins the list once, so later moments at that offset find their day in the first
    // loop.
    if (std::find(m_offsets.begin(), m_offsets.end(), day->offset) == m_offsets.end()) m_offsets.push_back(day->offset);
    return m_days.emplace(day->start, FormatDatePicture(UserLocale().shortDatePicture, day->date)).first->second;
}

}  // namespace platform
