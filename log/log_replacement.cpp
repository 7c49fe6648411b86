/*
 * Builds a vehicle's new log in an unnamed file in the log folder, gathering record bytes in
 * m_pending and writing them in 64 KiB blocks. Calls go Begin, then WriteRecords as often as
 * needed, then Finish, then Commit. Commit writes nothing that is still gathered, so Finish must
 * come first. Any failure stores its step and error and discards the new file.
 */
#include "log/log_replacement.h"

#include <bit>

#include "log/log_file.h"
#include "log/log_record.h"

namespace {

// Bytes gathered before each write of the new log.
constexpr size_t kWriteChunk = 1 << 16;

}  // namespace

LogReplacement::~LogReplacement() { Discard(); }

LogReplacement& LogReplacement::operator=(LogReplacement&& other) noexcept {
    if (this != &other) {
        Discard();
        m_label = std::move(other.m_label);
        m_file = std::move(other.m_file);
        m_pending = std::move(other.m_pending);
        m_failed = other.m_failed;
        m_error = other.m_error;
    }
    return *this;
}

bool LogReplacement::Fail(Step step, platform::FileError error) {
    m_failed = step;
    // A failure that carries no error code is still reported as an I/O error.
    m_error = error ? error : platform::FileError{platform::FileErrorCode::Io};
    Discard();
    return false;
}

void LogReplacement::Discard() {
    m_pending.clear();
    // After a commit or an earlier discard, no file is open and nothing is removed.
    if (!m_file.IsOpen()) return;
    // An unnamed file is gone with its last descriptor; one with a name is removed.
    const bool named = m_file.HasName();
    m_file.Close();
    if (named) platform::DeleteFile(VehicleLogPath(m_label, u"tmp"));
}

bool LogReplacement::Begin(std::u16string_view label) {
    Discard();
    m_failed = Step::None;
    m_error = {};
    // A label that is not plain is refused before any path is built from it.
    if (!IsPlainVehicleLabel(label)) return Fail(Step::Begin, {platform::FileErrorCode::InvalidName});
    m_label = label;
    const std::u16string tmpPath = VehicleLogPath(label, u"tmp");
    if (!m_file.OpenUnnamed(tmpPath)) return Fail(Step::Begin, m_file.LastError());
    return true;
}

bool LogReplacement::WriteRecords(std::u16string_view texts) {
    if constexpr (std::endian::native == std::endian::little) {
        // A large block is written from where it stands: its code units are its bytes.
        if (texts.size() * 2 >= kWriteChunk) {
            // What is gathered goes out first, so the records stay in order.
            if (!WritePending()) return false;
            return m_file.Write(texts.data(), texts.size() * 2) || Fail(Step::Write, m_file.LastError());
        }
    }
    // Reserved once: a chunk plus one record, so single records up to the flush point need no
    // regrowth.
    if (m_pending.capacity() == 0) m_pending.reserve(kWriteChunk + LOG_RECORD_BYTES);
    AppendLogBytes(m_pending, texts);
    // Example: with 65,400 bytes pending, one more record makes 65,698, which is at least 65,536,
    // so the block is written.
    return m_pending.size() < kWriteChunk || WritePending();
}

bool LogReplacement::WritePending() {
    // An empty buffer counts as written. The buffer is cleared even when the write fails.
    const bool written = m_pending.empty() || m_file.Write(m_pending.data(), m_pending.size());
    m_pending.clear();
    return written || Fail(Step::Write, m_file.LastError());
}

bool LogReplacement::Finish() {
    if (!WritePending()) return false;
    if (m_file.Flush()) return true;
    return Fail(Step::Write, m_file.LastError());
}

bool LogReplacement::Commit() {
    const std::u16string logPath = VehicleLogPath(m_label, u"veh");
    const std::u16string tmpPath = VehicleLogPath(m_label, u"tmp");
    const std::u16string bakPath = VehicleLogPath(m_label, u"bak");
    platform::FileError error;
    // A missing ".bak" is fine; any other failure stops before the log is touched.
    if (!platform::DeleteFile(bakPath, &error) && error.code != platform::FileErrorCode::NotFound)
        return Fail(Step::KeepPrevious, error);
    if (!platform::LinkOrCopyFile(logPath, bakPath, &error)) return Fail(Step::KeepPrevious, error);
    if (!m_file.Name()) return Fail(Step::Replace, m_file.LastError());
    if (!platform::ReplaceFile(tmpPath, logPath, &error)) return Fail(Step::Replace, error);
    // Closing here leaves Discard nothing to delete, so the renamed log is kept.
    m_file.Close();
    return true;
}
