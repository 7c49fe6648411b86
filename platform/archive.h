// The class library's binary archive: little-endian numbers, counts with their escape
// forms, objects with class headers and class references, and strings with the
// Unicode marker. Files written here are byte for byte what the handheld writes.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ArchiveWriter {
public:
    void WriteByte(uint8_t v) { *Extend(1) = v; }
    void WriteWord(uint16_t v) { StoreLittleEndian(Extend(2), v); }
    void WriteInt32(int32_t v) { WriteDword(static_cast<uint32_t>(v)); }
    void WriteDword(uint32_t v) { StoreLittleEndian(Extend(4), v); }
    void WriteDouble(double v) { StoreLittleEndian(Extend(8), std::bit_cast<uint64_t>(v)); }
    void WriteCount(uint32_t count);
    void WriteString(std::u16string_view text);
    // Writes the header of a new object: a class header the first time a class is met,
    // a class reference after that. Every class and every object takes the next number.
    void WriteObjectHeader(std::string_view className, uint16_t schema);

    // The bytes written so far; the reference holds them until the next write.
    const std::vector<uint8_t>& Bytes() const {
        m_bytes.resize(m_size);
        return m_bytes;
    }
    // The bytes written, moved out without a copy; the writer is done with afterwards.
    std::vector<uint8_t> TakeBytes() {
        m_bytes.resize(m_size);
        m_size = 0;
        return std::move(m_bytes);
    }

private:
    template <class T>
    static void StoreLittleEndian(uint8_t* p, T v) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p, &v, sizeof v);
        } else {
            for (size_t i = 0; i < sizeof v; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
        }
    }
    // Room for n more bytes at the end, returned for the caller to fill. The vector runs
    // ahead of the bytes written, so that a field costs no more than its stores.
    uint8_t* Extend(size_t n) {
        if (m_bytes.size() - m_size < n) [[unlikely]]
            Grow(n);
        uint8_t* p = m_bytes.data() + m_size;
        m_size += n;
        return p;
    }
    void Grow(size_t n);

    mutable std::vector<uint8_t> m_bytes;  // the first m_size bytes are the archive's
    size_t m_size = 0;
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

    bool ReadByte(uint8_t& v) {
        const uint8_t* p = Take(1);
        if (p) v = p[0];
        return p != nullptr;
    }
    bool ReadWord(uint16_t& v) {
        const uint8_t* p = Take(2);
        if (p) v = LoadLittleEndian<uint16_t>(p);
        return p != nullptr;
    }
    bool ReadInt32(int32_t& v) {
        const uint8_t* p = Take(4);
        if (p) v = static_cast<int32_t>(LoadLittleEndian<uint32_t>(p));
        return p != nullptr;
    }
    bool ReadDword(uint32_t& v) {
        const uint8_t* p = Take(4);
        if (p) v = LoadLittleEndian<uint32_t>(p);
        return p != nullptr;
    }
    bool ReadDouble(double& v) {
        const uint8_t* p = Take(8);
        if (p) v = std::bit_cast<double>(LoadLittleEndian<uint64_t>(p));
        return p != nullptr;
    }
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
    template <class T>
    static T LoadLittleEndian(const uint8_t* p) {
        T v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, p, sizeof v);
        } else {
            for (size_t i = 0; i < sizeof v; ++i) v = static_cast<T>(v | static_cast<T>(p[i]) << (8 * i));
        }
        return v;
    }
    // The next `size` bytes, taken; nullptr when the archive has failed or has fewer left.
    const uint8_t* Take(size_t size) {
        if (!m_error.empty() || m_bytes.size() - m_pos < size) [[unlikely]]
            return TakeFailed();
        const uint8_t* p = m_bytes.data() + m_pos;
        m_pos += size;
        return p;
    }
    const uint8_t* TakeFailed();

    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
    std::string m_error;
    std::map<uint32_t, std::string> m_classes;  // by map number
    uint32_t m_mapCount = 1;
};

}  // namespace platform
