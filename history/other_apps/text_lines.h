// The lines of another program's export, read as a stream: the encoding is found from the
// file's first bytes (a UTF-8 or UTF-16 byte-order mark, otherwise UTF-8 when the start is
// valid UTF-8, otherwise Latin-1), every line comes out as UTF-8 without its line end,
// and memory stays bounded whatever the file's size: a line longer than kMaxLineBytes is
// reported, not kept. A UTF-8 file is cut into lines where it was read, without a copy
// per line; only other encodings are decoded.
//
//   TextLines lines(stream);
//   if (lines.NotText()) ...            // e.g. NUL bytes in a file that is no UTF-16 text
//   TextLine line;
//   while (lines.Next(line)) Use(line.number, line.text);   // text valid until the next Next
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
    int64_t number = 0;      // counted from 1
    std::string_view text;   // UTF-8, without the line end; valid until the next Next
    bool tooLong = false;    // the line was longer than kMaxLineBytes; text is empty
    bool hasNul = false;     // the line held a NUL character (dropped from text)
    std::string withoutNul;  // the text of a line that held a NUL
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
    void CheckUtf8();
    void Decode(std::string_view bytes, bool last);

    std::istream& m_in;
    TextEncoding m_encoding = TextEncoding::Utf8;
    bool m_notText = false;
    // UTF-8 is read straight into m_pending and only checked there, until a byte that
    // starts no valid sequence turns the rest of the file over to Decode.
    bool m_inPlace = false;
    std::vector<char> m_raw;  // bytes read, not yet decoded
    std::string m_pending;    // text not yet cut into lines: UTF-8 up to m_checked
    size_t m_at = 0;          // start of the next line in m_pending
    size_t m_checked = 0;     // end of the valid UTF-8 in m_pending; bytes after it wait for the rest of a sequence
    bool m_eof = false;
    bool m_skippingLongLine = false;
    int64_t m_number = 0;
    int64_t m_bytesRead = 0;
};

// Appends the UTF-8 form of one code point.
void PutUtf8(std::string& out, uint32_t c);

}  // namespace other_apps
