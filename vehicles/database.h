// The vehicle database file: the whole document, written and read in one piece.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_identity.h"
#include "vehicles/odometer_document.h"

inline constexpr std::u16string_view kDatabasePath = u"My Documents\\Motrix.dat";

// The archive bytes of a document, exactly as the handheld writes them.
std::vector<uint8_t> StoreDocument(const COdometerDocument& document);
// Reads archive bytes into an empty document; on failure error says why and where.
bool LoadDocument(std::span<const uint8_t> bytes, COdometerDocument& document, std::string& error);

// Writes the document to the database file. The write is atomic: the previous file
// stays whole until the new one is complete. "Error 100! ..." when it cannot be written.
bool SaveDatabase(const COdometerDocument& document);

enum class LoadOutcome { Loaded, CannotOpen, Damaged };
// Replaces the document's records with those of the database file. When the file cannot
// be opened ("ERROR 102 ! ...") or is damaged, the document keeps what it held; a damaged
// file is kept under a new name beside it before anything can be written over it.
LoadOutcome LoadDatabase(COdometerDocument& document, std::u16string_view devicePath = kDatabasePath);

// LoadDatabase for a document that is reloaded often, such as the dashboard's: while the
// database file keeps the identity held in `loadedFrom`, the file is neither read nor parsed
// and the document is left as it is (`reread` false). The caller clears `loadedFrom`
// whenever it may change the document in memory, so that the file is read again then.
// `loadedFrom` takes the identity of the file read, or none when the load failed or the
// file changed while it was read.
LoadOutcome LoadDatabaseIfChanged(COdometerDocument& document, std::optional<platform::FileIdentity>& loadedFrom,
                                  bool& reread);

bool DatabaseExists();
