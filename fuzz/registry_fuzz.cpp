// The settings file reader over arbitrary bytes: nothing crashes, and a file that reads is
// written back as a text that reads again to the same values, so that the text written
// from that is the same once more.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::RegistryRoot;
    for (RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
        const auto written = platform::RewriteRegistryText(std::span(data, size), root);
        if (!written) continue;
        const auto again = platform::RewriteRegistryText(
            std::span(reinterpret_cast<const uint8_t*>(written->data()), written->size()), root);
        if (!again || *again != *written) std::abort();
    }
    return 0;
}
