// A whole new log for a vehicle, written beside the old one and put in its place only when
// it is complete: the log is at every instant the old one or the new one.
//
//   LogReplacement next;
//   if (!next.Begin(label) || !next.WriteRecords(texts) || !next.Finish()) ...;  // log untouched
//   if (!next.Commit()) ...;  // next.Failed() tells the step; the log is the old one
//
// The new records go to a file without a name in the log folder, so a writer killed before
// the commit leaves nothing behind, and nothing planted under the ".tmp" name (a link to the
// database, say) is ever written through. The commit keeps the old log as ".bak" (a second
// name of the same file where the file system allows, else a copy), gives the new log the
// ".tmp" name and renames it over the log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

class LogReplacement {
public:
    enum class Step { None, Begin, Write, KeepPrevious, Replace };

    LogReplacement() = default;
    LogReplacement(LogReplacement&&) = default;
    LogReplacement& operator=(LogReplacement&& other) noexcept;
    // A replacement never committed is thrown away; the log stays as it was.
    ~LogReplacement();

    bool Begin(std::u16string_view label);
    // Adds records (149 code units each, one after another) to the new log; they are
    // gathered and written in blocks, and a text of a block or more is written at once.
    bool WriteRecords(std::u16string_view texts);
    // Writes what is gathered and flushes the new log to the disk: after this it is whole,
    // and only the commit is left.
    bool Finish();
    bool Commit();
    bool IsPending() const { return m_file.IsOpen(); }

    Step Failed() const { return m_failed; }
    const platform::FileError& Error() const { return m_error; }

private:
    bool Fail(Step step, platform::FileError error);
    bool WritePending();
    void Discard();

    std::u16string m_label;
    platform::File m_file;
    std::vector<uint8_t> m_pending;  // records gathered for the next write
    Step m_failed = Step::None;
    platform::FileError m_error;
};
