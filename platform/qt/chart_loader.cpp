#include <dlfcn.h>
#include <unistd.h>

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

struct Loaded {
    const ChartModule* module = nullptr;
    std::string error;
};

Loaded Load() {
    std::string reasons;
    auto add = [&](const std::string& reason) { reasons += (reasons.empty() ? "" : "; ") + reason; };
    for (const std::filesystem::path& place : ModulePlaces()) {
        if (!std::filesystem::exists(place)) continue;
        void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            add(dlerror());
            continue;
        }
        using Entry = const ChartModule* (*)();
        if (auto entry = reinterpret_cast<Entry>(dlsym(handle, "motrix_chart_module"))) return {entry(), {}};
        add(place.string() + " is not the chart library");
    }
    if (reasons.empty()) {
        std::string folders;
        for (const std::filesystem::path& place : ModulePlaces())
            folders += (folders.empty() ? "" : ", ") + place.parent_path().lexically_normal().string();
        reasons = std::string(kModuleName) + " is in none of " + folders;
    }
    return {nullptr, reasons};
}

}  // namespace

const ChartModule* LoadChartModule(std::string& error) {
    // Loaded once; a library that is not there is not looked for again.
    static const Loaded loaded = Load();
    error = loaded.error;
    return loaded.module;
}

}  // namespace platform::qt
