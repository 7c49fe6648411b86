/*
 * Builds the report in memory as one-byte text: the header, then one tab-separated line per
 * record, each ending in a carriage return. The text goes to ReplaceExportFile only when the whole
 * log was read.
 */
#include "history/text_report.h"

#include <algorithm>

#include "log/log_file.h"
#include "platform/text.h"

std::u16string_view ReportUnitName(std::u16string_view measure) {
    // Only the exact one-character codes 0, 1 and 2 name a unit; any other Measure text gives
    // none, so the line reads "Qty @Price".
    if (measure == u"0") return u"Gal.";
    if (measure == u"1") return u"Imp Gal.";
    if (measure == u"2") return u"Li. ";
    return u"";
}

void AppendReportHeader(std::string& out, std::u16string_view label, double odometer, double averageEconomy) {
    AppendOneByteText(out, platform::Format(u"Vehicle ID:%s\r", label));
    AppendOneByteText(out, platform::Format(u"The last recorded odometer reading was %8.1f. Your average fuel "
                                            u"economy is %2.2f \rData:\r",
                                            odometer, averageEconomy));
}

void AppendReportLine(std::string& out, std::u16string_view r, std::u16string_view date) {
    auto field = [r](LogField f) { return LogFieldOf(r, f); };
    const std::u16string_view unit = ReportUnitName(field(LogField::Measure));
    constexpr std::string_view kInvoice = " Invoice#:";
    // Room for the whole line (each character one byte at most), then cut to what was written.
    const size_t start = out.size();
    // The room covers the date, the unit, every record field (LOG_RECORD_CHARS together), the
    // invoice tag, and 8 bytes for the seven separators and line end written below.
    out.resize(start + date.size() + unit.size() + LOG_RECORD_CHARS + kInvoice.size() + 8);
    char* to = out.data() + start;
    to = PutOneByteText(to, date);
    *to++ = '\t';
    to = PutOneByteText(to, field(LogField::Odometer));
    *to++ = '\t';
    to = PutOneByteText(to, field(LogField::EntryType));
    *to++ = '\t';
    to = PutOneByteText(to, field(LogField::Qty));
    *to++ = ' ';
    to = PutOneByteText(to, unit);
    *to++ = '@';
    to = PutOneByteText(to, field(LogField::Price));
    to = std::copy(kInvoice.begin(), kInvoice.end(), to);
    to = PutOneByteText(to, field(LogField::Invoice));
    *to++ = '\t';
    to = PutOneByteText(to, field(LogField::Comments));
    *to++ = '\r';
    out.resize(static_cast<size_t>(to - out.data()));
}

ExportResult WriteTextReport(std::u16string_view label, double odometer, double averageEconomy,
                             const ExportProgress& progress) {
    ExportResult result;
    result.path = VehicleLogPath(label, u"txt");
    std::string out;
    AppendReportHeader(out, label, odometer, averageEconomy);
    RecordDateTexts dates;
    // The count callback reserves about 160 bytes per record, so out need not grow again and again
    // as lines are appended. A failed read returns result as ReadLogForExport left it, and no file
    // is written.
    if (!ReadLogForExport(
            label, [&](std::u16string_view r) { AppendReportLine(out, r, dates.Of(r)); }, progress, result,
            [&](int64_t records) { out.reserve(out.size() + static_cast<size_t>(records) * 160); }))
        return result;
    ReplaceExportFile(result.path, out, result);
    return result;
}
