// One entry screen on its own, run as its dashboard command runs it, with helpers to read
// back the log it wrote.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/testing/headless_ui.h"
#include "support/log_test.h"
#include "vehicles/odometer_item.h"

namespace log_test {

// The 149 code units of each record of a log file.
inline std::vector<std::u16string> RecordsOf(const std::filesystem::path& file) {
    const std::vector<uint8_t> bytes = testing_support::ReadBytes(file);
    std::vector<std::u16string> records;
    for (size_t at = 0; at + LOG_RECORD_BYTES <= bytes.size(); at += LOG_RECORD_BYTES) {
        std::u16string text;
        for (size_t i = 0; i < LOG_RECORD_CHARS; ++i)
            text.push_back(static_cast<char16_t>(bytes[at + 2 * i] | (bytes[at + 2 * i + 1] << 8)));
        records.push_back(text);
    }
    return records;
}

// Every file under a folder, by its path inside it.
inline std::set<std::string> FilesUnder(const std::filesystem::path& folder) {
    std::set<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        files.insert(std::filesystem::relative(e.path(), folder).string());
    return files;
}

template <class Screen, int kDialogId>
class ScreenTest : public LogTest {
protected:
    void SetUp() override {
        LogTest::SetUp();
        ui = std::make_unique<headless::HeadlessUi>();
    }
    void TearDown() override {
        ui.reset();
        LogTest::TearDown();
    }

    // One opening of the screen with a user interface of its own, so that ui holds the
    // messages of this opening; okAnswers message boxes are answered with OK.
    int Run(headless::Script script, int okAnswers = 0) {
        ui.reset();
        ui = std::make_unique<headless::HeadlessUi>();
        for (int i = 0; i < okAnswers; ++i) ui->AnswerMessages({platform::IDOK});
        ui->OnDialog(kDialogId, std::move(script));
        Screen screen;
        return screen.DoModal();
    }

    COdometerItem vehicle;
    std::unique_ptr<headless::HeadlessUi> ui;
};

}  // namespace log_test
