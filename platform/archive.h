// The class library's binary archive: little-endian numbers, counts with their escape
// forms, objects with class headers and class references, and strings with the
// Unicode marker. Files written here are byte for byte what the handheld writes.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ArchiveWriter {
public:
    void WriteByte(uint8_t v) { m_bytes.push_back(v); }
    void WriteWord(uint16_t v);
    void WriteInt32(int32_t v) { WriteDword(static_cast<uint32_t>(v)); }
    void WriteDword(uint32_t v);
    void WriteDouble(double v);
    void WriteCount(uint32_t count);
    void WriteString(std::u16string_view text);
    // Writes the header of a new object: a class header the first time a class is met,
    // a class reference after that. Every class and every object takes the next number.
    void WriteObjectHeader(std::string_view className, uint16_t schema);

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    std::map<std::string, uint32_t, std::less<>> m_classes;
    uint32_t m_mapCount = 1;
};

// Reads an archive from memory. Every read checks the bytes left; the first failure
// stops all further reads, and Error() tells what went wrong and where.
class ArchiveReader {
public:
    explicit ArchiveReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    // The reader keeps a view of the bytes: they must outlive it.
    explicit ArchiveReader(std::vector<uint8_t>&&) = delete;

    bool ReadByte(uint8_t& v);
    bool ReadWord(uint16_t& v);
    bool ReadInt32(int32_t& v);
    bool ReadDword(uint32_t& v);
    bool ReadDouble(double& v);
    bool ReadCount(uint32_t& count);
    bool ReadString(std::u16string& text);
    // Reads the header of a new object of the given class and schema; a null object,
    // a reference to an object already read, an unknown class or another schema fail.
    bool ReadObjectHeader(std::string_view className, uint16_t schema);

    bool Ok() const { return m_error.empty(); }
    bool AtEnd() const { return m_pos == m_bytes.size(); }
    size_t Position() const { return m_pos; }
    size_t Remaining() const { return m_bytes.size() - m_pos; }
    const std::string& Error() const { return m_error; }
    bool Fail(const std::string& why);

private:
    bool Take(void* out, size_t size);

    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
    std::string m_error;
    std::map<uint32_t, std::string> m_classes;  // by map number
    uint32_t m_mapCount = 1;
};

}  // namespace platform
