// Motrix's start-up as the user meets it, a whole process from exec to the saved picture of
// the first painted dashboard with 1,000 vehicles (`Motrix --screenshot`), beside its floor:
// a bare Qt dialog with a chooser of 1,000 labels, at the same size, saved and ended the
// same way (motrix-bench-bare-dialog). Both run on Qt's offscreen platform, so no display is
// needed, one after the other in each round. The counters give the medians of the rounds and
// their ratios: wall time, CPU time (user and system, from wait4) and peak resident size.
// Run it as `motrix-bench-startup-process`; MOTRIX_BENCH_PROGRAM=path measures another build.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/registry.h"
#include "vehicle_device.h"
#include "vehicles/database.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    bool ok = false;
    double wall = 0;   // seconds
    double cpu = 0;    // seconds, user and system
    double rssMb = 0;  // peak resident size
};

// Runs a program to its end on the offscreen platform.
Run RunProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e; ++e) {
        const std::string_view v = *e;
        if (!v.starts_with("QT_QPA_PLATFORM=") && !v.starts_with("DISPLAY=") && !v.starts_with("WAYLAND_DISPLAY="))
            env.emplace_back(v);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    run.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.rssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The width and height of a PNG, from its header.
std::pair<int, int> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto big = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    return {big(16), big(20)};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_StartupAgainstBareDialog(benchmark::State& state) {
    const int vehicles = static_cast<int>(state.range(0));
    bench::VehicleDevice device(vehicles);
    const std::string png = (device.folder / "shot.png").string();
    // MOTRIX_BENCH_PROGRAM names another build of Motrix to measure, such as an earlier one.
    const char* other = std::getenv("MOTRIX_BENCH_PROGRAM");
    const std::string program = other && *other ? other : MOTRIX_BINARY;
    const std::vector<std::string> motrix = {program, "--device", device.folder.string(), "--screenshot", png};
    // A first start sets up the registry; its picture gives the dashboard's size.
    if (!RunProcess(motrix).ok) {
        state.SkipWithError("Motrix did not start");
        return;
    }
    const auto [width, height] = PngSize(png);
    const std::vector<std::string> bare = {BARE_DIALOG_BINARY, std::to_string(width), std::to_string(height),
                                           std::to_string(vehicles), png};
    RunProcess(bare);

    std::vector<double> motrixWall, motrixCpu, motrixRss, bareWall, bareCpu, bareRss;
    for (auto _ : state) {
        const Run b = RunProcess(bare);
        const Run m = RunProcess(motrix);
        if (!b.ok || !m.ok) {
            state.SkipWithError("a process failed");
            return;
        }
        bareWall.push_back(b.wall);
        bareCpu.push_back(b.cpu);
        bareRss.push_back(b.rssMb);
        motrixWall.push_back(m.wall);
        motrixCpu.push_back(m.cpu);
        motrixRss.push_back(m.rssMb);
        state.SetIterationTime(m.wall);
    }
    state.counters["motrix_wall_ms"] = Median(motrixWall) * 1e3;
    state.counters["bare_wall_ms"] = Median(bareWall) * 1e3;
    state.counters["wall_ratio"] = Median(motrixWall) / Median(bareWall);
    state.counters["motrix_cpu_ms"] = Median(motrixCpu) * 1e3;
    state.counters["bare_cpu_ms"] = Median(bareCpu) * 1e3;
    state.counters["cpu_ratio"] = Median(motrixCpu) / Median(bareCpu);
    state.counters["motrix_rss_MB"] = Median(motrixRss);
    state.counters["bare_rss_MB"] = Median(bareRss);
    state.counters["rss_ratio"] = Median(motrixRss) / Median(bareRss);
}
BENCHMARK(BM_StartupAgainstBareDialog)->Arg(1000)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
