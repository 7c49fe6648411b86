// A device with one vehicle's log for the export, report and import tests, and the
// log records they start from.
#pragma once

#include <string>
#include <vector>

#include "support/log_test.h"
#include "support/samples.h"
#include "support/screen_test.h"

namespace exchange_test {

using samples::kLabel;
using samples::kLabelFile;
using samples::Record;

// One record of each kind the export and the report tell apart: the measure codes 0, 1,
// 2, 5 and none, a note with a comma and quotes, characters beyond U+00FF (one of them
// beyond the BMP), a deleted record (its date reads as 0), and a torn tail of 2 bytes.
inline std::vector<std::u16string> SampleLog() {
    return {
        FormatLogRecord(samples::FillUp(), true),
        Record(1110456000, 45400, u"Fuel", 10.25, 1.459, u"", u"Stop at \"Joe's\", Main St", 1),
        Record(1111000000, 45700.5, u"Fuel", 40, 1.2, u"Q-7", u"Caf\u00e9 \u2013 \u00c5lesund \U0001F697 end", 2),
        Record(1111500000, 45800, u"Oil Change", 0, 29.95, u"INV-99", u"", 5, false),
        log_test::DeletedRecord(),
        Record(999999999, 12.3, u"Tire", 0, 80, u"", u"no measure", -1, false),
    };
}

inline std::vector<uint8_t> FixtureBytes(const std::string& name) {
    return testing_support::ReadBytes(std::filesystem::path(MOTRIX_FIXTURES) / "exchange" / name);
}

class ExchangeTest : public log_test::LogTest {
protected:
    std::filesystem::path VehicleFile(const std::string& extension) const {
        return DeviceFile(std::string("My Documents/Garvel Files/") + kLabelFile + "." + extension);
    }
};

}  // namespace exchange_test
