/*
 * Routes the program's user-interface requests through one global pointer to the installed
 * UserInterface: SetUserInterface swaps it and hands back the old one, while WaitCursor and the
 * free helpers forward to it, falling back to -1, no path or standard error when none is
 * installed.
 */
#include "platform/ui/user_interface.h"

#include <cstdio>

#include "platform/message_box.h"
#include "platform/text.h"

namespace platform {

namespace {

UserInterface* g_current = nullptr;

void WriteFault(std::u16string_view text) {
    const std::string name = ToUtf8(ProgramName());
    // The program name and a colon go first only when the name is non-empty, so an empty name
    // prints the bare text.
    std::fprintf(stderr, "%s%s%s\n", name.c_str(), name.empty() ? "" : ": ", ToUtf8(text).c_str());
}

}  // namespace

void UserInterface::ReportFault(std::u16string_view text) { WriteFault(text); }

UserInterface* SetUserInterface(UserInterface* ui) {
    UserInterface* previous = g_current;
    g_current = ui;
    return previous;
}

UserInterface* CurrentUserInterface() { return g_current; }

// The interface is captured at construction, so EndWait reaches the one that got BeginWait even if
// another is installed meanwhile.
WaitCursor::WaitCursor() : m_ui(g_current) {
    if (m_ui) m_ui->BeginWait();
}

WaitCursor::~WaitCursor() {
    if (m_ui) m_ui->EndWait();
}

int SmallFileIcon(std::u16string_view fileName) { return g_current ? g_current->SmallFileIcon(fileName) : -1; }

std::optional<std::filesystem::path> ChooseDesktopFile(std::u16string_view title, std::u16string_view filter) {
    return g_current ? g_current->ChooseDesktopFile(title, filter) : std::nullopt;
}

void ReportUiFault(std::u16string_view text) {
    if (g_current) g_current->ReportFault(text);
    else WriteFault(text);
}

}  // namespace platform
