// A test fixture with a device folder of its own, the en-US locale stand-in, and message
// boxes recorded and answered from a queue. The program's tests use DeviceTest
// (support/program_test.h), which starts from fresh program state as well.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/time_locale.h"

namespace testing_support {

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class DeviceFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/motrix-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_device = pattern;
        platform::SetDeviceFolder(m_device);
        platform::SetStorageCard(std::nullopt);
        platform::PrepareDeviceFolder();
        platform::ResetRegistryCache();
        platform::SetUserLocale(platform::EnUsLocale());
        m_previous = platform::SetMessageBoxHandler([this](std::u16string_view text, std::u16string_view, unsigned) {
            messages.emplace_back(text);
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected message box: " << platform::ToUtf8(text);
                return platform::IDOK;
            }
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }

    void TearDown() override {
        platform::SetMessageBoxHandler(m_previous);
        platform::SetUserLocale(std::nullopt);
        platform::ResetRegistryCache();
        EXPECT_TRUE(answers.empty()) << answers.size() << " expected message box(es) never came";
        std::error_code ec;
        std::filesystem::remove_all(m_device, ec);
    }

    // The desktop path of a file of the device's file system ("My Documents/Motrix.dat").
    std::filesystem::path DeviceFile(const std::string& relative) const { return m_device / "Files" / relative; }
    const std::filesystem::path& Device() const { return m_device; }

    std::vector<std::u16string> messages;
    std::deque<int> answers;  // what the next message boxes answer

private:
    std::filesystem::path m_device;
    platform::MessageBoxHandler m_previous;
};

}  // namespace testing_support
