// The database reader over arbitrary bytes: it must fail cleanly, never crash, and a
// document it accepts must write back to a file that reads the same.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "vehicles/database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    COdometerDocument document;
    std::string error;
    if (!LoadDocument(std::span(data, size), document, error)) return 0;
    const std::vector<uint8_t> stored = StoreDocument(document);
    COdometerDocument again;
    if (!LoadDocument(stored, again, error) || again.Vehicles.size() != document.Vehicles.size() ||
        again.AddedRepairTypes != document.AddedRepairTypes) {
        std::abort();
    }
    for (size_t i = 0; i < document.Vehicles.size(); ++i) {
        if (!(*again.Vehicles[i] == *document.Vehicles[i])) std::abort();
    }
    return 0;
}
