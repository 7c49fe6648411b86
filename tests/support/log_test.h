// A device with the log folder in place, as the program creates it at start-up, and
// helpers to build and inspect log files byte for byte.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "log/log_file.h"
#include "log/log_record.h"
#include "support/program_test.h"

namespace log_test {

inline std::vector<uint8_t> Utf16Le(std::u16string_view text) {
    std::vector<uint8_t> bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    return bytes;
}

inline std::u16string Blanks(size_t n) { return std::u16string(n, u' '); }

// The bytes of a log: its records, then whatever tail is given.
inline std::vector<uint8_t> LogBytes(const std::vector<std::u16string>& records,
                                     const std::vector<uint8_t>& tail = {}) {
    std::vector<uint8_t> bytes;
    for (const auto& r : records) {
        const auto b = Utf16Le(r);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// The record of a deleted entry: blanks in every field, the separators in place.
inline std::u16string DeletedRecord() {
    return Blanks(10) + u":" + Blanks(9) + u":" + Blanks(14) + u":" + Blanks(9) + u":" + Blanks(9) + u":" + Blanks(10) +
           u":" + Blanks(80) + u":" + Blanks(1);
}

class LogTest : public testing_support::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        std::filesystem::create_directories(DeviceFile("My Documents/Garvel Files"));
    }

    std::filesystem::path LogFile(const std::string& label) const {
        return DeviceFile("My Documents/Garvel Files/" + label + ".veh");
    }

    void WriteLog(const std::string& label, const std::vector<std::u16string>& records,
                  std::vector<uint8_t> tail = {}) {
        testing_support::WriteBytes(LogFile(label), LogBytes(records, tail));
    }
};

}  // namespace log_test
