/*
 * Reads dialog controls through a chain of reads that stops at the first failure. Each read first
 * checks m_ok, fetches the control's text from the dialog, parses it with the strict parsers here,
 * and checks any range or length. A failure goes through Fail, which shows the program's message
 * and focuses the control. After that, every later read is a no-op. The messages come from one
 * maker that the program installs with SetInputRuleMessage, which is shared by every Exchange.
 */
#include "platform/ui/exchange.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/c_locale.h"
#include "platform/message_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/user_interface.h"

namespace platform {

namespace {

// A function-local static, so SetInputRuleMessage may run before or after any Exchange exists, and
// each message built afterwards uses the newest maker.
InputMessageMaker& Maker() {
    static InputMessageMaker maker;
    return maker;
}

// An empty maker is a program fault: it is reported, the message box shows empty text, and the
// read still fails.
std::u16string MessageOf(const InputRule& rule) {
    if (Maker()) return Maker()(rule);
    ReportUiFault(u"no words for a failed input rule: the program hands them in at start-up");
    return {};
}

// Space, or any control character from tab through carriage return: tab, line feed, vertical tab,
// form feed and carriage return.
bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The text without the blanks around it, as plain ASCII; empty when any other character
// is not ASCII (no number has one).
std::string Trimmed(std::u16string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    std::string out;
    for (size_t i = begin; i < end; ++i) {
        // Every parser below rejects the empty result, so "12" followed by a no-break space fails
        // instead of being cut down to "12".
        if (text[i] >= 0x80) return {};
        out.push_back(static_cast<char>(text[i]));
    }
    return out;
}

// Advances i past a run of ASCII digits and reports whether it took at least one; with no digit
// there, i stays where it was.
bool AllDigits(const std::string& s, size_t& i) {
    const size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i > start;
}

}  // namespace

// Checks a grammar of optional sign, digits, optional point and digits, and optional exponent,
// then requires the whole string to be used: ".5" and "5." pass, while "." and "1e" fail.
bool ParseDialogNumber(std::u16string_view text, double& value) {
    const std::string s = Trimmed(text);
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const bool whole = AllDigits(s, i);
    bool fraction = false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        fraction = AllDigits(s, i);
    }
    if (!whole && !fraction) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!AllDigits(s, i)) return false;
    }
    if (i != s.size()) return false;
    // The grammar has already fixed '.' as the point, so the text is parsed through CLocale rather
    // than the process locale.
    const double v = strtod_l(s.c_str(), nullptr, CLocale());
    // Text that passes the grammar can still overflow: "1e400" gives a non-finite double and is
    // rejected, and value is written only on success.
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

