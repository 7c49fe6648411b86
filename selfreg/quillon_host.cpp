// quillon-host: calls a library's self-registration entry point the way an
// installer does, for trying a library out by hand and for scripts.
//
//   quillon-host [-u] LIBRARY
//
// Loads LIBRARY, looks up DllRegisterServer (DllUnregisterServer with -u),
// calls it and prints the returned status as 0xXXXXXXXX. LIBRARY is handed to
// the loader as given: a name with a slash is a path, a bare name is searched
// for like any shared library (use ./libQuillon.so for one in this folder).
//
// Exit status: 0 the entry point returned 0; 1 it returned a failure status;
// 2 usage error; 3 the library cannot be loaded; 4 it has no such entry point.
// Load and look-up failures are told apart from a failure status so a script
// can tell "the user refused" from "this is not a self-registering library".
#include "quillon.h"

#include <dlfcn.h>
#include <cstdio>
#include <cstring>

namespace {

enum Exit { kSucceeded = 0, kFailed = 1, kUsage = 2, kNoLibrary = 3, kNoEntryPoint = 4 };

int usage(const char* why) {
    std::fprintf(stderr, "quillon-host: %s\nusage: quillon-host [-u] LIBRARY\n", why);
    return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
    bool unregister = false;
    const char* library = nullptr;
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!options_done && std::strcmp(arg, "--") == 0) {
            options_done = true;
        } else if (!options_done && std::strcmp(arg, "-u") == 0) {
            unregister = true;
        } else if (!options_done && arg[0] == '-' && arg[1] != '\0') {
            std::fprintf(stderr, "quillon-host: unknown option %s\n", arg);
            return usage("options are -u only");
        } else if (library == nullptr) {
            library = arg;
        } else {
            return usage("only one library at a time");
        }
    }
    if (library == nullptr) return usage("no library given");

    // RTLD_NOW: a library with unresolved symbols is a load error here, not a
    // crash in the middle of registering.
    void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "quillon-host: cannot load %s: %s\n", library, ::dlerror());
        return kNoLibrary;
    }

    const char* name = unregister ? quillon::kUnregisterName : quillon::kRegisterName;
    ::dlerror();
    void* symbol = ::dlsym(handle, name);
    if (symbol == nullptr) {
        std::fprintf(stderr, "quillon-host: %s has no entry point %s\n", library, name);
        ::dlclose(handle);
        return kNoEntryPoint;
    }

    auto entry = reinterpret_cast<quillon::EntryPoint>(symbol);
    quillon::Status status = entry();
    std::printf("%s: 0x%08X\n", name, static_cast<unsigned>(static_cast<std::uint32_t>(status)));
    std::fflush(stdout);
    ::dlclose(handle);
    return status == quillon::kOk ? kSucceeded : kFailed;
}
