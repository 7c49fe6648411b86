/*
 * Encodes and decodes the class library's archive over a byte buffer. ArchiveWriter appends
 * little-endian fields to a vector that grows ahead of use. ArchiveReader walks a borrowed span
 * with a cursor, stops at the first failure and records it with its byte position. Both sides
 * number classes and objects in one sequence starting at 1. A class reference therefore reads back
 * only when the reader has met the same headers in the same order. Strings are written as UTF-16
 * behind the Unicode marker, and read in that form or as 8-bit text.
 */
#include "platform/archive.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {

namespace {

// The tag words of an object header: 0 is a null object, 0xFFFF a new class whose schema and name
// follow, a set 0x8000 bit a reference to a class by its map number, and 0x7FFF an escape to a
// 32-bit tag whose class bit is the top one.
constexpr uint16_t kNullTag = 0;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000;
// The reader's cap on map numbers, checked before each one is taken, so that a number stays far
// below the 32-bit class bit.
constexpr uint32_t kMaxMapCount = 0x3FFFFFFE;

// The handheld's 8-bit strings are in the Windows Western code page.
char16_t FromCp1252(uint8_t b) {
    static constexpr char16_t k80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                         0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Only bytes 0x80 to 0x9F go through the table, indexed from 0x80 (0x85 reads k80[5]); every
    // other byte becomes the code unit of the same value.
    return b >= 0x80 && b < 0xA0 ? k80[b - 0x80] : static_cast<char16_t>(b);
}

}  // namespace

// The new size is the largest of what the write needs, twice the current size and 256: a full
// 256-byte vector asked for 4 more grows to 512. Only the vector grows; m_size still marks the
// archive's end.
void ArchiveWriter::Grow(size_t n) {
    // Doubling keeps the copies of a growing archive to a few times its size.
    m_bytes.resize(std::max({m_size + n, 2 * m_bytes.size(), size_t{256}}));
}

void ArchiveWriter::WriteCount(uint32_t count) {
    // Counts below 0xFFFF take one word; 0xFFFF itself and above write 0xFFFF as an escape, then
    // the count as a dword, so 70000 becomes FF FF 70 11 01 00.
    if (count < 0xFFFF) {
        WriteWord(static_cast<uint16_t>(count));
    } else {
        WriteWord(0xFFFF);
        WriteDword(count);
    }
}

void ArchiveWriter::WriteString(std::u16string_view text) {
    // The Unicode marker, then the length in its tiers, then UTF-16LE.
    const size_t length = text.size();
    uint8_t* out;
    // Below 0xFF the marker and the one-byte length go out with the text in a single Extend: 3
    // characters take 10 bytes, FF FE FF 03 and six bytes of text.
    if (length < 0xFF) {
        out = Extend(4 + 2 * length);
        *out++ = 0xFF;
        *out++ = 0xFE;
        *out++ = 0xFF;
        *out++ = static_cast<uint8_t>(length);
    } else {
        WriteByte(0xFF);
        WriteWord(0xFFFE);
        WriteByte(0xFF);
        // The word tier stops below 0xFFFE because a reader takes 0xFFFE as the marker; 0xFFFF
        // escapes to a dword. A length of 300 is written FF FE FF FF 2C 01.
        if (length < 0xFFFE) {
            WriteWord(static_cast<uint16_t>(length));
        } else {
            WriteWord(0xFFFF);
            WriteDword(static_cast<uint32_t>(length));
        }
        out = Extend(2 * length);
    }
    // On a little-endian host the code units already have the archive's byte order and are copied
    // whole; otherwise each one is split, low byte first.
    if constexpr (std::endian::native == std::endian::little) {
        if (length) std::memcpy(out, text.data(), 2 * length);
    } else {
        for (char16_t c : text) {
            *out++ = static_cast<uint8_t>(c);
            *out++ = static_cast<uint8_t>(c >> 8);
        }
    }
}

void ArchiveWriter::WriteObjectHeader(std::string_view className, uint16_t schema) {
    const auto known = m_classes.find(className);
    // A known class is referred to by its map number: map number 1 is written 0x8001, and numbers
    // from 0x7FFF up use the escape and a dword with the top bit set.
    if (known != m_classes.end()) {
        const uint32_t index = known->second;
        if (index < kBigObjectTag) {
            WriteWord(static_cast<uint16_t>(kClassTag | index));
        } else {
            WriteWord(kBigObjectTag);
            WriteDword(kBigClassTag | index);
        }
    } else {
        // The class takes the next map number after its header, and the object takes the one after
        // that.
        WriteWord(kNewClassTag);
        WriteWord(schema);
        WriteWord(static_cast<uint16_t>(className.size()));
        for (char c : className) WriteByte(static_cast<uint8_t>(c));
        m_classes.emplace(std::string(className), m_mapCount++);
    }
    // Objects are counted although only class numbers are stored, because the reader counts in the
    // same way and class references point into that shared sequence.
    ++m_mapCount;  // the object itself
}

// Only the first failure is kept, with the position at that time, so Error() names the first
// cause.
bool ArchiveReader::Fail(const std::string& why) {
    if (m_error.empty()) m_error = why + " at byte " + std::to_string(m_pos);
    return false;
}

