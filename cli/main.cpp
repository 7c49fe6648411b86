// motrix-cli: a command-line companion over the program's own code.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "platform/files.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: motrix-cli [--device DIR] [--card DIR] COMMAND [ARGS]\n"
                 "commands:\n");
    for (const auto& c : cli::Commands()) std::fprintf(stderr, "  %-28s %s\n", c.usage, c.summary);
    return cli::kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path device = platform::DefaultDeviceFolder();
    std::optional<std::filesystem::path> card;
    while (!args.empty() && args[0].starts_with("--")) {
        if (args[0] == "--device" && args.size() >= 2) {
            device = args[1];
            args.erase(args.begin(), args.begin() + 2);
        } else if (args[0] == "--card" && args.size() >= 2) {
            card = args[1];
            args.erase(args.begin(), args.begin() + 2);
        } else if (args[0] == "--help") {
            Usage();
            return 0;
        } else {
            return Usage();
        }
    }
    if (args.empty()) return Usage();
    platform::SetDeviceFolder(device);
    // As in the program: the given folder stands for the storage card, else the first removable medium.
    platform::SetStorageCard(card ? card : platform::FindRemovableMedium());
    for (const auto& c : cli::Commands()) {
        if (args[0] == c.name) {
            args.erase(args.begin());
            const int status = c.run(args);
            if (status == cli::kUsageError) std::fprintf(stderr, "usage: motrix-cli [--device DIR] [--card DIR] %s\n", c.usage);
            return status;
        }
    }
    std::fprintf(stderr, "motrix-cli: unknown command '%s'\n", args[0].c_str());
    return Usage();
}
