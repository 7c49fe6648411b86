// A date picker of a dialog, reached by Dialog::Date(id). It holds a moment (a C time
// value); the user changes only its date, the time of day stays.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace platform {

class Dialog;
struct ControlState;

class DatePicker {
public:
    DatePicker(Dialog& dialog, ControlState& control) : m_dialog(&dialog), m_control(&control) {}

    std::time_t Get() const;
    void Set(std::time_t moment);  // kept within the range
    void SetRange(std::optional<std::time_t> earliest, std::optional<std::time_t> latest);
    // The date as the picker shows it: the user's short date, or the long date (date_picture.h).
    std::u16string Shown() const;

private:
    Dialog* m_dialog;
    ControlState* m_control;
};

}  // namespace platform
