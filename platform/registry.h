// The handheld's registry: keys with 32-bit and string values, kept as Windows .reg
// text files in <device>/Registry, one per root key.
//
// Reads what the Windows registry editor writes ("Windows Registry Editor Version
// 5.00" in UTF-16 with a byte-order mark or in plain text, and "REGEDIT4") and writes
// the 5.00 form as UTF-8. A file that cannot be read is reported and kept under a new
// name beside it, never silently replaced.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class RegistryRoot { CurrentUser, LocalMachine };

class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey() { Close(); }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens an existing key; false when it does not exist.
    bool Open(RegistryRoot root, std::u16string_view path);
    // Opens a key, creating it (and the keys above it) when it does not exist.
    bool Create(RegistryRoot root, std::u16string_view path);
    void Close();
    bool IsOpen() const { return m_open; }
    const std::u16string& Path() const { return m_path; }

    // Missing values, or values of another type, fail. Values set reach the file when
    // the key is closed.
    bool QueryDword(std::u16string_view name, uint32_t& value) const;
    bool QueryString(std::u16string_view name, std::u16string& value) const;
    // The stored bytes of a value of any type, as a query into a raw buffer gives them: a
    // 32-bit value as its four little-endian bytes, a string as UTF-16 with its closing
    // zero, a "hex:" or "hex(N):" value as listed. False when missing or unreadable.
    bool QueryBytes(std::u16string_view name, std::vector<uint8_t>& bytes) const;
    bool SetDword(std::u16string_view name, uint32_t value);
    bool SetString(std::u16string_view name, std::u16string_view value);

private:
    RegistryRoot m_root = RegistryRoot::CurrentUser;
    std::u16string m_path;
    bool m_open = false;
    bool m_dirty = false;
};

std::filesystem::path RegistryFile(RegistryRoot root);

// What became of a root key's file that could not be read at its load. The registry shows
// it in a message box in the program's words, which the program hands in at start-up;
// without them it shows nothing (RegistryDamage still says why).
struct RegistryTrouble {
    enum class Kind {
        NotOpened,  // the file could not be opened; detail: why. It is left and never written.
        KeptAside,  // it could not be read; detail: the name it was kept under. Settings start anew.
        NotKept,    // it could not be read nor renamed; detail: why. It is left and never written.
    };
    Kind kind;
    std::filesystem::path file;
    std::u16string detail;
};
using RegistryMessageMaker = std::function<std::u16string(const RegistryTrouble&)>;
void SetRegistryTroubleMessage(RegistryMessageMaker message);

// A tool that only looks (motrix-cli's read-only commands) opens the registry read-only: a
// file that cannot be read is left where it is, without a message, RegistryDamage tells
// why, and nothing is ever written. Takes effect at the next load (ResetRegistryCache).
void SetRegistryReadOnly(bool readOnly);
// Why the root's file could not be read at its last load; empty when it was read or is
// missing.
std::u16string RegistryDamage(RegistryRoot root);
// Forgets what was read, so the next access reads the files again (tests, and a
// device folder changed at start-up).
void ResetRegistryCache();

// The text that a root key's .reg file is written back as once read: none when the bytes
// do not read. Reading that text again gives the same text, value for value.
std::optional<std::string> RewriteRegistryText(std::span<const uint8_t> bytes, RegistryRoot root);

}  // namespace platform
