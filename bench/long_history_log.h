// A device with one long vehicle log for the History benchmarks: 100,000 records
// (29.8 MB) in shuffled odometer order, mostly fill-ups, repairs of a few kinds, every
// fiftieth entry deleted. The device folder is made on first use and removed at exit.
#pragma once

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "log/log_record.h"
#include "platform/files.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/odometer_item.h"

namespace bench_history {

constexpr int kRecords = 100000;
constexpr char16_t kLabel[] = u"2004 Acme - BENCH";

// A device with one log of kRecords entries in shuffled odometer order: mostly fill-ups,
// repairs of a few kinds, every fiftieth entry deleted.
class LongLog {
public:
    explicit LongLog(int records = kRecords) : m_records(records) {
        char pattern[] = "/tmp/motrix-bench-history-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        m_device = pattern;
        platform::SetDeviceFolder(m_device);
        platform::PrepareDeviceFolder();
        const std::filesystem::path folder = m_device / "Files/My Documents/Garvel Files";
        std::filesystem::create_directories(folder);
        m_path = folder / "2004 Acme - BENCH.veh";
        m_original = folder / "original.veh";
        std::ofstream out(m_original, std::ios::binary);
        const char16_t* repairs[] = {u"Oil Change", u"Tune-Up", u"Rotate Tires", u"Service Trans.", u"Brakes", u"Wash"};
        for (int i = 0; i < records; ++i) {
            CLogRecord r;
            // A permutation of the readings 10.0 apart: the log is in no order at all.
            const int64_t step = (static_cast<int64_t>(i) * 7919) % records;
            r.Date = 1000000000 + 3600LL * step;
            r.Odometer = 1000 + 10.0 * static_cast<double>(step);
            const bool repair = i % 4 == 3;
            r.EntryType = repair ? repairs[i % 6] : u"Fuel";
            r.Qty = repair ? 0 : 10 + i % 7;
            r.Price = repair ? 29.95 : 1.99;
            r.Invoice = u"A1234";
            r.Comments = u"Highway trip";
            std::u16string text = FormatLogRecord(r, !repair);
            if (i % 50 == 49) text = std::u16string(LOG_RECORD_CHARS, u' ');
            for (char16_t c : text) {
                out.put(static_cast<char>(c & 0xFF));
                out.put(static_cast<char>(c >> 8));
            }
        }
        out.close();
        vehicle.Year = 2004;
        vehicle.Make = u"Acme";
        vehicle.Plate = u"BENCH";
        vehicle.CustomName[0] = u"Brakes";
        g_strCurrentVehicle = kLabel;
        g_pCurrentItem = &vehicle;
        Restore();
    }
    ~LongLog() {
        std::error_code ec;
        std::filesystem::remove_all(m_device, ec);
    }
    // Puts the shuffled log back in place.
    // Puts the shuffled log back in place, on the disk, so that its writing is not paid
    // by the next flush that a measured step makes.
    void Restore() const {
        std::filesystem::copy_file(m_original, m_path, std::filesystem::copy_options::overwrite_existing);
        platform::File file;
        if (!file.OpenDesktop(m_path, platform::kReadWrite, platform::Disposition::OpenExisting) || !file.Flush())
            std::abort();
    }
    const std::filesystem::path& Path() const { return m_path; }
    const std::filesystem::path& Device() const { return m_device; }
    int Records() const { return m_records; }

    COdometerItem vehicle;

private:
    int m_records;
    std::filesystem::path m_device;
    std::filesystem::path m_path;
    std::filesystem::path m_original;
};

}  // namespace bench_history
