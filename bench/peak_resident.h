// The peak resident size of the process over a stretch of work: the kernel's high-water
// mark is put back to the present size first (where the kernel allows it), so a figure
// taken after the work is that work's own and not that of an earlier benchmark.
#pragma once

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace bench {

// Sets the high-water mark to the present resident size; false where it cannot be reset.
inline bool ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    return static_cast<bool>(clear);
}

// The high-water mark in MiB since the last reset (or since the start).
inline double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The resident size now, in MiB.
inline double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

}  // namespace bench
