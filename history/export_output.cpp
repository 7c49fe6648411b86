#include "history/export_output.h"

#include <algorithm>

#include "history/history_rows.h"
#include "log/field_number.h"
#include "log/log_file.h"
#include "platform/text.h"

namespace {

// Where a device path is on this computer, for messages: the file layer's place for it, or
// the same place below the device's root where a folder on the way is missing.
std::u16string DesktopPathText(std::u16string_view devicePath) {
    const platform::Resolved resolved = platform::ResolveDevicePath(devicePath);
    if (!resolved.error) return platform::FromUtf8(resolved.path.string());
    std::u16string relative(devicePath);
    std::replace(relative.begin(), relative.end(), u'\\', u'/');
    return platform::FromUtf8((platform::DeviceFolder() / "Files").string()) + relative;
}

// What went wrong with the file at a device path, naming it: a folder standing in its
// place, a folder on its way that does not exist, or the file layer's description.
std::u16string FailureReason(const platform::FileError& error, std::u16string_view devicePath) {
    using platform::Format;
    const std::optional<platform::FileStatus> status = platform::GetFileStatus(devicePath);
    if (status && status->isFolder)
        return Format(u"%s is a folder, not a file.\nOn this computer: %s", devicePath, DesktopPathText(devicePath));
    const std::u16string_view folder = devicePath.substr(0, devicePath.find_last_of(u'\\'));
    const std::optional<platform::FileStatus> parent = platform::GetFileStatus(folder);
    if (!folder.empty() && (!parent || !parent->isFolder))
        return Format(u"The folder %s does not exist.\nOn this computer: %s", folder, DesktopPathText(folder));
    return Format(u"%s\n%s\nOn this computer: %s", error.Description(), devicePath, DesktopPathText(devicePath));
}

}  // namespace

std::u16string ExportMessage(const ExportResult& result, std::u16string_view label) {
    using platform::Format;
    switch (result.failure) {
    case ExportResult::Failure::LogOpen:
        return Format(u"%s : %s", u"Error 201, Data File Error\n",
                      FailureReason(result.error, VehicleLogPath(label, u"veh")));
    case ExportResult::Failure::FileCreate:
        return Format(u"%s : %s", u"Error 202, Export File Error!\n", FailureReason(result.error, result.path));
    case ExportResult::Failure::None: break;
    }
    return Format(u"Database for vehicle %s exported to %s is completed.\nOn this computer: %s", label, result.path,
                  DesktopPathText(result.path));
}

char* PutOneByteText(char* to, std::u16string_view text) {
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    while (p != end) {
        p = PutLatin1Run(to, p, end);
        for (const char16_t* const block = p + std::min<ptrdiff_t>(16, end - p); p < block;) {
            const char16_t c = *p++;
            if (c <= 0xFF) {
                *to++ = static_cast<char>(c);
                continue;
            }
            *to++ = '?';
            // The two halves of a character beyond the BMP stand for one character.
            if (c >= 0xD800 && c <= 0xDBFF && p != end && *p >= 0xDC00 && *p <= 0xDFFF) ++p;
        }
    }
    return to;
}

void AppendOneByteText(std::string& out, std::u16string_view text) {
    const size_t start = out.size();
    out.resize(start + text.size());
    out.resize(static_cast<size_t>(PutOneByteText(out.data() + start, text) - out.data()));
}

std::u16string RecordDateText(std::u16string_view record) {
    return HistoryDateText(LogFieldNumber(record, LogField::Date));
}

std::u16string_view RecordDateTexts::Of(std::u16string_view record) {
    return m_days.Of(LogSeconds(LogFieldNumber(record, LogField::Date)));
}

bool ReadLogForExport(std::u16string_view label, const ExportVisitor& visit, const ExportProgress& progress,
                      ExportResult& result, const std::function<void(int64_t records)>& reserve) {
    platform::File log;
    // Read only: a log the user may not change can still be exported.
    if (!OpenVehicleLog(label, log, platform::kRead)) {
        result.failure = ExportResult::Failure::LogOpen;
        result.error = log.LastError();
        return false;
    }
    const int64_t total = log.Size();
    if (progress) progress(0, total);
    if (reserve && total > 0) reserve(total / static_cast<int64_t>(LOG_RECORD_BYTES));
    LogReader reader(log);
    std::u16string_view record;
    int64_t position = 0;
    int64_t done = 0;
    while (reader.NextText(record, position)) {
        done += static_cast<int64_t>(LOG_RECORD_BYTES);
        if (progress) progress(done, total);
        visit(record);
        ++result.records;
    }
    // A read that fails part way would leave a file that looks whole but lacks entries.
    if (reader.Error()) {
        result.failure = ExportResult::Failure::LogOpen;
        result.error = reader.Error();
        return false;
    }
    return true;
}

bool ReplaceExportFile(std::u16string_view devicePath, const std::string& bytes, ExportResult& result) {
    platform::FileError error;
    if (!platform::WriteWholeDeviceFile(devicePath, bytes.data(), bytes.size(), &error)) {
        result.failure = ExportResult::Failure::FileCreate;
        result.error = error;
        return false;
    }
    return true;
}
