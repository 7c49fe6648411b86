// Opening, reading and appending to a vehicle log. Every open of a log creates it when it
// is missing and keeps what it holds; only the log rewrite replaces a log as a whole.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "log/log_record.h"
#include "platform/files.h"

// True when the label can be the base name of a file in the log folder: a label with a
// folder separator would name a file somewhere else, so every open refuses it.
bool IsPlainVehicleLabel(std::u16string_view label);

// Opens one of the vehicle's files (VehicleLogPath(label, extension)). Fails with
// InvalidName, without touching the disk, when the label is not a plain name; the file
// layer refuses the characters a file name may not hold.
bool OpenVehicleFile(std::u16string_view label, std::u16string_view extension, platform::File& file, unsigned access,
                     platform::Disposition disposition);
// Opens the vehicle's log, creating it when missing and never truncating it.
bool OpenVehicleLog(std::u16string_view label, platform::File& file, unsigned access = platform::kReadWrite);

// Reads the whole records of an open log from its start, in large blocks. A trailing
// partial block (a torn write) is left unread and reported by TornBytes.
class LogReader {
public:
    explicit LogReader(platform::File& file);
    // The next record in file order; false at the end of the whole records or on a read error.
    bool Next(StoredLogRecord& record);
    // The same without taking the record apart: its 149 code units, valid until the next
    // call, and its position.
    bool NextText(std::u16string_view& text, int64_t& position);
    // After the end: the bytes of a trailing partial record, 0 when the log ends on the grid.
    int64_t TornBytes() const { return m_tornBytes; }
    // A read error, if one ended the reading early.
    const platform::FileError& Error() const { return m_error; }

private:
    bool Fill();

    platform::File& m_file;
    std::vector<char16_t> m_buffer;  // whole records, as code units
    size_t m_at = 0;                 // in code units
    size_t m_end = 0;
    bool m_done = false;
    int64_t m_position = 0;
    int64_t m_tornBytes = 0;
    platform::FileError m_error;
};

struct LogReadResult {
    bool opened = false;
    platform::FileError error;  // why the log could not be opened, or a read error
    int64_t records = 0;        // whole records read, deleted ones included
    int64_t tornBytes = 0;      // bytes of a trailing partial record
    explicit operator bool() const { return opened; }
};

// Opens the vehicle's log (creating it when missing) and calls visit for each record in
// file order, deleted records included, each with its position.
LogReadResult ReadLogRecords(std::u16string_view label, const std::function<void(const StoredLogRecord&)>& visit);
// The same, collected.
LogReadResult ReadLogRecords(std::u16string_view label, std::vector<StoredLogRecord>& records);

// Reads the record at `position` of an open log; false when the log holds no whole record
// there or cannot be read.
bool ReadLogRecordAt(platform::File& log, int64_t position, StoredLogRecord& record);

// Writes one record (149 code units) over the record at `position` of an open log: the
// record editor's save and Delete's emptied record. A text of any other length, or a
// position before the first record, is refused.
bool WriteLogRecordAt(platform::File& log, int64_t position, std::u16string_view text);

struct LogWriteResult {
    bool opened = false;        // the log could be opened
    bool written = false;       // and the record written
    platform::FileError error;  // why not
    explicit operator bool() const { return written; }
};
// The same on the vehicle's log (created when missing, as every open of a log is).
LogWriteResult WriteLogRecordAt(std::u16string_view label, int64_t position, std::u16string_view text);

// Appends one record (the 149 code units of FormatLogRecord) to the end of the log,
// creating the log when missing. A log that ends in a partial record (a torn earlier
// write, which no reader shows) gets the new record on the record grid, over that tail,
// so it and every later record stay readable. A text of any other length is refused.
bool AppendLogRecord(std::u16string_view label, std::u16string_view text, platform::FileError* error = nullptr);
// The same through a log that the caller keeps open (the repair screen does).
bool AppendLogRecord(platform::File& log, std::u16string_view text);
// Appends many records (their texts one after another, a whole number of records) in one
// write; when the write fails the log is cut back to its length before, so it holds all of
// them or none.
bool AppendLogRecords(platform::File& log, std::u16string_view texts);
