// Modal message boxes. The program's code asks; whichever user interface is installed
// (the desktop windows, the headless test driver, or the command line) answers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Buttons and icon, combined with |, as the handheld's message box takes them.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_ICONHAND = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned kButtonMask = 0xF;
inline constexpr unsigned kIconMask = 0xF0;
// Which button Enter presses: the first (OK, Yes) unless the second is named. A question
// whose Yes destroys data names No.
inline constexpr unsigned MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned kDefaultButtonMask = 0xF00;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

using MessageBoxHandler = std::function<int(std::u16string_view text, std::u16string_view caption, unsigned type)>;

// Installs the answering side; returns the one it replaces. Without one, the text goes
// to standard error and the box answers OK, or No to a question.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The program's name, handed in at start-up: the caption of a box that names none, and the
// start of the lines the platform writes to standard error. Empty until then.
void SetProgramName(std::u16string_view name);
const std::u16string& ProgramName();

// An empty caption is the program's name.
int MessageBox(std::u16string_view text, std::u16string_view caption = {}, unsigned type = MB_OK);

}  // namespace platform
