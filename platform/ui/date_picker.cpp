/*
 * Reads and writes a picker's moment in its control state. Set clamps the moment to the optional
 * bounds and then sends a Date change, and SetRange applies the new bounds through Set.
 */
#include "platform/ui/date_picker.h"

#include <algorithm>

#include "platform/date_picture.h"
#include "platform/ui/dialog.h"

namespace platform {

std::time_t DatePicker::Get() const { return m_control->date; }

void DatePicker::Set(std::time_t moment) {
    if (m_control->minDate) moment = std::max(moment, *m_control->minDate);
    // The minimum is applied first, so crossed bounds end on the maximum: min 100, max 50 and
    // moment 70 become 100 and then 50.
    if (m_control->maxDate) moment = std::min(moment, *m_control->maxDate);
    m_control->date = moment;
    m_dialog->Changed(*m_control, Change::Date);
}

void DatePicker::SetRange(std::optional<std::time_t> earliest, std::optional<std::time_t> latest) {
    m_control->minDate = earliest;
    m_control->maxDate = latest;
    // Applies the new bounds to the current date, and the Date change is sent even when the date
    // stays.
    Set(m_control->date);
}

std::u16string DatePicker::Shown() const {
    return m_control->Has(kLongDate) ? LongDateText(m_control->date) : ShortDateText(m_control->date);
}

}  // namespace platform
