#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/qt/chart_module.h"

namespace platform::qt {

namespace {

constexpr const char* kModuleName = "libmotrix-charts.so";

// Where the module may be: beside the program, as in the build's folder, then the folder
// the installation puts it in, relative to the program's.
std::vector<std::filesystem::path> ModulePlaces() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path folder = program.parent_path();
    return {folder / kModuleName, folder / MOTRIX_CHART_MODULE_FROM_BINDIR / kModuleName};
}

// The table of the library at `place` when it is the chart library of this program's
// version; nullptr with the reason otherwise. A refused library stays loaded: unloading
// it could unload the Qt libraries it brought in while Qt still points into them.
const ChartModule* LoadOne(const std::filesystem::path& place, std::string& reason) {
    void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        reason = dlerror();
        return nullptr;
    }
    using Version = const char* (*)();
    using Entry = const ChartModule* (*)();
    const auto version = reinterpret_cast<Version>(dlsym(handle, "motrix_chart_module_version"));
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "motrix_chart_module"));
    if (!entry) {
        reason = place.string() + " is not the chart library";
        return nullptr;
    }
    const char* found = version ? version() : nullptr;
    if (!found || std::strcmp(found, MOTRIX_CHART_MODULE_VERSION) != 0) {
        reason = place.string() + " is a chart library of another version (" +
                 (found ? std::string(found) : std::string("one without a version")) + ", not " +
                 MOTRIX_CHART_MODULE_VERSION + "): install the program and its libraries together";
        return nullptr;
    }
    return entry();
}

struct Loaded {
    const ChartModule* module = nullptr;
    std::string error;
};

Loaded Load() {
    Loaded loaded;
    const std::vector<std::filesystem::path> places = ModulePlaces();
    loaded.module = LoadChartModuleFrom(places, loaded.error);
    if (!loaded.module && loaded.error.empty()) {
        std::string folders;
        for (const std::filesystem::path& place : places)
            folders += (folders.empty() ? "" : ", ") + place.parent_path().lexically_normal().string();
        loaded.error = std::string(kModuleName) + " is in none of " + folders;
    }
    return loaded;
}

}  // namespace

const ChartModule* LoadChartModuleFrom(const std::vector<std::filesystem::path>& libraries, std::string& error) {
    error.clear();
    for (const std::filesystem::path& place : libraries) {
        if (!std::filesystem::exists(place)) continue;
        std::string reason;
        if (const ChartModule* module = LoadOne(place, reason)) {
            error.clear();
            return module;
        }
        error += (error.empty() ? "" : "; ") + reason;
    }
    return nullptr;
}

const ChartModule* LoadChartModule(std::string& error) {
    // Loaded once; a library that is not there is not looked for again.
    static const Loaded loaded = Load();
    error = loaded.error;
    return loaded.module;
}

}  // namespace platform::qt
