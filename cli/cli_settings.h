// Loading the settings for the command line's read-only commands: the registry is opened
// read-only, so a damaged settings file is told on standard error and left where it is,
// never renamed or rewritten, and the command can fail cleanly.
#pragma once

#include <cstdio>

#include "platform/registry.h"
#include "platform/text.h"
#include "vehicles/settings.h"

namespace cli {

inline bool LoadSettingsReadOnly() {
    using namespace platform;
    SetRegistryReadOnly(true);
    ResetRegistryCache();
    LoadSettings();  // without the key every value is 0, as the program would start
    const std::u16string damage = RegistryDamage(RegistryRoot::CurrentUser);
    // A later use in the same process (a test) loads the file anew, as it would be.
    ResetRegistryCache();
    SetRegistryReadOnly(false);
    if (damage.empty()) return true;
    std::fprintf(stderr, "motrix-cli: the settings file %s cannot be read (%s); it is left as it is\n",
                 RegistryFile(RegistryRoot::CurrentUser).c_str(), ToUtf8(damage).c_str());
    return false;
}

}  // namespace cli
