// The chart library is loaded only when it is of the program's own version: a library left
// from another build is refused with a message that names it, and the search goes on.
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/chart_module.h"

namespace {

using platform::qt::LoadChartModuleFrom;

TEST(ChartLoader, ALibraryOfAnotherVersionIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        const char* library;
        const char* told;
    };
    const Case cases[] = {
        {"another version", STALE_CHART_LIBRARY, "is a chart library of another version (0.9-stale, not "},
        {"no version at all", UNVERSIONED_CHART_LIBRARY,
         "is a chart library of another version (one without a version, not "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(LoadChartModuleFrom({c.library}, error), nullptr);
        EXPECT_EQ(error.find(c.library), 0u) << error;
        EXPECT_NE(error.find(c.told), std::string::npos) << error;
    }
}

TEST(ChartLoader, TheLibraryOfThisBuildLoadsAfterARefusedOne) {
    std::string error;
    const platform::qt::ChartModule* charts = LoadChartModuleFrom({STALE_CHART_LIBRARY, CHART_LIBRARY}, error);
    ASSERT_NE(charts, nullptr) << error;
    EXPECT_NE(charts->makeWidget, nullptr);
    EXPECT_EQ(error, "");
}

TEST(ChartLoader, NoLibraryAtAllLeavesTheErrorEmptyForTheCallerToWordIt) {
    std::string error = "left from before";
    EXPECT_EQ(LoadChartModuleFrom({"/nonexistent/libmotrix-charts.so"}, error), nullptr);
    EXPECT_EQ(error, "");
}

}  // namespace
