/*
 * Checks ClampSelection and StartupSelection against one table of stored positions and vehicle
 * counts. The two agree except at or past the end of the list: with 3 vehicles, position 3 or 5
 * clamps to 2 but starts up at 0. Below zero both give 0, and an empty chooser gives -1.
 */
#include "app/vehicle_selection.h"

#include <gtest/gtest.h>

namespace {

struct SelectionCase {
    const char* name;
    int position;
    int count;
    int clamped;  // ClampSelection
    int startup;  // StartupSelection
};

TEST(VehicleSelection, ClampsAsSelectVehicleAndStartUpDo) {
    const SelectionCase cases[] = {
        {"no selection picks the first", -1, 3, 0, 0},
        {"first", 0, 3, 0, 0},
        {"last", 2, 3, 2, 2},
        {"one past the end", 3, 3, 2, 0},
        {"far beyond the list", 5, 3, 2, 0},
        {"stored below zero", -4, 3, 0, 0},
        {"empty chooser, nothing selected", -1, 0, -1, -1},
        {"empty chooser, position 0", 0, 0, -1, -1},
        {"empty chooser, stored 5", 5, 0, -1, -1},
        {"single vehicle", 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClampSelection(c.position, c.count), c.clamped);
        EXPECT_EQ(StartupSelection(c.position, c.count), c.startup);
    }
}

}  // namespace
