// Logs for the History tests: the sample vehicle's label and records (support/samples.h),
// and the fields of a record read back as texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "support/log_test.h"
#include "support/samples.h"
#include "support/screen_test.h"

namespace history_test {

using Strings = std::vector<std::u16string>;

using samples::Day2005;
using samples::Entry;
using samples::kLabel;
using samples::kLabelFile;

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
