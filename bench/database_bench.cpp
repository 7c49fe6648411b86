// Loading and saving a database of 10,000 vehicles, next to plainly reading and writing
// the same number of bytes.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>

#include "platform/files.h"
#include "platform/message_box.h"
#include "vehicles/database.h"

namespace {

constexpr int kVehicles = 10000;

struct Device {
    Device() {
        char pattern[] = "/tmp/motrix-bench-XXXXXX";
        folder = mkdtemp(pattern);
        platform::SetDeviceFolder(folder);
        platform::PrepareDeviceFolder();
        COdometerDocument document;
        for (int i = 0; i < kVehicles; ++i) {
            auto item = std::make_unique<COdometerItem>();
            item->Year = 1990 + i % 30;
            item->Make = u"Make" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
            item->Model = u"Model";
            item->Plate = u"P" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
            item->Insurance = u"Policy 1234-5678\r\nAgent: somebody";
            item->Notes = u"Notes of the vehicle, a line or two long.";
            item->Odometer = 12345.6 + i;
            document.Vehicles.push_back(std::move(item));
        }
        document.AddedRepairTypes = {u"Wipers", u"Detailing"};
        bytes = StoreDocument(document);
        SaveDatabase(document);
    }
    ~Device() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    std::vector<uint8_t> bytes;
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

}  // namespace
