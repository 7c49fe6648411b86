// The import of a comma-separated file written by Tripwell 2.7 or later into the current
// vehicle's log: every data line becomes one log record, whatever vehicle it names.
//
// The file is read whole before anything is written, and its records go to the log in
// one append, so a file that cannot be read to its end leaves the log as it was. Data
// lines start after the header line (line 1). A line whose date cannot be read is not
// written; the result counts such lines and tells the first one's number.
//
//   ImportResult r = ImportCsvDeviceFile(g_strCurrentVehicle, u"\\My Documents\\trip.csv", g_nFuelUnit);
//   for (const std::u16string& text : ImportMessages(r)) platform::MessageBox(text);
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

inline constexpr std::u16string_view kImportNotCsvMessage =
    u"The selected file is not a CSV file.\nUnable to read data.";
inline constexpr std::u16string_view kImportUpgradeMessage =
    u"Incorrect Data\nTo import Tripwell\ndata you need to\nupgrade to Tripwell version\n2.7 or better";
inline constexpr std::u16string_view kImportLogMessage = u"ERROR 976: Could not open Vehicle Data File.";

// The header must name "Vehicle ID" within its first bytes.
inline constexpr size_t kImportHeaderBytes = 165;
// The fields a line is split into; fields 2, 3, 6, 7, 12 and 13 are used.
inline constexpr size_t kImportFields = 13;

// True when ".csv" or ".CSV" stands in the full name after its first character (so
// "trip.csv.txt" passes and "trip.Csv" does not).
bool IsCsvFileName(std::u16string_view fullName);
// True when the text of the first 165 bytes, up to a zero byte, contains "Vehicle ID".
bool HasVehicleIdHeader(std::span<const uint8_t> file);

// The 13 fields of a line (bytes, one character each) split at each `","`: field 1 before
// the first separator, field k between separators k-1 and k; a field whose closing
// separator is missing is empty, and so is every later one. Leading double quotes of a
// field are dropped.
std::array<std::string_view, kImportFields> SplitImportLine(std::string_view line);
// The moment of the start of the local day the text names (the user's short date form
// or a common numeric form; a time of day is ignored); none when it names no day a log
// record can hold.
std::optional<std::time_t> ReadImportDate(std::string_view field);
// Leading ">" dropped, then NormalizeTypeName; a name containing "Service" becomes
// "Oil Change", unless it is a transmission service ("Service Trans").
std::u16string TidyImportType(std::u16string_view field);
// The 149 code units of the record of a line, the measure being the fuel unit setting;
// none when the line's date cannot be read.
std::optional<std::u16string> ImportRecordOfLine(std::string_view line, int fuelUnit);

struct ImportResult {
    enum class Failure {
        None,
        NotCsv,       // the name rule refused the file
        Unreadable,   // the file could not be opened or read to its end
        NotTripwell,  // no "Vehicle ID" in the header
        LogOpen,      // the log could not be opened
        LogWrite,     // writing the records failed; the log was put back as it was
    };
    Failure failure = Failure::None;
    platform::FileError error;
    std::u16string file;           // the name of the file as the user chose it
    int64_t added = 0;             // records appended
    int64_t skipped = 0;           // lines whose date could not be read
    int64_t firstSkippedLine = 0;  // the number of the first of them, line 1 being the header
    explicit operator bool() const { return failure == Failure::None; }
};

// The whole import from the bytes of a file: header check, records, one append.
ImportResult ImportCsvBytes(std::u16string_view label, std::span<const uint8_t> file, int fuelUnit);
// The same for a file of the device (the file browser's choice) or of the desktop (the
// command line's), after the name rule.
ImportResult ImportCsvDeviceFile(std::u16string_view label, std::u16string_view devicePath, int fuelUnit);
ImportResult ImportCsvDesktopFile(std::u16string_view label, const std::filesystem::path& path, int fuelUnit);

// The messages to show after an import, in order: the failure's, or a note of the lines
// skipped; none for an import that took every line.
std::vector<std::u16string> ImportMessages(const ImportResult& result);
