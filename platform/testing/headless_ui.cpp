/*
 * Stands in for the desktop user interface in tests: the constructor installs it as the user
 * interface and as the message box handler, keeping the previous ones for the destructor to put
 * back. Message boxes and desktop file dialogs are answered from first-in first-out queues the
 * test fills; each message is recorded, and a question without a queued answer fails the test and
 * gets the cancelling answer. Views made by CreateView register themselves in m_views and run the
 * dialog scripts queued by OnDialog, and paintings are kept per dialog id.
 */
#include "platform/testing/headless_ui.h"

#include "platform/testing/headless_view.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace headless {

using platform::Dialog;
using platform::ToUtf8;

HeadlessUi::HeadlessUi() {
    // The previous interface and handler are saved so the destructor can restore them, letting
    // instances nest.
    m_previousUi = platform::SetUserInterface(this);
    m_previousHandler =
        platform::SetMessageBoxHandler([this](std::u16string_view text, std::u16string_view caption, unsigned type) {
            return AnswerMessage(text, caption, type);
        });
}

HeadlessUi::~HeadlessUi() {
    platform::SetUserInterface(m_previousUi);
    platform::SetMessageBoxHandler(m_previousHandler);
    // Answers left over mean the test expected message boxes that never came.
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " expected message box(es) never came";
}

void HeadlessUi::OnDialog(int dialogId, Script script) { m_scripts[dialogId].queue.push_back(std::move(script)); }

void HeadlessUi::AnswerMessages(std::initializer_list<int> answers) {
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

std::vector<std::u16string> HeadlessUi::Messages() const {
    std::vector<std::u16string> texts;
    for (const Message& m : m_messages) texts.push_back(m.text);
    return texts;
}

int HeadlessUi::AnswerMessage(std::u16string_view text, std::u16string_view caption, unsigned type) {
    // The owner recorded is the innermost open dialog, the last on m_openDialogs, or 0 when none
    // is open.
    m_messages.push_back(
        {std::u16string(text), std::u16string(caption), type, m_openDialogs.empty() ? 0 : m_openDialogs.back()->Id()});
    // Only the button bits decide both the default answer and which answers fit.
    const unsigned buttons = type & platform::kButtonMask;
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected message box: " << ToUtf8(text);
        // Without an answer the refusing button is taken: No for yes/no, Cancel for OK/Cancel, OK
        // otherwise.
        return buttons == platform::MB_YESNO      ? platform::IDNO
               : buttons == platform::MB_OKCANCEL ? platform::IDCANCEL
                                                  : platform::IDOK;
    }
    const int answer = m_answers.front();
    m_answers.pop_front();
    // An answer that is not one of the box's buttons fails the test but is still returned to the
    // caller.
    const bool fits = buttons == platform::MB_YESNO      ? (answer == platform::IDYES || answer == platform::IDNO)
                      : buttons == platform::MB_OKCANCEL ? (answer == platform::IDOK || answer == platform::IDCANCEL)
                                                         : answer == platform::IDOK;
    EXPECT_TRUE(fits) << "answer " << answer << " is not a button of the message box: " << ToUtf8(text);
    return answer;
}

void HeadlessUi::RecordPainting(Dialog& dialog) {
    RecordingPainter painter;
    dialog.Paint(painter);
    m_paintings[dialog.Id()] = painter.Calls();
    ++m_paintCounts[dialog.Id()];
}

std::vector<DrawCall> HeadlessUi::LastPainting(int dialogId) const {
    auto it = m_paintings.find(dialogId);
    return it == m_paintings.end() ? std::vector<DrawCall>() : it->second;
}

int HeadlessUi::PaintCount(int dialogId) const {
    auto it = m_paintCounts.find(dialogId);
    return it == m_paintCounts.end() ? 0 : it->second;
}

std::unique_ptr<platform::DialogView> HeadlessUi::CreateView(Dialog& dialog) {
    // The opening is recorded here; the HeadlessView registers itself in m_views in its
    // constructor.
    m_opened.push_back(dialog.Id());
    return std::make_unique<HeadlessView>(*this, dialog);
}

void HeadlessUi::AnswerFileChoices(std::initializer_list<std::filesystem::path> paths) {
    m_fileChoices.insert(m_fileChoices.end(), paths);
}

std::optional<std::filesystem::path> HeadlessUi::ChooseDesktopFile(std::u16string_view title,
                                                                   std::u16string_view /*filter*/) {
    if (m_fileChoices.empty()) {
        ADD_FAILURE() << "a file dialog without an answer: " << platform::ToUtf8(title);
        return std::nullopt;
    }
    std::filesystem::path path = m_fileChoices.front();
    m_fileChoices.pop_front();
    // An empty queued path is the test choosing Cancel.
    if (path.empty()) return std::nullopt;
    return path;
}

int HeadlessUi::SmallFileIcon(std::u16string_view fileName) {
    // The kind is the text after the last dot, case-folded, or empty without a dot.
    const size_t dot = fileName.find_last_of(u'.');
    std::u16string kind =
        dot == std::u16string_view::npos ? std::u16string() : std::u16string(fileName.substr(dot + 1));
    for (char16_t& c : kind) c = platform::FoldCase(c);
    // Linear search, so icon numbers follow first request: "a.txt", "b.csv", "c.TXT" give 0, 1, 0.
    for (size_t i = 0; i < m_fileIconKinds.size(); ++i)
        if (m_fileIconKinds[i] == kind) return static_cast<int>(i);
    m_fileIconKinds.push_back(kind);
    return static_cast<int>(m_fileIconKinds.size() - 1);
}

// A fault reported by the platform becomes a non-fatal test failure.
void HeadlessUi::ReportFault(std::u16string_view text) { ADD_FAILURE() << ToUtf8(text); }

}  // namespace headless
