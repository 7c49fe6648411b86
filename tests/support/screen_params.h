// The program's screens as the parameter of a test: each case is named by its screen, and
// ctest lists the screen's name rather than the bytes of its entry.
//
//   INSTANTIATE_TEST_SUITE_P(AllScreens, T, ::testing::ValuesIn(ProgramScreens().begin(),
//                            ProgramScreens().end()), testing_support::ScreenParamName);
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "resources/screens.h"

// Found by argument lookup beside Screen, which stands in the global namespace.
inline void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.name; }

namespace testing_support {

// A screen's name as a test name may hold it: "custom-reminders" becomes "customreminders".
inline std::string ScreenTestName(const Screen& screen) {
    std::string name = screen.name;
    std::erase(name, '-');
    return name;
}

// The name generator of a suite over ProgramScreens().
inline std::string ScreenParamName(const ::testing::TestParamInfo<Screen>& info) { return ScreenTestName(info.param); }

}  // namespace testing_support
