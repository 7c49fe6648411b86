#include "history/csv_export.h"

#include "log/log_file.h"

std::u16string_view CsvVolumeName(std::u16string_view measure) {
    if (measure == u"0") return u"Gal.";
    if (measure == u"1") return u"Imp Gal. ";
    if (measure == u"2") return u"Li.";
    return u"";
}

namespace {

void AppendQuoted(std::string& out, std::u16string_view field) {
    out.push_back('"');
    size_t start = 0;
    for (size_t quote = field.find(u'"'); quote != std::u16string_view::npos; quote = field.find(u'"', start)) {
        AppendOneByteText(out, field.substr(start, quote + 1 - start));
        out.push_back('"');
        start = quote + 1;
    }
    AppendOneByteText(out, field.substr(start));
    out.push_back('"');
}

}  // namespace

void AppendCsvLine(std::string& out, std::u16string_view r) {
    const std::u16string date = RecordDateText(r);
    auto field = [r](LogField f) { return LogFieldOf(r, f); };
    const std::u16string_view fields[] = {date,
                                          field(LogField::Odometer),
                                          field(LogField::EntryType),
                                          field(LogField::Qty),
                                          CsvVolumeName(field(LogField::Measure)),
                                          field(LogField::Price),
                                          field(LogField::Invoice),
                                          field(LogField::Comments)};
    for (size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0) out.push_back(',');
        AppendQuoted(out, fields[i]);
    }
    out.push_back('\n');
}

ExportResult ExportLogToCsv(std::u16string_view label, const ExportProgress& progress) {
    ExportResult result;
    result.path = VehicleLogPath(label, u"csv");
    std::string out = kCsvHeader;
    if (!ReadLogForExport(
            label, [&](std::u16string_view r) { AppendCsvLine(out, r); }, progress, result,
            [&](int64_t records) { out.reserve(out.size() + static_cast<size_t>(records) * 170); }))
        return result;
    ReplaceExportFile(result.path, out, result);
    return result;
}
