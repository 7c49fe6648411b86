// Runs a motrix-cli command in the test's process and collects what it printed.
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace cli_testing {

// The run function's status and what it wrote to each output stream.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the first command of that name with std::cout sent to a string stream and standard error
// captured, then restores std::cout; an unknown name fails the test and gives -1.
inline Outcome RunCommand(const std::string& name, const std::vector<std::string>& args) {
    for (const auto& c : cli::Commands()) {
        if (name != c.name) continue;
        std::ostringstream out;
        std::streambuf* previous = std::cout.rdbuf(out.rdbuf());
        testing::internal::CaptureStderr();
        const int status = c.run(args);
        std::string err = testing::internal::GetCapturedStderr();
        std::cout.rdbuf(previous);
        return {status, out.str(), err};
    }
    ADD_FAILURE() << "no command " << name;
    return {-1, "", ""};
}

}  // namespace cli_testing
