// What the log benchmarks share: a device folder of their own, vehicle logs written as
// they lie on the disk (UTF-16LE records one after another), and the one long log that
// the read, History, export and report benchmarks all work on.
//
//   bench::TempDevice device("exchange");                 // /tmp/motrix-bench-exchange-XXXXXX
//   std::string bytes;
//   bench::AppendRecordBytes(bytes, FormatLogRecord(record, true));
//   bench::WriteBytes(device.LogFolder() / "x.veh", bytes);
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "log/log_file.h"
#include "log/log_record.h"
#include "platform/files.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/odometer_item.h"

namespace bench {

// A folder under $TMPDIR (or /tmp) that holds the device (its "device" folder, made the device folder
// of the file layer and prepared) and whatever else a benchmark needs beside it; removed
// when the benchmark ends.
class TempDevice {
public:
    explicit TempDevice(const std::string& name) {
        const char* folder = std::getenv("TMPDIR");
        std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/motrix-bench-" + name + "-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        m_root = pattern;
        platform::SetDeviceFolder(m_root / "device");
        platform::PrepareDeviceFolder();
        std::filesystem::create_directories(LogFolder());
    }
    ~TempDevice() {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    TempDevice(const TempDevice&) = delete;
    TempDevice& operator=(const TempDevice&) = delete;

    // The folder for files outside the device (a card, a CSV file, plain copies).
    const std::filesystem::path& Root() const { return m_root; }
    // The desktop path of "\My Documents\Garvel Files".
    std::filesystem::path LogFolder() const { return m_root / "device/Files/My Documents/Garvel Files"; }

private:
    std::filesystem::path m_root;
};

// The record's code units as a log holds them: two bytes each, low byte first.
inline void AppendRecordBytes(std::string& bytes, std::u16string_view text) {
    if (text.size() != LOG_RECORD_CHARS) std::abort();
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
}

constexpr int kRecords = 100000;
constexpr char16_t kLabel[] = u"2004 Acme - BENCH";

// A device with one long log: kRecords entries (29.8 MB) in shuffled odometer order (or
// in date and odometer order, as a log kept over the years and Filter Old Data leave it),
// mostly fill-ups in the three measures, repairs of several kinds (one a custom reminder),
// every tenth note with quotes and a comma for the CSV to escape, and every fiftieth
// entry deleted. The current vehicle is set to it.
class LongLog {
public:
    explicit LongLog(int records = kRecords, bool inOrder = false) : m_device("log"), m_records(records) {
        m_path = m_device.LogFolder() / "2004 Acme - BENCH.veh";
        m_original = m_device.LogFolder() / "original.veh";
        const char16_t* repairs[] = {u"Oil Change", u"Tune-Up", u"Rotate Tires", u"Service Trans.", u"Brakes", u"Wash"};
        std::string bytes;
        bytes.reserve(static_cast<size_t>(records) * LOG_RECORD_BYTES);
        for (int i = 0; i < records; ++i) {
            CLogRecord r;
            // A permutation of the readings 10.0 apart: the log is in no order at all.
            const int64_t step = inOrder ? i : (static_cast<int64_t>(i) * 7919) % records;
            r.Date = 1000000000 + 3600LL * step;
            r.Odometer = 1000 + 10.0 * static_cast<double>(step);
            const bool repair = i % 4 == 3;
            r.EntryType = repair ? repairs[i % 6] : u"Fuel";
            r.Qty = repair ? 0 : 10 + i % 7;
            r.Price = repair ? 29.95 : 1.99;
            r.Invoice = u"A1234";
            r.Comments = i % 10 == 0 ? u"Stop at \"Joe's\", Main St" : u"Highway trip";
            r.Measure = i % 3;
            AppendRecordBytes(bytes,
                              i % 50 == 49 ? std::u16string(LOG_RECORD_CHARS, u' ') : FormatLogRecord(r, !repair));
        }
        WriteBytes(m_original, bytes);
        vehicle.Year = 2004;
        vehicle.Make = u"Acme";
        vehicle.Plate = u"BENCH";
        vehicle.CustomName[0] = u"Brakes";
        g_strCurrentVehicle = kLabel;
        g_pCurrentItem = &vehicle;
        Restore();
    }

    // Puts the shuffled log back in place, flushed to the disk, so that its writing is
    // not paid by the next flush that a measured step makes.
    void Restore() const {
        std::filesystem::copy_file(m_original, m_path, std::filesystem::copy_options::overwrite_existing);
        platform::File file;
        if (!file.OpenDesktop(m_path, platform::kReadWrite, platform::Disposition::OpenExisting) || !file.Flush())
            std::abort();
    }
    const std::filesystem::path& Path() const { return m_path; }
    const TempDevice& Device() const { return m_device; }
    int Records() const { return m_records; }

    COdometerItem vehicle;

private:
    TempDevice m_device;
    int m_records;
    std::filesystem::path m_path;
    std::filesystem::path m_original;
};

// The floor of a reader of the long log: its bytes read through the file layer in blocks of
// 220 records, the reader's own block size, into a buffer kept from one read to the next.
inline void PlainReadLog(benchmark::State& state) {
    static std::vector<uint8_t> buffer(220 * LOG_RECORD_BYTES);
    platform::File file;
    if (!OpenVehicleLog(kLabel, file, platform::kRead)) state.SkipWithError("cannot open");
    size_t total = 0;
    while (size_t got = file.Read(buffer.data(), buffer.size())) total += got;
    benchmark::DoNotOptimize(total);
}

}  // namespace bench