bool ParseDialogInteger(std::u16string_view text, int& value) {
    const std::string s = Trimmed(text);
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Digits only, so "12.0", "1e3" and a lone "+" fail here.
    if (!AllDigits(s, i) || i != s.size()) return false;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    // strtoll flags only long long overflow; "3000000000" fits a long long but exceeds INT_MAX, so
    // the int bounds are checked as well.
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

void SetInputRuleMessage(InputMessageMaker message) { Maker() = std::move(message); }

std::u16string Exchange::NumberMessage() { return MessageOf({InputRule::Kind::Number}); }

std::u16string Exchange::NumberRangeMessage(double min, double max) {
    return MessageOf({InputRule::Kind::NumberRange, min, max});
}

std::u16string Exchange::FloatRangeMessage(float min, float max) {
    return MessageOf({InputRule::Kind::FloatRange, min, max});
}

std::u16string Exchange::IntegerMessage() { return MessageOf({InputRule::Kind::Integer}); }

std::u16string Exchange::IntegerRangeMessage(int min, int max) {
    return MessageOf({InputRule::Kind::IntegerRange, double(min), double(max)});
}

std::u16string Exchange::LengthMessage(int maxLength) { return MessageOf({InputRule::Kind::Length, 0, 0, maxLength}); }

void Exchange::Fail(int id, const std::u16string& message) {
    // m_ok goes false before the message box, so every read after this returns at once;
    // FailedControl then reports id, and the focus moves to the control the user must correct.
    m_ok = false;
    m_failedId = id;
    MessageBox(message, {}, MB_OK | MB_ICONEXCLAMATION);
    m_dialog.SetFocus(id);
}

bool Exchange::Number(int id, double& value) {
    if (!m_ok) return false;
    double v = 0;
    if (!ParseDialogNumber(m_dialog.GetText(id), v)) {
        Fail(id, NumberMessage());
        return false;
    }
    value = v;
    return true;
}

bool Exchange::Number(int id, double& value, double min, double max) {
    if (!Number(id, value)) return false;
    // value already holds the parsed number here, so a range failure leaves it in the caller's
    // variable: 3500 read against 1800 to 3000 stays 3500.
    if (value < min || value > max) {
        Fail(id, NumberRangeMessage(min, max));
        return false;
    }
    return true;
}

double Exchange::Number(int id) {
    double v = 0;
    // A failure returns 0, which looks the same as a read 0, so callers tell them apart with Ok().
    return Number(id, v) ? v : 0;
}

double Exchange::Number(int id, double min, double max) {
    double v = 0;
    return Number(id, v, min, max) ? v : 0;
}

bool Exchange::Float(int id, float& value) {
    if (!m_ok) return false;
    double v = 0;
    // Single precision as the class library read it: a number that does not fit a float
    // is no number.
    if (!ParseDialogNumber(m_dialog.GetText(id), v) || !std::isfinite(static_cast<float>(v))) {
        Fail(id, NumberMessage());
        return false;
    }
    value = static_cast<float>(v);
    return true;
}

bool Exchange::Float(int id, float& value, float min, float max) {
    if (!Float(id, value)) return false;
    if (value < min || value > max) {
        Fail(id, FloatRangeMessage(min, max));
        return false;
    }
    return true;
}

float Exchange::Float(int id) {
    float v = 0;
    return Float(id, v) ? v : 0;
}

float Exchange::Float(int id, float min, float max) {
    float v = 0;
    return Float(id, v, min, max) ? v : 0;
}

bool Exchange::Integer(int id, int& value) {
    if (!m_ok) return false;
    int v = 0;
    if (!ParseDialogInteger(m_dialog.GetText(id), v)) {
        Fail(id, IntegerMessage());
        return false;
    }
    value = v;
    return true;
}

bool Exchange::Integer(int id, int& value, int min, int max) {
    if (!Integer(id, value)) return false;
    if (value < min || value > max) {
        Fail(id, IntegerRangeMessage(min, max));
        return false;
    }
    return true;
}

int Exchange::Integer(int id) {
    int v = 0;
    return Integer(id, v) ? v : 0;
}

int Exchange::Integer(int id, int min, int max) {
    int v = 0;
    return Integer(id, v, min, max) ? v : 0;
}

bool Exchange::Text(int id, std::u16string& value, int maxLength) {
    if (!m_ok) return false;
    std::u16string text = m_dialog.GetText(id);
    // The class library stored the text before it checked the length; so do we.
    value = text;
    // A maxLength of zero or below means no limit; length counts UTF-16 units, so with 14 a
    // 15-unit text is stored whole and then fails.
    if (maxLength > 0 && text.size() > static_cast<size_t>(maxLength)) {
        Fail(id, LengthMessage(maxLength));
        return false;
    }
    return true;
}

std::u16string Exchange::Text(int id, int maxLength) {
    std::u16string v;
    return Text(id, v, maxLength) ? v : std::u16string();
}

// After a failure, these return 0 and -1 without touching the dialog, like the other reads.
int Exchange::Check(int id) { return m_ok ? m_dialog.GetCheck(id) : 0; }

int Exchange::Radio(int firstId) { return m_ok ? m_dialog.GetRadio(firstId) : -1; }

bool Exchange::Check(int id, int& value) {
    if (m_ok) value = m_dialog.GetCheck(id);
    return m_ok;
}

bool Exchange::Radio(int firstId, int& index) {
    if (m_ok) index = m_dialog.GetRadio(firstId);
    return m_ok;
}

}  // namespace platform
