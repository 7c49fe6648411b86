#include "log/entry_dates.h"

#include "log/log_record.h"
#include "platform/time_locale.h"

std::time_t EarliestEntryDate() {
    platform::CalendarTime second;
    second.year = 1970;
    second.month = 1;
    second.day = 2;
    // Every zone has this moment; the fallback (the day in UTC) is storable in any zone.
    return platform::MomentOf(second).value_or(86400);
}

void LimitToStorableLogDates(platform::DatePicker picker) {
    picker.SetRange(EarliestEntryDate(), kLastStorableLogDate);
}
