/*
 * Joins the command groups of motrix-cli into one list, which is built on the first call to
 * Commands() and kept for the rest of the run; the order of the groups is the order the commands
 * are listed in.
 */
#include "cli/commands.h"

namespace cli {

extern const std::vector<Command> kDatabaseCommands;
extern const std::vector<Command> kLogCommands;
extern const std::vector<Command> kDashboardCommands;
extern const std::vector<Command> kBackupCommands;
extern const std::vector<Command> kHistoryCommands;
extern const std::vector<Command> kExchangeCommands;
extern const std::vector<Command> kChartCommands;
extern const std::vector<Command> kOtherImportCommands;

const std::vector<Command>& Commands() {
    // A function-local static is filled only on first use, after every group's table has been
    // initialised, so no group is copied while still empty. C++11 also makes this initialisation
    // run once.
    static const std::vector<Command> all = [] {
        std::vector<Command> list;
        for (const auto* group : {&kDatabaseCommands, &kDashboardCommands, &kLogCommands, &kHistoryCommands,
                                  &kExchangeCommands, &kOtherImportCommands, &kChartCommands, &kBackupCommands})
            list.insert(list.end(), group->begin(), group->end());
        return list;
    }();
    return all;
}

}  // namespace cli
