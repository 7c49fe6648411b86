// The log record format over arbitrary bytes, from memory: every whole 298-byte block is
// a record taken apart by position, each field at its width and each number the C
// library's conversion of its field. The same bytes also drive the record format, which
// must always give 149 code units that read back as a live record.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "log/log_record.h"
#include "platform/text.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

bool SameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

std::u16string Decode(const uint8_t* bytes, size_t units) {
    std::u16string text(units, u'\0');
    for (size_t i = 0; i < units; ++i) text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return text;
}

void CheckRecord(const StoredLogRecord& r, const uint8_t* block) {
    Check(r.Text() == Decode(block, LOG_RECORD_CHARS));
    Check(r.Date().size() == 10 && r.Odometer().size() == 9 && r.EntryType().size() == 14 && r.Qty().size() == 9 &&
          r.Price().size() == 9 && r.Invoice().size() == 10 && r.Comments().size() == 80 && r.Measure().size() == 1);
    // The numbers are those of the C library's conversion of each field.
    Check(SameNumber(r.dateNumber, platform::ReadNumber(r.Date())));
    Check(SameNumber(r.qty, platform::ReadNumber(r.Qty())));
    Check(SameNumber(r.price, platform::ReadNumber(r.Price())));
    const std::u16string odometer = NormalizeOdometerText(r.Odometer());
    Check(odometer.size() == 9);
    Check(SameNumber(r.odometer, platform::ReadNumber(odometer)));
    Check(r.seconds >= 0 && r.seconds <= kLastStorableLogDate);
    Check(r.IsLive() || r.seconds == 0);
}

void CheckFormat(const uint8_t* data, size_t size) {
    if (size < 40) return;
    CLogRecord r;
    std::memcpy(&r.Date, data, 8);
    std::memcpy(&r.Odometer, data + 8, 8);
    std::memcpy(&r.Qty, data + 16, 8);
    std::memcpy(&r.Price, data + 24, 8);
    std::memcpy(&r.Measure, data + 32, 4);
    const std::u16string rest = Decode(data + 36, (size - 36) / 2);
    r.EntryType = rest.substr(0, rest.size() / 3);
    r.Invoice = rest.substr(rest.size() / 3, rest.size() / 3);
    r.Comments = rest.substr(2 * (rest.size() / 3));
    for (bool zeroFill : {false, true}) {
        const std::u16string text = FormatLogRecord(r, zeroFill);
        Check(text.size() == LOG_RECORD_CHARS);
        std::vector<uint8_t> bytes(LOG_RECORD_BYTES);
        for (size_t i = 0; i < LOG_RECORD_CHARS; ++i) {
            bytes[2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
            bytes[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
        }
        const StoredLogRecord back =
            ParseLogRecord(std::span<const uint8_t, LOG_RECORD_BYTES>(bytes.data(), LOG_RECORD_BYTES));
        // Whatever the moment, the record stays live and keeps a storable date.
        Check(back.IsLive());
        Check(back.seconds == std::clamp(r.Date, kFirstStorableLogDate, kLastStorableLogDate));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (size_t at = 0; at + LOG_RECORD_BYTES <= size; at += LOG_RECORD_BYTES) {
        const std::span<const uint8_t, LOG_RECORD_BYTES> block(data + at, LOG_RECORD_BYTES);
        const StoredLogRecord record = ParseLogRecord(block);
        CheckRecord(record, data + at);
        // Taken apart from its code units, as the log reader does, it is the same record.
        const StoredLogRecord fromText = ParseLogRecord(Decode(data + at, LOG_RECORD_CHARS));
        Check(fromText.Text() == record.Text() && SameNumber(fromText.odometer, record.odometer) &&
              fromText.seconds == record.seconds);
    }
    CheckFormat(data, size);
    return 0;
}
