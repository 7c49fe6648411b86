#include "platform/ui/date_picker.h"

#include <algorithm>

#include "platform/text.h"
#include "platform/time_locale.h"
#include "platform/ui/dialog.h"

namespace platform {

namespace {

// A date by a picture in the handheld's notation (d dd ddd dddd, M MM MMM MMMM, yy yyyy,
// text in single quotes), enough for the pickers' own display.
std::u16string FormatPicture(std::u16string_view picture, std::time_t moment) {
    const CalendarTime t = LocalCalendar(moment);
    const LocaleInfo& locale = UserLocale();
    std::u16string out;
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
            if (run == 1) out += Format(u"%d", t.day);
            else if (run == 2) out += Format(u"%02d", t.day);
            else if (run == 3) out += locale.abbreviatedDayNames[t.dayOfWeek];
            else out += locale.dayNames[t.dayOfWeek];
        } else if (c == u'M') {
            if (run == 1) out += Format(u"%d", t.month);
            else if (run == 2) out += Format(u"%02d", t.month);
            else if (run == 3) out += locale.abbreviatedMonthNames[t.month - 1];
            else out += locale.monthNames[t.month - 1];
        } else if (c == u'y') {
            if (run <= 2) out += Format(u"%02d", t.year % 100);
            else out += Format(u"%d", t.year);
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
