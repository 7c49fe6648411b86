// The commands of motrix-cli. Each one prints to standard output, reports problems on
// standard error, and returns the exit status.
#pragma once

#include <string>
#include <vector>

namespace cli {

inline constexpr int kOk = 0;
inline constexpr int kFailure = 1;
inline constexpr int kUsageError = 2;

struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    int (*run)(const std::vector<std::string>& args);
};

const std::vector<Command>& Commands();

}  // namespace cli
