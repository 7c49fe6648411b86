// The log reader over arbitrary files: every whole 298-byte block is a record taken apart
// by position, a trailing partial block is left alone, nothing crashes, and an append to
// whatever was there lands on the record grid without changing the records before it.
// The same bytes also drive the record format, which must always give 149 code units.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "log/log_file.h"
#include "log/log_record.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr char16_t kLabel[] = u"2004 Acme - FUZZ";

std::filesystem::path g_device;

const std::filesystem::path& LogPath() {
    static const std::filesystem::path path = [] {
        char pattern[] = "/tmp/motrix-fuzz-log-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        g_device = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(g_device, ec);
        });
        platform::SetDeviceFolder(pattern);
        platform::PrepareDeviceFolder();
        std::filesystem::create_directories(std::filesystem::path(pattern) / "Files/My Documents/Garvel Files");
        return std::filesystem::path(pattern) / "Files/My Documents/Garvel Files/2004 Acme - FUZZ.veh";
    }();
    return path;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

bool SameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

std::u16string Decode(const uint8_t* bytes, size_t units) {
    std::u16string text(units, u'\0');
    for (size_t i = 0; i < units; ++i) text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return text;
}

void CheckRecord(const StoredLogRecord& r, const uint8_t* block) {
    Check(r.Text() == Decode(block, LOG_RECORD_CHARS));
    Check(r.Date().size() == 10 && r.Odometer().size() == 9 && r.EntryType().size() == 14 && r.Qty().size() == 9 &&
          r.Price().size() == 9 && r.Invoice().size() == 10 && r.Comments().size() == 80 && r.Measure().size() == 1);
    // The numbers are those of the C library's conversion of each field.
    Check(SameNumber(r.dateNumber, platform::ReadNumber(r.Date())));
    Check(SameNumber(r.qty, platform::ReadNumber(r.Qty())));
    Check(SameNumber(r.price, platform::ReadNumber(r.Price())));
    const std::u16string odometer = NormalizeOdometerText(r.Odometer());
    Check(odometer.size() == 9);
    Check(SameNumber(r.odometer, platform::ReadNumber(odometer)));
    Check(r.seconds >= 0 && r.seconds <= kLastStorableLogDate);
    Check(r.IsLive() || r.seconds == 0);
}

void CheckFormat(const uint8_t* data, size_t size) {
    if (size < 40) return;
    CLogRecord r;
    std::memcpy(&r.Date, data, 8);
    std::memcpy(&r.Odometer, data + 8, 8);
    std::memcpy(&r.Qty, data + 16, 8);
    std::memcpy(&r.Price, data + 24, 8);
    std::memcpy(&r.Measure, data + 32, 4);
    const std::u16string rest = Decode(data + 36, (size - 36) / 2);
    r.EntryType = rest.substr(0, rest.size() / 3);
    r.Invoice = rest.substr(rest.size() / 3, rest.size() / 3);
    r.Comments = rest.substr(2 * (rest.size() / 3));
    for (bool zeroFill : {false, true}) {
        const std::u16string text = FormatLogRecord(r, zeroFill);
        Check(text.size() == LOG_RECORD_CHARS);
        std::vector<uint8_t> bytes(LOG_RECORD_BYTES);
        for (size_t i = 0; i < LOG_RECORD_CHARS; ++i) {
            bytes[2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
            bytes[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
        }
        const StoredLogRecord back = ParseLogRecord(std::span<const uint8_t, LOG_RECORD_BYTES>(bytes.data(), LOG_RECORD_BYTES));
        // Whatever the moment, the record stays live and keeps a storable date.
        Check(back.IsLive());
        Check(back.seconds == std::clamp(r.Date, kFirstStorableLogDate, kLastStorableLogDate));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& path = LogPath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    std::vector<StoredLogRecord> records;
    const LogReadResult result = ReadLogRecords(kLabel, records);
    Check(result.opened && !result.error);
    Check(records.size() == size / LOG_RECORD_BYTES);
    Check(result.tornBytes == static_cast<int64_t>(size % LOG_RECORD_BYTES));
    for (size_t i = 0; i < records.size(); ++i) {
        Check(records[i].position == static_cast<int64_t>(i));
        CheckRecord(records[i], data + i * LOG_RECORD_BYTES);
    }

    CLogRecord added;
    added.Date = 1110110400;
    added.Odometer = 45123.4;
    added.EntryType = u"Fuel";
    const std::u16string text = FormatLogRecord(added, true);
    Check(AppendLogRecord(kLabel, text));
    std::vector<StoredLogRecord> after;
    const LogReadResult again = ReadLogRecords(kLabel, after);
    Check(again.tornBytes == 0 && after.size() == records.size() + 1);
    for (size_t i = 0; i < records.size(); ++i) Check(after[i].Text() == records[i].Text());
    Check(after.back().Text() == text);

    CheckFormat(data, size);
    return 0;
}
