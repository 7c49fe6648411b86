#include "platform/date_parser.h"

#include <array>

#include "platform/date_picture.h"
#include "platform/text.h"

namespace platform {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// A cursor over the text being read.
struct Reader {
    std::u16string_view text;
    size_t at = 0;

    bool AtEnd() const { return at >= text.size(); }
    char16_t Peek() const { return AtEnd() ? u'\0' : text[at]; }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(text[at])) ++at;
    }
    // Up to maxDigits decimal digits; how many were read (0: none).
    int Number(int maxDigits, int& value) {
        int count = 0;
        value = 0;
        while (count < maxDigits && !AtEnd() && IsDigit(text[at])) {
            value = value * 10 + (text[at] - u'0');
            ++at;
            ++count;
        }
        return count;
    }
    // The longest of the names that the text continues with, compared without regard to
    // case; its index, or -1.
    int Name(const std::u16string* names, int count) {
        int best = -1;
        size_t bestLength = 0;
        for (int i = 0; i < count; ++i) {
            const std::u16string& n = names[i];
            if (n.empty() || n.size() <= bestLength || text.size() - at < n.size()) continue;
            if (EqualsNoCase(text.substr(at, n.size()), n)) {
                best = i;
                bestLength = n.size();
            }
        }
        at += bestLength;
        return best;
    }
};

int FullYear(int value, int digits) {
    if (digits > 2) return value;
    // Two-digit years fall in 1930 to 2029.
    return value + (value < 30 ? 2000 : 1900);
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::optional<CalendarTime> Checked(int year, int month, int day) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
    const int last = month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
    if (day > last) return std::nullopt;
    CalendarTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    return t;
}

// What may follow the date: nothing, or a time of day (H:MM, seconds and a fraction
// optional, then the locale's or the common AM/PM designator), after blanks or a "T".
bool OnlyTimeLeft(Reader r, const LocaleInfo& locale) {
    r.SkipBlanks();
    if (r.AtEnd()) return true;
    if (r.Peek() == u'T' || r.Peek() == u't') ++r.at;
    int value = 0;
    if (r.Number(2, value) == 0 || value > 23 || r.Peek() != u':') return false;
    ++r.at;
    if (r.Number(2, value) != 2 || value > 59) return false;
    if (r.Peek() == u':') {
        ++r.at;
        if (r.Number(2, value) != 2 || value > 60) return false;
        if (r.Peek() == u'.' || r.Peek() == u',') {
            ++r.at;
            while (IsDigit(r.Peek())) ++r.at;
        }
    }
    r.SkipBlanks();
    if (r.AtEnd()) return true;
    const std::u16string designators[] = {locale.am, locale.pm, u"AM", u"PM", u"A.M.", u"P.M."};
    if (r.Name(designators, 6) < 0) return false;
    r.SkipBlanks();
    return r.AtEnd();
}

// The text by the locale's picture (date_picture.h): a day or month number of up to two
// digits, a year of two or four, names compared without regard to case (a weekday's is
// read over), quoted text likewise; a blank stands for any number of blanks, every other
// character for itself.
std::optional<CalendarTime> ByPicture(std::u16string_view text, const LocaleInfo& locale) {
    Reader r{text};
    int year = -1, month = -1, day = -1;
    size_t at = 0;
    DatePicturePart part;
    while (NextDatePicturePart(locale.shortDatePicture, at, part)) {
        const size_t run = part.count;
        int value = 0;
        if (part.quoted) {
            if (!EqualsNoCase(text.substr(r.at, part.text.size()), part.text)) return std::nullopt;
            r.at += part.text.size();
        } else if (part.letter == u'd') {
            if (run >= 3) {
                if (r.Name(run == 3 ? locale.abbreviatedDayNames : locale.dayNames, 7) < 0 &&
                    r.Name(run == 3 ? locale.dayNames : locale.abbreviatedDayNames, 7) < 0)
                    return std::nullopt;
            } else {
                if (r.Number(2, value) == 0) return std::nullopt;
                day = value;
            }
        } else if (part.letter == u'M') {
            if (run >= 3) {
                int m = r.Name(locale.monthNames, 12);
                if (m < 0) m = r.Name(locale.abbreviatedMonthNames, 12);
                if (m < 0) return std::nullopt;
                month = m + 1;
            } else {
                if (r.Number(2, value) == 0) return std::nullopt;
                month = value;
            }
        } else if (part.letter == u'y') {
            const int digits = r.Number(4, value);
            if (digits != 2 && digits != 4) return std::nullopt;
            year = FullYear(value, digits);
        } else if (IsBlank(part.letter)) {
            if (!IsBlank(r.Peek())) return std::nullopt;
            r.SkipBlanks();
        } else {
            for (size_t k = 0; k < run; ++k) {
                if (r.Peek() != part.letter) return std::nullopt;
                ++r.at;
            }
        }
    }
    if (year < 0 || month < 0 || day < 0 || !OnlyTimeLeft(r, locale)) return std::nullopt;
    return Checked(year, month, day);
}

// Three numbers with one kind of separator between them.
std::optional<CalendarTime> Numeric(std::u16string_view text, const LocaleInfo& locale) {
    Reader r{text};
    std::array<int, 3> values{};
    std::array<int, 3> digits{};
    char16_t separator = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            const char16_t c = r.Peek();
            if (c != u'/' && c != u'-' && c != u'.' && !IsBlank(c)) return std::nullopt;
            if (k == 1) separator = IsBlank(c) ? u' ' : c;
            if ((IsBlank(c) ? u' ' : c) != separator) return std::nullopt;
            if (IsBlank(c)) r.SkipBlanks();
            else ++r.at;
        }
        digits[k] = r.Number(4, values[k]);
        if (digits[k] == 0 || IsDigit(r.Peek())) return std::nullopt;
    }
    if (separator == u'.' && r.Peek() == u'.') ++r.at;  // "5.3.2004." as some locales write it
    if (!OnlyTimeLeft(r, locale)) return std::nullopt;
    if (digits[0] == 4) {
        if (digits[1] > 2 || digits[2] > 2) return std::nullopt;
        return Checked(values[0], values[1], values[2]);
    }
    // Day and month in the order of the locale's picture; the year last, unless the
    // picture starts with it.
    const std::u16string& picture = locale.shortDatePicture;
    const size_t d = picture.find(u'd'), m = picture.find(u'M'), y = picture.find(u'y');
    const bool yearFirst = y != std::u16string::npos && y < d && y < m;
    const bool dayFirst = d != std::u16string::npos && (m == std::u16string::npos || d < m);
    const int yi = yearFirst ? 0 : 2;
    const int di = yearFirst ? (dayFirst ? 1 : 2) : (dayFirst ? 0 : 1);
    const int mi = 3 - yi - di;
    if ((digits[yi] != 2 && digits[yi] != 4) || digits[di] > 2 || digits[mi] > 2) return std::nullopt;
    return Checked(FullYear(values[yi], digits[yi]), values[mi], values[di]);
}

}  // namespace

std::optional<CalendarTime> ParseDateText(std::u16string_view text, const LocaleInfo& locale) {
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    text = text.substr(first, last - first);
    if (text.empty()) return std::nullopt;
    if (auto date = ByPicture(text, locale)) return date;
    return Numeric(text, locale);
}

}  // namespace platform
