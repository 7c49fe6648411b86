// What the CSV export and the text report share: the one-byte text they write for
// programs of the desktop, the date of a record as the history list shows it, their
// progress, and their messages.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "log/log_record.h"
#include "platform/date_picture.h"
#include "platform/files.h"

// Called with the log's size in bytes first (done 0) and then after each record with the
// bytes read so far.
using ExportProgress = std::function<void(int64_t done, int64_t total)>;

struct ExportResult {
    enum class Failure {
        None,
        LogOpen,     // the log could not be opened: nothing written
        FileCreate,  // the export or report could not be written: the previous one stays
    };
    Failure failure = Failure::None;
    platform::FileError error;
    std::u16string path;  // the device path of the file written (or meant)
    int64_t records = 0;  // lines written for records
    explicit operator bool() const { return failure == Failure::None; }
};

// The text to show when an export or report ends: "Error 201, Data File Error\n : ...",
// "Error 202, Export File Error!\n : ..." with the reason and the file it concerns, or
// "Database for vehicle %s exported to %s is completed." with where the file is on this
// computer.
std::u16string ExportMessage(const ExportResult& result, std::u16string_view label);

// Appends the text one byte per character: characters up to U+00FF as their Latin-1
// byte, every other character (a surrogate pair counts as one) as "?", so no character
// turns into an unrelated one.
void AppendOneByteText(std::string& out, std::u16string_view text);
// The same written at `to`, which has room for text.size() bytes; returns the end. The
// export and the report write whole lines this way into room made once per line.
char* PutOneByteText(char* to, std::u16string_view text);

// Narrows the code units from p on while each is at most U+00FF (and none is `stop`, when
// given), sixteen (or eight) at a time where the processor allows: writes their bytes at `to`,
// advances `to`, and returns where the run ended, at most 15 units before the first that
// stopped it. The writers take the next 16 units one by one, then call it again.
inline const char16_t* PutLatin1Run(char*& to, const char16_t* p, const char16_t* end, char16_t stop = 0x100) {
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF00));
    const __m128i stops = _mm_set1_epi16(static_cast<short>(stop));
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
        const __m128i plain = _mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(a, b), high), zero);
        const __m128i stopped = _mm_or_si128(_mm_cmpeq_epi16(a, stops), _mm_cmpeq_epi16(b, stops));
        if (_mm_movemask_epi8(plain) != 0xFFFF || _mm_movemask_epi8(stopped) != 0) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(a, b));
        p += 16;
        to += 16;
    }
    if (end - p >= 8) {  // the eight of a short field
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(a, high), zero)) == 0xFFFF &&
            _mm_movemask_epi8(_mm_cmpeq_epi16(a, stops)) == 0) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(a, a));
            p += 8;
            to += 8;
        }
    }
#endif
    return p;
}

// The record's Date as the history list shows it: the local calendar date of its whole
// seconds in the user's short date format (a Date of 0 gives 1 January 1970 in UTC).
// `record` is the 149 code units of a record.
std::u16string RecordDateText(std::u16string_view record);
// The same for the records of one export, each local day's text made once.
class RecordDateTexts {
public:
    std::u16string_view Of(std::u16string_view record);  // valid until the next call

private:
    platform::ShortDateTexts m_days;
};

// Reads the whole records of the vehicle's log in order (creating an empty log when it is
// missing, as every open of a log does) and hands the text of each to the visitor,
// reporting progress.
// Writes `bytes` to the device path atomically: the previous file stays whole until the
// new one has been written completely. Fills the result's failure and error.
using ExportVisitor = std::function<void(std::u16string_view record)>;
// `reserve` hears how many records the log holds before the first one is visited.
bool ReadLogForExport(std::u16string_view label, const ExportVisitor& visit, const ExportProgress& progress,
                      ExportResult& result, const std::function<void(int64_t records)>& reserve = {});
bool ReplaceExportFile(std::u16string_view devicePath, const std::string& bytes, ExportResult& result);
