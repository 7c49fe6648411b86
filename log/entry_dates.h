// The dates an entry screen offers: only those a log record can hold.
#pragma once

#include <ctime>

#include "platform/ui/date_picker.h"

// The first moment the entry screens offer: the start of 2 January 1970, local time. A
// picker keeps the time of day when the user picks a date, and in a zone east of
// Greenwich any moment of 1 January 1970 may lie before the epoch; from the second day
// on, every moment of the day is storable.
std::time_t EarliestEntryDate();

// Bounds the picker to the dates a log record can store (IsStorableLogDate); a date set
// outside them is moved to the nearest end.
void LimitToStorableLogDates(platform::DatePicker picker);
