#include "history/other_apps/import_values.h"

#include <array>
#include <charconv>
#include <string>

namespace other_apps {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The numeric core of a text: from its first digit (with a sign or mark just before it)
// over digits, marks and apostrophes; `rest` tells whether another digit follows it.
struct Core {
    std::string_view text;
    bool negative = false;
    bool more = false;  // a second number follows: the text is no single amount
};

Core FindCore(std::string_view text) {
    Core core;
    size_t i = 0;
    while (i < text.size() && !IsDigit(text[i])) ++i;
    if (i == text.size()) return core;
    size_t start = i;
    if (start > 0 && (text[start - 1] == '.' || text[start - 1] == ',')) --start;
    for (size_t k = start; k-- > 0;) {
        if (text[k] == '-') core.negative = true;
        if (text[k] == '-' || text[k] == '(') break;
        if (text[k] != ' ' && text[k] != '+' && (static_cast<unsigned char>(text[k]) < 0x80) &&
            !(text[k] == '$' || text[k] == '\''))
            break;
    }
    size_t end = i;
    while (end < text.size() && (IsDigit(text[end]) || text[end] == '.' || text[end] == ',' || text[end] == '\''))
        ++end;
    while (end > i && !IsDigit(text[end - 1])) --end;
    core.text = text.substr(start, end - start);
    for (size_t k = end; k < text.size(); ++k)
        if (IsDigit(text[k])) core.more = true;
    return core;
}

// Which mark the core's separators make certain, if any.
DecimalMark CertainMark(std::string_view core, bool& unsettled) {
    unsettled = false;
    const size_t lastDot = core.rfind('.'), lastComma = core.rfind(',');
    const bool hasDot = lastDot != std::string_view::npos, hasComma = lastComma != std::string_view::npos;
    if (hasDot && hasComma) return lastDot > lastComma ? DecimalMark::Dot : DecimalMark::Comma;
    if (!hasDot && !hasComma) return DecimalMark::Unknown;
    const char mark = hasDot ? '.' : ',';
    const size_t last = hasDot ? lastDot : lastComma;
    const DecimalMark self = hasDot ? DecimalMark::Dot : DecimalMark::Comma;
    const DecimalMark other = hasDot ? DecimalMark::Comma : DecimalMark::Dot;
    if (core.find(mark) != last) return other;  // twice: thousands
    if (last == 0) return self;                 // ".5"
    if (core.size() - last - 1 != 3) return self;
    unsettled = true;
    return DecimalMark::Unknown;
}

}  // namespace

std::optional<double> ReadAmount(std::string_view text, DecimalMark mark) {
    const Core core = FindCore(text);
    if (core.text.empty() || core.more) return std::nullopt;
    if (mark == DecimalMark::Unknown) {
        bool unsettled = false;
        mark = CertainMark(core.text, unsettled);
        if (unsettled) return std::nullopt;
        if (mark == DecimalMark::Unknown) mark = DecimalMark::Dot;  // no mark at all
    }
    const char decimal = mark == DecimalMark::Dot ? '.' : ',';
    // The digits as a whole number and the count of those after the mark: up to 15
    // digits, that number and the power of ten are exact doubles, and their quotient is
    // the correctly rounded value, as from_chars gives it for longer numbers.
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    uint64_t whole = 0;  // wraps past 19 digits, but is used only up to 15
    int digits = 0, decimals = 0;
    bool seenDecimal = false;
    for (char c : core.text) {
        if (IsDigit(c)) {
            whole = whole * 10 + static_cast<uint64_t>(c - '0');
            ++digits;
            if (seenDecimal) ++decimals;
        } else if (c == decimal) {
            if (seenDecimal) return std::nullopt;  // "1.2.3" under a dot mark is no number
            seenDecimal = true;
        }
    }
    double value = 0;
    if (digits <= 15) {
        value = static_cast<double>(whole) / kPowersOfTen[decimals];
    } else {
        std::string plain;
        for (char c : core.text) {
            if (IsDigit(c)) plain += c;
            else if (c == decimal) plain += '.';
        }
        const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
        if (ec != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    }
    return core.negative ? -value : value;
}

void NumberEvidence::Look(std::string_view text) {
    const Core core = FindCore(text);
    if (core.text.empty()) return;
    bool unsettledHere = false;
    switch (CertainMark(core.text, unsettledHere)) {
    case DecimalMark::Dot: ++dot; break;
    case DecimalMark::Comma: ++comma; break;
    case DecimalMark::Unknown:
        if (unsettledHere) ++unsettled;
        break;
    }
}

DecimalMark NumberEvidence::Decide() const {
    if (Contradicts()) return DecimalMark::Unknown;
    if (dot > 0) return DecimalMark::Dot;
    if (comma > 0) return DecimalMark::Comma;
    return unsettled > 0 ? DecimalMark::Unknown : DecimalMark::Dot;
}

namespace {

struct DateNumbers {
    std::array<int, 3> n{};
    std::array<int, 3> digits{};
};

// The first three numbers of the date part (before a blank or a T).
std::optional<DateNumbers> SplitDateNumbers(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '"')) ++i;
    DateNumbers d;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            if (i >= text.size() || (text[i] != '-' && text[i] != '/' && text[i] != '.')) return std::nullopt;
            ++i;
        }
        int value = 0, digits = 0;
        while (i < text.size() && IsDigit(text[i]) && digits < 5) {
            value = value * 10 + (text[i] - '0');
            ++digits;
            ++i;
        }
        if (digits == 0 || digits > 4) return std::nullopt;
        d.n[static_cast<size_t>(k)] = value;
        d.digits[static_cast<size_t>(k)] = digits;
    }
    // What may follow: nothing, a trailing mark, or a time after a blank or a T.
    if (i < text.size() && text[i] == '.') ++i;
    if (i < text.size() && text[i] != ' ' && text[i] != 'T' && text[i] != ',') return std::nullopt;
    return d;
}

