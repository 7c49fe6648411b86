// The import of a comma-separated file written by Tripwell 2.7 or later into the current
// vehicle's log: every data line becomes one log record, whatever vehicle it names.
//
// The import is one step. The file is read as a stream, a block at a time, so memory stays
// the same whatever its size; its records go straight into the log rewrite that follows
// every import, and the new log, sorted, is put in the old one's place whole. A file that
// cannot be read to its end, or any failure before the new log is in place, leaves the log
// as it was, so a retry never doubles an entry. Data lines start after the header line
// (line 1). A line that makes no record (no "," separators, a date that cannot be read or
// that a log cannot hold) is not written; the result counts such lines by reason and tells
// the first one's number.
//
//   ImportResult r = ImportCsvDeviceFile(g_strCurrentVehicle, u"\\My Documents\\trip.csv",
//                                        {*g_pCurrentItem, g_addedRepairTypes, units});
//   for (const std::u16string& text : ImportMessages(r)) platform::MessageBox(text);
//   if (r) { ApplyRewriteFigures(r.rewrite.figures, ...); ... }
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history/log_rewrite.h"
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
// The bytes of a field that the stream keeps: far more than any field a record takes (the
// widest, the entry type, keeps 14 characters), so only a date field longer than this is
// judged by less than all of it (it is then no date).
inline constexpr size_t kImportFieldBytes = 4096;

// True when ".csv" or ".CSV" stands in the full name after its first character (so
// "trip.csv.txt" passes and "trip.Csv" does not).
bool IsCsvFileName(std::u16string_view fullName);
// True when the text of the first 165 bytes, up to a zero byte, contains "Vehicle ID".
bool HasVehicleIdHeader(std::span<const uint8_t> file);

// What is wrong with a file's first bytes, for the message that refuses it.
enum class ImportHeaderProblem {
    None,
    Empty,        // no bytes at all
    Utf16,        // two bytes a character, where Tripwell writes one
    NotText,      // control bytes a text does not hold: not a CSV file at all
    NoVehicleId,  // a text, but "Vehicle ID" is not within its first 165 bytes
};
ImportHeaderProblem ImportHeaderProblemOf(std::span<const uint8_t> head);

// The 13 fields of a line (bytes, one character each) split at each `","`: field 1 before
// the first separator, field k between separators k-1 and k; a field whose closing
// separator is missing is empty, and so is every later one. Leading double quotes of a
// field are dropped.
std::array<std::string_view, kImportFields> SplitImportLine(std::string_view line);

// The same split for a line handed over in pieces of any size, keeping the first
// kImportFieldBytes of each field: a line of any length takes no more memory.
class ImportLineSplitter {
public:
    void Feed(std::string_view bytes);
    // After the line's last piece: its fields (valid until the next Feed or Clear), and
    // whether it had any separator at all.
    const std::array<std::string_view, kImportFields>& Fields() const { return m_fields; }
    bool Cut(size_t field) const { return m_cut[field]; }  // longer than what was kept
    bool HasSeparator() const { return m_count > 0; }
    void Clear();

private:
    std::array<std::string, kImportFields> m_kept;
    std::array<std::string_view, kImportFields> m_fields{};
    std::array<bool, kImportFields> m_cut{};
    size_t m_count = 0;     // fields closed so far
    uint64_t m_fed = 0;     // bytes of the open field, its separator's included
    uint64_t m_quotes = 0;  // of them, the leading double quotes
    bool m_leading = true;  // the open field holds only double quotes so far
    int m_state = 0;        // how much of `","` the last bytes were
};

// Why a date field makes no record.
enum class ImportDateProblem { None, Unreadable, OutOfRange };
// The moment of the start of the local day the text names (the user's short date form
// or a common numeric form; a time of day is ignored); none when it names no day a log
// record can hold.
std::optional<std::time_t> ReadImportDate(std::string_view field, ImportDateProblem* problem = nullptr);
// Leading ">" dropped, then NormalizeTypeName; a name containing "Service" becomes
// "Oil Change", unless it is a transmission service ("Service Trans").
std::u16string TidyImportType(std::u16string_view field);
// The 149 code units of the record of a line, the measure being the fuel unit setting;
// none when the line's date cannot be read; the odometer as ReadyOdometer gives it. Built
// the plain way, field by field: the reference that the import's own faster path must equal.
std::optional<std::u16string> ImportRecordOfLine(std::string_view line, int fuelUnit);

// The lines that made no record, by reason.
enum class ImportSkip { NoSeparators, UnreadableDate, DateOutOfRange, kCount };
struct SkippedLines {
    int64_t count = 0;
    int64_t firstLine = 0;  // line 1 being the header
};

struct ImportResult {
    enum class Failure {
        None,
        NotCsv,       // the name rule refused the file
        Unreadable,   // the file could not be opened or read to its end
        NotTripwell,  // no "Vehicle ID" in the header
        LogOpen,      // the log could not be opened
        LogWrite,     // the new log could not be written or put in place; the log is as it was
    };
    Failure failure = Failure::None;
    platform::FileError error;
    std::u16string file;  // the name of the file as the user chose it
    std::u16string log;   // the log's device path
    ImportHeaderProblem header = ImportHeaderProblem::None;
    int64_t added = 0;             // records taken in
    int64_t skipped = 0;           // lines that made no record
    int64_t firstSkippedLine = 0;  // the number of the first of them
    std::array<SkippedLines, static_cast<size_t>(ImportSkip::kCount)> skips{};
    int64_t lines = 0;                 // lines after the header, blank ones included
    bool carriageReturnLines = false;  // no line feed at all, but carriage returns
    LogRewriteResult rewrite;          // the rewrite that took the records in
    explicit operator bool() const { return failure == Failure::None; }
};

// Fills the buffer with up to `size` bytes of the file; sets `got` (0 at the end) and
// returns false on a read error.
using ImportRead = std::function<bool(void* buffer, size_t size, size_t& got)>;

// The header check and the records of the data lines, handed to `put` one at a time; no
// log is touched. Failure NotTripwell or Unreadable, or None with the counts.
ImportResult ReadImportRecords(const ImportRead& read, int fuelUnit, const RecordSink& put);
ImportResult ReadImportRecords(std::span<const uint8_t> file, int fuelUnit, const RecordSink& put);

// What the rewrite that follows the import needs.
struct ImportTarget {
    const COdometerItem& vehicle;
    const std::vector<std::u16string>& addedTypes;  // the working list of added repair types
    RewriteUnits units;                             // units.fuel is the measure of every record
    bool commit = true;                             // false: the new log is left in result.rewrite.replacement
};

// The whole import of a file of the device (the file browser's choice) or of the desktop
// (the command line's): the name rule, the header, the log's check, then the records
// taken in by the rewrite.
ImportResult ImportCsvDeviceFile(std::u16string_view label, std::u16string_view devicePath, const ImportTarget& target);
ImportResult ImportCsvDesktopFile(std::u16string_view label, const std::filesystem::path& path,
                                  const ImportTarget& target);

// The messages to show after an import, in order: the failure's, a note of each kind of
// line skipped, or what was found in a file that gave nothing; none for an import that
// took every line.
std::vector<std::u16string> ImportMessages(const ImportResult& result);
