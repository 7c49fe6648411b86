// The record of a restore, kept with the copies of what it replaced: for each file it
// replaces or adds, the digest of the file before and of what the restore writes. An undo
// puts a file back only while it still holds what the restore wrote, so it never writes
// over later work, and a restore killed at any step is undone exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FileDigest {
    int64_t size = 0;
    uint64_t hash = 0;  // FNV-1a, 64 bits
    bool operator==(const FileDigest&) const = default;
};
// The digest the records are written with.
FileDigest DigestOf(const std::vector<uint8_t>& bytes);
// The digest of the first records (FNV-1a over each byte), which their undo still uses.
FileDigest ByteByByteDigestOf(const std::vector<uint8_t>& bytes);
using Digester = FileDigest (*)(const std::vector<uint8_t>&);

struct RestoredFile {
    bool database = false;             // the database file, else a file of the data folder
    std::u16string name;               // the data file's name ("Motrix.dat" for the database)
    std::optional<FileDigest> before;  // none: the restore adds the file
    FileDigest after;
};

// The record's text: a line for the user who opens it, then one line a file.
std::string FormatRestoreRecord(const std::vector<RestoredFile>& files);
// False when the text is not such a record. `digestOf`, when given, receives the digest the
// record was written with.
bool ParseRestoreRecord(const std::vector<uint8_t>& text, std::vector<RestoredFile>& files,
                        Digester* digestOf = nullptr);
