/*
 * Keeps the installed handler and the program's name in function-local statics. MessageBox puts
 * that name in place of an empty caption, then asks the handler or, without one, prints the text
 * to standard error.
 */
#include "platform/message_box.h"

#include <cstdio>

#include "platform/text.h"

namespace platform {

namespace {

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

std::u16string& Name() {
    static std::u16string name;
    return name;
}

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    // Moved out before the new handler is stored, so the caller gets back the one replaced.
    MessageBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

void SetProgramName(std::u16string_view name) { Name() = name; }

const std::u16string& ProgramName() { return Name(); }

int MessageBox(std::u16string_view text, std::u16string_view caption, unsigned type) {
    if (caption.empty()) caption = ProgramName();
    if (Handler()) return Handler()(text, caption, type);
    std::fprintf(stderr, "%s\n", ToUtf8(text).c_str());
    // With no handler, a Yes/No box answers No and any other button set answers OK.
    return (type & kButtonMask) == MB_YESNO ? IDNO : IDOK;
}

}  // namespace platform
