// motrix-cli: a command-line companion over the program's own code.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli/chart_output.h"
#include "cli/commands.h"
#include "platform/files.h"
#ifdef MOTRIX_CLI_CHARTS
#include "platform/qt/chart_svg.h"
#endif

namespace {

// The full help, on standard output as the convention is; the commands come from their table.
void Help() {
    // The %s takes the default device folder. The command lines that follow come from the same
    // table main dispatches on, with each usage padded to 28 columns.
    std::printf(
        "Usage: motrix-cli [--device DIR] [--card DIR] COMMAND [ARGS]\n"
        "Reads and writes the vehicle data of Motrix from the command line.\n"
        "\n"
        "Options:\n"
        "  --device DIR                 use the device folder DIR (default: %s)\n"
        "  --card DIR                   use DIR as the storage card (default: the first removable medium)\n"
        "  --help                       show this help and exit\n"
        "  --version                    show the version and exit\n"
        "\n"
        "Commands:\n",
        platform::DefaultDeviceFolder().c_str());
    for (const auto& c : cli::Commands()) std::printf("  %-28s %s\n", c.usage, c.summary);
    std::printf(
        "\n"
        "Exit status: 0 success, 1 failure (message on standard error), 2 usage error;\n"
        "'due' exits with 3 when something is due. See motrix-cli(1).\n");
}

// Only a short pointer to --help, on standard error; the exit status is kUsageError.
int Usage() {
    std::fprintf(stderr,
                 "usage: motrix-cli [--device DIR] [--card DIR] COMMAND [ARGS]\n"
                 "Try 'motrix-cli --help' for more information.\n");
    return cli::kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path device = platform::DefaultDeviceFolder();
    std::optional<std::filesystem::path> card;
    // Options are taken only before the command word: the first argument not starting with "--"
    // ends them, and later ones go to the command. A repeated --device or --card keeps the last
    // value, and either one without a value is a usage error.
    while (!args.empty() && args[0].starts_with("--")) {
        if (args[0] == "--device" && args.size() >= 2) {
            device = args[1];
            args.erase(args.begin(), args.begin() + 2);
        } else if (args[0] == "--card" && args.size() >= 2) {
            card = args[1];
            args.erase(args.begin(), args.begin() + 2);
        } else if (args[0] == "--help") {
            Help();
            return cli::kOk;
        } else if (args[0] == "--version") {
            std::printf("motrix-cli (Motrix) %s\n", MOTRIX_VERSION);
            return cli::kOk;
        } else {
            return Usage();
        }
    }
    // Options with no command after them are a usage error.
    if (args.empty()) return Usage();
#ifdef MOTRIX_CLI_CHARTS
    cli::SetChartSvgWriter(platform::qt::WriteChartSvg);
#endif
    // The device folder and the card are set before any command runs, since the commands reach
    // their files through them.
    platform::SetDeviceFolder(device);
    // As in the program: the given folder stands for the storage card, else the first removable medium.
    platform::SetStorageCard(card ? card : platform::FindRemovableMedium());
    // The first entry whose name matches runs; the command word is removed, so the command sees
    // only its own arguments. A usage error from it gets that command's own usage line.
    for (const auto& c : cli::Commands()) {
        if (args[0] == c.name) {
            args.erase(args.begin());
            const int status = c.run(args);
            if (status == cli::kUsageError)
                std::fprintf(stderr, "usage: motrix-cli [--device DIR] [--card DIR] %s\n", c.usage);
            return status;
        }
    }
    std::fprintf(stderr, "motrix-cli: unknown command '%s'\n", args[0].c_str());
    return Usage();
}
