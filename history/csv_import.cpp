#include "history/csv_import.h"

#include <algorithm>
#include <string>

#include "log/entry_types.h"
#include "log/log_file.h"
#include "log/log_record.h"
#include "platform/date_parser.h"
#include "platform/text.h"
#include "platform/time_locale.h"

namespace {

constexpr std::string_view kSeparator = "\",\"";

std::u16string Widen(std::string_view bytes) {
    std::u16string text(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i) text[i] = static_cast<unsigned char>(bytes[i]);
    return text;
}

// The text left-aligned in exactly `width` characters, cut or filled with blanks (the
// "%-9.9s" of the record's fields), each byte one character.
void AppendPadded(std::u16string& out, std::string_view bytes, size_t width) {
    const size_t n = std::min(bytes.size(), width);
    for (size_t i = 0; i < n; ++i) out.push_back(static_cast<unsigned char>(bytes[i]));
    out.append(width - n, u' ');
}

void AppendPadded(std::u16string& out, std::u16string_view text, size_t width) {
    const std::u16string_view cut = text.substr(0, width);
    out.append(cut);
    out.append(width - cut.size(), u' ');
}

// A line that holds nothing but its line end is no entry.
bool IsBlankLine(std::string_view line) { return line.find_first_not_of("\r\n") == std::string_view::npos; }

}  // namespace

bool IsCsvFileName(std::u16string_view fullName) {
    // Deliberately exact: ".csv" or ".CSV", not ".Csv", as the other product writes them.
    for (std::u16string_view ext : {std::u16string_view(u".csv"), std::u16string_view(u".CSV")}) {
        const size_t at = fullName.find(ext, 1);
        if (at != std::u16string_view::npos) return true;
    }
    return false;
}

bool HasVehicleIdHeader(std::span<const uint8_t> file) {
    std::string_view head(reinterpret_cast<const char*>(file.data()), std::min(file.size(), kImportHeaderBytes));
    head = head.substr(0, head.find('\0'));
    return head.find("Vehicle ID") != std::string_view::npos;
}

std::array<std::string_view, kImportFields> SplitImportLine(std::string_view line) {
    std::array<std::string_view, kImportFields> fields{};
    size_t start = 0;
    for (size_t k = 0; k < kImportFields; ++k) {
        const size_t end = line.find(kSeparator, start);
        if (end == std::string_view::npos) break;  // this field and every later one stay empty
        std::string_view field = line.substr(start, end - start);
        field.remove_prefix(std::min(field.find_first_not_of('"'), field.size()));
        fields[k] = field;
        start = end + kSeparator.size();
    }
    return fields;
}

std::optional<std::time_t> ReadImportDate(std::string_view field) {
    const std::optional<platform::CalendarTime> day = platform::ParseDateText(Widen(field), platform::UserLocale());
    if (!day) return std::nullopt;
    const std::optional<std::time_t> start = platform::MomentOf(*day);
    if (!start || !IsStorableLogDate(*start)) return std::nullopt;
    return start;
}

std::u16string TidyImportType(std::u16string_view field) {
    field.remove_prefix(std::min(field.find_first_not_of(u'>'), field.size()));
    const std::u16string name = NormalizeTypeName(field);
    return TypeAnywhere(name, entry_types::kService) ? std::u16string(entry_types::kOilChange) : name;
}

std::optional<std::u16string> ImportRecordOfLine(std::string_view line, int fuelUnit) {
    const auto f = SplitImportLine(line);
    const std::optional<std::time_t> date = ReadImportDate(f[1]);
    if (!date) return std::nullopt;
    std::u16string record;
    record.reserve(LOG_RECORD_CHARS);
    // Whole seconds ("%.0f"), left-aligned in the Date field ("%-10.10s").
    AppendPadded(record, std::to_string(static_cast<long long>(*date)), 10);
    record += u':';
    AppendPadded(record, f[2], 9);  // the rewrite that follows normalises it
    record += u':';
    AppendPadded(record, TidyImportType(Widen(f[12])), 14);
    record += u':';
    AppendPadded(record, f[5], 9);
    record += u':';
    AppendPadded(record, f[6], 9);
    record += u':';
    AppendPadded(record, f[11], 10);
    record += u':';
    AppendPadded(record, std::u16string_view(u"Imported Data"), 80);
    record += u':';
    // The first character of "%-1d" of the setting.
    if (fuelUnit >= 0 && fuelUnit <= 9) record += static_cast<char16_t>(u'0' + fuelUnit);
    else record += platform::Format(u"%-1d", fuelUnit).substr(0, 1);
    return record;
}