// Take calls this when the archive has already failed or too few bytes remain; the message is set
// only in the second case.
const uint8_t* ArchiveReader::TakeFailed() {
    if (m_error.empty()) Fail("the archive ends early");
    return nullptr;
}

bool ArchiveReader::ReadCount(uint32_t& count) {
    uint16_t word;
    if (!ReadWord(word)) return false;
    // Any word but 0xFFFF is the count itself; 0xFFFF escapes to a dword, as WriteCount writes it.
    if (word != 0xFFFF) {
        count = word;
        return true;
    }
    return ReadDword(count);
}

bool ArchiveReader::ReadString(std::u16string& text) {
    // A text is 8-bit until a Unicode marker is seen, then UTF-16.
    size_t charSize = 1;
    uint32_t length = 0;
    // The form the handheld writes for all but long texts: the Unicode marker and a one-byte
    // length, taken at one look.
    const bool usual = m_error.empty() && Remaining() >= 4 && m_bytes[m_pos] == 0xFF && m_bytes[m_pos + 1] == 0xFE &&
                       m_bytes[m_pos + 2] == 0xFF && m_bytes[m_pos + 3] < 0xFF;
    if (usual) {
        charSize = 2;
        length = m_bytes[m_pos + 3];
        m_pos += 4;
    }
    // One tier at a time: a byte below 0xFF is the length, and 0xFF leads to a word. That word is
    // either the marker, after which the tiers start over, a length below 0xFFFF, or 0xFFFF
    // escaping to a dword. A second marker fails, so the loop ends.
    while (!usual) {
        uint8_t b;
        if (!ReadByte(b)) return false;
        if (b < 0xFF) {
            length = b;
            break;
        }
        uint16_t w;
        if (!ReadWord(w)) return false;
        if (w == 0xFFFE) {  // the Unicode marker; the length follows
            if (charSize == 2) return Fail("a string has two Unicode markers");
            charSize = 2;
            continue;
        }
        if (w < 0xFFFF) {
            length = w;
            break;
        }
        if (!ReadDword(length)) return false;
        break;
    }
    // The length is checked against the bytes left before anything is allocated.
    if (static_cast<uint64_t>(length) * charSize > m_bytes.size() - m_pos) {
        return Fail("a string is longer than the archive");
    }
    const uint8_t* p = m_bytes.data() + m_pos;
    text.resize(length);
    // Eight-bit text goes through FromCp1252 byte by byte. UTF-16 is copied on a little-endian
    // host and built low byte first on any other.
    if (charSize == 2 && std::endian::native == std::endian::little) {
        if (length) std::memcpy(text.data(), p, 2 * static_cast<size_t>(length));
    } else if (charSize == 2) {
        for (uint32_t i = 0; i < length; ++i) text[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
    } else {
        for (uint32_t i = 0; i < length; ++i) text[i] = FromCp1252(p[i]);
    }
    // Moves past exactly the bytes read: length units of charSize bytes each.
    m_pos += length * charSize;
    return true;
}

bool ArchiveReader::ReadObjectHeader(std::string_view className, uint16_t schema) {
    uint16_t tag;
    if (!ReadWord(tag)) return false;
    uint32_t objectTag;
    // A word tag is widened by moving its class bit to the top, so 0x8003 becomes 0x80000003 and
    // both forms are tested alike.
    if (tag == kBigObjectTag) {
        if (!ReadDword(objectTag)) return false;
    } else {
        objectTag = (static_cast<uint32_t>(tag & kClassTag) << 16) | (tag & ~kClassTag);
    }
    // The name read must equal the expected class and the schema must match exactly; the class
    // then takes the next map number, as the writer gave it.
    if (tag == kNewClassTag) {
        uint16_t storedSchema, nameLength;
        if (!ReadWord(storedSchema) || !ReadWord(nameLength)) return false;
        // Names of 64 bytes or more are refused before their bytes are taken.
        if (nameLength >= 64) return Fail("a class name is too long");
        const uint8_t* stored = Take(nameLength);
        if (!stored) return false;
        std::string name(reinterpret_cast<const char*>(stored), nameLength);
        if (name != className) return Fail("unknown class \"" + name + "\"");
        if (storedSchema != schema) return Fail("class " + name + " has schema " + std::to_string(storedSchema));
        if (m_mapCount >= kMaxMapCount) return Fail("too many objects");
        m_classes.emplace(m_mapCount++, std::move(name));
    } else if (objectTag & kBigClassTag) {
        const uint32_t index = objectTag & ~kBigClassTag;
        const auto known = m_classes.find(index);
        if (known == m_classes.end()) return Fail("a class reference to " + std::to_string(index) + " names no class");
        if (known->second != className) return Fail("unexpected class \"" + known->second + "\"");
    } else if (objectTag == kNullTag) {
        return Fail("a null object where a record was expected");
    } else {
        // Sharing one record between two places of the list would have the handheld
        // destroy it twice; such a file is damaged.
        return Fail("a reference to object " + std::to_string(objectTag) + " where a new object was expected");
    }
    // The object takes a number too, so the cap is checked again before this increment.
    if (m_mapCount >= kMaxMapCount) return Fail("too many objects");
    ++m_mapCount;  // the object's own number
    return true;
}

}  // namespace platform
