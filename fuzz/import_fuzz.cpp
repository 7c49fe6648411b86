// The CSV import over arbitrary files: the line splitting, the date reading and the record
// of a line never crash and keep their promises (fields are pieces of the line, a date is
// the start of a storable day that reads back the same, a record has the log's layout),
// the stream's splitter fed in pieces splits as the whole line, and a whole import takes
// exactly one record per line it counted and leaves a log of them. The first byte picks
// the locale's date picture, so the day and month orders are all exercised.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "history/csv_import.h"
#include "log/log_file.h"
#include "log/log_record.h"
#include "platform/date_parser.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/time_locale.h"
#include "vehicles/odometer_item.h"

namespace {

constexpr char16_t kLabel[] = u"2004 Acme - FUZZ";

void Check(bool ok) {
    if (!ok) std::abort();
}

const std::filesystem::path& Device() {
    static const std::filesystem::path device = [] {
        char pattern[] = "/tmp/motrix-fuzz-import-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        static std::filesystem::path made = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        setenv("TZ", "UTC", 1);
        tzset();
        platform::SetDeviceFolder(made);
        platform::PrepareDeviceFolder();
        std::filesystem::create_directories(made / "Files/My Documents/Garvel Files");
        return made;
    }();
    return device;
}

void CheckLine(std::string_view line) {
    const auto fields = SplitImportLine(line);
    bool ended = false;
    for (std::string_view f : fields) {
        // Each field lies inside the line and holds no separator; after a missing one, all are empty.
        Check(f.empty() || (f.data() >= line.data() && f.data() + f.size() <= line.data() + line.size()));
        Check(f.find("\",\"") == std::string_view::npos);
        Check(f.empty() || f.front() != '"');
        if (ended) Check(f.empty());
        if (f.empty() && f.data() == nullptr) ended = true;
    }
    if (const auto date = ReadImportDate(fields[1])) {
        Check(IsStorableLogDate(*date));
        const platform::CalendarTime day = platform::LocalCalendar(*date);
        Check(day.hour == 0 && day.minute == 0 && day.second == 0);
        // The day written in the locale's numeric form reads back as the same day.
        const std::u16string again = platform::Format(u"%04d-%02d-%02d", day.year, day.month, day.day);
        const auto back = platform::ParseDateText(again, platform::UserLocale());
        Check(back && back->year == day.year && back->month == day.month && back->day == day.day);
    }
    // Fed in pieces, the stream's splitter gives the same fields (none is long enough to be cut).
    ImportLineSplitter splitter;
    const size_t piece = line.size() % 7 + 1;
    for (size_t at = 0; at < line.size(); at += piece) splitter.Feed(line.substr(at, piece));
    if (line.size() < kImportFieldBytes) Check(splitter.Fields() == fields);
    const auto record = ImportRecordOfLine(line, 2);
    Check(record.has_value() == (fields[1].size() <= kImportFieldBytes && ReadImportDate(fields[1]).has_value()));
    if (record) {
        Check(record->size() == LOG_RECORD_CHARS);
        for (const LogFieldLayout& layout : kLogFieldLayout)
            if (layout.start > 0) Check((*record)[layout.start - 1] == u':');
        const StoredLogRecord parsed = ParseLogRecord(*record);
        Check(parsed.IsLive());
        Check(parsed.Comments().substr(0, 13) == u"Imported Data");
        Check(parsed.Measure() == u"2");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& device = Device();
    platform::LocaleInfo locale = platform::EnUsLocale();
    static const char16_t* pictures[] = {u"M/d/yy", u"dd.MM.yyyy", u"yyyy/MM/dd", u"d MMM yyyy", u"dd-MM-yy"};
    if (size > 0) locale.shortDatePicture = pictures[data[0] % 5];
    platform::SetUserLocale(locale);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int64_t lines = 0;
    for (size_t at = 0; at < text.size(); ++lines) {
        const size_t end = text.find('\n', at);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        CheckLine(text.substr(at, next - at));
        at = next;
    }

    const std::filesystem::path log = device / "Files/My Documents/Garvel Files/2004 Acme - FUZZ.veh";
    const std::filesystem::path csv = device / "Files/My Documents/fuzz.csv";
    std::filesystem::remove(log);
    {
        FILE* f = std::fopen(csv.c_str(), "wb");
        Check(f && std::fwrite(data, 1, size, f) == size && std::fclose(f) == 0);
    }
    int64_t taken = 0;
    const ImportResult read = ReadImportRecords(
        {data, size}, 0, [&](std::u16string_view record) { taken += ParseLogRecord(record).IsLive(); });
    Check(read.failure == ImportResult::Failure::None || read.failure == ImportResult::Failure::NotTripwell);
    Check(read.added == taken);
    Check(read.added + read.skipped <= lines);
    Check(read.skipped == 0 || (read.firstSkippedLine >= 2 && read.firstSkippedLine <= lines));
    COdometerItem vehicle;
    const std::vector<std::u16string> types;
    const ImportResult r = ImportCsvDeviceFile(kLabel, u"\\My Documents\\fuzz.csv", {vehicle, types, {}});
    Check(r.failure == read.failure && r.added == read.added && r.skipped == read.skipped);
    if (r) {
        Check(std::filesystem::file_size(log) == static_cast<uintmax_t>(r.added) * LOG_RECORD_BYTES);
        std::vector<StoredLogRecord> records;
        Check(ReadLogRecords(kLabel, records).opened);
        for (const StoredLogRecord& record : records) Check(record.IsLive());
    } else {
        Check(!std::filesystem::exists(log));
    }
    return 0;
}
