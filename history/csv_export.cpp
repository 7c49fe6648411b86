/*
 * Turns a vehicle's log into CSV text: ExportLogToCsv passes each record read by ReadLogForExport
 * to AppendCsvLine, which gathers eight fields and writes each through PutQuoted, and only a
 * complete text is handed to ReplaceExportFile. Characters above 0xFF become '?'.
 */
#include "history/csv_export.h"

#include <algorithm>

#include "log/log_file.h"

// Any Measure other than "0", "1" or "2" gives an empty Volume field.
std::u16string_view CsvVolumeName(std::u16string_view measure) {
    if (measure == u"0") return u"Gal.";
    if (measure == u"1") return u"Imp Gal. ";
    if (measure == u"2") return u"Li.";
    return u"";
}

namespace {

// The field in double quotes, each double quote in it doubled, one byte per character
// (as PutOneByteText); at most 2 * field.size() + 2 bytes.
char* PutQuoted(char* to, std::u16string_view field) {
    *to++ = '"';
    const char16_t* p = field.data();
    const char16_t* const end = p + field.size();
    while (p != end) {
        p = PutLatin1Run(to, p, end, u'"');
        // At most sixteen code units are written one at a time before the loop returns to
        // PutLatin1Run.
        for (const char16_t* const block = p + std::min<ptrdiff_t>(16, end - p); p < block;) {
            const char16_t c = *p++;
            if (c <= 0xFF) {
                *to++ = static_cast<char>(c);
                if (c == u'"') *to++ = '"';
                continue;
            }
            *to++ = '?';
            // A surrogate pair gives a single '?': its low half is skipped.
            if (c >= 0xD800 && c <= 0xDBFF && p != end && *p >= 0xDC00 && *p <= 0xDFFF) ++p;
        }
    }
    *to++ = '"';
    return to;
}

}  // namespace

void AppendCsvLine(std::string& out, std::u16string_view r) { AppendCsvLine(out, r, RecordDateText(r)); }

void AppendCsvLine(std::string& out, std::u16string_view r, std::u16string_view date) {
    auto field = [r](LogField f) { return LogFieldOf(r, f); };
    const std::u16string_view fields[] = {date,
                                          field(LogField::Odometer),
                                          field(LogField::EntryType),
                                          field(LogField::Qty),
                                          CsvVolumeName(field(LogField::Measure)),
                                          field(LogField::Price),
                                          field(LogField::Invoice),
                                          field(LogField::Comments)};
    // Room for the longest line these fields can make, then cut to what was written.
    size_t room = 1;
    // Each field takes at most 2n+2 bytes plus a comma or the line feed; eight empty fields need
    // 24 bytes, and room is 25.
    for (std::u16string_view f : fields) room += 2 * f.size() + 3;
    const size_t start = out.size();
    out.resize(start + room);
    char* to = out.data() + start;
    for (size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0) *to++ = ',';
        to = PutQuoted(to, fields[i]);
    }
    *to++ = '\n';
    // Drops the unused part of the room, so out ends at the line feed.
    out.resize(static_cast<size_t>(to - out.data()));
}

ExportResult ExportLogToCsv(std::u16string_view label, const ExportProgress& progress) {
    ExportResult result;
    result.path = VehicleLogPath(label, u"csv");
    std::string out = kCsvHeader;
    RecordDateTexts dates;
    // On failure the earlier export file is left as it was, and result is returned as
    // ReadLogForExport left it.
    if (!ReadLogForExport(
            label, [&](std::u16string_view r) { AppendCsvLine(out, r, dates.Of(r)); }, progress, result,
            [&](int64_t records) { out.reserve(out.size() + static_cast<size_t>(records) * 170); }))
        return result;
    ReplaceExportFile(result.path, out, result);
    return result;
}
