#include "history/other_apps/text_lines.h"

#include <algorithm>
#include <cstring>

namespace other_apps {

namespace {

constexpr size_t kChunk = 1 << 16;

// The length of the valid UTF-8 sequence at the start of `s`, 0 when it is not one, and
// -1 when it may be one that the end of `s` cuts.
int Utf8SequenceLength(std::string_view s) {
    const auto b = static_cast<unsigned char>(s[0]);
    if (b < 0x80) return 1;
    int n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (n == 0) return 0;
    for (int i = 1; i < n; ++i) {
        if (static_cast<size_t>(i) >= s.size()) return -1;
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
    }
    return n;
}

bool IsValidUtf8(std::string_view s) {
    while (!s.empty()) {
        const int n = Utf8SequenceLength(s);
        if (n == -1) return true;  // cut by the end of the sample
        if (n == 0) return false;
        s.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Appends the next block of the stream to `into`; true when it was the last.
template <class Buffer>
bool AppendBlock(std::istream& in, Buffer& into, int64_t& bytesRead) {
    const size_t had = into.size();
    into.resize(had + kChunk);
    in.read(into.data() + had, static_cast<std::streamsize>(kChunk));
    const auto got = static_cast<size_t>(in.gcount());
    into.resize(had + got);
    bytesRead += static_cast<int64_t>(got);
    return got < kChunk;
}

}  // namespace

std::string_view EncodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf8Bom: return "UTF-8 with BOM";
    case TextEncoding::Utf16Le: return "UTF-16LE";
    case TextEncoding::Utf16Be: return "UTF-16BE";
    case TextEncoding::Latin1: return "Latin-1";
    }
    return "";
}

void PutUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

TextLines::TextLines(std::istream& in) : m_in(in) {
    m_eof = AppendBlock(m_in, m_raw, m_bytesRead);
    const std::string_view head(m_raw.data(), m_raw.size());
    size_t skip = 0;
    if (head.starts_with("\xEF\xBB\xBF")) {
        m_encoding = TextEncoding::Utf8Bom;
        skip = 3;
    } else if (head.starts_with("\xFF\xFE")) {
        m_encoding = TextEncoding::Utf16Le;
        skip = 2;
    } else if (head.starts_with("\xFE\xFF")) {
        m_encoding = TextEncoding::Utf16Be;
        skip = 2;
    } else if (const size_t nul = static_cast<size_t>(std::count(head.begin(), head.end(), '\0'));
               nul > 2 && nul * 100 > head.size()) {
        // UTF-16 without a mark shows as a NUL beside every ASCII character; NUL bytes
        // in any other pattern make no text. A stray NUL or two marks only its line.
        size_t evenNul = 0, oddNul = 0;
        for (size_t i = 0; i < head.size(); ++i)
            if (head[i] == '\0') ++(i % 2 == 0 ? evenNul : oddNul);
        const size_t half = head.size() / 2;
        if (oddNul * 10 > half * 8 && evenNul * 10 < half) m_encoding = TextEncoding::Utf16Le;
        else if (evenNul * 10 > half * 8 && oddNul * 10 < half) m_encoding = TextEncoding::Utf16Be;
        else m_notText = true;
    } else if (!IsValidUtf8(head)) {
        m_encoding = TextEncoding::Latin1;
    }
    m_raw.erase(m_raw.begin(), m_raw.begin() + static_cast<std::ptrdiff_t>(skip));
    if (m_encoding == TextEncoding::Utf8 || m_encoding == TextEncoding::Utf8Bom) {
        m_inPlace = true;
        m_pending.assign(m_raw.begin(), m_raw.end());
        m_raw.clear();
        CheckUtf8();
    }
}

void TextLines::CheckUtf8() {
    const std::string_view text = m_pending;
    size_t i = m_checked;
    while (i < text.size()) {
        // Plain ASCII, most of every file, eight bytes at a time.
        uint64_t eight;
        while (i + 8 <= text.size() && (std::memcpy(&eight, text.data() + i, 8), (eight & 0x8080808080808080u) == 0))
            i += 8;
        while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
        if (i == text.size()) break;
        const int n = Utf8SequenceLength(text.substr(i));
        if (n > 0) {
            i += static_cast<size_t>(n);
            continue;
        }
        if (n == -1 && !m_eof) break;  // the rest of the sequence is in the next block
        // A byte that starts no valid sequence: Decode takes the rest of the file and
        // reads such bytes as Latin-1, so a file that switches encodings part way loses no line.
        m_raw.assign(text.begin() + static_cast<std::ptrdiff_t>(i), text.end());
        m_pending.resize(i);
        m_inPlace = false;
        Decode(std::string_view(m_raw.data(), m_raw.size()), m_eof);
        i = m_pending.size();
        break;
    }
    m_checked = i;
}

void TextLines::Decode(std::string_view bytes, bool last) {
    size_t used = 0;
    switch (m_encoding) {
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be: {
        const bool le = m_encoding == TextEncoding::Utf16Le;
        auto unit = [&](size_t i) {
            const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
            return static_cast<uint32_t>(le ? a | (b << 8) : (a << 8) | b);
        };
        while (used + 2 <= bytes.size()) {
            uint32_t c = unit(used);
            if (c >= 0xD800 && c <= 0xDBFF) {
                if (used + 4 > bytes.size()) {
                    if (!last) break;
                    c = 0xFFFD;
                    used += 2;
                } else {
                    const uint32_t low = unit(used + 2);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                        used += 4;
                    } else {
                        c = 0xFFFD;
                        used += 2;
                    }
                }
            } else {
                if (c >= 0xDC00 && c <= 0xDFFF) c = 0xFFFD;
                used += 2;
            }
            PutUtf8(m_pending, c);
        }
        if (last && used < bytes.size()) used = bytes.size();  // an odd last byte
        break;
    }
    case TextEncoding::Latin1:
        for (char b : bytes) PutUtf8(m_pending, static_cast<unsigned char>(b));
        used = bytes.size();
        break;
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        // A byte that starts no valid sequence later in the file is taken as Latin-1, so
        // a file that switches encodings part way loses no line.
        while (used < bytes.size()) {
            // Plain ASCII, most of every file, is copied a run at a time.
            size_t run = used;
            while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
            if (run > used) {
                m_pending.append(bytes.data() + used, run - used);
                used = run;
                continue;
            }
            const std::string_view rest = bytes.substr(used);
            int n = Utf8SequenceLength(rest);
            if (n == -1 && !last) break;
            if (n <= 0) {
                PutUtf8(m_pending, static_cast<unsigned char>(rest[0]));
                ++used;
                continue;
            }
            m_pending.append(rest.data(), static_cast<size_t>(n));
            used += static_cast<size_t>(n);
        }
        break;
    }
    m_raw.erase(m_raw.begin(), m_raw.begin() + static_cast<std::ptrdiff_t>(used));
}