int FullYear(int year, int digits) {
    if (digits == 2) return year < 70 ? 2000 + year : 1900 + year;
    return year;
}

bool IsDay(int year, int month, int day) {
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return !(month == 2 && day == 29 && !leap);
}

}  // namespace

std::optional<platform::CalendarTime> ReadDay(std::string_view text, DateOrder order) {
    const std::optional<DateNumbers> d = SplitDateNumbers(text);
    if (!d) return std::nullopt;
    platform::CalendarTime t;
    if (d->digits[0] == 4) {
        t.year = d->n[0];
        t.month = d->n[1];
        t.day = d->n[2];
    } else {
        if (d->digits[2] != 4 && d->digits[2] != 2) return std::nullopt;
        t.year = FullYear(d->n[2], d->digits[2]);
        if (order == DateOrder::Dmy) {
            t.day = d->n[0];
            t.month = d->n[1];
        } else if (order == DateOrder::Mdy) {
            t.month = d->n[0];
            t.day = d->n[1];
        } else if (d->n[0] == d->n[1]) {
            t.day = t.month = d->n[0];  // the order does not matter
        } else {
            return std::nullopt;
        }
    }
    if (t.year < 1970 || !IsDay(t.year, t.month, t.day)) return std::nullopt;
    return t;
}

void DateEvidence::Look(std::string_view text) {
    const std::optional<DateNumbers> d = SplitDateNumbers(text);
    if (!d) return;
    if (d->digits[0] == 4) ++yearFirst;
    else if (d->n[0] > 12 && d->n[1] <= 12) ++dayFirst;
    else if (d->n[1] > 12 && d->n[0] <= 12) ++monthFirst;
    else if (d->n[0] != d->n[1]) ++unsettled;
}

DateOrder DateEvidence::Decide() const {
    if (Contradicts()) return DateOrder::Unknown;
    if (dayFirst > 0) return DateOrder::Dmy;
    if (monthFirst > 0) return DateOrder::Mdy;
    if (unsettled > 0) return DateOrder::Unknown;
    return DateOrder::Ymd;  // year first, or every date the same either way
}

DateOrder OrderOfPicture(std::string_view picture) {
    const size_t d = picture.find_first_of("d"), m = picture.find('M'), y = picture.find_first_of("yY");
    if (d == std::string_view::npos || m == std::string_view::npos || y == std::string_view::npos)
        return DateOrder::Unknown;
    if (y < m && y < d) return DateOrder::Ymd;
    return d < m ? DateOrder::Dmy : DateOrder::Mdy;
}

}  // namespace other_apps
