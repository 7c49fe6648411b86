// The log file over arbitrary contents: the reader gives every whole 298-byte block as a
// record in order, leaves a trailing partial block alone, and an append to whatever was
// there lands on the record grid without changing the records before it. Every run
// writes a file, so it is slow; the taking apart of records is fuzzed from memory by the
// log_record target.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "log/log_file.h"
#include "log/log_record.h"
#include "platform/files.h"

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

std::u16string Decode(const uint8_t* bytes, size_t units) {
    std::u16string text(units, u'\0');
    for (size_t i = 0; i < units; ++i) text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return text;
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
        Check(records[i].Text() == Decode(data + i * LOG_RECORD_BYTES, LOG_RECORD_CHARS));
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
    return 0;
}
