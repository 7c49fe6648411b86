// Loading and saving a database of 10,000 vehicles, next to plainly reading and writing
// the same number of bytes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

#include "platform/files.h"
#include "platform/message_box.h"
#include "vehicle_device.h"
#include "vehicles/database.h"

namespace {

constexpr int kVehicles = 10000;

COdometerDocument TenThousandVehicles() {
    COdometerDocument document = bench::ManyVehicles(kVehicles);
    document.AddedRepairTypes = {u"Wipers", u"Detailing"};
    return document;
}

struct Device {
    COdometerDocument document = TenThousandVehicles();
    bench::VehicleDevice device{document};
    std::vector<uint8_t> bytes = StoreDocument(document);
};

Device& TheDevice() {
    static Device device;
    return device;
}

void BM_LoadDatabase(benchmark::State& state) {
    Device& d = TheDevice();
    COdometerDocument document;
    for (auto _ : state) {
        if (LoadDatabase(document) != LoadOutcome::Loaded) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(document.Vehicles.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bytes.size()));
}
BENCHMARK(BM_LoadDatabase)->Unit(benchmark::kMillisecond);

void BM_SaveDatabase(benchmark::State& state) {
    Device& d = TheDevice();
    COdometerDocument document;
    LoadDatabase(document);
    for (auto _ : state) {
        if (!SaveDatabase(document)) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bytes.size()));
}
BENCHMARK(BM_SaveDatabase)->Unit(benchmark::kMillisecond);

// The floor: the same bytes read whole, and written whole with the same atomic replace.
void BM_PlainRead(benchmark::State& state) {
    Device& d = TheDevice();
    const auto path = platform::ResolveDevicePath(kDatabasePath).path;
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        platform::ReadWholeFile(path, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bytes.size()));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_PlainWrite(benchmark::State& state) {
    Device& d = TheDevice();
    const auto path = platform::ResolveDevicePath(kDatabasePath).path;
    for (auto _ : state) platform::WriteWholeFile(path, d.bytes.data(), d.bytes.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bytes.size()));
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

// The floor written out with nothing but the system's calls, so that it owes nothing to
// the code it is set beside: the file read whole, and the same bytes written to a
// temporary file, flushed, renamed over the file and the folder flushed, which is the
// durability the database's save promises.
// Into a fresh buffer, as a program that reads the file has none yet.
bool PlainReadFile(const char* path, std::unique_ptr<uint8_t[]>& bytes, size_t& size) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0) return ::close(fd), false;
    size = static_cast<size_t>(st.st_size);
    bytes = std::make_unique_for_overwrite<uint8_t[]>(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, bytes.get() + done, size - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return done == size;
}

bool PlainAtomicWrite(const std::filesystem::path& path, const uint8_t* bytes, size_t size) {
    const std::filesystem::path temp = path.string() + ".plain-tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const bool ok = done == size && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) return false;
    const int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

double ThreadCpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The ratio in one run: each round loads and saves the database, then reads and atomically
// writes the same bytes plainly. Wall time includes the disk's flushes, which both pay
// alike; the CPU time of the thread is the fairer figure on a loaded machine.
void BM_LoadSaveAgainstPlainReadWrite(benchmark::State& state) {
    Device& d = TheDevice();
    const auto path = platform::ResolveDevicePath(kDatabasePath).path;
    double motrixWall = 0, motrixCpu = 0, plainWall = 0, plainCpu = 0;
    for (auto _ : state) {
        auto wall = std::chrono::steady_clock::now();
        double cpu = ThreadCpuSeconds();
        COdometerDocument document;
        if (LoadDatabase(document) != LoadOutcome::Loaded || !SaveDatabase(document)) {
            state.SkipWithError("load or save failed");
            return;
        }
        motrixCpu += ThreadCpuSeconds() - cpu;
        motrixWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        document.DeleteContents();

        wall = std::chrono::steady_clock::now();
        cpu = ThreadCpuSeconds();
        std::unique_ptr<uint8_t[]> bytes;
        size_t size = 0;
        if (!PlainReadFile(path.c_str(), bytes, size) || !PlainAtomicWrite(path, bytes.get(), size)) {
            state.SkipWithError("plain read or write failed");
            return;
        }
        plainCpu += ThreadCpuSeconds() - cpu;
        plainWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["motrix_ms"] = motrixWall / n * 1e3;
    state.counters["plain_ms"] = plainWall / n * 1e3;
    state.counters["wall_ratio"] = motrixWall / plainWall;
    state.counters["motrix_cpu_ms"] = motrixCpu / n * 1e3;
    state.counters["plain_cpu_ms"] = plainCpu / n * 1e3;
    state.counters["cpu_ratio"] = motrixCpu / plainCpu;
    state.counters["MB"] = static_cast<double>(d.bytes.size()) / 1e6;
}
BENCHMARK(BM_LoadSaveAgainstPlainReadWrite)->Unit(benchmark::kMillisecond);

}  // namespace
