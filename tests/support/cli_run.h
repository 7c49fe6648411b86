// Runs motrix-cli as a user would and captures what it prints.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

struct CliResult {
    int status = -1;
    std::string out;
};

// Standard error goes to a file beside, so that tests can read both.
inline CliResult RunCli(const std::filesystem::path& device, const std::string& args, std::string* err = nullptr) {
    const std::filesystem::path errFile = device / "cli-stderr.txt";
    const std::string command =
        std::string(MOTRIX_CLI) + " --device '" + device.string() + "' " + args + " 2>'" + errFile.string() + "'";
    CliResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (err) {
        FILE* f = fopen(errFile.c_str(), "r");
        err->clear();
        while (f && (n = fread(buffer.data(), 1, buffer.size(), f)) > 0) err->append(buffer.data(), n);
        if (f) fclose(f);
    }
    return r;
}
