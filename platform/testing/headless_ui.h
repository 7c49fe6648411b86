// The headless user interface of the tests: each dialog that opens runs the script the
// test registered for its id, each message box takes the next answer of a queue, and
// everything shown and painted can be read back.
//
//   headless::HeadlessUi ui;
//   ui.OnDialog(kVehicleDialog, [](headless::DialogDriver& d) {
//       d.Type(kYear, u"2004");
//       d.Click(platform::IDOK);
//   });
//   ui.AnswerMessages({platform::IDOK});
//   dialog.DoModal();
//   EXPECT_EQ(ui.Messages(), std::vector<std::u16string>{u"Need Make of vehicle"});
//
// The namespace is headless, not testing, so that it never meets GoogleTest's ::testing.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/testing/dialog_driver.h"
#include "platform/testing/recording_painter.h"
#include "platform/ui/user_interface.h"

namespace headless {

using Script = std::function<void(DialogDriver&)>;

struct Message {
    std::u16string text;
    std::u16string caption;
    unsigned type = 0;
    int dialogId = 0;  // the dialog open at the time, 0 when none
};

class HeadlessView;

class HeadlessUi : public platform::UserInterface {
public:
    // Installs itself as the user interface and as the answering side of message boxes;
    // the destructor puts the previous ones back and fails the test when answers queued
    // by AnswerMessages were never asked for.
    HeadlessUi();
    ~HeadlessUi() override;
    HeadlessUi(const HeadlessUi&) = delete;
    HeadlessUi& operator=(const HeadlessUi&) = delete;

    // Each opening of the dialog takes the next script registered for its id; the last one
    // stays for any further openings. A dialog that opens without a script, or that is
    // still open when its script ends, fails the test and is cancelled.
    void OnDialog(int dialogId, Script script);
    // Answers for the next message boxes, in order. A message box without an answer left
    // fails the test with its text (and takes OK, Cancel or No).
    void AnswerMessages(std::initializer_list<int> answers);

    std::vector<std::u16string> Messages() const;
    const std::vector<Message>& MessageRecords() const { return m_messages; }
    void ClearMessages() { m_messages.clear(); }
    // The ids of the dialogs opened so far, in order of opening.
    const std::vector<int>& Opened() const { return m_opened; }
    // What the dialog with this id painted last (also after it has closed); empty when never.
    std::vector<DrawCall> LastPainting(int dialogId) const;
    int PaintCount(int dialogId) const;

    std::unique_ptr<platform::DialogView> CreateView(platform::Dialog& dialog) override;
    void ReportFault(std::u16string_view text) override;
    // One file icon per extension (without regard to case), numbered in the order first
    // asked for; FileIconKinds()[i] is the extension of icon i ("" for names without one).
    int SmallFileIcon(std::u16string_view fileName) override;
    const std::vector<std::u16string>& FileIconKinds() const { return m_fileIconKinds; }
    // The answers of the desktop's file dialog, in order (an empty path cancels); a file
    // dialog without an answer left fails the test and is cancelled.
    void AnswerFileChoices(std::initializer_list<std::filesystem::path> paths);
    std::optional<std::filesystem::path> ChooseDesktopFile(std::u16string_view title,
                                                           std::u16string_view filter) override;

private:
    friend class DialogDriver;
    friend class HeadlessView;
    int AnswerMessage(std::u16string_view text, std::u16string_view caption, unsigned type);
    void RecordPainting(platform::Dialog& dialog);

    struct Scripts {
        std::deque<Script> queue;
    };
    std::map<int, Scripts> m_scripts;
    std::deque<int> m_answers;
    std::vector<Message> m_messages;
    std::vector<int> m_opened;
    std::vector<platform::Dialog*> m_openDialogs;
    std::map<const platform::Dialog*, HeadlessView*> m_views;
    std::map<int, std::vector<DrawCall>> m_paintings;
    std::map<int, int> m_paintCounts;
    std::vector<std::u16string> m_fileIconKinds;
    std::deque<std::filesystem::path> m_fileChoices;
    platform::UserInterface* m_previousUi = nullptr;
    platform::MessageBoxHandler m_previousHandler;
};

}  // namespace headless
