#include "platform/ui/date_picker.h"

#include <algorithm>

#include "platform/text.h"
#include "platform/time_locale.h"
#include "platform/ui/dialog.h"

namespace platform {

namespace {

// A whole number in decimal with at least `width` digits; cheaper than the general
// printf, since every date of a long export passes through here.
void AppendNumber(std::u16string& out, int value, int width) {
    char16_t digits[12];
    int n = 0;
    const bool negative = value < 0;
    unsigned v = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[n++] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (negative) out.push_back(u'-');
    for (int i = n; i < width; ++i) out.push_back(u'0');
    while (n > 0) out.push_back(digits[--n]);
}

// A date by a picture in the handheld's notation (d dd ddd dddd, M MM MMM MMMM, yy yyyy,
// text in single quotes), enough for the pickers' own display.
std::u16string FormatPicture(std::u16string_view picture, std::time_t moment) {
    const CalendarTime t = LocalCalendar(moment);
    const LocaleInfo& locale = UserLocale();
    std::u16string out;
    // Room for a numeric date at once: long exports format one per record.
    out.reserve(picture.size() + 8);
    size_t i = 0;
    while (i < picture.size()) {
        const char16_t c = picture[i];
        size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c) ++run;
        if (c == u'\'') {
            size_t end = picture.find(u'\'', i + 1);
            if (end == std::u16string_view::npos) end = picture.size();
            out += picture.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == u'd') {
            if (run == 1) AppendNumber(out, t.day, 1);
            else if (run == 2) AppendNumber(out, t.day, 2);
            else if (run == 3) out += locale.abbreviatedDayNames[t.dayOfWeek];
            else out += locale.dayNames[t.dayOfWeek];
        } else if (c == u'M') {
            if (run == 1) AppendNumber(out, t.month, 1);
            else if (run == 2) AppendNumber(out, t.month, 2);
            else if (run == 3) out += locale.abbreviatedMonthNames[t.month - 1];
            else out += locale.monthNames[t.month - 1];
        } else if (c == u'y') {
            if (run <= 2) AppendNumber(out, t.year % 100, 2);
            else AppendNumber(out, t.year, 1);
        } else {
            out.append(run, c);
        }
        i += run;
    }
    return out;
}

}  // namespace

std::u16string LongDateText(std::time_t moment) { return FormatPicture(u"dddd, MMMM d, yyyy", moment); }

std::u16string ShortDateText(std::time_t moment) { return FormatPicture(UserLocale().shortDatePicture, moment); }

std::time_t DatePicker::Get() const { return m_control->date; }

void DatePicker::Set(std::time_t moment) {
    if (m_control->minDate) moment = std::max(moment, *m_control->minDate);
    if (m_control->maxDate) moment = std::min(moment, *m_control->maxDate);
    m_control->date = moment;
    m_dialog->Changed(*m_control, Change::Date);
}

void DatePicker::SetRange(std::optional<std::time_t> earliest, std::optional<std::time_t> latest) {
    m_control->minDate = earliest;
    m_control->maxDate = latest;
    Set(m_control->date);
}

std::u16string DatePicker::Shown() const {
    return m_control->Has(kLongDate) ? LongDateText(m_control->date) : ShortDateText(m_control->date);
}

}  // namespace platform
