#include "log/log_file.h"

#include <array>
#include <bit>

namespace {

// Records per block read: about 64 KiB, large enough that a scan of a long log costs
// little more than reading the file.
constexpr size_t kBlockRecords = 220;

}  // namespace

bool IsPlainVehicleLabel(std::u16string_view label) { return label.find_first_of(u"\\/") == std::u16string_view::npos; }

bool OpenVehicleFile(std::u16string_view label, std::u16string_view extension, platform::File& file, unsigned access,
                     platform::Disposition disposition) {
    file.Close();
    if (!IsPlainVehicleLabel(label)) {
        // Open a name the file layer refuses, so the file reports the failure as any
        // other refused name would.
        return file.Open(u"\\:", access, disposition);
    }
    const std::u16string path = VehicleLogPath(label, extension);
    return file.Open(path, access, disposition);
}

bool OpenVehicleLog(std::u16string_view label, platform::File& file, unsigned access) {
    return OpenVehicleFile(label, u"veh", file, access, platform::Disposition::OpenAlways);
}

LogReader::LogReader(platform::File& file) : m_file(file), m_buffer(kBlockRecords * LOG_RECORD_CHARS) {
    m_file.Seek(0);
}

bool LogReader::Fill() {
    // A block is a whole number of records and a short read ends the log, so no record
    // is ever split between two blocks.
    const size_t wanted = m_buffer.size() * sizeof(char16_t);
    const size_t got = m_file.Read(m_buffer.data(), wanted);
    if (got < wanted) {
        m_done = true;
        m_error = m_file.LastError();
        if (!m_error) m_tornBytes = static_cast<int64_t>(got % LOG_RECORD_BYTES);
    }
    m_at = 0;
    m_end = (got - got % LOG_RECORD_BYTES) / sizeof(char16_t);
    if constexpr (std::endian::native == std::endian::big) {
        for (size_t i = 0; i < m_end; ++i) m_buffer[i] = static_cast<char16_t>((m_buffer[i] >> 8) | (m_buffer[i] << 8));
    }
    return m_end > 0;
}

bool LogReader::NextText(std::u16string_view& text, int64_t& position) {
    if (m_at == m_end) {
        if (m_done || !Fill()) return false;
    }
    text = std::u16string_view(m_buffer.data() + m_at, LOG_RECORD_CHARS);
    position = m_position++;
    m_at += LOG_RECORD_CHARS;
    return true;
}

bool LogReader::Next(StoredLogRecord& record) {
    std::u16string_view text;
    int64_t position;
    if (!NextText(text, position)) return false;
    ParseLogRecordInto(text, record);
    record.position = position;
    return true;
}

LogReadResult ReadLogRecords(std::u16string_view label, const std::function<void(const StoredLogRecord&)>& visit) {
    LogReadResult result;
    platform::File file;
    if (!OpenVehicleLog(label, file, platform::kRead)) {
        result.error = file.LastError();
        return result;
    }
    result.opened = true;
    LogReader reader(file);
    StoredLogRecord record;
    while (reader.Next(record)) {
        visit(record);
        ++result.records;
    }
    result.tornBytes = reader.TornBytes();
    result.error = reader.Error();
    return result;
}

LogReadResult ReadLogRecords(std::u16string_view label, std::vector<StoredLogRecord>& records) {
    records.clear();
    return ReadLogRecords(label, [&](const StoredLogRecord& r) { records.push_back(r); });
}

bool ReadLogRecordAt(platform::File& log, int64_t position, StoredLogRecord& record) {
    std::array<uint8_t, LOG_RECORD_BYTES> block;
    if (position < 0 || !log.Seek(position * static_cast<int64_t>(LOG_RECORD_BYTES)) ||
        !log.ReadExact(block.data(), block.size()))
        return false;
    record = ParseLogRecord(std::span<const uint8_t, LOG_RECORD_BYTES>(block));
    record.position = position;
    return true;
}

bool WriteLogRecordAt(platform::File& log, int64_t position, std::u16string_view text) {
    if (text.size() != LOG_RECORD_CHARS || position < 0 || !log.IsOpen()) return false;
    std::vector<uint8_t> bytes;
    AppendLogBytes(bytes, text);
    return log.Seek(position * static_cast<int64_t>(LOG_RECORD_BYTES)) && log.Write(bytes.data(), bytes.size());
}

LogWriteResult WriteLogRecordAt(std::u16string_view label, int64_t position, std::u16string_view text) {
    LogWriteResult result;
    platform::File log;
    result.opened = OpenVehicleLog(label, log, platform::kReadWrite);
    result.written = result.opened && WriteLogRecordAt(log, position, text);
    if (!result.written)
        result.error = log.LastError() ? log.LastError() : platform::FileError{platform::FileErrorCode::Io};
    return result;
}

bool AppendLogRecord(platform::File& log, std::u16string_view text) {
    if (text.size() != LOG_RECORD_CHARS || !log.IsOpen()) return false;
    std::vector<uint8_t> bytes;
    AppendLogBytes(bytes, text);
    const int64_t size = log.Size();
    if (size < 0) return false;
    // Start on the record grid: a torn tail shorter than a record is written over.
    const int64_t at = size - size % static_cast<int64_t>(LOG_RECORD_BYTES);
    if (!log.Seek(at)) return false;
    if (log.Write(bytes.data(), bytes.size())) return true;
    // A write that failed part way (a full disk) would leave a partial record at the end:
    // cut the log back to the grid. The write's failure stays the one reported.
    log.Truncate(at);
    return false;
}

bool AppendLogRecords(platform::File& log, std::u16string_view texts) {
    if (texts.size() % LOG_RECORD_CHARS != 0 || !log.IsOpen()) return false;
    // The code units are the log's bytes as they stand on a little-endian machine; an
    // import of a long file writes them without a copy.
    std::vector<uint8_t> swapped;
    const void* bytes = texts.data();
    if constexpr (std::endian::native != std::endian::little) {
        AppendLogBytes(swapped, texts);
        bytes = swapped.data();
    }
    const int64_t size = log.Size();
    if (size < 0) return false;
    const int64_t at = size - size % static_cast<int64_t>(LOG_RECORD_BYTES);
    if (log.Seek(at) && log.Write(bytes, 2 * texts.size())) return true;
    // LastError keeps the write's failure: a successful cut does not clear it.
    if (log.Size() > size) log.Truncate(size);
    return false;
}

bool AppendLogRecord(std::u16string_view label, std::u16string_view text, platform::FileError* error) {
    platform::File log;
    bool ok = text.size() == LOG_RECORD_CHARS && OpenVehicleLog(label, log, platform::kReadWrite) &&
              AppendLogRecord(log, text);
    if (error) {
        *error = ok                ? platform::FileError{}
                 : log.LastError() ? log.LastError()
                                   : platform::FileError{platform::FileErrorCode::Io};
    }
    return ok;
}
