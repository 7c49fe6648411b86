// The reader of motrix-cli json-to-db over arbitrary bytes: it reads a document or says
// why not, never throws or crashes, and a document it reads is printed as JSON that reads
// back to the same document.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/json_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    COdometerDocument document;
    std::string error;
    if (!cli::DocumentFromJsonText(std::string_view(reinterpret_cast<const char*>(data), size), document, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string printed = cli::DocumentToJson(document).dump(2);
    COdometerDocument again;
    if (!cli::DocumentFromJsonText(printed, again, error)) std::abort();
    if (again.Vehicles.size() != document.Vehicles.size() || again.AddedRepairTypes != document.AddedRepairTypes) {
        std::abort();
    }
    for (size_t i = 0; i < document.Vehicles.size(); ++i) {
        if (!(*again.Vehicles[i] == *document.Vehicles[i])) std::abort();
    }
    return 0;
}
