// Reading and checking a dialog's controls, as the handheld's class library did it: the
// reads run in the order the code makes them; the first rule that fails shows a short
// message naming the rule, puts the focus on that control, and makes every later read a
// no-op, so the screen writes nothing and keeps the dialog open.
//
//   platform::Exchange x(*this);
//   double year = x.Number(vehicle::kYear, 1800, 3000);
//   std::u16string make = x.Text(vehicle::kMake, 14);
//   if (!x.Ok()) return;
//
// The forms that return a value give 0 (or an empty text) once the exchange has failed.
// The forms that take a reference leave it alone once the exchange has failed; like the
// class library, they store a number that was read even when it then fails its range.
// The message names the failed rule in the program's words, handed in at start-up
// (SetInputRuleMessage).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Dialog;

// A rule of reading a control that the text did not meet.
struct InputRule {
    enum class Kind {
        Number,        // a number (double) is required
        NumberRange,   // ... within min to max
        FloatRange,    // a single-precision number within min to max
        Integer,       // a whole number is required
        IntegerRange,  // ... within min to max
        Length,        // at most maxLength UTF-16 units
    };
    Kind kind;
    double min = 0;  // holds a single-precision or whole bound exactly
    double max = 0;
    int maxLength = 0;
};
// The program's words for a failed rule; without them, a failed rule is a fault of the
// program (ReportUiFault) and its message box is empty.
using InputMessageMaker = std::function<std::u16string(const InputRule&)>;
void SetInputRuleMessage(InputMessageMaker message);

class Exchange {
public:
    explicit Exchange(Dialog& dialog) : m_dialog(dialog) {}

    // A number (double) is required.
    double Number(int id);
    double Number(int id, double min, double max);  // ... within min to max inclusive
    bool Number(int id, double& value);
    bool Number(int id, double& value, double min, double max);

    // A single-precision number is required.
    float Float(int id);
    float Float(int id, float min, float max);
    bool Float(int id, float& value);
    bool Float(int id, float& value, float min, float max);

    // A whole number (int) is required.
    int Integer(int id);
    int Integer(int id, int min, int max);
    bool Integer(int id, int& value);
    bool Integer(int id, int& value, int min, int max);

    // Any text, at most maxLength UTF-16 units when maxLength > 0.
    std::u16string Text(int id, int maxLength = 0);
    bool Text(int id, std::u16string& value, int maxLength = 0);

    // A check box: 1 checked, 0 not; a radio group by its first button: the index of the
    // checked button, -1 when none. These never fail.
    int Check(int id);
    int Radio(int firstId);
    bool Check(int id, int& value);
    bool Radio(int firstId, int& index);

    bool Ok() const { return m_ok; }
    int FailedControl() const { return m_failedId; }  // kNoId while Ok()

    // The messages in the program's words, so that tests and screens name them alike.
    static std::u16string NumberMessage();
    static std::u16string NumberRangeMessage(double min, double max);
    static std::u16string FloatRangeMessage(float min, float max);
    static std::u16string IntegerMessage();
    static std::u16string IntegerRangeMessage(int min, int max);
    static std::u16string LengthMessage(int maxLength);

private:
    void Fail(int id, const std::u16string& message);
    Dialog& m_dialog;
    bool m_ok = true;
    int m_failedId = -1;
};

// Strict readings of a control's text: blanks around the number are allowed, anything
// else that is not part of a decimal number fails (so "12abc", "0x10", "inf" and an empty
// field are not numbers).
bool ParseDialogNumber(std::u16string_view text, double& value);
bool ParseDialogInteger(std::u16string_view text, int& value);

}  // namespace platform
