// Logs for the History tests: records built as the program's writers build them, and the
// records of a log file read back as texts.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "log/log_record.h"
#include "platform/text.h"
#include "support/log_test.h"
#include "support/screen_test.h"

namespace history_test {

using Strings = std::vector<std::u16string>;

inline const std::u16string kLabel = u"2004 Acme - ABC123";
inline const std::string kLabelFile = "2004 Acme - ABC123";

// Noon UTC of a day of 2005 (tests run with TZ=UTC and the en-US date picture M/d/yy).
inline std::time_t Day2005(int month, int day) {
    static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return 1104580800 - 86400 + static_cast<std::time_t>(kBefore[month - 1] + day) * 86400;
}

// A record as the fuel screen (zero-filled odometer) or the repair screen (plain) writes it.
inline std::u16string Entry(std::time_t date, double odometer, std::u16string_view type, double qty = 0,
                            double price = 10, int measure = 0, std::u16string_view comments = u"") {
    CLogRecord r;
    r.Date = date;
    r.Odometer = odometer;
    r.EntryType = type;
    r.Qty = qty;
    r.Price = price;
    r.Measure = measure;
    r.Comments = comments;
    return FormatLogRecord(r, type.starts_with(u"Fuel"));
}

// A record with its odometer field replaced by raw text (9 characters after padding).
inline std::u16string WithOdometer(std::u16string record, std::u16string_view odometer) {
    std::u16string field(odometer);
    field.resize(9, u' ');
    record.replace(11, 9, field);
    return record;
}

inline std::u16string OdometerOf(std::u16string_view record) { return std::u16string(record.substr(11, 9)); }
inline std::u16string TypeOf(std::u16string_view record) { return std::u16string(record.substr(21, 14)); }

}  // namespace history_test
