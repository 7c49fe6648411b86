/*
 * Builds and parses the text record a restore leaves: an introduction, a version line, then one
 * line for each file giving its kind, its digest before, its digest after and its UTF-8 name.
 * Records are always written as version 2 with DigestOf. Parsing a version 1 record hands back
 * ByteByByteDigestOf instead, so that an undo compares files with the digest they were recorded
 * with.
 */
#include "vehicles/restore_record.h"

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/text.h"

namespace {

// ParseRestoreRecord requires this exact text at the start, so any change to it stops existing
// records from parsing.
constexpr std::string_view kIntroduction =
    "A restore from the storage card replaced the files below; \"motrix-cli restore --undo\" puts back those that "
    "still hold what it wrote.\r\n";
// The version line: records of version 1 hold byte-by-byte digests.
constexpr std::string_view kVersion1 = "Motrix restore record 1\r\n";
constexpr std::string_view kVersion2 = "Motrix restore record 2\r\n";

// "-" stands for no digest, meaning the file was added. Otherwise the token is the decimal size, a
// colon and the hash as 16 zero-padded hex digits: size 1234 with hash 0xab gives
// "1234:00000000000000ab".
std::string Token(const std::optional<FileDigest>& digest) {
    if (!digest) return "-";
    char text[48];
    std::snprintf(text, sizeof text, "%" PRId64 ":%016" PRIx64, digest->size, digest->hash);
    return text;
}

bool ParseToken(std::string_view token, std::optional<FileDigest>& digest) {
    if (token == "-") {
        digest.reset();
        return true;
    }
    const size_t colon = token.find(':');
    // The hash must be exactly 16 characters long, and both parts are copied into strings because
    // strtoll and strtoull need a terminating null. A part is accepted only when the parse stops
    // at that null.
    if (colon == std::string_view::npos || colon == 0 || token.size() - colon - 1 != 16) return false;
    const std::string size(token.substr(0, colon)), hash(token.substr(colon + 1));
    char* end = nullptr;
    digest = FileDigest{std::strtoll(size.c_str(), &end, 10), 0};
    if (*end) return false;
    digest->hash = std::strtoull(hash.c_str(), &end, 16);
    return !*end;
}

}  // namespace

// FNV-1a: each byte is XORed in and then multiplied, and the size is stored beside the hash.
FileDigest ByteByByteDigestOf(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
    return {static_cast<int64_t>(bytes.size()), hash};
}

// Four lanes that each mix in every fourth 8-byte word by a multiply and a rotation: the
// processor works on the lanes at once, so a restore's digests of every file it replaces
// cost about a sixth of the byte-by-byte one.
FileDigest DigestOf(const std::vector<uint8_t>& bytes) {
    constexpr uint64_t kPrime1 = 0x9e3779b185ebca87ull, kPrime2 = 0xc2b2ae3d27d4eb4full;
    uint64_t lanes[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
    const size_t size = bytes.size();
    size_t at = 0;
    for (; at + 32 <= size; at += 32) {
        for (size_t lane = 0; lane < 4; ++lane) {
            uint64_t word;
            // memcpy reads each 8-byte word at any alignment, in the processor's byte order.
            std::memcpy(&word, bytes.data() + at + 8 * lane, 8);
            lanes[lane] = std::rotl(lanes[lane] + word * kPrime2, 31) * kPrime1;
        }
    }
    uint64_t hash = std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) + std::rotl(lanes[2], 12) + std::rotl(lanes[3], 18);
    // The bytes after the last whole 32-byte block are mixed in one at a time. A 70-byte file goes
    // through the lanes in two blocks and leaves 6 bytes here, while a file under 32 bytes uses
    // only the starting lanes.
    for (; at < size; ++at) hash = (hash ^ bytes[at]) * kPrime1;
    hash = (hash ^ (hash >> 33)) * kPrime2;
    hash = (hash ^ (hash >> 29)) * kPrime1;
    return {static_cast<int64_t>(size), hash ^ (hash >> 32)};
}

std::string FormatRestoreRecord(const std::vector<RestoredFile>& files) {
    std::string text = std::string(kIntroduction) + std::string(kVersion2);
    for (const RestoredFile& f : files) {
        // The name comes last on each line, and the parser splits only at the first three spaces,
        // so a name may itself contain spaces.
        text += (f.database ? "database " : "file ") + Token(f.before) + " " + Token(f.after) + " " +
                platform::ToUtf8(f.name) + "\r\n";
    }
    return text;
}

bool ParseRestoreRecord(const std::vector<uint8_t>& bytes, std::vector<RestoredFile>& files, Digester* digestOf) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!text.starts_with(kIntroduction)) return false;
    text.remove_prefix(kIntroduction.size());
    const bool first = text.starts_with(kVersion1);
    if (!first && !text.starts_with(kVersion2)) return false;
    // The digester is chosen and files is cleared before any line is read. A later failure returns
    // false with the lines read so far still in files.
    if (digestOf) *digestOf = first ? ByteByByteDigestOf : DigestOf;
    files.clear();
    for (size_t at = (first ? kVersion1 : kVersion2).size(); at < text.size();) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string_view::npos) return false;  // cut short: not written by the record's writer
        std::string_view line = text.substr(at, end - at);
        at = end + 2;
        RestoredFile file;
        const size_t kind = line.find(' ');
        const size_t before = kind == std::string_view::npos ? kind : line.find(' ', kind + 1);
        const size_t after = before == std::string_view::npos ? before : line.find(' ', before + 1);
        if (after == std::string_view::npos) return false;
        file.database = line.substr(0, kind) == "database";
        if (!file.database && line.substr(0, kind) != "file") return false;
        std::optional<FileDigest> written;
        // A line whose after digest is "-" is refused, because every listed file holds something
        // the restore wrote.
        if (!ParseToken(line.substr(kind + 1, before - kind - 1), file.before) ||
            !ParseToken(line.substr(before + 1, after - before - 1), written) || !written)
            return false;
        file.after = *written;
        file.name = platform::FromUtf8(line.substr(after + 1));
        if (file.name.empty()) return false;
        files.push_back(std::move(file));
    }
    return true;
}
