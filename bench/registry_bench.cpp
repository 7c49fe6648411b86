// Reading a settings file whose hex list is continued over many lines, from 64 KB to 1 MB:
// the time grows with the size and no faster (the fitted complexity is printed as
// ReadRegistryFile_BigO, and the bytes per second stay level).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/registry.h"

namespace {

constexpr char16_t kKey[] = u"Software\\Microsoft\\OLE\\Options";

// A file of about size bytes: one value whose hex list is continued line after line, as
// the registry editor writes a long binary value, and the value after it.
std::string SettingsText(size_t size) {
    std::string text =
        "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\OLE\\Options]\r\n";
    text += "\"Blob\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,\\\r\n";
    const std::string line = "  00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,18,\\\r\n";
    while (text.size() + line.size() < size) text += line;
    text += "  ff\r\n\"Economy\"=dword:00000002\r\n";
    return text;
}

void BM_ReadRegistryFile(benchmark::State& state) {
    char pattern[] = "/tmp/motrix-bench-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    platform::SetDeviceFolder(folder);
    platform::PrepareDeviceFolder();
    const std::string text = SettingsText(static_cast<size_t>(state.range(0)));
    std::ofstream(platform::RegistryFile(platform::RegistryRoot::CurrentUser), std::ios::binary) << text;
    for (auto _ : state) {
        platform::ResetRegistryCache();
        platform::RegistryKey key;
        uint32_t economy = 0;
        if (!key.Open(platform::RegistryRoot::CurrentUser, kKey) || !key.QueryDword(u"Economy", economy) ||
            economy != 2) {
            state.SkipWithError("the file did not read");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(static_cast<int64_t>(text.size()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadRegistryFile)
    ->Name("ReadRegistryFile")
    ->RangeMultiplier(2)
    ->Range(64 << 10, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
