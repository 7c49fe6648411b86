// The lines of another program's export, read as a stream: the encoding is found from the
// file's first bytes (a UTF-8 or UTF-16 byte-order mark, otherwise UTF-8 when the start is
// valid UTF-8, otherwise Latin-1), every line comes out as UTF-8 without its line end,
// and memory stays bounded whatever the file's size: a line longer than kMaxLineBytes is
// reported, not kept.
//
//   TextLines lines(stream);
//   if (lines.Failure()) ...            // e.g. NUL bytes in a file that is no UTF-16 text
//   TextLine line;
//   while (lines.Next(line)) Use(line.number, line.text);
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace other_apps {

enum class TextEncoding { Utf8, Utf8Bom, Utf16Le, Utf16Be, Latin1 };
std::string_view EncodingName(TextEncoding encoding);

inline constexpr size_t kMaxLineBytes = 1 << 20;

struct TextLine {
    int64_t number = 0;    // counted from 1
    std::string text;      // UTF-8, without the line end
    bool tooLong = false;  // the line was longer than kMaxLineBytes; text is empty
    bool hasNul = false;   // the line held a NUL character (dropped from text)
};

class TextLines {
public:
    explicit TextLines(std::istream& in);
    // False at the end of the file.
    bool Next(TextLine& line);
    TextEncoding Encoding() const { return m_encoding; }
    // The file holds NUL bytes but no UTF-16 text: it is no text file at all.
    bool NotText() const { return m_notText; }
    // Bytes read so far, for progress.
    int64_t BytesRead() const { return m_bytesRead; }

private:
    bool Fill();
    void Decode(std::string_view bytes, bool last);

    std::istream& m_in;
    TextEncoding m_encoding = TextEncoding::Utf8;
    bool m_notText = false;
    std::vector<char> m_raw;  // bytes read, not yet decoded
    std::string m_pending;    // decoded text not yet cut into lines
    size_t m_at = 0;          // start of the next line in m_pending
    bool m_eof = false;
    bool m_skippingLongLine = false;
    int64_t m_number = 0;
    int64_t m_bytesRead = 0;
};

// Appends the UTF-8 form of one code point.
void PutUtf8(std::string& out, uint32_t c);

}  // namespace other_apps