ImportResult ImportCsvBytes(std::u16string_view label, std::span<const uint8_t> file, int fuelUnit) {
    ImportResult result;
    if (!HasVehicleIdHeader(file)) {
        result.failure = ImportResult::Failure::NotTripwell;
        return result;
    }
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    // Data begins on the line after the header line, however long the header is.
    size_t at = text.find('\n');
    at = at == std::string_view::npos ? text.size() : at + 1;
    std::u16string records;
    records.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n') + 1) * LOG_RECORD_CHARS);
    for (int64_t number = 2; at < text.size(); ++number) {
        const size_t end = text.find('\n', at);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(at, next - at);
        at = next;
        if (IsBlankLine(line)) continue;
        if (std::optional<std::u16string> record = ImportRecordOfLine(line, fuelUnit)) {
            records += *record;
            ++result.added;
        } else {
            if (result.skipped++ == 0) result.firstSkippedLine = number;
        }
    }

    platform::File log;
    if (!OpenVehicleLog(label, log, platform::kReadWrite)) {
        result.failure = ImportResult::Failure::LogOpen;
        result.error = log.LastError();
        result.added = 0;
        return result;
    }
    if (!records.empty() && !AppendLogRecords(log, records)) {
        result.failure = ImportResult::Failure::LogWrite;
        result.error = log.LastError();
        result.added = 0;
    }
    return result;
}

ImportResult ImportCsvDeviceFile(std::u16string_view label, std::u16string_view devicePath, int fuelUnit) {
    ImportResult result;
    result.file = devicePath;
    if (!IsCsvFileName(devicePath)) {
        result.failure = ImportResult::Failure::NotCsv;
        return result;
    }
    platform::File file;
    std::vector<uint8_t> bytes;
    bool read = file.Open(devicePath, platform::kRead, platform::Disposition::OpenExisting);
    if (read) {
        const int64_t size = file.Size();
        bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
        read = size >= 0 && file.ReadExact(bytes.data(), bytes.size());
    }
    if (!read) {
        result.failure = ImportResult::Failure::Unreadable;
        result.error = file.LastError() ? file.LastError() : platform::FileError{platform::FileErrorCode::Io};
        return result;
    }
    ImportResult imported = ImportCsvBytes(label, bytes, fuelUnit);
    imported.file = result.file;
    return imported;
}

ImportResult ImportCsvDesktopFile(std::u16string_view label, const std::filesystem::path& path, int fuelUnit) {
    ImportResult result;
    result.file = platform::FromUtf8(path.string());
    if (!IsCsvFileName(result.file)) {
        result.failure = ImportResult::Failure::NotCsv;
        return result;
    }
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(path, bytes, &result.error)) {
        result.failure = ImportResult::Failure::Unreadable;
        return result;
    }
    ImportResult imported = ImportCsvBytes(label, bytes, fuelUnit);
    imported.file = result.file;
    return imported;
}

std::vector<std::u16string> ImportMessages(const ImportResult& r) {
    using platform::Format;
    switch (r.failure) {
    case ImportResult::Failure::NotCsv: return {std::u16string(kImportNotCsvMessage)};
    case ImportResult::Failure::Unreadable:
        return {Format(u"Unable to read %s.\n%s\nNothing was imported.", r.file, r.error.Description())};
    case ImportResult::Failure::NotTripwell: return {std::u16string(kImportUpgradeMessage)};
    case ImportResult::Failure::LogOpen: return {std::u16string(kImportLogMessage)};
    case ImportResult::Failure::LogWrite:
        return {Format(u"Unable to write the imported entries.\n%s\nNothing was imported.", r.error.Description())};
    case ImportResult::Failure::None: break;
    }
    if (r.skipped == 0) return {};
    if (r.skipped == 1)
        return {Format(u"Line %lld was not imported: its date could not be read.",
                       static_cast<long long>(r.firstSkippedLine))};
    return {Format(u"%lld lines were not imported: their dates could not be read. The first of them is line %lld.",
                   static_cast<long long>(r.skipped), static_cast<long long>(r.firstSkippedLine))};
}
