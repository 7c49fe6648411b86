// The import from other programs over arbitrary files: reading never crashes and keeps
// its promises. Every record handed on has the log's layout and a storable date; nothing
// is handed on when the file is refused or a choice is left open; the counts add up;
// and importing the same file again over its own records adds nothing. The first byte
// picks the options, so forced formats, units, marks and orders are all exercised.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "history/other_apps/other_import.h"
#include "log/log_record.h"

namespace {

using namespace other_apps;

void Check(bool ok) {
    if (!ok) std::abort();
}

ImportOptions OptionsOf(uint8_t b) {
    ImportOptions o;
    if (b & 1) o.distance = (b >> 1) & 1;
    if (b & 4) o.volume = (b >> 3) % 3;
    if (b & 16) o.decimal = (b & 32) ? DecimalMark::Comma : DecimalMark::Dot;
    if (b & 64) o.dates = (b & 32) ? DateOrder::Dmy : DateOrder::Mdy;
    if ((b & 0x0F) == 0x0F) o.format = static_cast<Format>((b >> 4) % 9);
    if (b == 0xFE) o.map = {{"date", "date"}, {"odometer", "odo"}, {"volume", "qty"}, {"total", "cost"}};
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool zone = [] {
        setenv("TZ", "UTC", 1);
        tzset();
        return true;
    }();
    (void)zone;
    if (size == 0) return 0;
    const ImportOptions options = OptionsOf(data[0]);
    const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
    const StreamOpener open = [&] { return std::make_unique<std::istringstream>(file); };

    std::vector<std::u16string> records;
    const OtherImport first = ReadOtherExport(
        open, options, data[0] & 1, nullptr,
        [&](std::u16string_view r) {
            Check(r.size() == LOG_RECORD_CHARS);
            const StoredLogRecord parsed = ParseLogRecord(r);
            Check(parsed.IsLive() && IsStorableLogDate(parsed.seconds));
            for (const LogFieldLayout& layout : kLogFieldLayout)
                if (layout.start > 0) Check(r[layout.start - 1] == u':');
            records.emplace_back(r);
        },
        3);
    if (!first.Ready()) Check(records.empty());
    Check(first.added == static_cast<int64_t>(records.size()));
    Check(first.fillUps + first.services == first.added + first.duplicates);
    Check(first.partial <= first.fillUps && first.missed <= first.fillUps);
    Check(first.skipped.size() <= kMaxSkippedListed &&
          static_cast<int64_t>(first.skipped.size()) <= first.skippedCount);
    Check(first.preview.size() <= 3 && first.preview.size() <= records.size());

    std::unordered_set<std::u16string> log;
    for (const std::u16string& r : records) log.insert(DuplicateKey(r));
    const OtherImport again = ReadOtherExport(open, options, data[0] & 1, &log, {});
    Check(again.added == 0 && again.duplicates == first.added);
    return 0;
}