bool TextLines::Fill() {
    if (m_at > 0) {
        m_pending.erase(0, m_at);
        m_checked -= m_at;
        m_at = 0;
    }
    if (m_inPlace) {
        const size_t before = m_checked;
        if (!m_eof) m_eof = AppendBlock(m_in, m_pending, m_bytesRead);
        CheckUtf8();
        return m_checked > before || !m_eof;
    }
    if (!m_raw.empty() || !m_eof) {
        if (!m_eof) m_eof = AppendBlock(m_in, m_raw, m_bytesRead);
        const size_t before = m_pending.size();
        Decode(std::string_view(m_raw.data(), m_raw.size()), m_eof);
        m_checked = m_pending.size();
        return m_pending.size() > before || !m_eof;
    }
    return false;
}

bool TextLines::Next(TextLine& line) {
    if (m_notText) return false;
    line.text = {};
    line.tooLong = false;
    line.hasNul = false;
    while (true) {
        const std::string_view ready = std::string_view(m_pending).substr(m_at, m_checked - m_at);
        const size_t length = ready.find('\n');
        if (length == std::string_view::npos) {
            // A line longer than the limit is dropped as it streams past, so its size
            // never decides the memory used.
            if (ready.size() > kMaxLineBytes) {
                m_skippingLongLine = true;
                m_at = m_checked;
            }
            if (Fill()) continue;
            if (m_at >= m_pending.size() && !m_skippingLongLine) return false;
            // The last line, without a line feed.
            line.number = ++m_number;
            line.tooLong = m_skippingLongLine;
            if (!m_skippingLongLine) line.text = std::string_view(m_pending).substr(m_at);
            m_skippingLongLine = false;
            m_at = m_pending.size();
            break;
        }
        line.number = ++m_number;
        line.tooLong = m_skippingLongLine || length > kMaxLineBytes;
        if (!line.tooLong) line.text = ready.substr(0, length);
        m_skippingLongLine = false;
        m_at += length + 1;
        break;
    }
    if (line.text.ends_with('\r')) line.text.remove_suffix(1);
    if (line.text.find('\0') != std::string_view::npos) {
        line.hasNul = true;
        line.withoutNul.assign(line.text);
        std::erase(line.withoutNul, '\0');
        line.text = line.withoutNul;
    }
    return true;
}

}  // namespace other_apps
