#include "history/text_report.h"

#include "log/log_file.h"
#include "platform/text.h"

std::u16string_view ReportUnitName(std::u16string_view measure) {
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

void AppendReportLine(std::string& out, std::u16string_view r) {
    auto field = [r](LogField f) { return LogFieldOf(r, f); };
    AppendOneByteText(out, RecordDateText(r));
    out.push_back('\t');
    AppendOneByteText(out, field(LogField::Odometer));
    out.push_back('\t');
    AppendOneByteText(out, field(LogField::EntryType));
    out.push_back('\t');
    AppendOneByteText(out, field(LogField::Qty));
    out.push_back(' ');
    AppendOneByteText(out, ReportUnitName(field(LogField::Measure)));
    out.push_back('@');
    AppendOneByteText(out, field(LogField::Price));
    out += " Invoice#:";
    AppendOneByteText(out, field(LogField::Invoice));
    out.push_back('\t');
    AppendOneByteText(out, field(LogField::Comments));
    out.push_back('\r');
}

ExportResult WriteTextReport(std::u16string_view label, double odometer, double averageEconomy,
                             const ExportProgress& progress) {
    ExportResult result;
    result.path = VehicleLogPath(label, u"txt");
    std::string out;
    AppendReportHeader(out, label, odometer, averageEconomy);
    if (!ReadLogForExport(
            label, [&](std::u16string_view r) { AppendReportLine(out, r); }, progress, result,
            [&](int64_t records) { out.reserve(out.size() + static_cast<size_t>(records) * 160); }))
        return result;
    ReplaceExportFile(result.path, out, result);
    return result;
}
